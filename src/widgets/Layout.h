#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <functional>
#include <span>

class QWidget;

// A window's controls as one table (name, container, kind, rectangle in twips, caption, font),
// and the one builder that makes them. A window builds from its table and then gives the
// controls their behaviour; tests check the table and what was built from it.
namespace widgets {

enum class ControlKind {
    Panel,     // a 3-D panel with a centred caption (QLabel with a panel frame)
    Frame,     // a 3-D panel without caption, holding other controls (QFrame)
    Group,     // a captioned 3-D frame (QGroupBox)
    Label,     // plain text (QLabel)
    Box,       // a bordered empty box (QFrame)
    Button,    // QPushButton
    CheckBox,  // QCheckBox
    Option,    // QRadioButton
    Field,     // single-line text (QLineEdit)
    List,      // QListWidget
    ScrollBar, // horizontal QScrollBar
    Grid,      // QTableWidget
    Custom,    // made by the window's own factory
};

// A face of the design and the kind of face to fall back to where it is missing.
struct FontSpec {
    const char* family;
    int points;
    QFont::StyleHint hint;
    bool semiCondensed = false;
};
QFont MakeFont(const FontSpec& face);

struct Control {
    const char* name;   // objectName: "topLab", or "<array>_<index>" for an array element
    const char* parent; // the container's name; nullptr for the window itself
    ControlKind kind;
    int left, top, width, height; // twips, in the container's client area
    const char* caption = nullptr;
    const FontSpec* font = nullptr; // nullptr: the container's
};

using Factory = std::function<QWidget*(const Control& control, QWidget* parent)>;

// Makes every control of `table` in order (a container before what it holds), names, places
// and captions it; an array element ("Label1_1") also carries its index in the property
// "index". Returns the controls by name.
QHash<QString, QWidget*> BuildLayout(QWidget* window, std::span<const Control> table,
                                     const Factory& custom = {});

// The element index of an array element's name ("Label1_1" -> 1), or -1.
int ElementIndex(const QString& name);

} // namespace widgets
