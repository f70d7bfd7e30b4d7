// Fixed parameters and bounds between the solver and the model.
#include "parameterspace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "value.h"
#include "messagetext.h"

namespace {

// An infinite or NaN side counts as absent.
bool HasLower(const TParameterBounds& b) { return std::isfinite(b.Lower); }
bool HasUpper(const TParameterBounds& b) { return std::isfinite(b.Upper); }

// The length against which closeness to a bound is measured: the range when both sides are given,
// otherwise the bound's own magnitude (at least 1).
double BoundScale(const TParameterBounds& b, double bound) {
  // For [0, 10] the scale is 10; for a lower bound alone at -500 it is 500, and at 0.2 it is 1.
  if (HasLower(b) && HasUpper(b)) return b.Upper - b.Lower;
  return std::max(1.0, std::abs(bound));
}

// A value this close to a bound, as a part of BoundScale, counts as on it.
constexpr double kAtBound = 1e-6;
// A start on a bound is moved this far inside, as a part of BoundScale: on the bound itself the
// transformation's derivative is zero and the solver could not move the parameter.
constexpr double kInside = 1e-4;

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  // Gives "a, b, c" with no separator before the first name.
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

std::string BoundText(double v) {
  // Infinite sides print as the symbols, so an open side reads "[0, ∞]".
  if (std::isinf(v)) return v < 0 ? "-∞" : "∞";
  return RealToText(v);
}

std::string RangeText(const TParameterBounds& b) { return "[" + BoundText(b.Lower) + ", " + BoundText(b.Upper) + "]"; }

}  // namespace

// The clamp keeps rounding in sin from stepping past a side. For [0, 10], u = 0 gives 5 and u =
// π/2 gives 10. For a lower bound of 2, u = 0 gives 2 and u = ±1 gives about 2.414.
double BoundedValue(double u, const TParameterBounds& b) {
  const bool lower = HasLower(b), upper = HasUpper(b);
  if (lower && upper) {
    const double x = b.Lower + (b.Upper - b.Lower) * (std::sin(u) + 1) / 2;
    return std::clamp(x, b.Lower, b.Upper);
  }
  if (lower) return b.Lower - 1 + std::sqrt(u * u + 1);
  if (upper) return b.Upper + 1 - std::sqrt(u * u + 1);
  return u;
}

// Picks the non-negative u, or the one in [-π/2, π/2], for x. For a lower bound of 2 and x = 3: d
// = 2, u = √3, and BoundedValue gives back 2 - 1 + √4 = 3. A value beyond a one-sided bound is
// clamped, giving u = 0.
double SolverValue(double x, const TParameterBounds& b) {
  const bool lower = HasLower(b), upper = HasUpper(b);
  if (lower && upper) {
    // A range with no width, or with NaN in it, gives 0, whose image under BoundedValue is the
    // lower side.
    if (!(b.Upper > b.Lower)) return 0;
    return std::asin(std::clamp(2 * (x - b.Lower) / (b.Upper - b.Lower) - 1, -1.0, 1.0));
  }
  if (lower) {
    const double d = std::max(x - b.Lower, 0.0) + 1;
    return std::sqrt(d * d - 1);
  }
  if (upper) {
    const double d = std::max(b.Upper - x, 0.0) + 1;
    return std::sqrt(d * d - 1);
  }
  return x;
}

// The lower side is tried first, so a range narrow enough for x to be near both sides reports the
// lower one. `which` receives the untranslated text marked for translation.
bool AtBound(double x, const TParameterBounds& b, std::string* which, double* bound) {
  for (int side = 0; side < 2; ++side) {
    const double edge = side == 0 ? b.Lower : b.Upper;
    if (!std::isfinite(edge)) continue;
    // For [0, 10] a value within 1e-5 of either side counts as on it.
    if (std::abs(x - edge) <= kAtBound * BoundScale(b, edge)) {
      if (which) *which = side == 0 ? QT_TRANSLATE_NOOP("Fitting", "inferior") : QT_TRANSLATE_NOOP("Fitting", "superior");
      if (bound) *bound = edge;
      return true;
    }
  }
  return false;
}

