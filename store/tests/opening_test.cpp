// What opening a file does before anything is written: files that are not the program's database
// and damaged files are refused unchanged; a damaged file is read only when that is asked for.
// Also the sentences that database failures become.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <fstream>

#include "databasefile.h"
#include "errortext.h"
#include "messagetext.h"
#include "store_fixture.h"
#include "tdatabase.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file made by another program with SQLite: its own tables, none of the program's.
void WriteForeignDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE notas(id INTEGER PRIMARY KEY, texto TEXT); INSERT INTO notas VALUES(1,'a');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
}

TEST(ConnectDatabase, FilesThatAreNotTheProgramsDatabaseAreRefusedUnchanged) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // nothing made: the file does not exist
    const char* reason;
  } cases[] = {
      {"another program's database", WriteForeignDatabase, "falta a tabela 'perfis'"},
      {"an empty file", [](const std::string& p) { WriteBytes(p, ""); }, "falta a tabela 'perfis'"},
      {"text", [](const std::string& p) { WriteBytes(p, std::string(200, 'x')); }, "não pode ser aberto"},
      {"a missing file", nullptr, "não existe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string file = (folder.Path() / "outro.db").string();
    if (c.make) c.make(file);
    const bool existed = std::filesystem::exists(file);
    const std::string before = existed ? ReadTextFile(file) : "";
    TDatabase db;
    db.SetConnectionParams("", 0, file, "", "", "sqlite-3");
    EXPECT_FALSE(db.ConnectDatabase());
    EXPECT_FALSE(db.IsConnected());
    EXPECT_NE(db.LastError().find(file), std::string::npos) << db.LastError();
    EXPECT_NE(db.LastError().find(c.reason), std::string::npos) << db.LastError();
    EXPECT_EQ(std::filesystem::exists(file), existed);
    if (existed) EXPECT_EQ(ReadTextFile(file), before);
    // Nothing beside it either: no journal, no other file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), existed ? 1 : 0);
  }
}

// A database with a few hundred rows, then one of its pages overwritten in the middle, as a disk
// or a copy gone wrong would leave it.
class DamagedStoreTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ProfileTable table{{"x", "y"}, {}};
    for (int i = 0; i < 400; ++i) table.Rows.push_back({std::to_string(i), std::to_string(i * 0.5)});
    db_.SaveProfile(table, "longo");
    db_.SaveEquation("Linear", "y = a + b*x");
    whole_ = ReadTextFile(file_);
  }

  // Overwrites the header of the page that holds the last rows of dados' index.
  void Damage() {
    const long pageSize = std::stol(RawValue("PRAGMA page_size"));
    const long page = std::stol(RawValue("SELECT rootpage FROM sqlite_master WHERE name = 'dados_fid_rid'"));
    std::string bytes = ReadTextFile(file_);
    ASSERT_LT(page * pageSize, static_cast<long>(bytes.size()));
    for (long i = 0; i < 64; ++i) bytes[static_cast<std::size_t>((page - 1) * pageSize + i)] = '\x5A';
    WriteBytes(file_, bytes);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::string found = DatabaseDamage(raw, static_cast<std::int64_t>(bytes.size()));
    sqlite3_close(raw);
    ASSERT_NE(found, "") << "the fixture is not damaged";
    ASSERT_EQ(found.find('\n'), std::string::npos) << found;
    damaged_ = ReadTextFile(file_);
  }

  std::string whole_, damaged_;
};

TEST_F(DamagedStoreTest, AWholeFileOpensWithNoDamage) {
  TDatabase db;
  db.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
  ASSERT_TRUE(db.ConnectDatabase()) << db.LastError();
  EXPECT_EQ(db.Damage(), "");
}

