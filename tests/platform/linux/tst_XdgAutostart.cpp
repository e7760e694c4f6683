// The load line read from XDG autostart fixtures as the desktop would start them, and the
// advisor's check on it.
#include "options/core/LoadLine.h"
#include "platform/linux/LocaleSystemProfile.h"
#include "platform/linux/XdgAutostart.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

// The group header is already written, so a body only adds keys to the main group, each ending in
// its own newline. A body that opens another group ends the main one there.
QString Entry(const QString& body) {
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Some program\n") + body;
}

// Sets an environment variable for the lifetime of the object, then puts back what was there.
class ScopedEnv {
public:
    // A null value unsets the variable. The old state is read before anything is changed, and the
    // value is used only during construction, while the name is kept as a bare pointer and must
    // outlive the object, as a string literal does.
    ScopedEnv(const char* name, const QByteArray* value) : m_name(name) {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Runs on an early return too, so a failed QVERIFY or QCOMPARE in one row does not leave its
    // environment to the next.
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    // Tells a variable that was unset from one that was set but empty, since qgetenv gives an
    // empty array for both.
    bool m_had = false;
    QByteArray m_old;
};

// The programs the fixture entries run: GIO starts an entry only when its program (and its
// TryExec) is installed, so each one is an executable file in the fixture's bin/ folder,
// which leads PATH. "@BIN@" in an entry stands for that folder.
const char* const kPrograms[] = {
    "meridola",
    "xclock",
    "xterm",
    "nm-applet",
    "at-spi-bus-launcher",
    "agent",
    "gnome-keyring-daemon",
    "im-launch",
    "evolution-alarm-notify",
    "Meridola/start.sh",
    "My Clocks/meridola",
    "kalarm",
    "copy/meridola", // another copy of this program
};

// Seven system entries of an ordinary desktop installation: their commands, joined in
// file-name order, fill more than 127 characters before the user's own entry comes.
QStringList OrdinarySystemEntries() {
    // The list is flat: each path is followed by its content, the layout loadLine() walks two by
    // two, so an element added alone would shift the pairs after it. On XFCE all seven are shown;
    // on GNOME the nm-applet entry drops out because of its NotShowIn.
    return {
        "sys1/at-spi-dbus-bus.desktop",
        Entry("Exec=@BIN@/at-spi-bus-launcher --launch-immediately\nNoDisplay=true\n"
              "X-GNOME-AutoRestart=true\nX-GNOME-Autostart-Phase=Initialization\n"),
        "sys1/geoclue-demo-agent.desktop",
        Entry("Exec=@BIN@/agent\nNoDisplay=true\nX-GNOME-Autostart-Phase=Initialization\n"),
        "sys1/gnome-keyring-pkcs11.desktop",
        Entry("Exec=gnome-keyring-daemon --start --components=pkcs11\n"
              "X-GNOME-Autostart-Phase=PreDisplayServer\nNoDisplay=true\n"),
        "sys1/gnome-keyring-secrets.desktop",
        Entry("Exec=gnome-keyring-daemon --start --components=secrets\n"
              "X-GNOME-Autostart-Phase=PreDisplayServer\nNoDisplay=true\n"),
        "sys1/im-launch.desktop",
        Entry("Exec=sh -c 'if [ \"x$XDG_SESSION_TYPE\" = \"xwayland\" ] ; then exec env "
              "IM_CONFIG_CHECK_ENV=1 im-launch true; else exec im-launch true; fi'\n"
              "X-GNOME-Autostart-Phase=EarlyInitialization\nNoDisplay=true\n"),
        "sys1/nm-applet.desktop",
        Entry("Exec=nm-applet\nNotShowIn=KDE;GNOME;\nX-GNOME-UsesNotifications=true\n"),
        "sys1/org.gnome.Evolution-alarm-notify.desktop",
        Entry("Exec=@BIN@/evolution-alarm-notify\nOnlyShowIn=GNOME;Unity;XFCE;Budgie;\n"
              "NoDisplay=true\n"),
    };
}

// The real system profile, asked for the fixture's meridola as the running program: the
// test program itself (what the dialog asks for) is not in these entries.
class MeridolaProfile final : public platform::SystemProfile {
public:
    explicit MeridolaProfile(QString executable) : m_executable(std::move(executable)) {}
    QLocale timeLocale() const override { return m_real.timeLocale(); }
    QString shortDatePattern() const override { return m_real.shortDatePattern(); }
    // The argument is ignored and the fixture's path passed instead, so the caller cannot change
    // which program is looked for.
    platform::LoadLine loadLine(const QString&) const override {
        return m_real.loadLine(m_executable);
    }

private:
    platform::LocaleSystemProfile m_real;
    QString m_executable;
};

// Links in the fixture's bin/ folder, to programs of kPrograms: name, target.
const char* const kLinks[][2] = {
    {"mer", "meridola"},             // another name for this program
    {"links/meridola", "../xclock"}, // this program's name for another program
};

// QTemporaryDir replaces XXXXXX with a unique suffix and deletes the folder when the caller's
// object goes out of scope, so each call gives a fresh root.
QTemporaryDir FixtureRoot() {
    return QTemporaryDir(QDir::tempPath() + QStringLiteral("/autostart-XXXXXX"));
}

} // namespace

