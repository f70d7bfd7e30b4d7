// Spreadsheet export (.xlsx) and import (.xlsx and .xls) of the grids.
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <map>

#include "datafile.h"
#include "sheet_values.h"
#include "spreadsheet.h"
#include "table_builder.h"

using Rowset = std::vector<std::vector<std::string>>;

namespace {

// Writes a zip holding the given parts, as a spreadsheet program would pack a workbook.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& parts) {
  // `err` receives libzip's error code if opening fails; only the null handle is checked here.
  int err = 0;
  // ZIP_CREATE with ZIP_TRUNCATE creates the archive or empties an existing one, so the file holds
  // exactly the given parts and nothing left over from an earlier write.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, text] : parts) {
    // The buffer source points into `text` with freep 0, so libzip never frees it. libzip reads
    // the bytes only when the archive is closed, so the strings in `parts` must stay alive until
    // zip_close returns.
    zip_source_t* src = zip_source_buffer(z, text.data(), text.size(), 0);
    ASSERT_NE(src, nullptr);
    // std::map keys are unique, so ZIP_FL_OVERWRITE never has an entry to replace here. The parts
    // are added in sorted name order.
    ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
  }
  // The archive is written to disk only here. Until zip_close returns 0, there is no file for the
  // import to read.
  ASSERT_EQ(zip_close(z), 0);
}

// Returns the uncompressed text of one part, or "" when the archive or the part cannot be opened.
// A find() on that result then gives npos, so the expectation fails instead of crashing.
std::string ReadZipPart(const std::string& path, const std::string& name) {
  // With a null error pointer, failure shows only as a null handle.
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
  if (!z) return "";
  std::string out;
  if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
  }
  // The archive was opened read-only, so it is discarded rather than closed; nothing needs writing
  // back.
  zip_discard(z);
  return out;
}

// An empty Types element: the package carries the part, but it declares no content types.
const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";

// A workbook whose first sheet is not called sheet1.xml, with shared strings (one in rich
// text with a phonetic hint, one with an escaped carriage return), an inline string, a
// formula's text result, numbers as spreadsheets store them, a boolean, a cell missing from
// row 2, a row whose cells have no references, a header ended by a missing cell and a row 5
// missing altogether.
std::map<std::string, std::string> HandMadeWorkbook() {
  // Keyed by path inside the zip. Tests copy the map and replace or erase single entries to build
  // broken variants of the same workbook.
  std::map<std::string, std::string> parts;
  parts["[Content_Types].xml"] = kContentTypes;
  // The first sheet listed, "Dados", has sheetId 2 and relation rId7. The expected grid comes from
  // it, so the reader must take sheets in document order and follow the relation id, not the
  // lowest sheetId.
  parts["xl/workbook.xml"] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
 <sheets><sheet name="Dados" sheetId="2" r:id="rId7"/><sheet name="Outra" sheetId="1" r:id="rId1"/></sheets>
</workbook>)";
  // rId7 targets an absolute path starting with /xl/, while rId1 is relative to xl/. The shared
  // strings part is named strings.xml, so it can only be found through its relation type.
  parts["xl/_rels/workbook.xml.rels"] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
 <Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
 <Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/medidas.xml"/>
 <Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
</Relationships>)";
  // Entry 1 must read as its two runs joined, "Temp ºC", without the rPh hint. The _x000D_ escape
  // in entry 2 comes back as a carriage return, as the last expected row shows.
  parts["xl/strings.xml"] = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
 <si><t>Tempo</t></si>
 <si><r><rPr><b/></rPr><t>Temp </t></r><r><t xml:space="preserve">ºC</t></r><rPh sb="0" eb="1"><t>テ</t></rPh></si>
 <si><t>a_x000D_b</t></si>
 <si><t>depois</t></si>
