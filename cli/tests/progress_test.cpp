// The progress lines of long runs, on a clock the test moves, and the stop that SIGINT asks for.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "progress.h"

namespace {

// Splits the captured output at line feeds, so each report compares as one string; a last piece
// without a line feed still counts as a line.
std::vector<std::string> Lines(const std::ostringstream& out) {
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The clock and the interruption flag are read through lambdas that capture this, so changing now
// or interrupted between calls is seen by the progress object, which means the fixture must
// outlive it.
struct ProgressFixture {
  double now = 100;
  bool interrupted = false;
  std::ostringstream out;
  TConsoleProgress Make(bool quiet) {
    return TConsoleProgress(quiet, out, [this] { return now; }, [this] { return interrupted; }, 3, 5);
  }
};

// The clock starts at 100. At 102.9 nothing is written. At 103.5 the first line shows 3 s and 12
// evaluations. At 108.0, 4.5 s after that line, nothing is written. At 108.6 the line shows 8 s,
// so elapsed time is cut down to whole seconds.
TEST(ConsoleProgress, SaysNothingForShortWorkThenReportsAtItsPace) {
  ProgressFixture f;
  TConsoleProgress progress = f.Make(false);
  TFitProgress fit = progress.ForFit("ajuste");
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(fit(i + 1, 100));
  f.now = 102.9;
  EXPECT_TRUE(fit(11, 100));
  EXPECT_TRUE(f.out.str().empty()) << f.out.str();  // under 3 s: silent

  f.now = 103.5;
  EXPECT_TRUE(fit(12, 100));
  f.now = 108.0;  // before the next report is due
  EXPECT_TRUE(fit(13, 100));
  f.now = 108.6;
  EXPECT_TRUE(fit(14, 100));
  EXPECT_EQ(Lines(f.out), (std::vector<std::string>{"parvela-fit: ajuste; 12 avaliações; 3 s",
                                                    "parvela-fit: ajuste; 14 avaliações; 8 s"}));
  EXPECT_EQ(progress.Evaluations(), 14);
}

// Evaluations are summed across profiles: five in profile 0 and four in profile 1 give 9. The line
// is written at 110, 10 s in, with profile index 1 shown as 1 of 4 done.
TEST(ConsoleProgress, BatchLinesCountTheProfilesDoneAndAllEvaluations) {
  ProgressFixture f;
  TConsoleProgress progress = f.Make(false);
  TBatchProgress batch = progress.ForBatch();
  EXPECT_TRUE(batch(0, 4, 0, 0));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(batch(0, 4, i, 50));
  EXPECT_TRUE(batch(1, 4, 0, 0));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(batch(1, 4, i, 50));
  f.now = 110;
  EXPECT_TRUE(batch(1, 4, 4, 50));
  EXPECT_EQ(Lines(f.out), (std::vector<std::string>{"parvela-fit: 1 de 4 perfis ajustados; 9 avaliações; 10 s"}));
}

// Even 900 s after the start a quiet object writes nothing, yet the interruption flag still makes
// the callback return false.
TEST(ConsoleProgress, QuietWritesNothingButStillStops) {
  ProgressFixture f;
  TConsoleProgress progress = f.Make(true);
  TPredictionProgress prediction = progress.ForPrediction();
  f.now = 1000;
  EXPECT_TRUE(prediction(3, 200, 0, 0));
  EXPECT_TRUE(prediction(3, 200, 7, 40));
  EXPECT_TRUE(f.out.str().empty()) << f.out.str();
  f.interrupted = true;
  EXPECT_FALSE(prediction(3, 200, 8, 40));
}

// Every callback handed out answers false once the interruption came, which cancels the fit.
TEST(ConsoleProgress, EveryCallbackCancelsOnceInterrupted) {
  ProgressFixture f;
  TConsoleProgress progress = f.Make(false);
  TFitProgress fit = progress.ForFit("ajuste global de 2 conjuntos de dados");
  TBatchProgress batch = progress.ForBatch();
  TPredictionProgress prediction = progress.ForPrediction();
  EXPECT_TRUE(fit(1, 10));
  EXPECT_TRUE(batch(0, 2, 1, 10));
  EXPECT_TRUE(prediction(0, 2, 1, 10));
  EXPECT_TRUE(progress.Stage("lendo"));
  // Callbacks handed out earlier read the flag at each call, so setting it now turns all of them
  // to false, Stage included.
  f.interrupted = true;
  EXPECT_FALSE(fit(2, 10));
  EXPECT_FALSE(batch(1, 2, 0, 0));
  EXPECT_FALSE(prediction(1, 2, 0, 0));
  EXPECT_FALSE(progress.Stage("lendo"));
}

}  // namespace
