// What the options dialog shows is what MERIDOLA.INI holds: the longest text its editor takes
// in any script reads back unchanged at the next start, and a change the file refuses puts
// its control back, with one box for a burst of failures. Offscreen, with the fakes and a real
// file in a temporary folder.
#include "options/OptionsDialog.h"
#include "options/ShowOptionsDialog.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

using options::OptionsDialog;
namespace k = settings::keys;

class TestSavedAsShown : public QObject {
    Q_OBJECT

    std::unique_ptr<fakes::ScopedFakes> f;
    std::unique_ptr<settings::Options> options;

    // The dialog as the main window opens it; null unless it shows.
    OptionsDialog* open() {
        OptionsDialog* dlg = options::ShowOptionsDialog(f->services(), *options);
        return dlg && dlg->isVisible() ? dlg : nullptr;
    }

private Q_SLOTS:
    void init() {
        f = std::make_unique<fakes::ScopedFakes>();
        options = std::make_unique<settings::Options>(f->feedback);
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<OptionsDialog*>(w))
                delete w;
        }
        options.reset();
        f.reset();
    }

    void longestAcceptedTextReadsBack_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("unit"); // one character as the user sees it
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2"
                                                 "\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91"
                                                 "\xA6");
        QTest::newRow("Latin") << 0 << "a";
        QTest::newRow("Latin with stacked marks")
            << 0 << QString::fromUtf8("e\xCC\x81\xCC\x82\xCC\xA3");
        QTest::newRow("Greek") << 0 << QString::fromUtf8("\xCE\xA9");
        QTest::newRow("Cyrillic") << 0 << QString::fromUtf8("\xD0\x96");
        QTest::newRow("Thai") << 0 << QString::fromUtf8("\xE0\xB8\x81\xE0\xB8\xB3");
        QTest::newRow("Hangul jamo")
            << 0 << QString::fromUtf8("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8");
        QTest::newRow("CJK beyond the BMP") << 0 << QString::fromUtf8("\xF0\xA0\x80\x80");
        QTest::newRow("emoji") << 0 << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("emoji with skin tone")
            << 0 << QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
        QTest::newRow("flag") << 0 << QString::fromUtf8("\xF0\x9F\x87\xA6\xF0\x9F\x87\xBA");
        QTest::newRow("joined family") << 0 << family;
        QTest::newRow("joined family, small interval") << 1 << family;
        QTest::newRow("joined family, about") << 2 << family;
    }
    // Pasted whole: the editor keeps as many characters as its limit, and that reads back.
    void longestAcceptedTextReadsBack() {
        QFETCH(int, list);
        QFETCH(QString, unit);
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        QTest::mouseClick(dlg->ui.Groupy[list], Qt::LeftButton);
        dlg->ui.List[list]->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        dlg->ui.Text1->insert(unit.repeated(20));
        const QString accepted = dlg->ui.Text1->text();
        const int limit = list == 0 ? 14 : list == 1 ? 13 : 7;
        QCOMPARE(accepted, unit.repeated(limit));
        QTest::mouseClick(dlg->ui.cmdX, Qt::LeftButton); // the confirmation is answered OK

        settings::Options next(f->feedback);
        next.load();
        const settings::Setting* keys[] = {&k::Greeting, &k::SmallInterval, &k::About};
        QCOMPARE(next.text(*keys[list], 1), accepted);
    }

    // A file that may not grow (a file-size limit the write runs into): every change goes
    // back, and one box names the file and the reason.
    void refusedWritesPutTheControlsBack() {
        const QByteArray old = "[DIGITAL]\nShade=1\n";
        QVERIFY(f->settingsDir.writeIni(old));
        options->load();
        OptionsDialog* dlg = open();
        QVERIFY(dlg);
        FileSizeLimit limit(old.size());
        QVERIFY(limit.ok());
        QTest::mouseClick(dlg->ui.ChkDigi, Qt::LeftButton);
        QTest::mouseClick(dlg->ui.ChkFloat, Qt::LeftButton);
        dlg->ui.OptPunct[0]->click();
        dlg->ui.List[0]->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        dlg->ui.Text1->insert(QStringLiteral("Crikey"));
        QTest::mouseClick(dlg->ui.cmdX, Qt::LeftButton);
        QVERIFY(limit.lift());

        QVERIFY(!dlg->ui.ChkDigi->isChecked());
        QVERIFY(!dlg->ui.ChkFloat->isChecked());
        QVERIFY(dlg->ui.OptPunct[1]->isChecked());
        QCOMPARE(dlg->ui.List[0]->item(2)->text(), QStringLiteral("Struth"));
        QCOMPARE(options->value(k::DigitalShow), 0);
        QCOMPARE(options->value(k::OnTopFloat), 0);
        QCOMPARE(options->text(k::PunctuationMark), QStringLiteral("."));
        QCOMPARE(options->text(k::Greeting, 2), QStringLiteral("Struth"));
        QCOMPARE(f->settingsDir.readIni(), old);

        // The confirmation of the replacement, then one box for the four failures.
        QCOMPARE(f->feedback.boxes.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(f->feedback.boxes.size(), 2);
        const QString text = f->feedback.boxes[1].text;
        QVERIFY(text.contains(f->settingsDir.iniPath()));
        QVERIFY(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(f->feedback.boxes[1].icon, platform::MsgIcon::Exclamation);

        // Once the file takes writes again, the same click is saved.
        QTest::mouseClick(dlg->ui.ChkDigi, Qt::LeftButton);
        QVERIFY(dlg->ui.ChkDigi->isChecked());
        QCOMPARE(f->settingsDir.readIni(), QByteArray("[DIGITAL]\nShade=1\nShow=1\n"));
    }
};

QTEST_MAIN(TestSavedAsShown)
#include "tst_SavedAsShown.moc"
