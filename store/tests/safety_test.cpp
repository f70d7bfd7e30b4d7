// The store under another program's lock, damaged counts, ids past 32 bits, overwrites of ids
// that changed hands, and names that would break list items.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "store_fixture.h"
#include "tdatabase.h"

namespace {

// True when text is well-formed UTF-8 without NUL bytes.
bool IsCleanUtf8(const std::string& text) {
  // Walks the text one encoded character at a time: the lead byte gives how many continuation
  // bytes follow, and i then skips past all of them.
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    // The lead byte's high bits pick the length, e.g. 0xC3 masked with 0xE0 gives 0xC0, so one
    // continuation byte; continuation bytes as leads and bytes from 0xF8 up fall through to 9,
    // which marks them invalid.
    std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    // Refuses invalid leads, the two-byte leads 0xC0 and 0xC1 (which can only form overlong
    // codes), and sequences that would run past the end, e.g. a lone 0xC3 at i = 0 of a one-byte
    // text gives 0 + 1 >= 1.
    if (extra == 9 || (extra == 1 && c < 0xC2) || (extra > 0 && i + extra >= text.size())) return false;
    // Every continuation byte must have the form 10xxxxxx.
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Holds an exclusive lock on the file from another connection until Release().
class LockHolder {
 public:
  // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
  // returning void; a failed open is recorded and the test goes on.
  explicit LockHolder(const std::string& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the write lock at once, so from here the fixture's connection and the
    // store's are blocked until Release().
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~LockHolder() { sqlite3_close(db_); }
  // Nothing is written in the transaction; COMMIT only ends it and drops the lock.
  void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// The second store connects to the fixture's file while the raw lock is already held.
TEST_F(StoreTest, OpeningWaitsForAnotherProgramsLockLikeAWriteDoes) {
  TDatabase other;
  other.SetConnectionParams("", 0, file_, "", "", "sqlite-3");
  LockHolder lock(file_);
  // The lock goes away while the connection waits; without a busy timeout in force from the first
  // statement on, opening fails at once with "database is locked".
  std::thread release([&lock] {
    // The lock must outlast the start of ConnectDatabase, so 300 ms is meant to lie well inside
    // the store's busy timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lock.Release();
  });
  const bool opened = other.ConnectDatabase();
  // Joined before checking the result, since destroying a joinable std::thread terminates the
  // program.
  release.join();
  EXPECT_TRUE(opened) << other.LastError();
}

// Here the lock is never dropped during the save, so the wait must end in an error that IsBusy()
// recognises and that uses the word "ocupado".
TEST_F(StoreTest, ALockHeldPastTheTimeoutIsReportedAsBusy) {
  LockHolder lock(file_);
  try {
    db_.SaveProfile(ProfileTable{{"x"}, {{"1"}}}, "P");
    FAIL() << "saved under another program's lock";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.IsBusy()) << e.what();
    EXPECT_NE(std::string(e.what()).find("ocupado"), std::string::npos) << e.what();
  }
  // Released before the raw count, because RawQuery's own connection sets no busy timeout and
  // would fail under the exclusive lock.
  lock.Release();
  // A count of 0 shows the refused save left no partial profile behind.
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");
}

// A 25-row profile whose perfis.rowcount was damaged.
TEST_F(StoreTest, RowsComeFromDadosAndADamagedRowCountIsReported) {
  ProfileTable table{{"t", "v"}, {}};
  for (int j = 1; j <= 25; ++j) table.Rows.push_back({std::to_string(j), std::to_string(j * 2)});
  const auto id = db_.SaveProfile(table, "Curva");
  // The damaged counts cover values far above the real 25, the largest 64-bit value, a negative
  // count and one below the real count; each time the 25 rows must still load and the warning must
  // name both counts.
  for (const char* damaged : {"5000000", "2000000000", "9223372036854775807", "-3", "3"}) {
    SCOPED_TRACE(damaged);
    // The statement has no WHERE because the table holds only this one profile.
    db_.ExecSql(std::string("UPDATE perfis SET rowcount = ") + damaged);
    StoredProfile loaded = db_.LoadProfile(id);
    ASSERT_EQ(loaded.Table.Rows.size(), 25u);
    EXPECT_EQ(loaded.Table.Rows[24], (std::vector<std::string>{"25", "50"}));
    EXPECT_NE(loaded.Warning.find(damaged), std::string::npos) << loaded.Warning;
    EXPECT_NE(loaded.Warning.find("25"), std::string::npos) << loaded.Warning;
  }
  // With the count matching the stored rows again, no warning may remain.
  db_.ExecSql("UPDATE perfis SET rowcount = 25");
  EXPECT_EQ(db_.LoadProfile(id).Warning, "");
}

TEST_F(StoreTest, ADamagedColumnCountIsRefusedBeforeAnyAllocation) {
  const auto id = db_.SaveProfile(ProfileTable{{"t", "v"}, {{"1", "2"}}}, "Curva");
  // Each damaged column count must make the load throw, with the bad value in the message.
  for (const char* damaged : {"2000000000", "201", "-1"}) {
    SCOPED_TRACE(damaged);
    db_.ExecSql(std::string("UPDATE perfis SET colcount = ") + damaged);
    try {
      db_.LoadProfile(id);
      FAIL() << "loaded";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(damaged), std::string::npos) << e.what();
    }
  }
}

TEST_F(StoreTest, IdsGoPast32Bits) {
  // Seeding every id at 2147483647, the largest 32-bit signed value, makes the next id 2147483648,
  // which only 64-bit handling can keep.
  db_.ExecSql(
      "INSERT INTO perfis VALUES(2147483647,1,1,'grande','v');"
      "INSERT INTO dados(pid,rid,fid,c01) VALUES(2147483647,1,2147483647,7);"
      "INSERT INTO equacoes VALUES(2147483647,'grande','y = 1');");
  const std::int64_t profile = db_.SaveProfile(ProfileTable{{"x"}, {{"1"}, {"2"}}}, "P");
  EXPECT_EQ(profile, 2147483648LL);
  // Both the data-row ids and the owning profile id continue past the 32-bit limit; c01 holds the
  // saved values 1 and 2.
  EXPECT_EQ(Raw("SELECT pid, fid, c01 FROM dados WHERE fid = 2147483648 ORDER BY rid"),
            (Rows{{"2147483648", "2147483648", "1"}, {"2147483649", "2147483648", "2"}}));
  EXPECT_EQ(db_.LoadProfile(profile).Table.Rows, (Rows{{"1"}, {"2"}}));
  // Overwriting by the large id must keep that id rather than a truncated one.
  EXPECT_EQ(db_.SaveProfile(ProfileTable{{"x"}, {{"3"}}}, "P", profile), 2147483648LL);
  EXPECT_EQ(db_.LoadProfile(2147483648LL).Table.Rows, (Rows{{"3"}}));
  db_.DeleteProfile(2147483648LL);
  // Only the seeded row survives the delete.
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "1");

  const std::int64_t equation = db_.SaveEquation("E", "y = 2");
  EXPECT_EQ(equation, 2147483648LL);
  EXPECT_EQ(db_.LoadEquation(equation).Equation, "y = 2");
  db_.DeleteEquation(equation);
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "1");
}

