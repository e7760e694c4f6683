// The main window on an X server of the test's own (Xvfb with openbox), with the real window
// system and the real wake sources: minimised with the title-bar message on, it follows the
// user from window to window and marks a renamed window again, with no tick every second.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/linux/SystemWakeSources.h"
#include "platform/qt/QtTopmost.h"
#include "platform/x11/X11WindowEvents.h"
#include "platform/x11/X11WindowSystem.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeServices.h"
#include "support/X11TestMain.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

xtest::XServer* g_server = nullptr;
std::string g_whyNoServer;

void Pump() {
    QCoreApplication::processEvents();
}

} // namespace

class TstMainWindowX11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (!g_server)
            QSKIP(qPrintable(QStringLiteral("no X server of our own could be started: ") +
                             QString::fromStdString(g_whyNoServer)));
        m_other = std::make_unique<xtest::XClient>(g_server->display());
        QVERIFY(m_other->ok());
        m_windows = platform::X11WindowSystem::fromQt();
        QVERIFY(m_windows);
    }

    void followsTheUserAndMarksARenamedWindowAgain() {
        fakes::ScopedFakes f;
        f.clock.set(QDate(2026, 3, 4), QTime(16, 10, 20));
        platform::QtTopmost topmost(m_windows.get());
        platform::SystemWakeSources wake(f.clock, platform::X11WindowEvents::fromQt());
        QVERIFY(wake.windowEvents() && wake.windowEvents()->reportsChanges());
        f.services().windows = m_windows.get();
        f.services().topmost = &topmost;
        f.services().wakeSources = &wake;
        QSignalSpy reports(&wake, &platform::WakeSources::watchedWindowChanged);
        {
            QFile ini(f.settingsDir.iniPath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[TITLEBAR]\nOn=1\nStyle=1\n");
        }
        app::Program program(f.services());
        program.loadSettings();

        const xcb_window_t notepad = managed(QStringLiteral("Notepad - LETTER.TXT"), true);
        const xcb_window_t terminal = managed(QStringLiteral("Terminal"), false); // as xterm
        const std::unique_ptr<app::MainWindow> window = program.makeMainWindow();
        app::MainWindow& w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowMinimized);
        QVERIFY(xtest::WaitUntil([&] { return w.isMinimized(); }, 5000, Pump));

        const QString notepadMarked = QStringLiteral("Notepad - LETTER.TXT  < 04:10 pm >");
        m_other->activate(notepad);
        QVERIFY(xtest::WaitUntil([&] { return m_windows->title(notepad) == notepadMarked; }, 5000,
                                 Pump));

        // The user moves to the terminal: the message moves with them.
        m_other->activate(terminal);
        QVERIFY(xtest::WaitUntil(
            [&] { return m_windows->title(terminal) == QStringLiteral("Terminal  < 04:10 pm >"); },
            5000, Pump));
        QCOMPARE(m_windows->title(notepad), QStringLiteral("Notepad - LETTER.TXT"));

        // The terminal renames itself over the message: marked again at once.
        const qsizetype before = reports.size();
        m_other->setTitle(terminal, QStringLiteral("Terminal - vi"), false);
        QVERIFY(xtest::WaitUntil(
            [&] {
                return m_windows->title(terminal) == QStringLiteral("Terminal - vi  < 04:10 pm >");
            },
            5000, Pump));
        // A wake (the focus change's own echo) may mark it first; the rename is reported all
        // the same.
        const auto renameReported = [&] {
            for (qsizetype i = before; i < reports.size(); ++i) {
                if (reports[i][0].value<platform::WindowHandle>() == terminal &&
                    reports[i][1].value<platform::WakeSources::WatchedChange>() ==
                        platform::WakeSources::WatchedChange::Renamed)
                    return true;
            }
            return false;
        };
        QVERIFY(xtest::WaitUntil(renameReported, 5000, Pump));

        // A rename of a window that does not carry the message changes nothing of it.
        m_other->setTitle(notepad, QStringLiteral("Notepad - OTHER.TXT"), true);
        QTest::qWait(200);
        QCOMPARE(m_windows->title(notepad), QStringLiteral("Notepad - OTHER.TXT"));

        // Restored: the message is taken off, nothing is watched or followed any more.
        w.setWindowState(Qt::WindowNoState);
        QVERIFY(xtest::WaitUntil(
            [&] { return m_windows->title(terminal) == QStringLiteral("Terminal - vi"); }, 5000,
            Pump));
        auto* events = static_cast<platform::X11WindowEvents*>(wake.windowEvents());
        QCOMPARE(events->watched(), platform::WindowHandle(0));
        QVERIFY(!wake.isPolling());

        m_other->destroy(notepad);
        m_other->destroy(terminal);
    }

private:
    xcb_window_t managed(const QString& title, bool netName) {
        const xcb_window_t w = m_other->create(title, netName);
        xtest::WaitUntil([&] { return m_other->isManaged(w); });
        return w;
    }

    std::unique_ptr<xtest::XClient> m_other;
    std::unique_ptr<platform::X11WindowSystem> m_windows;
};

int main(int argc, char** argv) {
    // openbox manages the windows from the start.
    return xtest::RunOnOwnServer<TstMainWindowX11>(argc, argv, true, g_server, g_whyNoServer);
}

#include "tst_mainwindowx11.moc"
