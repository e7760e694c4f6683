// The short date pattern that the system profile gives the date and time dialog: the
// LC_TIME locale's short format, chosen by LC_ALL, LC_TIME and LANG as the C library does.
// QLocale::system() reads the environment once per process, so each case asks a child: this
// program again, started with the case's environment and kPrintPattern set.
#include "platform/linux/LocaleSystemProfile.h"

#include <QCalendar>
#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// In order of precedence, strongest first. The arrays of values in this file follow the same order
// and are matched by index.
const char* const kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};
// Only whether this variable is set matters: main() then prints the pattern and runs no tests.
constexpr char kPrintPattern[] = "MERIDOLA_TEST_PRINT_SHORT_DATE_PATTERN";

// The pattern as a process started with these variables finds it ("-" leaves one unset).
QString PatternInAChild(const QString (&values)[3]) {
    // Starts from the full environment, so the child keeps what it needs to run, and only the
    // three locale variables and the switch differ.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kVariables[i]);
        if (values[i] == u"-")
            env.remove(name);
        else
            env.insert(name, values[i]);
    }
    env.insert(QString::fromLatin1(kPrintPattern), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    // The path comes from the application object, which main() creates before it runs the tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    // Covers a child that did not start, took longer than 30 seconds, crashed or returned an
    // error. An empty pattern is a valid result in several rows, so a failure returns a text that
    // no row expects, with the child's error output in it.
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return QStringLiteral("<the child failed: %1>")
            .arg(QString::fromLocal8Bit(child.readAllStandardError()));
    return QString::fromUtf8(child.readAllStandardOutput());
}

} // namespace