TEST_F(StoreTest, IdsAtTheirLimitAreRefusedClearlyAndNothingIsWritten) {
  // With the ids at the 64-bit maximum no next id exists, so both saves must throw, the profile
  // error naming the id, and the counts show nothing was written.
  db_.ExecSql(
      "INSERT INTO perfis VALUES(9223372036854775807,1,1,'último','v');"
      "INSERT INTO equacoes VALUES(9223372036854775807,'última','y = 1');");
  try {
    db_.SaveProfile(ProfileTable{{"x"}, {{"1"}}}, "P");
    FAIL() << "saved";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("9223372036854775807"), std::string::npos) << e.what();
  }
  EXPECT_THROW(db_.SaveEquation("E", "y = 2"), DatabaseError);
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "1");
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "1");

  // The data rows' ids run out on their own.
  db_.ExecSql(
      "DELETE FROM perfis; INSERT INTO dados(pid,rid,fid,c01) VALUES(9223372036854775806,1,77,1);");
  // The profile id itself is free, but two data rows need ids past 9223372036854775806; the
  // failure must also undo the profile row, so perfis stays empty and dados keeps only its seeded
  // row.
  EXPECT_THROW(db_.SaveProfile(ProfileTable{{"x"}, {{"1"}, {"2"}}}, "P"), DatabaseError);
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "0");
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "1");
}

