#pragma once

#include <QString>

// The five operations through which the whole program touches MERIDOLA.INI.
// The path is formed afresh for every call; nothing is cached.
namespace settings {

// The folder that holds MERIDOLA.INI (platform::services().settingsDir); empty when the
// adaptor knows none, and then every read gives its default and every write is lost.
QString WindowsDir();
// WindowsDir() + "/MERIDOLA.INI", or empty when WindowsDir() is.
QString IniPath();

// Leading blanks skipped, decimal digits; 0 for a missing file, section or key, a value that
// does not begin with a number, or a negative one. At most 32767 (the settings are 16-bit).
int ReadIniInt(const QString& section, const QString& key);

// At most 127 characters; `deflt` when the file, section or key is missing.
QString ReadIniText(const QString& section, const QString& key, const QString& deflt);

// Creates the folder, file, section and key as needed; replaces the file atomically. CR, LF
// and NUL in the names and the value are written as blanks. The result is not reported: a
// failed write leaves the old file as it was.
void WriteIniText(const QString& section, const QString& key, const QString& value);

// Beep and the warning box when the file cannot be opened for reading; the caller goes on.
void CheckIniFile();

// The caption and text of CheckIniFile's warning (lines separated by platform::LineBreak).
QString MissingIniCaption();
QString MissingIniText();

} // namespace settings
