#include "datetime/DateTimeDialog.h"

#include "datetime/FDT.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "winsvc/Placement.h"
#include "winsvc/Topmost.h"

namespace datetime {

void ShowDateTimeDialog(QWidget* caller, const platform::Services& services,
                        const settings::Options& options) {
    // So that the dialog can come in front of its caller.
    winsvc::MakeNotTopmost(caller);
    platform::Feedback& feedback = services.ui();
    feedback.setWaitCursor(true);
    {
        FDT fDT(services, options, caller);
        winsvc::CentreWindow(&fDT);
        feedback.setWaitCursor(false);
        fDT.exec();
    } // leaving the scope unloads the dialog
    if (options.isOn(settings::keys::OnTopFloat))
        winsvc::MakeTopmost(caller);
}

} // namespace datetime
