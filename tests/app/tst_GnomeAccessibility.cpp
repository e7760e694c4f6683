// The real program where the desktop is GNOME and Qt's GTK 3 platform theme is installed (Qt
// then loads GTK 3 into the process for its theme): the accessibility registry lists one
// application for it, Qt's tree, and no second, empty one from GTK's own bridge.
#include "support/AtSpiSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>

#include <fstream>

namespace {

bool Gtk3ThemeInstalled() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platformthemes/libqgtk3.so"));
}

// Whether the process has mapped a library whose file name holds `name`.
bool Mapped(pid_t pid, const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

class TestGnomeAccessibility : public QObject {
    Q_OBJECT

private slots:
    void oneApplicationUnderGnome() {
        if (!Gtk3ThemeInstalled())
            QSKIP("Qt's GTK 3 platform theme is not installed (qt6-gtk-platformtheme)");
        atspi::Session session;
        std::string why;
        if (!session.start(&why))
            QSKIP(why.c_str());
        std::ofstream(session.configDir() + "/MERIDOLA.INI") << "[POSITION]\nCentre=1\n";
        QVERIFY2(session.startProgram(atspi::ProgramPath().toStdString(), "", &why,
                                      {"XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_DESKTOP=gnome"}),
                 why.c_str());
        // GTK is in the process: the case this is about.
        QVERIFY(Mapped(session.programPid(), "libgtk-3.so"));
        atspi::Reader& r = session.reader();
        const auto count = [&] {
            int n = 0;
            for (const atspi::Ref& a : r.children(atspi::Reader::desktop()))
                n += r.name(a) == u"meridola";
            return n;
        };
        // A second application would be registered by the time Qt's shows its window: wait
        // until the program is up to its first focus, then watch the registry a moment more
        // for a late one.
        QTRY_VERIFY_WITH_TIMEOUT(count() >= 1, 5000);
        QString seen;
        const bool focused = xtest::WaitUntil(
            [&] {
                seen = r.focused(session.application());
                return seen == u"scroll bar: Years:";
            },
            5000);
        QVERIFY2(focused, qPrintable(seen));
        QDeadlineTimer settle(500);
        while (!settle.hasExpired()) {
            QVERIFY2(count() <= 1, "a second application was registered");
            QTest::qWait(50);
        }
        QCOMPARE(count(), 1);
        session.stopProgram();
    }
};

QTEST_GUILESS_MAIN(TestGnomeAccessibility)
#include "tst_GnomeAccessibility.moc"
