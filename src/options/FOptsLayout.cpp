// The controls of the options dialog, placed in twips as the layout gives them.
#include "options/FOpts.h"

#include "options/core/ElementEditor.h"
#include "options/core/WindowSystemNote.h"
#include "platform/Services.h"
#include "platform/WindowSystem.h"
#include "winsvc/Colours.h"
#include "winsvc/Fonts.h"
#include "winsvc/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <initializer_list>

using winsvc::TwipsRect;

namespace options {

namespace {

// The 3-D captioned frames: an etched border with the caption sitting on its top edge. The
// ribbon buttons: raised, and sunken while down.
const char* const kStyle = "QGroupBox { border: 2px groove #e8e8e8; margin-top: 6px; }"
                           "QGroupBox::title { subcontrol-origin: margin;"
                           " subcontrol-position: top left; left: 6px; padding: 0 2px; }"
                           "QPushButton[ribbon=\"true\"] { background: #c0c0c0;"
                           " border: 2px solid; border-color: #ffffff #808080 #808080 #ffffff; }"
                           "QPushButton[ribbon=\"true\"]:checked { background: #b0b0b0;"
                           " border-color: #808080 #ffffff #ffffff #808080; }";

// A negative index marks a control that stands alone and keeps its plain name. Members of an array
// get the number in the name and as a property: "OptPRE" with index 1 becomes "OptPRE_1".
void Name(QWidget* w, const QString& name, int index) {
    if (index < 0) {
        w->setObjectName(name);
        return;
    }
    w->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    w->setProperty("index", index);
}

// The position counts from the top left corner of the widget's parent, so a control inside a frame
// moves with that frame and its numbers stay small.
void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsRect(left, top, width, height));
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, int index, const QString& caption) {
    auto* f = new QGroupBox(caption, parent);
    Name(f, name, index);
    return f;
}

// Every explanatory label: blue text on light grey, wrapped.
QLabel* MakeLabel(QWidget* parent, const QString& name, int index, const QString& text,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* l = new QLabel(text, parent);
    Name(l, name, index);
    // Shown literally: without this, Qt would guess the format and could take text that looks like
    // markup as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(align);
    winsvc::SetColours(l, winsvc::kBlue, winsvc::kLightGrey);
    return l;
}

// A control is described by the explanatory labels of its frame, as a sighted user reads
// them before choosing.
void DescribeBy(QWidget* w, std::initializer_list<const QLabel*> labels) {
    QStringList texts;
    for (const QLabel* l : labels)
        texts << l->text();
    w->setAccessibleDescription(texts.join(u' '));
}

// Works for any button class built from a caption and a parent. Option buttons with the same
// parent exclude one another in Qt, so each pair needs a frame of its own; with a common parent,
// choosing "before" would clear "past" or "after".
template <typename Button>
Button* MakeButton(QWidget* parent, const QString& name, int index, const QString& caption) {
    auto* b = new Button(caption, parent);
    Name(b, name, index);
    return b;
}

// What each setting does, for a screen reader: the labels that explain it on screen.
void DescribeControls(FOpts& d) {
    for (int k = 0; k < 3; ++k)
        DescribeBy(d.List[k], {d.Label2[k]});
    for (QRadioButton* b : d.OptPRE)
        DescribeBy(b, {d.Label2[3]});
    for (QRadioButton* b : d.OptAfter)
        DescribeBy(b, {d.Label2[4]});
    for (QRadioButton* b : d.OptPunct)
        DescribeBy(b, {d.Label5});
    DescribeBy(d.cmdTT, {d.Label6[5]});
    // Both texts are joined with a space into one description, in the order given here.
    DescribeBy(d.ChkFloat, {d.Label4[0], d.Label4[1]});
    // The indicator's caption does not fit beside its box; the label above says what it means.
    DescribeBy(d.ChkINI, {d.Label6[3]});
    DescribeBy(d.cmdINI, {d.Label6[3]});
    DescribeBy(d.ChkCenta, {d.Label6[4]});
    DescribeBy(d.ChkTitleBar, {d.Label6[0], d.Label6[1]});
    for (QRadioButton* b : d.OptTimeType)
        DescribeBy(b, {d.Label6[2]});
}

} // namespace