// Profile 2 is loaded as "A", then deleted; "B" is saved and takes id 2 again.
TEST_F(StoreTest, OverwriteOfAnIdThatNowNamesAnotherProfileDeletesNothing) {
  // "Zero" takes the first id, so "A" and later "B" share a second id that is not the first.
  db_.SaveProfile(ProfileTable{{"x"}, {{"1"}}}, "Zero");
  const std::int64_t a = db_.SaveProfile(ProfileTable{{"x"}, {{"1"}}}, "A");
  const StoredIdentity loadedA = db_.LoadProfile(a).Identity;
  db_.DeleteProfile(a);
  ASSERT_EQ(db_.SaveProfile(ProfileTable{{"y"}, {{"5"}, {"6"}}}, "B"), a);

  // Both a bare id and the identity from the earlier load must be refused once the id names "B".
  EXPECT_THROW(db_.SaveProfile(ProfileTable{{"x"}, {{"9"}}}, "A", a), DatabaseError);
  EXPECT_THROW(db_.SaveProfile(ProfileTable{{"x"}, {{"9"}}}, "A", loadedA), DatabaseError);
  EXPECT_EQ(db_.LoadProfile(a).Name, "B");
  EXPECT_EQ(db_.LoadProfile(a).Table.Rows, (Rows{{"5"}, {"6"}}));
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "2");

  // Another profile under the same name in that id is still another profile.
  db_.DeleteProfile(a);
  // The new "A" reuses both the id and the name, so the refusal below rests on the identity's
  // stamp alone.
  ASSERT_EQ(db_.SaveProfile(ProfileTable{{"y"}, {{"7"}}}, "A"), a);
  try {
    db_.SaveProfile(ProfileTable{{"x"}, {{"9"}}}, "A", loadedA);
    FAIL() << "overwrote";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("A"), std::string::npos) << e.what();
  }
  EXPECT_EQ(db_.LoadProfile(a).Table.Rows, (Rows{{"7"}}));

  // An id that names nothing any more is refused too: the table is saved as a new profile instead.
  db_.DeleteProfile(a);
  EXPECT_THROW(db_.SaveProfile(ProfileTable{{"x"}, {{"9"}}}, "A", loadedA), DatabaseError);
  // A count of 1 means only "Zero" is left: the refused save wrote no row.
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "1");
}

TEST_F(StoreTest, OverwriteOfTheLoadedProfileChainsThroughTheReturnedIdentity) {
  const std::int64_t id = db_.SaveProfile(ProfileTable{{"x", "y"}, {{"1", "2,5"}}}, "A");
  StoredIdentity loaded = db_.LoadProfile(id).Identity;
  EXPECT_EQ(loaded.Id, id);
  EXPECT_EQ(loaded.Name, "A");
  for (int round = 1; round <= 3; ++round) {
    ProfileTable table{{"x", "y"}, {{std::to_string(round), "0.1"}, {"2", "3"}}};
    // Each save returns the identity to pass to the next one; its stamp must equal what a fresh
    // load reports.
    loaded = db_.SaveProfile(table, "A", loaded);
    EXPECT_EQ(db_.LoadProfile(loaded.Id).Identity.Stamp, loaded.Stamp);
  }
  EXPECT_EQ(RawValue("SELECT count(*) FROM perfis"), "1");
  // Two data rows are the last round's table alone, so each overwrite replaced the earlier rows.
  EXPECT_EQ(RawValue("SELECT count(*) FROM dados"), "2");
  // The old overload keeps working for the loaded profile.
  EXPECT_EQ(db_.SaveProfile(ProfileTable{{"x"}, {{"1"}}}, "A", loaded.Id), loaded.Id);
}

