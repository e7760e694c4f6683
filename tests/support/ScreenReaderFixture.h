#pragma once

// The fixture of the screen-reader tests: one private session (X server, buses, registry) for
// the test program, the real program started afresh for each test function at Thursday, 24
// December 2026, 10:14:35 (libfaketime), its locale C.UTF-8, and the looks a screen reader
// takes at its tree.

#include "support/AtSpiSession.h"

#include <QObject>
#include <QTest>

#include <fstream>

class ScreenReaderFixture : public QObject {
protected:
    using Ref = atspi::Ref;

    static atspi::Session*& session() {
        static atspi::Session* s = nullptr;
        return s;
    }

    // initTestCase, init and cleanup of a test class.
    void startSession() {
        static atspi::Session s;
        std::string why;
        if (!s.start(&why))
            QSKIP(why.c_str());
        session() = &s;
        // A settings file, so that the start shows no warning about a missing one.
        std::ofstream(s.configDir() + "/MERIDOLA.INI") << "[POSITION]\nCentre=1\n";
    }
    void startProgram() {
        std::string why;
        QVERIFY2(session()->startProgram(atspi::ProgramPath().toStdString(), "@2026-12-24 10:14:35",
                                         &why),
                 why.c_str());
        QString seen;
        QVERIFY2(focusBecomes(QStringLiteral("scroll bar: Years:"), &seen), qPrintable(seen));
    }
    void stopProgram() {
        if (QTest::currentTestFailed())
            qWarning().noquote() << "The tree at the failure:\n" << tree();
        session()->stopProgram();
    }

    atspi::Reader& r() { return session()->reader(); }

    // The top-level windows of the program that show, as "role: name".
    QStringList windows() {
        QStringList out;
        for (const Ref& w : r().children(session()->application())) {
            if (r().hasState(w, atspi::Showing))
                out << r().label(w);
        }
        return out;
    }

    Ref window(const QString& role, const QString& name) {
        for (const Ref& w : r().children(session()->application())) {
            if (r().roleName(w) == role && r().name(w) == name && r().hasState(w, atspi::Showing))
                return w;
        }
        return {};
    }

    // The showing window that holds a control of this role and name.
    Ref windowWith(const QString& role, const QString& name) {
        for (const Ref& w : r().children(session()->application())) {
            if (r().hasState(w, atspi::Showing) && r().find(w, role, name))
                return w;
        }
        return {};
    }

    Ref mainWindow() { return windowWith(QStringLiteral("scroll bar"), QStringLiteral("Years:")); }

    Ref grid() {
        const auto t = r().find(mainWindow(), QStringLiteral("table"));
        return t ? *t : Ref{};
    }

    QString tree() { return r().dump(session()->application()); }

    // Waits until the focused object of the program is `expected` ("role: name").
    bool focusBecomes(const QString& expected, QString* seen, int ms = 3000) {
        const bool ok = xtest::WaitUntil(
            [&] {
                *seen = r().focused(session()->application());
                return *seen == expected;
            },
            ms);
        return ok;
    }

    bool key(const std::string& k) { return session()->keys({k}); }

    // Tabs until `target` ("role: name") has the focus, at most `presses` times; after each
    // Tab it waits for the focus to move on before it looks.
    bool tabTo(const QString& target, int presses) {
        QString seen = r().focused(session()->application());
        for (int i = 0; i < presses && seen != target; ++i) {
            const QString before = seen;
            if (!key("Tab"))
                return false;
            xtest::WaitUntil(
                [&] {
                    seen = r().focused(session()->application());
                    return seen != before;
                },
                3000);
        }
        return seen == target;
    }
};
