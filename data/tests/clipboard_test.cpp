// Copying the grid to clipboard text and pasting clipboard text into it.
#include <gtest/gtest.h>

#include "clipboard.h"
#include "table_builder.h"

using Rowset = std::vector<std::vector<std::string>>;

namespace {

// Column 0 holds row numbers; the data columns are 1 to 3 and use decimal points.
TextTable Sample() {
  return Table({{"", "Tempo", "Log N", "pH"},
                {"1", "0", "5.2", "6.5"},
                {"2", "1.5", "4.8", "6.1"},
                {"3", "3", "4.1", "6"}});
}

// Builds the options with all three flags given explicitly.
ClipboardOptions Options(bool copyHeader, bool pasteHeader, bool commas) {
  ClipboardOptions o;
  o.CopyWithHeader = copyHeader;
  o.PasteWithHeader = pasteHeader;
  o.CommaDecimals = commas;
  return o;
}

}  // namespace

TEST(ClipboardCopy, SelectionWithOptions) {
  struct Case {
    const char* name;
    GridRect rect;
    ClipboardOptions options;
    const char* text;
  };
  // The rectangle reads as left column, top row, right column, bottom row: {2, 1, 2, 1} picks row
  // 1, column 2, which is "5.2", shown as "5,2" with decimal commas.
  const Case cases[] = {
      {"one cell, commas", {2, 1, 2, 1}, Options(false, false, true), "5,2\n"},
      {"row of two, commas", {1, 2, 2, 2}, Options(false, false, true), "1,5\t4,8\n"},
      {"row of two, points kept", {1, 2, 2, 2}, Options(false, false, false), "1.5\t4.8\n"},
      {"two columns three rows with header", {2, 1, 3, 3}, Options(true, false, false),
       "Log N\tpH\n5.2\t6.5\n4.8\t6.1\n4.1\t6\n"},
      {"bounds given right to left", {3, 3, 2, 2}, Options(false, false, false),
       "4.8\t6.1\n4.1\t6\n"},
      {"clipped to the table", {3, 3, 9, 9}, Options(false, false, false), "6\n"},
      {"header conversion too", {1, 1, 1, 1}, Options(true, false, true), "Tempo\n0\n"},
  };
  // Each case runs on a fresh Sample(), so no case depends on another.
  for (const auto& c : cases)
    EXPECT_EQ(CopySelection(Sample(), c.rect, c.options), c.text) << c.name;
}

// CopyAllCells includes the header even when CopyWithHeader is false, and leaves out column 0.
TEST(ClipboardCopy, AllCellsAlwaysWithHeaderAndWithoutRowNumbers) {
  TextTable t = Table({{"", "X", "Y"}, {"1", "1", "2"}});
  EXPECT_EQ(CopyAllCells(t, Options(false, false, true)), "X\tY\n1\t2\n");
  TextTable dec = Table({{"", "a.b", "Y"}, {"1", "1.5", ""}});
  // With decimal commas every point is swapped, even in a header such as "a.b"; an empty last cell
  // keeps its tab.
  EXPECT_EQ(CopyAllCells(dec, Options(false, false, true)), "a,b\tY\n1,5\t\n");
  EXPECT_EQ(CopyAllCells(dec, Options(false, false, false)), "a.b\tY\n1.5\t\n");
}

