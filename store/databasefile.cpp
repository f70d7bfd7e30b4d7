#include "databasefile.h"
#include "messagetext.h"

#include <sqlite3.h>

#include <set>

std::string DatabaseFileProblem(const std::string& path) {
  if (path.empty()) return TranslateText("Store", "Nenhum arquivo foi informado.");
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::set<std::string> tables;
  if (rc == SQLITE_OK) {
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
  if (rc != SQLITE_OK)
    problem = FillText(TranslateText("Store", "O arquivo não pode ser aberto como banco de dados: %1."), {std::string(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc))});
  sqlite3_close_v2(db);
  if (!problem.empty()) return problem;
  for (const char* table : {"perfis", "dados", "equacoes"})
    if (tables.count(table) == 0)
      return FillText(TranslateText("Store", "O arquivo não é um banco de dados do Parvela: falta a tabela '%1'."), {table});
  return {};
}