// Qt Test runs each private slot as a test, and loadLine() and folders() once per row of their
// _data function. Fixture and environment are rebuilt inside the test functions, so rows do not
// depend on each other or on their order.
class TestXdgAutostart : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // files: pairs of a path under the fixture root ("home/..." is the user's folder,
    // "sys1/..." and "sys2/..." the two system folders, in that order) and its content.
    // desktop: XDG_CURRENT_DESKTOP. line: the load line as far as the advice quotes it (127
    // characters, as a 128-character buffer holds it). found: whether the box is checked.
    void loadLine_data() {
        // Each row below must stream its values in this order: files, desktop, line, found. Plain
        // literals streamed into a row become QString.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");

        const QStringList ordinary = OrdinarySystemEntries();
        const QString bin = QStringLiteral("@BIN@");
        // The seven commands joined by single blanks. loadLine() compares 127 characters after
        // putting in the real folder, so the cut falls no later than the third command: with a
        // folder path of 25 characters the first two commands and their blanks take 99, which
        // leaves 28 for the third.
        const QString ordinaryLine =
            bin + "/at-spi-bus-launcher --launch-immediately " + bin +
            "/agent gnome-keyring-daemon --start --components=pkcs11 gnome-keyring-daemon "
            "--start --components=secrets sh -c 'if [ \"x$XDG_SESSION_TYPE\" = \"xwayland\" ] "
            "; then exec env IM_CONFIG_CHECK_ENV=1 im-launch true; else exec im-launch true; "
            "fi' nm-applet " +
            bin + "/evolution-alarm-notify";
        const QString userEntry = QStringLiteral("home/org.meridola.meridola.desktop");

        QTest::newRow("no entries") << QStringList() << "XFCE" << QString() << false;
        // Once an entry runs the program, the line is that entry's command alone and not the
        // joined one, which is why the system commands are absent here.
        QTest::newRow("seven system entries and the user's own")
            << (ordinary + QStringList{userEntry, Entry("Exec=meridola\nIcon=org.meridola."
                                                        "meridola\nStartupWMClass=meridola\n")})
            << "XFCE"
            << "meridola" << true;
        // With no match, the commands of all entries that start are joined instead.
        QTest::newRow("seven system entries, none runs it")
            << ordinary << "XFCE" << ordinaryLine << false;
        QTest::newRow("the user's own on GNOME, which hides nm-applet")
            << (ordinary + QStringList{userEntry, Entry("Exec=@BIN@/meridola\n")}) << "GNOME"
            << "@BIN@/meridola" << true;
        QTest::newRow("found in a system entry")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=meridola\n")} << "XFCE"
            << "meridola" << true;
        // Only the program an entry runs counts, not a name somewhere in its command.
        QTest::newRow("look-alike: the name of a folder")
            << QStringList{"home/clock.desktop", Entry("Exec=@BIN@/Meridola/start.sh\n")} << "XFCE"
            << "@BIN@/Meridola/start.sh" << false;
        // Here the name stands only in the arguments of xclock and xterm. It is part of the quoted
        // line, yet the box stays unchecked, so a text search in the line would fail this row.
        QTest::newRow("look-alike: an option of another program")
            << QStringList{"home/a.desktop", Entry("Exec=xclock -title meridola\n"),
                           "home/b.desktop", Entry("Exec=xterm -e /usr/bin/meridola\n")}
            << "XFCE"
            << "xclock -title meridola xterm -e /usr/bin/meridola" << false;
        // The entry itself starts, because its program is env, which exists, and so its command is
        // quoted. What env would run does not exist, so it does not count as this program.
        QTest::newRow("look-alike: env, and a program that does not exist")
            << QStringList{"home/a.desktop", Entry("Exec=env A=1 /nonexistent/meridola\n")}
            << "XFCE"
            << "env A=1 /nonexistent/meridola" << false;
        // The program run is sh; the script given to -c is not searched for a name.
        QTest::newRow("look-alike: a shell that runs it")
            << QStringList{"home/a.desktop", Entry("Exec=sh -c 'exec meridola'\n")} << "XFCE"
            << "sh -c 'exec meridola'" << false;
        // The first entry names a program that is in no PATH folder, so it does not start and its
        // command is missing from the line. Only the xterm command remains.
        QTest::newRow("look-alike: a longer name")
            << QStringList{"home/a.desktop", Entry("Exec=meridola-not-installed\n"),
                           "home/b.desktop", Entry("Exec=xterm -T meridolax\n")}
            << "XFCE"
            << "xterm -T meridolax" << false;
        // The link has the right name but leads to xclock, so a comparison that stopped at the
        // name in the command would wrongly report a match.
        QTest::newRow("look-alike: a link of this name to another program")
            << QStringList{"home/a.desktop", Entry("Exec=@BIN@/links/meridola\n")} << "XFCE"
            << "@BIN@/links/meridola" << false;
        // To find the program, env's own arguments have to be skipped: -u and -C each take the
        // next word, and the two assignments follow. Taking either option for a plain flag would
        // make LANG or /tmp the program. The -q belongs to meridola.
        QTest::newRow("env with assignments and options")
            << QStringList{"home/a.desktop",
                           Entry("Exec=env -u LANG -C /tmp LC_TIME=de_DE.UTF-8 A=b meridola -q\n")}
            << "XFCE"
            << "env -u LANG -C /tmp LC_TIME=de_DE.UTF-8 A=b meridola -q" << true;
        // The quoted text is one argument of the entry, which -S splits again into the assignment
        // A=1 and the program meridola.
        QTest::newRow("env with a split string")
            << QStringList{"home/a.desktop", Entry("Exec=env -S \"A=1 meridola\"\n")} << "XFCE"
            << "env -S \"A=1 meridola\"" << true;
        // The command's own name differs; the match comes from following the link to meridola.
        QTest::newRow("a link to this program")
            << QStringList{"home/a.desktop", Entry("Exec=mer\n")} << "XFCE"
            << "mer" << true;
        // A separate file at another path still counts when it has the program's name. The fixture
        // programs all have the same content, so content cannot tell them apart.
        QTest::newRow("another copy of this program")
            << QStringList{"home/a.desktop", Entry("Exec=@BIN@/copy/meridola\n")} << "XFCE"
            << "@BIN@/copy/meridola" << true;
        QTest::newRow("not found: every command, in file-name order")
            << QStringList{"home/xclock.desktop", Entry("Exec=xclock -digital\n"),
                           "sys1/xterm.desktop", Entry("Exec=xterm\n")}
            << "XFCE"
            << "xclock -digital xterm" << false;

        // An entry that does not start on this desktop adds nothing to the line, even when it
        // would run the program.
        QTest::newRow("OnlyShowIn=KDE; on another desktop")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nOnlyShowIn=KDE;\n"),
                           "home/xclock.desktop", Entry("Exec=xclock\n")}
            << "XFCE"
            << "xclock" << false;
        QTest::newRow("OnlyShowIn=KDE; on KDE")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nOnlyShowIn=KDE;\n")}
            << "KDE"
            << "meridola" << true;
        // An empty desktop column means the variable is unset, and then OnlyShowIn has nothing to
        // match, so the entry does not start.
        QTest::newRow("OnlyShowIn, no current desktop")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nOnlyShowIn=KDE;\n")} << ""
            << QString() << false;
        // The first desktop, ubuntu, is in neither list of the entry, so the next one, GNOME, is
        // looked at and matches.
        QTest::newRow("OnlyShowIn names the second current desktop")
            << QStringList{"home/meridola.desktop",
                           Entry("Exec=meridola\nOnlyShowIn=XFCE;GNOME;\n")}
            << "ubuntu:GNOME"
            << "meridola" << true;
        QTest::newRow("NotShowIn names the current desktop")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nNotShowIn=GNOME;\n")}
            << "GNOME" << QString() << false;
        QTest::newRow("NotShowIn names another desktop")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nNotShowIn=KDE;\n")}
            << "GNOME"
            << "meridola" << true;
        // X-Cinnamon is found in NotShowIn before GNOME is reached, so the later match in
        // OnlyShowIn no longer matters.
        QTest::newRow("the first current desktop decides")
            << QStringList{"home/meridola.desktop",
                           Entry("Exec=meridola\nNotShowIn=X-Cinnamon;\nOnlyShowIn=GNOME;\n")}
            << "X-Cinnamon:GNOME" << QString() << false;
        QTest::newRow("desktop names are compared exactly")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nOnlyShowIn=KDE;\n")}
            << "kde" << QString() << false;

        // The command could run, but a missing TryExec program alone keeps the entry from
        // starting.
        QTest::newRow("TryExec not installed")
            << QStringList{"home/meridola.desktop",
                           Entry("TryExec=meridola-not-installed\nExec=meridola\n")}
            << "XFCE" << QString() << false;
        QTest::newRow("TryExec installed")
            << QStringList{"home/meridola.desktop", Entry("TryExec=meridola\nExec=meridola\n")}
            << "XFCE"
            << "meridola" << true;
        // Unlike the env row above, the entry's own program is missing, so the entry does not
        // start and the line stays empty.
        QTest::newRow("the program not installed")
            << QStringList{"home/meridola.desktop", Entry("Exec=/nonexistent/meridola\n")} << "XFCE"
            << QString() << false;
        // Written out in full, because Entry() would already have set Type=Application.
        QTest::newRow("not an application")
            << QStringList{"home/meridola.desktop",
                           "[Desktop Entry]\nType=Link\nName=x\nURL=file:///usr/bin/meridola\n"
                           "Exec=meridola\n"}
            << "XFCE" << QString() << false;

        QTest::newRow("Hidden=true")
            << QStringList{"home/meridola.desktop", Entry("Exec=meridola\nHidden=true\n")} << "XFCE"
            << QString() << false;
        QTest::newRow("disabled entry")
            << QStringList{"home/meridola.desktop",
                           Entry("Exec=meridola\nX-GNOME-Autostart-enabled=false\n")}
            << "XFCE" << QString() << false;
        QTest::newRow("enabled and not hidden")
            << QStringList{"home/meridola.desktop",
                           Entry("Hidden=false\nX-GNOME-Autostart-enabled=true\nExec=meridola\n")}
            << "XFCE"
            << "meridola" << true;
        // Files with the same name are one entry, and the user's folder comes first. The user file
        // needs no command to switch the system one off.
        QTest::newRow("a hidden user file masks a system one")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=meridola\n"),
                           "home/meridola.desktop", Entry("Hidden=true\n")}
            << "XFCE" << QString() << false;
        QTest::newRow("a user file replaces a system one")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=meridola\n"),
                           "home/meridola.desktop", Entry("Exec=xclock\n")}
            << "XFCE"
            << "xclock" << false;
        // Masking goes by file name, before it is known whether the user file starts. Falling back
        // to the system file here would report a program that the desktop does not start.
        QTest::newRow("a user file that does not start still masks")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=meridola\n"),
                           "home/meridola.desktop", Entry("Exec=meridola\nOnlyShowIn=KDE;\n")}
            << "XFCE" << QString() << false;
        QTest::newRow("a user file replaces a system one that does not start")
            << QStringList{"sys1/meridola.desktop", Entry("Exec=meridola\nHidden=true\n"),
                           "home/meridola.desktop", Entry("Exec=meridola\n")}
            << "XFCE"
            << "meridola" << true;
        // The sys2 file is written first, so the result follows from the order in XDG_CONFIG_DIRS
        // and not from the order of creation.
        QTest::newRow("the first system folder wins")
            << QStringList{"sys2/x.desktop", Entry("Exec=xterm\n"), "sys1/x.desktop",
                           Entry("Exec=xclock\n")}
            << "XFCE"
            << "xclock" << false;
        // The folders are merged before sorting: a runs xclock, b and c both run the program, so b
        // is quoted although c matches too.
        QTest::newRow("the first entry that runs it, in file-name order")
            << QStringList{"home/b.desktop", Entry("Exec=meridola --second\n"),
                           "sys1/a.desktop", Entry("Exec=xclock\n"),
                           "home/c.desktop", Entry("Exec=meridola --third\n")}
            << "XFCE"
            << "meridola --second" << true;

        QTest::newRow("escapes of the desktop file undone")
            << QStringList{"home/x.desktop", Entry("Exec=meridola\\s--quiet\\t\\\\x\n")} << "XFCE"
            << "meridola --quiet\t\\x" << true;
        // Two layers of escaping meet here. The file holds \\" around a b; undoing the desktop
        // file's escapes leaves \", which is the quoting of the command itself and stays in the
        // line. The blank inside the quoted path must not end the program's name.
        QTest::newRow("a quoted program with a blank")
            << QStringList{"home/x.desktop",
                           Entry("Exec=\"@BIN@/My Clocks/meridola\" \"--name=\\\\\"a b\\\\\"\"\n")}
            << "XFCE"
            << "\"@BIN@/My Clocks/meridola\" \"--name=\\\"a b\\\"\"" << true;
        // The first word would match, but a command with an open quote is dropped whole, from the
        // line as well as from the check.
        QTest::newRow("a command that cannot be parsed")
            << QStringList{"home/x.desktop", Entry("Exec=meridola \"--unclosed\n")} << "XFCE"
            << QString() << false;
        // The second Exec and the Hidden key belong to the action's group. Reading them as keys of
        // the entry would either find meridola or hide the entry.
        QTest::newRow("only the main group counts")
            << QStringList{"home/x.desktop", Entry("Exec=xclock\n[Desktop Action New]\n"
                                                   "Exec=meridola --new\nHidden=true\n")}
            << "XFCE"
            << "xclock" << false;
        // The commented Exec must not be taken for the command, and the blanks around the equals
        // sign are not part of the key or the value.
        QTest::newRow("localised names, blanks around the equals sign, comments")
            << QStringList{"home/x.desktop",
                           Entry("Name[de]=Ein Programm\n# Exec=nothing\nExec = meridola -q\n")}
            << "XFCE"
            << "meridola -q" << true;
        QTest::newRow("only .desktop files")
            << QStringList{"home/meridola.txt", Entry("Exec=meridola\n")} << "XFCE" << QString()
            << false;
        // The entry leaves no trace in the joined line, not even a leading blank.
        QTest::newRow("an entry without a command")
            << QStringList{"home/a.desktop", Entry("Name=Nothing\n"), "home/b.desktop",
                           Entry("Exec=xclock\n")}
            << "XFCE"
            << "xclock" << false;

        // 7 characters and 130 more make 137, which is past the 127 that are quoted.
        const QString longCommand = QStringLiteral("xclock ") + QString(130, u'x');
        // In a joined line the name would begin after 138 characters and be lost to the cut. It is
        // found because each entry's command is judged by itself.
        QTest::newRow("found past what a joined line would hold")
            << QStringList{"home/a.desktop", Entry("Exec=" + longCommand + "\n"), "home/b.desktop",
                           Entry("Exec=meridola\n")}
            << "XFCE"
            << "meridola" << true;
        // The name comes after 136 characters and a blank, outside the quoted part, so the check
        // cannot rest on the shortened text.
        QTest::newRow("found in a command longer than the quoted line")
            << QStringList{"home/a.desktop",
                           Entry("Exec=env A=" + QString(130, u'x') + " meridola\n")}
            << "XFCE" << QStringLiteral("env A=") + QString(130, u'x') + QStringLiteral(" meridola")
            << true;
        // loadLine() cuts both sides to 127 characters, so this row passes whether the text read
        // is 137 long or already shortened.
        QTest::newRow("a long line not found is cut")
            << QStringList{"home/a.desktop", Entry("Exec=" + longCommand + "\n")} << "XFCE"
            << longCommand << false;
    }
    // Builds the programs, links and entries of one row on disk, points the XDG variables and PATH
    // at them, and then reads the load line the way the dialog does.
    void loadLine() {
        QFETCH(QStringList, files);
        QFETCH(QString, desktop);
        QFETCH(QString, line);
        QFETCH(bool, found);

        // Declared before the ScopedEnv objects, so it is destroyed after them: the environment is
        // restored before the folder it points to is deleted.
        const QTemporaryDir root = FixtureRoot();
        QVERIFY(root.isValid());
        const QString bin = root.path() + QStringLiteral("/bin");
        for (const char* d : {"home/autostart", "sys1/autostart", "sys2/autostart", "bin"})
            QVERIFY(QDir(root.path()).mkpath(QString::fromLatin1(d)));
        // Some names contain a folder, hence the mkpath for each file's parent. Without the
        // owner's execute permission a file would not count as an installed program, and its
        // entries would not start.
        for (const char* program : kPrograms) {
            QFile file(bin + u'/' + QString::fromUtf8(program));
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // A relative target is resolved from the link's own folder: ../xclock in bin/links leads
        // to bin/xclock.
        for (const auto& [link, target] : kLinks) {
            const QString at = bin + u'/' + QString::fromUtf8(link);
            QVERIFY(QDir().mkpath(QFileInfo(at).path()));
            QVERIFY(QFile::link(QString::fromUtf8(target), at));
        }
        // Takes path and content two at a time; the bound i + 1 keeps files[i + 1] in range, also
        // for an empty list.
        for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
            // A path must be exactly folder/name: parts[1] needs the slash to exist, and the
            // autostart folder is put between the two.
            const QStringList parts = files[i].split(u'/');
            QFile file(root.path() + u'/' + parts[0] + QStringLiteral("/autostart/") + parts[1]);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The real folder is known only now, so the placeholder is replaced here, in a copy of
            // the content, and in the expected line below.
            file.write(QString(files[i + 1]).replace(QStringLiteral("@BIN@"), bin).toUtf8());
        }
        line.replace(QStringLiteral("@BIN@"), bin);

        const QByteArray home = root.path().toUtf8() + "/home";
        // The order sets the precedence: sys1 comes before sys2. The autostart part is left out,
        // as the code under test appends it.
        const QByteArray dirs = root.path().toUtf8() + "/sys1:" + root.path().toUtf8() + "/sys2";
        // The fixture's folder leads, so its xterm or xclock is found before an installed one. The
        // system folders stay because entries also use env and sh.
        const QByteArray path = bin.toUtf8() + ":/usr/bin:/bin";
        const QByteArray current = desktop.toUtf8();
        ScopedEnv homeEnv("XDG_CONFIG_HOME", &home);
        ScopedEnv dirsEnv("XDG_CONFIG_DIRS", &dirs);
        ScopedEnv pathEnv("PATH", &path);
        // An empty column unsets the variable instead of setting it to an empty string.
        ScopedEnv desktopEnv("XDG_CURRENT_DESKTOP", desktop.isEmpty() ? nullptr : &current);

        // Through the system profile, as the dialog reads it when it opens.
        MeridolaProfile profile(bin + QStringLiteral("/meridola"));
        // Has to follow the four ScopedEnv objects, because the folders, the desktop and PATH are
        // taken from the environment.
        const platform::LoadLine read = options::ReadLoadLine(profile);
        QCOMPARE(read.text.left(127), line.left(127));
        // The name is given in capitals while the fixture's program is in small letters, so a
        // match must not depend on case.
        QCOMPARE(options::IsInLoadLine(read, QStringLiteral("MERIDOLA")), found);
    }

    // The running program decides which entry counts; without one, none does.
    void theRunningProgramDecides() {
        // The root itself serves as the user's configuration folder here, so the entries go
        // straight into its autostart folder.
        const QTemporaryDir root = FixtureRoot();
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("autostart")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        for (const char* program : {"xterm", "xclock"}) {
            QFile file(root.path() + QStringLiteral("/bin/") + QString::fromUtf8(program));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The word meridola appears only as an argument of xterm, which the last check of this
        // test relies on.
        for (const auto& [name, exec] : {std::pair{"a.desktop", "xclock -digital"},
                                         std::pair{"b.desktop", "env A=1 xterm -e meridola"}}) {
            QFile file(root.path() + QStringLiteral("/autostart/") + QString::fromUtf8(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Entry(QStringLiteral("Exec=") + QString::fromUtf8(exec) + u'\n').toUtf8());
        }
        const QByteArray home = root.path().toUtf8();
        // This folder is never created. Leaving the variable unset would bring in /etc/xdg, and
        // with it the entries of the machine the test runs on.
        const QByteArray dirs = root.path().toUtf8() + "/none";
        const QByteArray path = root.path().toUtf8() + "/bin:/usr/bin:/bin";
        ScopedEnv homeEnv("XDG_CONFIG_HOME", &home);
        ScopedEnv dirsEnv("XDG_CONFIG_DIRS", &dirs);
        ScopedEnv pathEnv("PATH", &path);
        const QString bin = root.path() + QStringLiteral("/bin/");
        // Asks the function directly, without a profile. The xterm entry is second by file name
        // and runs its program through env, yet its whole command is quoted and the xclock entry
        // left out.
        const platform::LoadLine xterm = platform::XdgAutostartLoadLine(bin + "xterm");
        QCOMPARE(xterm.text, QStringLiteral("env A=1 xterm -e meridola"));
        QCOMPARE(xterm.runsProgram, true);
        QCOMPARE(platform::XdgAutostartLoadLine(bin + "xclock").text,
                 QStringLiteral("xclock -digital"));
        // An empty path matches no entry, so both commands are joined in file-name order and
        // runsProgram stays false.
        const platform::LoadLine none = platform::XdgAutostartLoadLine(QString());
        QCOMPARE(none.text, QStringLiteral("xclock -digital env A=1 xterm -e meridola"));
        QCOMPARE(none.runsProgram, false);
        QCOMPARE(platform::XdgAutostartLoadLine(bin + "meridola").runsProgram, false);
    }

    // The value splits at the colons into four pieces; the two empty ones at the end are dropped
    // and the order is kept, which matters because the first desktop listed has precedence.
    void currentDesktops() {
        const QByteArray value = "ubuntu:GNOME::";
        ScopedEnv desktopEnv("XDG_CURRENT_DESKTOP", &value);
        QCOMPARE(platform::XdgCurrentDesktops(), (QStringList{"ubuntu", "GNOME"}));
    }

    void folders_data() {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("configDirs");
        QTest::addColumn<QStringList>("dirs");
        const QString home = QDir::homePath();
        // The slash at the end of /b/ must not be doubled when autostart is appended, since the
        // paths are compared as strings.
        QTest::newRow("both set") << QByteArray("/h/cfg") << QByteArray("/a:/b/")
                                  << QStringList{"/h/cfg/autostart", "/a/autostart",
                                                 "/b/autostart"};
        // Empty arrays stand for unset variables; folders() turns them into null.
        QTest::newRow("both unset")
            << QByteArray() << QByteArray()
            << QStringList{home + "/.config/autostart", "/etc/xdg/autostart"};
        // From rel:/a:: only /a is left: the relative path and the empty pieces are skipped
        // without giving up the rest of the list.
        QTest::newRow("relative paths are ignored")
            << QByteArray("cfg") << QByteArray("rel:/a::")
            << QStringList{home + "/.config/autostart", "/a/autostart"};
        // When no absolute path is left, the default applies as if the variable were unset.
        QTest::newRow("only relative system folders")
            << QByteArray("/h") << QByteArray("x:y")
            << QStringList{"/h/autostart", "/etc/xdg/autostart"};
    }
    // Compares only the list of paths and their order, with the user's folder first; the folders
    // need not exist.
    void folders() {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, configDirs);
        QFETCH(QStringList, dirs);
        ScopedEnv homeEnv("XDG_CONFIG_HOME", configHome.isEmpty() ? nullptr : &configHome);
        ScopedEnv dirsEnv("XDG_CONFIG_DIRS", configDirs.isEmpty() ? nullptr : &configDirs);
        QCOMPARE(platform::XdgAutostartDirs(), dirs);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_XdgAutostart.moc"
