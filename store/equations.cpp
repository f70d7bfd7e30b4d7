// The equation library: saving, overwriting and deleting named equations.
#include <sqlite3.h>

#include <limits>

#include "statement.h"
#include "tdatabase.h"

std::string EquationStamp(const std::string& equation) {
  ContentDigest digest;
  digest.Add(equation, false);
  return digest.Text();
}

std::int64_t TDatabase::SaveEquation(const std::string& name, const std::string& equation, std::int64_t replaceId) {
  if (replaceId < 0) return InsertEquation(name, equation, nullptr, nullptr);
  const StoredIdentity replaced{replaceId, name, std::string()};
  return InsertEquation(name, equation, &replaced, nullptr);
}

StoredIdentity TDatabase::SaveEquation(const std::string& name, const std::string& equation,
                                       const StoredIdentity& loaded) {
  StoredIdentity saved;
  InsertEquation(name, equation, loaded.Id >= 0 ? &loaded : nullptr, &saved);
  return saved;
}

std::int64_t TDatabase::InsertEquation(const std::string& name, const std::string& equation,
                                       const StoredIdentity* replaced, StoredIdentity* saved) {
  if (name.empty()) throw DatabaseError("Informe um nome para a equação.");
  // List items are "id|name|equation" and readers split at the first two "|".
  if (name.find('|') != std::string::npos)
    throw DatabaseError("O nome da equação não pode conter \"|\": " + name);
  sqlite3* db = Connection();
  Transaction transaction(db);
  if (replaced != nullptr) {
    // The id must still name the equation that was loaded; otherwise nothing is deleted.
    const std::string id = std::to_string(replaced->Id);
    const std::string shown = ListItemText(replaced->Name, true);
    const std::string tail = " Nada foi apagado; salve-a como uma nova equação.";
    Statement stored(db, "SELECT name, equation FROM equacoes WHERE pid = ?");
    stored.BindInt(1, replaced->Id);
    if (!stored.Step())
      throw DatabaseError("A equação '" + shown + "' (id " + id + ") não existe mais no banco de dados." + tail);
    if (stored.ColumnText(0) != replaced->Name)
      throw DatabaseError("O id " + id + " agora pertence a outra equação ('" + ListItemText(stored.ColumnText(0), true) +
                          "'), não a '" + shown + "'." + tail);
    if (saved != nullptr && EquationStamp(stored.ColumnText(1)) != replaced->Stamp)
      throw DatabaseError("A equação '" + shown + "' (id " + id +
                          ") foi alterada ou substituída no banco de dados depois de carregada." + tail);
    ExecSql("DELETE FROM equacoes WHERE pid = " + id + ";");
  }
  std::int64_t newId = 1;
  {
    Statement largest(db, "SELECT MAX(pid) FROM equacoes");
    if (largest.Step() && !largest.IsNull(0)) {
      if (largest.ColumnInt(0) >= std::numeric_limits<std::int64_t>::max())
        throw DatabaseError("Não há mais ids livres para equações: o maior id em equacoes já é " +
                            std::to_string(largest.ColumnInt(0)) + ". Nada foi gravado.");
      newId = largest.ColumnInt(0) + 1;
    }
  }
  Statement insert(db, "INSERT INTO equacoes(pid,name,equation) VALUES(?,?,?)");
  insert.BindInt(1, newId);
  insert.BindText(2, name);
  insert.BindText(3, equation);
  insert.Run();
  if (saved != nullptr) *saved = StoredIdentity{newId, name, EquationStamp(equation)};
  transaction.Commit();
  return newId;
}

StoredEquation TDatabase::LoadEquation(std::int64_t id) {
  Statement stored(Connection(), "SELECT name, equation FROM equacoes WHERE pid = ?");
  stored.BindInt(1, id);
  if (!stored.Step()) throw DatabaseError("A equação " + std::to_string(id) + " não existe.");
  StoredEquation equation;
  equation.Equation = stored.ColumnText(1);
  equation.Identity = StoredIdentity{id, stored.ColumnText(0), EquationStamp(equation.Equation)};
  return equation;
}

void TDatabase::DeleteEquation(std::int64_t id) {
  ExecSql("DELETE FROM equacoes WHERE pid = " + std::to_string(id) + ";");
}
