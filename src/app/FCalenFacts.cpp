// The date facts of the main window: double-clicks on a day and on the year.
#include "app/FCalen.h"

#include "app/core/AppState.h"
#include "app/core/DateFacts.h"
#include "platform/Clock.h"
#include "platform/Feedback.h"
#include "platform/Services.h"

#include <QLabel>
#include <QTableWidget>

namespace app {

namespace {

void Show(const FactsMessage& m) {
    platform::services().feedback->messageBox(m.caption, m.text, m.icon, m.buttons);
}

} // namespace

void FCalen::Grid1_DblClick() {
    const QTableWidgetItem* item = Grid1->currentItem();
    if (!item)
        return;
    const AppState& s = State();
    const auto facts = GridFacts(item->text(), s.ShownMonth, s.ShownYear,
                                 platform::services().clock->now().date(), timeLocale());
    if (facts)
        Show(*facts);
}

void FCalen::YrLab_DblClick() {
    Show(YearFacts(State().ShownYear));
}

} // namespace app
