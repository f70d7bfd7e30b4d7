// The connection, the query result buffer, statement execution and the list loaders.
#include "tdatabase.h"

#include <sqlite3.h>

#include <cstdio>

#include "statement.h"

std::string ValueColumnName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "c%02d", k);
  return name;
}

TDatabase::~TDatabase() { Close(); }

void TDatabase::Close() {
  if (FConnection != nullptr) {
    sqlite3_close_v2(FConnection);
    FConnection = nullptr;
  }
}

sqlite3* TDatabase::Connection() const {
  if (FConnection == nullptr)
    throw DatabaseError("Sem conexão com o banco de dados " + FDatabase + ".");
  return FConnection;
}

void TDatabase::SetConnectionParams(const std::string& host, int port, const std::string& database,
                                    const std::string& user, const std::string& password,
                                    const std::string& protocol) {
  FHost = host;
  FPort = port;
  FDatabase = database;
  FUser = user;
  FPassword = password;
  FProtocol = protocol;
}

bool TDatabase::ConnectDatabase() {
  Close();
  FLastError.clear();
  if (FProtocol != "sqlite-3") {
    FLastError = "Protocolo de banco de dados desconhecido: " + FProtocol;
    return false;
  }
  if (FDatabase.empty()) {
    FLastError = "Nenhum arquivo de banco de dados foi informado.";
    return false;
  }
  // Never SQLITE_OPEN_CREATE: the file is delivered with its tables, and a missing file must be
  // reported instead of silently replaced by an empty database.
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(FDatabase.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    // Opening is lazy; reading the schema shows whether the file is a database at all.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    FLastError = "Não foi possível abrir o banco de dados " + FDatabase + ": " +
                 (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  FConnection = db;
  return true;
}

void TDatabase::RunQuery(const std::string& sql) {
  FQueryResult.clear();
  FQueryColCount = 0;
  FQueryRowCount = 0;
  sqlite3* db = Connection();

  const char* tail = nullptr;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK)
    ThrowDatabaseError(db);
  if (raw == nullptr) throw DatabaseError("Consulta vazia.");
  sqlite3_stmt* rest = nullptr;
  bool more = sqlite3_prepare_v2(db, tail, -1, &rest, nullptr) != SQLITE_OK || rest != nullptr;
  sqlite3_finalize(rest);
  if (more || !sqlite3_stmt_readonly(raw)) {
    sqlite3_finalize(raw);
    throw DatabaseError("Uma consulta deve ser um único comando SELECT: " + sql);
  }

  std::vector<std::string> values;
  int columns = sqlite3_column_count(raw);
  int rows = 0;
  for (;;) {
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      std::string message = sqlite3_errmsg(db);
      sqlite3_finalize(raw);
      throw DatabaseError(message);
    }
    ++rows;
    for (int c = 0; c < columns; ++c) {
      const unsigned char* text = sqlite3_column_text(raw, c);
      values.emplace_back(text == nullptr ? std::string()
                                          : std::string(reinterpret_cast<const char*>(text),
                                                        static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
    }
  }
  if (rows > 0) {
    FQueryResult.reserve(values.size() + static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) FQueryResult.emplace_back(sqlite3_column_name(raw, c));
    for (std::string& v : values) FQueryResult.push_back(std::move(v));
  }
  sqlite3_finalize(raw);
  FQueryColCount = columns;
  FQueryRowCount = rows;
}

std::string TDatabase::QueryCell(int row, int column) const {
  // A column past the last one would otherwise read the next row's first values.
  if (row < 0 || column < 0 || column >= FQueryColCount) return std::string();
  std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(FQueryColCount) +
                      static_cast<std::size_t>(column);
  if (index >= FQueryResult.size()) return std::string();
  return FQueryResult[index];
}

void TDatabase::ExecSql(const std::string& sql) {
  sqlite3* db = Connection();
  const char* next = sql.c_str();
  const char* end = next + sql.size();
  while (next < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, next, static_cast<int>(end - next), &raw, &tail) != SQLITE_OK)
      ThrowDatabaseError(db);
    next = tail;
    if (raw == nullptr) continue;  // blanks or a comment only
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
      std::string message = sqlite3_errmsg(db);
      sqlite3_finalize(raw);
      throw DatabaseError(message);
    }
    sqlite3_finalize(raw);
  }
}

EquationLists TDatabase::LoadEquationLists() {
  RunQuery("SELECT pid||'|'||name||'|'||equation, name FROM equacoes ORDER BY pid");
  EquationLists lists;
  for (int r = 1; r <= FQueryRowCount; ++r) {
    lists.Items.push_back(QueryCell(r, 0));
    lists.Names.push_back(QueryCell(r, 1));
  }
  return lists;
}

ProfileSources TDatabase::LoadProfileSources() {
  RunQuery(
      "SELECT pid, name||' - '||colcount||' parâmetros / '||rowcount||' linhas',params FROM perfis "
      "ORDER BY pid");
  ProfileSources sources;
  for (int r = 1; r <= FQueryRowCount; ++r) {
    sources.ProfileParams.push_back(QueryCell(r, 0));
    sources.ProfileParams.push_back(QueryCell(r, 2));
    sources.Items.push_back(QueryCell(r, 1));
  }
  return sources;
}

std::vector<std::string> TDatabase::LoadProfileLists() {
  RunQuery("SELECT pid||'|'||name||'|'||colcount||'-'||rowcount FROM perfis ORDER BY pid");
  std::vector<std::string> items;
  for (int r = 1; r <= FQueryRowCount; ++r) items.push_back(QueryCell(r, 0));
  return items;
}
