#include "datetime/DateTimeDialog.h"

#include "datetime/FDT.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "winsvc/Placement.h"
#include "winsvc/Topmost.h"

#include <QApplication>

namespace datetime {

void ShowDateTimeDialog(QWidget* caller) {
    // So that the dialog can come in front of its caller; the caller's own repaint gives
    // the state back afterwards.
    winsvc::MakeNotTopmost(caller);
    platform::Feedback* feedback = platform::services().feedback;
    feedback->setWaitCursor(true);
    FDT fDT(caller);
    winsvc::CentreWindow(&fDT);
    feedback->setWaitCursor(false);
    fDT.exec();
} // leaving the scope unloads the dialog

bool IsDateTimeDialogVisible() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        if (qobject_cast<const FDT*>(w) && w->isVisible())
            return true;
    }
    return false;
}

} // namespace datetime
