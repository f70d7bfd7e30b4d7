// Small owners of SQLite statements and transactions, for the store's own sources.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "errortext.h"
#include "messagetext.h"
#include "tdatabase.h"

// The message for a failing statement: a sentence saying what happened and what to do, with the
// database's own text after it (that text alone for a statement the database rejects).
inline std::string DatabaseMessage(sqlite3* db, int rc) { return DatabaseErrorText(rc, sqlite3_errmsg(db)); }

// Raises the database's current error.
[[noreturn]] inline void ThrowDatabaseError(sqlite3* db) {
  const int rc = sqlite3_extended_errcode(db);
  throw DatabaseError(DatabaseMessage(db, rc), rc);
}

// One prepared statement, finalized on destruction.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
      ThrowDatabaseError(db);
    if (stmt_ == nullptr) throw DatabaseError("Comando SQL vazio.");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void BindInt(int index, long long value) { Check(sqlite3_bind_int64(stmt_, index, value)); }
  void BindDouble(int index, double value) { Check(sqlite3_bind_double(stmt_, index, value)); }
  void BindText(int index, const std::string& text) {
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }

  // Advances to the next row: true while there is one, false when done.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    ThrowDatabaseError(db_);
  }
  // Runs a statement that returns no rows of interest, then makes it ready for new bindings.
  void Run() {
    while (Step()) {
    }
    sqlite3_reset(stmt_);
  }

  long long ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  sqlite3_stmt* Handle() const { return stmt_; }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) ThrowDatabaseError(db_);
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A 64-bit FNV-1a digest of stored texts, each kept apart from the next by its length, for the
// stamps of StoredIdentity.
class ContentDigest {
 public:
  void Add(std::string_view text, bool isNull) {
    const std::string head = (isNull ? "N" : "T") + std::to_string(text.size()) + ":";
    Mix(head);
    Mix(text);
  }
  std::string Text() const {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15, shift = 0; i >= 0; --i, shift += 4) out[static_cast<std::size_t>(i)] = digits[(hash_ >> shift) & 0xF];
    return out;
  }

 private:
  void Mix(std::string_view bytes) {
    for (char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 1099511628211ULL;
    }
  }
  unsigned long long hash_ = 14695981039346656037ULL;
};

// A read transaction: the statements run inside it see one state of the file, also when another
// program commits in between. Nothing to commit, so it simply ends on destruction. Does nothing
// inside a transaction that is already open.
class ReadTransaction {
 public:
  explicit ReadTransaction(sqlite3* db) : db_(db) {
    if (sqlite3_get_autocommit(db) == 0) return;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) ThrowDatabaseError(db);
    open_ = true;
  }
  ~ReadTransaction() {
    if (open_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  sqlite3* db_;
  bool open_ = false;
};

// A write transaction: rolled back on destruction unless committed, so that an operation that
// fails half-way leaves the database as it was.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit() {
    Exec("COMMIT");
    done_ = true;
  }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ThrowDatabaseError(db_);
  }
  sqlite3* db_;
  bool done_ = false;
};
