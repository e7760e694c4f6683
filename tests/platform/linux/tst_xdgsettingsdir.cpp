// Where the real adaptor puts the settings folder.
#include "platform/linux/XdgSettingsDir.h"

#include <QTemporaryDir>
#include <QTest>

// Checks how the value of XDG_CONFIG_HOME decides the folder that windowsDir() returns, with a
// temporary folder in the place of home. The variables belong to the whole process: initTestCase
// saves HOME and XDG_CONFIG_HOME and cleanupTestCase puts them back, while the tests in between
// set or unset XDG_CONFIG_HOME themselves before they ask.
class TestXdgSettingsDir : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedXdg = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // this is kept apart; the clean-up needs it to choose between setting and unsetting.
        m_hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
    }
    void cleanupTestCase() {
        qputenv("HOME", m_savedHome);
        if (m_hadXdg)
            qputenv("XDG_CONFIG_HOME", m_savedXdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    void windowsDir_data() {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // "~" stands for the home folder

        QTest::newRow("set") << true << "/srv/conf"
                             << "/srv/conf";
        QTest::newRow("set, trailing slash") << true << "/srv/conf/"
                                             << "/srv/conf";
        QTest::newRow("unset") << false << ""
                               << "~/.config";
        QTest::newRow("empty") << true << ""
                               << "~/.config";
        QTest::newRow("relative, which the XDG rules ignore") << true << "conf"
                                                              << "~/.config";
        // QStandardPaths of Qt 6.4 would take these as they stand.
        QTest::newRow("relative with a dot") << true << "./conf"
                                             << "~/.config";
        QTest::newRow("relative to the home folder") << true << ".config-other"
                                                     << "~/.config";
        QTest::newRow("set, with ..") << true << "/srv/x/../conf"
                                      << "/srv/conf";
    }
    void windowsDir() {
        QFETCH(bool, set);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        if (set)
            qputenv("XDG_CONFIG_HOME", value.toLocal8Bit());
        else
            qunsetenv("XDG_CONFIG_HOME");
        // The temporary folder has a new path in each run, so the table writes "~/.config" and it
        // becomes that path plus "/.config" here. Rows without "~" stay as they are.
        expected.replace(u'~', m_home.path());
        QCOMPARE(platform::XdgSettingsDir().windowsDir(), expected);
    }

    void askedAfreshEveryTime() {
        // One object is asked twice with the variable changed in between; an answer kept from
        // construction or from the first call would fail the second comparison.
        const platform::XdgSettingsDir dir;
        qputenv("XDG_CONFIG_HOME", "/a");
        QCOMPARE(dir.windowsDir(), QStringLiteral("/a"));
        qputenv("XDG_CONFIG_HOME", "/b");
        QCOMPARE(dir.windowsDir(), QStringLiteral("/b"));
    }

private:
    QTemporaryDir m_home;
    QByteArray m_savedHome;
    QByteArray m_savedXdg;
    bool m_hadXdg = false;
};

QTEST_GUILESS_MAIN(TestXdgSettingsDir)
#include "tst_xdgsettingsdir.moc"
