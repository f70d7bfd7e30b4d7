// The fixture of parvela-fit's tests: a temporary folder with a small CSV file, and parvela-fit run
// as a user runs it, its output, messages and exit code collected.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "value.h"

namespace clitest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The value of a report line "name = value".
inline double ValueOf(const std::string& line, const std::string& name) {
  EXPECT_EQ(line.rfind(name + " = ", 0), 0u) << line;
  return static_cast<double>(TextToReal(line.substr(name.size() + 3)));
}

struct RunResult {
  int exitCode = -1;
  std::string out, err;
  std::vector<std::string> lines;
};

class ParvelaFitCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "parvela-fit-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // y = 2 + 0.5 x exactly, and a third column that the fit does not use.
    std::string csv = "Tempo;Valor;Outra\n";
    for (int i = 0; i < 8; ++i) csv += std::to_string(i) + ";" + RealToText(2 + 0.5 * i) + ";" + std::to_string(10 - i) + "\n";
    WriteFile(dir / "linear.csv", csv);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs parvela-fit with the arguments; `input`, when given, is what it reads on standard input.
  // Its messages are in Portuguese unless `locale` sets other locale variables (LC_ALL and
  // LC_MESSAGES are cleared first).
  RunResult Run(const std::vector<std::string>& args, const std::string* input = nullptr,
                const std::string& locale = "LANG=pt_BR.UTF-8") {
    std::string cmd = "env -u LC_ALL -u LC_MESSAGES " + locale + " " + Quote(PARVELA_FIT);
    for (const auto& a : args) cmd += " " + Quote(a);
    if (input != nullptr) {
      WriteFile(dir / "in", *input);
      cmd += " <" + Quote((dir / "in").string());
    }
    cmd += " >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir / "out");
    r.err = ReadFile(dir / "err");
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    return r;
  }

  std::string Csv(const std::string& name) const { return (dir / name).string(); }

  // A database as the build delivers it: the schema and the example library.
  std::string DeliveredDatabase() {
    const std::string db = (dir / "delivered.s3db").string();
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    const std::string sql = ReadFile(PARVELA_SCHEMA_SQL) + ReadFile(PARVELA_EXAMPLES_SQL);
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
    return db;
  }

  fs::path dir;
};

}  // namespace clitest
