/*
 * Backs the editing of the message-element lists with functions that share only a constant table.
 * That table ties each list to its setting and text-box limit. LimitTextBoxEdit holds an edit to
 * such a limit, ReplaceCheck decides whether a replacement may go on to the confirmation, and
 * StoredElement gives the value to keep. Lengths go through CharacterCount, so the box and the
 * settings reader measure text alike.
 */
#include "options/core/ElementEditor.h"

#include "phrase/Phrase.h"
#include "platform/Feedback.h"
#include "settings/ProfileFile.h"

#include <QList>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace options {

namespace {

// Rows stand in the order of the ElementList values, because ListInfo indexes by them. The last
// row has no setting, so the pointer must be tested before use.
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

// A number outside 0..3 is pulled to the nearest row: -1 gives the Greeting row, 9 the Cedant row.
const ElementListInfo& ListInfo(int curList) {
    return Lists().at(std::clamp(curList, 0, kListCount - 1));
}

int TextLimit(int curList, int current) {
    // Cedant falls outside this range too, so its table limit of 0 never reaches the text box.
    if (curList < Greeting || curList > About)
        return current;
    return ListInfo(curList).limit;
}

qsizetype CharacterCount(QStringView text) {
    return settings::profile::characterCount(text);
}

QString WithoutControlCharacters(QStringView text) {
    QString out = text.toString();
    // Each replacement is one for one, so the length stays the same and a cursor index remains
    // valid.
    for (QChar& c : out) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = u' ';
    }
    return out;
}

TextBoxEdit LimitTextBoxEdit(const QString& before, const QString& after, qsizetype cursor,
                             int limit) {
    const QString text = WithoutControlCharacters(after);
    cursor = std::clamp<qsizetype>(cursor, 0, text.size());
    // Text already over the limit may stay but not grow: with a limit of 7 and 9 characters
    // before, 9 are allowed.
    const qsizetype allowed = std::max<qsizetype>(limit, CharacterCount(before));
    if (CharacterCount(text) <= allowed)
        return {text, cursor};

    // What was put in: the part between what is unchanged at the start and at the end. The
    // cursor stands just after it, so the unchanged end lies behind the cursor.
    qsizetype tail = 0;
    const qsizetype tailMax = std::min(before.size(), text.size() - cursor);
    while (tail < tailMax && before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    // Taking off the tail keeps both matches from claiming the same letters: when "aa" becomes
    // "aaa" with the cursor at 1, the tail takes two and the head none.
    const qsizetype headMax = std::min(before.size(), text.size()) - tail;
    while (head < headMax && before[head] == text[head])
        ++head;
    // Both ends on character boundaries of the new text.
    QTextBoundaryFinder bounds(QTextBoundaryFinder::Grapheme, text);
    // A cluster split at either end counts as put in, so the head moves back and the inserted end
    // moves on.
    bounds.setPosition(head);
    if (!bounds.isAtBoundary())
        head = std::max<qsizetype>(bounds.toPreviousBoundary(), 0);
    qsizetype insertedEnd = text.size() - tail;
    bounds.setPosition(insertedEnd);
    if (!bounds.isAtBoundary())
        insertedEnd = bounds.toNextBoundary();
    if (insertedEnd < head)
        insertedEnd = head;

    const QStringView start = QStringView(text).first(head);
    const QStringView end = QStringView(text).sliced(insertedEnd);
    const QStringView inserted = QStringView(text).sliced(head, insertedEnd - head);

    // The character boundaries of what was put in, and as many whole characters of it as fit.
    QList<qsizetype> cuts{0};
    if (!inserted.isEmpty()) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, inserted.data(), inserted.size());
        qsizetype at = 0;
        while ((at = finder.toNextBoundary()) > 0)
            cuts.append(at);
    }
    auto joined = [&](qsizetype cut) {
        QString out;
        out.reserve(start.size() + cut + end.size());
        out.append(start).append(inserted.first(cut)).append(end);
        return out;
    };
    auto fits = [&](qsizetype cut) { return CharacterCount(joined(cut)) <= allowed; };
    // Start from the count the pieces have on their own, then step to the exact cut (a mark
    // put in after a letter joins it and takes no room of its own).
    const qsizetype guess = allowed - CharacterCount(start) - CharacterCount(end);
    // With a limit of 7 and "abcd" pasted after "Hello", the guess is 7 - 5 - 0 = 2, giving
    // "Helloab" with the cursor at 7. A negative guess becomes 0, which drops the whole insertion.
    qsizetype i = std::clamp<qsizetype>(guess, 0, cuts.size() - 1);
    while (i > 0 && !fits(cuts[i]))
        --i;
    while (i + 1 < cuts.size() && fits(cuts[i + 1]))
        ++i;
    const qsizetype keep = cuts[i];
    return {joined(keep), head + keep};
}

bool IsRefusedReplacement(const QString& typed) {
    // all_of is true for an empty range, which is how empty text gets refused.
    return std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c == u' '; });
}

QString StoredElement(int curList, const QString& typed) {
    // Greetings can keep trailing blanks here because phrase::SentencePrefix trims them when it
    // builds the sentence.
    return curList == Greeting ? typed : phrase::TrimTrailingBlanks(typed);
}

ReplaceStep ReplaceCheck(int selectedRow, const QString& typed) {
    // The selection is tested first, so an empty box with no row selected reports NothingSelected.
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