// Creates the whole window in a fixed order: the later steps disable, describe and restyle
// controls that the earlier ones made. A control added after the font loop would miss the face set
// there.
void FOpts::buildControls() {
    setObjectName(QStringLiteral("fOpts"));
    // The layout's face and colours whatever the desktop's font and theme.
    const QFont font = winsvc::DefaultFace();
    setFont(font);
    setStyleSheet(QString::fromLatin1(kStyle));

    // The information box; its sunken bevel is painted by the dialog.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    Place(Shape1, 120, 160, 4095, 1455);
    Label1 = MakeLabel(
        this, QStringLiteral("Label1"), -1,
        QStringLiteral("There are four message elements that are stored in the MERIDOLA.INI file; "
                       "the GREETING, the SMALL INTERVAL, the ABOUT and the -CEDANT text.  Most "
                       "are displayed at random, when the time display changes.  The -CEDANT is "
                       "static."));
    // Lies inside Shape1, which spans 120 to 4215 across: the text runs from 240 to 4095 and
    // leaves 120 twips free on either side.
    Place(Label1, 240, 260, 3855, 1215);

    buildEditor();
    buildSettings();
    limitToWindowSystem();
    DescribeControls(*this);
    // The frames' style sheet hands family and size down to what they hold, not the stretch.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFont(font);
    winsvc::UseClassicPalette(this);
}

