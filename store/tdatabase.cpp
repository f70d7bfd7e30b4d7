// The connection, the query result buffer, statement execution and the list loaders.
#include "tdatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "databasefile.h"
#include "errortext.h"

#include "messagetext.h"
#include "statement.h"

bool DatabaseError::IsBusy() const { return (FCode & 0xFF) == SQLITE_BUSY; }

std::string ListItemText(const std::string& text, bool field) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == 0 || c == 0x7F) out += c == 0 ? kReplacement : (field ? " " : "\x7F");
      else if (field && c == '|') out += '/';
      else if (field && c < 0x20) out += ' ';
      else out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The length of a well-formed sequence starting here, or 0.
    std::size_t length = 0;
    unsigned cp = 0, min = 0;
    if (c >= 0xC2 && c <= 0xDF) length = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) length = 3, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) length = 4, cp = c & 0x07, min = 0x10000;
    if (length != 0 && i + length <= n) {
      for (std::size_t k = 1; k < length && length != 0; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80) length = 0;
        else cp = (cp << 6) | (d & 0x3F);
      }
      if (length != 0 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) length = 0;
    } else {
      length = 0;
    }
    if (length == 0) {
      out += kReplacement;  // one replacement per byte that is not part of a character
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::string ValueColumnName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "c%02d", k);
  return name;
}

// The parameter table as schema.sql creates it (a test holds the two to the same text).
const char* const kParameterTableSql =
    "CREATE TABLE IF NOT EXISTS parametros (\n"
    "  pid INTEGER PRIMARY KEY,\n"
    "  eid INTEGER NOT NULL,\n"
    "  position INTEGER NOT NULL,\n"
    "  name TEXT NOT NULL,\n"
    "  start REAL,\n"
    "  fixed INTEGER NOT NULL DEFAULT 0,\n"
    "  lower REAL,\n"
    "  upper REAL\n"
    ");\n"
    "CREATE INDEX IF NOT EXISTS parametros_eid ON parametros(eid);\n";

TDatabase::~TDatabase() { Close(); }

void TDatabase::Close() {
  if (FConnection != nullptr) {
    sqlite3_close_v2(FConnection);
    FConnection = nullptr;
  }
}

sqlite3* TDatabase::Connection() const {
  if (FConnection == nullptr)
    throw DatabaseError(FillText(TranslateText("Store", "Sem conexão com o banco de dados %1."), {FDatabase}));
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
  FDamage.clear();
  if (FProtocol != "sqlite-3") {
    FLastError = FillText(TranslateText("Store", "Protocolo de banco de dados desconhecido: %1"), {FProtocol});
    return false;
  }
  if (FDatabase.empty()) {
    FLastError = TranslateText("Store", "Nenhum arquivo de banco de dados foi informado.");
    return false;
  }
  // Looked at read-only first: a file that is not the program's database is never written to.
  if (const std::string problem = DatabaseFileProblem(FDatabase); !problem.empty()) {
    FLastError = FillText(TranslateText("Store", "Não foi possível abrir o banco de dados %1: %2"), {FDatabase, problem});
    return false;
  }
  // Never SQLITE_OPEN_CREATE: the file is delivered with its tables, and a missing file must be
  // reported instead of silently replaced by an empty database.
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(FDatabase.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    // The timeout comes before the first statement: reading the schema waits for a writer in
    // another program exactly as every later statement does.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Opening is lazy; reading the schema shows whether the file is a database at all.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(FDatabase, ec);
    FDamage = DatabaseDamage(db, ec ? 0 : static_cast<std::int64_t>(size), &rc);
    if (!FDamage.empty()) {
      sqlite3_close_v2(db);
      db = nullptr;
      if (!FAllowDamaged) {
        FLastError = FillText(TranslateText("Store", "O banco de dados %1 está danificado e não foi aberto para evitar perder mais dados (%2)."), {FDatabase, FDamage}) + " " + DamagedDatabaseAdvice();
        return false;
      }
      // Read-only: nothing is ever written to a damaged file.
      rc = sqlite3_open_v2(FDatabase.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }
  }
  if (rc != SQLITE_OK) {
    FLastError = FillText(TranslateText("Store", "Não foi possível abrir o banco de dados %1: %2"), {FDatabase, db != nullptr ? DatabaseMessage(db, rc) : std::string(sqlite3_errstr(rc))});
    sqlite3_close_v2(db);
    return false;
  }
  // A database made before parameter tables gets its empty table; nothing else is touched. A file
  // that cannot be written keeps working without one.
  if (FDamage.empty()) sqlite3_exec(db, kParameterTableSql, nullptr, nullptr, nullptr);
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
  if (raw == nullptr) throw DatabaseError(TranslateText("Store", "Consulta vazia."));
  sqlite3_stmt* rest = nullptr;
  bool more = sqlite3_prepare_v2(db, tail, -1, &rest, nullptr) != SQLITE_OK || rest != nullptr;
  sqlite3_finalize(rest);
  if (more || !sqlite3_stmt_readonly(raw)) {
    sqlite3_finalize(raw);
    throw DatabaseError(FillText(TranslateText("Store", "Uma consulta deve ser um único comando SELECT: %1"), {sql}));
  }

  std::vector<std::string> values;
  int columns = sqlite3_column_count(raw);
  int rows = 0;
  for (;;) {
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      std::string message = DatabaseMessage(db, rc);
      sqlite3_finalize(raw);
      throw DatabaseError(message, rc);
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
      std::string message = DatabaseMessage(db, rc);
      sqlite3_finalize(raw);
      throw DatabaseError(message, rc);
    }
    sqlite3_finalize(raw);
  }
}

// The item texts are put together here from the separate columns, not taken from the SQL
// concatenation: a stored name may hold a NUL byte, bytes that are not UTF-8 or a "|" written by
// another program, and none of these may cut an item or move its fields.

EquationLists TDatabase::LoadEquationLists() {
  RunQuery("SELECT pid||'|'||name||'|'||equation, name, pid, equation FROM equacoes ORDER BY pid");
  EquationLists lists;
  for (int r = 1; r <= FQueryRowCount; ++r) {
    const std::string name = ListItemText(QueryCell(r, 1), true);
    lists.Items.push_back(QueryCell(r, 2) + "|" + name + "|" + ListItemText(QueryCell(r, 3), false));
    lists.Names.push_back(name);
  }
  return lists;
}

ProfileSources TDatabase::LoadProfileSources() {
  RunQuery(
      "SELECT pid, name||' - '||colcount||' parâmetros / '||rowcount||' linhas',params, name, colcount, rowcount "
      "FROM perfis ORDER BY pid");
  ProfileSources sources;
  for (int r = 1; r <= FQueryRowCount; ++r) {
    sources.ProfileParams.push_back(QueryCell(r, 0));
    sources.ProfileParams.push_back(ListItemText(QueryCell(r, 2), false));
    sources.Items.push_back(FillText(TranslateText("Store", "%1 - %2 parâmetros / %3 linhas"), {ListItemText(QueryCell(r, 3), true), QueryCell(r, 4), QueryCell(r, 5)}));
  }
  return sources;
}

std::vector<std::string> TDatabase::LoadProfileLists() {
  RunQuery("SELECT pid||'|'||name||'|'||colcount||'-'||rowcount, pid, name, colcount, rowcount FROM perfis ORDER BY pid");
  std::vector<std::string> items;
  for (int r = 1; r <= FQueryRowCount; ++r)
    items.push_back(QueryCell(r, 1) + "|" + ListItemText(QueryCell(r, 2), true) + "|" + QueryCell(r, 3) + "-" +
                    QueryCell(r, 4));
  return items;
}
