// The plan of a global fit as parvela-fit reads it from a JSON file: the equations, the datasets and
// what is shared, started, fixed and bounded, each field checked with the line it is on.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fitengine.h"

// A plan that cannot be used; the message names the file, the line and the field.
struct PlanError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A column of the plan: a 1-based number as written, or a caption to find in each dataset.
struct TPlanColumn {
  std::optional<int> Index;  // 0-based
  std::string Caption;
  int Line = 0;
};

struct TPlanDataset {
  // Exactly one of Csv and Profile is set; Csv is a path ready to open (a relative one in the plan
  // is relative to the plan's folder), CsvAsWritten the text of the plan.
  std::string Csv, CsvAsWritten;
  std::string Profile;  // a stored profile, by id or name
  std::string DynamicCsv, DynamicProfile;  // at most one set
  std::string Name;                        // the plan's "name", empty when not given
  int Line = 0;                            // where the dataset's object begins
};

struct TPlan {
  std::string File;  // the plan's path as given, for messages
  std::string Equation, ProfileEquation;
  std::vector<TPlanDataset> Datasets;
  std::set<std::string> Shared, Local;
  std::map<std::string, double> Start;
  std::map<std::string, std::vector<double>> LocalStart;  // one value per dataset
  std::set<std::string> Fixed;
  std::map<std::string, TParameterBounds> Bounds;
  bool LinearRates = false;
  std::optional<TPlanColumn> XColumn, YColumn;
  std::optional<double> Step;
  std::vector<std::string> Symbols;
  int SymbolsLine = 0;
  // Every parameter name the plan writes (in shared, local, start, fixed and bounds) with the line
  // of its first mention, for the messages about names the equations do not have.
  std::map<std::string, int> NameLines;

  // "FILE, linha N" in the user's language.
  std::string Place(int line) const;
};

// Reads a plan from its JSON text. `file` names it in messages; `folder` is where relative CSV paths
// start (empty: the current folder). Throws PlanError on text that is not JSON (with its line and
// column), unknown or repeated fields, fields of the wrong type, and datasets with both or neither of
// csv and profile.
TPlan ReadPlan(const std::string& text, const std::string& file, const std::string& folder);

// The same from a file on disk; a file that cannot be read is a PlanError too.
TPlan ReadPlanFile(const std::string& path);

// The line and 1-based column (in characters) of byte `offset` of `text`.
std::pair<int, int> LineAndColumn(const std::string& text, size_t offset);
