#include "datetime/ShowDateTimeDialog.h"

#include "datetime/DateTimeDialog.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "widgets/Placement.h"
#include "widgets/Topmost.h"

namespace datetime {

void ShowDateTimeDialog(QWidget* caller, const platform::Services& services,
                        const settings::Options& options) {
    // So that the dialog can come in front of its caller.
    widgets::MakeNotTopmost(caller);
    platform::Feedback& feedback = services.ui();
    feedback.setWaitCursor(true);
    {
        DateTimeDialog fDT(services, options, caller);
        widgets::CentreWindow(&fDT);
        feedback.setWaitCursor(false);
        fDT.exec();
    } // leaving the scope unloads the dialog
    if (options.isOn(settings::keys::OnTopFloat))
        widgets::MakeTopmost(caller);
}

} // namespace datetime
