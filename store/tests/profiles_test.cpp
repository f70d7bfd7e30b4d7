// Data profiles: saving with checked cells, overwriting, loading back and deleting.
#include <gtest/gtest.h>

#include <string>

#include "store_fixture.h"
#include "tdatabase.h"

namespace {

// The header "Temp|C" holds a pipe, and the cells use comma decimals and surrounding blanks. This
// lets the tests check that a save turns the pipe into '/', reads " 4,5 " as 4.5 and keeps
// "-3.25".
ProfileTable SmallTable() {
  return ProfileTable{{"Tempo", "Temp|C", "Log N"}, {{"0", " 4,5 ", "2,75"}, {"1,5", "5", "-3.25"}}};
}

// Saves a one-column profile per name, ids 1, 2, ... in order.
void SaveProfiles(TDatabase& db, int count) {
  // Profile i holds the values i and i*10 in one column, so each profile adds two dados rows.
  for (int i = 1; i <= count; ++i)
    db.SaveProfile(ProfileTable{{"v"}, {{std::to_string(i)}, {std::to_string(i * 10)}}}, "P" + std::to_string(i));
}

// params joins the column names with '|', so the pipe inside "Temp|C" is stored as '/'. Each table
// row becomes one dados row: pid runs on, rid is the 1-based row and fid is the profile id. Cells
// are stored as reals in c01 onward, and value columns past the profile's width stay NULL.
TEST_F(StoreTest, SaveWritesTheProfileRowAndOneDataRowPerTableRow) {
  EXPECT_EQ(db_.SaveProfile(SmallTable(), "Perfil d'água"), 1);
  EXPECT_EQ(Raw("SELECT pid, rowcount, colcount, name, params FROM perfis"),
            (Rows{{"1", "2", "3", "Perfil d'água", "Tempo|Temp/C|Log N"}}));
  EXPECT_EQ(Raw("SELECT pid, rid, fid, c01, c02, c03, typeof(c03), c04 FROM dados ORDER BY rid"),
            (Rows{{"1", "1", "1", "0", "4.5", "2.75", "real", "<null>"},
                  {"2", "2", "1", "1.5", "5", "-3.25", "real", "<null>"}}));
}

// The quoted name comes back verbatim. Cells come back normalised ("4.5" rather than " 4,5 "), and
// the name "Temp|C" comes back as "Temp/C".
TEST_F(StoreTest, SavedProfileLoadsBackUnchanged) {
  int id = db_.SaveProfile(SmallTable(), "Perfil d'água \"ç\" 'x'");
  StoredProfile loaded = db_.LoadProfile(id);
  EXPECT_EQ(loaded.Name, "Perfil d'água \"ç\" 'x'");
  EXPECT_EQ(loaded.Table.Names, (std::vector<std::string>{"Tempo", "Temp/C", "Log N"}));
  EXPECT_EQ(loaded.Table.Rows, (Rows{{"0", "4.5", "2.75"}, {"1.5", "5", "-3.25"}}));
}

// Profile 2's data rows get pids 3 and 4 while rid restarts at 1. After profile 2 is deleted the
// largest id is 1, so the next save gets 1 + 1 = 2 again.
TEST_F(StoreTest, IdsAreTheLargestPlusOneForProfilesAndForDataRows) {
  EXPECT_EQ(db_.SaveProfile(SmallTable(), "a"), 1);
  EXPECT_EQ(db_.SaveProfile(SmallTable(), "b"), 2);
  // dados ids run over the whole table, not per profile.
  EXPECT_EQ(Raw("SELECT pid, rid, fid FROM dados ORDER BY pid"),
            (Rows{{"1", "1", "1"}, {"2", "2", "1"}, {"3", "1", "2"}, {"4", "2", "2"}}));
  db_.DeleteProfile(2);
  EXPECT_EQ(db_.SaveProfile(SmallTable(), "c"), 2);  // the largest id is reused after its delete
}

// Ids 1 to 9 exist, so overwriting 4 gives 9 + 1 = 10. dados then holds 8 old profiles of 2 rows
// each, 16 rows, plus the new profile's 1 row, 17 in all. Profile 5 is untouched.
TEST_F(StoreTest, OverwriteStoresUnderANewIdAndRemovesTheOldProfile) {
  SaveProfiles(db_, 9);
  ProfileTable table{{"x", "y"}, {{"1", "2"}}};
  EXPECT_EQ(db_.SaveProfile(table, "P4", 4), 10);
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis WHERE pid = 4"), "0");
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados WHERE fid = 4"), "0");
  EXPECT_EQ(Raw("SELECT name, params, rowcount FROM perfis WHERE pid = 10"), (Rows{{"P4", "x|y", "1"}}));
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "9");
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "17");  // 8 profiles of 2 rows and the new one
  EXPECT_EQ(db_.LoadProfile(5).Table.Rows, (Rows{{"5"}, {"50"}}));
}

