// Connection, the query result buffer, multi-statement execution and the list loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store_fixture.h"
#include "tdatabase.h"

namespace {

// A path inside a fresh TempFolder that nothing creates. Connecting must fail, the error must name
// the path, the file must not appear, and a query after the failed connect must throw
// DatabaseError instead of running.
TEST(ConnectDatabase, MissingFileFailsNamingItAndCreatesNothing) {
  TempFolder folder;
  std::string file = (folder.Path() / "nada.s3db").string();
  TDatabase db;
  db.SetConnectionParams("", 0, file, "", "", "sqlite-3");
  EXPECT_FALSE(db.ConnectDatabase());
  EXPECT_FALSE(db.IsConnected());
  EXPECT_NE(db.LastError().find(file), std::string::npos) << db.LastError();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_THROW(db.RunQuery("SELECT 1"), DatabaseError);
}

TEST(ConnectDatabase, FileThatIsNotADatabaseFails) {
  TempFolder folder;
  std::string file = (folder.Path() / "texto.s3db").string();
  // The file exists but holds only text. Connecting must still fail, and the error must carry the
  // path, just as for a missing file.
  std::ofstream(file) << "isto não é um banco de dados, apenas um texto comprido o bastante para o cabeçalho\n";
  TDatabase db;
  db.SetConnectionParams("", 0, file, "", "", "sqlite-3");
  EXPECT_FALSE(db.ConnectDatabase());
  EXPECT_NE(db.LastError().find(file), std::string::npos) << db.LastError();
}

// db_ comes from the fixture already connected. An unknown protocol is refused with its name in
// the error. Setting sqlite-3 again then connects, and connecting a second time in a row succeeds
// too.
TEST_F(StoreTest, ConnectRefusesAnUnknownProtocolAndReconnects) {
  db_.SetConnectionParams("", 0, file_, "", "", "mysql");
  EXPECT_FALSE(db_.ConnectDatabase());
  EXPECT_NE(db_.LastError().find("mysql"), std::string::npos);
  db_.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
  ASSERT_TRUE(db_.ConnectDatabase());
  EXPECT_TRUE(db_.ConnectDatabase());  // closes and opens again
  db_.RunQuery("SELECT count(*) FROM perfis");
  // Row 0 of the buffer holds the column names, so row 1 is the first row of data.
  EXPECT_EQ(db_.QueryCell(1, 0), "0");
}

// One query and what it must leave: the column count, the row count, and the flat buffer of column
// names followed by each row's values in order.
struct BufferCase {
  const char* sql;
  int cols;
  int rows;
  std::vector<std::string> result;
};

TEST_F(StoreTest, RunQueryFillsTheBuffer) {
  // The rows are inserted out of pid order, with one NULL equation and one empty name, so the
  // ORDER BY and the NULL-to-empty conversion both show in the buffer.
  db_.ExecSql(
      "INSERT INTO equacoes VALUES(2,'b',NULL); INSERT INTO equacoes VALUES(1,'a','y = x');"
      "INSERT INTO equacoes VALUES(3,'',  'z');");
  // The buffer size is (rows + 1) * cols when there are rows: 2 columns and 3 rows give 8 strings.
  // An unaliased expression takes its own text as its column name.
  const BufferCase cases[] = {
      {"SELECT 1 AS um, 'x' AS xis", 2, 1, {"um", "xis", "1", "x"}},
      {"SELECT pid, equation FROM equacoes ORDER BY pid", 2, 3, {"pid", "equation", "1", "y = x", "2", "", "3", "z"}},
      // No rows: no column names either, but the column count is set.
      {"SELECT pid, name, equation FROM equacoes WHERE pid > 10", 3, 0, {}},
      {"SELECT NULL AS n, '' AS e", 2, 1, {"n", "e", "", ""}},
      {"SELECT IFNULL((SELECT MAX(pid)+1 FROM perfis),1)", 1, 1, {"IFNULL((SELECT MAX(pid)+1 FROM perfis),1)", "1"}},
      {"SELECT 2.5, -0.125", 2, 1, {"2.5", "-0.125", "2.5", "-0.125"}},
      {"SELECT 'água' AS nome", 1, 1, {"nome", "água"}},
  };
  // Each RunQuery replaces the previous buffer, so every case is checked on its own.
  for (const BufferCase& c : cases) {
    SCOPED_TRACE(c.sql);
    db_.RunQuery(c.sql);
    EXPECT_EQ(db_.QueryColCount(), c.cols);
    EXPECT_EQ(db_.QueryRowCount(), c.rows);
    EXPECT_EQ(db_.QueryResult(), c.result);
  }
}

// Any row or column outside the buffer, negative ones included, gives empty text. Index arithmetic
// must not wrap into the next row: (1,2) is empty, not "a2".
TEST_F(StoreTest, QueryCellReadsRowsAndGivesEmptyTextOutside) {
  db_.RunQuery("SELECT 'a1' AS a, 'b1' AS b UNION ALL SELECT 'a2', 'b2'");
  struct {
    int row, col;
    const char* text;
  } cells[] = {
      {0, 0, "a"}, {0, 1, "b"}, {1, 0, "a1"}, {1, 1, "b1"}, {2, 0, "a2"}, {2, 1, "b2"},
      {3, 0, ""},  {9, 9, ""},  {-1, 0, ""},  {0, -1, ""},
      {1, 2, ""},  // past the last column, not the first value of the next row
      {0, 5, ""},
  };
  for (const auto& c : cells) EXPECT_EQ(db_.QueryCell(c.row, c.col), c.text) << c.row << "," << c.col;

  // An empty result still sets the column count, but stores no header row, so even row 0 reads
  // empty.
  db_.RunQuery("SELECT pid FROM perfis");
  EXPECT_EQ(db_.QueryRowCount(), 0);
  EXPECT_EQ(db_.QueryColCount(), 1);
  EXPECT_EQ(db_.QueryCell(1, 0), "");
  EXPECT_EQ(db_.QueryCell(0, 0), "");
}

// A successful query fills the buffer first. The failure must then clear it, and the exception
// text is SQLite's message unchanged.
TEST_F(StoreTest, FailingQueryRaisesTheDatabaseMessageAndEmptiesTheBuffer) {
  db_.RunQuery("SELECT 1, 2");
  try {
    db_.RunQuery("SELECT * FROM tabela_que_falta");
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "no such table: tabela_que_falta");
  }
  EXPECT_TRUE(db_.QueryResult().empty());
  EXPECT_EQ(db_.QueryRowCount(), 0);
  EXPECT_EQ(db_.QueryColCount(), 0);
  EXPECT_EQ(db_.QueryCell(1, 0), "");
}

