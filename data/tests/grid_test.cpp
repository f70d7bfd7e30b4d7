// Grid commands of the data-entry page on the plain table of texts.
#include <gtest/gtest.h>

#include "table_builder.h"
#include "texttable.h"

using Rowset = std::vector<std::vector<std::string>>;

TEST(GridTable, CellsOutsideReadEmptyAndCannotBeWritten) {
  // The arguments are rows, then columns: row index 2 and column index 3 are the first ones out of
  // range.
  TextTable t(2, 3);
  t.SetCell(1, 2, "x");
  EXPECT_EQ(t.Cell(1, 2), "x");
  EXPECT_EQ(t.Cell(5, 1), "");
  // Reading outside the table, even at a negative index, gives "", while writing there throws
  // std::out_of_range.
  EXPECT_EQ(t.Cell(-1, 0), "");
  EXPECT_THROW(t.SetCell(2, 0, "y"), std::out_of_range);
  EXPECT_THROW(t.SetCell(0, 3, "y"), std::out_of_range);
}

TEST(GridTable, ShrinkingThenGrowingGivesEmptyCells) {
  // Cells cut off by a smaller size must not come back when the table grows again.
  TextTable t = Table({{"", "A", "B"}, {"1", "a", "b"}});
  // Shrinking to 2 columns drops column B and shrinking to 1 row drops the data row. Growing back
  // must yield empty cells, not the old text.
  t.SetColCount(2);
  t.SetRowCount(1);
  t.SetColCount(3);
  t.SetRowCount(2);
  EXPECT_EQ(Rows(t), (Rowset{{"", "A", ""}, {"", "", ""}}));
}

TEST(GridTable, ResizingKeepsEveryRowsCellsInPlace) {
  // The cells of all rows sit in one block: a change of width lays every row out again.
  struct Case {
    const char* name;
    void (*change)(TextTable&);
    Rowset expected;
  };
  // InsertRow(1) adds an empty row at index 1 and RemoveColumn(1) drops column A. ClearRow(0)
  // empties even the header cells. The row-number cells are not renumbered by these calls.
  const Case cases[] = {
      {"wider", [](TextTable& t) { t.SetColCount(4); },
       {{"", "A", "B", ""}, {"1", "a", "b", ""}, {"2", "c", "d", ""}}},
      {"narrower", [](TextTable& t) { t.SetColCount(2); }, {{"", "A"}, {"1", "a"}, {"2", "c"}}},
      {"row inserted, then a column removed", [](TextTable& t) { t.InsertRow(1); t.RemoveColumn(1); },
       {{"", "B"}, {"", ""}, {"1", "b"}, {"2", "d"}}},
      {"row removed, row cleared", [](TextTable& t) { t.RemoveRow(1); t.ClearRow(0); },
       {{"", "", ""}, {"2", "c", "d"}}},
  };
  for (const auto& c : cases) {
    TextTable t = Table({{"", "A", "B"}, {"1", "a", "b"}, {"2", "c", "d"}});
    c.change(t);
    EXPECT_EQ(Rows(t), c.expected) << c.name;
    EXPECT_EQ(t.RowCount(), static_cast<int>(c.expected.size())) << c.name;
  }
  // Builds from cells in row-major order with 2 columns. A cell count that is not a multiple of
  // the column count throws std::invalid_argument.
  EXPECT_EQ(TextTable(std::vector<std::string>{"", "A", "1", "a"}, 2), Table({{"", "A"}, {"1", "a"}}));
  EXPECT_THROW(TextTable(std::vector<std::string>{"", "A", "1"}, 2), std::invalid_argument);
}

TEST(GridColumns, DeleteGridColumn) {
  struct Case {
    const char* name;
    int column;
    Rowset expected;
  };
  // Columns 1 to the last can be deleted; an index past the last or a negative one leaves the grid
  // unchanged.
  const Case cases[] = {
      {"second of four", 2, {{"", "A", "C", "D"}, {"1", "a", "c", "d"}}},
      {"last column", 4, {{"", "A", "B", "C"}, {"1", "a", "b", "c"}}},
      {"past the end", 5, {{"", "A", "B", "C", "D"}, {"1", "a", "b", "c", "d"}}},
      {"negative", -1, {{"", "A", "B", "C", "D"}, {"1", "a", "b", "c", "d"}}},
  };
  for (const auto& c : cases) {
    TextTable t = Table({{"", "A", "B", "C", "D"}, {"1", "a", "b", "c", "d"}});
    DeleteGridColumn(t, c.column);
    EXPECT_EQ(Rows(t), c.expected) << c.name;
  }
}

