// CSV text of the grids and the CSV files written and read by the data-entry page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "csv.h"
#include "datafile.h"
#include "table_builder.h"

using Rowset = std::vector<std::vector<std::string>>;

namespace {

// Reads the whole file in binary mode, so line ends and byte-order marks are compared byte for
// byte.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is flushed and closed at the end of the statement, before the test reads
// the file.
void Spit(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

// FormatCsv writes ';' separators and no byte-order mark. It quotes a field that contains ';', a
// quote, CR or LF, doubling any quote inside.
TEST(CsvFormat, Lines) {
  struct Case {
    const char* name;
    TextTable grid;
    const char* text;
  };
  const Case cases[] = {
      {"plain values stay as typed",
       Table({{"", "Tempo", "Log N"}, {"1", "0", "5,2"}, {"2", "1", "4,8"}}),
       "Tempo;Log N\n0;5,2\n1;4,8\n"},
      {"a field with a separator is quoted", Table({{"", "A", "B"}, {"1", "a;b", "c"}}),
       "A;B\n\"a;b\";c\n"},
      {"quotes are doubled", Table({{"", "A", "B"}, {"1", "5\" tubo", "\"x\""}}),
       "A;B\n\"5\"\" tubo\";\"\"\"x\"\"\"\n"},
      {"line breaks are quoted", Table({{"", "A", "B"}, {"1", "l1\nl2", "c\r\n"}}),
       "A;B\n\"l1\nl2\";\"c\r\n\"\n"},
      {"column 0 is never written", Table({{"zz", "A"}, {"7", ""}}), "A\n\n"},
      {"empty cells keep their separators", Table({{"", "A", "B", "C"}, {"1", "", "", ""}}),
       "A;B;C\n;;\n"},
  };
  // Each case's grid is formatted on its own and compared with the exact text.
  for (const auto& c : cases) EXPECT_EQ(FormatCsv(c.grid), c.text) << c.name;
}

// The parsed table gets an empty header cell in column 0 and row numbers in column 0 of each data
// row.
TEST(CsvParse, Tables) {
  struct Case {
    const char* name;
    std::string text;
    Rowset expected;
  };
  const Case cases[] = {
      {"plain file", "Tempo;Log N\n0;5,2\n1;4,8\n",
       {{"", "Tempo", "Log N"}, {"1", "0", "5,2"}, {"2", "1", "4,8"}}},
      {"CR LF line ends", "Tempo;Log N\r\n0;5,2\r\n1;4,8\r\n",
       {{"", "Tempo", "Log N"}, {"1", "0", "5,2"}, {"2", "1", "4,8"}}},
      {"last line without line feed is kept", "A;B\n1;2\n3;4",
       {{"", "A", "B"}, {"1", "1", "2"}, {"2", "3", "4"}}},
      {"last line ended by a carriage return only", "A;B\r\n1;\"2\"\r\n3;4\r",
       {{"", "A", "B"}, {"1", "1", "2"}, {"2", "3", "4"}}},
      {"a carriage return inside a line stays", "A;B\n1\r;2\n",
       {{"", "A", "B"}, {"1", "1\r", "2"}}},
      {"quoted separator in the older plain form", "A;B\n\"a;b\";c\n",
       {{"", "A", "B"}, {"1", "a;b", "c"}}},
      {"doubled quotes and line breaks", "A;B\n\"5\"\" tubo\";\"l1\r\nl2\"\r\n",
       {{"", "A", "B"}, {"1", "5\" tubo", "l1\r\nl2"}}},
      {"quote inside a plain field is text", "A;B\n5\";x\"y\n",
       {{"", "A", "B"}, {"1", "5\"", "x\"y"}}},
      {"undoubled quote inside a quoted field is text", "A\n\"say \"hi\" now\"\n",
       {{"", "A"}, {"1", "say \"hi\" now"}}},
      {"short rows are padded", "A;B;C\n1\n2;3;4\n",
       {{"", "A", "B", "C"}, {"1", "1", "", ""}, {"2", "2", "3", "4"}}},
      {"long rows widen the table", "A\n1;2\n",
       {{"", "A", ""}, {"1", "1", "2"}}},
      {"a long row after several rows widens them all", "A;B\n1;2\n3;4;5\n6\n",
       {{"", "A", "B", ""}, {"1", "1", "2", ""}, {"2", "3", "4", "5"}, {"3", "6", "", ""}}},
      {"header only gets one empty data row", "A;B\n",
       {{"", "A", "B"}, {"1", "", ""}}},
      {"blank line is an empty row", "A;B\n\n1;2\n",
       {{"", "A", "B"}, {"1", "", ""}, {"2", "1", "2"}}},
      {"blanks are not trimmed", "A ; B\n 1;2 \n",
       {{"", "A ", " B"}, {"1", " 1", "2 "}}},
      {"UTF-8 text and byte-order mark", "\xEF\xBB\xBFTemperatura ºC;µ\n25;0,3\n",
       {{"", "Temperatura ºC", "µ"}, {"1", "25", "0,3"}}},
      {"Windows-1252 text", "Par\xE2metro;\x93x\x94\n1;2\n",
       {{"", "Parâmetro", "“x”"}, {"1", "1", "2"}}},
      {"carriage returns only, as older Mac programs write", "Tempo;Log N\r0;5,2\r1;\"4\r8\"\r",
       {{"", "Tempo", "Log N"}, {"1", "0", "5,2"}, {"2", "1", "4\n8"}}},
      {"carriage returns only, last line unended", "A;B\r\r1;2",
       {{"", "A", "B"}, {"1", "", ""}, {"2", "1", "2"}}},
      {"byte-order mark before Windows-1252 is still skipped", "\xEF\xBB\xBF" "A\n\xB5\n",
       {{"", "A"}, {"1", "\xC2\xB5"}}},
  };
  // The file name "t.csv" is used only in error messages.
  for (const auto& c : cases) EXPECT_EQ(Rows(ParseCsv(c.text, "t.csv")), c.expected) << c.name;
}

// The file is read in blocks: fields, quotes, line ends and characters cut by a block's end read
// the same as in one piece.
TEST(CsvParse, BlockEndsAnywhereReadTheSame) {
  // Each block size must give the same rows as parsing the whole text in one piece. Sizes 1, 2 and
  // 3 split the two-byte UTF-8 characters, CR LF pairs and doubled quotes in these texts.
  TempDir dir;
  const std::string texts[] = {
      "Tempo;Log N\r\n0;5,2\r\n1;\"a;\"\"b\"\"\r\nc\"\r\n",
      "\xEF\xBB\xBFTemperatura ºC;µ\n25;0,3\n\"x\"\n",
      "Par\xE2metro;\x93x\x94\n1;2",
      "A;B\r1;2\r\"3\r4\";5\r",
      "A;B\n1\r;2\n3;4\r",
  };
  for (const std::string& text : texts) {
    Spit(dir.File("b.csv"), text);
    const auto whole = Rows(ParseCsv(text, "b.csv"));
    // The file is written once per text, then read back at every block size.
    for (std::size_t block : {1, 2, 3, 5, 64}) EXPECT_EQ(Rows(ReadCsvFile(dir.File("b.csv"), block)), whole) << block << " " << text;
  }
}

TEST(CsvParse, ErrorsNameFileAndLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"empty file", "", "O arquivo CSV 'dados.csv' está vazio."},
      {"unterminated quote", "A;B\n1;2\n\"3;4\n5;6\n",
       "Erro no arquivo CSV 'dados.csv', linha 3: aspas abertas sem fechamento."},
      {"zero byte", std::string("A;B\n1;2\n3\0;4\n", 12),
       "Erro no arquivo CSV 'dados.csv', linha 3: o arquivo contém um byte nulo e não é um texto."},
      {"zero byte, carriage returns only", std::string("A;B\r1;2\r3\0;4\r", 12),
       "Erro no arquivo CSV 'dados.csv', linha 3: o arquivo contém um byte nulo e não é um texto."},
      {"byte-order mark only", "\xEF\xBB\xBF", "O arquivo CSV 'dados.csv' está vazio."},
  };
  // Each case must throw DataFileError with exactly this message; returning normally is a failure.
  for (const auto& c : cases) {
    try {
      ParseCsv(c.text, "dados.csv");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DataFileError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

// Export followed by import must give back every cell unchanged: separators, quotes, line breaks,
// blanks around " 3 " and a leading quote.
TEST(CsvFiles, ExportThenImportGivesTheSameGrid) {
  TempDir dir;
  TextTable grid = Table({{"", "Tempo", "Log N", "Nota"},
                          {"1", "0", "5,2", "a;b"},
                          {"2", "1.5", "4.8", "diz \"oi\"\nnova linha"},
                          {"3", "", " 3 ", "Inativo"},
                          {"4", "ção", "µ", "\"início"}});
  // ".csv" is added to a name without it.
  std::string written = ExportCsv(grid, dir.File("dados"));
  EXPECT_EQ(written, dir.File("dados.csv"));
  TextTable read = InitialDataGrid();
  ImportCsv(read, written);
  EXPECT_EQ(Rows(read), Rows(grid));
}

TEST(CsvFiles, ExportFileName) {
  TempDir dir;
  TextTable grid = Table({{"", "Tempo", "Log N"}, {"1", "0", "5,2"}, {"2", "1", "4,8"}});
  struct Case {
    const char* chosen;
    const char* written;
  };
  // ".csv" is recognised in any letter case; any other extension gets ".csv" appended, as with
  // "dados.txt.csv".
  const Case cases[] = {{"dados", "dados.csv"}, {"dados.csv", "dados.csv"},
                        {"DADOS.CSV", "DADOS.CSV"}, {"dados.txt", "dados.txt.csv"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExportCsv(grid, dir.File(c.chosen)), dir.File(c.written)) << c.chosen;
    // ExportCsv writes a UTF-8 byte-order mark before the text that FormatCsv gives.
    EXPECT_EQ(Slurp(dir.File(c.written)), "\xEF\xBB\xBFTempo;Log N\n0;5,2\n1;4,8\n") << c.chosen;
  }
  // A name already ending in ".csv" never gets the extension a second time.
  EXPECT_FALSE(std::filesystem::exists(dir.File("dados.csv.csv")));
}

TEST(CsvFiles, ExportReplacesAnExistingFile) {
  TempDir dir;
  // A longer file already at the path must be fully replaced, with none of its old bytes left.
  Spit(dir.File("r.csv"), std::string(5000, 'x'));
  ExportCsv(Table({{"", "A"}, {"1", "1"}}), dir.File("r.csv"));
  EXPECT_EQ(Slurp(dir.File("r.csv")), "\xEF\xBB\xBF" "A\n1\n");
}

TEST(CsvFiles, FailuresLeaveGridAndFilesAlone) {
  TempDir dir;
  TextTable grid = Table({{"", "X", "Y"}, {"1", "a", "b"}});
  // A copy is kept so the grid can be compared after the failed imports.
  const TextTable before = grid;

  EXPECT_THROW(ImportCsv(grid, dir.File("missing.csv")), DataFileError);
  Spit(dir.File("bad.csv"), "A;B\n\"open;2\n");
  try {
    ImportCsv(grid, dir.File("bad.csv"));
    ADD_FAILURE() << "no error for an unterminated quote";
  } catch (const DataFileError& e) {
    // The message names the file that failed.
    EXPECT_NE(std::string(e.what()).find(dir.File("bad.csv")), std::string::npos) << e.what();
  }
  // Neither failed import changed the grid.
  EXPECT_EQ(grid, before);

  try {
    ExportCsv(grid, dir.File("no/such/folder/x"));
    ADD_FAILURE() << "no error for a folder that does not exist";
  } catch (const DataFileError& e) {
    // The message names the path with ".csv" appended, which is the path the export tried to
    // write.
    EXPECT_NE(std::string(e.what()).find("no/such/folder/x.csv"), std::string::npos) << e.what();
  }
}

TEST(CsvFiles, ResultGridExport) {
  // The report grid keeps column 0 empty and has cells the data grid never has: a header
  // with a parenthesis and an equation holding ";".
  TempDir dir;
  TextTable res = Table({{"", "Equação", "Parâmetro", "Valor"},
                         {"", "y = a*x; ajuste", "a", "1.5"},
                         {"", "", "R²", "0.998"}});
  // The result grid's empty column 0 is left out like any column 0. Only the field holding ';' is
  // quoted.
  std::string path = ExportCsv(res, dir.File("relatorio.csv"));
  EXPECT_EQ(Slurp(path),
            "\xEF\xBB\xBF" "Equação;Parâmetro;Valor\n\"y = a*x; ajuste\";a;1.5\n;R²;0.998\n");
}

TEST(CsvFiles, LargeImport) {
  TempDir dir;
  std::string text = "Tempo;Log N;pH\n";
  // Each line ends in CR LF. The last line has r = 9999 and 9999 % 7 = 3, which gives "3,5".
  for (int r = 0; r < 10000; ++r) text += std::to_string(r) + ";" + std::to_string(r % 7) + ",5;6\r\n";
  Spit(dir.File("big.csv"), text);
  TextTable grid = InitialDataGrid();
  ImportCsv(grid, dir.File("big.csv"));
  // 10000 data rows plus the header make 10001 rows; three fields plus the row-number column make
  // four columns.
  ASSERT_EQ(grid.RowCount(), 10001);
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.Cell(10000, 0), "10000");
  EXPECT_EQ(grid.Cell(10000, 1), "9999");
  EXPECT_EQ(grid.Cell(10000, 2), "3,5");
  EXPECT_EQ(grid.Cell(10000, 3), "6");
}
