// Clipboard text forms of the data grid: tab-separated cells, one line per grid row.
#pragma once

#include <string>

#include "texttable.h"

// The three check boxes under the grid, in their designed states.
struct ClipboardOptions {
  bool CopyWithHeader = false;  // CheckBox5 "Copiar com cabeçalho"
  bool PasteWithHeader = false;  // CheckBox6 "Colar com cabeçalho"
  bool CommaDecimals = true;  // CheckBox7 "Converter para vírgula ao copiar"
};

// "Copiar seleção": the cells of the selection (bounds clipped to the table, swapped bounds
// put in order), each line ended by a line feed; with CopyWithHeader the header cells of the
// selected columns come first; with CommaDecimals every "." becomes ",".
std::string CopySelection(const TextTable& grid, const GridRect& selection,
                          const ClipboardOptions& options);

// "Copiar tudo": every row, the header row included, from column 1 on.
std::string CopyAllCells(const TextTable& grid, const ClipboardOptions& options);

// "Colar dados da planilha": writes the tab/line-feed text into the grid from column 1 of
// row 1 (row 0 with PasteWithHeader), overwriting cells and adding the columns and rows it
// needs; cells it does not reach keep their text. A carriage return before a line feed is
// dropped; values are otherwise written unchanged.
void PasteFromClipboard(TextTable& grid, const std::string& text,
                        const ClipboardOptions& options);