// Accepted: point or comma as the decimal mark, an optional sign, blanks around the number and an
// exponent. Refused: empty or blank cells, repeated separators, hex, inf and nan, incomplete
// exponents, a lone sign or point, 1e999, non-ASCII digits and trailing text.
TEST(ParseCellNumber, AcceptsPlainDecimalNumbersWithPointOrComma) {
  const std::pair<const char*, double> good[] = {
      {"1", 1},      {"-2,5", -2.5}, {"+3", 3},       {".5", 0.5},  {"5.", 5},        {"1e3", 1000},
      {"1,5E-2", 0.015}, {" \t7 ", 7}, {"-0", 0},      {"007", 7},   {"2,75", 2.75},  {"1E+2", 100},
  };
  for (const auto& [text, expected] : good) {
    double value = -99;
    EXPECT_TRUE(ParseCellNumber(text, value)) << text;
    EXPECT_DOUBLE_EQ(value, expected) << text;
  }
  const char* bad[] = {"", "   ", "abc", "1); DELETE FROM perfis; --", "1,2,3", "1.2.3", "0x10", "inf", "nan",
                       "1e", "--1", "1 2", "e5", ".", "-", "1e999", "١", "1.5a", "NULL"};
  for (const char* text : bad) {
    double value = 0;
    EXPECT_FALSE(ParseCellNumber(text, value)) << text;
  }
}

// Each bad cell is tried as a new save and as an overwrite of profile 1. The message gives the
// 1-based row and column and the column's name as typed, pipe included. For a non-number it also
// quotes the cell. Profile 1 and its two rows survive every case.
TEST_F(StoreTest, BadCellRefusesTheSaveNamingRowAndColumnAndWritesNothing) {
  db_.SaveProfile(SmallTable(), "antigo");
  struct {
    int row, col;  // 1-based position of the bad cell
    const char* cell;
    const char* message;
  } cases[] = {
      {2, 3, "", "Célula vazia na linha 2, coluna 3 (Log N)"},
      {1, 2, "  ", "Célula vazia na linha 1, coluna 2 (Temp|C)"},
      {1, 1, "1); DELETE FROM perfis; --", "Valor não numérico na linha 1, coluna 1 (Tempo): \"1); DELETE FROM perfis; --\""},
      {2, 1, "abc", "Valor não numérico na linha 2, coluna 1 (Tempo): \"abc\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // Here -1 replaces no profile, and 1 overwrites profile 1.
    for (int replace : {-1, 1}) {
      ProfileTable table = SmallTable();
      table.Rows[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.col - 1)] = c.cell;
      try {
        db_.SaveProfile(table, "novo", replace);
        FAIL() << "saved";
      } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      }
      EXPECT_EQ(Raw("SELECT pid, name FROM perfis"), (Rows{{"1", "antigo"}}));
      EXPECT_EQ(RawValue("SELECT count(*) FROM dados WHERE fid = 1"), "2");
    }
  }
}

// A row shorter than the names counts as having empty cells, so row 2 fails at column 2 just like
// an empty cell. A row longer than the names is refused, and neither case writes anything.
TEST_F(StoreTest, ShortRowsAreEmptyCellsAndLongRowsAreRefused) {
  ProfileTable shortRow{{"a", "b"}, {{"1", "2"}, {"3"}}};
  try {
    db_.SaveProfile(shortRow, "p");
    FAIL() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("linha 2, coluna 2 (b)"), std::string::npos) << e.what();
  }
  ProfileTable longRow{{"a"}, {{"1"}, {"2", "3"}}};
  EXPECT_THROW(db_.SaveProfile(longRow, "p"), DatabaseError);
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "0");
}

