// The synthetic global-fit studies: made from the seed alone, curves that follow their closed form
// and their histories, the delivered files in examples/global as the generator writes them, and the
// plan in those files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "globalstudy.h"
#include "value.h"

namespace {

namespace fs = std::filesystem;

// Reads the file whole, in binary mode so that line endings reach the comparison byte for byte.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Reads a cell with the program's own text-to-number reader, so a cell is read as the program
// reads it; text that is not a number makes that reader throw.
double Number(const std::string& text) { return static_cast<double>(TextToReal(text)); }

// The named model from the schema and example SQL files. A failed read is recorded as a test
// failure with the reader's message, and the still-empty model is returned so that the test goes
// on.
TLibraryModel Library(const char* name) {
  TLibraryModel model;
  std::string error;
  EXPECT_TRUE(ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, name, model, error)) << error;
  return model;
}

TEST(GlobalStudy, TheSeedAloneMakesTheStudy) {
  // Two studies from seed 7 show that one seed always makes the same study; the study from seed 8
  // shows what a different seed changes.
  const TGlobalStudy first = MakeGlobalStudy(7), again = MakeGlobalStudy(7), other = MakeGlobalStudy(8);
  ASSERT_EQ(first.Curves.size(), 4u);
  ASSERT_EQ(other.Curves.size(), 4u);
  int differing = 0;
  for (size_t k = 0; k < first.Curves.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(StudyCsv(first.Curves[k].Counts), StudyCsv(again.Curves[k].Counts));
    EXPECT_EQ(StudyCsv(first.Curves[k].Temperature), StudyCsv(again.Curves[k].Temperature));
    EXPECT_EQ(first.Curves[k].Y0, again.Curves[k].Y0);
    EXPECT_EQ(first.Curves[k].Increase, again.Curves[k].Increase);
    // The histories are the design; the counts and the truth of each curve change with the seed.
    EXPECT_EQ(StudyCsv(first.Curves[k].Temperature), StudyCsv(other.Curves[k].Temperature));
    // The comparison gives a bool, so this adds 1 for each curve whose counts differ between seeds
    // 7 and 8, and 0 otherwise.
    differing += StudyCsv(first.Curves[k].Counts) != StudyCsv(other.Curves[k].Counts);
  }
  // Each of the four curves must have new counts under the other seed, while their temperature
  // histories stayed the same above.
  EXPECT_EQ(differing, 4);
}

TEST(GlobalStudy, HistoriesAndCountsAreLaidOutAsDescribed) {
  // The seed of the files delivered in examples/global, so these checks cover the delivered study.
  const TGlobalStudy study = MakeGlobalStudy(kDeliveredStudySeed);
  ASSERT_EQ(study.Curves.size(), 4u);
  // The temperature at time t of each history, as written (one decimal).
  const std::function<double(double)> histories[] = {
      [](double) { return 10.0; },
      [](double) { return 25.0; },
      [](double t) { return t < 24 ? 8.0 : 20.0; },
      [](double t) { return std::round((15 - 10 * std::cos(2 * M_PI * t / 24)) * 10) / 10; },
  };
  for (size_t k = 0; k < study.Curves.size(); ++k) {
    SCOPED_TRACE(k);
    const TStudyCurve& c = study.Curves[k];
    EXPECT_EQ(c.Temperature.Columns, (std::vector<std::string>{"Tempo (h)", "Temperatura (°C)"}));
    EXPECT_EQ(c.Counts.Columns, (std::vector<std::string>{"Tempo (h)", "log N"}));
    // Each curve has 200 temperature rows and 20 count rows, fixed by the design rather than by
    // the seed.
    ASSERT_EQ(c.Temperature.Rows.size(), 200u);
    ASSERT_EQ(c.Counts.Rows.size(), 20u);
    EXPECT_EQ(Number(c.Temperature.Rows.front()[0]), 0);
    // Hourly or finer, evenly spaced.
    const double spacing = Number(c.Temperature.Rows[1][0]);
    EXPECT_GT(spacing, 0);
    EXPECT_LE(spacing, 1);
    for (size_t r = 0; r < c.Temperature.Rows.size(); ++r) {
      const double t = Number(c.Temperature.Rows[r][0]);
      // Each row's time must be its index times the spacing; with a spacing of 0.5, for example,
      // row 10 must be at 5 h.
      EXPECT_NEAR(t, spacing * static_cast<double>(r), 1e-9);
      // An exact comparison, because the expected histories round to one decimal as the file does;
      // at t = 0 the cosine history gives 15 − 10 = 5.0.
      EXPECT_EQ(Number(c.Temperature.Rows[r][1]), histories[k](t)) << "t = " << t;
    }
    // The counts span the whole history, from 0 to its last row.
    EXPECT_EQ(c.Counts.Rows.front()[0], "0");
    // The last count is compared as text with the last temperature time, so both files must write
    // that time the same way.
    EXPECT_EQ(c.Counts.Rows.back()[0], c.Temperature.Rows.back()[0]);
    // The truth of each curve, and the growth reaching its maximum within the span.
    EXPECT_GE(c.Y0, 2.5);
    EXPECT_LE(c.Y0, 3.5);
    EXPECT_GE(c.Increase, 3);
    EXPECT_LE(c.Increase, 4);
    EXPECT_NEAR(TrueLogCount(c, 0), c.Y0, 1e-12);
    // At the end of the span the true curve is within 0.02 of Y0 + Increase, which means the
    // growth has almost reached its maximum there.
    EXPECT_NEAR(TrueLogCount(c, c.Span()), c.Y0 + c.Increase, 0.02);
  }
  // The daily cycle runs between 5 and 25 °C.
  double low = 100, high = -100;
  // Curve 3 is the daily cycle: 15 − 10·cos(2πt/24) is 5 at t = 0 and 25 at t = 12.
  for (double t : study.Curves[3].ProfileTemperature) low = std::min(low, t), high = std::max(high, t);
  EXPECT_EQ(low, 5.0);
  EXPECT_EQ(high, 25.0);
}