TEST(GridColumns, RemoveParameterKeepsTwo) {
  // The initial grid has the row-number column and two parameters, the minimum that must stay.
  TextTable two = InitialDataGrid();
  EXPECT_FALSE(CanRemoveParameter(two));
  EXPECT_FALSE(RemoveParameter(two, 1));
  EXPECT_EQ(two, InitialDataGrid());

  TextTable three = Table({{"", "A", "B", "C"}, {"1", "a", "b", "c"}});
  // Column 0 holds the row numbers and is never removed.
  EXPECT_FALSE(RemoveParameter(three, 0)) << "the row-number column is not a parameter";
  EXPECT_EQ(RemoveParameterQuestion(three, 2),
            "Deseja excluir o parâmetro 'B'? Não será possível recuperá-lo.");
  EXPECT_TRUE(RemoveParameter(three, 2));
  EXPECT_EQ(Rows(three), (Rowset{{"", "A", "C"}, {"1", "a", "c"}}));
  // After the removal only two parameters remain, so another one is refused.
  EXPECT_FALSE(RemoveParameter(three, 1));
}

TEST(GridColumns, AddAndRenameParameter) {
  TextTable t = InitialDataGrid();
  // A name that is only blanks is refused; otherwise the new header is stored trimmed with empty
  // cells below it.
  EXPECT_FALSE(AddParameter(t, "   "));
  EXPECT_EQ(t.ColCount(), 3);
  EXPECT_TRUE(AddParameter(t, "  Temperatura ºC "));
  ASSERT_EQ(t.ColCount(), 4);
  EXPECT_EQ(t.Cell(0, 3), "Temperatura ºC");
  EXPECT_EQ(t.Cell(1, 3), "");

  // An empty name is refused, but a non-empty one is stored as given, blanks included.
  EXPECT_FALSE(RenameParameter(t, 2, ""));
  EXPECT_TRUE(RenameParameter(t, 2, " Log N "));
  EXPECT_EQ(t.Cell(0, 2), " Log N ") << "renaming keeps blanks";
  EXPECT_FALSE(RenameParameter(t, 0, "x"));
  EXPECT_EQ(t.Cell(0, 0), "");

  // Arguments are row, then column: only row 0 outside column 0 is a parameter header.
  EXPECT_TRUE(IsParameterHeader(0, 2));
  EXPECT_FALSE(IsParameterHeader(0, 0));
  EXPECT_FALSE(IsParameterHeader(1, 2));
}

// A grid with `data` numbered rows whose first value cell holds "r<number>".
TextTable Numbered(int data) {
  // One extra row for the header and three columns: the row number, X and Y. Y stays empty in
  // every data row.
  TextTable t(data + 1, 3);
  t.SetCell(0, 1, "X");
  t.SetCell(0, 2, "Y");
  for (int r = 1; r <= data; ++r) {
    t.SetCell(r, 0, std::to_string(r));
    t.SetCell(r, 1, "r" + std::to_string(r));
  }
  return t;
}

// Reads one column from top to bottom, header row included.
std::vector<std::string> Column(const TextTable& t, int col) {
  std::vector<std::string> out;
  for (int r = 0; r < t.RowCount(); ++r) out.push_back(t.Cell(r, col));
  return out;
}

TEST(GridRows, InsertAndDelete) {
  using Col = std::vector<std::string>;
  struct Case {
    const char* name;
    void (*op)(TextTable&);
    Col numbers;
    Col values;
  };
  // Inserts and deletes renumber column 0 from 1 downward, while the values move with their rows.
  // Inserting above the header puts the new row at index 1. An index equal to RowCount appends,
  // while a larger one is ignored.
  const Case cases[] = {
      {"Acima on row 3 of five rows", [](TextTable& t) { InsertRowAbove(t, 3); },
       {"", "1", "2", "3", "4", "5"}, {"X", "r1", "r2", "", "r3", "r4"}},
      {"Abaixo on the last row appends", [](TextTable& t) { InsertRowBelow(t, 4); },
       {"", "1", "2", "3", "4", "5"}, {"X", "r1", "r2", "r3", "r4", ""}},
      {"Acima on the header row stays below it", [](TextTable& t) { InsertRowAbove(t, 0); },
       {"", "1", "2", "3", "4", "5"}, {"X", "", "r1", "r2", "r3", "r4"}},
      {"InsertGridRow at the row count appends", [](TextTable& t) { InsertGridRow(t, 5); },
       {"", "1", "2", "3", "4", "5"}, {"X", "r1", "r2", "r3", "r4", ""}},
      {"InsertGridRow past the end does nothing", [](TextTable& t) { InsertGridRow(t, 6); },
       {"", "1", "2", "3", "4"}, {"X", "r1", "r2", "r3", "r4"}},
      {"delete a middle row renumbers", [](TextTable& t) { DeleteGridRow(t, 2); },
       {"", "1", "2", "3"}, {"X", "r1", "r3", "r4"}},
      {"delete the last row", [](TextTable& t) { DeleteGridRow(t, 4); },
       {"", "1", "2", "3"}, {"X", "r1", "r2", "r3"}},
      {"delete outside does nothing", [](TextTable& t) { DeleteGridRow(t, 5); },
       {"", "1", "2", "3", "4"}, {"X", "r1", "r2", "r3", "r4"}},
  };
  for (const auto& c : cases) {
    TextTable t = Numbered(4);
    c.op(t);
    EXPECT_EQ(Column(t, 0), c.numbers) << c.name;
    EXPECT_EQ(Column(t, 1), c.values) << c.name;
  }
}