// Two ways of testing, one for each kind of reading: the pattern is asked of a fresh child process
// for each row, while the names are read in this process with the variables changed for a moment.
class TestShortDatePattern : public QObject {
    Q_OBJECT

private slots:
    void patternOfTheTimeLocale_data() {
        // "-" leaves the variable unset.
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcTime");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("LC_TIME en_US") << "-"
                                       << "en_US.UTF-8"
                                       << "-"
                                       << "M/d/yy";
        // With both stronger variables unset, LANG decides.
        QTest::newRow("LANG alone") << "-"
                                    << "-"
                                    << "de_DE.UTF-8"
                                    << "dd.MM.yy";
        QTest::newRow("LC_TIME over LANG") << "-"
                                           << "en_GB.UTF-8"
                                           << "en_US.UTF-8"
                                           << "dd/MM/yyyy";
        // LC_ALL is German and LC_TIME American, and the German pattern has to win.
        QTest::newRow("LC_ALL over LC_TIME") << "de_DE.UTF-8"
                                             << "en_US.UTF-8"
                                             << "-"
                                             << "dd.MM.yy";
        // Here the variable is set to an empty string, unlike "-", which removes it. The search
        // must move on to LC_TIME and give the American pattern.
        QTest::newRow("empty LC_ALL counts as unset") << ""
                                                      << "en_US.UTF-8"
                                                      << "de_DE"
                                                      << "M/d/yy";
        // The search passes over the empty LC_TIME and reaches LANG, so the pattern is German.
        QTest::newRow("empty LC_TIME counts as unset") << "-"
                                                       << ""
                                                       << "de_DE"
                                                       << "dd.MM.yy";
        QTest::newRow("modifier") << "-"
                                  << "de_DE@euro"
                                  << "-"
                                  << "dd.MM.yy";
        QTest::newRow("no codeset") << "-"
                                    << "sv_SE"
                                    << "-"
                                    << "yyyy-MM-dd";
        // LC_TIME is set and therefore decides. The result is empty, not the German pattern that
        // LANG would give.
        QTest::newRow("C.UTF-8 is missing") << "-"
                                            << "C.UTF-8"
                                            << "de_DE.UTF-8"
                                            << "";
        // The same one step higher: C in LC_ALL gives no pattern, although LC_TIME names a German
        // locale.
        QTest::newRow("C is missing") << "C"
                                      << "de_DE.UTF-8"
                                      << "-"
                                      << "";
        QTest::newRow("POSIX is missing") << "-"
                                          << "POSIX"
                                          << "-"
                                          << "";
        QTest::newRow("nothing set") << "-"
                                     << "-"
                                     << "-"
                                     << "";
        // A language that is not known yields no pattern, rather than that of some default locale.
        QTest::newRow("unknown language") << "-"
                                          << "xx_YY.UTF-8"
                                          << "-"
                                          << "";
        QTest::newRow("a locale path") << "-"
                                       << "/usr/lib/locale/mine"
                                       << "-"
                                       << "";
    }
    void patternOfTheTimeLocale() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcTime);
        QFETCH(QString, lang);
        QFETCH(QString, pattern);
        // Must hold three strings in the order of kVariables. The compiler checks the number but
        // not the order.
        const QString values[] = {lcAll, lcTime, lang};
        QCOMPARE(PatternInAChild(values), pattern);
    }

    // The names of months and the long dates come from the same locale, also those of the
    // Julian calendar (which QLocale::system() names from LC_MESSAGES), in the script its
    // modifier names ("@LATIN": every letter Latin). The locale is read from the environment
    // at each call, so this runs here.
    void namesOfTheTimeLocale_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcTime");
        QTest::addColumn<QString>("lang");
        // Either the exact name of the month or, with a leading @, only the script that the names
        // must be written in.
        QTest::addColumn<QString>("december");
        // The date is 1 March 1600 in the Gregorian calendar. The Julian calendar was ten days
        // behind, which makes it 20 February. Rows that only name a script leave this empty, as it
        // is not compared for them.
        QTest::addColumn<QString>("julianLong");
        QTest::newRow("LC_TIME de_DE under an English LANG") << "-"
                                                             << "de_DE.UTF-8"
                                                             << "en_US.UTF-8"
                                                             << "Dezember"
                                                             << "Mittwoch, 20. Februar 1600";
        QTest::newRow("LC_ALL overrides LC_TIME") << "fr_FR.UTF-8"
                                                  << "de_DE.UTF-8"
                                                  << "-"
                                                  << "décembre"
                                                  << "mercredi 20 février 1600";
        QTest::newRow("LANG alone") << "-"
                                    << "-"
                                    << "en_GB.UTF-8"
                                    << "December"
                                    << "Wednesday, 20 February 1600";
        // A modifier that names a script chooses it; another modifier changes nothing.
        QTest::newRow("Serbian in Latin") << "-"
                                          << "sr_RS.UTF-8@latin"
                                          << "en_US.UTF-8"
                                          << "@LATIN"
                                          << "";
        QTest::newRow("Serbian, Cyrillic by default") << "-"
                                                      << "sr_RS.UTF-8"
                                                      << "-"
                                                      << "@CYRILLIC"
                                                      << "";
        // The modifier also counts when it comes through LC_ALL and with no codeset before it.
        QTest::newRow("Uzbek in Cyrillic") << "uz_UZ@cyrillic"
                                           << "-"
                                           << "-"
                                           << "@CYRILLIC"
                                           << "";
        QTest::newRow("a modifier that is no script") << "-"
                                                      << "de_DE.UTF-8@euro"
                                                      << "-"
                                                      << "Dezember"
                                                      << "Mittwoch, 20. Februar 1600";
        // The names fall back to English here, whereas the short pattern for the same environment
        // is empty.
        QTest::newRow("nothing set: C") << "-"
                                        << "-"
                                        << "-"
                                        << "December"
                                        << "Wednesday, 20 February 1600";
    }
    void namesOfTheTimeLocale() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcTime);
        QFETCH(QString, lang);
        QFETCH(QString, december);
        QFETCH(QString, julianLong);
        const QString values[] = {lcAll, lcTime, lang};
        // Keeps whether each variable was set beside its value, because qgetenv() returns an empty
        // array for an unset variable as well as for an empty one.
        QList<QPair<bool, QByteArray>> saved;
        for (int i = 0; i < 3; ++i) {
            saved.append({qEnvironmentVariableIsSet(kVariables[i]), qgetenv(kVariables[i])});
            if (values[i] == u"-")
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], values[i].toUtf8());
        }
        // The only call that needs the changed environment. Its result is kept in a local
        // variable, so the checks can come after the restoring.
        const QLocale locale = platform::LocaleSystemProfile().timeLocale();
        // Restores before the first check, since a failing check leaves the function at once and
        // would carry this row's locale into the next.
        for (int i = 0; i < 3; ++i) {
            if (saved[i].first)
                qputenv(kVariables[i], saved[i].second);
            else
                qunsetenv(kVariables[i]);
        }
        if (december.startsWith(u'@')) {
            // Every name and the Julian long date in that script.
            const QChar::Script script =
                december == u"@LATIN" ? QChar::Script_Latin : QChar::Script_Cyrillic;
            const QString julian = locale.toString(QDate(1600, 3, 1), QLocale::LongFormat,
                                                   QCalendar(QCalendar::System::Julian));
            for (const QString& text :
                 {locale.standaloneMonthName(12), locale.dayName(1), julian}) {
                // Only letters are tested, because digits, spaces and punctuation belong to no
                // single script.
                for (const QChar c : text)
                    QVERIFY2(!c.isLetter() || c.script() == script, qPrintable(text));
            }
            // Script rows end here: their expected texts are a marker and an empty string, which
            // the exact comparisons below would reject.
            return;
        }
        QCOMPARE(locale.standaloneMonthName(12), december);
        QCOMPARE(locale.toString(QDate(1600, 3, 1), QLocale::LongFormat,
                                 QCalendar(QCalendar::System::Julian)),
                 julianLong);
    }
};

int main(int argc, char** argv) {
    // Comes before QTest is started, so the child's standard output holds the pattern and nothing
    // else.
    if (qEnvironmentVariableIsSet(kPrintPattern)) {
        const QByteArray pattern = platform::LocaleSystemProfile().shortDatePattern().toUtf8();
        // Writes the bytes by length and adds no newline, because the parent compares the whole
        // output. An empty pattern writes nothing and still ends with exit code 0, which tells it
        // from a failure.
        std::fwrite(pattern.constData(), 1, static_cast<size_t>(pattern.size()), stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestShortDatePattern test;
    // The exit code is the number of failed tests, so zero means success.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ShortDatePattern.moc"
