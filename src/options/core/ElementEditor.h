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

// The text box's maximum length after a change of its text while `curList` is shown:
// 14, 13 or 7, and `current` for -CEDANT. Text already in the box is never cut: the limit
// is at least `currentLength`.
int TextLimit(int curList, int current, int currentLength);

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