TEST(GlobalStudy, CountsScatterAroundTheTrueCurveAsTheNoiseSays) {
  // Two other seeds besides the delivered one, so the noise checks hold beyond the delivered
  // files.
  for (std::uint32_t seed : {1u, 2u, kDeliveredStudySeed}) {
    SCOPED_TRACE(seed);
    const TGlobalStudy study = MakeGlobalStudy(seed);
    double squares = 0, sum = 0;
    int n = 0;
    for (const TStudyCurve& c : study.Curves)
      for (const auto& row : c.Counts.Rows) {
        const double residual = Number(row[1]) - TrueLogCount(c, Number(row[0]));
        // Every residual must lie within 4.5 noise standard deviations of the true curve.
        EXPECT_LT(std::fabs(residual), 4.5 * kStudyNoise);
        squares += residual * residual;
        sum += residual;
        ++n;
      }
    // The root mean square of the residuals must be within 30% of the stated noise.
    EXPECT_NEAR(std::sqrt(squares / n), kStudyNoise, 0.3 * kStudyNoise);
    // The mean residual must be within three standard errors of zero; with 4 curves of 20 rows, n
    // = 80 and the limit is about 0.34 of the noise.
    EXPECT_NEAR(sum / n, 0, 3 * kStudyNoise / std::sqrt(n));
  }
}

// The closed form against a fine Runge–Kutta integration of y' = µ(T(t))·(1 − 10^(y − ymax)), the
// temperature held at each row's value until the next row.
TEST(GlobalStudy, ClosedFormCurveIsTheModelIntegrated) {
  const TGlobalStudy study = MakeGlobalStudy(kDeliveredStudySeed);
  for (const TStudyCurve& c : study.Curves) {
    SCOPED_TRACE(c.History);
    const double ymax = c.Y0 + c.Increase;
    double y = c.Y0, worst = 0;
    // Stops one row short so that each interval has an end; a history with no rows skips the loop,
    // because k + 1 < 0 is never true for a size_t.
    for (size_t k = 0; k + 1 < c.ProfileTime.size(); ++k) {
      // One row's interval at its constant rate, in 50 steps.
      const double mu = std::pow(kStudyB * (c.ProfileTemperature[k] - kStudyTmin), 2);
      const double h = (c.ProfileTime[k + 1] - c.ProfileTime[k]) / 50;
      auto f = [&](double v) { return mu * (1 - std::pow(10, v - ymax)); };
      for (int s = 0; s < 50; ++s) {
        // One classic fourth-order Runge–Kutta step of size h.
        const double k1 = f(y), k2 = f(y + h / 2 * k1), k3 = f(y + h / 2 * k2), k4 = f(y + h * k3);
        y += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
      }
      // Keeps the largest gap between the integration and the closed form at the end of any
      // interval.
      worst = std::max(worst, std::fabs(y - TrueLogCount(c, c.ProfileTime[k + 1])));
    }
    EXPECT_LT(worst, 1e-9);
    // The time of a 2-log rise lands on the rise.
    const double t = TrueRiseTime(c, 2);
    ASSERT_TRUE(std::isfinite(t));
    EXPECT_NEAR(TrueLogCount(c, t), c.Y0 + 2, 1e-9);
    // One hundredth of an hour earlier the curve is still below the level, so t is where the rise
    // first reaches 2 logs.
    EXPECT_LT(TrueLogCount(c, t - 0.01), c.Y0 + 2);
    // The full increase is the asymptote, which the curve never reaches, so its rise time is NaN.
    EXPECT_TRUE(std::isnan(TrueRiseTime(c, c.Increase)));
  }
}

