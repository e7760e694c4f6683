#include "datetime/ShowDateTimeDialog.h"

#include "datetime/DateTimeDialog.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "platform/Topmost.h"
#include "settings/Options.h"
#include "widgets/Placement.h"

namespace datetime {

void ShowDateTimeDialog(QWidget* caller, const platform::Services& services,
                        const settings::Options& options) {
    platform::Feedback& feedback = services.ui();
    feedback.setWaitCursor(true);
    {
        // So that the dialog can come in front of its caller, until it closes.
        const platform::Topmost::StepAside callerStandsAside = services.onTop().stepAside(caller);
        DateTimeDialog fDT(services, options, caller);
        widgets::CentreWindow(&fDT, services.windowSystem());
        feedback.setWaitCursor(false);
        fDT.exec();
        // As "Float" says now (the options dialog may have changed it meanwhile), asked for
        // while the caller still stands aside, so that its state changes once at most.
        services.onTop().setTopmost(caller, options.isOn(settings::keys::OnTopFloat));
    } // leaving the scope unloads the dialog and gives the caller its state back
}

} // namespace datetime