TParameterSpace::TParameterSpace(std::vector<double> values, std::vector<bool> fixed,
                                 std::vector<TParameterBounds> bounds, TModelFunction model, void* context,
                                 bool transformed)
    : FValues(std::move(values)),
      FFixed(std::move(fixed)),
      FBounds(std::move(bounds)),
      FModel(model),
      FContext(context),
      FTransformed(transformed) {
  // Fixed flags and bounds are padded or cut to one entry per value; missing entries mean fitted
  // and unbounded.
  FFixed.resize(FValues.size(), false);
  FBounds.resize(FValues.size());
  for (size_t k = 0; k < FValues.size(); ++k)
    if (!FFixed[k]) FFree.push_back(k);
  FExpanded = FValues;
}

// True only with nothing fixed and, when transformed, no finite bound, since only then is each
// solver value the parameter itself.
bool TParameterSpace::Identity() const {
  if (FFree.size() != FValues.size()) return false;
  if (!FTransformed) return true;
  return std::none_of(FBounds.begin(), FBounds.end(),
                      [](const TParameterBounds& b) { return HasLower(b) || HasUpper(b); });
}

std::vector<double> TParameterSpace::SolverVector(const std::vector<double>& values) const {
  std::vector<double> solver;
  solver.reserve(FFree.size());
  // Fixed entries of `values` are skipped; the solver vector holds only the fitted ones.
  for (size_t k : FFree) solver.push_back(FTransformed ? SolverValue(values[k], FBounds[k]) : values[k]);
  return solver;
}

std::vector<double> TParameterSpace::Values(const double* solver) const {
  // Fixed positions keep the values given at construction.
  std::vector<double> values = FValues;
  for (size_t j = 0; j < FFree.size(); ++j) {
    const size_t k = FFree[j];
    values[k] = FTransformed ? BoundedValue(solver[j], FBounds[k]) : solver[j];
  }
  return values;
}

// Used where derivatives are wanted with respect to the parameters themselves rather than their
// transformed values.
TParameterSpace TParameterSpace::Untransformed() const {
  return TParameterSpace(FValues, FFixed, FBounds, FModel, FContext, false);
}

const double* TParameterSpace::Expand(const double* solver) const {
  const size_t n = FFree.size();
  // The byte comparison reuses the last expansion for all rows of one residual vector. With no
  // fitted parameter, the first expansion serves every call.
  if (FHasLast && (n == 0 || std::memcmp(FLastSolver.data(), solver, n * sizeof(double)) == 0)) return FExpanded.data();
  FLastSolver.assign(solver, solver + n);
  FExpanded = Values(solver);
  FHasLast = true;
  return FExpanded.data();
}

// The static form the solver calls: context is the space, and the model receives the full
// parameter vector with its own context.
double TParameterSpace::Model(const double* row, const double* par, void* context) {
  const auto* space = static_cast<const TParameterSpace*>(context);
  return space->FModel(row, space->Expand(par), space->FContext);
}

// Reports the first problem in the map's name order.
std::string BoundsProblem(const std::map<std::string, TParameterBounds>& bounds) {
  for (const auto& [name, b] : bounds) {
    if (std::isnan(b.Lower) || std::isnan(b.Upper))
      return FillText(TranslateText("Fitting", "Limite inválido para '%1': não é um número"), {name});
    // A lower side of +∞ or an upper side of -∞ leaves no finite value inside.
    if (b.Lower == std::numeric_limits<double>::infinity() || b.Upper == -std::numeric_limits<double>::infinity())
      return FillText(TranslateText("Fitting", "Limites inválidos para '%1' %2: nenhum valor cabe neles"), {name, RangeText(b)});
    if (b.Lower > b.Upper)
      return FillText(TranslateText("Fitting", "Limites inválidos para '%1': o inferior (%2) é maior que o superior (%3)"), {name, BoundText(b.Lower), BoundText(b.Upper)});
  }
  return "";
}

