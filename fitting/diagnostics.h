// Checks of a finished fit that turn results which look normal but are not into warnings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "statistics.h"
#include "uncertainty.h"

// What the checks read of a finished fit.
struct TFitDiagnosticInput {
  std::vector<std::string> Names;  // the fitted parameters
  std::vector<double> Start;       // their start values
  std::vector<double> Values;      // the solution
  bool Converged = true;           // false when the solver stopped at its evaluation budget
  int MaxEvaluations = 0;          // the budget, for the message
  std::optional<double> R2;
  std::vector<double> ModelY;      // the model at the solution, one value per data row
};

// R² below this is negative beyond the rounding of a sum of squares equal to the total one.
inline constexpr double kNegativeR2 = -1e-9;

// The warnings, in a fixed order: not converged, parameters that never left their start, R² below 0,
// model values that are not numbers or are the language's overflow (1.0e38) or division-by-zero
// (1E20) results. The identifiability checks (parameters without influence, singular Jacobian, high
// correlations) come from ParameterUncertainty.
std::vector<std::string> DiagnoseFit(const TFitDiagnosticInput& input);

// Whether the model value is one the language produces instead of failing: 1E20 for a division by
// zero and 1.0e38 for a built-in whose result left the double range.
bool IsFailureSentinel(double value);

// The warning for the figures of a fit that have no value (they read "indefinido"), naming them and
// why: too few rows for the fitted parameters, y values that do not vary, a model through every
// point (residuals of 0), or numbers beyond double precision (data of 1e-300 whose squares vanish).
// Empty when every figure has a value. `y` are the observed values, `residuals` y minus the model,
// p the fitted parameters.
std::string UndefinedFiguresWarning(const TFitStatistics& statistics, const TInformationCriteria& criteria,
                                    const std::vector<double>& y, const std::vector<double>& residuals, int p);
