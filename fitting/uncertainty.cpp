// Parameter uncertainty and information criteria of a least-squares fit.
#include "uncertainty.h"

#include <Eigen/Dense>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace {

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::optional<double> Finite(double v) { return std::isfinite(v) ? std::optional<double>(v) : std::nullopt; }

}  // namespace

std::vector<double> NumericJacobian(int n, const double* par, int m, const double* const* rows, TModelFunction f,
                                    void* context, double resolved) {
  std::vector<double> jacobian(static_cast<size_t>(m) * static_cast<size_t>(n));
  std::vector<double> probe(par, par + n), upper(static_cast<size_t>(m));
  const double relative = std::cbrt(std::numeric_limits<double>::epsilon());
  for (int j = 0; j < n; ++j) {
    double h = relative * (par[j] != 0 ? std::abs(par[j]) : 1.0);
    double* column = jacobian.data() + static_cast<size_t>(j) * static_cast<size_t>(m);
    for (int attempt = 0;; ++attempt) {
      // The step actually taken, after rounding of par + h and par - h.
      const double up = par[j] + h, down = par[j] - h;
      const double width = up - down;
      probe[j] = up;
      for (int i = 0; i < m; ++i) upper[static_cast<size_t>(i)] = f(rows[i], probe.data(), context);
      probe[j] = down;
      double spread = 0, level = 0;
      for (int i = 0; i < m; ++i) {
        const double lower = f(rows[i], probe.data(), context);
        const double difference = upper[static_cast<size_t>(i)] - lower;
        column[i] = difference / width;
        spread = std::max(spread, std::abs(difference));
        level = std::max({level, std::abs(lower), std::abs(upper[static_cast<size_t>(i)])});
      }
      probe[j] = par[j];
      // A change the model values can hardly resolve (a parameter whose effect is tiny beside the
      // values' size) is measured again with a wider step, up to three times.
      // A model that does not change at all has no influence from this parameter, unless the step was
      // below the unit scale (a parameter near 0 added to larger values): that is tried once more.
      if (spread == 0 && attempt == 0 && h < relative) {
        h = relative;
        continue;
      }
      if (attempt >= 2 || spread == 0 || !std::isfinite(spread) || !std::isfinite(level) ||
          spread >= resolved * level)
        break;
      h *= std::min(1e4, 10 * resolved * level / spread);
    }
  }
  return jacobian;
}

namespace {

// The sum of squared residuals in extended precision, or infinity when a value is not finite; with
// `noise`, how much the rounding of the model values alone can move it.
long double SumOfSquares(const double* par, int m, const double* const* rows, const double* y, TModelFunction f,
                         void* context, std::vector<double>& residuals, long double& noise) {
  long double sum = 0;
  noise = 0;
  for (int i = 0; i < m; ++i) {
    const double value = f(rows[i], par, context);
    const double r = y[i] - value;
    if (!std::isfinite(r)) return std::numeric_limits<long double>::infinity();
    residuals[static_cast<size_t>(i)] = r;
    sum += static_cast<long double>(r) * r;
    noise += 4.0L * std::abs(r) * std::numeric_limits<double>::epsilon() * std::max(std::abs(value), std::abs(y[i]));
  }
  return sum;
}

}  // namespace

int RefineSolution(int n, double* par, int m, const double* const* rows, const double* y, TModelFunction f,
                   void* context, int maxSteps) {
  if (n < 1 || m < n) return 0;
  int evaluations = 0;
  std::vector<double> residuals(static_cast<size_t>(m)), trialResiduals(static_cast<size_t>(m)), trial(par, par + n);
  try {
    long double noise = 0, trialNoise = 0;
    long double sse = SumOfSquares(par, m, rows, y, f, context, residuals, noise);
    ++evaluations;
    for (int step = 0; step < maxSteps && std::isfinite(static_cast<double>(sse)); ++step) {
      // Wide difference quotients first, with which a linear model's step is exact even beside huge
      // residuals; then the usual ones, closer for a curved model.
      bool kept = false, lower = false;
      for (double resolved : {1e-3, 1e-6}) {
        const std::vector<double> jacobian = NumericJacobian(n, par, m, rows, f, context, resolved);
        evaluations += 2 * n;
        Eigen::Map<const Eigen::MatrixXd> j(jacobian.data(), m, n);
        if (!j.allFinite()) break;
        Eigen::Map<const Eigen::VectorXd> r(residuals.data(), m);
        const Eigen::VectorXd delta = j.colPivHouseholderQr().solve(r);
        if (!delta.allFinite()) break;
        // The full step, or a half, quarter ... of it when the linearisation overshoots.
        for (double fraction = 1; fraction >= 1.0 / 16 && !kept; fraction /= 2) {
          bool moves = false;
          for (int k = 0; k < n; ++k) {
            trial[static_cast<size_t>(k)] = par[k] + fraction * delta(k);
            moves = moves || trial[static_cast<size_t>(k)] != par[k];
          }
          if (!moves) break;
          const long double trialSse = SumOfSquares(trial.data(), m, rows, y, f, context, trialResiduals, trialNoise);
          ++evaluations;
          // Kept when the sum drops, or, for the full step of the wide quotients, stays within what the
          // rounding of the model values can tell apart (there the linearised sum, which the step
          // minimises, is the better judge).
          lower = trialSse < sse;
          const bool withinRounding = resolved > 1e-6 && fraction == 1 && trialSse < sse + std::max(noise, trialNoise);
          if (!lower && !withinRounding) continue;
          kept = true;
          std::copy(trial.begin(), trial.end(), par);
          residuals.swap(trialResiduals);
          sse = trialSse;
          noise = trialNoise;
        }
        if (kept) break;
      }
      if (!kept || !lower) break;
    }
  } catch (...) {
    // A model that fails near the solution keeps the solution as it was.
  }
  return evaluations;
}

