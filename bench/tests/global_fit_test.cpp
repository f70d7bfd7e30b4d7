// The delivered global-fit study fits: examples/global read as parvela-fit reads a plan (the CSV
// files through the data library, starts, bounds and the integration step from plano.json, which
// holds the example library's starts and bounds), fitted in one global fit. From the stored starts, without the start-value search, the
// fit reaches the optimum a search from many starts finds, without warnings, and the 95% intervals
// of Tmin and b hold the values the data were made from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "csv.h"
#include "globalfit.h"
#include "globalstudy.h"
#include "recording_host.h"

namespace {

namespace fs = std::filesystem;

// A CSV file as a table: the first line the captions, each further line a row.
TDataTable ReadCsvTable(const fs::path& path) {
  TextTable grid;
  ImportCsv(grid, path.string());
  TDataTable table;
  for (int c = 1; c < grid.ColCount(); ++c) table.Columns.push_back(grid.Cell(0, c));
  for (int r = 1; r < grid.RowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c < grid.ColCount(); ++c) row.push_back(grid.Cell(r, c));
    table.Rows.push_back(std::move(row));
  }
  return table;
}

TGlobalFitRequest DeliveredPlan() {
  const fs::path folder = PARVELA_GLOBAL_EXAMPLES;
  std::ifstream in(folder / kStudyPlanFile);
  const nlohmann::json plan = nlohmann::json::parse(in);
  TGlobalFitRequest request;
  request.Equation = plan.at("equation");
  request.ProfileEquation = plan.at("profile_equation");
  for (const auto& d : plan.at("datasets")) {
    const std::string csv = d.at("csv");
    request.Datasets.push_back({csv, ReadCsvTable(folder / csv), ReadCsvTable(folder / d.at("dynamic_csv").get<std::string>())});
  }
  for (const auto& name : plan.at("shared")) request.Shared.insert(name.get<std::string>());
  for (const auto& [name, value] : plan.at("start").items()) request.StartValues[name] = value.get<double>();
  request.IntegrationStep = plan.at("step");
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (const auto& [name, sides] : plan.at("bounds").items())
    request.Bounds[name] = {sides.at(0).is_null() ? -kInf : sides.at(0).get<double>(),
                            sides.at(1).is_null() ? kInf : sides.at(1).get<double>()};
  return request;
}

const TGlobalParameter& Shared(const TGlobalFitReport& report, const std::string& name) {
  for (const TGlobalParameter& p : report.Shared)
    if (p.Name == name) return p;
  throw std::runtime_error("no shared parameter " + name);
}

class DeliveredGlobalFit : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};
};

TEST_F(DeliveredGlobalFit, StoredStartsReachTheOptimumAndTheIntervalsHoldTheTruth) {
  TGlobalFitRequest request = DeliveredPlan();
  ASSERT_EQ(request.Datasets.size(), 4u);
  request.StartSearch = TFitRequest::TStartSearch::Never;
  const TGlobalFitReport stored = RunGlobalFit(engine, request);
  ASSERT_EQ(stored.Status, TFitStatus::Ok) << stored.Error;
  EXPECT_TRUE(stored.Converged);
  EXPECT_FALSE(stored.Searched);
  for (const std::string& w : stored.Warnings) ADD_FAILURE() << w;

  const std::pair<const char*, double> truths[] = {{"tmin", kStudyTmin}, {"b", kStudyB}};
  for (const auto& [name, truth] : truths) {
    SCOPED_TRACE(name);
    const TGlobalParameter& p = Shared(stored, name);
    EXPECT_EQ(p.Dataset, -1);
    ASSERT_TRUE(p.Ci95.has_value());
    EXPECT_LE(p.Ci95->first, truth);
    EXPECT_GE(p.Ci95->second, truth);
  }
  ASSERT_EQ(stored.Datasets.size(), 4u);
  for (const TGlobalDatasetResult& d : stored.Datasets) {
    SCOPED_TRACE(d.Name);
    EXPECT_EQ(d.Rows, 20);
    ASSERT_EQ(d.Local.size(), 2u);
    ASSERT_TRUE(d.Statistics.R2.has_value());
    EXPECT_GT(*d.Statistics.R2, 0.95);
  }

  // The optimum as the search from many starts finds it.
  request.StartSearch = TFitRequest::TStartSearch::Always;
  const TGlobalFitReport best = RunGlobalFit(engine, request);
  ASSERT_EQ(best.Status, TFitStatus::Ok) << best.Error;
  EXPECT_LE(stored.Sse, best.Sse * (1 + 1e-7)) << "stored " << stored.Sse << ", best " << best.Sse;
  ASSERT_EQ(stored.Parameters.size(), best.Parameters.size());
  for (size_t k = 0; k < stored.Parameters.size(); ++k)
    EXPECT_NEAR(stored.Parameters[k].Value, best.Parameters[k].Value, 1e-4 * std::max(1.0, std::abs(best.Parameters[k].Value)))
        << stored.Parameters[k].Name << " of dataset " << stored.Parameters[k].Dataset;
}

}  // namespace
