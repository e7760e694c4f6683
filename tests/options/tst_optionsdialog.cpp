// The options dialog, offscreen, with every platform service faked, opened from the main
// window's Options button; how the main window follows it is tested with it.
#include "app/MainWindow.h"
#include "options/core/ElementEditor.h"
#include "options/core/LoadLine.h"
#include "options/OptionsDialog.h"
#include "platform/Process.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeServices.h"
#include "support/LayoutChecks.h"
#include "widgets/core/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using fakes::ScopedFakes;
using options::OptionsDialog;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The comparisons with this caption are exact, so the two blanks before the number matter. The
// dialog's own window title and the About box's caption differ from it and are spelled out where
// they are checked.
const QString kCaption = QStringLiteral("Meridola!  1.2");

namespace k = settings::keys;

// The nine settings as the options hold them, by key.
QString Value(const settings::Options& o, const QString& key) {
    // The table maps bare key names without their sections, which works because the nine names
    // differ from one another. A key that is neither here nor "Mark" would look up a null pointer
    // and dereference it, so a new setting needs its entry before a test can ask for it.
    const QHash<QString, const settings::Setting*> keys{
        {"Centre", &k::PositionCentre}, {"Show", &k::DigitalShow}, {"Shade", &k::DigitalShade},
        {"Float", &k::OnTopFloat},      {"On", &k::TitleBarOn},    {"Style", &k::TitleBarStyle},
        {"pre", &k::CedantPre},         {"ante", &k::CedantAnte}};
    // Mark is a text setting, read with text(); the other eight are integers read with value(),
    // hence the separate branch.
    if (key == u"Mark")
        return o.text(k::PunctuationMark);
    // The number comes back as decimal text, so a test can compare the value in memory with the
    // value read from the file: 5 gives "5".
    return QString::number(o.value(*keys.value(key)));
}

} // namespace

