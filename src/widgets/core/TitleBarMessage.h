#pragma once

#include "platform/WakeSources.h"
#include "platform/WindowSystem.h"
#include "widgets/core/TitleRecord.h"
#include "widgets/core/TitleText.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace platform {
struct Services;
}

namespace widgets {

// The title-bar message on other programs' windows while the main window is minimised: the
// active window's own title, then "  < ", the message, " >".
//
// At most one window carries the message, and only a window this object marked ever loses a
// marker: it gets back its title as its program stored it, byte for byte, in whatever state
// it is (hidden, withdrawn, minimised), or, where its program has retitled it meanwhile, its
// new title with only our marker taken off. A window that was never marked keeps every byte,
// whatever its title looks like.
//
// No window's own behaviour can make this busy: a marking write to a window comes at most
// once a writeGapMs; its program's renames are coalesced into one look at its title after
// that gap; a program that keeps putting its own title back over the marker (takeOffs times
// within takeOffsWithinMs) is left alone until another window has been active. Only the copy
// that holds the display's title token marks anything.
//
// Before each marking write the record in the runtime folder is brought up to date, so that
// a start after a crash gives back what the crashed run had marked (cleanUpAfterCrash).
class TitleBarMessage final : public QObject {
    Q_OBJECT

public:
    struct Timing {
        int writeGapMs = 1000;
        int takeOffs = 3;
        int takeOffsWithinMs = 10000;
    };

    // `record` empty: nothing is recorded for a later start.
    TitleBarMessage(const platform::Services& services, TitleRecord record, Timing timing,
                    QObject* parent = nullptr);
    TitleBarMessage(const platform::Services& services, TitleRecord record,
                    QObject* parent = nullptr);
    // Gives back what is marked and removes the record (an orderly end); what a killed run
    // left and cleanUpAfterCrash() has not cleaned yet stays in it.
    ~TitleBarMessage() override;

    // The main window's tick. `active`: the active window; `show`: whether the message belongs
    // on it now (the main window minimised with the message on, `active` not minimised).
    // When the active window has changed, the window that carried the message gets its title
    // back first. `style` Digital: "hh:mm am/pm"; Phrase: "It's " + timePhrase.
    void follow(platform::WindowHandle active, bool show, TitleStyle style,
                const QString& timePhrase);
    // The window that carries the message gets its title back (restore, Exit, the session's
    // end); the next follow() may mark again.
    void takeOff();
    // At start, holding the single-copy lock: every window the record of a killed run names
    // gets its title back, where it still carries exactly what was written; then the record
    // goes.
    void cleanUpAfterCrash();

    // The window that carries the message now, 0 for none.
    platform::WindowHandle marked() const { return m_mark ? m_mark->window : 0; }

private:
    struct Mark {
        platform::WindowHandle window = 0;
        QByteArray before;     // as stored before the first mark; empty: take only the marker off
        QString base;          // the title the marker was put after
        QString marker;        // "  < message >" as written
        QByteArray written;    // the title as stored after our write
        bool takenOff = false; // its program has taken this write's marker off already
    };

    // `waited`: the gap since the last write has passed (the timer that waited for it fired).
    void mark(bool waited = false);
    platform::WindowHandle target() const;
    void giveBack();
    void forget(bool keepWatching = false);
    bool backOff();
    qint64 nowMs() const;
    qint64 msUntilWriteAllowed(platform::WindowHandle w) const;
    std::optional<RecordedTitle> recorded() const;
    void saveRecord(const std::optional<RecordedTitle>& entry);
    void watchedChanged(platform::WindowHandle w, platform::WakeSources::WatchedChange change);
    void tokenChanged();

    const platform::Services& m_services;
    TitleRecord m_record;
    Timing m_timing;
    platform::WindowHandle m_active = 0; // the active window at the last tick
    bool m_show = false;
    TitleStyle m_style = TitleStyle::Phrase;
    QString m_timePhrase;
    std::optional<Mark> m_mark;
    platform::WindowHandle m_backedOff = 0;            // left alone until another window is active
    QList<qint64> m_takeOffTimes;                      // of the marked window, ms since the epoch
    QHash<platform::WindowHandle, qint64> m_lastWrite; // marking writes, ms since the epoch
    QTimer m_again;                                    // the next look at the active window's title
    QList<RecordedTitle> m_leftOver; // what a killed run left marked, until cleaned
    QString m_display;               // the display the record is kept for
};

} // namespace widgets
