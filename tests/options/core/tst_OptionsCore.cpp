// The advisor's check and texts, and the element editor's decisions, without a display.
#include "options/core/ElementEditor.h"
#include "options/core/LoadLine.h"
#include "options/core/OptionValues.h"
#include "platform/Process.h"
#include "support/FakeServices.h"

#include <QTest>

using options::ReplaceStep;

Q_DECLARE_METATYPE(options::ReplaceStep)

namespace {

// LF then CR, as every multi-line box text separates its lines.
QString Join(const QStringList& lines) {
    return lines.join(QStringLiteral("\n\r"));
}

} // namespace

class TestOptionsCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadLineCheck_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("the example line") << "calc.exe c:\\meridola\\meridola.exe" << true;
        QTest::newRow("all capitals") << "C:\\MERIDOLA\\MERIDOLA.EXE" << true;
        QTest::newRow("mixed case") << "c:\\Meridola\\meridola.exe" << true;
        QTest::newRow("only in the folder") << "c:\\meridola\\other.exe" << true;
        QTest::newRow("inside a longer word") << "/opt/xmeridolax/run" << true;
        QTest::newRow("an XDG command") << "/usr/bin/meridola --quiet" << true;
        QTest::newRow("not there") << "calc.exe clock.exe" << false;
        QTest::newRow("one letter short") << "c:\\meridol\\meridol.exe" << false;
        QTest::newRow("empty line") << "" << false;
    }
    void loadLineCheck() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QCOMPARE(options::IsInLoadLine(line, QStringLiteral("MERIDOLA")), found);
    }

    void emptyNameIsNeverFound() {
        QVERIFY(!options::IsInLoadLine(QStringLiteral("anything"), QString()));
    }

    void executableNameIsTheFileNameInCapitals() {
        // The test program's own name: no folder, no extension, capitals.
        QCOMPARE(platform::ExecutableName(), QStringLiteral("TEST_OPTIONS_CORE"));
    }

    void loadLineIsCutAsTheBufferHoldsIt() {
        fakes::ScopedFakes f;
        f.systemProfile.load = QString(120, u'x') + QStringLiteral(" /usr/bin/meridola");
        const QString line = options::ReadLoadLine();
        QCOMPARE(line, QString(120, u'x') + QStringLiteral(" /usr/b"));
        QVERIFY(!options::IsInLoadLine(line, QStringLiteral("MERIDOLA")));
        // The advice shows the line only as far as it was read.
        QVERIFY(options::AdviceText(false, line)
                    .contains(QStringLiteral("\n\rLoad=") + line + QStringLiteral("\n\r\n\r")));

        f.systemProfile.load.clear();
        QCOMPARE(options::ReadLoadLine(), QString());
    }

    void adviceWhenFound() {
        QCOMPARE(options::AdviceText(true, QStringLiteral("whatever")),
                 Join({QStringLiteral("MERIDOLA! © is in the 'Load' line"),
                       QStringLiteral("of your existing WIN.INI file."),
                       QStringLiteral("No further action is necessary.")}));
    }

    void adviceWhenMissing_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty line") << QString();
        QTest::newRow("other programs") << QStringLiteral("calc.exe clock.exe");
    }
    void adviceWhenMissing() {
        QFETCH(QString, line);
        QCOMPARE(options::AdviceText(false, line),
                 Join({QStringLiteral("To be most effective, MERIDOLA! © should be loaded"),
                       QStringLiteral("automatically every time Windows is started."), QString(),
                       QStringLiteral("This is best done by entering the path and name of"),
                       QStringLiteral("MERIDOLA! © in the LOAD line of your WIN.INI file."),
                       QStringLiteral("To illustrate, the next line has the first 128 characters"),
                       QStringLiteral("of your current LOAD line."), QString(),
                       QStringLiteral("Load=") + line, QString(),
                       QStringLiteral("Use NOTEPAD or SYSEDIT to add MERIDOLA! ©, in"),
                       QStringLiteral("the fashion:-"), QString(),
                       QStringLiteral("Load=calc.exe c:\\meridola\\meridola.exe")}));
    }

    void aboutBox() {
        QCOMPARE(options::AboutCaption(), QStringLiteral("About MERIDOLA!  1.2"));
        QCOMPARE(options::AboutText(),
                 Join({QStringLiteral("The MERIDOLA.INI file must be in your"),
                       QStringLiteral("WINDOWS (or WIN or whatever) directory."), QString(),
                       QStringLiteral("MERIDOLA! © does NOT modify your WIN.INI or"),
                       QStringLiteral("SYSTEM.INI files, nor any other files."), QString(),
                       QStringLiteral("And don't leave grubby stuff on your screen for the"),
                       QStringLiteral("kids to see.")}));
    }

    void textLimit_data() {
        QTest::addColumn<int>("curList");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("limit");
        QTest::newRow("greeting") << 0 << 32767 << 1 << 14;
        QTest::newRow("small interval") << 1 << 14 << 1 << 13;
        QTest::newRow("about") << 2 << 14 << 1 << 7;
        QTest::newRow("-cedant leaves it") << 3 << 13 << 1 << 13;
        QTest::newRow("a longer paste is not cut") << 2 << 32767 << 20 << 20;
        QTest::newRow("shrinks back while deleting") << 2 << 20 << 19 << 19;
        QTest::newRow("down to the limit") << 2 << 8 << 6 << 7;
    }
    void textLimit() {
        QFETCH(int, curList);
        QFETCH(int, current);
        QFETCH(int, length);
        QFETCH(int, limit);
        QCOMPARE(options::TextLimit(curList, current, length), limit);
    }

    void storedElement_data() {
        QTest::addColumn<int>("curList");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("greeting as typed") << 0 << "  Crikey  "
                                           << "  Crikey  ";
        QTest::newRow("small interval trailing blanks") << 1 << "  smidge   "
                                                        << "  smidge";
        QTest::newRow("about trailing blanks") << 2 << "near "
                                               << "near";
        QTest::newRow("inner blanks stay") << 2 << "a b  "
                                           << "a b";
    }
    void storedElement() {
        QFETCH(int, curList);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(options::StoredElement(curList, typed), stored);
    }

    void replaceCheck_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<ReplaceStep>("step");
        QTest::newRow("nothing selected, empty text") << -1 << "" << ReplaceStep::NothingSelected;
        QTest::newRow("nothing selected, some text") << -1 << "x" << ReplaceStep::NothingSelected;
        QTest::newRow("empty text") << 3 << "" << ReplaceStep::Refused;
        QTest::newRow("blanks only") << 0 << "   " << ReplaceStep::Refused;
        QTest::newRow("a word") << 0 << " x " << ReplaceStep::Confirm;
    }
    void replaceCheck() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(ReplaceStep, step);
        QCOMPARE(options::ReplaceCheck(row, typed), step);
    }

    void editorTexts() {
        QCOMPARE(options::NothingSelectedText(), QStringLiteral("Nothing selected"));
        QCOMPARE(options::RefusalText(),
                 Join({QStringLiteral("You haven't entered replacement"),
                       QStringLiteral("text in the text box below."), QString(),
                       QStringLiteral("Enter something interesting, with"),
                       QStringLiteral("-out being grubby.")}));
        QCOMPARE(options::ConfirmationText(QStringLiteral("Struth   "), QStringLiteral("Gosh ")),
                 Join({QStringLiteral("Do you wish to remove the"),
                       QStringLiteral("truly memorable line: "), QStringLiteral("\"Struth\""),
                       QStringLiteral("and replace it with the witty: "),
                       QStringLiteral("\"Gosh \"?")}));
    }

    void flagFromControl_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("value");
        QTest::newRow("off") << false << 1 << 0;
        QTest::newRow("off from 5") << false << 5 << 0;
        QTest::newRow("on from 0") << true << 0 << 1;
        QTest::newRow("on stays 1") << true << 1 << 1;
        QTest::newRow("on keeps 5") << true << 5 << 5;
    }
    void flagFromControl() {
        QFETCH(bool, on);
        QFETCH(int, present);
        QFETCH(int, value);
        QCOMPARE(options::FlagFromControl(on, present), value);
    }
};

QTEST_GUILESS_MAIN(TestOptionsCore)
#include "tst_OptionsCore.moc"
