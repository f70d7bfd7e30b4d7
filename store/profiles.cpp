// Data profiles: checking the cells, saving, loading and deleting a profile and its rows.
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "statement.h"
#include "tdatabase.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when text is [sign] digits [. digits] [e [sign] digits], with at least one digit before
// the exponent. Anything else (names, hexadecimal, inf, nan, SQL) is not a cell value.
bool IsPlainNumber(const std::string& text) {
  std::size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

std::string IdText(int id) { return std::to_string(id); }

// The integer in a count column; a damaged row gives a clear error instead of a wrong table.
int CountFromText(const std::string& text, const char* what, int id) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0)
    throw DatabaseError("O perfil " + IdText(id) + " tem " + what + " inválido: \"" + text + "\".");
  return value;
}

}  // namespace

bool ParseCellNumber(const std::string& cell, double& value) {
  std::size_t first = 0, last = cell.size();
  while (first < last && IsBlank(cell[first])) ++first;
  while (last > first && IsBlank(cell[last - 1])) --last;
  std::string text = cell.substr(first, last - first);
  std::replace(text.begin(), text.end(), ',', '.');
  if (!IsPlainNumber(text)) return false;
  // from_chars does not accept a leading "+", and reads in the "C" locale whatever the program's.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int TDatabase::ValueColumnCount() {
  Statement info(Connection(), "PRAGMA table_info(dados)");
  std::set<std::string> names;
  while (info.Step()) names.insert(info.ColumnText(1));
  int count = 0;
  while (names.count(ValueColumnName(count + 1)) != 0) ++count;
  return count;
}

int TDatabase::SaveProfile(const ProfileTable& table, const std::string& name, int replaceId) {
  if (name.empty()) throw DatabaseError("Informe um nome para o perfil de dados.");
  // Profile items are "id|name|colcount-rowcount" and readers split at the first two "|".
  if (name.find('|') != std::string::npos)
    throw DatabaseError("O nome do perfil não pode conter \"|\": " + name);
  const int colcount = static_cast<int>(table.Names.size());
  const int rowcount = static_cast<int>(table.Rows.size());
  if (colcount == 0) throw DatabaseError("O perfil de dados não tem colunas.");

  // Every cell is checked before anything is written.
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(colcount) * static_cast<std::size_t>(rowcount));
  for (int j = 1; j <= rowcount; ++j) {
    const std::vector<std::string>& row = table.Rows[static_cast<std::size_t>(j - 1)];
    if (static_cast<int>(row.size()) > colcount)
      throw DatabaseError("A linha " + std::to_string(j) + " tem " + std::to_string(row.size()) +
                          " células, mas o perfil tem " + std::to_string(colcount) + " colunas.");
    for (int k = 1; k <= colcount; ++k) {
      const std::string cell = k <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(k - 1)] : "";
      double value = 0;
      if (!ParseCellNumber(cell, value)) {
        std::string where = "na linha " + std::to_string(j) + ", coluna " + std::to_string(k) + " (" +
                            table.Names[static_cast<std::size_t>(k - 1)] + ")";
        bool blank = std::all_of(cell.begin(), cell.end(), IsBlank);
        throw DatabaseError(blank ? "Célula vazia " + where + ". Todas as células devem ter um número."
                                  : "Valor não numérico " + where + ": \"" + cell + "\".");
      }
      values.push_back(value);
    }
  }

  sqlite3* db = Connection();
  const int available = ValueColumnCount();
  if (colcount > available)
    throw DatabaseError("O perfil tem " + std::to_string(colcount) +
                        " colunas, mas a tabela dados guarda no máximo " + std::to_string(available) + ".");

  // params: the names in column order joined by "|"; a "|" inside a name becomes "/".
  std::string params;
  std::string columnList = "pid,rid,fid";
  std::string placeholders;
  for (int k = 1; k <= colcount; ++k) {
    std::string caption = table.Names[static_cast<std::size_t>(k - 1)];
    std::replace(caption.begin(), caption.end(), '|', '/');
    if (k > 1) params += '|';
    params += caption;
    columnList += "," + ValueColumnName(k);
    placeholders += ",?";
  }

  Transaction transaction(db);
  if (replaceId >= 0)
    ExecSql("DELETE FROM perfis WHERE pid = " + IdText(replaceId) + "; DELETE FROM dados WHERE fid = " +
            IdText(replaceId) + ";");

  int id = 0;
  {
    Statement next(db, "SELECT IFNULL((SELECT MAX(pid)+1 FROM perfis),1)");
    if (!next.Step()) throw DatabaseError("Não foi possível obter o próximo id de perfil.");
    id = static_cast<int>(next.ColumnInt(0));
  }

  Statement profile(db, "INSERT INTO perfis(pid,rowcount,colcount,name,params) VALUES(?,?,?,?,?)");
  profile.BindInt(1, id);
  profile.BindInt(2, rowcount);
  profile.BindInt(3, colcount);
  profile.BindText(4, name);
  profile.BindText(5, params);
  profile.Run();

  Statement rowInsert(db, "INSERT INTO dados(" + columnList +
                              ") VALUES(IFNULL((SELECT MAX(pid)+1 FROM dados),1),?,?" + placeholders + ")");
  std::size_t v = 0;
  for (int j = 1; j <= rowcount; ++j) {
    rowInsert.BindInt(1, j);
    rowInsert.BindInt(2, id);
    for (int k = 1; k <= colcount; ++k) rowInsert.BindDouble(k + 2, values[v++]);
    rowInsert.Run();
  }
  transaction.Commit();
  return id;
}

StoredProfile TDatabase::LoadProfile(int id) {
  RunQuery("SELECT rowcount,colcount,params,name FROM perfis WHERE pid = " + IdText(id));
  if (FQueryRowCount == 0) throw DatabaseError("O perfil de dados " + IdText(id) + " não existe.");
  const int rowcount = CountFromText(QueryCell(1, 0), "número de linhas", id);
  const int colcount = CountFromText(QueryCell(1, 1), "número de colunas", id);
  std::string params = QueryCell(1, 2);

  StoredProfile stored;
  stored.Name = QueryCell(1, 3);
  ProfileTable& table = stored.Table;

  // Names are taken from the front of params one by one; when params runs out, the remaining
  // columns repeat the last name.
  std::string columnList;
  std::string name;
  for (int k = 1; k <= colcount; ++k) {
    if (!params.empty()) {
      std::size_t bar = params.find('|');
      if (bar == std::string::npos) {
        name = params;
        params.clear();
      } else {
        name = params.substr(0, bar);
        params.erase(0, bar + 1);
      }
    }
    table.Names.push_back(name);
    if (k > 1) columnList += ',';
    columnList += ValueColumnName(k);
  }

  if (colcount == 0) {
    table.Rows.assign(static_cast<std::size_t>(rowcount), {});
    return stored;
  }
  RunQuery("SELECT " + columnList + " FROM dados WHERE fid = " + IdText(id) + " ORDER BY rid");
  // Rows missing from dados load as empty rows; rows beyond rowcount are kept rather than lost.
  const int rows = std::max(rowcount, FQueryRowCount);
  table.Rows.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(colcount)));
  for (int r = 1; r <= FQueryRowCount; ++r)
    for (int k = 1; k <= colcount; ++k)
      table.Rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(k - 1)] = QueryCell(r, k - 1);
  return stored;
}

void TDatabase::DeleteProfile(int id) {
  Transaction transaction(Connection());
  ExecSql("DELETE FROM perfis WHERE pid = " + IdText(id) + "; DELETE FROM dados WHERE fid = " + IdText(id) + ";");
  transaction.Commit();
}