// Refused texts are a modifying statement, a SELECT followed by another statement, and empty or
// blank text. The count afterwards shows that no DELETE ran.
TEST_F(StoreTest, RunQueryRunsNothingButOneSelect) {
  db_.ExecSql("INSERT INTO equacoes VALUES(1,'a','y = x')");
  const char* refused[] = {
      "DELETE FROM equacoes",
      "SELECT 1; DELETE FROM equacoes",
      "",
      "   ",
  };
  for (const char* sql : refused) EXPECT_THROW(db_.RunQuery(sql), DatabaseError) << sql;
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "1");
  db_.RunQuery("SELECT name FROM equacoes;  ");  // a closing ";" is one statement
  EXPECT_EQ(db_.QueryCell(1, 0), "a");
}

// Statements run in order, so the UPDATE sees the earlier INSERT. Comments and trailing blanks
// between statements are allowed, and empty text or a lone ";" runs nothing without error.
TEST_F(StoreTest, ExecSqlRunsEveryStatementInOrder) {
  db_.ExecSql(
      "INSERT INTO equacoes VALUES(1,'a','x');\n"
      "-- a comment between statements\n"
      "INSERT INTO equacoes VALUES(2,'b','y');  UPDATE equacoes SET name = 'c' WHERE pid = 1;  ");
  EXPECT_EQ(Raw("SELECT pid, name FROM equacoes ORDER BY pid"), (Rows{{"1", "c"}, {"2", "b"}}));
  db_.ExecSql("");
  db_.ExecSql(" ; ");
}

