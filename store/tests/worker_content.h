// The profiles that the test workers write: every one is told by its seed, which its first
// column's name carries, so that any reader can check a loaded profile whole.
#pragma once

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tdatabase.h"

// 1 to 400 rows: row j holds j and seed + j / 4.
inline ProfileTable WorkerTable(long seed) {
  ProfileTable table{{"s" + std::to_string(seed), "v"}, {}};
  const long rows = 1 + (seed * 37) % 400;
  for (long j = 1; j <= rows; ++j)
    table.Rows.push_back({std::to_string(j), std::to_string(static_cast<double>(seed) + static_cast<double>(j) / 4)});
  return table;
}

// Empty when the profile is exactly the table of the seed its first column names; otherwise
// what differs.
inline std::string CheckWorkerProfile(const StoredProfile& stored) {
  const ProfileTable& table = stored.Table;
  if (table.Names.size() != 2 || table.Names[0].size() < 2 || table.Names[0][0] != 's')
    return "colunas inesperadas";
  const ProfileTable expected = WorkerTable(std::atol(table.Names[0].c_str() + 1));
  if (table.Rows.size() != expected.Rows.size())
    return "linhas: " + std::to_string(table.Rows.size()) + " em vez de " + std::to_string(expected.Rows.size());
  for (std::size_t r = 0; r < table.Rows.size(); ++r)
    for (std::size_t c = 0; c < 2; ++c)
      if (table.Rows[r].size() != 2 ||
          std::strtod(table.Rows[r][c].c_str(), nullptr) != std::strtod(expected.Rows[r][c].c_str(), nullptr))
        return "valor diferente na linha " + std::to_string(r + 1);
  if (!stored.Warning.empty()) return stored.Warning;
  return "";
}

// A parameter row as a test failure shows it.
inline void PrintTo(const EquationParameter& p, std::ostream* out) {
  *out << p.Name << "(" << (p.Start ? std::to_string(*p.Start) : "-") << ")";
}

// The equation of a seed and its parameter table of `count` rows: the text and every parameter
// name carry the seed, so that a reader can tell whether the two come from one save.
inline std::string WorkerEquation(long seed) { return "y = a*x + " + std::to_string(seed); }
inline std::vector<EquationParameter> WorkerParameters(long seed, long count) {
  std::vector<EquationParameter> parameters;
  for (long k = 0; k < count; ++k)
    parameters.push_back({"p" + std::to_string(seed) + "_" + std::to_string(k), static_cast<double>(seed), false,
                          std::nullopt, std::nullopt});
  return parameters;
}
