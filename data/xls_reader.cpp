// Reading the first worksheet of an .xls (BIFF) workbook with freexl.
#include <freexl.h>

#include "messagetext.h"
#include "datafile.h"
#include "spreadsheet.h"
#include "xls_records.h"

std::vector<std::vector<std::string>> ReadXlsFirstSheet(const std::string& path) {
  const void* handle = nullptr;
  auto fail = [&](const std::string& what) {
    if (handle) freexl_close(handle);
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls válida: %2."), {path, what}));
  };
  int rc = freexl_open(path.c_str(), &handle);
  if (rc != FREEXL_OK) fail(FillText(TranslateText("Data", "o arquivo não pode ser lido (código %1)"), {std::to_string(rc)}));
  if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK) fail(TranslateText("Data", "a primeira folha não pode ser lida"));
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
    fail(TranslateText("Data", "as dimensões da primeira folha não podem ser lidas"));
  // Rows are kept only up to their last filled cell: a sheet's dimensions may reach far past
  // the cells it holds.
  std::vector<std::vector<std::string>> cells(rows);
  for (unsigned int r = 0; r < rows; ++r) {
    std::vector<std::string>& line = cells[r];
    for (unsigned short c = 0; c < cols; ++c) {
      FreeXL_CellValue value;
      if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
        fail(FillText(TranslateText("Data", "a célula da linha %1 não pode ser lida"), {std::to_string(r + 1)}));
      std::string text;
      switch (value.type) {
        case FREEXL_CELL_INT:
          text = std::to_string(value.value.int_value);
          break;
        case FREEXL_CELL_DOUBLE:
          text = SpreadsheetNumberText(value.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          if (value.value.text_value) text = value.value.text_value;
          break;
        default:
          break;
      }
      if (text.empty()) continue;
      if (line.size() <= c) line.resize(static_cast<std::size_t>(c) + 1);
      line[c] = std::move(text);
    }
  }
  freexl_close(handle);

  // freexl leaves formula cells empty and reads booleans as 0 and 1: those cells come from the
  // records themselves. When the records cannot be read, the file is refused rather than read
  // with formula cells empty.
  std::vector<XlsExtraCell> extra;
  try {
    extra = ReadXlsExtraCells(path);
  } catch (const DataFileError& e) {
    throw DataFileError(std::string(e.what()) + " " +
                        TranslateText("Data", "As fórmulas e os valores lógicos da planilha não puderam ser lidos; "
                                              "salve-a como .xlsx e importe o arquivo .xlsx."));
  }
  for (XlsExtraCell& cell : extra) {
    if (cells.size() <= cell.Row) cells.resize(static_cast<std::size_t>(cell.Row) + 1);
    std::vector<std::string>& line = cells[cell.Row];
    if (line.size() <= cell.Col) line.resize(static_cast<std::size_t>(cell.Col) + 1);
    line[cell.Col] = std::move(cell.Text);
  }
  return cells;
}