// Each case is a good insert, a failing statement, then an insert of pid 99. The earlier insert
// stays in place, execution stops at the failure, and pid 99 never appears.
TEST_F(StoreTest, ExecSqlStopsAtTheFailingStatementAndKeepsTheEarlierOnes) {
  struct {
    const char* second;
    const char* message;
  } cases[] = {
      {"INSERT INTO nada VALUES(1)", "no such table: nada"},
      {"INSERT INTO equacoes VALUES(1,'dup','x')", "UNIQUE constraint failed: equacoes.pid"},
      {"INSERT INTO equacoes VALUS(5,'x','y')", "near \"VALUS\": syntax error"},
  };
  // A new pid for each case keeps the first insert from colliding with rows kept from earlier
  // cases.
  int next = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    std::string first = "INSERT INTO equacoes VALUES(" + std::to_string(next) + ",'ok','x')";
    try {
      db_.ExecSql(first + "; " + c.second + "; INSERT INTO equacoes VALUES(99,'depois','x');");
      FAIL() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes WHERE pid = " + std::to_string(next)), "1");
    EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes WHERE pid = 99"), "0");
    ++next;
  }
}

// Equation items read "pid|name|equation", with a "|" inside the text kept as is. Profile items
// read "name - <third column> parâmetros / <second column> linhas". ProfileParams alternates pid
// and the last column. Profile lists read "pid|name|third-second". All are ordered by pid, and a
// doubled quote in the SQL stores a single one.
TEST_F(StoreTest, ListLoadersBuildTheItemTexts) {
  db_.ExecSql(
      "INSERT INTO equacoes VALUES(3,'Linear','y = a + b*x');"
      "INSERT INTO equacoes VALUES(1,'Com barra','y = a | b');"
      "INSERT INTO perfis VALUES(2,25,3,'Curva 1','Tempo|Temp/C|Log N');"
      "INSERT INTO perfis VALUES(1,2,1,'Perfil d''água','A');");

  EquationLists equations = db_.LoadEquationLists();
  EXPECT_EQ(equations.Items, (std::vector<std::string>{"1|Com barra|y = a | b", "3|Linear|y = a + b*x"}));
  EXPECT_EQ(equations.Names, (std::vector<std::string>{"Com barra", "Linear"}));

  ProfileSources sources = db_.LoadProfileSources();
  EXPECT_EQ(sources.Items, (std::vector<std::string>{"Perfil d'água - 1 parâmetros / 2 linhas",
                                                     "Curva 1 - 3 parâmetros / 25 linhas"}));
  EXPECT_EQ(sources.ProfileParams, (std::vector<std::string>{"1", "A", "2", "Tempo|Temp/C|Log N"}));

  EXPECT_EQ(db_.LoadProfileLists(), (std::vector<std::string>{"1|Perfil d'água|1-2", "2|Curva 1|3-25"}));
  // The loaders go through RunQuery: the buffer holds the last loader's result.
  EXPECT_EQ(db_.QueryRowCount(), 2);
  // Row 2 is the second data row of a single-column buffer that holds the built texts.
  EXPECT_EQ(db_.QueryCell(2, 0), "2|Curva 1|3-25");
}

TEST_F(StoreTest, ListLoadersOnEmptyTablesGiveNoItems) {
  EXPECT_TRUE(db_.LoadEquationLists().Items.empty());
  EXPECT_TRUE(db_.LoadProfileSources().ProfileParams.empty());
  EXPECT_TRUE(db_.LoadProfileLists().empty());
}

// The letter c followed by k, padded to at least two digits: 9 gives c09, and 100 keeps all three
// digits as c100.
TEST(ValueColumnName, TwoDigitsAtLeast) {
  const std::pair<int, const char*> cases[] = {{1, "c01"}, {9, "c09"}, {10, "c10"}, {99, "c99"}, {100, "c100"}};
  for (const auto& [k, name] : cases) EXPECT_EQ(ValueColumnName(k), name);
}

}  // namespace