// ValueColumnCount gives how many value columns dados has. One column more than that is refused
// before any write, with a message naming the limit. A profile exactly that wide saves, and its
// last value column reads back.
TEST_F(StoreTest, ProfileWiderThanTheValueColumnsIsRefusedBeforeWriting) {
  const int available = db_.ValueColumnCount();
  ASSERT_GE(available, 99);
  ProfileTable wide;
  for (int k = 1; k <= available + 1; ++k) wide.Names.push_back("p" + std::to_string(k));
  wide.Rows.push_back(std::vector<std::string>(wide.Names.size(), "1"));
  try {
    db_.SaveProfile(wide, "largo");
    FAIL() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(std::to_string(available)), std::string::npos) << e.what();
  }
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");

  // As wide as the table allows works, the three-digit column names included.
  wide.Names.pop_back();
  // The last remaining cell becomes "7,5", so the comma conversion is checked in the last value
  // column, where it is stored as 7.5.
  wide.Rows[0].pop_back();
  wide.Rows[0].back() = "7,5";
  int id = db_.SaveProfile(wide, "no limite");
  EXPECT_EQ(RawValue("SELECT " + ValueColumnName(available) + " FROM dados WHERE fid = " + std::to_string(id)), "7.5");
  StoredProfile loaded = db_.LoadProfile(id);
  ASSERT_EQ(loaded.Table.Rows.size(), 1u);
  EXPECT_EQ(loaded.Table.Rows[0].back(), "7.5");
  EXPECT_EQ(loaded.Table.Names.back(), "p" + std::to_string(available));
}

// The trigger aborts the third dados insert, after the old profile's delete and the new perfis
// row. Both profiles and all four dados rows remain, so the whole overwrite is undone. The next
// save gets 2 + 1 = 3, which shows the failed attempt left no row behind.
TEST_F(StoreTest, DatabaseFailureDuringAnOverwriteKeepsTheOldProfile) {
  db_.SaveProfile(SmallTable(), "antigo");
  db_.SaveProfile(SmallTable(), "outro");
  // A row the database itself refuses, after the delete and the profile row have run.
  db_.ExecSql("CREATE TRIGGER recusa BEFORE INSERT ON dados WHEN NEW.c01 = 666 BEGIN SELECT RAISE(ABORT, 'linha recusada'); END;");
  ProfileTable table{{"a"}, {{"1"}, {"2"}, {"666"}}};
  try {
    db_.SaveProfile(table, "antigo", 1);
    FAIL() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "linha recusada");
  }
  EXPECT_EQ(Raw("SELECT pid, name FROM perfis ORDER BY pid"), (Rows{{"1", "antigo"}, {"2", "outro"}}));
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "4");
  // The connection is usable afterwards, outside any transaction.
  EXPECT_EQ(db_.SaveProfile(ProfileTable{{"a"}, {{"1"}}}, "depois"), 3);
}

// A pipe in a name, an empty name and a table without columns are each refused, and no profile row
// is written.
TEST_F(StoreTest, NamesThatBreakListItemsOrAreEmptyAreRefused) {
  EXPECT_THROW(db_.SaveProfile(SmallTable(), "a|b"), DatabaseError);
  EXPECT_THROW(db_.SaveProfile(SmallTable(), ""), DatabaseError);
  EXPECT_THROW(db_.SaveProfile(ProfileTable{{}, {}}, "sem colunas"), DatabaseError);
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");
}

