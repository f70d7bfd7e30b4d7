// The equation library: saving, overwriting and deleting named equations, and their parameter tables.
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <set>

#include "messagetext.h"
#include "statement.h"
#include "tdatabase.h"

// The stamp covers the equation text alone; the name is compared separately when an overwrite is
// checked.
std::string EquationStamp(const std::string& equation) {
  ContentDigest digest;
  digest.Add(equation, false);
  return digest.Text();
}

std::int64_t TDatabase::SaveEquation(const std::string& name, const std::string& equation, std::int64_t replaceId) {
  // A negative replaceId means a new equation. Otherwise the identity carries an empty stamp, and
  // because saved is null InsertEquation checks only that the id still has this name, never the
  // stamp.
  if (replaceId < 0) return InsertEquation(name, equation, nullptr, nullptr);
  const StoredIdentity replaced{replaceId, name, std::string()};
  return InsertEquation(name, equation, &replaced, nullptr);
}

StoredIdentity TDatabase::SaveEquation(const std::string& name, const std::string& equation,
                                       const StoredIdentity& loaded) {
  StoredIdentity saved;
  // Passing &saved makes InsertEquation compare the stored text's stamp with loaded.Stamp before
  // overwriting, and fill saved with the new id, name and stamp.
  InsertEquation(name, equation, loaded.Id >= 0 ? &loaded : nullptr, &saved);
  return saved;
}

StoredIdentity TDatabase::SaveEquation(const std::string& name, const std::string& equation,
                                       const StoredIdentity& loaded, const std::vector<EquationParameter>& parameters) {
  StoredIdentity saved;
  // Here the given table replaces the old parameter rows instead of the old rows moving to the new
  // id.
  InsertEquation(name, equation, loaded.Id >= 0 ? &loaded : nullptr, &saved, &parameters);
  return saved;
}

namespace {

// Refuses a parameter table that cannot be stored, before anything is written; `tail` says what
// was not written.
void CheckParameters(const std::vector<EquationParameter>& parameters, const std::string& tail) {
  // Parameters are checked in table order, so the first faulty one is reported; duplicate names
  // are compared exactly, case included.
  std::set<std::string> names;
  for (const auto& p : parameters) {
    if (p.Name.empty()) throw DatabaseError(TranslateText("Store", "Um parâmetro da tabela não tem nome.") + tail);
    if (!names.insert(p.Name).second) throw DatabaseError(FillText(TranslateText("Store", "O parâmetro '%1' aparece duas vezes."), {p.Name}) + tail);
    // An unset value passes; only a set one must be finite, so NaN and infinities are refused.
    for (const auto* value : {&p.Start, &p.Lower, &p.Upper}) {
      if (*value && !std::isfinite(**value))
        throw DatabaseError(FillText(TranslateText("Store", "O parâmetro '%1' tem um valor que não é um número finito."), {p.Name}) + tail);
    }
    // Bounds are compared only when both are set; equal bounds pass.
    if (p.Lower && p.Upper && *p.Lower > *p.Upper)
      throw DatabaseError(FillText(TranslateText("Store", "O limite inferior do parâmetro '%1' é maior que o superior."), {p.Name}) + tail);
  }
}

void BindOptional(Statement& statement, int index, const std::optional<double>& value) {
  // An unset value binds nothing, so the index keeps whatever was bound before; WriteParameters
  // clears the bindings first so it is NULL.
  if (value) statement.BindDouble(index, *value);
}

// Replaces the equation's parameter table, inside the caller's transaction.
void WriteParameters(sqlite3* db, std::int64_t equationId, const std::vector<EquationParameter>& parameters) {
  {
    // Deleting first means no rows of a longer old table survive beside the new ones.
    Statement clear(db, "DELETE FROM parametros WHERE eid = ?");
    clear.BindInt(1, equationId);
    clear.Run();
  }
  Statement insert(db, "INSERT INTO parametros(eid,position,name,start,fixed,lower,upper) VALUES(?,?,?,?,?,?,?)");
  for (size_t i = 0; i < parameters.size(); ++i) {
    const auto& p = parameters[i];
    sqlite3_clear_bindings(insert.Handle());  // the unset bounds and start are NULL
    insert.BindInt(1, equationId);
    // position is the 0-based index in the vector; LoadEquationParameters sorts by it to give the
    // rows back in this order.
    insert.BindInt(2, static_cast<long long>(i));
    insert.BindText(3, p.Name);
    BindOptional(insert, 4, p.Start);
    insert.BindInt(5, p.Fixed ? 1 : 0);
    BindOptional(insert, 6, p.Lower);
    BindOptional(insert, 7, p.Upper);
    insert.Run();
  }
}

}  // namespace