TEST(GridRows, DeletingTheOnlyDataRowEmptiesIt) {
  TextTable t = Table({{"", "X", "Y"}, {"1", "5", "6"}});
  // The last data row is emptied rather than removed, number cell included, so the grid keeps a
  // header and one row.
  DeleteGridRow(t, 1);
  EXPECT_EQ(Rows(t), (Rowset{{"", "X", "Y"}, {"", "", ""}}));
}

TEST(GridRows, RenumberRows) {
  TextTable t = Table({{"h", "X"}, {"9", "a"}, {"", "b"}, {"x", "c"}});
  // Every row below the header is numbered from 1, whatever it held before.
  RenumberRows(t);
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"h", "1", "2", "3"}))
      << "row 0 is not numbered";
}

TEST(GridRows, AddRowsAnswers) {
  struct Case {
    const char* answer;
    bool ok;
    int dataRows;
    const char* message;
  };
  // Answers are trimmed; empty or "0" succeed without adding rows. Non-integers, negatives and
  // counts above 1000000 are refused, and an overflowing number is refused by its sign.
  const Case cases[] = {
      {"10", true, 13, ""},
      {" 2 ", true, 5, ""},
      {"", true, 3, ""},
      {"0", true, 3, ""},
      {"abc", false, 3, "'abc' não é um número inteiro válido."},
      {"2.5", false, 3, "'2.5' não é um número inteiro válido."},
      {"-2", false, 3, "O número de linhas não pode ser negativo."},
      {"-99999999999999999999", false, 3, "O número de linhas não pode ser negativo."},
      {"99999999999999999999", false, 3, "Informe no máximo 1000000 linhas."},
      {"1000001", false, 3, "Informe no máximo 1000000 linhas."},
  };
  for (const auto& c : cases) {
    TextTable t = Numbered(3);
    CommandResult res = AddRows(t, c.answer);
    EXPECT_EQ(res.Ok, c.ok) << c.answer;
    EXPECT_EQ(res.Message, c.message) << c.answer;
    ASSERT_EQ(t.RowCount() - 1, c.dataRows) << c.answer;
    // Added rows are numbered, so the last row's number equals the data row count.
    EXPECT_EQ(t.Cell(t.RowCount() - 1, 0), std::to_string(c.dataRows)) << c.answer;
  }
}

TEST(GridClear, KeepsColumnCountAndResetsContents) {
  TextTable t = Table({{"", "A", "B", "C", "D"}, {"1", "a", "b", "c", "d"}, {"2", "e", "f", "g", "h"}});
  // The five columns stay, but the headers become the two defaults and the data becomes one empty
  // row numbered 1.
  ClearDataGrid(t);
  EXPECT_EQ(Rows(t), (Rowset{{"", "Parâmetro X", "Parâmetro Y", "", ""}, {"1", "", "", "", ""}}));

  TextTable narrow = Table({{"", "A"}, {"1", "a"}});
  ClearDataGrid(narrow);
  // A grid with one parameter is widened to three columns so that both default headers fit.
  EXPECT_EQ(narrow, InitialDataGrid()) << "both default headers need their columns";
}

TEST(GridDrawing, InactiveRowIsDecidedByTheLastColumn) {
  TextTable t = Table({{"", "X", "Estado"}, {"1", "Inativo", "ativo"}, {"2", "1", "Inativo"},
                       {"3", "1", "inativo"}, {"4", "1", "Inativo "}});
  // Only the last column is checked, by exact match, so case and trailing blanks matter and
  // "Inativo" in another column is ignored.
  EXPECT_FALSE(IsInactiveRow(t, 1));
  EXPECT_TRUE(IsInactiveRow(t, 2));
  EXPECT_FALSE(IsInactiveRow(t, 3));
  EXPECT_FALSE(IsInactiveRow(t, 4));
}

TEST(GridText, CharCountCountsCharactersNotBytes) {
  // Counts UTF-8 code points: "Parâmetro" is 10 bytes but 9 characters, and "µ(t)" is 5 bytes but
  // 4.
  EXPECT_EQ(CharCount("Parâmetro"), 9u);
  EXPECT_EQ(CharCount("µ(t)"), 4u);
  EXPECT_EQ(CharCount(""), 0u);
}
