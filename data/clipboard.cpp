// Copying the data grid to clipboard text and pasting clipboard text into it.
#include "clipboard.h"

#include <algorithm>

namespace {

// Every point becomes a comma, not only decimal separators.
void CommasForPoints(std::string& text) { std::replace(text.begin(), text.end(), '.', ','); }

void AppendRow(std::string& out, const TextTable& grid, int row, int left, int right) {
  for (int c = left; c <= right; ++c) {
    out += grid.Cell(row, c);
    out += c == right ? '\n' : '\t';
  }
}

// A new row gets its number in column 0, as every row the paste reaches.
void GrowRowsTo(TextTable& grid, int row) {
  // Rows from the old count up to row are numbered in column 0, starting at 1 so header row 0
  // keeps its text; for example, 3 rows grown to row 5 give rows 3, 4 and 5 the labels "3", "4"
  // and "5".
  int old = grid.RowCount();
  if (row < old) return;
  grid.SetRowCount(row + 1);
  if (grid.ColCount() == 0) return;
  for (int r = std::max(old, 1); r <= row; ++r) grid.SetCell(r, 0, std::to_string(r));
}

}  // namespace

std::string CopySelection(const TextTable& grid, const GridRect& selection,
                          const ClipboardOptions& options) {
  // Bounds are put in order and clipped: Left 5, Right 2 on a 4-column grid gives columns 2 to 3,
  // and a selection wholly outside leaves left above right, which returns an empty string.
  int left = std::max(0, std::min(selection.Left, selection.Right));
  int right = std::min(grid.ColCount() - 1, std::max(selection.Left, selection.Right));
  int top = std::max(0, std::min(selection.Top, selection.Bottom));
  int bottom = std::min(grid.RowCount() - 1, std::max(selection.Top, selection.Bottom));
  std::string out;
  if (left > right || top > bottom) return out;
  if (options.CopyWithHeader) AppendRow(out, grid, 0, left, right);
  for (int r = top; r <= bottom; ++r) AppendRow(out, grid, r, left, right);
  if (options.CommaDecimals) CommasForPoints(out);
  return out;
}

std::string CopyAllCells(const TextTable& grid, const ClipboardOptions& options) {
  std::string out;
  // Column 0 holds the row numbers and is never copied, so a grid with fewer than two columns
  // gives an empty string.
  int right = grid.ColCount() - 1;
  if (right < 1) return out;
  for (int r = 0; r < grid.RowCount(); ++r) AppendRow(out, grid, r, 1, right);
  if (options.CommaDecimals) CommasForPoints(out);
  return out;
}

void PasteFromClipboard(TextTable& grid, const std::string& text,
                        const ClipboardOptions& options) {
  int row = options.PasteWithHeader ? 0 : 1;
  int col = 1;
  if (grid.ColCount() < 2) grid.SetColCount(2);
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n) {
    std::size_t sep = text.find_first_of("\t\n", pos);
    if (sep == std::string::npos) sep = n;
    std::size_t end = sep;
    bool lineEnd = sep < n && text[sep] == '\n';
    // A carriage return just before a line feed is left out of the cell.
    if (lineEnd && end > pos && text[end - 1] == '\r') --end;
    GrowRowsTo(grid, row);
    grid.SetCell(row, col, text.substr(pos, end - pos));
    if (lineEnd) {
      if (row + 1 < grid.RowCount()) grid.SetCell(row + 1, 0, std::to_string(row + 1));
      ++row;
      col = 1;
    } else if (sep < n) {
      // A tab opens the next column right away, so a trailing tab still adds its column.
      ++col;
      if (col >= grid.ColCount()) grid.SetColCount(col + 1);
    }
    // Text "a\tb\n" fills row 1 columns 1 and 2 and then stops, since nothing follows the line
    // feed, so no empty row 2 is written.
    pos = sep + 1;
  }
}
