// Least-squares curve fitting over MINPACK's lmdif, with lmfit-style control and status records.
#pragma once

#include <functional>
#include <string>

// Solver settings. The names follow lmfit; FitCurve maps them onto lmdif:
// ftol, xtol, gtol as they are; epsilon -> epsfcn (the relative step of the forward-difference
// Jacobian); stepbound -> factor (the initial step bound); patience -> maxfev = patience * (n + 1);
// (or maxfev when positive); scale_diag 1 -> mode 1 (variables scaled by the column norms of the Jacobian), 0 -> mode 2 with
// unit scaling.
struct lm_control_struct {
  double ftol;
  double xtol;
  double gtol;
  double epsilon;
  double stepbound;
  int patience;
  int scale_diag;
  // Kept for the record; FitCurve never prints: the desktop program has no console and the
  // command-line program's standard output carries the report.
  int verbosity;
  // When positive, the evaluation limit itself, in place of patience * (n + 1).
  int maxfev = 0;
};

// ftol, xtol, gtol and epsilon 30 x the machine epsilon of double, stepbound 100, patience 100,
// scale_diag 1.
extern const lm_control_struct lm_control_double;

struct lm_status_struct {
  double fnorm = 0;   // Euclidean norm of the residual vector at the solution
  int nfev = 0;       // residual-vector evaluations, the Jacobian's included
  int outcome = 0;    // lmdif's info: 0 improper input, 1-4 converged, 5 evaluation limit,
                      // 6-8 tolerances too small for further progress, -1 stopped by the caller
  int userbreak = 0;  // 1 when the progress hook cancelled the fit
};

// The model value for one data row (one double per profile column) and a parameter vector.
using TModelFunction = double (*)(const double* row, const double* par, void* context);

// Called once per evaluation of the residual vector with the count so far and the limit; returning
// false cancels the fit.
using TFitProgress = std::function<bool(int evaluations, int maxEvaluations)>;

// Minimises sum_i (y[i] - f(rows[i], par))^2 over par[0..n-1], starting from par; on return par
// holds the solution (or the last point reached when the fit stopped). A converged lmdif run is
// followed by a second one from its solution within the same budget, kept when it lowers the sum. Residuals are computed for
// i = 0 .. m-1 in row order. An exception thrown by f stops the solver and is rethrown here.
// Requires n >= 1 and m >= n; otherwise status.outcome is 0 and par is untouched.
void FitCurve(int n, double* par, int m, const double* const* rows, const double* y, TModelFunction f,
              void* context, const lm_control_struct& control, lm_status_struct& status,
              const TFitProgress& progress = {});

// Whether an outcome leaves a usable solution (converged, or stopped at the tolerance limits).
bool FitOutcomeConverged(int outcome);

// A sentence describing an outcome, for messages.
std::string FitOutcomeText(int outcome);
