// A deterministic multi-start search for start values, for fits whose given start leads nowhere.
#pragma once

#include <vector>

#include "curvefit.h"

struct TStartSearchOptions {
  int Candidates = 40;          // starts tried besides the given one
  int ShortPatience = 10;       // evaluation budget of each trial run, times (n + 1)
  int Refined = 3;              // best trial runs refined to convergence
  double Decades = 3;           // starts spread over 10^-Decades .. 10^Decades times the given magnitude
  double SignFlip = 0.2;        // chance of a start with the opposite sign
  unsigned long long Seed = 20240401;
};

struct TStartSearchResult {
  std::vector<double> Start;     // the start that led to the best fit
  std::vector<double> Solution;  // the best fit's parameters
  double Sse = 0;                // its sum of squared residuals
  lm_status_struct Status;       // the solver's status of the refined run
  int Evaluations = 0;           // residual-vector evaluations of the whole search
  bool Found = false;            // false when no start gave a finite sum of squares
  bool Cancelled = false;
};

// Tries the given start and Candidates others, spread over orders of magnitude and signs around it
// by a fixed-seed generator (so the same problem always gives the same result), each with a short
// Levenberg–Marquardt run; the Refined best are then run to convergence with `control` and the best
// of those is returned. A start whose model throws or gives a non-finite sum is skipped. Progress
// reports the evaluations so far against the search's whole budget; cancelling returns the best
// found so far with Cancelled set.
TStartSearchResult SearchStartValues(int n, const double* start, int m, const double* const* rows, const double* y,
                                     TModelFunction f, void* context, const lm_control_struct& control,
                                     const TFitProgress& progress = {}, const TStartSearchOptions& options = {});
