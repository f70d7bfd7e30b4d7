// A deterministic multi-start search for start values.
#include "startsearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// One run of the search: the start it began from, the parameters where it stopped, its sum of
// squares and the solver's status. The sum stays infinite unless the run ends with a finite sum
// and a nonzero outcome, so an unusable trial sorts last and never beats a real one.
struct Trial {
  std::vector<double> start, solution;
  double sse = std::numeric_limits<double>::infinity();
  lm_status_struct status;
};

class Search {
 public:
  // Every run of one search shares the evaluation counter below. The progress callback is held by
  // reference, so it must outlive the Search.
  Search(int n, int m, const double* const* rows, const double* y, TModelFunction f, void* context,
         const TFitProgress& progress, int budget)
      : n_(n), m_(m), rows_(rows), y_(y), f_(f), context_(context), progress_(progress), budget_(budget) {}

  // One Levenberg–Marquardt run from `start`; false when cancelled.
  bool Run(const std::vector<double>& start, const lm_control_struct& control, Trial& trial) {
    trial.start = start;
    trial.solution = start;
    trial.sse = std::numeric_limits<double>::infinity();
    const int before = evaluations_;
    // FitCurve counts evaluations from zero on each run, and adding `before` turns that into a
    // running total for the whole search. For example, 30 evaluations before this run plus 12 done
    // in it reports 42 against the budget. A false return from the caller's progress becomes the
    // cancel.
    TFitProgress counting = [this, before](int done, int) {
      evaluations_ = before + done;
      return !progress_ || progress_(evaluations_, budget_);
    };
    try {
      FitCurve(n_, trial.solution.data(), m_, rows_, y_, f_, context_, control, trial.status, counting);
    } catch (...) {
      // A model that fails at some trial point makes this start useless, not the search.
      return true;
    }
    // A cancelled run is reported before its status is read, so it never counts as a result.
    if (trial.status.userbreak) return false;
    const double sse = trial.status.fnorm * trial.status.fnorm;
    if (std::isfinite(sse) && trial.status.outcome != 0) trial.sse = sse;
    return true;
  }

  int Evaluations() const { return evaluations_; }

 private:
  int n_, m_;
  const double* const* rows_;
  const double* y_;
  TModelFunction f_;
  void* context_;
  const TFitProgress& progress_;
  int budget_;
  int evaluations_ = 0;
};

}  // namespace

TStartSearchResult SearchStartValues(int n, const double* start, int m, const double* const* rows, const double* y,
                                     TModelFunction f, void* context, const lm_control_struct& control,
                                     const TFitProgress& progress, const TStartSearchOptions& options) {
  TStartSearchResult result;
  // With no parameters or fewer rows than parameters, the result is empty: Found is false and
  // there are no evaluations.
  if (n < 1 || m < n) return result;

  // The trial runs get a budget of their own, whatever limit the fit's control sets.
  lm_control_struct shortControl = control;
  shortControl.patience = std::max(1, options.ShortPatience);
  // With maxfev at 0 the trial runs are bounded by patience, which is also how the budget below
  // counts them.
  shortControl.maxfev = 0;
  const int trials = options.Candidates + 1;
  const int fullBudget = control.maxfev > 0 ? control.maxfev : control.patience * (n + 1);
  // The budget only scales the progress reports and is never enforced. With the default options, n
  // = 4 and control.patience 100 with maxfev 0: 41 trials × 10 × 5 = 2050, plus 3 × 500 = 1500,
  // for 3550.
  const int budget = trials * shortControl.patience * (n + 1) + options.Refined * fullBudget;
  Search search(n, m, rows, y, f, context, progress, budget);

  // The given start first, then the generated ones.
  std::vector<std::vector<double>> starts;
  starts.emplace_back(start, start + n);
  std::mt19937_64 generator(options.Seed);
  std::uniform_real_distribution<double> decade(-options.Decades, options.Decades);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int c = 0; c < options.Candidates; ++c) {
    std::vector<double> s(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
      const double given = start[k];
      // Each coordinate is the given magnitude (1 for a zero) times 10^u, with u uniform in
      // [-Decades, Decades]. The given sign is flipped with probability SignFlip. For example, a
      // given -0.5 with Decades 3 spreads from -0.0005 to -500.
      const double magnitude = given != 0 ? std::abs(given) : 1.0;
      const double sign = (given < 0 ? -1.0 : 1.0) * (unit(generator) < options.SignFlip ? -1.0 : 1.0);
      s[static_cast<size_t>(k)] = sign * magnitude * std::pow(10.0, decade(generator));
    }
    starts.push_back(std::move(s));
  }

  std::vector<Trial> done;
  for (const auto& s : starts) {
    Trial trial;
    // After a cancel the refinement loop runs nothing, and the best finished trial is taken
    // instead.
    if (!search.Run(s, shortControl, trial)) {
      result.Cancelled = true;
      break;
    }
    if (std::isfinite(trial.sse)) done.push_back(std::move(trial));
  }
  // Ascending by sum of squares, so done.front() is the best trial run.
  std::sort(done.begin(), done.end(), [](const Trial& a, const Trial& b) { return a.sse < b.sse; });

  // Each of the best goes on from where its trial run stopped, with the full budget.
  Trial best;
  // A negative Refined counts as 0, and no more than the finite trials are refined.
  const size_t refine = std::min(done.size(), static_cast<size_t>(std::max(0, options.Refined)));
  for (size_t i = 0; i < refine && !result.Cancelled; ++i) {
    Trial refined;
    if (!search.Run(done[i].solution, control, refined)) {
      result.Cancelled = true;
      break;
    }
    // The reported start is the generated one, not the trial's end point.
    refined.start = done[i].start;
    // The comparison is strict, so a tie keeps the earlier entry, which had the lower trial sum.
    if (refined.sse < best.sse) best = std::move(refined);
  }
  // Cancelled before any refinement: the best trial run is all there is.
  if (!std::isfinite(best.sse) && !done.empty()) best = done.front();

  result.Evaluations = search.Evaluations();
  if (std::isfinite(best.sse)) {
    result.Found = true;
    result.Start = best.start;
    result.Solution = best.solution;
    result.Sse = best.sse;
    result.Status = best.status;
  }
  return result;
}
