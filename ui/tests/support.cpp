// The throw-away test database.
#include "support.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TTestDatabase::TTestDatabase() : FPath(FDir.path() + "/parvela.s3db") { Exec(ReadFile(PARVELA_SCHEMA_SQL)); }

void TTestDatabase::Exec(const std::string& sql) const {
  sqlite3* db = nullptr;
  if (sqlite3_open(FPath.toStdString().c_str(), &db) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(message);
  }
  // One transaction for the whole text: a fixture of a few hundred statements then costs one write
  // to disk instead of one per statement.
  char* error = nullptr;
  const std::string wrapped = "BEGIN;\n" + sql + "\n;COMMIT;";
  if (sqlite3_exec(db, wrapped.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "sqlite error";
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    throw std::runtime_error(message);
  }
  sqlite3_close(db);
}
