// Building small grids for the data tests from rows written out as text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "texttable.h"

// Rows of the table, row 0 first, each starting with column 0; all rows as wide as the first.
inline TextTable Table(std::initializer_list<std::vector<std::string>> rows) {
  int cols = rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size());
  TextTable t(static_cast<int>(rows.size()), cols);
  int r = 0;
  for (const auto& row : rows) {
    for (int c = 0; c < static_cast<int>(row.size()) && c < cols; ++c) t.SetCell(r, c, row[c]);
    ++r;
  }
  return t;
}

// The table as rows of texts, for readable failure output.
inline std::vector<std::vector<std::string>> Rows(const TextTable& t) {
  std::vector<std::vector<std::string>> out(t.RowCount());
  for (int r = 0; r < t.RowCount(); ++r)
    for (int c = 0; c < t.ColCount(); ++c) out[r].push_back(t.Cell(r, c));
  return out;
}

// A fresh folder for a test's files, removed with the object.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FPath = std::filesystem::temp_directory_path() /
            ("parvela_data_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};
