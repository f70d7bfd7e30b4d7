// Data profiles: checking the cells, saving, loading and deleting a profile and its rows.
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>

#include "messagetext.h"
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

std::string IdText(std::int64_t id) { return std::to_string(id); }

constexpr std::int64_t kLastId = std::numeric_limits<std::int64_t>::max();

// The largest id of a table plus one, 1 for an empty table; a clear refusal when the largest id
// already is the last one SQLite can hold.
std::int64_t NextId(sqlite3* db, const char* table, const char* what) {
  Statement largest(db, std::string("SELECT MAX(pid) FROM ") + table);
  if (!largest.Step() || sqlite3_column_type(largest.Handle(), 0) == SQLITE_NULL) return 1;
  const std::int64_t id = largest.ColumnInt(0);
  if (id >= kLastId)
    throw DatabaseError(FillText(TranslateText("Store", "Não há mais ids livres para %1: o maior id em %2 já é %3. Nada foi gravado."), {TranslateText("Store", what), table, IdText(id)}));
  return id + 1;
}

// The integer in a count column, or false when the column holds anything else.
bool CountFromText(const std::string& text, std::int64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A stored profile as it is in the file: the perfis row, the rows of dados in rid order (when
// asked for) and a stamp of all of it.
struct ProfileContent {
  bool Found = false;
  std::string Name;
  std::string RowCountText;
  std::int64_t ColCount = 0;
  std::string Params;
  std::int64_t RowsInDados = 0;
  std::vector<std::vector<std::string>> Rows;
  std::string Stamp;
};

ProfileContent ReadProfile(sqlite3* db, std::int64_t id, int valueColumns, bool keepRows) {
  ProfileContent content;
  ContentDigest digest;
  {
    Statement header(db, "SELECT rowcount,colcount,params,name FROM perfis WHERE pid = ?");
    header.BindInt(1, id);
    if (!header.Step()) return content;
    content.Found = true;
    content.RowCountText = header.ColumnText(0);
    const std::string colText = header.ColumnText(1);
    std::int64_t rowcount = 0;
    if (!CountFromText(content.RowCountText, rowcount))
      throw DatabaseError(FillText(TranslateText("Store", "O perfil %1 tem número de linhas inválido: perfis.rowcount = \"%2\"."), {IdText(id), content.RowCountText}));
    content.Params = header.ColumnText(2);
    content.Name = header.ColumnText(3);
    // The column count names the value columns to read, so it must be one the table has; a damaged
    // count is refused before anything is built from it.
    if (!CountFromText(colText, content.ColCount) || content.ColCount < 0 || content.ColCount > valueColumns)
      throw DatabaseError(FillText(TranslateText("Store", "O perfil %1 tem número de colunas inválido: perfis.colcount = \"%2\", mas a tabela dados guarda de 0 a %3 colunas."), {IdText(id), colText, std::to_string(valueColumns)}));
    digest.Add(content.RowCountText, false);
    digest.Add(colText, false);
    digest.Add(content.Params, header.IsNull(2));
  }
  std::string columns;
  for (std::int64_t k = 1; k <= content.ColCount; ++k) columns += (k > 1 ? "," : "") + ValueColumnName(static_cast<int>(k));
  // The rows are what dados holds for the profile; rowcount is only compared with them.
  Statement rows(db, "SELECT " + (columns.empty() ? std::string("rid") : columns) + " FROM dados WHERE fid = ? ORDER BY rid");
  rows.BindInt(1, id);
  const int width = static_cast<int>(content.ColCount);
  while (rows.Step()) {
    ++content.RowsInDados;
    std::vector<std::string> row;
    row.reserve(static_cast<std::size_t>(width));
    digest.Add("row", false);
    for (int k = 0; k < width; ++k) {
      std::string value = rows.ColumnText(k);
      digest.Add(value, rows.IsNull(k));
      if (keepRows) row.push_back(std::move(value));
    }
    if (keepRows) content.Rows.push_back(std::move(row));
  }
  content.Stamp = digest.Text();
  return content;
}

// Refuses an overwrite, before anything is deleted, unless `replaced` still names the profile
// that was loaded: the same name and, when compareStamp, the same stored content.
void CheckOverwrite(sqlite3* db, const StoredIdentity& replaced, int valueColumns, bool compareStamp) {
  const std::string shown = ListItemText(replaced.Name, true);
  const std::string tail = " " + TranslateText("Store", "Nada foi apagado; salve a tabela como um novo perfil.");
  ProfileContent stored = ReadProfile(db, replaced.Id, valueColumns, false);
  if (!stored.Found)
    throw DatabaseError(FillText(TranslateText("Store", "O perfil de dados '%1' (id %2) não existe mais no banco de dados."), {shown, IdText(replaced.Id)}) + tail);
  if (stored.Name != replaced.Name)
    throw DatabaseError(FillText(TranslateText("Store", "O id %1 agora pertence a outro perfil de dados ('%2'), não a '%3'."), {IdText(replaced.Id), ListItemText(stored.Name, true), shown}) + tail);
  if (compareStamp && stored.Stamp != replaced.Stamp)
    throw DatabaseError(FillText(TranslateText("Store", "O perfil de dados '%1' (id %2) foi alterado ou substituído no banco de dados depois de carregado."), {shown, IdText(replaced.Id)}) + tail);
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

std::int64_t TDatabase::SaveProfile(const ProfileTable& table, const std::string& name, std::int64_t replaceId) {
  if (replaceId < 0) return InsertProfile(table, name, nullptr, nullptr);
  const StoredIdentity replaced{replaceId, name, std::string()};
  return InsertProfile(table, name, &replaced, nullptr);
}

StoredIdentity TDatabase::SaveProfile(const ProfileTable& table, const std::string& name, const StoredIdentity& loaded) {
  StoredIdentity saved;
  InsertProfile(table, name, loaded.Id >= 0 ? &loaded : nullptr, &saved);
  return saved;
}

std::int64_t TDatabase::InsertProfile(const ProfileTable& table, const std::string& name, const StoredIdentity* replaced,
                                      StoredIdentity* saved) {
  if (name.empty()) throw DatabaseError(TranslateText("Store", "Informe um nome para o perfil de dados."));
  // Profile items are "id|name|colcount-rowcount" and readers split at the first two "|".
  if (name.find('|') != std::string::npos)
    throw DatabaseError(FillText(TranslateText("Store", "O nome do perfil não pode conter \"|\": %1"), {name}));
  const int colcount = static_cast<int>(table.Names.size());
  const std::int64_t rowcount = static_cast<std::int64_t>(table.Rows.size());
  if (colcount == 0) throw DatabaseError(TranslateText("Store", "O perfil de dados não tem colunas."));

  // Every cell is checked before anything is written.
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(colcount) * table.Rows.size());
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const std::vector<std::string>& row = table.Rows[r];
    const std::string j = std::to_string(r + 1);
    if (row.size() > static_cast<std::size_t>(colcount))
      throw DatabaseError(FillText(TranslateText("Store", "A linha %1 tem %2 células, mas o perfil tem %3 colunas."), {j, std::to_string(row.size()), std::to_string(colcount)}));
    for (int k = 1; k <= colcount; ++k) {
      const std::string cell = k <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(k - 1)] : "";
      double value = 0;
      if (!ParseCellNumber(cell, value)) {
        const std::string column = std::to_string(k), header = table.Names[static_cast<std::size_t>(k - 1)];
        bool blank = std::all_of(cell.begin(), cell.end(), IsBlank);
        throw DatabaseError(
            blank ? FillText(TranslateText("Store", "Célula vazia na linha %1, coluna %2 (%3). Todas as células devem ter um número."), {j, column, header})
                  : FillText(TranslateText("Store", "Valor não numérico na linha %1, coluna %2 (%3): \"%4\"."), {j, column, header, cell}));
      }
      values.push_back(value);
    }
  }

  sqlite3* db = Connection();
  const int available = ValueColumnCount();
  if (colcount > available)
    throw DatabaseError(FillText(TranslateText("Store", "O perfil tem %1 colunas, mas a tabela dados guarda no máximo %2."), {std::to_string(colcount), std::to_string(available)}));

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
  if (replaced != nullptr) {
    CheckOverwrite(db, *replaced, available, saved != nullptr);
    ExecSql("DELETE FROM perfis WHERE pid = " + IdText(replaced->Id) + "; DELETE FROM dados WHERE fid = " +
            IdText(replaced->Id) + ";");
  }

  const std::int64_t id = NextId(db, "perfis", QT_TRANSLATE_NOOP("Store", "perfis de dados"));
  // Data rows take the largest id of dados plus one, one after another.
  const std::int64_t firstRow = NextId(db, "dados", QT_TRANSLATE_NOOP("Store", "linhas de dados"));
  if (rowcount > 0 && rowcount - 1 > kLastId - firstRow)
    throw DatabaseError(FillText(TranslateText("Store", "Não há mais ids livres para linhas de dados: a tabela dados já chegou ao id %1. Nada foi gravado."), {IdText(firstRow - 1)}));

  Statement profile(db, "INSERT INTO perfis(pid,rowcount,colcount,name,params) VALUES(?,?,?,?,?)");
  profile.BindInt(1, id);
  profile.BindInt(2, rowcount);
  profile.BindInt(3, colcount);
  profile.BindText(4, name);
  profile.BindText(5, params);
  profile.Run();

  Statement rowInsert(db, "INSERT INTO dados(" + columnList + ") VALUES(?,?,?" + placeholders + ")");
  std::size_t v = 0;
  for (std::int64_t j = 1; j <= rowcount; ++j) {
    rowInsert.BindInt(1, firstRow + (j - 1));
    rowInsert.BindInt(2, j);
    rowInsert.BindInt(3, id);
    for (int k = 1; k <= colcount; ++k) rowInsert.BindDouble(k + 3, values[v++]);
    rowInsert.Run();
  }
  if (saved != nullptr) *saved = StoredIdentity{id, name, ReadProfile(db, id, available, false).Stamp};
  transaction.Commit();
  return id;
}

