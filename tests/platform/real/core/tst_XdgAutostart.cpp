// The load line read from XDG autostart fixtures, and the advisor's check on it.
#include "options/core/LoadLine.h"
#include "platform/real/core/LocaleSystemProfile.h"
#include "platform/real/core/XdgAutostart.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes small .desktop files into a temporary tree, points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at
// it and compares the load line made from them with the expected text. The line is then read again
// through options::ReadLoadLine() with a LocaleSystemProfile installed, and that result goes to
// IsInLoadLine(), so the whole chain is tested. The environment and the services are shared by the
// process and are put back after use. A second table checks which folders are searched, and in
// what order. Entry() supplies the header of the main group, and a body may open further groups
// after it.
QString Entry(const QString& body) {
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Some program\n") + body;
}

// Sets an environment variable for the lifetime of the object, then puts back what was there.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty text. Only
    // the pointer to the name is kept, so the name must outlive the object, as a string literal
    // does.
    ScopedEnv(const char* name, const QByteArray* value) : m_name(name) {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would put the old value back a second time, whenever it happened to be destroyed.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    QByteArray m_old;
};

} // namespace

class TestXdgAutostart : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // files: pairs of a path under the fixture root ("home/..." is the user's folder,
    // "sys1/..." and "sys2/..." the two system folders, in that order) and its content.
    void loadLine_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");

        QTest::newRow("no entries") << QStringList() << QString() << false;
        QTest::newRow("found in a user entry")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\n")} << "meridola" << true;
        QTest::newRow("found in a system entry")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=/usr/bin/meridola\n")}
            << "/usr/bin/meridola" << true;
        // The name is found inside a path and whatever its case: the test asks for "MERIDOLA" and
        // the path holds "Meridola".
        QTest::newRow("found as part of a path")
            << QStringList{"home/clock.desktop", Entry("Exec=/home/kim/Meridola/start.sh\n")}
            << "/home/kim/Meridola/start.sh" << true;
        QTest::newRow("not found")
            << QStringList{"home/xclock.desktop", Entry("Exec=xclock -digital\n"),
                           "sys1/xterm.desktop", Entry("Exec=xterm\n")}
            << "xclock -digital xterm" << false;
        QTest::newRow("hidden entry")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nHidden=true\n")}
            << QString() << false;
        QTest::newRow("disabled entry")
            << QStringList{"home/meridola.desktop",
                           Entry("Exec=meridola\nX-GNOME-Autostart-enabled=false\n")}
            << QString() << false;
        QTest::newRow("enabled and not hidden")
            << QStringList{"home/meridola.desktop",
                           Entry("Hidden=false\nX-GNOME-Autostart-enabled=true\nExec=meridola\n")}
            << "meridola" << true;
        // The user's file has no command at all and still removes the system's one: files with the
        // same name stand for one entry, and the user's folder decides.
        QTest::newRow("a hidden user file masks a system one")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=/usr/bin/meridola\n"),
                           "home/meridola.desktop", Entry("Hidden=true\n")}
            << QString() << false;
        QTest::newRow("a user file replaces a system one")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=/usr/bin/meridola\n"),
                           "home/meridola.desktop", Entry("Exec=xclock\n")}
            << "xclock" << false;
        // The sys2 file is written first, so the order of creation cannot be what makes sys1 win.
        QTest::newRow("the first system folder wins")
            << QStringList{"sys2/x.desktop", Entry("Exec=second\n"), "sys1/x.desktop",
                           Entry("Exec=first\n")}
            << "first" << false;
        // The system's a.desktop comes before the user's b.desktop and c.desktop: the entries of
        // all folders are sorted together by file name, not folder by folder.
        QTest::newRow("in file-name order, one blank between")
            << QStringList{"home/b.desktop",    Entry("Exec=two\n"), "sys1/a.desktop",
                           Entry("Exec=one\n"), "home/c.desktop",    Entry("Exec=three\n")}
            << "one two three" << false;
        // The second Exec and the Hidden line belong to the action's group. Reading them as part
        // of the entry would give the wrong command or drop the entry.
        QTest::newRow("only the main group counts")
            << QStringList{"home/x.desktop", Entry("Exec=xclock\n[Desktop Action New]\n"
                                                   "Exec=meridola --new\nHidden=true\n")}
            << "xclock" << false;
        QTest::newRow("blanks around the equals sign, comments")
            << QStringList{"home/x.desktop", Entry("# Exec=nothing\nExec = meridola -q \n")}
            << "meridola -q" << true;
        QTest::newRow("only .desktop files")
            << QStringList{"home/meridola.txt", Entry("Exec=meridola\n")} << QString() << false;
        // Such an entry adds neither text nor a blank, so the line does not begin with a
        // separator.
        QTest::newRow("an entry without a command")
            << QStringList{"home/a.desktop", Entry("Name=Nothing\n"), "home/b.desktop",
                           Entry("Exec=xclock\n")}
            << "xclock" << false;

        // 9 characters of folder and 120 of name make 129, already more than the 127 that are
        // kept. Nothing of the second command survives the cut, so the name is not found although
        // the program would be started.
        const QString longCommand = QStringLiteral("/usr/bin/") + QString(120, u'x');
        QTest::newRow("the name past the cut")
            << QStringList{"home/a.desktop", Entry("Exec=" + longCommand + "\n"), "home/b.desktop",
                           Entry("Exec=meridola\n")}
            << (longCommand + QStringLiteral(" meridola")).left(127) << false;
    }
    void loadLine() {
        QFETCH(QStringList, files);
        QFETCH(QString, line);
        QFETCH(bool, found);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // All three folders are made for every row, because opening a file for writing does not
        // create the folders above it.
        for (const char* d : {"home/autostart", "sys1/autostart", "sys2/autostart"})
            QVERIFY(QDir(root.path()).mkpath(QString::fromLatin1(d)));
        // Goes in steps of two, path and then content: "home/x.desktop" is written to
        // home/autostart/x.desktop under the root.
        for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
            const QStringList parts = files[i].split(u'/');
            QFile file(root.path() + u'/' + parts[0] + QStringLiteral("/autostart/") + parts[1]);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(files[i + 1].toUtf8());
        }
        const QByteArray home = root.path().toUtf8() + "/home";
        const QByteArray dirs = root.path().toUtf8() + "/sys1:" + root.path().toUtf8() + "/sys2";
        // Both guards put the environment back when the function is left, also when a failing
        // comparison returns early.
        ScopedEnv homeEnv("XDG_CONFIG_HOME", &home);
        ScopedEnv dirsEnv("XDG_CONFIG_DIRS", &dirs);

        QCOMPARE(platform::XdgAutostartLoadLine(), line);

        // Through the system profile, as the dialog reads it when it opens.
        platform::LocaleSystemProfile profile;
        const platform::Services saved = platform::services();
        platform::services().systemProfile = &profile;
        const QString read = options::ReadLoadLine();
        // Put back before the comparisons: a failing QCOMPARE returns at once and would leave the
        // global services pointing at the local profile after its end.
        platform::services() = saved;
        QCOMPARE(read, line);
        QCOMPARE(options::IsInLoadLine(read, QStringLiteral("MERIDOLA")), found);
    }

    void folders_data() {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("configDirs");
        QTest::addColumn<QStringList>("dirs");
        const QString home = QDir::homePath();
        QTest::newRow("both set") << QByteArray("/h/cfg") << QByteArray("/a:/b/")
                                  << QStringList{"/h/cfg/autostart", "/a/autostart",
                                                 "/b/autostart"};
        QTest::newRow("both unset")
            << QByteArray() << QByteArray()
            << QStringList{home + "/.config/autostart", "/etc/xdg/autostart"};
        // "rel:/a::" splits into "rel", "/a" and two empty parts, of which only "/a" is an
        // absolute path. The relative "cfg" counts as unset, which gives the default below the
        // home folder.
        QTest::newRow("relative paths are ignored")
            << QByteArray("cfg") << QByteArray("rel:/a::")
            << QStringList{home + "/.config/autostart", "/a/autostart"};
        // When no usable folder is left in the list, the default applies as if the variable were
        // unset.
        QTest::newRow("only relative system folders")
            << QByteArray("/h") << QByteArray("x:y")
            << QStringList{"/h/autostart", "/etc/xdg/autostart"};
    }
    void folders() {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, configDirs);
        QFETCH(QStringList, dirs);
        // An empty value in the table means that the variable is unset, not that it is set to
        // nothing.
        ScopedEnv homeEnv("XDG_CONFIG_HOME", configHome.isEmpty() ? nullptr : &configHome);
        ScopedEnv dirsEnv("XDG_CONFIG_DIRS", configDirs.isEmpty() ? nullptr : &configDirs);
        QCOMPARE(platform::XdgAutostartDirs(), dirs);
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_XdgAutostart.moc"