TEST_F(StoreTest, OverwriteOfAnIdThatNowNamesAnotherEquationDeletesNothing) {
  db_.SaveEquation("Zero", "y = 0");
  const std::int64_t a = db_.SaveEquation("A", "y = a");
  const StoredIdentity loadedA = db_.LoadEquation(a).Identity;
  db_.DeleteEquation(a);
  ASSERT_EQ(db_.SaveEquation("B", "y = b"), a);
  EXPECT_THROW(db_.SaveEquation("A", "y = a*x", a), DatabaseError);
  EXPECT_THROW(db_.SaveEquation("A", "y = a*x", loadedA), DatabaseError);
  // The stored row still has B's name and text after both refused overwrites.
  EXPECT_EQ(Raw("SELECT name, equation FROM equacoes WHERE pid = " + std::to_string(a)), (Rows{{"B", "y = b"}}));

  db_.DeleteEquation(a);
  ASSERT_EQ(db_.SaveEquation("A", "y = outra"), a);
  EXPECT_THROW(db_.SaveEquation("A", "y = a*x", loadedA), DatabaseError);
  EXPECT_EQ(RawValue("SELECT equation FROM equacoes WHERE pid = " + std::to_string(a)), "y = outra");

  // The identity built from a list item's text works like the loaded one.
  const StoredIdentity fromItem{a, "A", EquationStamp("y = outra")};
  const StoredIdentity saved = db_.SaveEquation("A", "y = nova", fromItem);
  EXPECT_EQ(db_.LoadEquation(saved.Id).Equation, "y = nova");
  // Two rows, "Zero" and "A", show the save from the built identity overwrote in place.
  EXPECT_EQ(RawValue("SELECT count(*) FROM equacoes"), "2");
}

TEST_F(StoreTest, NamesWithNulOrBadBytesCannotCutOrBreakListItems) {
  // The seeded names hold a NUL byte, invalid byte sequences, a newline and bars that separate the
  // fields of a list item.
  db_.ExecSql(
      "INSERT INTO perfis VALUES(1,2,3,'ab' || char(0) || 'cd','x|y|z');"
      "INSERT INTO perfis VALUES(2,4,1,CAST(X'41FF42C3' AS TEXT),'v');"
      "INSERT INTO perfis VALUES(3,1,1,'linha' || char(10) || 'dois|três','v');"
      "INSERT INTO equacoes VALUES(1,'e' || char(0) || 'q',CAST(X'793D61FE' AS TEXT) || char(0) || '+b');");
  const std::vector<std::string> items = db_.LoadProfileLists();
  ASSERT_EQ(items.size(), 3u);
  // The last field of each item joins the third and second inserted values in that order, e.g. 3
  // and 2 for profile 1 give "3-2".
  const char* counts[] = {"3-2", "1-4", "1-1"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsCleanUtf8(items[i])) << items[i];
    EXPECT_EQ(items[i].find('\n'), std::string::npos);
    // The id and the counts can only be found at the first and last bars if the bars inside names
    // were replaced.
    const std::size_t bar1 = items[i].find('|'), bar2 = items[i].find('|', bar1 + 1);
    EXPECT_EQ(items[i].substr(0, bar1), std::to_string(i + 1));
    EXPECT_EQ(items[i].substr(bar2 + 1), counts[i]);
  }
  EXPECT_NE(items[0].find("cd"), std::string::npos) << "the name was cut at its NUL byte";

  const ProfileSources sources = db_.LoadProfileSources();
  for (const std::string& item : sources.Items) EXPECT_TRUE(IsCleanUtf8(item)) << item;
  // Six parameter entries come from the three seeded profiles despite their broken names.
  EXPECT_EQ(sources.ProfileParams.size(), 6u);

  const EquationLists equations = db_.LoadEquationLists();
  ASSERT_EQ(equations.Items.size(), 1u);
  EXPECT_TRUE(IsCleanUtf8(equations.Items[0])) << equations.Items[0];
  EXPECT_NE(equations.Items[0].find("+b"), std::string::npos) << equations.Items[0];
  EXPECT_TRUE(IsCleanUtf8(equations.Names[0]));
}

TEST(ListItemText, ReplacesWhatWouldBreakAnItem) {
  // With field true, bars become slashes and newlines and tabs become spaces; with field false,
  // only encoding faults are replaced, each bad byte by the three-byte replacement sequence, while
  // valid four-byte characters pass through.
  const struct {
    std::string in;
    bool field;
    std::string out;
  } cases[] = {
      {"água", true, "água"},
      {std::string("a\0b", 3), true, "a\xEF\xBF\xBD" "b"},
      {"a\xFF" "b", false, "a\xEF\xBF\xBD" "b"},
      {"a|b\nc\td", true, "a/b c d"},
      {"a|b\nc", false, "a|b\nc"},
      {"\xC3", true, "\xEF\xBF\xBD"},                 // cut sequence at the end
      {"\xC0\xAF", true, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong form
      {"\xED\xA0\x80", true, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListItemText(c.in, c.field), c.out) << c.in;
}

}  // namespace
