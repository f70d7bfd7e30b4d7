// Choosing the database file: explicit, beside the program, or copied once into the user's folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "databaselocation.h"

namespace fs = std::filesystem;

namespace {

// A missing file leaves the stream failed and gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next call reads them.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class LocationTest : public ::testing::Test {
 protected:
  // The fixture builds an installed layout under a folder named by the process id: prefix/bin for
  // the program and prefix/share/parvela holding the examples file. It clears the folder first in
  // case an earlier run left it behind.
  void SetUp() override {
    root = fs::temp_directory_path() / ("parvela-location-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "parvela");
    Write(root / "prefix" / "share" / "parvela" / "parvela.s3db", "examples");
  }
  // Owner permissions on bin are restored first so that remove_all can enter it even after a test
  // has changed them.
  void TearDown() override {
    fs::permissions(root / "prefix" / "bin", fs::perms::owner_all);
    fs::remove_all(root);
  }
  // The trailing slash matters because expected paths are built as Bin() + "parvela.s3db".
  std::string Bin() const { return (root / "prefix" / "bin").string() + "/"; }
  std::string Examples() const { return InstalledExampleDatabase(Bin()); }
  fs::path root;
};

// An explicit path is returned without any check. It need not exist, and the user folder is not
// created.
TEST_F(LocationTest, ExplicitPathIsTakenAsItIs) {
  auto location = LocateDatabase("/somewhere/else.s3db", Bin(), (root / "home").string(), Examples());
  EXPECT_EQ(location.Path, "/somewhere/else.s3db");
  EXPECT_FALSE(location.Copied);
  EXPECT_FALSE(fs::exists(root / "home"));
}

// A database file in the program folder is used before any copy, and the user folder stays
// uncreated.
TEST_F(LocationTest, DatabaseBesideAWritableProgramIsUsed) {
  Write(root / "prefix" / "bin" / "parvela.s3db", "build");
  auto location = LocateDatabase("", Bin(), (root / "home").string(), Examples());
  EXPECT_EQ(location.Path, Bin() + "parvela.s3db");
  EXPECT_FALSE(fs::exists(root / "home"));
}

// The first call creates the data folder and copies the examples into it. The second call finds
// the file, sets no Copied flag and keeps the user's content. A folder with exactly one entry
// shows that no temporary file is left.
TEST_F(LocationTest, InstalledProgramCopiesTheExamplesOnceAndNeverOverwrites) {
  EXPECT_EQ(Examples(), (root / "prefix" / "share" / "parvela" / "parvela.s3db").string());
  const fs::path data = root / "home" / "parvela";
  auto first = LocateDatabase("", Bin(), data.string(), Examples());
  EXPECT_TRUE(first.Error.empty()) << first.Error;
  EXPECT_TRUE(first.Copied);
  EXPECT_EQ(first.Path, (data / "parvela.s3db").string());
  EXPECT_EQ(ReadAll(first.Path), "examples");

  Write(first.Path, "the user's own profiles");
  auto second = LocateDatabase("", Bin(), data.string(), Examples());
  EXPECT_FALSE(second.Copied);
  EXPECT_EQ(second.Path, first.Path);
  EXPECT_EQ(ReadAll(second.Path), "the user's own profiles");
  // No temporary copies are left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

// With the examples missing, the error says the file was not found and nothing is left in the user
// folder. With an empty user folder path, no path is returned and the error is set.
TEST_F(LocationTest, MissingExamplesOrFolderSayWhy) {
  auto noExamples = LocateDatabase("", Bin(), (root / "home").string(), (root / "nothing.s3db").string());
  EXPECT_FALSE(noExamples.Copied);
  EXPECT_NE(noExamples.Error.find("não foi encontrado"), std::string::npos) << noExamples.Error;
  EXPECT_FALSE(fs::exists(root / "home" / "parvela.s3db"));
  auto noHome = LocateDatabase("", Bin(), "", Examples());
  EXPECT_TRUE(noHome.Path.empty());
  EXPECT_FALSE(noHome.Error.empty());
}

// XDG_DATA_HOME counts only when it is absolute. A relative or unset value falls back to
// HOME/.local/share. Both variables are restored at the end for the tests that follow.
TEST(UserDataDirectoryTest, FollowsXdgThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("HOME", "/home/ana", 1);
  setenv("XDG_DATA_HOME", "/data/ana", 1);
  EXPECT_EQ(UserDataDirectory(), "/data/ana/parvela");
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(UserDataDirectory(), "/home/ana/.local/share/parvela");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(UserDataDirectory(), "/home/ana/.local/share/parvela");
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