TEST(GlobalStudy, TheLibraryPairIsReadWithItsStoredTable) {
  const TLibraryModel growth = Library(kLibraryGrowthModel), rate = Library(kLibraryRateModel);
  EXPECT_EQ(growth.Equation, "y' = 1 - pow(10, y - min(y) - a)");
  EXPECT_EQ(growth.Parameters, (std::vector<std::string>{"x0", "a"}));
  EXPECT_EQ(growth.Start, (std::map<std::string, double>{{"x0", 0}, {"a", 3}}));
  ASSERT_TRUE(growth.Bounds.count("a"));
  EXPECT_EQ(growth.Bounds.at("a").Lower, 0);
  EXPECT_EQ(rate.Equation, "y = (b*(y - tmin))*(b*(y - tmin))");
  EXPECT_EQ(rate.Parameters, (std::vector<std::string>{"b", "tmin"}));
  ASSERT_TRUE(rate.Bounds.count("b"));
  EXPECT_EQ(rate.Bounds.at("b").Lower, 0);
  TLibraryModel none;
  std::string error;
  // An unknown model name must fail, and its error must name the model.
  EXPECT_FALSE(ReadLibraryModel(PARVELA_SCHEMA_SQL, PARVELA_EXAMPLES_SQL, "Não existe", none, error));
  EXPECT_NE(error.find("Não existe"), std::string::npos);
  // An unreadable SQL file must fail, and its error must name the file.
  EXPECT_FALSE(ReadLibraryModel(PARVELA_SCHEMA_SQL, "/nao/existe.sql", kLibraryRateModel, none, error));
  EXPECT_NE(error.find("/nao/existe.sql"), std::string::npos);
}

// The files in examples/global are the study of the delivered seed as the generator writes it now.
TEST(DeliveredGlobalStudy, FilesAreWhatTheGeneratorWrites) {
  // The process id in the folder name keeps test runs that overlap from writing into one another's
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("parvela-global-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string error;
  ASSERT_TRUE(WriteGlobalStudy(MakeGlobalStudy(kDeliveredStudySeed), Library(kLibraryGrowthModel),
                               Library(kLibraryRateModel), folder.string(), error))
      << error;
  int files = 0;
  // Each file the generator writes must exist among the delivered files with the same bytes.
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path delivered = fs::path(PARVELA_GLOBAL_EXAMPLES) / entry.path().filename();
    ASSERT_TRUE(fs::exists(delivered));
    EXPECT_EQ(ReadFile(delivered), ReadFile(entry.path()));
    ++files;
  }
  // Nine written files in all, so the count guards against a file that is no longer written.
  EXPECT_EQ(files, 9);
  fs::remove_all(folder);
}

TEST(DeliveredGlobalStudy, PlanNamesTheFilesAndTheLibraryPair) {
  const fs::path folder = PARVELA_GLOBAL_EXAMPLES;
  const nlohmann::json plan = nlohmann::json::parse(ReadFile(folder / kStudyPlanFile));
  std::set<std::string> fields;
  for (const auto& [key, value] : plan.items()) fields.insert(key);
  // The plan holds exactly these keys, no more and no fewer.
  EXPECT_EQ(fields, (std::set<std::string>{"equation", "profile_equation", "datasets", "shared", "start", "bounds", "step"}));
  EXPECT_EQ(plan["step"], kStudyPlanStep);
  const TLibraryModel growth = Library(kLibraryGrowthModel), rate = Library(kLibraryRateModel);
  EXPECT_EQ(plan["equation"], growth.Equation);
  EXPECT_EQ(plan["profile_equation"], rate.Equation);
  EXPECT_EQ(plan["shared"], nlohmann::json::array({"b", "tmin"}));
  ASSERT_EQ(plan["datasets"].size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    const auto& d = plan["datasets"][k];
    // Each dataset entry holds only its counts file and its temperature file, named by the study's
    // file-name functions for index k.
    EXPECT_EQ(d, nlohmann::json({{"csv", StudyCountsFile(k)}, {"dynamic_csv", StudyTemperatureFile(k)}}));
    EXPECT_TRUE(fs::exists(folder / d["csv"].get<std::string>()));
    EXPECT_TRUE(fs::exists(folder / d["dynamic_csv"].get<std::string>()));
  }
  // The plan's starts for the growth and the rate parameters, which the fit test uses without a
  // start-value search.
  EXPECT_EQ(plan["start"], nlohmann::json({{"x0", 0.0}, {"a", 3.0}, {"b", 0.03}, {"tmin", 0.0}}));
  // A null side is an open bound, so a and b have only a lower bound of zero.
  EXPECT_EQ(plan["bounds"], nlohmann::json({{"a", {0.0, nullptr}}, {"b", {0.0, nullptr}}, {"tmin", {-20.0, 30.0}}}));
}

}  // namespace
