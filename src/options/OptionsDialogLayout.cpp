// The controls of the options dialog: the layout table in twips, and what each kind of control
// is given beyond its place.
#include "options/OptionsDialogLayout.h"

#include "options/OptionsDialog.h"

#include "options/core/ElementEditor.h"
#include "options/core/WindowSystemNote.h"
#include "platform/Services.h"
#include "platform/WindowSystem.h"
#include "widgets/Accessible.h"
#include "widgets/Colours.h"
#include "widgets/core/Twips.h"
#include "widgets/Layout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <initializer_list>

namespace options {

namespace {

using Ui = OptionsDialogUi;
using widgets::At;
using K = widgets::ControlKind;

// The layout was drawn for a small, narrow sans serif; the usual fallbacks are wider.
constexpr widgets::FontSpec kDialogFont{"MS Sans Serif", 8, QFont::SansSerif, true};

// In the order they are made (a frame before what it holds). The four list frames lie one on
// top of the other; only the shown list's is visible.
constexpr widgets::Control<Ui> kLayout[] = {
    {"Shape1", At<&Ui::Shape1>, nullptr, K::Box, 120, 160, 4095, 1455},
    {"Label1", At<&Ui::Label1>, nullptr, K::Label, 240, 260, 3855, 1215,
     "There are four message elements that are stored in the MERIDOLA.INI file; the GREETING, "
     "the SMALL INTERVAL, the ABOUT and the -CEDANT text.  Most are displayed at random, when "
     "the time display changes.  The -CEDANT is static."},
    {"Frame1_0", At<&Ui::Frame1, 0>, nullptr, K::Group, 120, 1680, 1815, 3135, "GREETING:"},
    {"Label2_0", At<&Ui::Label2, 0>, At<&Ui::Frame1, 0>, K::Label, 120, 360, 1575, 615,
     "14 characters or less, maximun of 10 lines."},
    {"List_0", At<&Ui::List, 0>, At<&Ui::Frame1, 0>, K::List, 120, 1080, 1575, 1980},
    {"Frame1_1", At<&Ui::Frame1, 1>, nullptr, K::Group, 120, 1680, 1815, 3135, "SMALL INTERVAL:"},
    {"Label2_1", At<&Ui::Label2, 1>, At<&Ui::Frame1, 1>, K::Label, 120, 360, 1455, 615,
     "13 characters or less, maximun of 4 lines."},
    {"List_1", At<&Ui::List, 1>, At<&Ui::Frame1, 1>, K::List, 120, 1080, 1335, 810},
    {"Frame1_2", At<&Ui::Frame1, 2>, nullptr, K::Group, 120, 1680, 1815, 3135, "ABOUT:"},
    {"Label2_2", At<&Ui::Label2, 2>, At<&Ui::Frame1, 2>, K::Label, 120, 360, 1455, 615,
     "7 characters or less, maximun of 4 lines."},
    {"List_2", At<&Ui::List, 2>, At<&Ui::Frame1, 2>, K::List, 120, 1080, 855, 810},
    {"Frame1_3", At<&Ui::Frame1, 3>, nullptr, K::Group, 120, 1680, 1815, 3135, "-CEDANT:"},
    {"Frame3D4", At<&Ui::Frame3D4>, At<&Ui::Frame1, 3>, K::Group, 120, 240, 1575, 1415,
     "PREcedant:"},
    {"Label2_3", At<&Ui::Label2, 3>, At<&Ui::Frame3D4>, K::Label, 120, 240, 1335, 855,
     "Do you prefer to say 'to' or 'before' the hour."},
    {"OptPRE_0", At<&Ui::OptPRE, 0>, At<&Ui::Frame3D4>, K::Option, 600, 840, 855, 255, "...to...:"},
    {"OptPRE_1", At<&Ui::OptPRE, 1>, At<&Ui::Frame3D4>, K::Option, 120, 1080, 1335, 255,
     "...before..:"},
    {"Frame3D5", At<&Ui::Frame3D5>, At<&Ui::Frame1, 3>, K::Group, 120, 1640, 1575, 1415,
     "ANTEcedant:"},
    {"Label2_4", At<&Ui::Label2, 4>, At<&Ui::Frame3D5>, K::Label, 120, 240, 1335, 855,
     "Do you prefer to say 'past' or 'after' the hour."},
    {"OptAfter_0", At<&Ui::OptAfter, 0>, At<&Ui::Frame3D5>, K::Option, 360, 840, 1095, 255,
     "...past...:"},
    {"OptAfter_1", At<&Ui::OptAfter, 1>, At<&Ui::Frame3D5>, K::Option, 240, 1080, 1215, 255,
     "...after...:"},

    // The list selector and the replacement controls.
    {"Frame2", At<&Ui::Frame2>, nullptr, K::Group, 2040, 1680, 2175, 2055, "Edit text:"},
    {"Label3_0", At<&Ui::Label3, 0>, At<&Ui::Frame2>, K::Label, 120, 240, 1455, 255,
     "Edit Greeting"},
    {"Groupy_0", At<&Ui::Groupy, 0>, At<&Ui::Frame2>, K::Button, 1680, 240, 375, 255},
    {"Label3_1", At<&Ui::Label3, 1>, At<&Ui::Frame2>, K::Label, 120, 480, 1455, 255,
     "Edit Small Int."},
    {"Groupy_1", At<&Ui::Groupy, 1>, At<&Ui::Frame2>, K::Button, 1680, 480, 375, 255},
    {"Label3_2", At<&Ui::Label3, 2>, At<&Ui::Frame2>, K::Label, 120, 720, 1455, 255, "Edit About"},
    {"Groupy_2", At<&Ui::Groupy, 2>, At<&Ui::Frame2>, K::Button, 1680, 720, 375, 255},
    {"Label3_3", At<&Ui::Label3, 3>, At<&Ui::Frame2>, K::Label, 120, 960, 1455, 255,
     "Edit (Pre)cedant"},
    {"Groupy_3", At<&Ui::Groupy, 3>, At<&Ui::Frame2>, K::Button, 1680, 960, 375, 255},
    {"cmdX", At<&Ui::cmdX>, At<&Ui::Frame2>, K::Button, 120, 1270, 1935, 375, "&Replace text"},
    {"Text1", At<&Ui::Text1>, At<&Ui::Frame2>, K::Field, 120, 1690, 1935, 285},

    {"Frame5", At<&Ui::Frame5>, nullptr, K::Group, 2040, 3740, 2175, 1080, "Yuppy switch:"},
    {"ChkDigi", At<&Ui::ChkDigi>, At<&Ui::Frame5>, K::CheckBox, 120, 240, 1935, 255,
     "Show digital clock:"},
    {"OptDigiCol_0", At<&Ui::OptDigiCol, 0>, At<&Ui::Frame5>, K::Option, 240, 480, 1815, 255,
     "Light gray clock:"},
    {"OptDigiCol_1", At<&Ui::OptDigiCol, 1>, At<&Ui::Frame5>, K::Option, 240, 720, 1815, 255,
     "Black clock:"},

    {"Frame4", At<&Ui::Frame4>, nullptr, K::Group, 120, 4840, 2775, 1335, "Punctuation:"},
    {"Label5", At<&Ui::Label5>, At<&Ui::Frame4>, K::Label, 120, 240, 2535, 615,
     "Use either a \"!\" or a \".\" between EXCLAMATION and DESCRIPTION."},
    {"OptPunct_1", At<&Ui::OptPunct, 1>, At<&Ui::Frame4>, K::Option, 1560, 720, 1095, 255,
     "Period:"},
    {"OptPunct_0", At<&Ui::OptPunct, 0>, At<&Ui::Frame4>, K::Option, 840, 960, 1815, 255,
     "Exclamation mark:"},

    {"frDT", At<&Ui::frDT>, nullptr, K::Group, 3000, 4845, 1215, 1335, "Tick-tock"},
    {"Label6_5", At<&Ui::Label6, 5>, At<&Ui::frDT>, K::Label, 120, 240, 975, 615,
     "Reset SYSTEM date/time!"},
    {"cmdTT", At<&Ui::cmdTT>, At<&Ui::frDT>, K::Button, 120, 840, 975, 375, "&System"},

    {"Frame3", At<&Ui::Frame3>, nullptr, K::Group, 4320, 60, 2175, 2535, "Floater?:"},
    {"Label4_0", At<&Ui::Label4, 0>, At<&Ui::Frame3>, K::Label, 120, 360, 1935, 975,
     "You can set MERIDOLA! to be ALWAYS ON TOP, in the same manner as the Windows clock."},
    {"Label4_1", At<&Ui::Label4, 1>, At<&Ui::Frame3>, K::Label, 120, 1440, 1935, 615,
     "This way MERIDOLA! wont be hidden by other programs."},
    {"ChkFloat", At<&Ui::ChkFloat>, At<&Ui::Frame3>, K::CheckBox, 120, 2160, 1815, 255,
     "Always on top:"},

    {"Frame3D2", At<&Ui::Frame3D2>, nullptr, K::Group, 4320, 2590, 2175, 1815, "In WIN.INI?:"},
    {"Label6_3", At<&Ui::Label6, 3>, At<&Ui::Frame3D2>, K::Label, 120, 360, 1935, 855,
     "If MERIDOLA! is installed in your WIN.INI file, this box is checked."},
    // The box where the design has it (1680, 255 wide), its caption to its left: the design's
    // 255 twips hold the box alone.
    {"ChkINI", At<&Ui::ChkINI>, At<&Ui::Frame3D2>, K::CheckBox, 120, 960, 1815, 255,
     "If so, this is on:"},
    {"cmdINI", At<&Ui::cmdINI>, At<&Ui::Frame3D2>, K::Button, 120, 1320, 1935, 375,
     "If not, &click here."},

    {"Frame3D3", At<&Ui::Frame3D3>, nullptr, K::Group, 4320, 4420, 4455, 1335,
     "Center Calendar form (this form always centered):"},
    {"Label6_4", At<&Ui::Label6, 4>, At<&Ui::Frame3D3>, K::Label, 120, 360, 4215, 615,
     "Click here to have MERIDOLA! load in the center of your screen.  Otherwise, it will "
     "remember where it was when it was last run."},
    {"ChkCenta", At<&Ui::ChkCenta>, At<&Ui::Frame3D3>, K::CheckBox, 1320, 960, 3015, 255,
     "Center MERIDOLA! on screen:"},

    {"Frame3D1", At<&Ui::Frame3D1>, nullptr, K::Group, 6600, 60, 2175, 4335, "Title bar:"},
    {"Label6_0", At<&Ui::Label6, 0>, At<&Ui::Frame3D1>, K::Label, 120, 360, 1935, 1215,
     "This function enables the MERIDOLA! message to be displayed on the title bar of your "
     "currently active window."},
    {"Label6_1", At<&Ui::Label6, 1>, At<&Ui::Frame3D1>, K::Label, 120, 1560, 1935, 855,
     "The message isn't sent to the other window unless MERIDOLA! is iconised."},
    {"ChkTitleBar", At<&Ui::ChkTitleBar>, At<&Ui::Frame3D1>, K::CheckBox, 120, 2400, 1935, 255,
     "Show title bar msg:"},
    {"Label6_2", At<&Ui::Label6, 2>, At<&Ui::Frame3D1>, K::Label, 120, 2760, 1935, 900,
     "Display the time in the laconic MERIDOLA! fashion, or the witless digital clock style."},
    {"OptTimeType_0", At<&Ui::OptTimeType, 0>, At<&Ui::Frame3D1>, K::Option, 120, 3720, 1935, 255,
     "MERIDOLA! msg:"},
    {"OptTimeType_1", At<&Ui::OptTimeType, 1>, At<&Ui::Frame3D1>, K::Option, 120, 3960, 1935, 255,
     "Digital clock time:"},

    {"cmdAbout", At<&Ui::cmdAbout>, nullptr, K::Button, 4320, 5815, 2175, 375, "&About MERIDOLA!"},
    {"cmndQuit", At<&Ui::cmndQuit>, nullptr, K::Button, 6600, 5815, 2175, 375, "&Finished"},
};

// The 3-D captioned frames: an etched border with the caption sitting on its top edge. The
// ribbon buttons: raised, and sunken while down.
const char* const kStyle = "QGroupBox { border: 2px groove #e8e8e8; margin-top: 6px; }"
                           "QGroupBox::title { subcontrol-origin: margin;"
                           " subcontrol-position: top left; left: 6px; padding: 0 2px; }"
                           "QPushButton[ribbon=\"true\"] { background: #c0c0c0;"
                           " border: 2px solid; border-color: #ffffff #808080 #808080 #ffffff; }"
                           "QPushButton[ribbon=\"true\"]:checked { background: #b0b0b0;"
                           " border-color: #808080 #ffffff #ffffff #808080; }";

// Every explanatory label: blue text on light grey, wrapped.
void StyleLabel(QLabel* l) {
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widgets::SetColours(l, widgets::kBlue, widgets::kLightGrey);
}

// A control is described by the explanatory labels of its frame, as a sighted user reads
// them before choosing.
void DescribeBy(QWidget* w, std::initializer_list<const QLabel*> labels) {
    QStringList texts;
    for (const QLabel* l : labels)
        texts << l->text();
    w->setAccessibleDescription(texts.join(u' '));
}

// What each setting does, for a screen reader: the labels that explain it on screen.
void DescribeControls(OptionsDialogUi& d) {
    for (int k = 0; k < 3; ++k)
        DescribeBy(d.List[k], {d.Label2[k]});
    for (QRadioButton* b : d.OptPRE)
        DescribeBy(b, {d.Label2[3]});
    for (QRadioButton* b : d.OptAfter)
        DescribeBy(b, {d.Label2[4]});
    for (QRadioButton* b : d.OptPunct)
        DescribeBy(b, {d.Label5});
    DescribeBy(d.cmdTT, {d.Label6[5]});
    DescribeBy(d.ChkFloat, {d.Label4[0], d.Label4[1]});
    DescribeBy(d.ChkINI, {d.Label6[3]});
    DescribeBy(d.ChkCenta, {d.Label6[4]});
    DescribeBy(d.ChkTitleBar, {d.Label6[0], d.Label6[1]});
    for (QRadioButton* b : d.OptTimeType)
        DescribeBy(b, {d.Label6[2]});
    // A screen reader reads each of these texts with what it explains, not again as a label
    // of its own when the dialog opens.
    for (QLabel* l : {d.Label1, d.Label2[0], d.Label2[1], d.Label2[2], d.Label2[3], d.Label2[4],
                      d.Label5, d.Label6[5], d.Label4[0], d.Label4[1], d.Label6[3], d.Label6[4],
                      d.Label6[0], d.Label6[1], d.Label6[2]})
        widgets::ReadAsParagraph(l);
}

} // namespace

std::span<const widgets::Control<OptionsDialogUi>> OptionsDialogLayout() {
    return kLayout;
}

void OptionsDialog::buildControls() {
    setObjectName(QStringLiteral("fOpts"));
    // The layout's face (every attribute fixed) and, at the end, its colours: the desktop's
    // font and theme change nothing.
    const QFont font = widgets::MakeFont(kDialogFont);
    setFont(font);
    setStyleSheet(QString::fromLatin1(kStyle));

    const QList<QWidget*> built = widgets::BuildLayout(this, OptionsDialogLayout(), ui);
    for (QWidget* w : built) {
        if (auto* l = qobject_cast<QLabel*>(w))
            StyleLabel(l);
    }
    // The start-up indicator's box stands right, its caption before it.
    ui.ChkINI->setLayoutDirection(Qt::RightToLeft);
    // The selector's captions stand right of their ribbon buttons' column, on one line.
    for (QLabel* l : ui.Label3) {
        l->setWordWrap(false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int k = 0; k < 3; ++k) {
        ui.List[k]->setSelectionMode(QAbstractItemView::SingleSelection);
        // Named by its frame's caption, which then is not said again as a panel around it.
        ui.List[k]->setAccessibleName(ui.Frame1[k]->title());
        widgets::ReadAsPanel(ui.Frame1[k]);
        // Its element is said as it takes the focus.
        widgets::CurrentItemWhileFocused(ui.List[k]);
    }
    for (int k = 0; k < kListCount; ++k) {
        // A ribbon button: no caption, down while its list is shown.
        ui.Groupy[k]->setProperty("ribbon", true);
        ui.Groupy[k]->setCheckable(true);
        ui.Groupy[k]->setAutoExclusive(true);
        ui.Groupy[k]->setAccessibleName(ui.Label3[k]->text());
        ui.Groupy[k]->setToolTip(ui.Label3[k]->text());
        // What it does, rather than the tooltip, which repeats the name.
        ui.Groupy[k]->setAccessibleDescription(
            QStringLiteral("Shows the list %1").arg(ui.Frame1[k]->title()));
        // Said as the name of the button beside it, not again among the dialog's labels.
        widgets::ReadAsParagraph(ui.Label3[k]);
    }
    // The frames say their captions once, as panels, not again as the label of each choice.
    for (auto* group : {&ui.OptPRE, &ui.OptAfter, &ui.OptDigiCol, &ui.OptPunct, &ui.OptTimeType})
        for (QRadioButton* b : *group)
            widgets::ReadAsChoice(b);
    for (QPushButton* b : ui.Groupy)
        widgets::ReadAsChoice(b);
    // Not named by its frame, which names the buttons above it too.
    ui.Text1->setAccessibleName(QStringLiteral("Replacement text"));
    // A frame inside a frame would otherwise be named by the outer one's caption.
    ui.Frame3D4->setAccessibleName(ui.Frame3D4->title());
    ui.Frame3D5->setAccessibleName(ui.Frame3D5->title());
    limitToWindowSystem();
    DescribeControls(ui);
    // The text at the top tells what the dialog is for.
    setAccessibleDescription(ui.Label1->text());
    // The frames' style sheet hands family and size down to what they hold, not the stretch.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFont(font);
    // Under a style sheet a control takes its colours from the application unless it has a
    // palette of its own: every one gets the classic palette.
    widgets::UseClassicPalette(this);
}

void OptionsDialog::limitToWindowSystem() {
    const platform::WindowCapabilities caps = m_services.windowSystem().capabilities();
    if (caps.all())
        return;
    ui.ChkCenta->setEnabled(caps.placement);
    ui.ChkFloat->setEnabled(caps.keepOnTop);
    ui.ChkTitleBar->setEnabled(caps.otherWindows);
    for (QRadioButton* b : ui.OptTimeType)
        b->setEnabled(caps.otherWindows);
    ui.lblWindowSystem = new QLabel(WindowSystemNote(caps), this);
    ui.lblWindowSystem->setObjectName(QStringLiteral("lblWindowSystem"));
    StyleLabel(ui.lblWindowSystem);
    ui.lblWindowSystem->setWordWrap(false);
    ui.lblWindowSystem->setGeometry(
        widgets::TwipsRect(120, kOptionsDialogHeight, 8655, kNoteHeight));
}

void OptionsDialog::connectControls() {
    // Setting a control's value from code runs its handler as a click does: check boxes on
    // every change of their state, option buttons when they become selected.
    connect(ui.ChkCenta, &QCheckBox::toggled, this, [this] { ChkCenta_Click(); });
    connect(ui.ChkDigi, &QCheckBox::toggled, this, [this] { ChkDigi_Click(); });
    connect(ui.ChkFloat, &QCheckBox::toggled, this, [this] { ChkFloat_Click(); });
    connect(ui.ChkTitleBar, &QCheckBox::toggled, this, [this] { ChkTitleBar_Click(); });
    const auto onSelect = [this](QRadioButton* b, auto handler) {
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    for (QRadioButton* b : ui.OptDigiCol)
        onSelect(b, &OptionsDialog::OptDigiCol_Click);
    for (QRadioButton* b : ui.OptTimeType)
        onSelect(b, &OptionsDialog::OptTimeType_Click);
    for (QRadioButton* b : ui.OptPRE)
        onSelect(b, &OptionsDialog::OptPRE_Click);
    for (QRadioButton* b : ui.OptAfter)
        onSelect(b, &OptionsDialog::OptAfter_Click);
    for (int i = 0; i < 2; ++i) {
        connect(ui.OptPunct[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptPunct_Click(i);
        });
    }

    for (int k = 0; k < 4; ++k)
        connect(ui.Groupy[k], &QPushButton::clicked, this, [this, k] { Groupy_Click(k); });
    guardText1();
    connect(ui.Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(ui.cmdX, &QPushButton::clicked, this, [this] { cmdX_Click(); });

    connect(ui.cmdTT, &QPushButton::clicked, this, [this] { cmdTT_Click(); });
    connect(ui.cmdINI, &QPushButton::clicked, this, [this] { cmdINI_Click(); });
    connect(ui.cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
    connect(ui.cmndQuit, &QPushButton::clicked, this, [this] { finishSequence(); });
    // ChkINI is an indicator: a click changes its own mark and nothing else.
}

} // namespace options
