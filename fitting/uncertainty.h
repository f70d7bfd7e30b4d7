// Parameter uncertainty and information criteria of a least-squares fit: standard errors,
// confidence intervals and correlations from the Jacobian at the solution, and RMSE, AIC, AICc, BIC.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "curvefit.h"

// The Jacobian of the model values with respect to the parameters at `par`, by central differences:
// column-major m x n, J[i + j*m] = d f(rows[i], par) / d par[j]. The step of parameter j is
// cbrt(machine epsilon) * |par[j]| (or cbrt(machine epsilon) when par[j] is 0), which balances
// truncation and rounding error for a smooth model; where that step changes the model values by less
// than `resolved` times their size (but not by nothing), it is widened (up to twice): at 1e-6 the
// rounding of the values (1e-16 relative) weighs less than 1e-10 in the quotient. A step below
// cbrt(machine epsilon) that changes nothing is tried again at that size before the column is taken as zero. Exceptions thrown by f propagate.
std::vector<double> NumericJacobian(int n, const double* par, int m, const double* const* rows, TModelFunction f,
                                    void* context, double resolved = 1e-6);

// Gauss–Newton steps from the solution `par`: each solves J·δ = r in the least-squares sense by a
// column-pivoted QR of the central-difference Jacobian and is kept only when it lowers the sum of
// squared residuals, summed in extended precision. A solver that stops on the relative change of
// the sum of squares leaves parameters the sum can no longer resolve (one huge residual beside small
// ones); these steps settle them. Returns the model-vector evaluations spent; stops early when a step
// does not help or the model fails.
int RefineSolution(int n, double* par, int m, const double* const* rows, const double* y, TModelFunction f,
                   void* context, int maxSteps = 4);

struct TParameterUncertainty {
  // Per parameter, in the order of the fit; empty where the figure has no value (no degrees of
  // freedom, or a Jacobian of lower rank than the number of parameters).
  std::vector<std::optional<double>> StdError;
  std::vector<std::optional<std::pair<double, double>>> Ci95;
  // Correlations of the estimates, n x n row by row; empty where StdError is.
  std::vector<std::optional<double>> Correlation;
  int Rank = 0;                // numerical rank of the Jacobian
  int DegreesOfFreedom = 0;    // m - n
  std::vector<std::string> Warnings;
  std::optional<double> CorrelationAt(size_t i, size_t j) const {
    return Correlation[i * StdError.size() + j];
  }
};

// The correlation above which two estimates cannot be told apart by the data.
inline constexpr double kHighCorrelation = 0.999;

// Uncertainty of the estimates `values` (named by `names`) of a fit with m residuals and sum of
// squared residuals sse: covariance s² (JᵀJ)⁻¹ with s² = sse / (m - n), computed through a
// column-pivoted QR factorisation of the column-scaled Jacobian, which reveals the rank; the 95%
// interval is value ± t(0.975, m - n) · standard error. Warnings name the parameters with no
// influence on the model (a zero Jacobian column), a singular Jacobian, correlations above
// kHighCorrelation, and the want of degrees of freedom.
TParameterUncertainty ParameterUncertainty(const std::vector<double>& jacobian, int m,
                                           const std::vector<std::string>& names, const std::vector<double>& values,
                                           double sse);

// Information criteria from the Gaussian log-likelihood with the variance estimated as sse/m, with
// k = n + 1 estimated quantities (the parameters and the variance), as R's AIC() and BIC() give them
// for nls fits:
//   logL = -m/2 · (ln(2π) + 1 + ln(sse/m)),  AIC = -2 logL + 2k,
//   AICc = AIC + 2k(k + 1)/(m - k - 1),     BIC = -2 logL + k ln m,
// and RMSE = sqrt(sse/m). With weights w (one per row, all positive; sse then the weighted sum
// Σ w r²) the log-likelihood is that of residuals with variances σ²/w, as R's logLik gives it for
// weighted nls fits: logL gains ½ Σ ln w; and RMSE = sqrt(sse / Σ w), the weighted mean square, in
// the units of y. A figure is empty when it has no value (m <= 0, sse <= 0 for the
// criteria, m - k - 1 <= 0 for AICc, or not finite).
struct TInformationCriteria {
  std::optional<double> Rmse;
  std::optional<double> Aic;
  std::optional<double> Aicc;
  std::optional<double> Bic;
};
TInformationCriteria InformationCriteria(double sse, int m, int n, const double* weights = nullptr);