// The column names come from params, so they survive even with no dados rows.
TEST_F(StoreTest, ProfileWithoutRowsRoundTrips) {
  int id = db_.SaveProfile(ProfileTable{{"a", "b"}, {}}, "vazio");
  StoredProfile loaded = db_.LoadProfile(id);
  EXPECT_EQ(loaded.Table.Names, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(loaded.Table.Rows.empty());
}

// Rows come back in rid order, not pid order, since pid 11 holds rid 2. Only colcount (3) columns
// are read, so c04 = 99 is dropped. NULL cells read back as "", and the fid 8 row is excluded.
TEST_F(StoreTest, LoadReadsOnlyTheProfilesColumnsInRowOrderWithNullAsEmpty) {
  db_.ExecSql(
      "INSERT INTO perfis VALUES(7,2,3,'p','A|B|C');"
      "INSERT INTO dados(pid,rid,fid,c01,c02,c03,c04) VALUES(11,2,7,4,NULL,6,99);"
      "INSERT INTO dados(pid,rid,fid,c01,c02,c03,c04) VALUES(10,1,7,1,2.5,NULL,99);"
      "INSERT INTO dados(pid,rid,fid,c01,c02,c03,c04) VALUES(12,1,8,0,0,0,0);");
  StoredProfile loaded = db_.LoadProfile(7);
  EXPECT_EQ(loaded.Name, "p");
  EXPECT_EQ(loaded.Table.Names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(loaded.Table.Rows, (Rows{{"1", "2.5", ""}, {"4", "", "6"}}));
}

// params is split at '|'. A short list repeats its last name up to colcount, a long list is cut to
// colcount, and empty fields stay empty.
TEST_F(StoreTest, LoadTakesNamesFromParamsRepeatingTheLastWhenShort) {
  struct {
    const char* params;
    int colcount;
    std::vector<std::string> names;
  } cases[] = {
      {"A|B", 4, {"A", "B", "B", "B"}},
      {"A", 2, {"A", "A"}},
      {"", 2, {"", ""}},
      {"A|B|C", 2, {"A", "B"}},
      {"A||C", 3, {"A", "", "C"}},
  };
  int id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    db_.ExecSql("INSERT INTO perfis VALUES(" + std::to_string(id) + ",0," + std::to_string(c.colcount) + ",'n','" +
                c.params + "')");
    EXPECT_EQ(db_.LoadProfile(id).Table.Names, c.names);
    ++id;
  }
}

// Loading raises both for an id with no row and for a row whose rowcount holds the text 'x'.
TEST_F(StoreTest, LoadOfAMissingProfileRaises) {
  EXPECT_THROW(db_.LoadProfile(3), DatabaseError);
  db_.ExecSql("INSERT INTO perfis VALUES(4,'x',1,'n','A')");
  EXPECT_THROW(db_.LoadProfile(4), DatabaseError);  // a damaged row count
}

// rowcount says 1, yet both dados rows of fid 1 come back, so the stored rows, not the count,
// decide the result.
TEST_F(StoreTest, LoadKeepsStoredRowsBeyondTheRowCount) {
  db_.ExecSql(
      "INSERT INTO perfis VALUES(1,1,1,'p','A');"
      "INSERT INTO dados(pid,rid,fid,c01) VALUES(1,1,1,10);"
      "INSERT INTO dados(pid,rid,fid,c01) VALUES(2,2,1,20);");
  EXPECT_EQ(db_.LoadProfile(1).Table.Rows, (Rows{{"10"}, {"20"}}));
}

// Deleting removes the perfis row and every dados row with that fid, leaving 3 × 2 − 2 = 4 rows.
// An id with no profile is ignored.
TEST_F(StoreTest, DeleteRemovesTheProfileAndAllItsRowsOnly) {
  SaveProfiles(db_, 3);
  db_.DeleteProfile(2);
  EXPECT_EQ(Raw("SELECT pid FROM perfis ORDER BY pid"), (Rows{{"1"}, {"3"}}));
  EXPECT_EQ(Raw("SELECT DISTINCT fid FROM dados ORDER BY fid"), (Rows{{"1"}, {"3"}}));
  db_.DeleteProfile(42);  // nothing to delete is not an error
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "4");
}

// Each cell is j*100+k with a comma decimal. For example, row 777, column 10 is stored from
// "77710,5" and reads back as "77710.5".
TEST_F(StoreTest, LargeProfileRoundTrips) {
  const int cols = 25, rows = 10000;
  ProfileTable table;
  for (int k = 1; k <= cols; ++k) table.Names.push_back("coluna " + std::to_string(k));
  for (int j = 1; j <= rows; ++j) {
    std::vector<std::string> row;
    for (int k = 1; k <= cols; ++k) row.push_back(std::to_string(j * 100 + k) + ",5");
    table.Rows.push_back(std::move(row));
  }
  int id = db_.SaveProfile(table, "grande");
  StoredProfile loaded = db_.LoadProfile(id);
  ASSERT_EQ(loaded.Table.Rows.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(loaded.Table.Names, table.Names);
  for (int j : {1, 2, 777, rows}) {
    for (int k : {1, 9, 10, cols}) {
      EXPECT_EQ(loaded.Table.Rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k - 1)],
                std::to_string(j * 100 + k) + ".5");
    }
  }
}

}  // namespace