void FOpts::buildEditor() {
    // The four list frames, one on top of the other; only CurList's is visible.
    static const int kLabelWidth[3] = {1575, 1455, 1455};
    // Width and height of each list, by the same index as the frames. There are three rows because
    // the fourth page has no list.
    static const int kListSize[3][2] = {{1575, 1980}, {1335, 810}, {855, 810}};
    for (int k = 0; k < 4; ++k) {
        Frame1[k] = MakeFrame(this, QStringLiteral("Frame1"), k, ListInfo(k).caption);
        // All four pages get the same rectangle. Until Groupy_Click has run once they are all
        // unhidden, so the opening sequence has to choose a page.
        Place(Frame1[k], 120, 1680, 1815, 3135);
        // Cedant must stay the last index: leaving the loop here is what keeps the three-entry
        // tables from being read past their end.
        if (k == Cedant)
            break;
        Label2[k] = MakeLabel(Frame1[k], QStringLiteral("Label2"), k, ListInfo(k).help);
        Place(Label2[k], 120, 360, kLabelWidth[k], 615);
        List[k] = new QListWidget(Frame1[k]);
        Name(List[k], QStringLiteral("List"), k);
        List[k]->setSelectionMode(QAbstractItemView::SingleSelection);
        List[k]->setAccessibleName(ListInfo(k).caption);
        Place(List[k], 120, 1080, kListSize[k][0], kListSize[k][1]);
    }

    // The -cedant frame: "to" or "before", "past" or "after".
    Frame3D4 =
        MakeFrame(Frame1[Cedant], QStringLiteral("Frame3D4"), -1, QStringLiteral("PREcedant:"));
    Place(Frame3D4, 120, 240, 1575, 1415);
    // A frame inside a frame would otherwise be named by the outer one's caption.
    Frame3D4->setAccessibleName(Frame3D4->title());
    Label2[3] = MakeLabel(Frame3D4, QStringLiteral("Label2"), 3,
                          QStringLiteral("Do you prefer to say 'to' or 'before' the hour."));
    // The label reaches down to 240 + 855 = 1095 and so lies under both option buttons, which
    // start at 840 and 1080. It must be created before them, or it would cover them.
    Place(Label2[3], 120, 240, 1335, 855);
    // The index carries the meaning. The opening sequence checks button 1 when the flag is on, and
    // OptPRE_Click treats an unchecked button 0 as on, so swapping the two would reverse the
    // setting.
    OptPRE[0] = MakeButton<QRadioButton>(Frame3D4, QStringLiteral("OptPRE"), 0,
                                         QStringLiteral("...to...:"));
    Place(OptPRE[0], 600, 840, 855, 255);
    OptPRE[1] = MakeButton<QRadioButton>(Frame3D4, QStringLiteral("OptPRE"), 1,
                                         QStringLiteral("...before..:"));
    // The left edges differ but the right edges agree: 600 + 855 and 120 + 1335 both give 1455.
    Place(OptPRE[1], 120, 1080, 1335, 255);

    Frame3D5 =
        MakeFrame(Frame1[Cedant], QStringLiteral("Frame3D5"), -1, QStringLiteral("ANTEcedant:"));
    // Starts 15 twips above the end of the frame before it (240 + 1415 = 1655), so the two borders
    // overlap slightly.
    Place(Frame3D5, 120, 1640, 1575, 1415);
    Frame3D5->setAccessibleName(Frame3D5->title());
    Label2[4] = MakeLabel(Frame3D5, QStringLiteral("Label2"), 4,
                          QStringLiteral("Do you prefer to say 'past' or 'after' the hour."));
    Place(Label2[4], 120, 240, 1335, 855);
    // As with OptPRE, index 0 stands for the flag being off and index 1 for on.
    OptAfter[0] = MakeButton<QRadioButton>(Frame3D5, QStringLiteral("OptAfter"), 0,
                                           QStringLiteral("...past...:"));
    Place(OptAfter[0], 360, 840, 1095, 255);
    OptAfter[1] = MakeButton<QRadioButton>(Frame3D5, QStringLiteral("OptAfter"), 1,
                                           QStringLiteral("...after...:"));
    Place(OptAfter[1], 240, 1080, 1215, 255);

    // The selector and the replacement controls.
    Frame2 = MakeFrame(this, QStringLiteral("Frame2"), -1, QStringLiteral("Edit text:"));
    Place(Frame2, 2040, 1680, 2175, 2055);
    // In the order of the pages: entry k names the button that shows Frame1[k].
    static const char* const kLabel3[4] = {"Edit Greeting", "Edit Small Int.", "Edit About",
                                           "Edit (Pre)cedant"};
    for (int k = 0; k < 4; ++k) {
        // Rows start at 240, 480, 720 and 960. Each is 255 high, so neighbours overlap by 15
        // twips, and the last ends at 1215, above cmdX at 1270.
        const int top = 240 + 240 * k;
        const QString text = QString::fromLatin1(kLabel3[k]);
        Label3[k] =
            MakeLabel(Frame2, QStringLiteral("Label3"), k, text, Qt::AlignRight | Qt::AlignVCenter);
        // Undoes the wrapping MakeLabel sets, since a row has room for one line only.
        Label3[k]->setWordWrap(false);
        Place(Label3[k], 120, top, 1455, 255);
        // A ribbon button: no caption, down while its list is shown.
        Groupy[k] = MakeButton<QPushButton>(Frame2, QStringLiteral("Groupy"), k, QString());
        // The style sheet picks out ribbon buttons by this property. Qt looks at it when the
        // widget is first styled, so it is set here, before the window is shown.
        Groupy[k]->setProperty("ribbon", true);
        Groupy[k]->setCheckable(true);
        // Exclusion works among siblings that have it switched on. The four buttons share Frame2
        // with cmdX, which is an ordinary push button and stays outside the group.
        Groupy[k]->setAutoExclusive(true);
        // With no caption on the button, a screen reader would otherwise have no name to speak;
        // the tooltip gives the same words to the mouse user.
        Groupy[k]->setAccessibleName(text);
        Groupy[k]->setToolTip(text);
        Place(Groupy[k], 1680, top, 375, 255);
    }
    // The letter after the ampersand is the Alt shortcut. The buttons of this window use R, S, C,
    // A and F, and a new caption should not repeat one of them.
    cmdX = MakeButton<QPushButton>(Frame2, QStringLiteral("cmdX"), -1,
                                   QStringLiteral("&Replace text"));
    Place(cmdX, 120, 1270, 1935, 375);
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Place(Text1, 120, 1690, 1935, 285);
}

