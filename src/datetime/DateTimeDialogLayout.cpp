// The controls of the date and time dialog: the layout table in twips, and what each kind of
// control is given beyond its place.
#include "datetime/DateTimeDialog.h"

#include "datetime/SpinButton.h"
#include "widgets/Accessible.h"
#include "widgets/Colours.h"
#include "widgets/core/Twips.h"
#include "widgets/Fonts.h"
#include "widgets/Layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace datetime {

namespace {

using widgets::Control;
using K = widgets::ControlKind;

// The explanation wraps into four lines of its panel only in a small, narrow face (the usual
// default faces are too wide for it, and its last line was cut off).
constexpr widgets::FontSpec kSmallFont{"MS Sans Serif", 8, QFont::SansSerif, true};

// In the order they are made: each field lies above the bordered box behind its group. The
// spin buttons are SpinButtons, made by the dialog's factory.
constexpr Control kLayout[] = {
    {"pnl1", nullptr, K::Frame, 120, 180, 2415, 1035},
    {"Label1", "pnl1", K::Label, 240, 120, 1935, 810,
     "Sets the system date and time, in the format specified in your WIN.INI file.", &kSmallFont},
    {"frameD", nullptr, K::Group, 120, 1200, 2415, 855, "Date"},
    {"lblHold", "frameD", K::Label, 480, 360, 1575, 375},
    {"txtD_0", "frameD", K::Field, 840, 435, 255, 255},
    {"txtD_1", "frameD", K::Field, 1200, 435, 255, 255},
    {"txtD_2", "frameD", K::Field, 1560, 435, 255, 255},
    {"lblD_0", "frameD", K::Label, 1080, 435, 135, 255, "/"},
    {"lblD_1", "frameD", K::Label, 1440, 435, 135, 255, "/"},
    {"spinD", "frameD", K::Custom, 2040, 360, 255, 375},
    {"frameT", nullptr, K::Group, 120, 2070, 2415, 855, "Time"},
    {"lblT", "frameT", K::Label, 480, 360, 1575, 375},
    {"txtT_0", "frameT", K::Field, 600, 440, 255, 255},
    {"txtT_1", "frameT", K::Field, 945, 440, 255, 255},
    {"txtT_2", "frameT", K::Field, 1290, 440, 255, 255},
    {"txtT_3", "frameT", K::Field, 1590, 440, 375, 255},
    {"lblColon_0", "frameT", K::Label, 840, 440, 105, 255, ":"},
    {"lblColon_1", "frameT", K::Label, 1200, 440, 105, 255, ":"},
    {"spinT", "frameT", K::Custom, 2040, 360, 255, 375},
    {"cmdOK", nullptr, K::Button, 1320, 3000, 1215, 375, "&OK"},
    {"cmdNo", nullptr, K::Button, 120, 3000, 1215, 375, "&Cancel"},
};

// The fields have no border of their own: they sit in the bordered box of their group.
void StyleField(QLineEdit* field) {
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setTextMargins(0, 0, 0, 0);
    field->setMaxLength(2); // every field holds two characters
}

// The bordered box behind a group's fields, white like an entry field.
void StyleHolder(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
}

} // namespace

std::span<const widgets::Control> DateTimeDialogLayout() {
    return kLayout;
}

void DateTimeDialog::buildControls() {
    setObjectName(QStringLiteral("fDT"));
    setWindowTitle(QStringLiteral("Date & Time"));
    setModal(true);
    // A fixed dialog frame: caption and close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(widgets::TwipsToPixels(kDateTimeDialogWidth),
                 widgets::TwipsToPixels(kDateTimeDialogHeight));
    // The layout's face whatever the desktop's font (its colours once the controls are built).
    setFont(widgets::DefaultFace());

    const QHash<QString, QWidget*> c = widgets::BuildLayout(
        this, DateTimeDialogLayout(),
        [](const widgets::Control&, QWidget* parent) { return new SpinButton(parent); });
    takeControls(c);
    pnl1->setLineWidth(2);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    widgets::SetTextColour(Label1, widgets::kBlue);
    // The explanation is the dialog's description, read once as it opens (not again as a
    // label of its own).
    setAccessibleDescription(Label1->text());
    widgets::ReadAsParagraph(Label1);
    for (QLabel* holder : {lblHold, lblT})
        StyleHolder(holder);
    for (QLineEdit* field : txtD)
        StyleField(field);
    for (QLineEdit* field : txtT)
        StyleField(field);
    for (QLabel* separator : {lblD[0], lblD[1], lblColon[0], lblColon[1]})
        separator->setAlignment(Qt::AlignCenter);

    // Tab order 1 to 9; nothing else takes the focus.
    for (QWidget* w : {static_cast<QWidget*>(pnl1), static_cast<QWidget*>(frameD),
                       static_cast<QWidget*>(frameT)})
        w->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget*> order = {txtD[0], txtD[1], txtD[2], txtT[0], txtT[1],
                                   txtT[2], txtT[3], cmdOK,   cmdNo};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QLineEdit* field : txtD)
        field->installEventFilter(this);
    for (QLineEdit* field : txtT)
        field->installEventFilter(this);
    widgets::UseClassicPalette(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);

    connect(spinD, &SpinButton::up, this, [this] { stepDate(+1); });
    connect(spinD, &SpinButton::down, this, [this] { stepDate(-1); });
    connect(spinT, &SpinButton::up, this, [this] { stepTime(+1); });
    connect(spinT, &SpinButton::down, this, [this] { stepTime(-1); });
    connect(cmdOK, &QPushButton::clicked, this, &DateTimeDialog::cmdOK_Click);
    connect(cmdNo, &QPushButton::clicked, this, &DateTimeDialog::cmdNo_Click);
    connect(Timer1, &QTimer::timeout, this, &DateTimeDialog::tick);
}

void DateTimeDialog::takeControls(const QHash<QString, QWidget*>& c) {
    const auto one = [&c](const char* name) { return c.value(QString::fromLatin1(name)); };
    pnl1 = qobject_cast<QFrame*>(one("pnl1"));
    Label1 = qobject_cast<QLabel*>(one("Label1"));
    frameD = qobject_cast<QGroupBox*>(one("frameD"));
    lblHold = qobject_cast<QLabel*>(one("lblHold"));
    for (int i = 0; i < 3; ++i)
        txtD[i] = qobject_cast<QLineEdit*>(c.value(QStringLiteral("txtD_%1").arg(i)));
    for (int i = 0; i < 2; ++i) {
        lblD[i] = qobject_cast<QLabel*>(c.value(QStringLiteral("lblD_%1").arg(i)));
        lblColon[i] = qobject_cast<QLabel*>(c.value(QStringLiteral("lblColon_%1").arg(i)));
    }
    spinD = qobject_cast<SpinButton*>(one("spinD"));
    frameT = qobject_cast<QGroupBox*>(one("frameT"));
    lblT = qobject_cast<QLabel*>(one("lblT"));
    for (int i = 0; i < 4; ++i)
        txtT[i] = qobject_cast<QLineEdit*>(c.value(QStringLiteral("txtT_%1").arg(i)));
    spinT = qobject_cast<SpinButton*>(one("spinT"));
    cmdOK = qobject_cast<QPushButton*>(one("cmdOK"));
    cmdNo = qobject_cast<QPushButton*>(one("cmdNo"));
}

} // namespace datetime
