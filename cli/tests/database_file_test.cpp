// The file given with --db: parvela-fit reads it only when it is the program's database, never
// writes to another program's file, never creates one, and reads a damaged one only when asked,
// with a warning.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "clitest.h"

namespace {

using namespace clitest;

// The commands that open the database, each given the file after --db.
std::vector<std::vector<std::string>> DatabaseCommands(const std::string& csv) {
  return {
      {"--list-profiles"},
      {"--list-equations", "--json"},
      {"--profile", "1", "--equation", "y = a + b*x"},
      {"--all-profiles", "--equation", "y = a + b*x"},
      {"--csv", csv, "--library-equation", "1"},
  };
}

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) text += " " + a;
  return text;
}

class DatabaseFileCli : public ParvelaFitCli {
 protected:
  // parvela-fit with --db file, the options given, then the command.
  RunResult RunOn(const std::string& file, const std::vector<std::string>& options,
                  const std::vector<std::string>& command) {
    std::vector<std::string> args{"--db", file};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), command.begin(), command.end());
    return Run(args);
  }
};

// The number of entries in the folder: a journal or any other file left beside the database shows.
std::size_t Entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(DatabaseFileCli, FilesThatAreNotParvelaDatabasesStayByteIdenticalAfterEveryCommand) {
  const std::string foreign = (dir / "notas.db").string();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE notas(id INTEGER PRIMARY KEY, texto TEXT); INSERT INTO notas VALUES(1,'a');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  const std::string empty = (dir / "vazio.s3db").string();
  WriteFile(empty, "");
  for (const std::string& file : {foreign, empty}) {
    const std::string before = ReadFile(file);
    const std::size_t entries = Entries(dir);
    for (const auto& command : DatabaseCommands(Csv("linear.csv"))) {
      SCOPED_TRACE(file + Joined(command));
      const RunResult r = RunOn(file, {}, command);
      EXPECT_EQ(r.exitCode, 1) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("não é um banco de dados do Parvela"), std::string::npos) << r.err;
      EXPECT_EQ(ReadFile(file), before) << "the file was changed";
      EXPECT_LE(Entries(dir), entries + 2) << "files were left beside it";  // "out" and "err"
      EXPECT_FALSE(fs::exists(file + "-journal"));
    }
  }
}

TEST_F(DatabaseFileCli, AMissingDatabaseFileIsRefusedAndNotCreated) {
  const std::string missing = (dir / "nao-existe.s3db").string();
  for (const auto& command : DatabaseCommands(Csv("linear.csv"))) {
    SCOPED_TRACE(Joined(command));
    const RunResult r = RunOn(missing, {}, command);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("não existe"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(missing));
  }
}

// The delivered database with the first page of the equation library overwritten: profiles still
// read, the check finds the damage.
TEST_F(DatabaseFileCli, ADamagedDatabaseIsRefusedAndReadOnlyWithAllowDamagedAndAWarning) {
  const std::string db = DeliveredDatabase();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                      "WHERE name = 'equacoes'", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const long page = sqlite3_column_int(statement, 0), size = sqlite3_column_int(statement, 1);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    std::string bytes = ReadFile(db);
    bytes.replace(static_cast<std::size_t>((page - 1) * size), 64, std::string(64, 'Z'));
    WriteFile(db, bytes);
  }
  const std::string damaged = ReadFile(db);

  // Refused, whatever the command, saying what is wrong and what to do.
  for (const auto& command : DatabaseCommands(Csv("linear.csv"))) {
    SCOPED_TRACE(Joined(command));
    const RunResult r = RunOn(db, {}, command);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out, "");
    for (const char* part : {"danificado", ".recover", "--allow-damaged"})
      EXPECT_NE(r.err.find(part), std::string::npos) << part << " in " << r.err;
    EXPECT_EQ(ReadFile(db), damaged);
  }

  // Read when asked: the output is there, the warning comes before and after it, and the exit
  // status is never the clean 0.
  struct Case {
    std::vector<std::string> args;
    const char* output;  // a text the output holds
  } cases[] = {
      {{"--list-profiles"}, "Exemplo: crescimento a 25"},
      {{"--profile", "1", "--equation", "y = a + b*x"}, "a = "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const RunResult r = RunOn(db, {"--allow-damaged"}, c.args);
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.out.find(c.output), std::string::npos) << r.out;
    std::size_t warnings = 0;
    for (std::size_t at = r.err.find("aviso: o banco de dados"); at != std::string::npos;
         at = r.err.find("aviso: o banco de dados", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, 2u) << r.err;
    EXPECT_NE(r.err.find(db), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(db), damaged);
  }
}

}  // namespace