</sst>)";
  // E1 is empty, so the header ends at D1, and F1 and F2 are never read. Row 4's cells have no r
  // attribute and fill columns A to D in order. Row 5 is absent, so row 6 with "depois" never
  // reaches the grid.
  parts["xl/worksheets/medidas.xml"] = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
 <sheetData>
  <row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Log N</t></is></c>
   <c r="C1" t="s"><v>1</v></c><c r="D1" t="inlineStr"><is><t>Nota</t></is></c>
   <c r="F1" t="inlineStr"><is><t>ignorada</t></is></c></row>
  <row r="2"><c r="A2"><v>0</v></c><c r="C2" s="3"><v>25</v></c><c r="F2"><v>7</v></c></row>
  <row r="3"><c r="A3"><v>1.5000000000000002</v></c><c r="B3" t="n"><v>0.30000000000000004</v></c>
   <c r="C3" t="str"><f>LOWER("X")</f><v>x</v></c></row>
  <row r="4"><c><v>42</v></c><c><v>1.0000000000000001E-5</v></c><c t="b"><v>1</v></c><c t="s"><v>2</v></c></row>
  <row r="6"><c r="A6" t="s"><v>3</v></c></row>
 </sheetData>
</worksheet>)";
  // This part belongs to the second sheet, "Outra", and none of its text may appear in an import.
  parts["xl/worksheets/sheet1.xml"] = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
 <sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>segunda folha</t></is></c></row></sheetData>
</worksheet>)";
  // Returned by value, so each test edits its own copy.
  return parts;
}