StoredProfile TDatabase::LoadProfile(std::int64_t id) {
  sqlite3* db = Connection();
  const int available = ValueColumnCount();
  ReadTransaction read(db);
  ProfileContent content = ReadProfile(db, id, available, true);
  if (!content.Found) throw DatabaseError(FillText(TranslateText("Store", "O perfil de dados %1 não existe."), {IdText(id)}));

  StoredProfile stored;
  stored.Name = content.Name;
  stored.Identity = StoredIdentity{id, content.Name, content.Stamp};
  if (content.RowCountText != std::to_string(content.RowsInDados))
    stored.Warning = FillText(TranslateText("Store", "O perfil %1 ('%2') registra \"%3\" linhas em perfis.rowcount, "
                                                     "mas a tabela dados tem %4 linhas para ele; foram carregadas "
                                                     "as %4 linhas de dados."),
                              {IdText(id), ListItemText(content.Name, true), content.RowCountText,
                               std::to_string(content.RowsInDados)});

  // Names are taken from the front of params one by one; when params runs out, the remaining
  // columns repeat the last name.
  ProfileTable& table = stored.Table;
  std::string params = content.Params;
  std::string name;
  for (std::int64_t k = 1; k <= content.ColCount; ++k) {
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
  }
  table.Rows = std::move(content.Rows);
  return stored;
}

void TDatabase::DeleteProfile(std::int64_t id) {
  Transaction transaction(Connection());
  ExecSql("DELETE FROM perfis WHERE pid = " + IdText(id) + "; DELETE FROM dados WHERE fid = " + IdText(id) + ";");
  transaction.Commit();
}
