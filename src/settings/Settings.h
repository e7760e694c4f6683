#pragma once

#include <QString>

// The five operations through which the whole program touches MERIDOLA.INI.
// The path is formed afresh for every call, and every call reads the file afresh, except the
// reads made while a SnapshotScope lives.
//
// Only a regular file is read (a FIFO, a device or a folder of that name "cannot be read":
// every read gives its default), at most 256 MiB of it, and a file that cannot be read whole
// is never written.
namespace platform {
class Feedback;
class SettingsDir;
} // namespace platform

namespace settings {

// Where the settings folder comes from: set once by the program's start-up (tests: a fake),
// before the first read. Not owned.
void UseSettingsDir(const platform::SettingsDir* dir);

// The folder that holds MERIDOLA.INI (the SettingsDir in use); empty when the adaptor knows
// none, and then every read gives its default and every write is lost.
QString WindowsDir();
// WindowsDir() + "/MERIDOLA.INI", or empty when WindowsDir() is.
QString IniPath();

// Leading blanks skipped, decimal digits; 0 for a missing file, section or key, a value that
// does not begin with a number, or a negative one. At most 32767 (the settings are 16-bit).
int ReadIniInt(const QString& section, const QString& key);

// A flag, on when nonzero: as ReadIniInt, but a negative number keeps its sign ("-1" is on).
int ReadIniFlag(const QString& section, const QString& key);

// At most 127 characters (as the user sees them); `deflt` when the file, section or key is
// missing.
QString ReadIniText(const QString& section, const QString& key, const QString& deflt);

// Creates the folder, file, section and key as needed. CR, LF and NUL in the names and the
// value are written as blanks. Only the bytes of the one line that changes (or is added) differ
// from the file as it was. The file is replaced atomically (a new file, then a rename), keeping
// the owner and mode of the old one; where no new file can be made beside it (a read-only
// folder, a symlink into one) but the file itself is writable, it is written in place. A
// failed write (no room, no right to write, over the file-size limit, whose signal the first
// write ignores for the rest of the process) leaves the old file as it was, byte for byte,
// and says why.
struct WriteResult {
    bool ok = true;
    QString path;   // the file
    QString reason; // the system's text for what failed, when it failed
};
WriteResult WriteIniText(const QString& section, const QString& key, const QString& value);

// Beep and the warning box through `feedback` when the file cannot be read; the caller goes on.
void CheckIniFile(platform::Feedback& feedback);

// While one lives, ReadIniInt, ReadIniFlag, ReadIniText and CheckIniFile read the file once
// and look every key of the key table's sections up in that one reading, for a group of reads
// that belong to one moment (the start-up's load of the options). A read of another section
// reads that section afresh and leaves the scope's reading as it is. Every write drops the
// reading, so the next read takes the file afresh, as does the first read after the last scope
// ends. Scopes nest; user-interface thread only.
class SnapshotScope {
public:
    SnapshotScope();
    ~SnapshotScope();
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;
};

// Removes what an interrupted write of an earlier run left in WindowsDir(): regular files of
// this user's named "MERIDOLA.INI." and six letters of both cases, the names QSaveFile gives its
// temporary files (a single-case leftover stays, as would a user's "MERIDOLA.INI.backup"). Call
// it only while holding the single-instance lock, when no other copy can be writing.
void RemoveLeftoverTemporaries();

// The caption and text of CheckIniFile's warning (lines separated by platform::LineBreak).
QString MissingIniCaption();
QString MissingIniText();

} // namespace settings
