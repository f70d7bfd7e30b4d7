// The data store: one SQLite connection, the query result buffer, list loaders, profiles and equations.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// The name of the database file that lives next to the executable.
inline constexpr const char* kDatabaseFileName = "parvela.s3db";

// An error of the data store. what() is the text to show the user: the database's own message for
// a failing statement, or a message saying what is wrong with the data and where.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  DatabaseError(const std::string& message, int code) : std::runtime_error(message), FCode(code) {}
  // The SQLite result code behind the error (SQLITE_BUSY when another program held the database
  // for longer than the busy timeout), or 0 for an error found by the store itself.
  int Code() const { return FCode; }
  bool IsBusy() const;

 private:
  int FCode = 0;
};

// How long a statement, opening included, waits for another program's lock before it fails
// with SQLITE_BUSY.
inline constexpr int kBusyTimeoutMs = 5000;

// The value column of parameter column k (from 1): "c01" ... "c09", "c10", ..., "c100".
std::string ValueColumnName(int k);

// A profile as a table of texts: the parameter names, and the data rows with one cell per name.
// Row numbers are not part of the table; row j of Rows is the profile's row j + 1.
struct ProfileTable {
  std::vector<std::string> Names;
  std::vector<std::vector<std::string>> Rows;
};

// What identifies one stored profile or equation as it was loaded or saved: its id, its name and
// a digest of its stored content. The tables have no creation column, so the content stands in
// for the creation: an overwrite goes ahead only while the id still names a row with the same
// name and the same content, and such a row holds nothing the caller has not seen.
struct StoredIdentity {
  std::int64_t Id = -1;
  std::string Name;
  std::string Stamp;
};

// A stored profile read back: its name and its table. The rows are the profile's rows in dados;
// when perfis.rowcount disagrees with them, Warning says so (otherwise it is empty).
struct StoredProfile {
  std::string Name;
  ProfileTable Table;
  StoredIdentity Identity;
  std::string Warning;
};

// A stored equation read back.
struct StoredEquation {
  std::string Equation;
  StoredIdentity Identity;
};

// One row of an equation's parameter table: the start value of a fit (none: the fit's default),
// whether the parameter is held at its start instead of fitted, and optional bounds.
struct EquationParameter {
  std::string Name;
  std::optional<double> Start;
  bool Fixed = false;
  std::optional<double> Lower;
  std::optional<double> Upper;
  bool operator==(const EquationParameter&) const = default;
};

// The items that LoadEquationLists gives: Items for the equation list boxes ("id|name|equation"),
// Names for the equation combo boxes, in the same order.
struct EquationLists {
  std::vector<std::string> Items;
  std::vector<std::string> Names;
};

// The items that LoadProfileSources gives: Items for the data-source combo boxes
// ("name - n parâmetros / m linhas"), and ProfileParams with two entries per item, the profile's
// id and its params text.
struct ProfileSources {
  std::vector<std::string> Items;
  std::vector<std::string> ProfileParams;
};

// The connection to parvela.s3db and the operations every page uses. Statements run one at a time
// on the caller's thread. Failing statements raise DatabaseError; the connection stays usable.
class TDatabase {
 public:
  TDatabase() = default;
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  // --- connection ---

  // Stores the settings; does not connect. Only the protocol "sqlite-3" is known; host, port, user
  // and password mean nothing to SQLite and are only kept.
  void SetConnectionParams(const std::string& host, int port, const std::string& database,
                           const std::string& user, const std::string& password,
                           const std::string& protocol);
  // Closes the connection if it is open and opens the database file again. The file must exist:
  // it is never created here. Returns false on any failure; LastError() then says why, naming the
  // file.
  //
  // The file is looked at read-only first and refused, unchanged, unless it is a Parvela database
  // (DatabaseFileProblem). Then SQLite checks it (DatabaseDamage): a damaged file is refused, and
  // Damage() says what is wrong, unless damaged files are allowed; then it is opened read-only, so
  // that nothing is ever written to it, and Damage() stays set for a warning on every output.
  bool ConnectDatabase();
  bool IsConnected() const { return FConnection != nullptr; }
  // Whether ConnectDatabase opens a damaged file (read-only) instead of refusing it.
  void SetAllowDamaged(bool allow) { FAllowDamaged = allow; }
  // What the check found wrong in the file on the last ConnectDatabase; empty when it is whole.
  const std::string& Damage() const { return FDamage; }
  const std::string& LastError() const { return FLastError; }
  const std::string& DatabasePath() const { return FDatabase; }

  // --- queries ---

  // Runs one SELECT and keeps its whole result as text: the column names, then every value row
  // after row, NULL as the empty text; nothing at all when there are no rows. On failure the
  // buffer is left empty and DatabaseError carries the database's message.
  void RunQuery(const std::string& sql);
  // Row 0 holds the column names, rows 1 to QueryRowCount() the values. The empty text for any
  // position outside the last result.
  std::string QueryCell(int row, int column) const;
  const std::vector<std::string>& QueryResult() const { return FQueryResult; }
  int QueryColCount() const { return FQueryColCount; }
  int QueryRowCount() const { return FQueryRowCount; }

