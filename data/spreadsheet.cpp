// Spreadsheet export with libxlsxwriter, and the import rules over a sheet's cell texts.
#include "spreadsheet.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "datafile.h"
#include "messagetext.h"
#include "value.h"

namespace {

// Worksheet name that ExportExcel gives its single grid.
constexpr const char* kSheetName = "backup";

// Column width in the spreadsheet's character units for the longest text of a column.
double ColumnWidth(std::size_t chars) {
  // Two characters of padding over the longest text, kept between the default width of 8.43 and
  // the maximum of 255. For example, 3 characters give 5, which is raised to 8.43, and 40
  // characters give 42.
  double width = static_cast<double>(chars) + 2;
  return std::clamp(width, 8.43, 255.0);
}

// A cell counts as blank when its text trims to nothing, so ImportExcel ends the header or the
// data rows at a cell holding only blanks as well as at an empty one.
std::string Blank(const std::string& s) { return TrimText(s); }

}  // namespace

std::string SpreadsheetNumberText(double value) { return RealToText(value); }

bool SpreadsheetNumberCell(const std::string& text, double& value) {
  // Empty and overlong texts are turned down before parsing is tried.
  if (text.empty() || text.size() > 40) return false;
  try {
    // TextToReal may throw on text that is not a number; that only means the cell is written as
    // text.
    value = static_cast<double>(TextToReal(text));
  } catch (const std::exception&) {
    return false;
  }
  // The number must write back to exactly the same text. "0001" reads as 1 and writes back as "1",
  // so it stays a text cell and a later read gives "0001" again.
  return std::isfinite(value) && SpreadsheetNumberText(value) == text;
}

std::string ExportExcel(const TextTable& grid, const std::string& path) {
  return ExportExcelSheets({{kSheetName, grid}}, path);
}

std::string ExportExcelSheets(const std::vector<TExcelSheet>& sheets, const std::string& path) {
  // The workbook is built in a ".part" file next to the target, so an existing target is touched
  // only by the final rename.
  std::string target = WithExtension(path, ".xlsx");
  std::string temp = target + ".part";
  lxw_workbook_options options = {};
  // libxlsxwriter's constant-memory mode requires rows to be written in order, but the loops below
  // write a whole column before the next one, so the full-memory mode is used.
  options.constant_memory = LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(temp.c_str(), &options);
  if (!book) throw DataFileError(FillText(TranslateText("Data", "Não foi possível criar o arquivo '%1'."), {target}));
  lxw_format* header = workbook_add_format(book);
  format_set_bold(header);
  format_set_font_color(header, LXW_COLOR_RED);
  lxw_error err = LXW_NO_ERROR;
  for (const TExcelSheet& page : sheets) {
    // The first error stops all later sheets; it is reported once, after the loops.
    if (err != LXW_NO_ERROR) break;
    const TextTable& grid = page.Grid;
    lxw_worksheet* sheet = workbook_add_worksheet(book, page.Name.c_str());
    if (!sheet) {
      // A null worksheet is reported with the duplicate-name error code, whatever made
      // libxlsxwriter refuse the name.
      err = LXW_ERROR_SHEETNAME_ALREADY_USED;
      break;
    }
    // Grid column 0 holds the row numbers and is not exported, so grid column c goes to worksheet
    // column c - 1.
    for (int c = 1; c < grid.ColCount() && err == LXW_NO_ERROR; ++c) {
      std::size_t longest = 0;
      for (int r = 0; r < grid.RowCount() && err == LXW_NO_ERROR; ++r) {
        const std::string& text = grid.Cell(r, c);
        longest = std::max(longest, CharCount(text));
        lxw_format* format = r == 0 ? header : nullptr;
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c - 1);
        double number = 0;
        // Empty data cells are left unwritten. An empty header cell is written blank so that it
        // still carries the bold red format.
        if (text.empty())
          err = r == 0 ? worksheet_write_blank(sheet, row, col, format) : LXW_NO_ERROR;
        else if (r > 0 && SpreadsheetNumberCell(text, number))
          err = worksheet_write_number(sheet, row, col, number, format);
        else
          err = worksheet_write_string(sheet, row, col, text.c_str(), format);
      }
      // The width is set once the whole column has been scanned, from its longest text in
      // characters rather than bytes.
      if (err == LXW_NO_ERROR)
        err = worksheet_set_column(sheet, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1),
                                   ColumnWidth(longest), nullptr);
    }
  }
  if (err != LXW_NO_ERROR) {
    // The book is closed to release it even though it failed. Then only the temporary file is
    // removed, and the target stays as it was.
    workbook_close(book);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível gravar a planilha '%1': %2"), {target, lxw_strerror(err)}));
  }
  err = workbook_close(book);
  std::error_code ec;
  // The rename happens only after a successful close, so a half-written workbook never replaces
  // the target.
  if (err == LXW_NO_ERROR) std::filesystem::rename(temp, target, ec);
  if (err != LXW_NO_ERROR || ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível gravar a planilha '%1': %2"), {target, err != LXW_NO_ERROR ? std::string(lxw_strerror(err)) : ec.message()}));
  }
  return target;
}

std::vector<std::vector<std::string>> ReadFirstSheet(const std::string& path) {
  std::string head;
  {
    std::error_code ec;
    // A missing file gets its own message; a file that exists but cannot be opened gets the next
    // one.
    if (!std::filesystem::exists(path, ec))
      throw DataFileError(std::string(kMsgFileNotFound) + "\n" + path);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw DataFileError(FillText(TranslateText("Data", "Não foi possível abrir o arquivo '%1'."), {path}));
    char buf[8];
    // A file shorter than eight bytes leaves head short, so the second signature test, which needs
    // all eight bytes, fails for it.
    std::size_t got = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    head.assign(buf, got);
  }
  // The format is chosen by the file's leading bytes, compared with the two fixed signatures; the
  // file's extension plays no part.
  if (head.rfind("PK\x03\x04", 0) == 0) return ReadXlsxFirstSheet(path);
  if (head.size() == 8 && head == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
    return ReadXlsFirstSheet(path);
  throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls ou .xlsx válida."), {path}));
}

void ImportExcel(TextTable& grid, const std::string& path) {
  auto cells = ReadFirstSheet(path);
  // Cells past the end of a short row or below the last row read as one shared static empty
  // string, so ragged sheets need no bounds checks below.
  auto at = [&cells](std::size_t row, std::size_t col) -> const std::string& {
    static const std::string empty;
    if (row >= cells.size() || col >= cells[row].size()) return empty;
    return cells[row][col];
  };
  std::size_t headers = 0;
  while (!Blank(at(0, headers)).empty()) ++headers;
  if (headers == 0)
    throw DataFileError(FillText(TranslateText("Data", "A planilha '%1' não tem cabeçalho: a célula A1 da primeira folha está vazia."), {path}));
  std::size_t rows = 1;
  while (!Blank(at(rows, 0)).empty()) ++rows;
  // At least two rows, so a header-only sheet gets one empty data row. There is one column more
  // than the headers, for the row numbers in column 0.
  TextTable read(rows < 2 ? 2 : static_cast<int>(rows), static_cast<int>(headers) + 1);
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < headers; ++c)
      read.SetCell(static_cast<int>(r), static_cast<int>(c) + 1, at(r, c));
  RenumberRows(read);
  // The caller's grid is replaced only here, so any throw above leaves it unchanged.
  grid = std::move(read);
}