TParameterUncertainty ParameterUncertainty(const std::vector<double>& jacobian, int m,
                                           const std::vector<std::string>& names, const std::vector<double>& values,
                                           double sse) {
  const int n = static_cast<int>(names.size());
  TParameterUncertainty u;
  u.StdError.assign(static_cast<size_t>(n), std::nullopt);
  u.Ci95.assign(static_cast<size_t>(n), std::nullopt);
  u.Correlation.assign(static_cast<size_t>(n) * static_cast<size_t>(n), std::nullopt);
  u.DegreesOfFreedom = m - n;
  if (n == 0) return u;

  Eigen::Map<const Eigen::MatrixXd> j(jacobian.data(), m, n);
  if (!j.allFinite()) {
    u.Warnings.push_back(
        "O modelo não tem derivadas finitas na solução: os erros padrão e os intervalos de confiança são "
        "indefinidos.");
    return u;
  }

  // Columns scaled to unit norm, so that the rank says whether the parameters can be told apart and
  // not whether their units differ.
  Eigen::VectorXd norms = j.colwise().norm().transpose();
  Eigen::MatrixXd scaled = j;
  for (int k = 0; k < n; ++k) {
    if (norms(k) > 0) {
      scaled.col(k) /= norms(k);
    } else {
      u.Warnings.push_back("O parâmetro " + Quoted(names[static_cast<size_t>(k)]) +
                           " não tem influência sobre o modelo na solução.");
    }
  }
  // Numerical derivatives carry a relative error of about 1e-10, so a pivot below 1e-8 of the
  // largest is noise: for two parameters it means a correlation within 1e-16 of ±1.
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(scaled);
  qr.setThreshold(1e-8);
  u.Rank = static_cast<int>(qr.rank());

  if (u.DegreesOfFreedom <= 0) {
    u.Warnings.push_back("Sem graus de liberdade (" + std::to_string(m) + " linhas para " + std::to_string(n) +
                         " parâmetros): os erros padrão e os intervalos de confiança são indefinidos.");
    return u;
  }
  if (u.Rank < n) {
    u.Warnings.push_back("Os parâmetros não podem ser distinguidos pelos dados (Jacobiano singular, posto " +
                         std::to_string(u.Rank) + " de " + std::to_string(n) +
                         "): os erros padrão e os intervalos de confiança são indefinidos.");
    return u;
  }

  // (JsᵀJs)⁻¹ = P R⁻¹ R⁻ᵀ Pᵀ for Js P = Q R.
  Eigen::MatrixXd r = qr.matrixR().topLeftCorner(n, n).triangularView<Eigen::Upper>();
  Eigen::MatrixXd rInverse =
      r.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(n, n));
  Eigen::MatrixXd inner = rInverse * rInverse.transpose();
  Eigen::MatrixXd unscaled = qr.colsPermutation() * inner * qr.colsPermutation().transpose();
  // Back to the parameters' own units: (JᵀJ)⁻¹ = D⁻¹ (JsᵀJs)⁻¹ D⁻¹.
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) unscaled(a, b) /= norms(a) * norms(b);

  const double variance = sse / u.DegreesOfFreedom;
  boost::math::students_t t(u.DegreesOfFreedom);
  const double tQuantile = boost::math::quantile(boost::math::complement(t, 0.025));
  for (int k = 0; k < n; ++k) {
    const auto index = static_cast<size_t>(k);
    if (auto se = Finite(std::sqrt(variance * unscaled(k, k)))) {
      u.StdError[index] = se;
      u.Ci95[index] = std::make_pair(values[index] - tQuantile * *se, values[index] + tQuantile * *se);
    }
  }
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      const double c = unscaled(a, b) / std::sqrt(unscaled(a, a) * unscaled(b, b));
      u.Correlation[static_cast<size_t>(a) * static_cast<size_t>(n) + static_cast<size_t>(b)] = Finite(c);
      if (b > a && std::isfinite(c) && std::abs(c) > kHighCorrelation) {
        u.Warnings.push_back("Os parâmetros " + Quoted(names[static_cast<size_t>(a)]) + " e " +
                             Quoted(names[static_cast<size_t>(b)]) + " têm correlação " + Figure(c) +
                             ": os dados mal os distinguem.");
      }
    }
  }
  return u;
}

TInformationCriteria InformationCriteria(double sse, int m, int n, const double* weights) {
  TInformationCriteria c;
  if (m <= 0 || !std::isfinite(sse) || sse < 0) return c;
  double weightSum = m, logWeightSum = 0;
  if (weights) {
    weightSum = 0;
    for (int i = 0; i < m; ++i) {
      weightSum += weights[i];
      logWeightSum += std::log(weights[i]);
    }
  }
  c.Rmse = Finite(std::sqrt(sse / weightSum));
  if (sse <= 0) return c;
  const double k = n + 1.0;
  const double minus2LogL = m * (std::log(2 * std::numbers::pi) + 1 + std::log(sse / m)) - logWeightSum;
  c.Aic = Finite(minus2LogL + 2 * k);
  if (m - k - 1 > 0 && c.Aic) c.Aicc = Finite(*c.Aic + 2 * k * (k + 1) / (m - k - 1));
  c.Bic = Finite(minus2LogL + k * std::log(static_cast<double>(m)));
  return c;
}