TEST_F(DamagedStoreTest, ADamagedFileIsRefusedUnlessAllowedAndThenOnlyRead) {
  Damage();
  TDatabase db;
  db.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
  EXPECT_FALSE(db.ConnectDatabase());
  EXPECT_FALSE(db.IsConnected());
  EXPECT_NE(db.Damage(), "");
  for (const std::string& part : {std::string("danificado"), std::string(".recover"), db.Damage()})
    EXPECT_NE(db.LastError().find(part), std::string::npos) << part << " in " << db.LastError();
  EXPECT_NE(db.LastError().find(file_), std::string::npos) << db.LastError();
  EXPECT_EQ(ReadTextFile(file_), damaged_);

  db.SetAllowDamaged(true);
  ASSERT_TRUE(db.ConnectDatabase()) << db.LastError();
  EXPECT_NE(db.Damage(), "");
  EXPECT_EQ(db.LoadProfileLists(), std::vector<std::string>{"1|longo|2-400"});
  EXPECT_EQ(db.LoadEquation(1).Equation, "y = a + b*x");
  // Every write is refused with a sentence, and the file stays as it was.
  const auto refused = [&](const std::function<void()>& write) {
    try {
      write();
      ADD_FAILURE() << "a damaged file was written";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("não pode ser alterado"), std::string::npos) << e.what();
    }
  };
  refused([&] { db.SaveProfile(ProfileTable{{"x"}, {{"1"}}}, "novo"); });
  refused([&] { db.SaveEquation("Outra", "y = a", StoredIdentity{}, {}); });
  refused([&] { db.DeleteProfile(1); });
  EXPECT_EQ(ReadTextFile(file_), damaged_);
}

TEST_F(StoreTest, AFullDiskIsToldAsASentenceAndNothingIsWritten) {
  // The database may not grow: the same failure as a full disk.
  db_.ExecSql("PRAGMA max_page_count = " + RawValue("PRAGMA page_count"));
  ProfileTable table{{"x", "y"}, {}};
  for (int i = 0; i < 2000; ++i) table.Rows.push_back({std::to_string(i), "1.5"});
  try {
    db_.SaveProfile(table, "grande");
    FAIL() << "saved past the size limit";
  } catch (const DatabaseError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("O disco está cheio", 0), 0u) << message;
    EXPECT_NE(message.find("(database or disk is full)"), std::string::npos) << message;
    EXPECT_EQ(e.Code() & 0xFF, SQLITE_FULL);
  }
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "0");
}

TEST(DatabaseErrorText, SaysWhatHappenedAndWhatToDoThenTheLibrarysText) {
  struct Case {
    int code;
    const char* library;
    const char* sentence;  // the beginning of the text; empty: the library's text alone
  } cases[] = {
      {SQLITE_FULL, "database or disk is full", "O disco está cheio"},
      {SQLITE_IOERR_WRITE, "disk I/O error", "Erro de leitura ou escrita"},
      {SQLITE_READONLY, "attempt to write a readonly database", "O banco de dados não pode ser alterado"},
      {SQLITE_NOMEM, "out of memory", "Faltou memória"},
      {SQLITE_CORRUPT, "database disk image is malformed", "O banco de dados está danificado"},
      {SQLITE_NOTADB, "file is not a database", "O banco de dados está danificado"},
      {SQLITE_BUSY, "database is locked", "O banco de dados está ocupado"},
      {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: perfis.pid", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    const std::string text = DatabaseErrorText(c.code, c.library);
    if (*c.sentence == '\0') {
      EXPECT_EQ(text, c.library);
      continue;
    }
    EXPECT_EQ(text.rfind(c.sentence, 0), 0u) << text;
    EXPECT_NE(text.find(c.library), std::string::npos) << text;
    EXPECT_GT(text.size(), std::string(c.library).size() + 30) << text;
  }
  EXPECT_NE(DatabaseErrorText(SQLITE_CORRUPT, "x").find(".recover"), std::string::npos);
  const std::string memory = ExceptionText(std::bad_alloc());
  EXPECT_EQ(memory.rfind("Faltou memória", 0), 0u) << memory;
  EXPECT_NE(memory.find("(std::bad_alloc)"), std::string::npos) << memory;
  EXPECT_EQ(ExceptionText(std::runtime_error("O perfil 3 não existe.")), "O perfil 3 não existe.");
}

}  // namespace
