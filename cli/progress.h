// parvela-fit's progress on standard error during long work, and its clean stop on SIGINT.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "batch.h"
#include "curvefit.h"
#include "prediction.h"

// The exit status of a run stopped by SIGINT (128 + the signal's number, as shells report it).
inline constexpr int kInterruptedExitCode = 130;

// Makes the first SIGINT set the flag that Interrupted() reads, so that the run stops at its next
// step and writes nothing as if complete; a second SIGINT ends the process at once.
void CatchInterrupt();
bool Interrupted();

// Thrown where a run notices the interruption; main reports it with kInterruptedExitCode.
struct InterruptedRun {};

// Throws InterruptedRun when SIGINT came.
void StopIfInterrupted();

// Tells what a long run is doing: once it has run `firstAfter` seconds, and then every `every`
// seconds, a line "parvela-fit: STAGE; N avaliações; T s" on `out` (nothing when quiet). Every
// callback it hands out returns false once `interrupted` says so, which cancels the fit it serves.
class TConsoleProgress {
 public:
  using Clock = std::function<double()>;  // seconds from any fixed point
  TConsoleProgress(bool quiet, std::ostream& out, Clock clock = {}, std::function<bool()> interrupted = Interrupted,
                   double firstAfter = 3, double every = 5);

  // What the run does now (in the running language), reported with the counts when due; false once
  // interrupted.
  bool Stage(std::string what);
  // One more evaluation of a model over its data; false once interrupted.
  bool Evaluation();

  // The callbacks of the engine's long operations, reporting as they go.
  TFitProgress ForFit(const std::string& what);
  TBatchProgress ForBatch();
  TPredictionProgress ForPrediction();

  long long Evaluations() const { return FEvaluations; }

 private:
  bool Tick();
  // Reports `stage` (with %1 the item, %2 their count) as each item begins, and its evaluations.
  std::function<bool(int, int, int, int)> ForItems(const char* stage);

  bool FQuiet;
  std::ostream& FOut;
  Clock FClock;
  std::function<bool()> FInterrupted;
  double FStart, FNext, FEvery;
  std::string FStage;
  long long FEvaluations = 0;
};
