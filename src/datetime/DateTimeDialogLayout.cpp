// The controls of the date and time dialog: the layout table in twips, and what each kind of
// control is given beyond its place.
#include "datetime/DateTimeDialogLayout.h"

#include "datetime/DateTimeDialog.h"

#include "datetime/SpinButton.h"
#include "platform/Services.h"
#include "widgets/Accessible.h"
#include "widgets/Colours.h"
#include "widgets/core/Twips.h"
#include "widgets/Fonts.h"
#include "widgets/Layout.h"
#include "widgets/Placement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace datetime {

namespace {

using Ui = DateTimeDialogUi;
using widgets::At;
using K = widgets::ControlKind;

// The explanation wraps into four lines of its panel only in a small, narrow face (the usual
// default faces are too wide for it, and its last line was cut off).
constexpr widgets::FontSpec kSmallFont{"MS Sans Serif", 8, QFont::SansSerif, true};

// In the order they are made: each field lies above the bordered box behind its group. The
// spin buttons are SpinButtons, made by the dialog's factory. The design's controls stand
// 120 twips further right than it gives them, in the middle of the wider client area.
constexpr widgets::Control<Ui> kLayout[] = {
    {"pnl1", At<&Ui::pnl1>, nullptr, K::Frame, 240, 180, 2415, 1035},
    {"Label1", At<&Ui::Label1>, At<&Ui::pnl1>, K::Label, 240, 120, 1935, 810,
     "Sets the system date and time, in the format specified in your WIN.INI file.", &kSmallFont},
    {"frameD", At<&Ui::frameD>, nullptr, K::Group, 240, 1200, 2415, 855, "Date"},
    {"lblHold", At<&Ui::lblHold>, At<&Ui::frameD>, K::Label, 480, 360, 1575, 375},
    {"txtD_0", At<&Ui::txtD, 0>, At<&Ui::frameD>, K::Field, 840, 435, 255, 255},
    {"txtD_1", At<&Ui::txtD, 1>, At<&Ui::frameD>, K::Field, 1200, 435, 255, 255},
    {"txtD_2", At<&Ui::txtD, 2>, At<&Ui::frameD>, K::Field, 1560, 435, 255, 255},
    {"lblD_0", At<&Ui::lblD, 0>, At<&Ui::frameD>, K::Label, 1080, 435, 135, 255, "/"},
    {"lblD_1", At<&Ui::lblD, 1>, At<&Ui::frameD>, K::Label, 1440, 435, 135, 255, "/"},
    {"spinD", At<&Ui::spinD>, At<&Ui::frameD>, K::Custom, 2040, 360, 255, 375},
    {"frameT", At<&Ui::frameT>, nullptr, K::Group, 240, 2070, 2415, 855, "Time"},
    {"lblT", At<&Ui::lblT>, At<&Ui::frameT>, K::Label, 480, 360, 1575, 375},
    {"txtT_0", At<&Ui::txtT, 0>, At<&Ui::frameT>, K::Field, 600, 440, 255, 255},
    {"txtT_1", At<&Ui::txtT, 1>, At<&Ui::frameT>, K::Field, 945, 440, 255, 255},
    {"txtT_2", At<&Ui::txtT, 2>, At<&Ui::frameT>, K::Field, 1290, 440, 255, 255},
    {"txtT_3", At<&Ui::txtT, 3>, At<&Ui::frameT>, K::Field, 1590, 440, 375, 255},
    {"lblColon_0", At<&Ui::lblColon, 0>, At<&Ui::frameT>, K::Label, 840, 440, 105, 255, ":"},
    {"lblColon_1", At<&Ui::lblColon, 1>, At<&Ui::frameT>, K::Label, 1200, 440, 105, 255, ":"},
    {"spinT", At<&Ui::spinT>, At<&Ui::frameT>, K::Custom, 2040, 360, 255, 375},
    {"cmdOK", At<&Ui::cmdOK>, nullptr, K::Button, 1440, 3000, 1215, 375, "&OK"},
    {"cmdNo", At<&Ui::cmdNo>, nullptr, K::Button, 240, 3000, 1215, 375, "&Cancel"},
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

std::span<const widgets::Control<DateTimeDialogUi>> DateTimeDialogLayout() {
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
    resize(widgets::TwipsToPixels(kDateTimeDialogWidth),
           widgets::TwipsToPixels(kDateTimeDialogHeight));
    widgets::KeepFixedSize(this, m_services.windowSystem());
    // The layout's face whatever the desktop's font (its colours once the controls are built).
    setFont(widgets::DefaultFace());

    widgets::BuildLayout(this, DateTimeDialogLayout(), ui,
                         [](const widgets::Control<Ui>&, QWidget* parent) -> QWidget* {
                             return new SpinButton(parent);
                         });
    ui.pnl1->setLineWidth(2);
    ui.Label1->setAlignment(Qt::AlignCenter);
    ui.Label1->setWordWrap(true);
    widgets::SetTextColour(ui.Label1, widgets::kBlue);
    // The explanation is the dialog's description, read once as it opens (not again as a
    // label of its own).
    setAccessibleDescription(ui.Label1->text());
    widgets::ReadAsParagraph(ui.Label1);
    m_explanation = ui.Label1->text();
    for (QLabel* holder : {ui.lblHold, ui.lblT})
        StyleHolder(holder);
    for (QLineEdit* field : ui.txtD)
        StyleField(field);
    for (QLineEdit* field : ui.txtT)
        StyleField(field);
    for (QLabel* separator : {ui.lblD[0], ui.lblD[1], ui.lblColon[0], ui.lblColon[1]})
        separator->setAlignment(Qt::AlignCenter);

    // Tab order 1 to 9; nothing else takes the focus.
    for (QWidget* w : {static_cast<QWidget*>(ui.pnl1), static_cast<QWidget*>(ui.frameD),
                       static_cast<QWidget*>(ui.frameT)})
        w->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget*> order = {ui.txtD[0], ui.txtD[1], ui.txtD[2], ui.txtT[0], ui.txtT[1],
                                   ui.txtT[2], ui.txtT[3], ui.cmdOK,   ui.cmdNo};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QLineEdit* field : ui.txtD)
        field->installEventFilter(this);
    for (QLineEdit* field : ui.txtT)
        field->installEventFilter(this);
    widgets::UseClassicPalette(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);

    connect(ui.spinD, &SpinButton::up, this, [this] { stepDate(+1); });
    connect(ui.spinD, &SpinButton::down, this, [this] { stepDate(-1); });
    connect(ui.spinT, &SpinButton::up, this, [this] { stepTime(+1); });
    connect(ui.spinT, &SpinButton::down, this, [this] { stepTime(-1); });
    connect(ui.cmdOK, &QPushButton::clicked, this, &DateTimeDialog::cmdOK_Click);
    connect(ui.cmdNo, &QPushButton::clicked, this, &DateTimeDialog::cmdNo_Click);
    connect(Timer1, &QTimer::timeout, this, &DateTimeDialog::tick);
}

} // namespace datetime
