#include "options/core/ElementEditor.h"

#include "phrase/Phrase.h"
#include "platform/Feedback.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace options {

namespace {

const std::array<ElementListInfo, kListCount>& Lists() {
    static const std::array<ElementListInfo, kListCount> lists{{
        {&settings::keys::Greeting, 14},
        {&settings::keys::SmallInterval, 13},
        {&settings::keys::About, 7},
        {nullptr, 0},
    }};
    return lists;
}

} // namespace

const ElementListInfo& ListInfo(int curList) {
    return Lists().at(std::clamp(curList, 0, kListCount - 1));
}

int TextLimit(int curList, int current, int currentLength) {
    if (curList < Greeting || curList > About)
        return current;
    return std::max(ListInfo(curList).limit, currentLength);
}

bool IsRefusedReplacement(const QString& typed) {
    return std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c == u' '; });
}

QString StoredElement(int curList, const QString& typed) {
    return curList == Greeting ? typed : phrase::TrimTrailingBlanks(typed);
}

ReplaceStep ReplaceCheck(int selectedRow, const QString& typed) {
    if (selectedRow < 0)
        return ReplaceStep::NothingSelected;
    if (IsRefusedReplacement(typed))
        return ReplaceStep::Refused;
    return ReplaceStep::Confirm;
}

QString NothingSelectedText() {
    return QStringLiteral("Nothing selected");
}

QString RefusalText() {
    return QStringList{QStringLiteral("You haven't entered replacement"),
                       QStringLiteral("text in the text box below."), QString(),
                       QStringLiteral("Enter something interesting, with"),
                       QStringLiteral("-out being grubby.")}
        .join(platform::LineBreak);
}

QString ConfirmationText(const QString& oldRowText, const QString& typed) {
    const QChar quote = u'"';
    return QStringList{
        QStringLiteral("Do you wish to remove the"), QStringLiteral("truly memorable line: "),
        quote + phrase::TrimTrailingBlanks(oldRowText) + quote,
        QStringLiteral("and replace it with the witty: "), quote + typed + quote + u'?'}
        .join(platform::LineBreak);
}

} // namespace options
