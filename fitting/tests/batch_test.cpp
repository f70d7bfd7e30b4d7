// Batch fits: every profile fitted as it would be alone, a profile that cannot be fitted marked and
// passed over, duplicate names kept apart by id, cancelling, and the results as a profile that the
// secondary fit reads.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "batch.h"
#include "fit_samples.h"
#include "fitengine.h"
#include "recording_host.h"
#include "value.h"

namespace {

double Wobble(double x) { return 0.05 * std::sin(5.7 * x + 0.4) + 0.03 * std::cos(2.3 * x); }

// A growth curve y = y0 + a·exp(-exp(mu·e/a·(lag - t) + 1)) with a small wobble for noise.
TDataTable Growth(double mu, double lag) {
  return Sample(Range(0, 2, 16), [mu, lag](double t) {
    return 3 + 5 * std::exp(-std::exp(mu * std::exp(1.0) / 5 * (lag - t) + 1)) + Wobble(t + mu);
  });
}

const char* const kGompertz = "y = y0 + a*exp(0 - exp(mu*exp(1)/a*(lag - x) + 1))";

class Batch : public ::testing::Test {
 protected:
  RecordingHost host;
  TActionInterpreter interpreter{&host};
  TFitEngine engine{interpreter};

  TBatchRequest Request(std::vector<TBatchProfile> profiles) {
    TBatchRequest request;
    request.Settings.Equation = kGompertz;
    request.Settings.StartValues = {{"y0", 3}, {"a", 5}, {"mu", 0.5}, {"lag", 4}};
    request.Settings.ExtendedReport = true;
    request.Settings.BuildResultGrid = false;
    request.Profiles = std::move(profiles);
    return request;
  }
};

TEST_F(Batch, EachProfileFitsAsAloneAndFailuresOnlyMarkTheirRow) {
  TDataTable shortProfile = Growth(0.6, 3);
  shortProfile.Rows.resize(3);
  TDataTable textCell = Growth(0.6, 3);
  textCell.Rows[4][1] = "n/d";
  const std::vector<TBatchProfile> profiles = {
      {"15 °C", 7, Growth(0.3, 6)}, {"curta", 8, shortProfile}, {"25 °C", 9, Growth(0.8, 3)},
      {"texto", 10, textCell},      {"vazio", 11, TDataTable{{"t", "y"}, {}}}, {"25 °C", 12, Growth(0.9, 2)},
  };
  const TBatchRequest request = Request(profiles);
  const TBatchResult result = RunBatch(engine, request);
  ASSERT_EQ(result.Rows.size(), profiles.size());
  EXPECT_FALSE(result.Cancelled);

  struct Expect {
    TFitStatus status;
    const char* message;
  };
  const Expect expected[] = {{TFitStatus::Ok, ""},
                             {TFitStatus::Refused, "pelo menos 4 linhas"},
                             {TFitStatus::Ok, ""},
                             {TFitStatus::Refused, "linha 5, coluna 2"},
                             {TFitStatus::Refused, "vazio"},
                             {TFitStatus::Ok, ""}};
  for (size_t i = 0; i < profiles.size(); ++i) {
    SCOPED_TRACE(profiles[i].Name + " " + std::to_string(profiles[i].Id));
    const TBatchRow& row = result.Rows[i];
    EXPECT_EQ(row.Name, profiles[i].Name);
    EXPECT_EQ(row.Id, profiles[i].Id);
    ASSERT_EQ(row.Status, expected[i].status) << row.Message;
    EXPECT_NE(row.Message.find(expected[i].message), std::string::npos) << row.Message;
    if (row.Status != TFitStatus::Ok) {
      EXPECT_TRUE(row.ParamValues.empty());
      continue;
    }
    // The same figures as the profile's fit on its own.
    TFitRequest alone = request.Settings;
    alone.Data = profiles[i].Data;
    const TFitReport single = engine.RunFit(alone);
    ASSERT_EQ(single.Status, TFitStatus::Ok);
    EXPECT_EQ(row.ParamNames, single.Main.ParamNames);
    for (size_t k = 0; k < row.ParamValues.size(); ++k) {
      EXPECT_EQ(row.ParamValues[k], single.Main.ParamValues[k]) << row.ParamNames[k];
      ASSERT_TRUE(row.StdError[k] && row.Ci95[k]);
      EXPECT_EQ(*row.StdError[k], *single.Main.Uncertainty.StdError[k]);
      EXPECT_LT(row.Ci95[k]->first, row.ParamValues[k]);
      EXPECT_GT(row.Ci95[k]->second, row.ParamValues[k]);
    }
    ASSERT_TRUE(row.R2 && row.Rmse && row.Aicc);
    EXPECT_EQ(*row.R2, *single.Main.Statistics.R2);
    EXPECT_EQ(*row.Rmse, *single.Main.Criteria.Rmse);
    EXPECT_EQ(*row.Aicc, *single.Main.Criteria.Aicc);
    EXPECT_EQ(row.Converged, single.Converged);
    EXPECT_EQ(row.Warnings, single.Warnings);
    EXPECT_EQ(row.Report.Parametros, single.Parametros);
  }
  // The two profiles named "25 °C" are different curves, told apart by id.
  EXPECT_GT(std::abs(result.Rows[5].ParamValues[2] - result.Rows[2].ParamValues[2]), 0.02);
}

TEST_F(Batch, CancellingStopsAtTheCurrentProfile) {
  const std::vector<TBatchProfile> profiles = {
      {"a", 1, Growth(0.3, 6)}, {"b", 2, Growth(0.5, 4)}, {"c", 3, Growth(0.8, 3)}};
  struct Case {
    const char* label;
    TBatchProgress progress;
    std::vector<TFitStatus> statuses;
  };
  const Case cases[] = {
      {"before the second profile", [](int i, int, int, int) { return i < 1; },
       {TFitStatus::Ok, TFitStatus::Cancelled, TFitStatus::Cancelled}},
      {"during the second profile's fit", [](int i, int, int done, int) { return i < 1 || done < 3; },
       {TFitStatus::Ok, TFitStatus::Cancelled, TFitStatus::Cancelled}},
      {"never", [](int, int count, int, int) { return count == 3; }, {TFitStatus::Ok, TFitStatus::Ok, TFitStatus::Ok}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const TBatchResult result = RunBatch(engine, Request(profiles), c.progress);
    ASSERT_EQ(result.Rows.size(), profiles.size());
    EXPECT_EQ(result.Cancelled, c.statuses.back() == TFitStatus::Cancelled);
    for (size_t i = 0; i < profiles.size(); ++i) {
      EXPECT_EQ(result.Rows[i].Status, c.statuses[i]) << i << ": " << result.Rows[i].Message;
      EXPECT_EQ(result.Rows[i].Id, profiles[i].Id);
    }
  }
}

TEST_F(Batch, ResultsTableHoldsIdsValuesAndStandardErrorsOfTheFittedRows) {
  TDataTable broken = Growth(0.5, 4);
  broken.Rows[0][0] = "?";
  TBatchRequest request = Request({{"10", 21, Growth(0.3, 6)}, {"x", 22, broken}, {"20", 23, Growth(0.7, 3)}});
  request.Settings.Fixed = {"y0"};
  const TBatchResult result = RunBatch(engine, request);
  const TDataTable table = BatchResultsTable(result);
  const std::vector<std::string> columns = {"Perfil", "a", "EP a", "mu", "EP mu", "lag", "EP lag"};
  EXPECT_EQ(table.Columns, columns);
  ASSERT_EQ(table.Rows.size(), 2u);
  const TBatchRow* fitted[] = {&result.Rows[0], &result.Rows[2]};
  for (size_t r = 0; r < 2; ++r) {
    const TBatchRow& row = *fitted[r];
    ASSERT_EQ(table.Rows[r].size(), columns.size());
    EXPECT_EQ(TextToInt(table.Rows[r][0]), row.Id);
    for (size_t c = 1; c < columns.size(); c += 2) {
      const size_t k = static_cast<size_t>(
          std::find(row.ParamNames.begin(), row.ParamNames.end(), columns[c]) - row.ParamNames.begin());
      ASSERT_LT(k, row.ParamNames.size());
      // The program's number texts (15 significant digits).
      EXPECT_EQ(table.Rows[r][c], RealToText(row.ParamValues[k])) << columns[c];
      EXPECT_EQ(table.Rows[r][c + 1], RealToText(*row.StdError[k])) << columns[c];
    }
  }

  // The table is a profile like any other: with a temperature column, mu against it weighted by 1/SE².
  TDataTable secondary{{"T", "mu", "EP mu"}, {}};
  const double temperatures[] = {10, 20};
  for (size_t r = 0; r < 2; ++r)
    secondary.Rows.push_back({RealToText(temperatures[r]), table.Rows[r][3], table.Rows[r][4]});
  TFitRequest fit;
  fit.Data = secondary;
  fit.Equation = "y = a + b*x";
  fit.WeightColumn = 2;
  fit.WeightsAreStandardErrors = true;
  const TFitReport line = engine.RunFit(fit);
  ASSERT_EQ(line.Status, TFitStatus::Ok) << line.Error;
  // Two points: the line passes through both whatever the weights.
  EXPECT_NEAR(Param(line.Main, "a") + 10 * Param(line.Main, "b"), TextToReal(table.Rows[0][3]), 1e-9);
  EXPECT_NEAR(Param(line.Main, "a") + 20 * Param(line.Main, "b"), TextToReal(table.Rows[1][3]), 1e-9);
}

TEST_F(Batch, NoFittedRowGivesATableWithTheProfileColumnOnly) {
  TDataTable empty{{"t", "y"}, {}};
  const TDataTable table = BatchResultsTable(RunBatch(engine, Request({{"vazio", 1, empty}})));
  EXPECT_EQ(table.Columns, std::vector<std::string>{"Perfil"});
  EXPECT_TRUE(table.Rows.empty());
}

}  // namespace

namespace {

// A slow growth curve (11 °C: mu 0.0729 log/h, lag 16.5 h) sampled over 153 h with noise of 0.1 log,
// fitted from the library's starts (mu 0.5, lag 3): from there the solver can end on a step, the
// rate huge and the lag in mid-curve, where the parameters cannot be told apart. Such a fit is
// searched, like one that did not converge.
TDataTable SlowCurve(unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, 0.1);
  const double mu = 0.0729, lag = 16.5, end = lag + 2 * 5 / mu;
  TDataTable t{{"Tempo (h)", "Log N"}, {}};
  for (int i = 0; i < 20; ++i) {
    const double time = std::round(end * i / 19 * 10) / 10;
    const double value = 3 + 5 * std::exp(-std::exp(mu * std::exp(1.0) / 5 * (lag - time) + 1)) + noise(random);
    t.Rows.push_back({RealToText(time), RealToText(std::round(value * 100) / 100)});
  }
  return t;
}

TEST_F(Batch, AFitThatEndsWhereParametersCannotBeToldApartIsSearched) {
  for (unsigned seed : {13u, 49u}) {
    SCOPED_TRACE(seed);
    TFitRequest request = Request({}).Settings;
    request.Data = SlowCurve(seed);
    request.Bounds = {{"a", {0, INFINITY}}, {"mu", {0, INFINITY}}, {"lag", {0, INFINITY}}};
    request.StartSearch = TFitRequest::TStartSearch::Never;
    const TFitReport stuck = engine.RunFit(request);
    ASSERT_EQ(stuck.Status, TFitStatus::Ok) << stuck.Error;
    ASSERT_LT(stuck.Main.Uncertainty.Rank, 4);  // the fixture: the given start ends on a step
    request.StartSearch = TFitRequest::TStartSearch::Auto;
    const TFitReport searched = engine.RunFit(request);
    ASSERT_EQ(searched.Status, TFitStatus::Ok) << searched.Error;
    EXPECT_TRUE(searched.Main.Searched);
    EXPECT_EQ(searched.Main.Uncertainty.Rank, 4);
    EXPECT_LT(searched.Main.Sse, stuck.Main.Sse);
    EXPECT_NEAR(Param(searched.Main, "mu"), 0.0729, 0.01);
    EXPECT_NEAR(Param(searched.Main, "lag"), 16.5, 5);
    EXPECT_TRUE(searched.Warnings.empty()) << searched.Warnings.front();
  }
}

}  // namespace
