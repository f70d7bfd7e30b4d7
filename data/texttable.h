// The data grid as a plain table of texts, and the grid commands of the data-entry page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "messagetext.h"

// A rows x columns table of texts laid out like the data grid: row 0 holds the parameter
// names, column 0 the row numbers, and every other cell the text of one value. The table
// never checks its texts. Cell positions are (row, column), as in Qt's item models.
class TextTable {
 public:
  TextTable() = default;
  TextTable(int rows, int cols);
  // Takes the rows as they are, column 0 included; rows shorter than the widest get empty cells.
  explicit TextTable(std::vector<std::vector<std::string>>&& rows);
  // Takes the cells row after row, `cols` to a row, column 0 included; the count of cells is a
  // whole number of rows.
  TextTable(std::vector<std::string>&& cells, int cols);

  int RowCount() const { return FRowCount; }
  int ColCount() const { return FCols; }

  // The text of a cell; a position outside the table reads as empty text.
  const std::string& Cell(int row, int col) const;
  // Writes a cell inside the table; a position outside it throws std::out_of_range.
  void SetCell(int row, int col, std::string text);

  // Resizing keeps the cells that stay inside and gives new cells empty text.
  void SetRowCount(int rows);
  void SetColCount(int cols);

  // Inserts an empty row before `row` (0..RowCount()) / removes one row.
  void InsertRow(int row);
  void RemoveRow(int row);
  // Removes one column, moving the following ones left.
  void RemoveColumn(int col);
  // Empties every cell of one row; the size stays.
  void ClearRow(int row);

  bool operator==(const TextTable&) const = default;

 private:
  void CheckRow(int row) const;
  std::size_t At(int row, int col) const { return static_cast<std::size_t>(row) * static_cast<std::size_t>(FCols) + static_cast<std::size_t>(col); }

  // The cells row after row, FCols to a row: one block for the whole table, so that a large
  // table costs its texts and little more.
  std::vector<std::string> FCells;
  int FRowCount = 0;
  int FCols = 0;
};

// Lays out again `rows` rows of cells, row after row, from `from` cells to a row to `to`: cells
// past `to` are dropped, new ones are empty.
void RestrideCells(std::vector<std::string>& cells, std::size_t rows, std::size_t from, std::size_t to);

// The selected rectangle of the grid, in grid columns and rows, bounds included.
struct GridRect {
  int Left = 1;
  int Top = 1;
  int Right = 1;
  int Bottom = 1;
};

// Texts of the data-entry page's grid commands (the headers and the message are shown in the
// running language: TranslateText("Data", ...)).
inline constexpr const char* kHeaderParamX = QT_TRANSLATE_NOOP("Data", "Parâmetro X");
inline constexpr const char* kHeaderParamY = QT_TRANSLATE_NOOP("Data", "Parâmetro Y");
inline constexpr const char* kInactiveText = "Inativo";
inline constexpr const char* kMsgNeedTwoParameters = QT_TRANSLATE_NOOP("Data", "É preciso pelo menos 2 parâmetros (X,Y).");

// The grid as it starts and after "Limpar dados": headers "Parâmetro X" and "Parâmetro Y"
// and one empty data row numbered 1.
TextTable InitialDataGrid();

// Removes one column; a column outside the table is ignored.
void DeleteGridColumn(TextTable& grid, int column);
// Inserts an empty row before `row` and renumbers; rows outside 0..RowCount() are ignored
// (RowCount() itself appends a row).
void InsertGridRow(TextTable& grid, int row);
// Removes one row and renumbers. The grid keeps at least one data row: when it has only one,
// that row is emptied, its number included. Rows outside the table are ignored.
void DeleteGridRow(TextTable& grid, int row);
// Writes 1, 2, ... into column 0 of the data rows.
void RenumberRows(TextTable& grid);

// "Adicionar Parâmetro": the trimmed name becomes the header of a new last column.
// Returns false (and changes nothing) for a blank name.
bool AddParameter(TextTable& grid, const std::string& name);
// True when a parameter may be removed: at least three are left in the grid.
bool CanRemoveParameter(const TextTable& grid);
// The confirmation asked before removing the parameter of `column`.
std::string RemoveParameterQuestion(const TextTable& grid, int column);
// "Remover Parâmetro" after the confirmation. Returns false, changing nothing, when the grid
// would keep fewer than two parameters or `column` is not a parameter column.
bool RemoveParameter(TextTable& grid, int column);
// Renaming from a click on a header: true for a header cell of a parameter column.
bool IsParameterHeader(int row, int col);
// Writes a non-empty name (not trimmed) into the header of a parameter column.
bool RenameParameter(TextTable& grid, int column, const std::string& name);

// "Acima" and "Abaixo" from the current row; the header row counts as row 1, so a new row
// never lands above the parameter names.
void InsertRowAbove(TextTable& grid, int currentRow);
void InsertRowBelow(TextTable& grid, int currentRow);

// Outcome of a command that takes an answer typed by the user.
struct CommandResult {
  bool Ok = true;
  std::string Message;  // for the user when !Ok
};

// The largest number of rows one "Adicionar várias linhas..." adds.
inline constexpr int kMaxRowsPerAdd = 1000000;

// "Adicionar várias linhas...": the trimmed answer is the number of rows to append. A blank
// answer changes nothing; a non-number, a negative number or more than kMaxRowsPerAdd is
// refused with a message and changes nothing.
CommandResult AddRows(TextTable& grid, const std::string& answer);

// "Limpar dados" on the grid: every cell emptied, the two default headers, row 1 numbered,
// two rows; the column count stays (at least the two default parameters).
void ClearDataGrid(TextTable& grid);

// A data row is inactive when its cell in the last column reads exactly "Inativo".
bool IsInactiveRow(const TextTable& grid, int row);

// Number of characters (UTF-8 code points) of a text.
std::size_t CharCount(const std::string& text);
// The text without leading and trailing blanks (space, tab, CR, LF).
std::string TrimText(const std::string& text);
