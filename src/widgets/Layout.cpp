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

int ElementIndex(const QString& name) {
    const qsizetype underscore = name.lastIndexOf(u'_');
    if (underscore < 0)
        return -1;
    bool ok = false;
    const int index = name.mid(underscore + 1).toInt(&ok);
    return ok ? index : -1;
}

namespace {

QWidget* Make(const Control& c, QWidget* parent, const Factory& custom) {
    const QString caption = c.caption ? QString::fromUtf8(c.caption) : QString();
    switch (c.kind) {
    case ControlKind::Panel: {
        auto* l = new QLabel(caption, parent);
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
        return new QGroupBox(caption, parent);
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::Box: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        return f;
    }
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::Option:
        return new QRadioButton(caption, parent);
    case ControlKind::Field:
        return new QLineEdit(caption, parent);
    case ControlKind::List:
        return new QListWidget(parent);
    case ControlKind::ScrollBar:
        return new QScrollBar(Qt::Horizontal, parent);
    case ControlKind::Grid:
        return new QTableWidget(parent);
    case ControlKind::Custom:
        break;
    }
    Q_ASSERT(custom);
    return custom(c, parent);
}

} // namespace

QHash<QString, QWidget*> BuildLayout(QWidget* window, std::span<const Control> table,
                                     const Factory& custom) {
    QHash<QString, QWidget*> built;
    for (const Control& c : table) {
        QWidget* parent = c.parent ? built.value(QString::fromLatin1(c.parent)) : window;
        Q_ASSERT(parent);
        QWidget* w = Make(c, parent, custom);
        const QString name = QString::fromLatin1(c.name);
        w->setObjectName(name);
        if (const int index = ElementIndex(name); index >= 0)
            w->setProperty("index", index);
        w->setGeometry(TwipsRect(c.left, c.top, c.width, c.height));
        if (c.font)
            w->setFont(MakeFont(*c.font));
        built.insert(name, w);
    }
    return built;
}

} // namespace widgets
