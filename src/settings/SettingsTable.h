#pragma once

#include <QString>

#include <span>

// Every section and key of MERIDOLA.INI with its kind and default, in one table, and the typed
// readers and writers that take their defaults from it. Nothing else is read from or written
// to the file. The defaults are applied by the readers; the file is never filled with them.
namespace settings {

enum class Kind { Integer, Text };

struct Setting {
    const char* section;
    // The key; nullptr for a list, whose keys are the element indexes "0".."count - 1".
    const char* key;
    Kind kind;
    int count; // elements of a list; 1 otherwise
    // The default of a text; every integer setting defaults to 0, as a missing key reads.
    const char* textDefault;
    // Written with one leading blank when 0 or more ("Left" and "Top", as the exit writes them).
    bool blankBeforePositive;

    bool isList() const { return key == nullptr; }
};

inline constexpr Setting Table[] = {
    {"POSITION", "Centre", Kind::Integer, 1, nullptr, false},
    {"POSITION", "Left", Kind::Integer, 1, nullptr, true},
    {"POSITION", "Top", Kind::Integer, 1, nullptr, true},
    {"DIGITAL", "Show", Kind::Integer, 1, nullptr, false},
    {"DIGITAL", "Shade", Kind::Integer, 1, nullptr, false},
    {"ON_TOP", "Float", Kind::Integer, 1, nullptr, false},
    {"TITLEBAR", "On", Kind::Integer, 1, nullptr, false},
    {"TITLEBAR", "Style", Kind::Integer, 1, nullptr, false},
    {"CEDANT", "pre", Kind::Integer, 1, nullptr, false},
    {"CEDANT", "ante", Kind::Integer, 1, nullptr, false},
    {"EXCLAM", nullptr, Kind::Text, 10, "Struth", false},
    {"PUNCTUATION", "Mark", Kind::Text, 1, ".", false},
    {"DESCRIPTION", nullptr, Kind::Text, 4, "bit", false},
    {"MERIDOLA", nullptr, Kind::Text, 4, "about", false},
};

namespace keys {
// nonzero: centre the main window at start-up; 0: place it at Left/Top.
inline constexpr const Setting& PositionCentre = Table[0];
// The main window's left and top edges in twips, remembered at exit.
inline constexpr const Setting& PositionLeft = Table[1];
inline constexpr const Setting& PositionTop = Table[2];
// nonzero: the main window shows the digital clock.
inline constexpr const Setting& DigitalShow = Table[3];
// The digital clock's colour: 0 dark grey, nonzero black.
inline constexpr const Setting& DigitalShade = Table[4];
// nonzero: the main window and the dialogs stay on top.
inline constexpr const Setting& OnTopFloat = Table[5];
// nonzero: the message on the active window's title bar while minimised.
inline constexpr const Setting& TitleBarOn = Table[6];
// The title-bar message: 0 "It's " and the phrase, nonzero the digital time.
inline constexpr const Setting& TitleBarStyle = Table[7];
// Zero " to ", nonzero " before ".
inline constexpr const Setting& CedantPre = Table[8];
// Zero " past ", nonzero " after ".
inline constexpr const Setting& CedantAnte = Table[9];
// The ten greetings ("EXCLAM" "0".."9").
inline constexpr const Setting& Greeting = Table[10];
// "!" or "." after the greeting.
inline constexpr const Setting& PunctuationMark = Table[11];
// The four small-interval words ("DESCRIPTION" "0".."3"), the bare word after "a ".
inline constexpr const Setting& SmallInterval = Table[12];
// The four about words ("MERIDOLA" "0".."3").
inline constexpr const Setting& About = Table[13];
} // namespace keys

inline std::span<const Setting> AllSettings() {
    return Table;
}

QString SectionName(const Setting& s);
// The key of a single setting, or of element `index` of a list.
QString KeyName(const Setting& s, int index = 0);
QString TextDefault(const Setting& s);

struct WriteResult;

// Whether an integer setting is a flag (every one but Left and Top): on when nonzero, a
// negative value too.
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