std::int64_t TDatabase::InsertEquation(const std::string& name, const std::string& equation,
                                       const StoredIdentity* replaced, StoredIdentity* saved,
                                       const std::vector<EquationParameter>* parameters) {
  if (name.empty()) throw DatabaseError(TranslateText("Store", "Informe um nome para a equação."));
  // List items are "id|name|equation" and readers split at the first two "|".
  if (name.find('|') != std::string::npos)
    throw DatabaseError(FillText(TranslateText("Store", "O nome da equação não pode conter \"|\": %1"), {name}));
  // The table is checked before the transaction opens, so a bad table throws without touching the
  // file.
  if (parameters != nullptr) CheckParameters(*parameters, " " + TranslateText("Store", "Nada foi gravado."));
  sqlite3* db = Connection();
  // Every change below runs inside this transaction and is committed only at the end.
  Transaction transaction(db);
  if (replaced != nullptr) {
    // The id must still name the equation that was loaded; otherwise nothing is deleted.
    const std::string id = std::to_string(replaced->Id);
    const std::string shown = ListItemText(replaced->Name, true);
    const std::string tail = " " + TranslateText("Store", "Nada foi apagado; salve-a como uma nova equação.");
    Statement stored(db, "SELECT name, equation FROM equacoes WHERE pid = ?");
    stored.BindInt(1, replaced->Id);
    if (!stored.Step())
      throw DatabaseError(FillText(TranslateText("Store", "A equação '%1' (id %2) não existe mais no banco de dados."), {shown, id}) + tail);
    if (stored.ColumnText(0) != replaced->Name)
      throw DatabaseError(FillText(TranslateText("Store", "O id %1 agora pertence a outra equação ('%2'), não a '%3'."), {id, ListItemText(stored.ColumnText(0), true), shown}) + tail);
    // The stamp is compared only when saved is given, as the StoredIdentity overloads do; the
    // id-only overload has no stamp to compare.
    if (saved != nullptr && EquationStamp(stored.ColumnText(1)) != replaced->Stamp)
      throw DatabaseError(FillText(TranslateText("Store", "A equação '%1' (id %2) foi alterada ou substituída no banco de dados depois de carregada."), {shown, id}) + tail);
    // id comes from std::to_string of an integer, so the SQL text holds only digits and a sign
    // there.
    ExecSql("DELETE FROM equacoes WHERE pid = " + id + ";");
  }
  // The new id is one past the largest, so an overwritten equation moves to a new id. Example:
  // with ids 3 and 7, overwriting 7 deletes it first, MAX is 3, and the equation is stored as 4.
  std::int64_t newId = 1;
  {
    Statement largest(db, "SELECT MAX(pid) FROM equacoes");
    if (largest.Step() && !largest.IsNull(0)) {
      // Adding one to the largest int64 would overflow, so that case is refused with a message.
      if (largest.ColumnInt(0) >= std::numeric_limits<std::int64_t>::max())
        throw DatabaseError(FillText(TranslateText("Store", "Não há mais ids livres para equações: o maior id em equacoes já é %1. Nada foi gravado."), {std::to_string(largest.ColumnInt(0))}));
      newId = largest.ColumnInt(0) + 1;
    }
  }
  Statement insert(db, "INSERT INTO equacoes(pid,name,equation) VALUES(?,?,?)");
  insert.BindInt(1, newId);
  insert.BindText(2, name);
  insert.BindText(3, equation);
  insert.Run();
  if (parameters != nullptr) {
    // The equation and its new table are one change: the old table goes in the same transaction.
    if (replaced != nullptr) {
      Statement clear(db, "DELETE FROM parametros WHERE eid = ?");
      clear.BindInt(1, replaced->Id);
      clear.Run();
    }
    WriteParameters(db, newId, *parameters);
  } else if (replaced != nullptr) {
    // The overwritten equation's parameter table goes with it to its new id.
    Statement move(db, "UPDATE parametros SET eid = ? WHERE eid = ?");
    move.BindInt(1, newId);
    move.BindInt(2, replaced->Id);
    move.Run();
  }
  // The stamp is taken from the text just written, so it equals what a later LoadEquation computes
  // for it.
  if (saved != nullptr) *saved = StoredIdentity{newId, name, EquationStamp(equation)};
  transaction.Commit();
  return newId;
}