// Builds the remaining frames and the two bottom buttons. Label6 is one array spread over four
// frames, so its numbers do not follow the screen; other methods address these labels by number,
// as the opening sequence does with Label6[2].
void FOpts::buildSettings() {
    Frame5 = MakeFrame(this, QStringLiteral("Frame5"), -1, QStringLiteral("Yuppy switch:"));
    Place(Frame5, 2040, 3740, 2175, 1080);
    ChkDigi = MakeButton<QCheckBox>(Frame5, QStringLiteral("ChkDigi"), -1,
                                    QStringLiteral("Show digital clock:"));
    Place(ChkDigi, 120, 240, 1935, 255);
    OptDigiCol[0] = MakeButton<QRadioButton>(Frame5, QStringLiteral("OptDigiCol"), 0,
                                             QStringLiteral("Light gray clock:"));
    Place(OptDigiCol[0], 240, 480, 1815, 255);
    OptDigiCol[1] = MakeButton<QRadioButton>(Frame5, QStringLiteral("OptDigiCol"), 1,
                                             QStringLiteral("Black clock:"));
    Place(OptDigiCol[1], 240, 720, 1815, 255);

    Frame4 = MakeFrame(this, QStringLiteral("Frame4"), -1, QStringLiteral("Punctuation:"));
    Place(Frame4, 120, 4840, 2775, 1335);
    Label5 = MakeLabel(
        Frame4, QStringLiteral("Label5"), -1,
        QStringLiteral("Use either a \"!\" or a \".\" between EXCLAMATION and DESCRIPTION."));
    Place(Label5, 120, 240, 2535, 615);
    // Index 1 is created first and sits in the upper row, so Tab, which follows creation order,
    // meets it first. OptPunct_Click goes by the index and not by the position.
    OptPunct[1] =
        MakeButton<QRadioButton>(Frame4, QStringLiteral("OptPunct"), 1, QStringLiteral("Period:"));
    Place(OptPunct[1], 1560, 720, 1095, 255);
    OptPunct[0] = MakeButton<QRadioButton>(Frame4, QStringLiteral("OptPunct"), 0,
                                           QStringLiteral("Exclamation mark:"));
    Place(OptPunct[0], 840, 960, 1815, 255);

    frDT = MakeFrame(this, QStringLiteral("frDT"), -1, QStringLiteral("Tick-tock"));
    Place(frDT, 3000, 4845, 1215, 1335);
    Label6[5] =
        MakeLabel(frDT, QStringLiteral("Label6"), 5, QStringLiteral("Reset SYSTEM date/time!"));
    // Ends at 855, just past the top of the button at 840, so the label has to come first here
    // too.
    Place(Label6[5], 120, 240, 975, 615);
    cmdTT = MakeButton<QPushButton>(frDT, QStringLiteral("cmdTT"), -1, QStringLiteral("&System"));
    Place(cmdTT, 120, 840, 975, 375);

    Frame3 = MakeFrame(this, QStringLiteral("Frame3"), -1, QStringLiteral("Floater?:"));
    Place(Frame3, 4320, 60, 2175, 2535);
    Label4[0] = MakeLabel(Frame3, QStringLiteral("Label4"), 0,
                          QStringLiteral("You can set MERIDOLA! to be ALWAYS ON TOP, in the same "
                                         "manner as the Windows clock."));
    Place(Label4[0], 120, 360, 1935, 975);
    Label4[1] = MakeLabel(Frame3, QStringLiteral("Label4"), 1,
                          QStringLiteral("This way MERIDOLA! wont be hidden by other programs."));
    Place(Label4[1], 120, 1440, 1935, 615);
    ChkFloat = MakeButton<QCheckBox>(Frame3, QStringLiteral("ChkFloat"), -1,
                                     QStringLiteral("Always on top:"));
    Place(ChkFloat, 120, 2160, 1815, 255);

    Frame3D2 = MakeFrame(this, QStringLiteral("Frame3D2"), -1, QStringLiteral("In WIN.INI?:"));
    Place(Frame3D2, 4320, 2590, 2175, 1815);
    Label6[3] = MakeLabel(
        Frame3D2, QStringLiteral("Label6"), 3,
        QStringLiteral("If MERIDOLA! is installed in your WIN.INI file, this box is checked."));
    Place(Label6[3], 120, 360, 1935, 855);
    ChkINI = MakeButton<QCheckBox>(Frame3D2, QStringLiteral("ChkINI"), -1,
                                   QStringLiteral("If so, this is on:"));
    // Wide enough for the box alone. The caption is still worth keeping, because it serves as the
    // accessible name of the control.
    Place(ChkINI, 1680, 960, 255, 255);
    cmdINI = MakeButton<QPushButton>(Frame3D2, QStringLiteral("cmdINI"), -1,
                                     QStringLiteral("If not, &click here."));
    Place(cmdINI, 120, 1320, 1935, 375);

    Frame3D3 = MakeFrame(this, QStringLiteral("Frame3D3"), -1,
                         QStringLiteral("Center Calendar form (this form always centered):"));
    // Ends at 4320 + 4455 = 8775, as do the title bar frame and the Finished button (6600 + 2175).
    // With a window 8895 wide, that leaves a margin of 120, the same as on the left.
    Place(Frame3D3, 4320, 4420, 4455, 1335);
    Label6[4] = MakeLabel(Frame3D3, QStringLiteral("Label6"), 4,
                          QStringLiteral("Click here to have MERIDOLA! load in the center of your "
                                         "screen.  Otherwise, it will remember where it was when "
                                         "it was last run."));
    Place(Label6[4], 120, 360, 4215, 615);
    ChkCenta = MakeButton<QCheckBox>(Frame3D3, QStringLiteral("ChkCenta"), -1,
                                     QStringLiteral("Center MERIDOLA! on screen:"));
    Place(ChkCenta, 1320, 960, 3015, 255);

    Frame3D1 = MakeFrame(this, QStringLiteral("Frame3D1"), -1, QStringLiteral("Title bar:"));
    Place(Frame3D1, 6600, 60, 2175, 4335);
    Label6[0] = MakeLabel(Frame3D1, QStringLiteral("Label6"), 0,
                          QStringLiteral("This function enables the MERIDOLA! message to be "
                                         "displayed on the title bar of your currently active "
                                         "window."));
    Place(Label6[0], 120, 360, 1935, 1215);
    Label6[1] = MakeLabel(Frame3D1, QStringLiteral("Label6"), 1,
                          QStringLiteral("The message isn't sent to the other window unless "
                                         "MERIDOLA! is iconised."));
    Place(Label6[1], 120, 1560, 1935, 855);
    ChkTitleBar = MakeButton<QCheckBox>(Frame3D1, QStringLiteral("ChkTitleBar"), -1,
                                        QStringLiteral("Show title bar msg:"));
    Place(ChkTitleBar, 120, 2400, 1935, 255);
    // Belongs to the two option buttons below it: ChkTitleBar_Click shows and hides all three
    // together, and the chosen style is kept while they are hidden.
    Label6[2] = MakeLabel(Frame3D1, QStringLiteral("Label6"), 2,
                          QStringLiteral("Display the time in the laconic MERIDOLA! fashion, or "
                                         "the witless digital clock style."));
    Place(Label6[2], 120, 2760, 1935, 900);
    // Index 0 is the program's own message and index 1 the digital time, which is the order
    // OptTimeType_Click relies on.
    OptTimeType[0] = MakeButton<QRadioButton>(Frame3D1, QStringLiteral("OptTimeType"), 0,
                                              QStringLiteral("MERIDOLA! msg:"));
    Place(OptTimeType[0], 120, 3720, 1935, 255);
    OptTimeType[1] = MakeButton<QRadioButton>(Frame3D1, QStringLiteral("OptTimeType"), 1,
                                              QStringLiteral("Digital clock time:"));
    Place(OptTimeType[1], 120, 3960, 1935, 255);

    // A child of the window itself, so these coordinates count from the window and not from a
    // frame.
    cmdAbout = MakeButton<QPushButton>(this, QStringLiteral("cmdAbout"), -1,
                                       QStringLiteral("&About MERIDOLA!"));
    Place(cmdAbout, 4320, 5815, 2175, 375);
    cmndQuit =
        MakeButton<QPushButton>(this, QStringLiteral("cmndQuit"), -1, QStringLiteral("&Finished"));
    Place(cmndQuit, 6600, 5815, 2175, 375);
}