// `start` must hold an entry per name, in the same order. The outputs are reset first, so every
// name that the request does not mention ends up fitted and unbounded.
bool ApplyParameterSettings(const TFitRequest& request, const std::vector<std::string>& names, std::vector<double>& start,
                            std::vector<bool>& fixed, std::vector<TParameterBounds>& bounds, bool lenient,
                            std::set<std::string>* matched, std::string& error) {
  fixed.assign(names.size(), false);
  bounds.assign(names.size(), TParameterBounds{});
  auto index = [&](const std::string& name) -> std::ptrdiff_t {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : it - names.begin();
  };
  // Fixed names are matched before the bounds, so a later single-value range can also fix a
  // parameter.
  for (const std::string& name : request.Fixed) {
    const auto k = index(name);
    if (k < 0 && lenient) continue;
    if (k < 0) {
      error = FillText(TranslateText("Fitting", "Parâmetro fixo que a equação não tem: '%1' (parâmetros: %2)"), {name, JoinNames(names)});
      return false;
    }
    fixed[static_cast<size_t>(k)] = true;
    if (matched) matched->insert(name);
  }
  // All bounds are checked before any is matched, so an invalid range is refused even for a name
  // the equation lacks, and even when lenient.
  error = BoundsProblem(request.Bounds);
  if (!error.empty()) return false;
  for (const auto& [name, b] : request.Bounds) {
    const auto k = index(name);
    if (k < 0 && lenient) continue;
    if (k < 0) {
      error = FillText(TranslateText("Fitting", "Limites para um parâmetro que a equação não tem: '%1' (parâmetros: %2)"), {name, JoinNames(names)});
      return false;
    }
    bounds[static_cast<size_t>(k)] = b;
    if (matched) matched->insert(name);
  }

  // Only bounded parameters need their starts adjusted.
  for (size_t k = 0; k < names.size(); ++k) {
    const TParameterBounds& b = bounds[k];
    const bool lower = HasLower(b), upper = HasUpper(b);
    if (!lower && !upper) continue;
    double& x = start[k];
    const bool given = request.StartValues.count(names[k]) > 0;
    // A start given in the request is the user's and is refused if outside. Otherwise, a default
    // start of 1 with bounds [2, 8] becomes 5, with [5, ∞) becomes 10, and with (-∞, -3] becomes
    // -6.
    if (x < b.Lower || x > b.Upper) {
      if (given) {
        error = FillText(TranslateText("Fitting", "O valor inicial de '%1' (%2) está fora dos seus limites %3"), {names[k], RealToText(x), RangeText(b)});
        return false;
      }
      // The usual start of 1 outside the range: the middle of a closed range, or a step inside an open one.
      if (lower && upper) x = b.Lower + (b.Upper - b.Lower) / 2;
      else if (lower) x = b.Lower + std::max(1.0, std::abs(b.Lower));
      else x = b.Upper - std::max(1.0, std::abs(b.Upper));
    }
    // A range of one value leaves nothing to fit.
    if (lower && upper && b.Lower == b.Upper) {
      // Set to the range's single value and fixed, so it is never transformed.
      x = b.Lower;
      fixed[k] = true;
      continue;
    }
    // A fixed parameter is never transformed, so its start may stay on a bound.
    if (fixed[k]) continue;
    // For [0, 10], a start of 0 becomes 0.001 and a start of 10 becomes 9.999.
    if (lower && x == b.Lower) x = b.Lower + kInside * BoundScale(b, b.Lower);
    if (upper && x == b.Upper) x = b.Upper - kInside * BoundScale(b, b.Upper);
  }
  return true;
}
