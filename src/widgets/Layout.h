#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <type_traits>

// A window's controls as one table (name, member, container, kind, rectangle in twips, caption,
// font), and the one builder that makes them into the typed members of the window's `ui`
// struct, as uic's setupUi does. A window builds from its table and then gives the controls
// their behaviour through `ui`; tests check the table and what was built from it.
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

// Where a built control is kept: one member of a window's `ui` struct (or one element of an
// array member), written once the control is made and read back as the container of the
// controls inside it. Made by At<>, so a misspelt member does not compile.
template <class Ui> struct Slot {
    void (*store)(Ui& ui, QWidget* control);
    QWidget* (*load)(const Ui& ui);
};

namespace detail {

template <class M> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> { using Class = C; };

template <auto Member, int Index> struct SlotOf {
    using Ui = typename MemberOf<decltype(Member)>::Class;

    template <class U> static auto& ref(U& ui) {
        if constexpr (Index < 0)
            return ui.*Member;
        else
            return std::get<Index>(ui.*Member);
    }
    static void store(Ui& ui, QWidget* control) {
        auto& member = ref(ui);
        Q_ASSERT(!member); // one row for each member
        member = dynamic_cast<std::remove_reference_t<decltype(member)>>(control);
        Q_ASSERT(member); // the table's kind makes the member's class
    }
    static QWidget* load(const Ui& ui) { return ref(ui); }

    static constexpr Slot<Ui> slot{&store, &load};
};

} // namespace detail

// The slot of member `Member` of a `ui` struct (`At<&MainWindowUi::cmdOpt>`), or of element
// `Index` of an array member (`At<&MainWindowUi::Label1, 1>`).
template <auto Member, int Index = -1>
inline constexpr const auto* At = &detail::SlotOf<Member, Index>::slot;

// One row of a window's layout table.
template <class Ui> struct Control {
    const char* name;       // objectName: "topLab", or "<array>_<index>" for an array element
    const Slot<Ui>* slot;   // the member of the window's `ui` it is kept in
    const Slot<Ui>* parent; // the container's slot; nullptr for the window itself
    ControlKind kind;
    int left, top, width, height; // twips, in the container's client area
    const char* caption = nullptr;
    const FontSpec* font = nullptr; // nullptr: the container's
};

template <class Ui>
using Factory = std::function<QWidget*(const Control<Ui>& control, QWidget* parent)>;

// The control of one table row (nullptr for a Custom one, which the window's factory makes).
QWidget* MakeControl(ControlKind kind, const char* caption, QWidget* parent);
// Names, places and gives its font to a control just made; an array element ("Label1_1") also
// carries its index in the property "index".
void PlaceControl(QWidget* control, const char* name, int left, int top, int width, int height,
                  const FontSpec* font);

// Makes every control of `table` in order (a container before what it holds), names, places
// and captions it and keeps it in its member of `ui`. Returns the controls in the table's
// order.
template <class Ui>
QList<QWidget*> BuildLayout(QWidget* window, std::span<const Control<Ui>> table, Ui& ui,
                            const std::type_identity_t<Factory<Ui>>& custom = {}) {
    QList<QWidget*> built;
    for (const Control<Ui>& c : table) {
        QWidget* parent = c.parent ? c.parent->load(ui) : window;
        Q_ASSERT(parent);
        QWidget* w = MakeControl(c.kind, c.caption, parent);
        if (!w) {
            Q_ASSERT(custom);
            w = custom(c, parent);
        }
        PlaceControl(w, c.name, c.left, c.top, c.width, c.height, c.font);
        c.slot->store(ui, w);
        built.append(w);
    }
    return built;
}

// The row of `table` whose control holds `c`, or nullptr for one the window holds.
template <class Ui>
const Control<Ui>* ContainerRow(std::span<const Control<Ui>> table, const Control<Ui>& c) {
    if (!c.parent)
        return nullptr;
    for (const Control<Ui>& row : table) {
        if (row.slot == c.parent)
            return &row;
    }
    return nullptr;
}

// The element index of an array element's name ("Label1_1" -> 1), or -1.
int ElementIndex(const QString& name);

} // namespace widgets
