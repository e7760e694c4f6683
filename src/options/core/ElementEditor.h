#pragma once

#include "settings/SettingsTable.h"

#include <QString>

// The decisions of the message-element editor: which list is which, the text box's length
// limit, what a replacement stores, and the texts of its three boxes.
namespace options {

// CurList values.
enum ElementList : int { Greeting = 0, SmallInterval = 1, About = 2, Cedant = 3 };
inline constexpr int kListCount = 4;

struct ElementListInfo {
    const settings::Setting* setting; // the list in the settings table; null for -CEDANT
    int limit;                        // text-box limit (0 for -CEDANT: left unchanged)
};
// curList 0..3.
const ElementListInfo& ListInfo(int curList);

// The text box's limit in characters while `curList` is shown: 14, 13 or 7, and `current`
// (the limit of the list shown before) for -CEDANT.
int TextLimit(int curList, int current);

// Characters as the user sees them (grapheme clusters): a surrogate pair, a letter with its
// combining marks or an emoji sequence each count once; the unit the settings reader limits
// its texts in (settings::profile::characterCount).
qsizetype CharacterCount(QStringView text);

// `text` with every control character (CR, LF, tab and the rest of the C0 and C1 controls)
// and the Unicode line and paragraph separators replaced by one blank each: the text box
// holds one line, and the settings file would store blanks in their place.
QString WithoutControlCharacters(QStringView text);

// What the text box holds after an edit turned `before` into `after`, with the cursor at
// `cursor` (just after what was typed or pasted): control characters become blanks, and
// what was put in is cut, at a character boundary, so that the box holds no more than
// `limit` characters. Text that was already there is never cut.
struct TextBoxEdit {
    QString text;
    qsizetype cursor = 0;
};
TextBoxEdit LimitTextBoxEdit(const QString& before, const QString& after, qsizetype cursor,
                             int limit);

// An empty replacement, or one of nothing but blanks, is refused.
bool IsRefusedReplacement(const QString& typed);

// The value stored and written for a replacement: greetings exactly as typed, the
// small-interval and about words without their trailing blanks.
QString StoredElement(int curList, const QString& typed);

// What pressing "Replace text" leads to before anything changes.
enum class ReplaceStep { NothingSelected, Refused, Confirm };
ReplaceStep ReplaceCheck(int selectedRow, const QString& typed);

QString NothingSelectedText();
// Four lines and an empty one.
QString RefusalText();
// Five lines: the old row's text without trailing blanks and the new text as typed, each
// between double quotes, the new one followed by "?".
QString ConfirmationText(const QString& oldRowText, const QString& typed);

} // namespace options
