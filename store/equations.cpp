// The equation library: saving, overwriting and deleting named equations.
#include <sqlite3.h>

#include "statement.h"
#include "tdatabase.h"

int TDatabase::SaveEquation(const std::string& name, const std::string& equation, int replaceId) {
  if (name.empty()) throw DatabaseError("Informe um nome para a equação.");
  // List items are "id|name|equation" and readers split at the first two "|".
  if (name.find('|') != std::string::npos)
    throw DatabaseError("O nome da equação não pode conter \"|\": " + name);
  sqlite3* db = Connection();
  Transaction transaction(db);
  if (replaceId >= 0) ExecSql("DELETE FROM equacoes WHERE pid = " + std::to_string(replaceId) + ";");
  Statement insert(db,
                   "INSERT INTO equacoes(pid,name,equation) VALUES(IFNULL((SELECT MAX(pid)+1 FROM equacoes),1),?,?)");
  insert.BindText(1, name);
  insert.BindText(2, equation);
  insert.Run();
  // The new row holds the largest id of the table.
  Statement last(db, "SELECT MAX(pid) FROM equacoes");
  if (!last.Step()) throw DatabaseError("Não foi possível ler o id da equação salva.");
  int id = static_cast<int>(last.ColumnInt(0));
  transaction.Commit();
  return id;
}

void TDatabase::DeleteEquation(int id) {
  ExecSql("DELETE FROM equacoes WHERE pid = " + std::to_string(id) + ";");
}
