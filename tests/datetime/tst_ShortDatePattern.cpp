// The short date pattern that the system profile gives the date and time dialog: the
// LC_TIME locale's short format, chosen by LC_ALL, LC_TIME and LANG as the C library does.
#include "platform/real/core/LocaleSystemProfile.h"

#include <QCalendar>
#include <QDate>
#include <QTest>

namespace {

// The values arrays in both tests and the entries of m_saved are matched to these names by index,
// so the order must stay the same in all of them. The loops count to 3; another name here would
// need those loops and arrays extended as well.
const char* const kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};

// Whether to unset is a flag of its own because an empty value is a different state from an absent
// variable, and some rows test exactly that: "" with the flag true leaves the variable present but
// empty.
void SetOrUnset(const char* name, const QString& value, bool set) {
    if (set)
        qputenv(name, value.toUtf8());
    else
        qunsetenv(name);
}

} // namespace

// Qt Test runs init, one data row and cleanup in turn. A row puts its three values into the
// process environment, a new LocaleSystemProfile is asked for the result, and the environment is
// put back, so no row sees what an earlier one set.
class TestShortDatePattern : public QObject {
    Q_OBJECT

private slots:
    // Presence is saved beside the value, since qgetenv returns an empty array both for an unset
    // variable and for an empty one.
    void init() {
        for (const char* name : kVariables)
            m_saved.append({qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    // Qt Test calls this after a failed comparison too, so a row that fails leaves the environment
    // as it found it for the next.
    void cleanup() {
        for (int i = 0; i < 3; ++i)
            SetOrUnset(kVariables[i], QString::fromUtf8(m_saved[i].second), m_saved[i].first);
        // init appends, while the loop above reads the first three entries; without this the list
        // would grow by three with each row.
        m_saved.clear();
    }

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
        QTest::newRow("LANG alone") << "-"
                                    << "-"
                                    << "de_DE.UTF-8"
                                    << "dd.MM.yy";
        // The two English patterns differ, so the result tells which variable won: dd/MM/yyyy can
        // come from en_GB in LC_TIME, whereas LANG would give M/d/yy.
        QTest::newRow("LC_TIME over LANG") << "-"
                                           << "en_GB.UTF-8"
                                           << "en_US.UTF-8"
                                           << "dd/MM/yyyy";
        QTest::newRow("LC_ALL over LC_TIME") << "de_DE.UTF-8"
                                             << "en_US.UTF-8"
                                             << "-"
                                             << "dd.MM.yy";
        // LC_ALL is present but empty here, so the search must go on to LC_TIME and give M/d/yy;
        // stopping at LC_ALL would give an empty pattern, skipping too far the German one.
        QTest::newRow("empty LC_ALL counts as unset") << ""
                                                      << "en_US.UTF-8"
                                                      << "de_DE"
                                                      << "M/d/yy";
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
        // The chosen variable decides even when it names the C locale: the result is an empty
        // pattern, not a fall back to the German one in LANG.
        QTest::newRow("C.UTF-8 is missing") << "-"
                                            << "C.UTF-8"
                                            << "de_DE.UTF-8"
                                            << "";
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
        QTest::newRow("unknown language") << "-"
                                          << "xx_YY.UTF-8"
                                          << "-"
                                          << "";
        // A value that is a path rather than a language name gives an empty pattern, as does the
        // unknown language above.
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
        const QString values[] = {lcAll, lcTime, lang};
        for (int i = 0; i < 3; ++i)
            SetOrUnset(kVariables[i], values[i], values[i] != u"-");
        // The profile is made after the environment is set, so it cannot hold anything read under
        // an earlier row's values.
        QCOMPARE(platform::LocaleSystemProfile().shortDatePattern(), pattern);
    }

    // The names of months and the long dates come from the same locale, also those of the
    // Julian calendar (which QLocale::system() names from LC_MESSAGES).
    void namesOfTheTimeLocale_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcTime");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("december");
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
        // Names are still expected with no variable set, although the pattern test expects an
        // empty pattern in the same environment.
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
        for (int i = 0; i < 3; ++i)
            SetOrUnset(kVariables[i], values[i], values[i] != u"-");
        const QLocale locale = platform::LocaleSystemProfile().timeLocale();
        QCOMPARE(locale.standaloneMonthName(12), december);
        // 1 March 1600 in the Gregorian calendar is ten days ahead of the Julian one, where it is
        // 20 February, a Wednesday. The differing month shows that the Julian calendar was used
        // for the date and the locale for its names.
        QCOMPARE(locale.toString(QDate(1600, 3, 1), QLocale::LongFormat,
                                 QCalendar(QCalendar::System::Julian)),
                 julianLong);
    }

private:
    // For each name in kVariables, in that order, whether it was set and its value. It holds three
    // entries while a row runs and none between rows.
    QList<QPair<bool, QByteArray>> m_saved;
};

QTEST_GUILESS_MAIN(TestShortDatePattern)
#include "tst_ShortDatePattern.moc"
