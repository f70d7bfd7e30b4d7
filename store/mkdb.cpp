// parvela-mkdb: writes a new database file from SQL texts, and leaves an existing file untouched.
//
//   parvela-mkdb <database> <sql file>...
//
// The file is built under a temporary name beside the target and renamed into place only when
// every statement has run, so a failure never leaves a half-made database where the program
// looks for its data.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

bool Exec(sqlite3* db, const std::string& sql, const std::string& where) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
  std::cerr << "parvela-mkdb: " << where << ": " << (error != nullptr ? error : sqlite3_errmsg(db)) << "\n";
  sqlite3_free(error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: parvela-mkdb <database> <sql file>...\n";
    return 2;
  }
  const fs::path target = argv[1];
  std::error_code ec;
  if (fs::exists(target, ec) || ec) {
    // The file holds the user's profiles and equations: never replace it.
    if (ec) {
      std::cerr << "parvela-mkdb: cannot check " << target << ": " << ec.message() << "\n";
      return 1;
    }
    std::cout << "parvela-mkdb: " << target.string() << " exists; left untouched\n";
    return 0;
  }

  const fs::path temporary = target.string() + ".new";
  fs::remove(temporary, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temporary.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::cerr << "parvela-mkdb: cannot create " << temporary << ": " << sqlite3_errmsg(db) << "\n";
    sqlite3_close(db);
    return 1;
  }
  bool ok = Exec(db, "BEGIN", "begin");
  for (int i = 2; ok && i < argc; ++i) {
    std::string sql;
    if (!ReadFile(argv[i], sql)) {
      std::cerr << "parvela-mkdb: cannot read " << argv[i] << "\n";
      ok = false;
    } else {
      ok = Exec(db, sql, argv[i]);
    }
  }
  ok = ok && Exec(db, "COMMIT", "commit");
  if (sqlite3_close(db) != SQLITE_OK) ok = false;
  if (ok) {
    fs::rename(temporary, target, ec);
    if (ec) {
      std::cerr << "parvela-mkdb: cannot rename to " << target << ": " << ec.message() << "\n";
      ok = false;
    }
  }
  if (!ok) {
    fs::remove(temporary, ec);
    return 1;
  }
  std::cout << "parvela-mkdb: wrote " << target.string() << "\n";
  return 0;
}
