// The solving part of a fit, shared by single and global fits: the solver from the start given, the
// refinement, bounds reached, the checks, the start-value search when the checks fail, and the
// figures and uncertainty of the fit reported.
#pragma once

#include <string>
#include <vector>

#include "curvefit.h"
#include "fitengine.h"

struct TSolveProblem {
  std::vector<std::string> Names;  // every parameter, fixed ones included
  std::vector<bool> Fixed;
  std::vector<TParameterBounds> Bounds;
  std::vector<const double*> Rows;
  std::vector<double> ObservedY;
  std::vector<double> FitY;     // the observations as the solver sees them (times sqrt(w) when weighted)
  std::vector<double> Weights;  // one per row; empty for an unweighted fit
  TModelFunction Model = nullptr;  // the plain model value of a row
  void* Context = nullptr;
  TModelFunction FitModel = nullptr;  // the model as the solver sees it (times sqrt(w) when weighted)
  void* FitContext = nullptr;
  lm_control_struct Control = lm_control_double;  // maxfev set
  TFitRequest::TStartSearch Search = TFitRequest::TStartSearch::Auto;
  bool OwnBudget = false;  // maxfev was set by the caller: a fit stopped at it is not searched
};

// Names as a message lists them: "a, b, c".
std::string JoinNames(const std::vector<std::string>& names);

// Fits `problem` from `par` (every parameter, fixed ones at their values) and leaves the reported
// solution in `par`. Fills result's ParamNames, ParamFixed, SolverStatus, Evaluations, GivenStart,
// Start, Searched, MaxEvaluations, Converged and what the assessment gives (ModelY, Residuals, Sse,
// Statistics, Criteria, Uncertainty, Warnings). Returns Failed or Cancelled with `error` set; the
// model's InterpreterError from the start fit is rethrown when no search rescues it.
TFitStatus SolveFit(const TSolveProblem& problem, const TFitProgress& progress, TFitResult& result,
                    std::vector<double>& par, std::string& error);
