// CSV forms: telling separator and decimal mark from a file, the two export forms, and cells
// that must not run as formulas in a spreadsheet program.
#include <gtest/gtest.h>

#include <fstream>

#include "csv.h"
#include "csvformat.h"
#include "datafile.h"
#include "table_builder.h"

using Rowset = std::vector<std::vector<std::string>>;

namespace {

// Reads the whole file in binary mode, so the written bytes are compared exactly.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the content in binary mode; the stream closes at the end of the statement.
void Spit(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Prints a format in failure messages, showing a zero character as "none" and a tab as "tab".
std::string Show(const CsvFormat& f) {
  auto c = [](char ch) { return ch == 0 ? std::string("none") : ch == '\t' ? std::string("tab") : std::string(1, ch); };
  return "{" + c(f.Separator) + " " + c(f.Decimal) + "}";
}

// Texts a spreadsheet program would run, as users have typed them into cells and profile names.
const std::vector<std::string> kFormulaCells = {
    "=cmd|' /C calc'!A0", "@SUM(1+1)", "=HYPERLINK(\"http://exemplo.invalid\";\"clique\")", "+A1", "-A1*2",
    "\tcmd", "\rcmd", "-", "=1+1"};

}  // namespace

TEST(CsvForms, NumberTexts) {
  struct Case {
    const char* text;
    bool number;
  };
  const Case cases[] = {{"0", true},      {"-5", true},      {"+5", true},     {"2.95", true},   {"2,95", true},
                        {".5", true},     {",5", true},      {"5.", true},     {"1E-3", true},   {"-2,5e+10", true},
                        {"", false},      {"-", false},      {"+", false},     {".", false},     {"1.234,5", false},
                        {"1 000", false}, {"1E", false},     {"e5", false},    {"=1", false},    {"2,95 ", false},
                        {"0x10", false},  {"--5", false},    {"1,2,3", false}, {"Log N", false}};
  // A number text has an optional sign, digits with at most one decimal mark ('.' or ','), an
  // optional exponent with digits after it, and no blanks or digit grouping. So ".5" and "5." are
  // numbers, while "1E" and "2,95 " are not.
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << "'" << c.text << "'";
}

TEST(CsvForms, DetectsSeparatorAndDecimalMark) {
  struct Case {
    const char* name;
    std::string head;
    CsvFormat expected;
  };
  const Case cases[] = {
      {"English spreadsheet", "Tempo [h],Log N\n0,2.95\n1.5,3.10\n", {',', '.'}},
      {"Portuguese spreadsheet", "Tempo [h];Log N\n0;2,95\n1,5;3,10\n", {';', ','}},
      {"Portuguese with CR LF and a byte-order mark", "\xEF\xBB\xBFTempo;Log N\r\n0;2,95\r\n", {';', ','}},
      {"semicolons with decimal points (older exports)", "Tempo;Log N\n0;2.95\n1;3.1\n", {';', '.'}},
      {"integers only", "A;B\n1;2\n3;4\n", {';', '.'}},
      {"tab separated", "A\tB\tC\n1,5\t2,5\t3\n", {'\t', ','}},
      {"commas inside quoted fields", "\"Nome, completo\";Valor\n\"a, b\";1,5\n", {';', ','}},
      {"semicolon in a quoted header of a comma file", "\"Log N; ufc\",Tempo\n2.5,0\n", {',', '.'}},
      {"semicolon in a header of a comma file", "a;b,c\n1,2\n3,4\n", {',', '.'}},
      {"comma in a header of a semicolon file", "Tempo, h;Log N\n0;2,95\n", {';', ','}},
      {"one column with decimal commas", "Log N\n2,95\n3,1\n", {';', ','}},
      {"one column with decimal points", "Log N\n2.95\n3.1\n", {';', '.'}},
      {"ragged lines: the widest first line wins", "A;B;C\n1;2\n3;4;5;6\n", {';', '.'}},
      {"blank lines are not counted", "A,B\n\n1,2\n\n", {',', '.'}},
      {"empty text", "", {';', '.'}},
  };
  // Commas inside quoted fields are not counted as separators. With no separator found, or only
  // integers, the result falls back to ';' with '.' as in the empty-text case, but a single column
  // of comma decimals gives ','.
  for (const Case& c : cases) {
    const CsvFormat got = DetectCsvFormat(c.head);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << Show(got);
  }
}

TEST(CsvForms, FormulaCellsAreNeutralisedAndRestored) {
  struct Case {
    const char* cell;
    const char* written;
  };
  const Case cases[] = {{"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
                        {"@SUM(1+1)", "'@SUM(1+1)"},
                        {"+A1", "'+A1"},
                        {"-A1", "'-A1"},
                        {"-", "'-"},
                        {"\tx", "'\tx"},
                        {"\rx", "'\rx"},
                        {"'=x", "''=x"},  // a quote typed by the user survives the round trip
                        {"-5", "-5"},
                        {"+2,5", "+2,5"},
                        {"-1E-3", "-1E-3"},
                        {"'quoted", "'quoted"},
                        {"a=b", "a=b"},
                        {"", ""}};
  // Each pair is checked both ways: the neutralised form must restore to the cell exactly.
  for (const Case& c : cases) {
    // A leading '=', '@', '+', '-', tab or CR gets a quote in front, except when the cell is a
    // number such as "-5". A cell that already starts with a quote followed by a formula character
    // also gets one more quote.
    EXPECT_EQ(NeutraliseCsvCell(c.cell), c.written) << c.cell;
    EXPECT_EQ(RestoreCsvCell(c.written), c.cell) << c.written;
  }
  // Only the quote the export adds is taken away on import.
  EXPECT_EQ(RestoreCsvCell("'texto"), "'texto");
  // "'-5" is left as it is because "-5" would never have been given a quote.
  EXPECT_EQ(RestoreCsvCell("'-5"), "'-5");
}

// The semicolon form writes number decimals as ',' and quotes "x;y". The comma form writes them as
// '.', quotes "a,b" and leaves "x;y" bare. kCsvPlain keeps the cells as they are. All three forms
// neutralise the formula cells.
TEST(CsvForms, ExportForms) {
  const TextTable grid = Table({{"", "Tempo [h]", "Log N", "Nota"},
                                {"1", "0", "2.95", "a,b"},
                                {"2", "1,5", "-3.1", "=cmd|' /C calc'!A0"},
                                {"3", "1E-3", "x;y", "@SUM(1+1)"}});
  struct Case {
    const char* name;
    CsvFormat format;
    const char* text;
  };
  const Case cases[] = {
      {"Portuguese form", kCsvSemicolonComma,
       "Tempo [h];Log N;Nota\n0;2,95;a,b\n1,5;-3,1;'=cmd|' /C calc'!A0\n1E-3;\"x;y\";'@SUM(1+1)\n"},
      {"English form", kCsvCommaPoint,
       "Tempo [h],Log N,Nota\n0,2.95,\"a,b\"\n1.5,-3.1,'=cmd|' /C calc'!A0\n1E-3,x;y,'@SUM(1+1)\n"},
      {"cells as they stand", kCsvPlain,
       "Tempo [h];Log N;Nota\n0;2.95;a,b\n1,5;-3.1;'=cmd|' /C calc'!A0\n1E-3;\"x;y\";'@SUM(1+1)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCsv(grid, c.format), c.text) << c.name;
}

TEST(CsvForms, HeaderNamesAreNotNumbersButAreNeutralised) {
  const TextTable grid = Table({{"", "2,5", "=perfil"}, {"1", "2,5", "3"}});
  // The header "2,5" is not converted the way the data cell is; it is only quoted because it
  // contains the separator.
  EXPECT_EQ(FormatCsv(grid, kCsvCommaPoint), "\"2,5\",'=perfil\n2.5,3\n");
}

TEST(CsvForms, SpreadsheetFilesImportIntoTheirColumns) {
  TempDir dir;
  const Rowset expected = {{"", "Tempo [h]", "Log N"}, {"1", "0", "2.95"}, {"2", "1.5", "3.10"}};
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"written by an English spreadsheet program", "Tempo [h],Log N\r\n0,2.95\r\n1.5,3.10\r\n"},
      {"written by a Portuguese spreadsheet program", "Tempo [h];Log N\r\n0;2,95\r\n1,5;3,10\r\n"},
      {"tab separated", "Tempo [h]\tLog N\n0\t2.95\n1.5\t3.10\n"},
  };
  for (const Case& c : cases) {
    Spit(dir.File("lab.csv"), c.text);
    TextTable grid = InitialDataGrid();
    // The format is detected from the file's head and then used for the import. Decimals come back
    // as points with their digits kept, so "3,10" becomes "3.10".
    ImportCsv(grid, dir.File("lab.csv"), DetectCsvFormat(ReadCsvHead(dir.File("lab.csv"))));
    EXPECT_EQ(Rows(grid), expected) << c.name;
  }
}

TEST(CsvForms, RoundTripThroughBothExportForms) {
  TempDir dir;
  TextTable grid = Table({{"", "Tempo [h]", "Log N", "Nota", "=perfil"},
                          {"1", "0", "2.95", "a,b; c", "-"},
                          {"2", "1.5", "-3.1", "diz \"oi\"", "'=x"},
                          {"3", "1E-3", "", "ção", "+A1"}});
  for (std::size_t i = 0; i < kFormulaCells.size(); ++i) {
    grid.SetRowCount(grid.RowCount() + 1);
    // Each added row gets its row number in column 0 and a formula text in column 3.
    grid.SetCell(grid.RowCount() - 1, 0, std::to_string(grid.RowCount() - 1));
    grid.SetCell(grid.RowCount() - 1, 3, kFormulaCells[i]);
  }
  for (const CsvFormat& form : {kCsvSemicolonComma, kCsvCommaPoint}) {
    const std::string path = ExportCsv(grid, dir.File("ida"), form);
    const std::string written = Slurp(path);
    for (const std::string& cell : kFormulaCells)
      EXPECT_EQ(written.find(form.Separator + cell + form.Separator), std::string::npos) << Show(form) << " leaves " << cell << " runnable";
    const CsvFormat detected = DetectCsvFormat(ReadCsvHead(path));
    // Detection must recognise the form that the export just wrote.
    EXPECT_EQ(detected, form) << Show(detected);
    TextTable back = InitialDataGrid();
    ImportCsv(back, path, detected);
    // Import restores the neutralised cells and the decimal points, giving back the original grid.
    EXPECT_EQ(Rows(back), Rows(grid)) << Show(form);
    // A second trip gives the same file.
    EXPECT_EQ(Slurp(ExportCsv(back, dir.File("volta"), form)), written) << Show(form);
  }
}

// A limit of 2 shows only the first two data rows; the "2,4" line is left out.
TEST(CsvForms, PreviewShowsTheRowsAsTheyWillBeRead) {
  const std::string english = "Tempo [h],Log N\n0,2.95\n1,3.5\n2,4\n";
  struct Case {
    const char* name;
    CsvFormat format;
    Rowset expected;
  };
  const Case cases[] = {
      {"detected form", {',', '.'}, {{"", "Tempo [h]", "Log N"}, {"1", "0", "2.95"}, {"2", "1", "3.5"}}},
      {"wrong separator chosen: one column", {';', '.'}, {{"", "Tempo [h],Log N"}, {"1", "0,2.95"}, {"2", "1,3.5"}}},
  };
  for (const Case& c : cases) {
    const CsvPreview preview = PreviewCsv(english, c.format, 2, "lab.csv");
    EXPECT_EQ(preview.Error, "") << c.name;
    EXPECT_EQ(Rows(preview.Rows), c.expected) << c.name;
  }
  // A file whose separator cannot be told is read as one column, and shown so.
  const std::string single = "Log N\n2,95\n3,1\n";
  const CsvFormat format = DetectCsvFormat(single);
  // Detection gives a single column with ',' decimals, so the preview shows the values with
  // points.
  EXPECT_EQ(Rows(PreviewCsv(single, format, 10, "um.csv").Rows), (Rowset{{"", "Log N"}, {"1", "2.95"}, {"2", "3.1"}}));

  const CsvPreview bad = PreviewCsv("A;B\n\"aberto;1\n", kCsvSemicolonComma, 10, "ruim.csv");
  EXPECT_NE(bad.Error.find("ruim.csv"), std::string::npos) << bad.Error;
  // A preview that fails leaves no rows and an error naming the file.
  EXPECT_EQ(bad.Rows.RowCount(), 0);
}

TEST(CsvForms, HeadKeepsWholeLines) {
  TempDir dir;
  Spit(dir.File("h.csv"), "A;B\n1;2\n3;4\n");
  // The head is cut back to the last complete line: 10 bytes would end inside "3;4", so 8 bytes
  // are returned.
  EXPECT_EQ(ReadCsvHead(dir.File("h.csv"), 10), "A;B\n1;2\n");
  EXPECT_EQ(ReadCsvHead(dir.File("h.csv"), 100), "A;B\n1;2\n3;4\n");
  // When no line end falls within the limit, the bytes read so far are returned as they are.
  EXPECT_EQ(ReadCsvHead(dir.File("h.csv"), 2), "A;");
  // A missing file throws, with the limit left at its default.
  EXPECT_THROW(ReadCsvHead(dir.File("nada.csv")), DataFileError);
}
