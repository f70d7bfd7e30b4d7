#include "databasefile.h"

#include <sqlite3.h>

#include <cerrno>
#include <set>
#include <sys/stat.h>

#include "errortext.h"
#include "messagetext.h"
#include "tdatabase.h"

std::string DatabaseFileProblem(const std::string& path) {
  if (path.empty()) return TranslateText("Store", "Nenhum arquivo foi informado.");
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return TranslateText("Store", "O arquivo não existe.");
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::set<std::string> tables;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) tables.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(statement);
  }
  std::string problem;
  if (rc != SQLITE_OK) {
    const std::string library = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    // A file that is not a database at all is told as such, not as a damaged one.
    const std::string sentence = (code & 0xFF) == SQLITE_NOTADB ? library : DatabaseErrorText(code, library);
    problem = sentence != library ? sentence : FillText(TranslateText("Store", "O arquivo não pode ser aberto como banco de dados: %1."), {library});
  }
  sqlite3_close_v2(db);
  if (!problem.empty()) return problem;
  for (const char* table : {"perfis", "dados", "equacoes"})
    if (tables.count(table) == 0)
      return FillText(TranslateText("Store", "O arquivo não é um banco de dados do Parvela: falta a tabela '%1'."), {table});
  return {};
}

std::string DatabaseDamage(sqlite3* db, std::int64_t fileSize, int* checkFailure) {
  // The check names at most this many faults; the first few say enough.
  constexpr int kShown = 3;
  const std::string sql = fileSize <= kFullCheckLimitBytes ? "PRAGMA integrity_check(" + std::to_string(kShown) + ")"
                                                           : "PRAGMA quick_check(" + std::to_string(kShown) + ")";
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  std::string found;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) break;
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // One result may hold several lines; "*** in database main ***" only names the schema.
    std::string rest = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string line = rest.substr(0, end);
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
      if (line.empty() || line == "ok" || line.rfind("***", 0) == 0) continue;
      found += (found.empty() ? "" : "; ") + line;
    }
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE && found.empty()) {
    const int primary = rc & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR) {
      // The check itself failed: a page it had to read is unreadable.
      found = sqlite3_errmsg(db);
    } else if (checkFailure != nullptr) {
      // Not a verdict on the file (another program's lock, memory): the caller reports it.
      *checkFailure = rc;
    }
  }
  return found;
}
