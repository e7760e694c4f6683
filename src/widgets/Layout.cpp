/*
 * The parts of building a layout that do not depend on the window's `ui` type are here.
 * BuildLayout calls MakeControl and then PlaceControl for each table row: the first picks the Qt
 * class and gives the widget its parent, the second sets its name, index, geometry and font.
 */
#include "widgets/Layout.h"

#include "widgets/core/Twips.h"
#include "widgets/Fonts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace widgets {

QFont MakeFont(const FontSpec& face) {
    QFont f = LayoutFont(QString::fromLatin1(face.family), face.hint, face.points);
    if (face.semiCondensed)
        f.setStretch(QFont::SemiCondensed);
    return f;
}

// Only what follows the last underscore counts: "a_b_12" gives 12. "topLab" has no underscore, and
// in "cmd_x" or "cmd_" the rest is no number, so these give -1.
int ElementIndex(const QString& name) {
    const qsizetype underscore = name.lastIndexOf(u'_');
    if (underscore < 0)
        return -1;
    bool ok = false;
    const int index = name.mid(underscore + 1).toInt(&ok);
    return ok ? index : -1;
}

QWidget* MakeControl(ControlKind kind, const char* caption, QWidget* parent) {
    // Captions are read as UTF-8, and a null one becomes an empty string. Kinds whose widget takes
    // no text, such as Frame or List, ignore it.
    const QString text = caption ? QString::fromUtf8(caption) : QString();
    switch (kind) {
    case ControlKind::Panel: {
        auto* l = new QLabel(text, parent);
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        return l;
    }
    case ControlKind::Frame: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return f;
    }
    case ControlKind::Group:
        return new QGroupBox(text, parent);
    case ControlKind::Label:
        return new QLabel(text, parent);
    case ControlKind::Box: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        return f;
    }
    case ControlKind::Button:
        return new QPushButton(text, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::Option:
        return new QRadioButton(text, parent);
    case ControlKind::Field:
        return new QLineEdit(text, parent);
    case ControlKind::List:
        return new QListWidget(parent);
    case ControlKind::ScrollBar:
        return new QScrollBar(Qt::Horizontal, parent);
    case ControlKind::Grid:
        return new QTableWidget(parent);
    case ControlKind::Custom:
        // The nullptr that follows tells BuildLayout to call the window's factory for this row.
        break;
    }
    return nullptr;
}

void PlaceControl(QWidget* control, const char* name, int left, int top, int width, int height,
                  const FontSpec* font) {
    const QString objectName = QString::fromLatin1(name);
    control->setObjectName(objectName);
    // Without an index the property stays unset, so reading it gives an invalid QVariant rather
    // than -1.
    if (const int index = ElementIndex(objectName); index >= 0)
        control->setProperty("index", index);
    // The rectangle is relative to the parent, so a control inside a frame is measured from that
    // frame's corner.
    control->setGeometry(TwipsRect(left, top, width, height));
    if (font)
        control->setFont(MakeFont(*font));
}

} // namespace widgets
