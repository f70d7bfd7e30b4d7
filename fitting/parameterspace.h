// Fixed parameters and bounds between the solver and the model. The solver sees only the fitted
// parameters, each bounded one through a transformation that maps the whole real line into its
// range, so an unconstrained Levenberg–Marquardt run never leaves the bounds:
//   both sides   x = lo + (hi - lo) (sin u + 1) / 2
//   lower only   x = lo - 1 + sqrt(u² + 1)
//   upper only   x = hi + 1 - sqrt(u² + 1)
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "curvefit.h"
#include "fitengine.h"

// The value of a bounded parameter for the solver's value u, and back. Without bounds both are the
// identity.
double BoundedValue(double u, const TParameterBounds& bounds);
double SolverValue(double x, const TParameterBounds& bounds);

// Whether x is at one of its bounds, within a small part of the bounds' scale; `which` gets
// "inferior" or "superior".
bool AtBound(double x, const TParameterBounds& bounds, std::string* which = nullptr, double* bound = nullptr);

// The model as a function of the fitted parameters only.
class TParameterSpace {
 public:
  // `values` holds every parameter (fixed ones at their values), `fixed` and `bounds` one entry per
  // parameter. With `transformed`, the solver's vector holds the transformed values.
  TParameterSpace(std::vector<double> values, std::vector<bool> fixed, std::vector<TParameterBounds> bounds,
                  TModelFunction model, void* context, bool transformed = true);

  int FreeCount() const { return static_cast<int>(FFree.size()); }
  const std::vector<size_t>& Free() const { return FFree; }
  // True when the solver's vector is the parameter vector itself (nothing fixed, nothing bounded).
  bool Identity() const;

  // The solver's vector for the full parameter vector `values`, and the full vector for the solver's.
  std::vector<double> SolverVector(const std::vector<double>& values) const;
  std::vector<double> Values(const double* solver) const;

  // The same space with the fitted parameters as they are, untransformed.
  TParameterSpace Untransformed() const;

  // The function for FitCurve and the search: context is the TParameterSpace, par the solver's vector.
  static double Model(const double* row, const double* par, void* context);

  const std::vector<TParameterBounds>& Bounds() const { return FBounds; }
  const std::vector<bool>& Fixed() const { return FFixed; }

 private:
  const double* Expand(const double* solver) const;

  std::vector<double> FValues;
  std::vector<bool> FFixed;
  std::vector<TParameterBounds> FBounds;
  std::vector<size_t> FFree;
  TModelFunction FModel;
  void* FContext;
  bool FTransformed;
  // The last solver vector expanded, so the rows of one residual vector expand it once.
  mutable std::vector<double> FLastSolver, FExpanded;
  mutable bool FHasLast = false;
};

// The fixed flags, bounds and start values of a request applied to one equation's parameters
// `names`, whose start values `start` are already set (1.0 where the request gives none). Checks the
// bounds, refuses a given start outside its bounds, moves a start that sits on a bound of a fitted
// parameter just inside, and moves a default start outside the bounds into them. Names the equation
// lacks are refused, or, when `lenient` (a comparison equation follows), skipped; the names found are
// added to `matched`. Returns false with `error` set on a refusal.
bool ApplyParameterSettings(const TFitRequest& request, const std::vector<std::string>& names, std::vector<double>& start,
                            std::vector<bool>& fixed, std::vector<TParameterBounds>& bounds, bool lenient,
                            std::set<std::string>* matched, std::string& error);

// The request's bounds that cannot hold any value: NaN, or a lower side above the upper one. Empty
// when they are all sound.
std::string BoundsProblem(const std::map<std::string, TParameterBounds>& bounds);
