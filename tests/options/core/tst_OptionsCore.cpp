// The advisor's check and texts, and the element editor's decisions, without a display.
#include "options/core/ElementEditor.h"
#include "options/core/LoadLine.h"
#include "options/core/OptionValues.h"
#include "platform/Process.h"
#include "support/FakeServices.h"

#include <QTest>

using options::ReplaceStep;

// Calls the options dialog's text and decision functions with literal input and compares what they
// return with literal results, so a change of one blank or line break in a text shows up as a
// failure. Most checks come in pairs: a slot ending in _data fills a table, and the slot of the
// same name runs once per row, fetching the columns by name and type. The tests share no members,
// so their order does not matter; the one that reads the Load line brings its own fake services.
// The declaration here lets ReplaceStep serve as a column type in such a table.
Q_DECLARE_METATYPE(options::ReplaceStep)

namespace {

// LF then CR, as every multi-line box text separates its lines.
QString Join(const QStringList& lines) {
    // An empty string in the list becomes an empty line, that is, two separators in a row. The
    // order LF, CR matters to the comparisons: expected texts joined with CR LF would match none
    // of the multi-line results.
    return lines.join(QStringLiteral("\n\r"));
}

} // namespace

class TestOptionsCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows describe a search for the name as a plain substring, ignoring case and word
    // boundaries. A folder of that name is enough, as in c:\meridola\other.exe, and so is a longer
    // word such as xmeridolax.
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

    // A plain substring search finds the empty string in every text, so the check has to turn an
    // empty name away itself; otherwise any Load line would count as containing the program.
    void emptyNameIsNeverFound() {
        QVERIFY(!options::IsInLoadLine(QStringLiteral("anything"), QString()));
    }

    // The expected name is that of the built test binary, so renaming the test's build target
    // means changing the literal here too.
    void executableNameIsTheFileNameInCapitals() {
        // The test program's own name: no folder, no extension, capitals.
        QCOMPARE(platform::ExecutableName(), QStringLiteral("TEST_OPTIONS_CORE"));
    }

    void loadLineIsCheckedWholeAndQuotedAsTheBufferHoldsIt() {
        fakes::ScopedFakes f;
        // An entry that runs the program counts, however long its command.
        f.systemProfile.load = QString(120, u'x') + QStringLiteral(" /usr/bin/meridola");
        // The line is 138 characters long and the program's name starts at index 130. A check that
        // looked only at the first 128 characters would miss it, which is what this length is
        // chosen to show.
        const platform::LoadLine read = options::ReadLoadLine(f.systemProfile);
        // The fake keeps the path it was asked about: ReadLoadLine has to ask for the running
        // program's own path.
        QCOMPARE(f.systemProfile.askedFor, platform::ExecutablePath());
        QCOMPARE(read.text, f.systemProfile.load);
        // The check takes the LoadLine as well as its bare text, and both must give the same
        // answer for this long line.
        QVERIFY(options::IsInLoadLine(read, QStringLiteral("MERIDOLA")));
        const QString line = read.text;
        QVERIFY(options::IsInLoadLine(line, QStringLiteral("MERIDOLA")));
        // The advice quotes the line only as far as a 128-character buffer holds it.
        const QString quoted = QString(120, u'x') + QStringLiteral(" /usr/b");
        // The quoted part has 120 + 7 = 127 characters, which leaves one place of the 128 for the
        // closing NUL of a C string. The separators after it are part of the match on purpose:
        // without them a line quoted too long would pass as well, since contains() would find its
        // beginning.
        QVERIFY(options::AdviceText(false, line)
                    .contains(QStringLiteral("\n\rLoad=") + quoted + QStringLiteral("\n\r\n\r")));

        f.systemProfile.load.clear();
        QCOMPARE(options::ReadLoadLine(f.systemProfile).text, QString());
    }

    // When the program is found, the line itself plays no part: "whatever" appears nowhere in the
    // expected text.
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
    // Both lines are shorter than the cut, so they must appear in full after "Load=". An empty
    // Load line leaves a bare "Load=" and does not drop that row of the text.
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

    // The first three lists have limits of their own, 14, 13 and 7, and each row starts from a
    // different current limit, so merely handing back the current one would fail. List 3 has none
    // and returns what it was given.
    void textLimit_data() {
        QTest::addColumn<int>("curList");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("limit");
        QTest::newRow("greeting") << 0 << 7 << 14;
        QTest::newRow("small interval") << 1 << 14 << 13;
        QTest::newRow("about") << 2 << 14 << 7;
        QTest::newRow("-cedant keeps the limit of the list before") << 3 << 13 << 13;
    }
    void textLimit() {
        QFETCH(int, curList);
        QFETCH(int, current);
        QFETCH(int, limit);
        QCOMPARE(options::TextLimit(curList, current), limit);
    }

    // Counts are of characters as the user sees them, not of UTF-16 units. "Cafe" with a combining
    // acute is 5 units but 4 characters; the family is three surrogate pairs and two joiners, 8
    // units, yet counts as 1.
    void characterCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << "Struth" << 6;
        QTest::newRow("emoji, a surrogate pair each") << "\U0001F600\U0001F600" << 2;
        QTest::newRow("combining acute") << "Cafe\u0301" << 4;
        QTest::newRow("flag, two regional indicators") << "\U0001F1E9\U0001F1EA!" << 2;
        QTest::newRow("family, joined with ZWJ")
            << "\U0001F468\u200D\U0001F469\u200D\U0001F467" << 1;
        QTest::newRow("hangul jamo") << "\u1100\u1161\u11A8" << 1;
    }
    void characterCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(options::CharacterCount(text), qsizetype(count));
    }

    // The replacement is one blank for one UTF-16 unit, so the text keeps its length and positions
    // in it stay valid. CR LF therefore gives two blanks, not one.
    void controlCharactersBecomeBlanks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blanked");
        QTest::newRow("LF") << "Bon\njour"
                            << "Bon jour";
        QTest::newRow("CR LF, one blank each") << "Bon\r\njour"
                                               << "Bon  jour";
        // The NUL is added as a QChar because a plain char string would end at it, and the rest of
        // the row would be lost.
        QTest::newRow("tab, NUL, ESC, DEL") << QStringLiteral("a\tb") + QChar(0) + "c\x1B\x7F"
                                            << "a b c  ";
        QTest::newRow("C1 NEL") << "a\u0085b"
                                << "a b";
        QTest::newRow("line and paragraph separators") << "a\u2028b\u2029c"
                                                       << "a b c";
        // Blanking the joiner U+200D would break the emoji sequence into separate characters, so
        // only control characters and the two separators are replaced.
        QTest::newRow("ZWJ and other format characters stay") << "\U0001F468\u200D\U0001F469\u00AD"
                                                              << "\U0001F468\u200D\U0001F469\u00AD";
        QTest::newRow("nothing to do") << "G'day"
                                       << "G'day";
    }
    void controlCharactersBecomeBlanks() {
        QFETCH(QString, text);
        QFETCH(QString, blanked);
        QCOMPARE(options::WithoutControlCharacters(text), blanked);
    }

    // before -> after with the cursor after what was put in, the limit, and what the box keeps.
    void textBoxEdit_data() {
        // The limit counts visible characters, while both cursors count UTF-16 units. Twenty emoji
        // are 40 units; at a limit of 14 the box keeps 14 of them and the cursor lands at 28.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        const QString smile = QStringLiteral("\U0001F600");
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("within the limit") << "abc"
                                          << "abcd" << 4 << 7 << "abcd" << 4;
        QTest::newRow("typed at the limit") << "abcdefg"
                                            << "abcdefgh" << 8 << 7 << "abcdefg" << 7;
        QTest::newRow("first paste into an empty box")
            << "" << QString(200, u'x') << 200 << 14 << QString(14, u'x') << 14;
        QTest::newRow("emoji paste keeps whole pairs")
            << "" << smile.repeated(20) << 40 << 14 << smile.repeated(14) << 28;
        QTest::newRow("emoji after a letter")
            << "ab"
            << "ab" + smile.repeated(9) << 20 << 7 << "ab" + smile.repeated(5) << 12;
        // The text is 9 units but 8 characters, one over the limit of 7. Only the x goes; the
        // accent stays with its e, which leaves 8 units and the cursor at 8.
        QTest::newRow("combining mark stays with its letter")
            << ""
            << "abcdefe\u0301x" << 9 << 7 << "abcdefe\u0301" << 8;
        QTest::newRow("family sequences stay whole")
            << "" << family.repeated(10) << int(family.size()) * 10 << 7 << family.repeated(7)
            << int(family.size()) * 7;
        // The mark adds a unit but no character, so the full box still holds 7 and nothing is cut.
        QTest::newRow("mark typed after a full box joins its letter")
            << "abcdefg"
            << "abcdefg\u0301" << 8 << 7 << "abcdefg\u0301" << 8;
        // Nine characters are two too many, and they are taken from the end of the inserted part,
        // just before the cursor: W and V go, "cd" stays, and the cursor moves from 7 to 5.
        QTest::newRow("paste into the middle cuts the paste")
            << "abcd"
            << "abXYZWVcd" << 7 << 7 << "abXYZcd" << 5;
        // WXYZ replaced "bc", so the text grew from 7 to 9. Again the excess comes off the
        // inserted part: Y and Z are dropped and "defg" is kept.
        QTest::newRow("paste over a selection") << "abcdefg"
                                                << "aWXYZdefg" << 5 << 7 << "aWXdefg" << 3;
        QTest::newRow("line breaks become blanks") << ""
                                                   << "Bon\njour\r\n"
                                                   << 10 << 14 << "Bon jour  " << 10;
        QTest::newRow("blanks count before the cut") << ""
                                                     << "a\nb\nc\nd\ne" << 9 << 7 << "a b c d" << 7;
        // Text that was over the limit before the edit may stay so. The bound is then the old
        // length: 19 of 20 is accepted whole, and in the next row 21 is cut back to 20.
        QTest::newRow("text already over the limit is not cut")
            << QString(20, u'y') << QString(19, u'y') << 19 << 7 << QString(19, u'y') << 19;
        QTest::newRow("nor made longer")
            << QString(20, u'y') << QString(21, u'y') << 21 << 7 << QString(20, u'y') << 20;
        QTest::newRow("emptied") << "abc"
                                 << "" << 0 << 7 << "" << 0;
    }
    // The cursor passed in marks the end of what was inserted, which is how the function knows
    // where to cut.
    void textBoxEdit() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        const options::TextBoxEdit e = options::LimitTextBoxEdit(before, after, cursor, limit);
        QCOMPARE(e.text, kept);
        QCOMPARE(e.cursor, qsizetype(keptCursor));
        // Never half a character, and checking the result again changes nothing.
        QVERIFY(e.text.isValidUtf16());
        // The same old text is passed again on purpose, since it can raise the bound: the 20 y's
        // of a row above survive a limit of 7 only because the old text had 20 as well.
        const options::TextBoxEdit again =
            options::LimitTextBoxEdit(before, e.text, e.cursor, limit);
        QCOMPARE(again.text, e.text);
    }

    // Greetings are stored exactly as typed. The small interval and about lists lose their
    // trailing blanks, but leading and inner ones stay: "  smidge   " becomes "  smidge".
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

    // The selection is checked before the text: row -1 with an empty text gives NothingSelected,
    // not Refused. With a row selected, a text of blanks only counts as empty.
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
        // The two lines are quoted differently: the old one loses its trailing blanks, while the
        // new one is shown as typed, so "Gosh " keeps its blank inside the quotes.
        QCOMPARE(options::ConfirmationText(QStringLiteral("Struth   "), QStringLiteral("Gosh ")),
                 Join({QStringLiteral("Do you wish to remove the"),
                       QStringLiteral("truly memorable line: "), QStringLiteral("\"Struth\""),
                       QStringLiteral("and replace it with the witty: "),
                       QStringLiteral("\"Gosh \"?")}));
    }

    // Switching off gives 0 whatever was there. Switching on keeps a non-zero value, so a 5 stays
    // 5, and turns only a 0 into 1.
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

// This main creates a QCoreApplication only, so a test added here must not construct widgets; one
// that does belongs in a program started with QTEST_MAIN.
QTEST_GUILESS_MAIN(TestOptionsCore)
#include "tst_OptionsCore.moc"
