#pragma once

#include <QString>
#include <QStringList>

#include <span>

// Every section and key of MERIDOLA.INI with its kind and default, in one table, and the typed
// readers and writers that take their defaults from it. Nothing else is read from or written
// to the file. The defaults are applied by the readers; the file is never filled with them.
namespace settings {

enum class Kind { Integer, Text };

// One setting: its section, its key, its kind and its default. Each is a named constant of
// `keys` below; code names the constant, never a place in the table.
struct Setting {
    const char* section;
    // The key; nullptr for a list, whose keys are the element indexes "0".."count - 1".
    const char* key = nullptr;
    Kind kind = Kind::Integer;
    int count = 1; // elements of a list; 1 otherwise
    // The default of a text; every integer setting defaults to 0, as a missing key reads.
    const char* textDefault = nullptr;
    // Written with one leading blank when 0 or more ("Left" and "Top", as the exit writes them).
    bool blankBeforePositive = false;
    // An integer read as a flag, on when nonzero (a negative value too); false for a number.
    bool flag = true;

    bool isList() const { return key == nullptr; }
};

namespace keys {
// nonzero: centre the main window at start-up; 0: place it at Left/Top.
inline constexpr Setting PositionCentre{.section = "POSITION", .key = "Centre"};
// The main window's left and top edges in twips, remembered at exit.
inline constexpr Setting PositionLeft{
    .section = "POSITION", .key = "Left", .blankBeforePositive = true, .flag = false};
inline constexpr Setting PositionTop{
    .section = "POSITION", .key = "Top", .blankBeforePositive = true, .flag = false};
// nonzero: the main window shows the digital clock.
inline constexpr Setting DigitalShow{.section = "DIGITAL", .key = "Show"};
// The digital clock's colour: 0 dark grey, nonzero black.
inline constexpr Setting DigitalShade{.section = "DIGITAL", .key = "Shade"};
// nonzero: the main window and the dialogs stay on top.
inline constexpr Setting OnTopFloat{.section = "ON_TOP", .key = "Float"};
// nonzero: the message on the active window's title bar while minimised.
inline constexpr Setting TitleBarOn{.section = "TITLEBAR", .key = "On"};
// The title-bar message: 0 "It's " and the phrase, nonzero the digital time.
inline constexpr Setting TitleBarStyle{.section = "TITLEBAR", .key = "Style"};
// Zero " to ", nonzero " before ".
inline constexpr Setting CedantPre{.section = "CEDANT", .key = "pre"};
// Zero " past ", nonzero " after ".
inline constexpr Setting CedantAnte{.section = "CEDANT", .key = "ante"};
// The ten greetings ("EXCLAM" "0".."9").
inline constexpr Setting Greeting{
    .section = "EXCLAM", .kind = Kind::Text, .count = 10, .textDefault = "Struth"};
// "!" or "." after the greeting.
inline constexpr Setting PunctuationMark{
    .section = "PUNCTUATION", .key = "Mark", .kind = Kind::Text, .textDefault = "."};
// The four small-interval words ("DESCRIPTION" "0".."3"), the bare word after "a ".
inline constexpr Setting SmallInterval{
    .section = "DESCRIPTION", .kind = Kind::Text, .count = 4, .textDefault = "bit"};
// The four about words ("MERIDOLA" "0".."3").
inline constexpr Setting About{
    .section = "MERIDOLA", .kind = Kind::Text, .count = 4, .textDefault = "about"};
} // namespace keys

// Every setting the program keeps, in the order Options loads them. A new setting is one
// constant above and its line here.
inline constexpr const Setting* Table[] = {
    &keys::PositionCentre, &keys::PositionLeft, &keys::PositionTop, &keys::DigitalShow,
    &keys::DigitalShade,   &keys::OnTopFloat,   &keys::TitleBarOn,  &keys::TitleBarStyle,
    &keys::CedantPre,      &keys::CedantAnte,   &keys::Greeting,    &keys::PunctuationMark,
    &keys::SmallInterval,  &keys::About,
};

inline std::span<const Setting* const> AllSettings() {
    return Table;
}

QString SectionName(const Setting& s);
// The key of a single setting, or of element `index` of a list.
QString KeyName(const Setting& s, int index = 0);
QString TextDefault(const Setting& s);
// A list's defaults, one for each element.
QStringList DefaultList(const Setting& s);

struct WriteResult;

// Whether an integer setting is a flag (see Setting::flag).
bool IsFlag(const Setting& s);

// Each call opens the file afresh (through ReadIniInt, ReadIniFlag or ReadIniText).
int ReadInt(const Setting& s);
QString ReadText(const Setting& s);
QString ReadText(const Setting& s, int index);

// Decimal digits; with one leading blank when 0 or more for Left and Top.
QString IntText(const Setting& s, int value);
WriteResult WriteInt(const Setting& s, int value);
WriteResult WriteText(const Setting& s, const QString& value);
WriteResult WriteText(const Setting& s, int index, const QString& value);

} // namespace settings