StoredEquation TDatabase::LoadEquation(std::int64_t id) {
  Statement stored(Connection(), "SELECT name, equation FROM equacoes WHERE pid = ?");
  stored.BindInt(1, id);
  if (!stored.Step()) throw DatabaseError(FillText(TranslateText("Store", "A equação %1 não existe."), {std::to_string(id)}));
  StoredEquation equation;
  equation.Equation = stored.ColumnText(1);
  // The identity pairs the stored name with the stamp of the stored text, which a later overwrite
  // compares against the file.
  equation.Identity = StoredIdentity{id, stored.ColumnText(0), EquationStamp(equation.Equation)};
  return equation;
}

void TDatabase::DeleteEquation(std::int64_t id) {
  Transaction transaction(Connection());
  const std::string pid = std::to_string(id);
  // Parameter rows go first, then the equation; an id that does not exist removes no rows and
  // raises nothing here.
  ExecSql("DELETE FROM parametros WHERE eid = " + pid + "; DELETE FROM equacoes WHERE pid = " + pid + ";");
  transaction.Commit();
}

namespace {

// A NULL column becomes an unset value, so a bound absent in the file stays absent instead of
// reading as 0.
std::optional<double> OptionalColumn(const Statement& row, int column) {
  if (row.IsNull(column)) return std::nullopt;
  return sqlite3_column_double(row.Handle(), column);
}

}  // namespace

std::vector<EquationParameter> TDatabase::LoadEquationParameters(std::int64_t equationId) {
  {
    // A read-only file from before parameter tables has none to give.
    Statement table(Connection(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'parametros'");
    // Without the table the result is empty rather than an error.
    if (!table.Step()) return {};
  }
  Statement rows(Connection(),
                 "SELECT name, start, fixed, lower, upper FROM parametros WHERE eid = ? ORDER BY position, pid");
  rows.BindInt(1, equationId);
  std::vector<EquationParameter> parameters;
  while (rows.Step()) {
    EquationParameter p;
    p.Name = rows.ColumnText(0);
    p.Start = OptionalColumn(rows, 1);
    // Any nonzero fixed value counts as fixed.
    p.Fixed = rows.ColumnInt(2) != 0;
    p.Lower = OptionalColumn(rows, 3);
    p.Upper = OptionalColumn(rows, 4);
    parameters.push_back(std::move(p));
  }
  return parameters;
}

void TDatabase::SaveEquationParameters(std::int64_t equationId, const std::vector<EquationParameter>& parameters) {
  const std::string tail = " " + TranslateText("Store", "A tabela de parâmetros não foi gravada.");
  CheckParameters(parameters, tail);
  sqlite3* db = Connection();
  Transaction transaction(db);
  {
    // The existence check runs inside the write transaction, so the check and the write see the
    // same state of the file.
    Statement exists(db, "SELECT 1 FROM equacoes WHERE pid = ?");
    exists.BindInt(1, equationId);
    if (!exists.Step()) throw DatabaseError(FillText(TranslateText("Store", "A equação %1 não existe."), {std::to_string(equationId)}) + tail);
  }
  WriteParameters(db, equationId, parameters);
  transaction.Commit();
}