void FOpts::limitToWindowSystem() {
    const platform::WindowSystem* ws = platform::services().windows;
    // With no window system service, a default-constructed set of capabilities is used.
    const platform::WindowCapabilities caps =
        ws ? ws->capabilities() : platform::WindowCapabilities{};
    // Returning here leaves lblWindowSystem unset, which the opening sequence takes to mean that
    // no extra height is needed.
    if (caps.all())
        return;
    // Disabling stops the user, not the code: setChecked() still works on a disabled control, so
    // the opening sequence can show the stored value.
    ChkCenta->setEnabled(caps.placement);
    ChkFloat->setEnabled(caps.keepOnTop);
    ChkTitleBar->setEnabled(caps.otherWindows);
    // The style applies only to the title bar message, so it depends on the same capability as
    // ChkTitleBar.
    for (QRadioButton* b : OptTimeType)
        b->setEnabled(caps.otherWindows);
    lblWindowSystem =
        MakeLabel(this, QStringLiteral("lblWindowSystem"), -1, WindowSystemNote(caps));
    lblWindowSystem->setWordWrap(false);
    // Starts where the normal client area ends. The opening sequence adds kNoteHeight + 60 to the
    // window, which makes room for the note and leaves 60 twips below it.
    Place(lblWindowSystem, 120, kClientHeight, 8655, kNoteHeight);
}