// Runs the import and returns the DataFileError text, or "" on success. Any other exception
// escapes and fails the test.
std::string ErrorOf(TextTable& grid, const std::string& path) {
  try {
    ImportExcel(grid, path);
  } catch (const DataFileError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ExcelNumbers, ShownAsUsersExpect) {
  struct Case {
    double value;
    const char* text;
  };
  // Numbers print with 15 significant digits: 0.1 + 0.2 becomes "0.3" and 1/3 stops after 15
  // threes. Exponents use an upper-case E with no plus sign or leading zeros. 1E15 is written in
  // exponent form, while the 15-digit 123456789012345 prints in full.
  const Case cases[] = {
      {1.5, "1.5"},           {0.1 + 0.2, "0.3"},      {42.0, "42"},
      {-7.0, "-7"},           {1.0 / 3.0, "0.333333333333333"},
      {0.0001, "0.0001"},     {-2.5e-7, "-2.5E-7"},    {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},         {0.0, "0"},
  };
  // Streaming the expected text names the failing case.
  for (const auto& c : cases) EXPECT_EQ(SpreadsheetNumberText(c.value), c.text) << c.text;
}

TEST(ExcelExport, RoundTripThroughOwnReader) {
  TempDir dir;
  // The cells mix text that needs XML escaping, a newline, separators and non-ASCII letters with
  // number-like text ("5,20", "1.50", "0001", "  4.8 ", "=1+1") that differs from the program's
  // own number format.
  TextTable grid = Table({{"", "Tempo", "Log N", "Nota"},
                          {"1", "0", "5,20", "a;b \"c\""},
                          {"2", "1.50", "  4.8 ", "ação µ\nsegunda linha"},
                          {"3", "0001", "", "Inativo"},
                          {"4", "=1+1", "1E5", "<tag> & 'x'"}});
  // The name has no extension, so ".xlsx" is appended, and the path actually written is returned.
  std::string path = ExportExcel(grid, dir.File("dados"));
  EXPECT_EQ(path, dir.File("dados.xlsx"));
  // `read` starts as the initial grid; the import must replace both its size and its contents.
  TextTable read = InitialDataGrid();
  ImportExcel(read, path);
  EXPECT_EQ(Rows(read), Rows(grid)) << "every value goes out as text and comes back unchanged";
}

// Texts that are numbers as the program writes them go out as numbers; anything else stays text,
// so that nothing the user typed changes on the way back.
TEST(ExcelExport, NumberCellsOnlyForNumberTexts) {
  struct Case {
    const char* Text;
    bool Number;
  };
  // Only text exactly as SpreadsheetNumberText would write it counts. That rules out padding,
  // leading zeros, trailing fractional zeros, a comma, a lower-case e and a plus sign. "1E400"
  // overflows a double and "NaN" is not finite, so both are refused.
  const Case cases[] = {{"0", true},      {"1.5", true},    {"-7", true},     {"-2.5E-7", true}, {"1E15", true},
                        {"0.333333333333333", true},        {"1.50", false},  {"0001", false},   {" 3", false},
                        {"3 ", false},    {"5,20", false},  {"1e5", false},   {"=1+1", false},   {"abc", false},
                        {"", false},      {"+3", false},    {"NaN", false},   {"1E400", false}};
  for (const Case& c : cases) {
    // `value` is the output parameter; only the returned flag is checked.
    double value = 0;
    EXPECT_EQ(SpreadsheetNumberCell(c.Text, value), c.Number) << c.Text;
  }
}

TEST(ExcelExport, OneSheetPerGrid) {
  TempDir dir;
  // Sheets appear in workbook.xml in list order, and their parts are numbered from sheet1.xml in
  // that same order.
  std::string path = ExportExcelSheets({{"Modelo", Table({{"", "a"}, {"", "1"}})},
                                        {"Comparativo", Table({{"", "b"}, {"", "x"}})}},
                                       dir.File("dois"));
  std::string workbook = ReadZipPart(path, "xl/workbook.xml");
  // find gives npos, the largest size_t, for an absent name, so this check also fails when
  // "Modelo" is missing.
  EXPECT_LT(workbook.find("name=\"Modelo\""), workbook.find("name=\"Comparativo\"")) << workbook;
  // Grid column 0 is not written, so grid column 1 becomes column A and row 2 holds the first data
  // row. "1" is a number cell with no t attribute, while "x" in the second sheet is a
  // shared-string cell.
  EXPECT_NE(ReadZipPart(path, "xl/worksheets/sheet1.xml").find(R"(<c r="A2"><v>1</v></c>)"), std::string::npos);
  EXPECT_NE(ReadZipPart(path, "xl/worksheets/sheet2.xml").find(R"(<c r="A2" t="s">)"), std::string::npos);
  // A sheet name used twice leaves no file behind.
  EXPECT_THROW(ExportExcelSheets({{"A", Table({{"", "a"}})}, {"A", Table({{"", "b"}})}}, dir.File("mesmo")),
               DataFileError);
  // Both the target and a companion with a .part suffix are checked, so a failed export must leave
  // neither behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("mesmo.xlsx")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("mesmo.xlsx.part")));
}

TEST(ExcelExport, LayoutOfTheWorkbook) {
  TempDir dir;
  // The header row keeps the empty row-number cell. The equation text is 25 characters long, which
  // sets the width of column A.
  TextTable res = Table({{"", "Equação", "Valor"}, {"", "y = a*x + b (linha longa)", "1.5"}});
  // The name already ends in .xlsx, so no extension is added.
  std::string path = ExportExcel(res, dir.File("relatorio.xlsx"));
  EXPECT_EQ(path, dir.File("relatorio.xlsx")) << "no second extension";

  std::string workbook = ReadZipPart(path, "xl/workbook.xml");
  EXPECT_NE(workbook.find("name=\"backup\""), std::string::npos) << workbook;
  // The second search starts one past the first "<sheet ". The trailing space keeps "<sheets>"
  // from matching, so npos means the workbook has a single sheet element.
  EXPECT_EQ(workbook.find("<sheet ", workbook.find("<sheet ") + 1), std::string::npos)
      << "one worksheet only";

  std::string sheet = ReadZipPart(path, "xl/worksheets/sheet1.xml");
  // Header cells carry the second cell format (bold red), data cells the default one; a number
  // is a number cell, a text a shared-string cell.
  EXPECT_NE(sheet.find(R"(<c r="A1" s="1" t="s">)"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find(R"(<c r="B1" s="1" t="s">)"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find(R"(<c r="A2" t="s">)"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find(R"(<c r="B2"><v>1.5</v></c>)"), std::string::npos) << sheet;
  // Two grid columns map to A and B, so any C cell would mean the row-number column had been
  // written too.
  EXPECT_EQ(sheet.find("<c r=\"C"), std::string::npos) << "column 0 of the grid is not written";
  // Column A fits its 25-character text and stays wider than column B.
  EXPECT_NE(sheet.find(R"(<col min="1" max="1" width="27.7109375")"), std::string::npos) << sheet;

  std::string styles = ReadZipPart(path, "xl/styles.xml");
  // The header font is matched as literal XML, so child order and the ARGB colour string must
  // match exactly.
  EXPECT_NE(styles.find(R"(<font><b/><sz val="11"/><color rgb="FFFF0000"/>)"), std::string::npos)
      << styles;
}

TEST(ExcelImport, HandMadeXlsx) {
  TempDir dir;
  // The zip is rebuilt on disk for each run from the hand-made parts.
  WriteZip(dir.File("m.xlsx"), HandMadeWorkbook());
  TextTable grid = InitialDataGrid();
  ImportExcel(grid, dir.File("m.xlsx"));
  // The row-number column is filled 1 to 3 by the import. Numbers show in the program's format, so
  // 1.5000000000000002 reads "1.5" and the boolean reads "TRUE".
  EXPECT_EQ(Rows(grid), (Rowset{{"", "Tempo", "Log N", "Temp ºC", "Nota"},
                                {"1", "0", "", "25", ""},
                                {"2", "1.5", "0.3", "x", ""},
                                {"3", "42", "1E-5", "TRUE", "a\rb"}}));
}

TEST(ExcelImport, HeaderWithoutDataRowsKeepsOneEmptyRow) {
  TempDir dir;
  auto parts = HandMadeWorkbook();
  parts["xl/worksheets/medidas.xml"] = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>X</t></is></c><c r="B1" t="inlineStr"><is><t>Y</t></is></c></row>
</sheetData></worksheet>)";
  WriteZip(dir.File("h.xlsx"), parts);
  // The target grid is wider and taller than the sheet, so the import must shrink it rather than
  // overwrite in place.
  TextTable grid = Table({{"", "A", "B", "C"}, {"1", "1", "2", "3"}, {"2", "4", "5", "6"}});
  ImportExcel(grid, dir.File("h.xlsx"));
  // The columns shrink to the header's two. Since there is no data, one empty row numbered 1
  // remains.
  EXPECT_EQ(Rows(grid), (Rowset{{"", "X", "Y"}, {"1", "", ""}}));
}

TEST(ExcelImport, XlsxPastTheMemoryLimitIsRefused) {
  // A sheet part that unpacks past the limit, and a single cell whose empty rows before it would.
  TempDir dir;
  auto large = HandMadeWorkbook();
  std::string rows;
  // Each row is about 45 bytes, so 40000 rows unpack to roughly 1.8 MB, over the 1 MB limit set
  // below.
  for (int r = 1; r <= 40000; ++r) rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>1</v></c></row>";
  large["xl/worksheets/medidas.xml"] = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
  WriteZip(dir.File("grande.xlsx"), large);
  auto far = HandMadeWorkbook();
  far["xl/worksheets/medidas.xml"] =
      "<worksheet><sheetData><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row></sheetData></worksheet>";
  WriteZip(dir.File("longe.xlsx"), far);

  // 1 << 20 bytes is 1048576, which the message reports as "1 MB".
  SetReadMemoryLimit(std::size_t(1) << 20);
  for (const char* file : {"grande.xlsx", "longe.xlsx"}) {
    TextTable grid = InitialDataGrid();
    EXPECT_EQ(ErrorOf(grid, dir.File(file)),
              "O arquivo '" + dir.File(file) + "' é grande demais para a memória disponível (limite de 1 MB).")
        << file;
  }
  // 0 means no limit, as the next check shows. Resetting it also keeps later tests from inheriting
  // the 1 MB cap.
  SetReadMemoryLimit(0);
  TextTable grid = InitialDataGrid();
  EXPECT_EQ(ErrorOf(grid, dir.File("grande.xlsx")), "") << "read in full without the limit";
  // Sheet row 1 becomes the header and 39999 data rows follow; RowCount includes the header,
  // giving 40000.
  EXPECT_EQ(grid.RowCount(), 40000);
}

TEST(ExcelImport, XlsFixture) {
  // sample.xls is written by fixtures/make_sample_xls.py with python3-xlwt.
  TextTable grid = InitialDataGrid();
  // DATA_FIXTURES_DIR is a string literal, joined with the file name by adjacent-literal
  // concatenation.
  ImportExcel(grid, DATA_FIXTURES_DIR "/sample.xls");
  EXPECT_EQ(Rows(grid), (Rowset{{"", "Tempo", "Log N", "Temperatura ºC"},
                                {"1", "0", "5.2", "25"},
                                {"2", "1.5", "0.3", "30"},
                                {"3", "42", "texto", ""},
                                {"4", "µ", "-1E-5", "1E20"}}));
}

TEST(ExcelImport, XlsFormulaCellsComeWithTheirStoredResults) {
  // formulas.xls is written by fixtures/make_formulas_xls.pl: every cell of row 2 and column A of
  // rows 2 and 4 are formulas, with a text, a boolean, an error and a date among the results.
  TextTable grid = InitialDataGrid();
  ImportExcel(grid, DATA_FIXTURES_DIR "/formulas.xls");
  // Each formula cell shows its stored result: text, a boolean as TRUE/FALSE, the error text
  // itself and a date in year-month-day form.
  EXPECT_EQ(Rows(grid), (Rowset{{"", "Tempo", "Log N", "Nota", "Ok"},
                                {"1", "0", "5.2", "ab", "TRUE"},
                                {"2", "1.5", "4.7", "#DIV/0!", "FALSE"},
                                {"3", "3", "2024-01-16", "ção", "7"}}));
}

TEST(ExcelImport, DatesTimesAndBooleansReadAlikeFromXlsAndXlsx) {
  // types.xls and types.xlsx hold the same cells (fixtures/make_types.py).
  const Rowset expected{{"Quando", "Hora", "Momento", "Ativo", "Valor"},
                        {"2024-01-15", "10:30:05", "2024-01-15 10:30:00", "TRUE", "1.5"},
                        {"1999-12-31", "23:59:59", "2000-02-29 00:00:01", "FALSE", "2"}};
  // ReadFirstSheet yields the rows with no row-number column added. Both formats must give the
  // same text cell for cell.
  EXPECT_EQ(ReadFirstSheet(DATA_FIXTURES_DIR "/types.xls"), expected);
  EXPECT_EQ(ReadFirstSheet(DATA_FIXTURES_DIR "/types.xlsx"), expected);
}

TEST(SheetValues, NumberFormatKinds) {
  const struct {
    int id;
    const char* code;
    SheetNumberKind kind;
  } cases[] = {
      {0, "", SheetNumberKind::Number},          {2, "", SheetNumberKind::Number},
      {14, "", SheetNumberKind::Date},           {20, "", SheetNumberKind::Time},
      {22, "", SheetNumberKind::DateTime},       {46, "", SheetNumberKind::Time},
      {164, "dd/mm/yyyy", SheetNumberKind::Date}, {164, "mmm-yy", SheetNumberKind::Date},
      {164, "hh:mm", SheetNumberKind::Time},     {164, "[h]:mm:ss", SheetNumberKind::Time},
      {164, "[mm]", SheetNumberKind::Time},      {164, "d/m/yy h:mm", SheetNumberKind::DateTime},
      {164, "0.00", SheetNumberKind::Number},    {164, "#,##0.00\\ \"dias\"", SheetNumberKind::Number},
      {164, "[Red]0.0", SheetNumberKind::Number}, {164, "0.0;[Red]-0.0;\"d\"", SheetNumberKind::Number},
      {164, "[$-416]dd/mm/yyyy", SheetNumberKind::Date},
  };
  // Built-in ids 14, 20, 22 and 46 decide the kind with no code. For the custom id 164 the code
  // decides it: quoted text, colour tags and a bracketed prefix do not make a date, while [h] and
  // [mm] count as time.
  for (const auto& c : cases) EXPECT_EQ(NumberFormatKind(c.id, c.code), c.kind) << c.id << " " << c.code;
}

TEST(SheetValues, SerialNumbersAsDatesAndTimes) {
  const struct {
    double value;
    SheetNumberKind kind;
    bool date1904;
    const char* text;
  } cases[] = {
      {45306, SheetNumberKind::Date, false, "2024-01-15"},
      {45306.4375, SheetNumberKind::DateTime, false, "2024-01-15 10:30:00"},
      {0.999988425925926, SheetNumberKind::Time, false, "23:59:59"},
      {0.9999999, SheetNumberKind::DateTime, false, "1900-01-01 00:00:00"},  // rounds up to the next day
      {1, SheetNumberKind::Date, false, "1900-01-01"},
      {59, SheetNumberKind::Date, false, "1900-02-28"},
      {60, SheetNumberKind::Date, false, "1900-02-29"},  // counted by the 1900 system
      {61, SheetNumberKind::Date, false, "1900-03-01"},
      {0, SheetNumberKind::Date, true, "1904-01-01"},
      {43844, SheetNumberKind::Date, true, "2024-01-15"},
      {-1, SheetNumberKind::Date, false, "-1"},  // not a date
      {1.5, SheetNumberKind::Number, false, "1.5"},
  };
  // Worked values: 45306 − 43844 = 1462 days between the 1900 and 1904 systems. 0.4375 of a day is
  // 10.5 hours, so 10:30:00. 0.999988425925926 × 86400 = 86399 seconds, so 23:59:59. Serial 60
  // yields the 1900-02-29 that the 1900 system counts.
  for (const auto& c : cases) EXPECT_EQ(SheetNumberText(c.value, c.kind, c.date1904), c.text) << c.value;
}

TEST(ExcelImport, FailuresNameTheFileAndLeaveTheGrid) {
  TempDir dir;
  // A plain text file with an .xlsx name must be refused as neither spreadsheet format.
  std::ofstream(dir.File("texto.xlsx")) << "Tempo;Log N\n0;1\n";
  auto noWorkbook = HandMadeWorkbook();
  noWorkbook.erase("xl/workbook.xml");
  WriteZip(dir.File("semlivro.xlsx"), noWorkbook);
  auto badXml = HandMadeWorkbook();
  // The c element is never closed, so the XML parser fails on this part.
  badXml["xl/worksheets/medidas.xml"] = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>";
  WriteZip(dir.File("xml.xlsx"), badXml);
  auto badRef = HandMadeWorkbook();
  badRef["xl/worksheets/medidas.xml"] =
      "<worksheet><sheetData><row r=\"1\"><c r=\"1A\"><v>1</v></c></row></sheetData></worksheet>";
  WriteZip(dir.File("ref.xlsx"), badRef);
  auto badIndex = HandMadeWorkbook();
  badIndex["xl/worksheets/medidas.xml"] =
      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row></sheetData></worksheet>";
  WriteZip(dir.File("idx.xlsx"), badIndex);
  auto noHeader = HandMadeWorkbook();
  noHeader["xl/worksheets/medidas.xml"] =
      "<worksheet><sheetData><row r=\"2\"><c r=\"A2\"><v>1</v></c></row></sheetData></worksheet>";
  WriteZip(dir.File("vazia.xlsx"), noHeader);
  // Eight fixed leading bytes followed by 600 zero bytes. The expected message names .xls, so
  // these bytes alone make the reader try the .xls format before it fails.
  std::ofstream(dir.File("fake.xls"), std::ios::binary)
      << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(600, '\0');

  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"falta.xlsx", std::string(kMsgFileNotFound) + "\n" + dir.File("falta.xlsx")},
      {"texto.xlsx", "O arquivo '" + dir.File("texto.xlsx") + "' não é uma planilha .xls ou .xlsx válida."},
      {"semlivro.xlsx", "O arquivo '" + dir.File("semlivro.xlsx") +
                            "' não é uma planilha .xlsx válida: falta a parte xl/workbook.xml."},
      {"xml.xlsx", "O arquivo '" + dir.File("xml.xlsx") +
                       "' não é uma planilha .xlsx válida: erro de XML em xl/worksheets/medidas.xml"},
      {"ref.xlsx", "O arquivo '" + dir.File("ref.xlsx") +
                       "' não é uma planilha .xlsx válida: referência de célula '1A' inválida"},
      {"idx.xlsx", "O arquivo '" + dir.File("idx.xlsx") +
                       "' não é uma planilha .xlsx válida: texto compartilhado 9 inexistente"},
      {"vazia.xlsx", "A planilha '" + dir.File("vazia.xlsx") +
                         "' não tem cabeçalho: a célula A1 da primeira folha está vazia."},
      {"fake.xls", "O arquivo '" + dir.File("fake.xls") + "' não é uma planilha .xls válida"},
  };
  const TextTable before = Table({{"", "X", "Y"}, {"1", "a", "b"}});
  for (const auto& c : cases) {
    TextTable grid = before;
    std::string message = ErrorOf(grid, dir.File(c.file));
    // Only a prefix is compared, so details after the message, such as the XML error position, are
    // allowed.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.file << ": " << message;
    // A failed import must leave the grid exactly as it was, not partly replaced.
    EXPECT_EQ(grid, before) << c.file;
  }
}

TEST(ExcelExport, UnwritableTargetIsReported) {
  TempDir dir;
  try {
    // The folders do not exist inside the temporary directory, so the write fails.
    ExportExcel(InitialDataGrid(), dir.File("no/such/folder/dados"));
    // Reached only when ExportExcel returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const DataFileError& e) {
    // The message must name the full target, including the appended .xlsx.
    EXPECT_NE(std::string(e.what()).find("no/such/folder/dados.xlsx"), std::string::npos) << e.what();
  }
}
