// Parameter tables stored with library equations: round trips, overwrites and deletions, refusals,
// and databases made before the table existed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store_fixture.h"

namespace {

using Table = std::vector<EquationParameter>;

const Table kGompertz = {
    {"y0", 2.0, false, std::nullopt, std::nullopt},
    {"a", 5.0, false, 0.0, std::nullopt},
    {"mu", 0.5, true, 0.0, 3.0},
    {"lag", std::nullopt, false, std::nullopt, 24.0},
};

TEST_F(StoreTest, ParameterTableSurvivesSaveLoadReconnectAndOverwrite) {
  const std::int64_t id = db_.SaveEquation("Gompertz", "y = y0 + a*exp(0 - exp(mu*2.718/a*(lag - x) + 1))");
  EXPECT_TRUE(db_.LoadEquationParameters(id).empty());
  db_.SaveEquationParameters(id, kGompertz);
  EXPECT_EQ(db_.LoadEquationParameters(id), kGompertz);

  // A new connection, as after a restart.
  TDatabase again;
  again.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
  ASSERT_TRUE(again.ConnectDatabase()) << again.LastError();
  EXPECT_EQ(again.LoadEquationParameters(id), kGompertz);

  // Saving a shorter table replaces the whole table.
  db_.SaveEquationParameters(id, {kGompertz[1]});
  EXPECT_EQ(db_.LoadEquationParameters(id), Table{kGompertz[1]});

  // An overwrite gives the equation a new id (the largest plus one) and takes its table along.
  const std::int64_t other = db_.SaveEquation("Linear", "y = a + b*x");
  db_.SaveEquationParameters(other, {{"b", 2.0, false, std::nullopt, std::nullopt}});
  StoredEquation loaded = db_.LoadEquation(id);
  StoredIdentity saved = db_.SaveEquation("Gompertz", "y = y0 + a", loaded.Identity);
  EXPECT_NE(saved.Id, id);
  EXPECT_TRUE(db_.LoadEquationParameters(id).empty());
  EXPECT_EQ(db_.LoadEquationParameters(saved.Id), Table{kGompertz[1]});

  // Deleting the equation deletes its table; other equations keep theirs.
  db_.DeleteEquation(saved.Id);
  EXPECT_EQ(RawValue("SELECT count(*) FROM parametros WHERE eid = " + std::to_string(saved.Id)), "0");
  EXPECT_EQ(db_.LoadEquationParameters(other).size(), 1u);
}

TEST_F(StoreTest, BadParameterTablesAreRefusedAndWriteNothing) {
  const std::int64_t id = db_.SaveEquation("Linear", "y = a + b*x");
  db_.SaveEquationParameters(id, {{"a", 1.0, false, std::nullopt, std::nullopt}});
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::int64_t equation;
    Table table;
    const char* message;
  } cases[] = {
      {"no name", id, {{"", 1.0, false, std::nullopt, std::nullopt}}, "não tem nome"},
      {"twice", id, {{"a", 1.0, false, std::nullopt, std::nullopt}, {"a", 2.0, false, std::nullopt, std::nullopt}},
       "aparece duas vezes"},
      {"infinite", id, {{"b", inf, false, std::nullopt, std::nullopt}}, "não é um número finito"},
      {"nan bound", id, {{"b", 1.0, false, std::nan(""), std::nullopt}}, "não é um número finito"},
      {"crossed bounds", id, {{"b", 1.0, false, 2.0, 1.0}}, "maior que o superior"},
      {"no equation", id + 100, {{"b", 1.0, false, std::nullopt, std::nullopt}}, "não existe"},
  };
  for (const auto& c : cases) {
    try {
      db_.SaveEquationParameters(c.equation, c.table);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(db_.LoadEquationParameters(id), (Table{{"a", 1.0, false, std::nullopt, std::nullopt}})) << c.what;
  }
}

TEST_F(StoreTest, AnEquationAndItsTableAreSavedTogetherOrNotAtAll) {
  // A new equation with its table.
  const StoredIdentity first = db_.SaveEquation("Gompertz", "y = y0 + a", StoredIdentity{}, kGompertz);
  EXPECT_EQ(db_.LoadEquationParameters(first.Id), kGompertz);

  // An overwrite stores the new text with the new table; the old table goes with the old text.
  const StoredIdentity second = db_.SaveEquation("Gompertz", "y = y0 + 2*a", first, {kGompertz[2]});
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "1");
  EXPECT_EQ(db_.LoadEquation(second.Id).Equation, "y = y0 + 2*a");
  EXPECT_EQ(db_.LoadEquationParameters(second.Id), Table{kGompertz[2]});
  EXPECT_EQ(RawValue("SELECT count(*) FROM parametros WHERE eid <> " + std::to_string(second.Id)), "0");

  // A table that cannot be stored refuses the whole save: no new equation, the overwritten one and
  // its table untouched.
  const Rows equations = Raw("SELECT * FROM equacoes ORDER BY pid");
  const Rows tables = Raw("SELECT * FROM parametros ORDER BY pid");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    StoredIdentity replaced;
    Table table;
  } cases[] = {
      {"new, repeated name", {}, {kGompertz[0], kGompertz[0]}},
      {"new, infinite start", {}, {{"b", inf, false, std::nullopt, std::nullopt}}},
      {"overwrite, crossed bounds", second, {{"b", 1.0, false, 2.0, 1.0}}},
      {"overwrite, no name", second, {{"", 1.0, false, std::nullopt, std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      db_.SaveEquation("Gompertz", "y = 0", c.replaced, c.table);
      ADD_FAILURE() << "saved";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("Nada foi gravado"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Raw("SELECT * FROM equacoes ORDER BY pid"), equations);
    EXPECT_EQ(Raw("SELECT * FROM parametros ORDER BY pid"), tables);
  }

  // A failing write inside the transaction (the table is gone) leaves the pair as it was too.
  Raw("ALTER TABLE parametros RENAME TO parametros_fora");
  EXPECT_THROW(db_.SaveEquation("Gompertz", "y = 1", second, kGompertz), DatabaseError);
  EXPECT_EQ(Raw("SELECT * FROM equacoes ORDER BY pid"), equations);
}

TEST_F(StoreTest, DatabaseFromBeforeParameterTablesGetsTheTableAndKeepsEverythingElse) {
  // The file as an older version made it: no parametros table.
  db_.SaveEquation("Linear", "y = a + b*x");
  Raw("DROP INDEX parametros_eid; DROP TABLE parametros;");
  const Rows before = Raw("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  const Rows equations = Raw("SELECT * FROM equacoes");

  TDatabase opened;
  opened.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
  ASSERT_TRUE(opened.ConnectDatabase()) << opened.LastError();
  EXPECT_EQ(Raw("SELECT * FROM equacoes"), equations);
  Rows after = Raw("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'parametros%' ORDER BY name");
  EXPECT_EQ(after, before);
  // The table made on opening is the one a new file gets from the schema.
  Rows made = Raw("SELECT sql FROM sqlite_master WHERE name LIKE 'parametros%' ORDER BY name");
  TempFolder fresh;
  const std::string freshFile = (fresh.Path() / "fresh.s3db").string();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(freshFile.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, ReadTextFile(PARVELA_SCHEMA_SQL).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  EXPECT_EQ(made, RawQuery(freshFile, "SELECT sql FROM sqlite_master WHERE name LIKE 'parametros%' ORDER BY name"));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(opened.LoadEquationParameters(1), Table{});
}

}  // namespace
