// The plain table of texts behind the data grid, and the grid commands on it.
#include "texttable.h"

#include "messagetext.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {
// Cell returns this by reference for positions outside the table, so it must outlive every call; a
// namespace-scope object does.
const std::string kEmpty;
}

// Columns are set while the row count is still 0, so RestrideCells has no cells to move;
// SetRowCount then allocates rows × cols empty cells.
TextTable::TextTable(int rows, int cols) {
  SetColCount(cols);
  SetRowCount(rows);
}

// Each row's cells are moved into the single block and padded to the widest row. Swapping each
// source row with an empty vector frees it as it is copied, so the input and the table are never
// both held whole. For example, {{"a","b"},{"c"}} gives width 2 and cells a, b, c, "".
TextTable::TextTable(std::vector<std::vector<std::string>>&& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  FCols = static_cast<int>(width);
  FRowCount = static_cast<int>(rows.size());
  FCells.reserve(rows.size() * width);
  for (auto& row : rows) {
    for (auto& cell : row) FCells.push_back(std::move(cell));
    FCells.resize(FCells.size() + width - row.size());
    std::vector<std::string>().swap(row);
  }
}

TextTable::TextTable(std::vector<std::string>&& cells, int cols) : FCells(std::move(cells)), FCols(cols) {
  // With zero columns only an empty cell list is accepted. Otherwise 6 cells at 3 columns make 2
  // rows, while 5 cells at 3 columns throw.
  if (cols < 0 || (cols == 0 ? !FCells.empty() : FCells.size() % static_cast<std::size_t>(cols) != 0))
    throw std::invalid_argument("cells that are not a whole number of rows");
  FRowCount = cols == 0 ? 0 : static_cast<int>(FCells.size() / static_cast<std::size_t>(cols));
}

const std::string& TextTable::Cell(int row, int col) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= FCols) return kEmpty;
  return FCells[At(row, col)];
}

void TextTable::CheckRow(int row) const {
  if (row < 0 || row >= RowCount())
    throw std::out_of_range("row " + std::to_string(row) + " outside a table of " +
                            std::to_string(RowCount()) + " rows");
}

void TextTable::SetCell(int row, int col, std::string text) {
  CheckRow(row);
  if (col < 0 || col >= FCols)
    throw std::out_of_range("column " + std::to_string(col) + " outside a table of " +
                            std::to_string(FCols) + " columns");
  FCells[At(row, col)] = std::move(text);
}

void TextTable::SetRowCount(int rows) {
  if (rows < 0) throw std::out_of_range("negative row count");
  // Cells are stored row after row, so resizing the block keeps the first rows whole and drops or
  // adds rows only at the end.
  FCells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(FCols));
  FRowCount = rows;
}

void TextTable::SetColCount(int cols) {
  if (cols < 0) throw std::out_of_range("negative column count");
  // RestrideCells has to see the old column count, so FCols is updated only after it returns.
  RestrideCells(FCells, static_cast<std::size_t>(FRowCount), static_cast<std::size_t>(FCols), static_cast<std::size_t>(cols));
  FCols = cols;
}

void TextTable::InsertRow(int row) {
  if (row < 0 || row > RowCount()) throw std::out_of_range("row insertion outside the table");
  // When row equals RowCount(), At(row, 0) is the end of the block, so the empty row is appended.
  FCells.insert(FCells.begin() + static_cast<std::ptrdiff_t>(At(row, 0)), static_cast<std::size_t>(FCols), std::string());
  ++FRowCount;
}

void TextTable::RemoveRow(int row) {
  CheckRow(row);
  // A row is the contiguous range [row·FCols, (row+1)·FCols), which is why one erase removes it.
  FCells.erase(FCells.begin() + static_cast<std::ptrdiff_t>(At(row, 0)), FCells.begin() + static_cast<std::ptrdiff_t>(At(row + 1, 0)));
  --FRowCount;
}

void TextTable::RemoveColumn(int col) {
  if (col < 0 || col >= FCols) throw std::out_of_range("column removal outside the table");
  std::size_t to = 0;
  // The block is compacted in place, skipping each index whose column is col. With 3 columns, 2
  // rows and col 1, indices 0, 2, 3 and 5 are kept, and the size becomes 4.
  for (std::size_t from = 0; from < FCells.size(); ++from)
    if (from % static_cast<std::size_t>(FCols) != static_cast<std::size_t>(col)) {
      if (to != from) FCells[to] = std::move(FCells[from]);
      ++to;
    }
  FCells.resize(to);
  --FCols;
}

void TextTable::ClearRow(int row) {
  CheckRow(row);
  for (int c = 0; c < FCols; ++c) FCells[At(row, c)].clear();
}

void RestrideCells(std::vector<std::string>& cells, std::size_t rows, std::size_t from, std::size_t to) {
  if (from == to) return;
  // When rows get narrower, each cell moves to an index at or before its own, so a front-to-back
  // pass never overwrites a cell still to be read. Row 0 already sits in place. For example, going
  // from 3 to 2 columns moves cell (1,0) from index 3 to 2.
  if (to < from) {
    for (std::size_t r = 0; r < rows; ++r)
      for (std::size_t c = 0; c < to; ++c)
        if (r > 0) cells[r * to + c] = std::move(cells[r * from + c]);
    cells.resize(rows * to);
    return;
  }
  // Wider rows: each cell moves to a place at or after its own, so the moves run from the end.
  cells.resize(rows * to);
  for (std::size_t r = rows; r-- > 0;)
    for (std::size_t c = from; c-- > 0;)
      if (r > 0) cells[r * to + c] = std::move(cells[r * from + c]);
  // After widening, the new columns may hold moved-from strings or stale cells, so they are
  // cleared. Going from 2 to 3 columns, index 2 held the old cell (1,0).
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = from; c < to; ++c) cells[r * to + c].clear();
}

