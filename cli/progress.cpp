// parvela-fit's progress on standard error during long work, and its clean stop on SIGINT.
#include "progress.h"

#include <chrono>
#include <csignal>
#include <cmath>
#include <utility>

#include "messagetext.h"

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) { gInterrupted = 1; }

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // The handler is one-shot: a second SIGINT finds the default action and ends the process.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() { return gInterrupted != 0; }

void StopIfInterrupted() {
  if (Interrupted()) throw InterruptedRun{};
}

TConsoleProgress::TConsoleProgress(bool quiet, std::ostream& out, Clock clock, std::function<bool()> interrupted,
                                   double firstAfter, double every)
    : FQuiet(quiet),
      FOut(out),
      FClock(clock ? std::move(clock) : Clock(SteadySeconds)),
      FInterrupted(interrupted ? std::move(interrupted) : std::function<bool()>(Interrupted)),
      FStart(FClock()),
      FNext(FStart + firstAfter),
      FEvery(every) {}

bool TConsoleProgress::Stage(std::string what) {
  FStage = std::move(what);
  return Tick();
}

bool TConsoleProgress::Evaluation() {
  ++FEvaluations;
  return Tick();
}

bool TConsoleProgress::Tick() {
  if (FInterrupted()) return false;
  if (FQuiet) return true;
  const double now = FClock();
  if (now < FNext) return true;
  FNext = now + FEvery;
  const auto seconds = static_cast<long long>(std::floor(now - FStart));
  FOut << "parvela-fit: "
       << FillText(TranslateText("Cli", "%1; %2 avaliações; %3 s"),
                   {FStage, std::to_string(FEvaluations), std::to_string(seconds)})
       << std::endl;
  return true;
}

TFitProgress TConsoleProgress::ForFit(const std::string& what) {
  Stage(what);
  return [this](int, int) { return Evaluation(); };
}

// The engine's callbacks over items (profiles, resamples) call with the item and their count, 0 and
// 0 before each item, then once per evaluation.
std::function<bool(int, int, int, int)> TConsoleProgress::ForItems(const char* stage) {
  return [this, stage](int item, int items, int evaluations, int budget) {
    if (evaluations == 0 && budget == 0)
      return Stage(FillText(TranslateText("Cli", stage), {std::to_string(item), std::to_string(items)}));
    return Evaluation();
  };
}

TBatchProgress TConsoleProgress::ForBatch() { return ForItems(QT_TRANSLATE_NOOP("Cli", "%1 de %2 perfis ajustados")); }

TPredictionProgress TConsoleProgress::ForPrediction() {
  return ForItems(QT_TRANSLATE_NOOP("Cli", "previsão: %1 de %2 reamostragens"));
}