void FOpts::connectControls() {
    // Setting a control's value from code runs its handler as a click does: check boxes on
    // every change of their state, option buttons when they become selected.
    connect(ChkCenta, &QCheckBox::toggled, this, [this] { ChkCenta_Click(); });
    connect(ChkDigi, &QCheckBox::toggled, this, [this] { ChkDigi_Click(); });
    connect(ChkFloat, &QCheckBox::toggled, this, [this] { ChkFloat_Click(); });
    connect(ChkTitleBar, &QCheckBox::toggled, this, [this] { ChkTitleBar_Click(); });
    // Both buttons of a pair emit toggled when the choice moves, one with false and one with true.
    // Passing on only true runs the handler once per change. The handler is captured by value
    // because the signal comes long after this call has returned.
    const auto onSelect = [this](QRadioButton* b, auto handler) {
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    for (QRadioButton* b : OptDigiCol)
        onSelect(b, &FOpts::OptDigiCol_Click);
    for (QRadioButton* b : OptTimeType)
        onSelect(b, &FOpts::OptTimeType_Click);
    for (QRadioButton* b : OptPRE)
        onSelect(b, &FOpts::OptPRE_Click);
    for (QRadioButton* b : OptAfter)
        onSelect(b, &FOpts::OptAfter_Click);
    // Kept apart from onSelect, which calls handlers without an argument, while OptPunct_Click
    // needs to know which button was chosen.
    for (int i = 0; i < 2; ++i) {
        connect(OptPunct[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptPunct_Click(i);
        });
    }

    // Uses clicked, so the button that goes up does not call the handler. Pressing the button that
    // is already down does call it, and that empties Text1.
    for (int k = 0; k < 4; ++k)
        connect(Groupy[k], &QPushButton::clicked, this, [this, k] { Groupy_Click(k); });
    guardText1();
    // textChanged also reports changes made by code, so clearing the field on a page change or
    // after a replacement sets the limit anew.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(cmdX, &QPushButton::clicked, this, [this] { cmdX_Click(); });

    connect(cmdTT, &QPushButton::clicked, this, [this] { cmdTT_Click(); });
    connect(cmdINI, &QPushButton::clicked, this, [this] { cmdINI_Click(); });
    connect(cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
    // Goes straight to finishSequence and does not close the window, so closeEvent is not needed
    // on this path.
    connect(cmndQuit, &QPushButton::clicked, this, [this] { finishSequence(); });
    // ChkINI is an indicator: a click changes its own mark and nothing else.
}

} // namespace options
