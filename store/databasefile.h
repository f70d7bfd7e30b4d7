// A look at a file before the program uses it as its database.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

// Why the file at path cannot serve as the program's database, as a message for the user; empty
// when it can. The file is opened read-only and nothing in it is changed: it must exist, be an
// SQLite database, and hold the tables perfis, dados and equacoes.
std::string DatabaseFileProblem(const std::string& path);

// Files up to this size get SQLite's full integrity check when they are opened; larger ones the
// quicker check, which leaves out the comparison of indexes with their tables (the full check of
// a 27 MB file takes about a second, paid at every start of parvela-fit).
inline constexpr std::int64_t kFullCheckLimitBytes = 4LL << 20;

// What SQLite's check finds wrong in the open database (its first lines), or empty when the file
// is whole. `fileSize` chooses the check (kFullCheckLimitBytes). Reads only. When the check could
// not run for a reason that says nothing about the file (another program's lock past the busy
// timeout, memory), the result is empty and `checkFailure`, when given, receives the SQLite code.
std::string DatabaseDamage(sqlite3* db, std::int64_t fileSize, int* checkFailure = nullptr);