// InitialDataGrid has the headers "Parâmetro X" and "Parâmetro Y" and one empty row, as the
// empty-text case shows. Without a header, pasted line i goes to data row i + 1.
TEST(ClipboardPaste, IntoTheInitialGrid) {
  struct Case {
    const char* name;
    const char* text;
    bool withHeader;
    Rowset expected;
  };
  const Case cases[] = {
      {"spreadsheet block with CR LF grows a column", "0\t5,2\t7\r\n1\t4,8\t6\r\n", false,
       {{"", "Parâmetro X", "Parâmetro Y", ""}, {"1", "0", "5,2", "7"}, {"2", "1", "4,8", "6"}}},
      {"with header the first line names the columns", "T\tN\n0\t1\n", true,
       {{"", "T", "N"}, {"1", "0", "1"}}},
      {"last line without line feed is kept", "1\t2\n3\t4", false,
       {{"", "Parâmetro X", "Parâmetro Y"}, {"1", "1", "2"}, {"2", "3", "4"}}},
      {"values are not trimmed or converted", " 1,5 \t\"a\"\n", false,
       {{"", "Parâmetro X", "Parâmetro Y"}, {"1", " 1,5 ", "\"a\""}}},
      {"a lone carriage return stays in the value", "a\rb\tc\n", false,
       {{"", "Parâmetro X", "Parâmetro Y"}, {"1", "a\rb", "c"}}},
      {"a trailing tab opens its column", "1\t2\t\n", false,
       {{"", "Parâmetro X", "Parâmetro Y", ""}, {"1", "1", "2", ""}}},
      {"ragged lines", "1\n2\t3\t4\n", false,
       {{"", "Parâmetro X", "Parâmetro Y", ""}, {"1", "1", "", ""}, {"2", "2", "3", "4"}}},
      {"empty text changes nothing", "", false,
       {{"", "Parâmetro X", "Parâmetro Y"}, {"1", "", ""}}},
  };
  for (const auto& c : cases) {
    TextTable t = InitialDataGrid();
    // CommaDecimals is true here, but pasted values are kept as given: "5,2" stays "5,2".
    PasteFromClipboard(t, c.text, Options(false, c.withHeader, true));
    EXPECT_EQ(Rows(t), c.expected) << c.name;
  }
}

// Pasting "a\tb" writes only row 1, columns 1 and 2; every other cell keeps its value.
TEST(ClipboardPaste, OverwritesWithoutEmptyingTheRest) {
  TextTable t = Sample();
  PasteFromClipboard(t, "a\tb\n", Options(false, false, true));
  EXPECT_EQ(Rows(t), (Rowset{{"", "Tempo", "Log N", "pH"},
                             {"1", "a", "b", "6.5"},
                             {"2", "1.5", "4.8", "6.1"},
                             {"3", "3", "4.1", "6"}}));
}

// Copying all cells and pasting with a header rebuilds the same grid, including text and comma
// values in a grid that uses points.
TEST(ClipboardRoundTrip, CopyAllThenPasteWithHeaderReproducesTheGrid) {
  TextTable source = Sample();
  source.SetCell(2, 3, "Inativo");
  source.SetCell(3, 1, "µ = 0,3");
  std::string text = CopyAllCells(source, Options(false, false, false));
  TextTable target = InitialDataGrid();
  PasteFromClipboard(target, text, Options(false, true, false));
  EXPECT_EQ(Rows(target), Rows(source));
}

// A selection copied with its header becomes a grid whose only columns are the selected ones.
TEST(ClipboardRoundTrip, SelectionPastedBackWithHeader) {
  std::string text = CopySelection(Sample(), {2, 1, 3, 3}, Options(true, false, false));
  TextTable target = InitialDataGrid();
  PasteFromClipboard(target, text, Options(false, true, false));
  EXPECT_EQ(Rows(target), (Rowset{{"", "Log N", "pH"},
                                  {"1", "5.2", "6.5"},
                                  {"2", "4.8", "6.1"},
                                  {"3", "4.1", "6"}}));
}

// 10000 lines of three fields give 10001 rows (header included) and four columns (row numbers
// included). Row 10000 holds r = 9999, and row 5000 holds r = 4999, so its second field is 9998.
// The leading blank of " x" is kept.
TEST(ClipboardPaste, LargeBlock) {
  std::string text;
  for (int r = 0; r < 10000; ++r) text += std::to_string(r) + "\t" + std::to_string(r * 2) + "\t x\r\n";
  TextTable t = InitialDataGrid();
  PasteFromClipboard(t, text, Options(false, false, true));
  ASSERT_EQ(t.RowCount(), 10001);
  ASSERT_EQ(t.ColCount(), 4);
  EXPECT_EQ(t.Cell(10000, 0), "10000");
  EXPECT_EQ(t.Cell(10000, 1), "9999");
  EXPECT_EQ(t.Cell(10000, 3), " x");
  EXPECT_EQ(t.Cell(5000, 2), "9998");
}
