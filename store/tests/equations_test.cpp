// The equation library: save, overwrite and delete.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "tdatabase.h"

namespace {

// Each name and text goes in as given, with quotes, pipes, surrounding blanks, a newline and
// SQL-like text. The stored columns must match byte for byte and perfis must stay empty, so none
// of the text runs as SQL.
TEST_F(StoreTest, SavedEquationsKeepNameAndTextUnchanged) {
  const std::pair<const char*, const char*> cases[] = {
      {"Decaimento d'água", "y = a*exp(-b*x)"},
      {"Com barra", "y = a | b |c"},
      {"Brancos", "  y = 'texto com ''aspas'' e ; ponto e vírgula'  \n"},
      {"'); DELETE FROM equacoes; --", "'); DROP TABLE perfis; --"},
  };
  // In an empty table ids start at 1 and rise by one per save, so the four cases get ids 1 to 4.
  int expectedId = 1;
  for (const auto& [name, text] : cases) {
    EXPECT_EQ(db_.SaveEquation(name, text), expectedId);
    EXPECT_EQ(Raw("SELECT name, equation FROM equacoes WHERE pid = " + std::to_string(expectedId)),
              (Rows{{name, text}}));
    ++expectedId;
  }
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");
  // An item joins id, name and text with '|'. The text may itself hold pipes, as in item 2, so
  // only the name is kept free of them.
  EquationLists lists = db_.LoadEquationLists();
  ASSERT_EQ(lists.Items.size(), 4u);
  EXPECT_EQ(lists.Items[0], "1|Decaimento d'água|y = a*exp(-b*x)");
  EXPECT_EQ(lists.Items[1], "2|Com barra|y = a | b |c");
  EXPECT_EQ(lists.Names[3], "'); DELETE FROM equacoes; --");
}

// Ids 1, 2 and 3 exist. Overwriting 1 deletes it and inserts at the largest id plus one, 3 + 1 =
// 4. Overwriting 4 then leaves 3 as the largest, so it gets 4 again and the count stays 3.
TEST_F(StoreTest, OverwriteDeletesTheOldEquationAndInsertsAtTheLargestIdPlusOne) {
  db_.SaveEquation("a", "y = 1");
  db_.SaveEquation("b", "y = 2");
  db_.SaveEquation("c", "y = 3");
  EXPECT_EQ(db_.SaveEquation("a", "y = 10", 1), 4);
  EXPECT_EQ(Raw("SELECT pid, name, equation FROM equacoes ORDER BY pid"),
            (Rows{{"2", "b", "y = 2"}, {"3", "c", "y = 3"}, {"4", "a", "y = 10"}}));
  // Overwriting the equation with the largest id gives it the same id again.
  EXPECT_EQ(db_.SaveEquation("a", "y = 11", 4), 4);
  EXPECT_EQ(RawValue("SELECT equation FROM equacoes WHERE pid = 4"), "y = 11");
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "3");
}

// The trigger aborts the insert that comes after the delete of id 1. Row 1 survives, so the delete
// is undone with the insert, and the error carries only the trigger's text.
TEST_F(StoreTest, FailedOverwriteKeepsTheOldEquation) {
  db_.SaveEquation("a", "y = 1");
  db_.ExecSql("CREATE TRIGGER recusa BEFORE INSERT ON equacoes WHEN NEW.equation = 'ruim' BEGIN SELECT RAISE(ABORT, 'equação recusada'); END;");
  try {
    db_.SaveEquation("a", "ruim", 1);
    FAIL() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "equação recusada");
  }
  EXPECT_EQ(Raw("SELECT pid, name, equation FROM equacoes"), (Rows{{"1", "a", "y = 1"}}));
}

// A pipe in a name would shift the fields of a list item. The check also runs on the overwrite
// path, and a refused overwrite leaves row 1 in place.
TEST_F(StoreTest, EquationNamesThatBreakListItemsOrAreEmptyAreRefused) {
  db_.SaveEquation("a", "y = 1");
  EXPECT_THROW(db_.SaveEquation("x|y", "y = 2"), DatabaseError);
  EXPECT_THROW(db_.SaveEquation("", "y = 2"), DatabaseError);
  EXPECT_THROW(db_.SaveEquation("x|y", "y = 2", 1), DatabaseError);
  EXPECT_EQ(Raw("SELECT pid, name FROM equacoes"), (Rows{{"1", "a"}}));
}

// Deleting an id that is already gone raises nothing. The next save takes the largest remaining id
// plus one, 2 + 1 = 3, and not the row count plus one.
TEST_F(StoreTest, DeleteEquationRemovesOnlyThatId) {
  db_.SaveEquation("a", "y = 1");
  db_.SaveEquation("b", "y = 2");
  db_.DeleteEquation(1);
  EXPECT_EQ(Raw("SELECT pid, name FROM equacoes"), (Rows{{"2", "b"}}));
  db_.DeleteEquation(1);
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "1");
  EXPECT_EQ(db_.SaveEquation("c", "y = 3"), 3);
}

}  // namespace