// Each test drives the real dialog and main window over one shared settings::Options, then looks
// in three places: the controls, the options in memory and the file. Qt Test runs init() before
// and cleanup() after each test function and each of its data rows, so no row sees the file, boxes
// or windows of another. Message boxes are recorded in f->feedback and answered there, which is
// why a click that raises one returns by itself.
class TestOptionsDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakes> f;
    // The main window and the dialog it opens work on this very object, so it has to outlive both.
    // Declaring it after f and before main gives the right order on destruction too, since members
    // are destroyed in reverse.
    std::unique_ptr<settings::Options> options;
    std::unique_ptr<app::MainWindow> main;

    // The settings as a start loads them from `text` (the file is written first), and the
    // main window over them, shown.
    void start(const QByteArray& text) {
        // The main window goes first because it was built over the options object that is replaced
        // below.
        main.reset();
        writeIni(text);
        options = std::make_unique<settings::Options>(f->feedback);
        // Constructing Options does not read the file; load() does. It therefore has to come after
        // the file is written and before the main window is shown.
        options->load();
        showMain();
    }
    void showMain() {
        main = std::make_unique<app::MainWindow>(f->services(), *options);
        main->show();
    }

    // QVERIFY returns from the function it stands in. A failed write here marks the test as
    // failed, but the calling test carries on with its next line; the same holds for the checks in
    // finish().
    void writeIni(const QByteArray& text) { QVERIFY(f->settingsDir.writeIni(text)); }
    QByteArray readIni() const { return f->settingsDir.readIni(); }
    // Every key line of the file ("key=value"), sections left out.
    QStringList keyLines() const {
        // Trimming removes the carriage return that a CRLF file leaves at the end of each piece,
        // so both kinds of line ending compare alike. "[EXCLAM]\n3=Crikey\n" gives the single
        // entry "3=Crikey". Tests use the size of this list to prove that a change wrote one key
        // and no other.
        QStringList out;
        const QStringList lines = QString::fromUtf8(readIni()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& l : lines) {
            const QString t = l.trimmed();
            if (!t.isEmpty() && !t.startsWith(u'['))
                out << t;
        }
        return out;
    }
    static QString ini(const QString& section, const QString& key) {
        // The default is a text no test stores, so an absent key can be told from a key with an
        // empty value.
        return settings::ReadIniText(section, key, QStringLiteral("<missing>"));
    }

    // Opens the dialog with the Options button and returns it.
    OptionsDialog* open() {
        // The dialog is reached through the real button, so the main window's part in opening it
        // is tested as well.
        QTest::mouseClick(main->ui.cmdOpt, Qt::LeftButton);
        OptionsDialog* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Visibility is part of the test because a dialog that has finished stays in the list
            // of top-level widgets until its deferred deletion is delivered. The result is null
            // when nothing was shown, so callers check it before use.
            if (w->objectName() == QLatin1String("fOpts") && w->isVisible())
                found = qobject_cast<OptionsDialog*>(w);
        }
        return found;
    }
    // Finished, then the unload: the dialog is gone and the main window back.
    void finish(OptionsDialog* dlg, bool byWindowMenu = false) {
        // A QPointer turns null when its object is deleted, which makes the deletion itself
        // something the test can check; dlg must not be used after this function.
        QPointer<OptionsDialog> guard(dlg);
        if (byWindowMenu)
            dlg->close();
        else
            QTest::mouseClick(dlg->ui.cmndQuit, Qt::LeftButton);
        // The deletion is a posted event, and no event loop runs between the lines of a test to
        // deliver it. Sending it by hand makes the dialog go now, so the checks below see the
        // finished state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(main->isVisible());
    }
    template <typename T> static T* child(QWidget* dlg, const QString& name) {
        T* w = dlg->findChild<T*>(name);
        // The warning names the control that was not found; the null result then fails the
        // caller's own check. Without it, a failed check of two controls would not say which one
        // is absent.
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    // Selects `row` of the list as a click does.
    static void selectRow(QListWidget* list, int row) {
        // ClearAndSelect makes the row both current and the one selected row, whatever was
        // selected before. The tests call it on the list whose frame is showing.
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    // Types `text` into Text1 and presses Replace text.
    static void replace(OptionsDialog* dlg, const QString& text) {
        // The keys go in at the cursor, so text already in the box would stay in front of them.
        // The click then runs through any message box: it takes the next answer queued in
        // f->feedback, and OK if none is queued.
        QTest::keyClicks(dlg->ui.Text1, text);
        QTest::mouseClick(dlg->ui.cmdX, Qt::LeftButton);
    }

private Q_SLOTS:
    void init() {
        // The fakes come first because the options report through f->feedback and the main window
        // takes its services from f. No file is written here, so a test that does not call start()
        // runs on the defaults.
        f = std::make_unique<ScopedFakes>();
        options = std::make_unique<settings::Options>(f->feedback);
        options->load();
        // The clock is fixed before the main window is built, so nothing it shows depends on the
        // time of the run.
        f->clock.set(QDate(2026, 12, 22), QTime(10, 15, 30));
        showMain();
    }
    void cleanup() {
        // A failed check leaves a test early with its dialog still open. Such a dialog is deleted
        // before the main window, the options and the fakes it works with. The loop runs over a
        // returned list, not over Qt's own, so deleting inside it is allowed.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<OptionsDialog*>(w))
                delete w;
        }
        // This is the reverse of the order in init(): each object goes before the ones it refers
        // to.
        main.reset();
        options.reset();
        f.reset();
    }

    // ---- opening and finishing

    void openAndFinishWritesNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("flags"); // the value of all eight integer settings
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("byWindowMenu");
        const QByteArray all1 = "[POSITION]\r\nCentre=1\r\n[DIGITAL]\r\nShow=1\r\nShade=1\r\n"
                                "[ON_TOP]\r\nFloat=1\r\n[TITLEBAR]\r\nOn=1\r\nStyle=1\r\n"
                                "[CEDANT]\r\npre=1\r\nante=1\r\n[PUNCTUATION]\r\nMark=!\r\n";
        QByteArray all5 = all1;
        // The mark is not touched, because "Mark=!" does not contain "=1". The result has all
        // eight integer settings at 5, a value that is on without being 1.
        all5.replace("=1", "=5");
        QTest::newRow("no file") << QByteArray() << 0 << "." << false;
        QTest::newRow("no file, window menu") << QByteArray() << 0 << "." << true;
        QTest::newRow("everything on") << all1 << 1 << "!" << false;
        QTest::newRow("everything on, window menu") << all1 << 1 << "!" << true;
        QTest::newRow("flags of 5 count as on") << all5 << 5 << "!" << false;
        // The line break is needed because the test takes an empty byte array to mean that no file
        // is written at all. This row covers a file that exists but holds no keys.
        QTest::newRow("empty file") << QByteArray("\r\n") << 0 << "." << false;
    }
    void openAndFinishWritesNothing() {
        QFETCH(QByteArray, file);
        QFETCH(int, flags);
        QFETCH(QString, mark);
        QFETCH(bool, byWindowMenu);
        // With no file, the options and main window made by init() are used as they are.
        if (!file.isEmpty())
            start(file);

        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // Nonzero shows as on.
        const bool on = flags != 0;
        QCOMPARE(dlg->ui.ChkCenta->isChecked(), on);
        QCOMPARE(dlg->ui.ChkDigi->isChecked(), on);
        QCOMPARE(dlg->ui.OptDigiCol[1]->isChecked(), on);
        QCOMPARE(dlg->ui.ChkFloat->isChecked(), on);
        QCOMPARE(dlg->ui.ChkTitleBar->isChecked(), on);
        QCOMPARE(dlg->ui.OptTimeType[1]->isChecked(), on);
        QCOMPARE(dlg->ui.OptPRE[1]->isChecked(), on);
        QCOMPARE(dlg->ui.OptAfter[1]->isChecked(), on);
        QCOMPARE(dlg->ui.OptPunct[0]->isChecked(), mark == QLatin1String("!"));
        // isHidden() reports the control's own state, while isVisible() would also be false when a
        // frame around it is hidden. So this checks what the dialog did to the control itself.
        QCOMPARE(dlg->ui.OptDigiCol[0]->isHidden(), !on);
        QCOMPARE(dlg->ui.OptTimeType[0]->isHidden(), !on);
        QCOMPARE(dlg->ui.Label6[2]->isHidden(), !on);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Meridola!"));
        finish(dlg, byWindowMenu);

        // Opening and finishing must not create a file where there was none.
        QCOMPARE(QFile::exists(f->settingsDir.iniPath()), !file.isEmpty());
        // The bytes are compared, CRLF line endings included, so even a rewrite with the same
        // values would fail here.
        QCOMPARE(readIni(), file);
        // The shared values are as they were, 5 included.
        QCOMPARE(Value(*options, "Show"), QString::number(flags));
        QCOMPARE(Value(*options, "Centre"), QString::number(flags));
        QCOMPARE(Value(*options, "Mark"), mark);
        QCOMPARE(f->feedback.boxes.size(), 0);
        QCOMPARE(f->feedback.waitDepth, 0);
    }

    void finishRunsOnce_data() {
        QTest::addColumn<bool>("byWindowMenu");
        QTest::newRow("Finished, then the window menu") << false;
        QTest::newRow("the window menu, then Finished") << true;
    }
    void finishRunsOnce() {
        QFETCH(bool, byWindowMenu);
        start("[ON_TOP]\nFloat=1\n");
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QPointer<OptionsDialog> guard(dlg);
        // The count is taken after opening, so only the calls made while finishing enter the
        // difference below.
        const int waitCallsBefore = f->feedback.waitCalls;
        // Both ways in before the unload takes effect: the second finds the sequence done.
        if (byWindowMenu) {
            dlg->close();
            // click() works on a button whose window has already been closed, whereas a simulated
            // mouse click needs a window that is showing. The dialog object still exists here
            // because its deletion is only posted.
            dlg->ui.cmndQuit->click();
        } else {
            dlg->ui.cmndQuit->click();
            dlg->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        // Two calls that leave the depth at 0 are one pair, begun and ended. A finish sequence
        // that ran a second time would raise this count.
        QCOMPARE(f->feedback.waitCalls - waitCallsBefore, 2);
        QCOMPARE(f->feedback.waitDepth, 0);
        QVERIFY(main->isVisible());
        QVERIFY(f->topmost.isTopmost(main.get()));
    }

    // Escape does what Finished does, from whichever control has the focus: the dialog goes,
    // the main window comes back (on top when Float is on), nothing is written.
    void escapeDoesWhatFinishedDoes_data() {
        QTest::addColumn<QString>("focus");
        for (const char* n :
             {"Text1", "List_0", "ChkFloat", "OptPunct_1", "Groupy_1", "cmdAbout", "cmndQuit"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void escapeDoesWhatFinishedDoes() {
        QFETCH(QString, focus);
        const QByteArray file = "[ON_TOP]\nFloat=1\n";
        start(file);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QPointer<OptionsDialog> guard(dlg);
        // The names cover a text box, a list, a check box, a radio button and push buttons, so the
        // lookup uses their common base class.
        QWidget* target = child<QWidget>(dlg, focus);
        QVERIFY(target);
        target->setFocus();
        // This proves that the control really took the focus; it can do so only in an active
        // window, which is why the test waits for activation first. Otherwise the row would pass
        // without testing the control it names.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(main->isVisible());
        QVERIFY(f->topmost.isTopmost(main.get()));
        QCOMPARE(readIni(), file);
        QCOMPARE(f->feedback.waitDepth, 0);
    }

    // Return and Enter press the focused button, as Space does: About shows its box,
    // Finished finishes.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const char* b : {"cmdAbout", "cmndQuit"}) {
            // Two buttons by three keys give six rows. Qt::Key_Return is the main key and
            // Qt::Key_Enter the one on the keypad, and Qt reports them as different keys, so both
            // need a row. The key travels as an int and is cast back when it is sent.
            QTest::addRow("%s, Return", b) << QString::fromLatin1(b) << int(Qt::Key_Return);
            QTest::addRow("%s, Enter", b) << QString::fromLatin1(b) << int(Qt::Key_Enter);
            QTest::addRow("%s, Space", b) << QString::fromLatin1(b) << int(Qt::Key_Space);
        }
    }
    void returnPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QPointer<OptionsDialog> guard(dlg);
        auto* b = child<QPushButton>(dlg, button);
        QVERIFY(b);
        b->setFocus();
        QTest::keyClick(b, Qt::Key(key));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The deferred deletions have been delivered by now, so a pointer that is still set means
        // About left the dialog open.
        if (button == u"cmdAbout") {
            QCOMPARE(f->feedback.boxes.size(), 1);
            QVERIFY(!guard.isNull());
        } else {
            QVERIFY(guard.isNull());
            QVERIFY(main->isVisible());
        }
    }

    void alwaysCentredWithItsClientSize_data() {
        QTest::addColumn<int>("centre");
        QTest::newRow("Centre 0") << 0;
        QTest::newRow("Centre 1") << 1;
    }
    void alwaysCentredWithItsClientSize() {
        QFETCH(int, centre);
        start(QByteArray("[POSITION]\nCentre=") + QByteArray::number(centre) + '\n');
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // The size is the layout's, given in twips and converted as the dialog converts it. At 15
        // twips a pixel it would be 593 x 422. It is the client size, without the window frame.
        QCOMPARE(dlg->size(), QSize(widgets::TwipsToPixels(8895), widgets::TwipsToPixels(6330)));
        const QRect screen = dlg->screen()->geometry();
        // Centred again, once, as soon as its frame is known.
        const auto offset = [&] { return dlg->frameGeometry().center() - screen.center(); };
        // The condition is evaluated again until it holds or the time runs out, and offset is a
        // lambda so that each try reads the current frame. One pixel is allowed because centres
        // are whole numbers: an odd difference between the screen's and the frame's width cannot
        // be split evenly.
        QTRY_VERIFY2(
            qAbs(offset().x()) <= 1 && qAbs(offset().y()) <= 1,
            qPrintable(QStringLiteral("off centre by %1,%2").arg(offset().x()).arg(offset().y())));
    }

    // ---- the setting handlers

    void settingHandlers_data() {
        QTest::addColumn<QString>("on");  // the control that switches the setting on
        QTest::addColumn<QString>("off"); // the one that switches it back
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("onValue");
        QTest::addColumn<QString>("offValue");
        // For a check box the same control stands in both columns, as a second click takes the
        // mark away again. For a pair of radio buttons the columns name the two halves.
        QTest::newRow("ChkCenta") << "ChkCenta"
                                  << "ChkCenta"
                                  << "POSITION"
                                  << "Centre"
                                  << "1"
                                  << "0";
        QTest::newRow("ChkDigi") << "ChkDigi"
                                 << "ChkDigi"
                                 << "DIGITAL"
                                 << "Show"
                                 << "1"
                                 << "0";
        QTest::newRow("OptDigiCol") << "OptDigiCol_1"
                                    << "OptDigiCol_0"
                                    << "DIGITAL"
                                    << "Shade"
                                    << "1"
                                    << "0";
        QTest::newRow("ChkFloat") << "ChkFloat"
                                  << "ChkFloat"
                                  << "ON_TOP"
                                  << "Float"
                                  << "1"
                                  << "0";
        QTest::newRow("ChkTitleBar") << "ChkTitleBar"
                                     << "ChkTitleBar"
                                     << "TITLEBAR"
                                     << "On"
                                     << "1"
                                     << "0";
        QTest::newRow("OptTimeType") << "OptTimeType_1"
                                     << "OptTimeType_0"
                                     << "TITLEBAR"
                                     << "Style"
                                     << "1"
                                     << "0";
        QTest::newRow("OptPRE") << "OptPRE_1"
                                << "OptPRE_0"
                                << "CEDANT"
                                << "pre"
                                << "1"
                                << "0";
        QTest::newRow("OptAfter") << "OptAfter_1"
                                  << "OptAfter_0"
                                  << "CEDANT"
                                  << "ante"
                                  << "1"
                                  << "0";
        // Here the indices run the other way from the other pairs: OptPunct_0 stands for "!" and
        // OptPunct_1 for the default ".". The setting is also the one that holds text instead of 0
        // or 1.
        QTest::newRow("OptPunct") << "OptPunct_0"
                                  << "OptPunct_1"
                                  << "PUNCTUATION"
                                  << "Mark"
                                  << "!"
                                  << ".";
    }
    void settingHandlers() {
        QFETCH(QString, on);
        QFETCH(QString, off);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, onValue);
        QFETCH(QString, offValue);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // QAbstractButton is the common base of the check boxes and radio buttons in the table,
        // and it supplies click().
        auto* onButton = child<QAbstractButton>(dlg, on);
        auto* offButton = child<QAbstractButton>(dlg, off);
        QVERIFY(onButton && offButton);
        // Some of them are inside frames that are hidden now; a click is a click.
        onButton->click();
        QCOMPARE(Value(*options, key), onValue);
        // Memory and file are both read straight after the click, with the dialog still open: a
        // change is saved at once and does not wait for Finished.
        QCOMPARE(ini(section, key), onValue);
        QCOMPARE(keyLines().size(), 1); // that key and nothing else
        offButton->click();
        QCOMPARE(Value(*options, key), offValue);
        // Switching back writes the off value out. If the key were removed instead, this would
        // read "<missing>".
        QCOMPARE(ini(section, key), offValue);
        QCOMPARE(keyLines().size(), 1);
        QCOMPARE(f->feedback.boxes.size(), 0);
    }

    void digitalClockFollowsAtOnce() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QVERIFY(dlg->ui.OptDigiCol[0]->isHidden());
        QTest::mouseClick(dlg->ui.ChkDigi, Qt::LeftButton);
        // The option changes in the shared object while the dialog is still open, so nothing has
        // to be finished first. The colour choice has to appear before the next clicks, since
        // simulated mouse clicks go to controls on show.
        QVERIFY(options->isOn(k::DigitalShow));
        QVERIFY(!dlg->ui.OptDigiCol[0]->isHidden());
        QVERIFY(!dlg->ui.OptDigiCol[1]->isHidden());
        QTest::mouseClick(dlg->ui.OptDigiCol[1], Qt::LeftButton);
        QCOMPARE(options->value(k::DigitalShade), 1);
        QTest::mouseClick(dlg->ui.OptDigiCol[0], Qt::LeftButton);
        QCOMPARE(options->value(k::DigitalShade), 0);
        QTest::mouseClick(dlg->ui.ChkDigi, Qt::LeftButton);
        QVERIFY(!options->isOn(k::DigitalShow));
        QVERIFY(dlg->ui.OptDigiCol[0]->isHidden());
        QVERIFY(dlg->ui.OptDigiCol[1]->isHidden());
    }

    void titleBarShowsOrHidesTheStyleChoice() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // The label and its two radio buttons form one group and must appear and vanish together,
        // so each state is checked on all three.
        const QList<QWidget*> style{dlg->ui.Label6[2], dlg->ui.OptTimeType[0],
                                    dlg->ui.OptTimeType[1]};
        for (QWidget* w : style)
            QVERIFY(w->isHidden());
        QTest::mouseClick(dlg->ui.ChkTitleBar, Qt::LeftButton);
        for (QWidget* w : style)
            QVERIFY(!w->isHidden());
        QTest::mouseClick(dlg->ui.ChkTitleBar, Qt::LeftButton);
        for (QWidget* w : style)
            QVERIFY(w->isHidden());
    }

    void damagedMarkSelectsPeriod_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("written");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("damaged") << "?" << true;
        // The whole text has to be exactly "!" to count as the exclamation mark. "!!" begins with
        // it but is treated as damaged and becomes ".".
        QTest::newRow("two marks") << "!!" << true;
        QTest::newRow("period") << "." << false;
        QTest::newRow("exclamation") << "!" << false;
    }
    void damagedMarkSelectsPeriod() {
        QFETCH(QString, mark);
        QFETCH(bool, written);
        const QByteArray file = "[PUNCTUATION]\nMark=" + mark.toUtf8() + '\n';
        start(file);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        const bool bang = mark == QLatin1String("!");
        QCOMPARE(dlg->ui.OptPunct[1]->isChecked(), !bang);
        QCOMPARE(options->text(k::PunctuationMark),
                 bang ? QStringLiteral("!") : QStringLiteral("."));
        // By the time the dialog is open, a damaged mark has been replaced in the file as well as
        // in memory. A valid one leaves the file byte for byte as it was.
        if (written)
            QCOMPARE(ini("PUNCTUATION", "Mark"), QStringLiteral("."));
        else
            QCOMPARE(readIni(), file);
        finish(dlg);
        // The repair overwrites the Mark key and adds no second one, and finishing writes nothing
        // further.
        QCOMPARE(keyLines().size(), 1);
    }

    void alwaysOnTopOnlyWhenFinished_data() {
        QTest::addColumn<int>("floatAtOpen");
        QTest::addColumn<bool>("click");
        QTest::addColumn<bool>("topmostAfter");
        QTest::newRow("switched on") << 0 << true << true;
        QTest::newRow("switched off") << 1 << true << false;
        QTest::newRow("left on") << 1 << false << true;
        QTest::newRow("left off") << 0 << false << false;
    }
    void alwaysOnTopOnlyWhenFinished() {
        QFETCH(int, floatAtOpen);
        QFETCH(bool, click);
        QFETCH(bool, topmostAfter);
        start(QByteArray("[ON_TOP]\nFloat=") + QByteArray::number(floatAtOpen) + '\n');
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // The dialog itself floats from the start when Float is on.
        QCOMPARE(f->topmost.isTopmost(dlg), floatAtOpen != 0);
        if (click)
            QTest::mouseClick(dlg->ui.ChkFloat, Qt::LeftButton);
        // While the dialog is open the main window is not on top, even in the rows that start with
        // Float at 1 or have just switched it on. The click changes the setting; the window
        // follows on finishing.
        QVERIFY(!f->topmost.isTopmost(main.get()));
        // The count is read after the click, so the difference below covers the finishing alone.
        const int changesBefore = f->topmost.changes.value(main.get());
        finish(dlg);
        QCOMPARE(f->topmost.isTopmost(main.get()), topmostAfter);
        // Coming back, the main window, which stood aside, changes its state only to go on
        // top (never on, then off again).
        QCOMPARE(f->topmost.changes.value(main.get()) - changesBefore, topmostAfter ? 1 : 0);
    }

    void systemButtonRecordsTheCaller() {
        // The date and time dialog is another window's business: only what comes before it.
        start("[ON_TOP]\nFloat=1\n");
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // It starts as true so that the test fails if the timer's function does not run.
        bool topmostUnderTheDateDialog = true;
        // The timer is set before the click because the click does not return while the modal date
        // and time dialog is open. It fires inside that dialog's event loop, looks at the state
        // there and closes the dialog, without which the test would hang.
        QTimer::singleShot(0, [&] {
            // A repaint while the date and time dialog is open never lifts this one above it.
            QPixmap canvas(dlg->size());
            // Rendering into a pixmap forces the paint code to run now, without relying on the
            // window system to ask for it.
            dlg->render(&canvas);
            topmostUnderTheDateDialog = f->topmost.isTopmost(dlg);
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        QTest::mouseClick(dlg->ui.cmdTT, Qt::LeftButton);
        QVERIFY(!topmostUnderTheDateDialog);
        // Once the date and time dialog has closed, this one is on top again.
        QVERIFY(f->topmost.isTopmost(dlg));
    }

    // ---- the element editor

    void listsShowTheElementsInIndexOrder() {
        QByteArray file = "[EXCLAM]\n";
        // Each value carries its own index, g0 to g9 here and s0 to s3 and a0 to a3 below, so a
        // row in the wrong place cannot go unnoticed as it would with equal defaults.
        for (int i = 0; i < 10; ++i)
            file += QByteArray::number(i) + "=g" + QByteArray::number(i) + '\n';
        file += "[DESCRIPTION]\n0=s0\n1=s1\n2=s2\n3=s3\n[MERIDOLA]\n0=a0\n1=a1\n2=a2\n3=a3\n";
        start(file);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        const QList<QStringList> lists{options->list(k::Greeting), options->list(k::SmallInterval),
                                       options->list(k::About)};
        // The rows are compared with the options' own lists, which would also agree if both held
        // the defaults. This one value shows that the file was really loaded.
        QCOMPARE(lists[0].at(9), QStringLiteral("g9"));
        for (int k = 0; k < 3; ++k) {
            QStringList rows;
            for (int r = 0; r < dlg->ui.List[k]->count(); ++r)
                rows << dlg->ui.List[k]->item(r)->text();
            QCOMPARE(rows, lists[k]);
        }
        QCOMPARE(dlg->CurList, 0);
        QVERIFY(dlg->ui.Groupy[0]->isChecked());
        QVERIFY(!dlg->ui.Frame1[0]->isHidden());
        QVERIFY(dlg->ui.Text1->text().isEmpty());
    }

    void replaceGreeting() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // With no file all ten greetings are "Struth", so the confirmation has to name that as the
        // old text and "Crikey" as the new.
        selectRow(dlg->ui.List[0], 3);
        replace(dlg, QStringLiteral("Crikey"));

        QCOMPARE(f->feedback.boxes.size(), 1);
        const auto& box = f->feedback.boxes[0];
        QCOMPARE(box.caption, kCaption);
        QCOMPARE(box.text,
                 options::ConfirmationText(QStringLiteral("Struth"), QStringLiteral("Crikey")));
        QCOMPARE(box.icon, MsgIcon::Question);
        QCOMPARE(box.buttons, MsgButtons::OkCancel);
        QCOMPARE(f->feedback.beeps, 0);

        QCOMPARE(ini("EXCLAM", "3"), QStringLiteral("Crikey"));
        // Only the replaced element reaches the file. The other nine stay out of it and keep
        // coming from the defaults.
        QCOMPARE(keyLines(), QStringList{"3=Crikey"});
        QCOMPARE(options->text(k::Greeting, 3), QStringLiteral("Crikey"));
        QCOMPARE(options->text(k::Greeting, 2), QStringLiteral("Struth"));
        QCOMPARE(dlg->ui.List[0]->count(), 10);
        QCOMPARE(dlg->ui.List[0]->item(3)->text(), QStringLiteral("Crikey"));
        // A successful replacement clears both the selection and the text box. The second attempt
        // below depends on that: text is typed again, but no row is selected to receive it.
        QVERIFY(dlg->ui.List[0]->selectedItems().isEmpty());
        QVERIFY(dlg->ui.Text1->text().isEmpty());

        // At once again: nothing is selected any more.
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("Gosh"));
        QTest::mouseClick(dlg->ui.cmdX, Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.size(), 2);
        QCOMPARE(f->feedback.boxes[1].text, QStringLiteral("Nothing selected"));
        QCOMPARE(f->feedback.boxes[1].caption, kCaption);
        QCOMPARE(f->feedback.boxes[1].buttons, MsgButtons::Ok);
        // A refusal sounds one beep before its box, whereas the confirmation above comes without
        // any.
        QCOMPARE(f->feedback.boxes[1].beepsBefore, 1);
        QCOMPARE(keyLines(), QStringList{"3=Crikey"});
    }

    void replacementBlanks_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("stored");
        QTest::newRow("greeting as typed") << 0 << 9 << "  Gosh  "
                                           << "EXCLAM"
                                           << "  Gosh  ";
        // The two inner lists lose their blanks at the end but keep those in front, so "  smidge
        // " is stored as "  smidge". The greeting above keeps both ends.
        QTest::newRow("small interval") << 1 << 2 << "  smidge  "
                                        << "DESCRIPTION"
                                        << "  smidge";
        // The typed text is exactly seven characters, one blank, four letters and two blanks,
        // which is the limit for this list. A longer example would be cut by the editor before the
        // blanks were dealt with.
        QTest::newRow("about") << 2 << 0 << " near  "
                               << "MERIDOLA"
                               << " near";
    }
    void replacementBlanks() {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, section);
        QFETCH(QString, stored);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QTest::mouseClick(dlg->ui.Groupy[list], Qt::LeftButton);
        QCOMPARE(dlg->CurList, list);
        selectRow(dlg->ui.List[list], row);
        replace(dlg, typed);

        QCOMPARE(ini(section, QString::number(row)), stored);
        const settings::Setting* lists[3] = {&k::Greeting, &k::SmallInterval, &k::About};
        QCOMPARE(options->text(*lists[list], row), stored);
        // The row shows it as typed until the dialog opens again.
        QCOMPARE(dlg->ui.List[list]->item(row)->text(), typed);
        finish(dlg);
        // The first dialog was deleted by finish(), so the pointer is set anew. The new dialog
        // fills its rows from the options, which hold the stored form.
        dlg = open();
        QVERIFY(dlg);
        QCOMPARE(dlg->ui.List[list]->item(row)->text(), stored);
    }

    void refusals_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString refusal = options::RefusalText();
        // With neither a row nor a text, the missing selection is what gets reported, so it takes
        // precedence over the empty text.
        QTest::newRow("nothing selected, nothing typed") << -1 << ""
                                                         << "Nothing selected";
        QTest::newRow("nothing selected, a word typed") << -1 << "Gosh"
                                                        << "Nothing selected";
        QTest::newRow("selected, nothing typed") << 4 << "" << refusal;
        // Blanks alone count as no text, even for the greeting, whose outer blanks are otherwise
        // kept.
        QTest::newRow("selected, only blanks") << 4 << "   " << refusal;
    }
    void refusals() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        if (row >= 0)
            selectRow(dlg->ui.List[0], row);
        // The focus is put elsewhere first, so finding it in Text1 at the end proves that the
        // refusal moved it there. The simulated keys are sent to the box directly and do not need
        // the focus.
        dlg->ui.cmdX->setFocus();
        replace(dlg, typed);
        QCOMPARE(f->feedback.boxes.size(), 1);
        const auto& box = f->feedback.boxes[0];
        QCOMPARE(box.caption, kCaption);
        QCOMPARE(box.text, message);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(box.beepsBefore, 1);
        QCOMPARE(dlg->focusWidget(), dlg->ui.Text1);
        QVERIFY(!QFile::exists(f->settingsDir.iniPath()));
        QCOMPARE(options->list(k::Greeting), QStringList(10, QStringLiteral("Struth")));
        // The rejected text stays in the box, blanks included, so the user can correct it or
        // select a row and try again.
        QCOMPARE(dlg->ui.Text1->text(), typed);
    }

    // Return (or Enter) in the text box does what Replace text does; nothing while Replace
    // text is disabled.
    void returnInTheTextBoxReplaces_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("box"); // the box's text; empty: none
        const QString confirm =
            options::ConfirmationText(QStringLiteral("Struth"), QStringLiteral("Crikey"));
        QTest::newRow("Return, a row selected") << Qt::Key_Return << 0 << 3 << confirm;
        QTest::newRow("Enter, a row selected") << Qt::Key_Enter << 0 << 3 << confirm;
        QTest::newRow("Return, nothing selected")
            << Qt::Key_Return << 0 << -1 << QStringLiteral("Nothing selected");
        // Frame 3 edits the cedant choices and has no list of elements, so Replace text is
        // disabled there and Return must not raise any box, not even a refusal.
        QTest::newRow("Return, the -CEDANT frame") << Qt::Key_Return << 3 << -1 << QString();
    }
    void returnInTheTextBoxReplaces() {
        QFETCH(Qt::Key, key);
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(QString, box);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QTest::mouseClick(dlg->ui.Groupy[list], Qt::LeftButton);
        if (row >= 0)
            selectRow(dlg->ui.List[list], row);
        dlg->ui.Text1->setFocus();
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("Crikey"));
        QTest::keyClick(dlg->ui.Text1, key);
        // An empty expected text means that no box may appear, and nothing else is left to check
        // for that row.
        if (box.isEmpty()) {
            QVERIFY(f->feedback.boxes.isEmpty());
            return;
        }
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(f->feedback.boxes[0].text, box);
        if (row >= 0) {
            QCOMPARE(options->text(k::Greeting, row), QStringLiteral("Crikey"));
            QVERIFY(dlg->ui.Text1->text().isEmpty());
        }
    }

    void cancelChangesNothing() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QTest::mouseClick(dlg->ui.Groupy[1], Qt::LeftButton);
        selectRow(dlg->ui.List[1], 1);
        // The answer has to be queued before the click, because the confirmation is asked and
        // answered while the click is being handled.
        f->feedback.answers.enqueue(MsgAnswer::Cancel);
        replace(dlg, QStringLiteral("jiffy"));
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(f->feedback.boxes[0].icon, MsgIcon::Question);
        QVERIFY(!QFile::exists(f->settingsDir.iniPath()));
        QCOMPARE(options->list(k::SmallInterval), QStringList(4, QStringLiteral("bit")));
        QCOMPARE(dlg->ui.List[1]->item(1)->text(), QStringLiteral("bit"));
        // Cancelling keeps the selected row and the typed text, unlike a replacement, so the same
        // change can be tried again at once.
        QCOMPARE(dlg->ui.List[1]->currentRow(), 1);
        QCOMPARE(dlg->ui.Text1->text(), QStringLiteral("jiffy"));
    }

    void lengthLimits_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("limit");
        QTest::newRow("greeting") << 0 << 14;
        QTest::newRow("small interval") << 1 << 13;
        QTest::newRow("about") << 2 << 7;
    }
    void lengthLimits() {
        QFETCH(int, list);
        QFETCH(int, limit);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // Come from another list first, so the limit follows the list now shown.
        QTest::mouseClick(dlg->ui.Groupy[(list + 2) % 3], Qt::LeftButton);
        // The (list + 2) % 3 above picks list 2, 0 or 1 when testing 0, 1 or 2, so it differs from
        // the one under test. This "x" must be cleared by the switch; if it stayed, the text
        // compared at the end would begin with it.
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("x"));
        QTest::mouseClick(dlg->ui.Groupy[list], Qt::LeftButton);
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(dlg->ui.Text1->text().size(), limit);

        // At the limit a key adds nothing; after a Backspace one more goes in.
        QTest::keyClick(dlg->ui.Text1, Qt::Key_Backspace);
        // For the greeting, Backspace leaves 13 letters, "!" fills the fourteenth place and "?" is
        // refused, giving "abcdefghijklm!".
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("!?"));
        QCOMPARE(dlg->ui.Text1->text(),
                 QStringLiteral("abcdefghijklmnopqrstuvwxyz").left(limit - 1) + u'!');
    }

    // What the user pastes with Ctrl+V, as the first thing after opening or after choosing
    // a list: the box keeps it on one line and within the list's limit in characters, and
    // the list box, the list in memory and the file then hold the same text.
    void pasteIsWhatIsStored_data() {
        QTest::addColumn<QList<int>>("lists"); // ribbon buttons pressed after opening
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // The limits count characters as the user sees them, not UTF-16 units. This emoji takes
        // two units, so 14 of them are 28. The family below is three emoji and two joiners, 8
        // units, so 13 of them are 104 units and still fit the limit of 13.
        const QString smile = QStringLiteral("\U0001F600");
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        // Each line break character turns into one blank: "Bon jour" is 8 characters, the CR and
        // LF make 10, and "[EXC" fills the 14.
        QTest::newRow("greeting at opening: line breaks")
            << QList<int>{} << "Bon\njour\r\n[EXCLAM]\n5=x"
            << "Bon jour  [EXC";
        QTest::newRow("greeting at opening: 200 characters")
            << QList<int>{} << QString(200, u'x') << QString(14, u'x');
        QTest::newRow("greeting at opening: emoji")
            << QList<int>{} << smile.repeated(20) << smile.repeated(14);
        QTest::newRow("greeting: tab, escape, NUL")
            << QList<int>{0} << QStringLiteral("G'\tday\x1B") + QChar(0) + "!"
            << "G' day  !";
        // The seventh character is an e with a combining accent, two code points that count as
        // one. Cutting at seven code points would lose the accent.
        QTest::newRow("about after the greeting: combining mark")
            << QList<int>{2} << "abcdefe\u0301xyz"
            << "abcdefe\u0301";
        // Two buttons are pressed, and the limit that applies is 13, that of the last list chosen,
        // not the 7 of the list before it.
        QTest::newRow("small interval after about: ZWJ sequences")
            << QList<int>{2, 1} << family.repeated(20) << family.repeated(13);
        QTest::newRow("about after -cedant") << QList<int>{3, 2} << "momentarily"
                                             << "momenta";
    }
    void pasteIsWhatIsStored() {
        QFETCH(QList<int>, lists);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // With no buttons in the row the dialog stays on the list it opened with, which tests that
        // the limit is in force before any list has been chosen.
        for (int k : lists)
            QTest::mouseClick(dlg->ui.Groupy[k], Qt::LeftButton);
        const int list = dlg->CurList;
        selectRow(dlg->ui.List[list], 1);
        QGuiApplication::clipboard()->setText(pasted);
        dlg->ui.Text1->setFocus();
        // The paste is a real key press, so it takes the path a user's Ctrl+V takes through the
        // editor; a call to paste() would skip the key handling.
        QTest::keyClick(dlg->ui.Text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg->ui.Text1->text(), kept);
        // A cut in the middle of a surrogate pair would leave half a character here, which could
        // not be written as valid UTF-8.
        QVERIFY(dlg->ui.Text1->text().isValidUtf16());

        QTest::mouseClick(dlg->ui.cmdX, Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(dlg->ui.List[list]->item(1)->text(), kept);
        // StoredElement() gives the form the list stores for this text, so the expected value
        // follows the same rule about blanks as the dialog does.
        const QString stored = options::StoredElement(list, kept);
        const settings::Setting* elements[] = {&k::Greeting, &k::SmallInterval, &k::About};
        QCOMPARE(options->text(*elements[list], 1), stored);
        // The file's bytes, and what the next start reads from them.
        static const char* const kSections[] = {"EXCLAM", "DESCRIPTION", "MERIDOLA"};
        // The raw bytes are searched for the text in UTF-8, independently of the reader used on
        // the next line, which could undo a wrong encoding made by the writer.
        QVERIFY2(readIni().contains("1=" + stored.toUtf8()), readIni().constData());
        QCOMPARE(ini(QString::fromLatin1(kSections[list]), QStringLiteral("1")), stored);
    }

    void switchingListsKeepsSelections() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        selectRow(dlg->ui.List[0], 4);
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("Gosh"));

        QTest::mouseClick(dlg->ui.Groupy[2], Qt::LeftButton);
        QCOMPARE(dlg->CurList, 2);
        // The unfinished "Gosh" is dropped with the switch: the text box is shared by the lists,
        // and a text meant for one must not be stored in another. The selections, in contrast,
        // belong to each list and survive.
        QVERIFY(dlg->ui.Text1->text().isEmpty());
        for (int k = 0; k < 4; ++k)
            QCOMPARE(dlg->ui.Frame1[k]->isHidden(), k != 2);
        QVERIFY(dlg->ui.cmdX->isEnabled());
        selectRow(dlg->ui.List[2], 1);
        QTest::keyClicks(dlg->ui.Text1, QStringLiteral("near"));

        QTest::mouseClick(dlg->ui.Groupy[3], Qt::LeftButton);
        QCOMPARE(dlg->CurList, 3);
        QVERIFY(!dlg->ui.cmdX->isEnabled());
        QVERIFY(dlg->ui.Text1->text().isEmpty());
        QVERIFY(!dlg->ui.Frame1[3]->isHidden());

        QTest::mouseClick(dlg->ui.Groupy[0], Qt::LeftButton);
        QVERIFY(dlg->ui.cmdX->isEnabled());
        QCOMPARE(dlg->ui.List[0]->selectedItems().size(), 1);
        QCOMPARE(dlg->ui.List[0]->row(dlg->ui.List[0]->selectedItems().first()), 4);
        // List 2 is hidden again at this point, yet its own selection is still there beside that
        // of list 0.
        QCOMPARE(dlg->ui.List[2]->row(dlg->ui.List[2]->selectedItems().first()), 1);
        QVERIFY(dlg->ui.Groupy[0]->isChecked());
        QVERIFY(!dlg->ui.Groupy[3]->isChecked());
    }

    void pastedLineBreakStaysOneLine() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        selectRow(dlg->ui.List[0], 0);
        // If the breaks got through, the file would gain a section line and a line "5=x" of its
        // own, and the next start would read a greeting nobody entered. The checks below look for
        // exactly that.
        QGuiApplication::clipboard()->setText(QStringLiteral("Bon\njour\r\n[EXCLAM]\n5=x"));
        dlg->ui.Text1->paste();
        QTest::mouseClick(dlg->ui.cmdX, Qt::LeftButton);
        const QStringList lines = keyLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("0=Bon")));
        QCOMPARE(ini("EXCLAM", "5"), QStringLiteral("<missing>"));
        QVERIFY(!ini("EXCLAM", "0").contains(u'\n'));
    }

    // ---- the advisor and the About box

    void advisor_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        // The program looked for is the one running, which here is the test program, so the name
        // has to be asked for and cannot be written into the table.
        const QString name = platform::ExecutableName().toLower();
        QTest::newRow("in the line") << "xclock /usr/local/bin/" + name << true;
        QTest::newRow("not in the line") << "xclock xterm" << false;
        QTest::newRow("no line") << "" << false;
    }
    void advisor() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        // The line is set before opening because the dialog decides the indicator's mark as it
        // opens.
        f->systemProfile.load = line;
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QCOMPARE(dlg->ui.ChkINI->isChecked(), found);
        QTest::mouseClick(dlg->ui.cmdINI, Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCOMPARE(f->feedback.boxes[0].caption, kCaption);
        QCOMPARE(f->feedback.boxes[0].text, options::AdviceText(found, line));
        QCOMPARE(f->feedback.boxes[0].icon, MsgIcon::None);
        QCOMPARE(f->feedback.boxes[0].buttons, MsgButtons::Ok);
        QCOMPARE(f->feedback.beeps, 0);

        // An indicator: a click changes its own mark and nothing else.
        QTest::mouseClick(dlg->ui.ChkINI, Qt::LeftButton);
        // The indicator can be toggled by hand, which makes its mark unreliable as a source
        // afterwards. That is why the advice is asked for a second time below and compared with
        // the original value of found.
        QCOMPARE(dlg->ui.ChkINI->isChecked(), !found);
        QCOMPARE(f->feedback.boxes.size(), 1);
        // The advice still follows the line, not the indicator's mark.
        QTest::mouseClick(dlg->ui.cmdINI, Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.last().text, options::AdviceText(found, line));
        finish(dlg);
        QVERIFY(!QFile::exists(f->settingsDir.iniPath()));
    }

    void advisorReadsTheLineAgainOnEachOpening() {
        // The first opening finds the program and the second does not, although the settings and
        // the main window stay the same. A result remembered from the first opening would show up
        // as a mark that is still set.
        f->systemProfile.load = QStringLiteral("/usr/bin/") + platform::ExecutableName();
        OptionsDialog* dlg = open();
        QVERIFY(dlg && dlg->ui.ChkINI->isChecked());
        finish(dlg);
        f->systemProfile.load = QStringLiteral("xclock");
        dlg = open();
        QVERIFY(dlg);
        QVERIFY(!dlg->ui.ChkINI->isChecked());
        QTest::mouseClick(dlg->ui.cmdINI, Qt::LeftButton);
        // The expected text has the line feed before the carriage return, the reverse of the usual
        // order. The comparison depends on it, so a change to the advice text has to be made here
        // too.
        QVERIFY(f->feedback.boxes.last().text.contains(QStringLiteral("Load=xclock\n\r")));
    }

    void aboutBox() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QTest::mouseClick(dlg->ui.cmdAbout, Qt::LeftButton);
        QCOMPARE(f->feedback.boxes.size(), 1);
        // This caption is written out because it differs from kCaption in its wording and
        // capitals.
        QCOMPARE(f->feedback.boxes[0].caption, QStringLiteral("About MERIDOLA!  1.2"));
        QCOMPARE(f->feedback.boxes[0].text, options::AboutText());
        QCOMPARE(f->feedback.boxes[0].icon, MsgIcon::None);
        QCOMPARE(f->feedback.boxes[0].buttons, MsgButtons::Ok);
    }

    // ---- the layout

    // Every control in its frame, none overlapping another where the table keeps them apart,
    // every caption fitting at the dialog's font.
    void layoutHoldsTogether() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        // The check returns one text for each problem and compares the live dialog with the layout
        // table and size it was built from. All of them are printed together, so one run shows
        // every control that needs attention.
        const QStringList problems = layoutcheck::Problems(
            dlg, options::OptionsDialogLayout(),
            QSize(options::kOptionsDialogWidth, options::kOptionsDialogHeight));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void ribbonButtonsAreNamedForTheirLists() {
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        const QStringList names{"Edit Greeting", "Edit Small Int.", "Edit About",
                                "Edit (Pre)cedant"};
        for (int k = 0; k < 4; ++k) {
            // The buttons carry no text, so the accessible name is what tells a screen reader
            // which list each one opens.
            QCOMPARE(dlg->ui.Groupy[k]->text(), QString());
            QCOMPARE(dlg->ui.Groupy[k]->accessibleName(), names[k]);
            // The index property has to match the button's place in the array, because that same
            // number also selects the frame and the list.
            QCOMPARE(dlg->ui.Groupy[k]->property("index").toInt(), k);
        }
    }
};

// The macro supplies main() with a QApplication, which widgets need. The generated moc file is
// included after the class because the class is declared in a source file and not in a header.
QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