  // Executes a text of one or more statements separated by ";", one after another, stopping at the
  // first that fails (DatabaseError with the database's message). No transaction is opened around
  // them: statements before the failing one stay applied.
  void ExecSql(const std::string& sql);

  // --- list loaders (each runs its SELECT through RunQuery) ---

  EquationLists LoadEquationLists();
  ProfileSources LoadProfileSources();
  // Profile items "id|name|colcount-rowcount".
  std::vector<std::string> LoadProfileLists();

  // --- profiles ---

  // The number of value columns c01, c02, ... that the table dados carries.
  int ValueColumnCount();

  // Saves the table as a new profile under name and returns its id (the largest id plus one).
  // With replaceId >= 0 the profile of that id and its rows are deleted first (an overwrite); the
  // overwrite is refused, deleting nothing, unless replaceId still names a profile called name
  // (the overload below also compares the content). Every cell must be a number; a decimal comma
  // is stored as a point. Bad cells, a table wider than dados, ids at their limit or a failing
  // statement raise DatabaseError, and then nothing is written: the delete and all inserts run in
  // one transaction.
  std::int64_t SaveProfile(const ProfileTable& table, const std::string& name, std::int64_t replaceId = -1);
  // The same, overwriting the profile that `loaded` identifies (from LoadProfile or an earlier
  // save): refused with a message, deleting nothing, when loaded.Id no longer names a profile with
  // that name and that content. With loaded.Id < 0 the table is saved as a new profile. Returns
  // the identity of the saved profile, for the next overwrite.
  StoredIdentity SaveProfile(const ProfileTable& table, const std::string& name, const StoredIdentity& loaded);
  // Reads a profile back: names from params, the rows of dados in rid order, values as the
  // database gives them, NULL as "". Both reads see one state of the file.
  StoredProfile LoadProfile(std::int64_t id);
  // Deletes the profile and all its rows.
  void DeleteProfile(std::int64_t id);

  // --- equation library ---

  // Saves the equation text unchanged under name and returns its id (the largest id plus one).
  // With replaceId >= 0 the equation of that id is deleted first, in the same transaction; the
  // overwrite is refused, deleting nothing, unless replaceId still names an equation called name.
  std::int64_t SaveEquation(const std::string& name, const std::string& equation, std::int64_t replaceId = -1);
  // The same, overwriting the equation that `loaded` identifies (from LoadEquation, EquationStamp
  // or an earlier save): refused, deleting nothing, when loaded.Id no longer names an equation
  // with that name and that text.
  StoredIdentity SaveEquation(const std::string& name, const std::string& equation, const StoredIdentity& loaded);
  // The same, storing `parameters` as the equation's parameter table in the same transaction: the
  // old equation and its table, or the new pair, never a mix. A table that cannot be stored (as
  // SaveEquationParameters refuses it) writes nothing at all.
  StoredIdentity SaveEquation(const std::string& name, const std::string& equation, const StoredIdentity& loaded,
                              const std::vector<EquationParameter>& parameters);
  StoredEquation LoadEquation(std::int64_t id);
  // Deletes the equation and its parameter table.
  void DeleteEquation(std::int64_t id);

  // The parameter table stored with an equation, in its order; empty when none was stored. An
  // overwrite of the equation (SaveEquation with a replaced id) carries the table to the new id.
  std::vector<EquationParameter> LoadEquationParameters(std::int64_t equationId);
  // Replaces the equation's parameter table, in one transaction. Refused, writing nothing, when no
  // equation has that id, a name is empty or repeated, a value is not finite, or a lower bound
  // exceeds its upper bound.
  void SaveEquationParameters(std::int64_t equationId, const std::vector<EquationParameter>& parameters);

 private:
  void Close();
  sqlite3* Connection() const;
  std::int64_t InsertProfile(const ProfileTable& table, const std::string& name, const StoredIdentity* replaced,
                             StoredIdentity* saved);
  std::int64_t InsertEquation(const std::string& name, const std::string& equation, const StoredIdentity* replaced,
                              StoredIdentity* saved, const std::vector<EquationParameter>* parameters = nullptr);

  std::string FHost;
  int FPort = 0;
  std::string FDatabase;
  std::string FUser;
  std::string FPassword;
  std::string FProtocol;
  std::string FLastError;
  bool FAllowDamaged = false;
  std::string FDamage;
  sqlite3* FConnection = nullptr;

  std::vector<std::string> FQueryResult;
  int FQueryColCount = 0;
  int FQueryRowCount = 0;
};

// The statements that create the equation parameter table when a database lacks it.
extern const char* const kParameterTableSql;

// The stamp of an equation with this text, as StoredIdentity::Stamp holds it: for a caller that
// took the text from a list item instead of LoadEquation.
std::string EquationStamp(const std::string& equation);

// A stored text made safe for a list item or a printed listing: bytes that are not UTF-8 and NUL
// bytes become U+FFFD. With `field` also "|" becomes "/" and other control characters a blank, so
// that the text cannot end or split an "id|name|..." item or a line.
std::string ListItemText(const std::string& text, bool field);

// Checks and normalises one cell for storage: blanks trimmed, "," read as ".", then a plain
// decimal number (sign, digits, optional fraction, optional exponent). Returns false for anything
// else, the empty text included.
bool ParseCellNumber(const std::string& cell, double& value);
