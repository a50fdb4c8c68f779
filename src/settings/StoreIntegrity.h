#pragma once

#include <string>

struct sqlite3;

// The store's health: SQLite's check of the whole file (the settings and the conflict log that
// shares it), and the last good copy kept beside it, "settings.db.bak" for "settings.db". The
// copy is made with SQLite's online backup, never by copying a live file, and only a copy that
// passes the check replaces the one before it.

namespace corvane {

std::string LastGoodCopyPath(const std::string& storePath);

// "" when the database passes SQLite's quick check; otherwise what is wrong, in SQLite's words.
std::string QuickCheckProblems(sqlite3* db);

// Copies the store at `storePath`, as its last commit left it, to its last good copy. The copy is
// read through a connection of its own, so what it checks is the file, not pages some open
// connection still holds. Returns "" when the copy was replaced, otherwise why the old copy was
// kept.
std::string RefreshLastGoodCopy(const std::string& storePath);

// "" when the last good copy exists, is a settings store and passes the check; otherwise why not.
std::string CheckLastGoodCopy(const std::string& storePath);

// Puts the checked last good copy back into the store through the online backup. Refused while
// any other connection has the store open: a running controller would go on from a file whose
// every page changed under it. Returns "" when the store holds the copy and passes the check.
std::string RestoreLastGoodCopy(const std::string& storePath);

// What to do about a damaged store: restore its last good copy, or, without one, start afresh.
std::string HowToRecover(const std::string& storePath);

}  // namespace corvane