TextTable InitialDataGrid() {
  TextTable grid(2, 3);
  grid.SetCell(0, 1, TranslateText("Data", kHeaderParamX));
  grid.SetCell(0, 2, TranslateText("Data", kHeaderParamY));
  grid.SetCell(1, 0, "1");
  return grid;
}

void DeleteGridColumn(TextTable& grid, int column) {
  if (column < 0 || column >= grid.ColCount()) return;
  grid.RemoveColumn(column);
}

void InsertGridRow(TextTable& grid, int row) {
  if (row < 0 || row > grid.RowCount()) return;
  grid.InsertRow(row);
  RenumberRows(grid);
}

void DeleteGridRow(TextTable& grid, int row) {
  if (row < 0 || row >= grid.RowCount()) return;
  // A grid of two rows has the header row and one data row, so that data row is emptied rather
  // than removed.
  if (grid.RowCount() <= 2) {
    grid.ClearRow(row);
    return;
  }
  grid.RemoveRow(row);
  RenumberRows(grid);
}

void RenumberRows(TextTable& grid) {
  // Column 0 is needed for the numbers; with no columns, SetCell would throw.
  if (grid.ColCount() == 0) return;
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(r, 0, std::to_string(r));
}

bool AddParameter(TextTable& grid, const std::string& name) {
  std::string trimmed = TrimText(name);
  if (trimmed.empty()) return false;
  // An empty grid first gets a header row, so the SetCell call below has a row 0 to write into.
  if (grid.RowCount() == 0) grid.SetRowCount(1);
  int col = grid.ColCount();
  grid.SetColCount(col + 1);
  grid.SetCell(0, col, std::move(trimmed));
  return true;
}

// Column 0 holds the row numbers, so more than 3 columns means at least 3 parameters.
bool CanRemoveParameter(const TextTable& grid) { return grid.ColCount() > 3; }

std::string RemoveParameterQuestion(const TextTable& grid, int column) {
  return FillText(TranslateText("Data", "Deseja excluir o parâmetro '%1'? Não será possível recuperá-lo."),
                  {grid.Cell(0, column)});
}

bool RemoveParameter(TextTable& grid, int column) {
  // Column 0 holds the row numbers and is never removed.
  if (!CanRemoveParameter(grid) || column < 1 || column >= grid.ColCount()) return false;
  DeleteGridColumn(grid, column);
  return true;
}

bool IsParameterHeader(int row, int col) { return row == 0 && col >= 1; }

bool RenameParameter(TextTable& grid, int column, const std::string& name) {
  if (name.empty() || column < 1 || column >= grid.ColCount() || grid.RowCount() == 0)
    return false;
  grid.SetCell(0, column, name);
  return true;
}

void InsertRowAbove(TextTable& grid, int currentRow) {
  InsertGridRow(grid, currentRow < 1 ? 1 : currentRow);
}

void InsertRowBelow(TextTable& grid, int currentRow) {
  // A current row of 0 or 1 inserts before row 2; a current row of 5 inserts before row 6.
  InsertGridRow(grid, (currentRow < 1 ? 1 : currentRow) + 1);
}

CommandResult AddRows(TextTable& grid, const std::string& answer) {
  std::string text = TrimText(answer);
  if (text.empty()) return {};
  long long count = 0;
  const char* first = text.data();
  // std::from_chars does not accept a leading '+', so it is skipped here. "+12" gives 12.
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), count);
  // An overflowing value is refused by its sign: "-99999999999999999999" is called negative, and a
  // huge positive value gets the maximum message.
  if (ec == std::errc::result_out_of_range)
    return {false, text[0] == '-' ? TranslateText("Data", "O número de linhas não pode ser negativo.")
                                  : FillText(TranslateText("Data", "Informe no máximo %1 linhas."), {std::to_string(kMaxRowsPerAdd)})};
  // Trailing characters such as "12abc" leave end short of the text's end, so the answer is
  // refused.
  if (ec != std::errc() || end != text.data() + text.size())
    return {false, FillText(TranslateText("Data", "'%1' não é um número inteiro válido."), {text})};
  if (count < 0) return {false, TranslateText("Data", "O número de linhas não pode ser negativo.")};
  if (count > kMaxRowsPerAdd)
    return {false, FillText(TranslateText("Data", "Informe no máximo %1 linhas."), {std::to_string(kMaxRowsPerAdd)})};
  grid.SetRowCount(grid.RowCount() + static_cast<int>(count));
  RenumberRows(grid);
  return {};
}

void ClearDataGrid(TextTable& grid) {
  int cols = grid.ColCount() < 3 ? 3 : grid.ColCount();
  // The column count is kept but never drops below 3: row numbers plus two parameters.
  grid = TextTable(2, cols);
  grid.SetCell(0, 1, TranslateText("Data", kHeaderParamX));
  grid.SetCell(0, 2, TranslateText("Data", kHeaderParamY));
  grid.SetCell(1, 0, "1");
}

bool IsInactiveRow(const TextTable& grid, int row) {
  // The header row, and grids with fewer than 2 columns, are never inactive.
  if (row < 1 || grid.ColCount() < 2) return false;
  return grid.Cell(row, grid.ColCount() - 1) == kInactiveText;
}

std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string TrimText(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  // A text made only of blanks leaves b equal to e, so the result is empty.
  return text.substr(b, e - b);
}
