// Predictions from a fit: delta-method and bootstrap bands, and the time to reach a level.
#include "prediction.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <random>
#include <stdexcept>

#include <boost/math/distributions/students_t.hpp>
#include <Eigen/Dense>

#include "equationcheck.h"
#include "messagetext.h"
#include "parameterspace.h"
#include "trajectoryguard.h"
#include "uncertainty.h"
#include "value.h"

namespace {

std::string Num(double v) { return RealToText(v); }

// The interpreter's dynamic-profile points, kept and put back.
struct TLoadedRates {
  // Copies of the interpreter's point arrays and count, taken by value, so a later profile load
  // does not change them.
  std::vector<double> X, Y;
  int Count = 0;
  static TLoadedRates Take(const TActionInterpreter& in) {
    TLoadedRates r;
    r.Count = in.FPointCount;
    r.X = in.FPointX;
    r.Y = in.FPointY;
    return r;
  }
  void Load(TActionInterpreter& in) const {
    in.FPointX = X;
    in.FPointY = Y;
    in.FPointCount = Count;
  }
};

// Puts the interpreter's points back as they were at construction, on every return from the scope
// that holds it and when an exception leaves it.
class TRatesRestorer {
 public:
  explicit TRatesRestorer(TActionInterpreter& in) : FInterpreter(in), FSaved(TLoadedRates::Take(in)) {}
  ~TRatesRestorer() { FSaved.Load(FInterpreter); }
  const TLoadedRates& Saved() const { return FSaved; }

 private:
  TActionInterpreter& FInterpreter;
  TLoadedRates FSaved;
};

// The fitted model bound in the engine as the fit bound it, for evaluations at any x up to `spanEnd`.
// For a differential model it holds the trajectory, freed when it goes.
class TBoundModel {
 public:
  // Sets the engine fields in the order the evaluation needs them: data shape, symbols, column
  // aggregates, equation, cleared variables, parameter names. It then allocates the trajectory for
  // a differential model and picks the compiled callback when CompileModel succeeds, otherwise the
  // script one.
  TBoundModel(TFitEngine& engine, const TFitRequest& request, const TFitResult& fit,
              const std::vector<std::vector<double>>& rowValues, int xIndex, double spanEnd)
      : FEngine(engine), FTrajectory(engine.Interpreter()), FFit(fit) {
    const int cols = static_cast<int>(request.Data.Columns.size());
    engine.DataRowCount = static_cast<int>(rowValues.size());
    engine.DataColumnCount = cols;
    engine.MapperSymbols = request.Symbols.empty() ? DefaultSymbolsFor(cols) : request.Symbols;
    // One symbol per column, padded with empty symbols, which the script leaves out.
    engine.MapperSymbols.resize(static_cast<size_t>(cols));
    engine.BindColumnAggregates(rowValues, cols);
    engine.IsDifferentialModel = fit.IsDifferential;
    engine.ModelEquation = ModelText(fit.Equation);
    engine.Interpreter().ClearVariables();
    engine.EquationSymbols = fit.ParamNames;
    engine.FitParamCount = static_cast<int>(fit.ParamNames.size());
    // Every column except x keeps the first row's value at each prediction point.
    FBase = rowValues.front();
    // A differential model's time is column 0, the one EvaluateDifferentialModel reads.
    FXIndex = fit.IsDifferential ? 0 : xIndex;
    if (fit.IsDifferential) {
      // Only a positive step from the fit replaces the engine's current one.
      if (fit.IntegrationStep > 0) engine.IntegrationStep = fit.IntegrationStep;
      double span = spanEnd;
      // The trajectory must reach the last data time as well as the prediction's end.
      for (const auto& row : rowValues) span = std::max(span, row[0]);
      FTrajectory.Alloc(span, engine.IntegrationStep);
      // The new trajectory holds no solution yet, so the parameter cache must not be trusted.
      engine.TrajectoryCached = false;
    }
    const bool compiled = engine.CompileModel();
    FModel = fit.IsDifferential ? (compiled ? CompiledDifferentialModelCallback : DifferentialModelCallback)
                                : (compiled ? CompiledModelCallback : ModelCallback);
  }

  std::vector<double> Row(double x) const {
    std::vector<double> row = FBase;
    row[static_cast<size_t>(FXIndex)] = x;
    return row;
  }

  double Value(double x, const std::vector<double>& par) {
    const std::vector<double> row = Row(x);
    return FModel(row.data(), par.data(), &FEngine);
  }

  // d y(x) / d θ for the fitted parameters, one row per x: column-major, xs.size() x free.size().
  std::vector<double> Gradient(const std::vector<double>& xs, const std::vector<double>& par) {
    std::vector<TParameterBounds> open(par.size());
    TParameterSpace plain(par, FFit.ParamFixed, open, FModel, &FEngine, false);
    const std::vector<double> fitted = plain.SolverVector(par);
    std::vector<std::vector<double>> rowValues;
    // The pointers point into rowValues, which is reserved up front and outlives the Jacobian
    // call.
    std::vector<const double*> rows;
    rowValues.reserve(xs.size());
    for (double x : xs) rowValues.push_back(Row(x));
    for (const auto& r : rowValues) rows.push_back(r.data());
    std::vector<double> jacobian = NumericJacobian(plain.FreeCount(), fitted.data(), static_cast<int>(rows.size()),
                                                   rows.data(), TParameterSpace::Model, &plain);
    // The probes leave a differential model's trajectory elsewhere: back to the solution.
    Value(xs.front(), par);
    return jacobian;
  }

 private:
  TFitEngine& FEngine;
  TrajectoryGuard FTrajectory;
  const TFitResult& FFit;
  std::vector<double> FBase;
  int FXIndex = 0;
  TModelFunction FModel = nullptr;
};

// The first x of the grid where the curve meets `level`, refined by bisection between grid points.
// `value` gives the curve at any x of the span.
template <class F>
std::optional<double> FirstCrossing(const std::vector<double>& xs, const std::vector<double>& ys, double level, F value) {
  for (size_t i = 0; i < xs.size(); ++i) {
    const double d = ys[i] - level;
    if (d == 0) return xs[i];
    if (i + 1 == xs.size()) break;
    const double e = ys[i + 1] - level;
    // Both ends on the same side of the level give no crossing between them.
    if (!std::isfinite(d) || !std::isfinite(e) || (d < 0) == (e < 0)) continue;
    if (e == 0) return xs[i + 1];
    double a = xs[i], b = xs[i + 1];
    double fa = d;
    for (int k = 0; k < 200 && std::abs(b - a) > 4 * std::numeric_limits<double>::epsilon() * std::max(std::abs(a), std::abs(b)); ++k) {
      const double mid = 0.5 * (a + b);
      const double fm = value(mid) - level;
      if (fm == 0) return mid;
      // The end whose sign matches the midpoint's is replaced, keeping the crossing bracketed.
      if ((fm < 0) == (fa < 0)) {
        a = mid;
        fa = fm;
      } else {
        b = mid;
      }
    }
    // After the loop the midpoint of the last bracket is the estimate.
    return 0.5 * (a + b);
  }
  return std::nullopt;
}

// The type-7 quantile of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
  // With no values the quantile is NaN. For five values and q = 0.025: h = 0.1, so the result is
  // s0 + 0.1 (s1 - s0).
  if (sorted.empty()) return std::numeric_limits<double>::quiet_NaN();
  const double h = (static_cast<double>(sorted.size()) - 1) * q;
  const auto lo = static_cast<size_t>(std::floor(h));
  const size_t hi = std::min(lo + 1, sorted.size() - 1);
  return sorted[lo] + (h - std::floor(h)) * (sorted[hi] - sorted[lo]);
}

// The central 95% range; the copy is sorted, not the caller's vector.
std::pair<double, double> PercentileInterval(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {Quantile(values, 0.025), Quantile(values, 0.975)};
}

// The text of a number that reads back as the same double.
std::string ExactText(double v) {
  char buffer[40];
  // Seventeen significant digits are enough to read back the same double, so a refit sees the
  // resampled y exactly.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string LevelText(const TPredictionRequest& p, double level) {
  // A rise is shown with its base, for example "y(0) + 2 = 7".
  return p.ReachRise ? "y(0) + " + Num(*p.Reach) + " = " + Num(level) : Num(level);
}

}  // namespace

// Checks the span, then builds From + i·Step. For From 0, To 1 and Step 0.3 there are 4 points (0,
// 0.3, 0.6, 0.9); with Step 0.25 there are 5, ending on 1. From equal to To gives one point for
// either sign of the step.
bool PredictionGrid(const TPredictionSpan& span, std::vector<double>& xs, std::string& error) {
  xs.clear();
  if (!std::isfinite(span.From) || !std::isfinite(span.To) || !std::isfinite(span.Step)) {
    error = FillText(TranslateText("Prediction", "O intervalo da previsão precisa de números finitos (de %1 a %2, passo %3)"), {Num(span.From), Num(span.To), Num(span.Step)});
    return false;
  }
  if (span.Step == 0) {
    error = TranslateText("Prediction", "O passo da previsão não pode ser 0");
    return false;
  }
  // A step pointing away from To would never reach it.
  if (span.To != span.From && (span.To - span.From > 0) != (span.Step > 0)) {
    error = FillText(span.To > span.From
                         ? TranslateText("Prediction", "O passo da previsão (%1) vai no sentido contrário: de %2 a %3 o passo deve ser positivo")
                         : TranslateText("Prediction", "O passo da previsão (%1) vai no sentido contrário: de %2 a %3 o passo deve ser negativo"),
                     {Num(span.Step), Num(span.From), Num(span.To)});
    return false;
  }
  const double intervals = (span.To - span.From) / span.Step;
  // A step that lands on To up to rounding counts To in.
  const double count = std::floor(intervals + 1e-9 * std::max(1.0, intervals)) + 1;
  // The negated test also refuses a count that is NaN or infinite.
  if (!(count <= kMaxPredictionPoints)) {
    error = FillText(TranslateText("Prediction", "A previsão de %1 a %2 com passo %3 teria %4 pontos; o limite é %5 pontos: use um passo maior"), {Num(span.From), Num(span.To), Num(span.Step), Num(count), IntToText(kMaxPredictionPoints)});
    return false;
  }
  const auto n = static_cast<size_t>(count);
  xs.resize(n);
  // Each point is computed from its index, so no rounding builds up along the grid.
  for (size_t i = 0; i < n; ++i) xs[i] = span.From + static_cast<double>(i) * span.Step;
  // A last point within rounding of To is set to To exactly.
  if (n > 1 && std::abs(xs.back() - span.To) <= 1e-9 * std::abs(span.Step)) xs.back() = span.To;
  return true;
}

// The generic gradient for models given as a value of x. Each row is a one-element pointer to an
// x, so the callback reads x from row[0]. The full parameter vector that the space expands is
// copied into the context before each evaluation.
std::vector<double> TPredictionModel::Gradient(const std::vector<double>& xs, const std::vector<double>& par,
                                               const std::vector<bool>& fixed) {
  struct TContext {
    TPredictionModel* Model;
    std::vector<double> Full;
  } context{this, par};
  TModelFunction value = [](const double* row, const double* p, void* c) {
    auto* ctx = static_cast<TContext*>(c);
    ctx->Full.assign(p, p + ctx->Full.size());
    return ctx->Model->Value(row[0], ctx->Full);
  };
  std::vector<TParameterBounds> open(par.size());
  TParameterSpace plain(par, fixed, open, value, &context, false);
  const std::vector<double> fitted = plain.SolverVector(par);
  std::vector<const double*> rows;
  for (const double& x : xs) rows.push_back(&x);
  std::vector<double> jacobian = NumericJacobian(plain.FreeCount(), fitted.data(), static_cast<int>(rows.size()),
                                                 rows.data(), TParameterSpace::Model, &plain);
  // The probes leave a differential model's trajectory elsewhere: back to the solution.
  Value(xs.front(), par);
  return jacobian;
}

// First the curve, the crossing and the gradients are evaluated at the fitted values, with model
// errors turned into out.Error. Then the points are filled, and either the delta-method bands or
// the bootstrap bands are computed. The grid's two ends are its extremes, since the grid is
// monotone.
TPredictionResult PredictWith(TPredictionModel& model, const TFitResult& fit, const std::vector<double>& xs,
                              const TPredictionRequest& prediction, TPredictionResult out,
                              const TPredictionProgress& progress) {
  const double lowest = std::min(xs.front(), xs.back()), highest = std::max(xs.front(), xs.back());
  // The curve, its gradient and the reach at the fitted values.
  const std::vector<double>& par = fit.ParamValues;
  std::vector<double> ys(xs.size());
  std::vector<double> gradient;
  std::optional<double> reachX;
  std::vector<double> reachGradient;
  // Without a rise, the requested reach is the level itself.
  double level = prediction.Reach.value_or(0);
  double slope = 0;
  std::vector<size_t> freeIndex;
  // Positions of the fitted parameters; p of them carry uncertainty.
  for (size_t k = 0; k < fit.ParamFixed.size(); ++k)
    if (!fit.ParamFixed[k]) freeIndex.push_back(k);
  const size_t p = freeIndex.size();
  try {
    // Binds the model in the engine before any evaluation.
    model.Prepare();
    for (size_t i = 0; i < xs.size(); ++i) ys[i] = model.Value(xs[i], par);
    if (prediction.Reach) {
      out.Reach.Requested = true;
      // A rise is measured from the curve at x = 0 under the fitted values.
      if (prediction.ReachRise) level = model.Value(0, par) + *prediction.Reach;
      out.Reach.Level = level;
      reachX = FirstCrossing(xs, ys, level, [&](double x) { return model.Value(x, par); });
      if (reachX) {
        // dT/dθ = -(∂y/∂θ at T - ∂y/∂θ at 0 for a rise) / (dy/dx at T).
        const double h = 1e-6 * std::max({std::abs(*reachX), highest - lowest, 1e-3});
        const double a = std::max(*reachX - h, lowest), b = std::min(*reachX + h, highest);
        slope = b > a ? (model.Value(b, par) - model.Value(a, par)) / (b - a) : 0;
        if (p > 0 && !fit.Uncertainty.StdError.empty()) {
          std::vector<double> at = {*reachX};
          if (prediction.ReachRise) at.push_back(0);
          // The Jacobian is column-major, with rows for T and, for a rise, for 0; so g[j·rows] is
          // at T and g[j·rows + 1] is at 0.
          std::vector<double> g = model.Gradient(at, par, fit.ParamFixed);
          const size_t rows = at.size();
          reachGradient.resize(p);
          for (size_t j = 0; j < p; ++j) {
            double d = g[j * rows];
            if (prediction.ReachRise) d -= g[j * rows + 1];
            // A flat curve gives NaN, later reported as a time interval that cannot be computed.
            reachGradient[j] = slope != 0 ? -d / slope : std::numeric_limits<double>::quiet_NaN();
          }
        }
      }
    }
    // The gradient over the grid is needed only for the delta method.
    if (prediction.Bootstrap == 0 && p > 0) gradient = model.Gradient(xs, par, fit.ParamFixed);
  } catch (const InterpreterError& e) {
    out.Error = FillText(TranslateText("Prediction", "O modelo não pôde ser avaliado na previsão: %1"), {e.what()});
    return out;
  } catch (const std::domain_error& e) {
    out.Error = FillText(TranslateText("Prediction", "O modelo não pôde ser avaliado na previsão: %1"), {e.what()});
    return out;
  }
  out.Points.resize(xs.size());
  for (size_t i = 0; i < xs.size(); ++i) {
    out.Points[i].X = xs[i];
    out.Points[i].Y = ys[i];
  }
  out.HasPredictionBand = prediction.PredictionBand;
  if (prediction.Reach) {
    if (reachX) {
      out.Reach.Reached = true;
      out.Reach.X = *reachX;
    } else {
      out.Reach.Message = FillText(TranslateText("Prediction", "A curva não chega a y = %1 entre x = %2 e x = %3"), {LevelText(prediction, level), Num(lowest), Num(highest)});
    }
  }

  const int dof = fit.Uncertainty.DegreesOfFreedom;
  const int m = static_cast<int>(fit.ModelY.size());
  if (prediction.Bootstrap == 0) {
    // The delta method: var ŷ(x) = g(x)ᵀ C g(x), C the covariance of the fitted parameters.
    if (dof <= 0) {
      out.Error = FillText(TranslateText("Prediction", "O ajuste não tem graus de liberdade (%1 linhas para %2 parâmetros): as faixas não podem ser calculadas"), {IntToText(m), IntToText(int(p))});
      return out;
    }
    // C[a][b] = r_ab · s_a · s_b over the fitted parameters. A missing standard error or
    // correlation stops with an error naming the parameters.
    Eigen::MatrixXd cov = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(p), static_cast<Eigen::Index>(p));
    const size_t n = fit.ParamNames.size();
    for (size_t a = 0; a < p; ++a) {
      // A standard-error list of the wrong length counts as undefined for every parameter.
      const auto& sa = fit.Uncertainty.StdError.size() == n ? fit.Uncertainty.StdError[freeIndex[a]] : std::nullopt;
      if (!sa) {
        out.Error = FillText(TranslateText("Prediction", "O erro padrão de '%1' não está definido: as faixas pelo método delta não podem "
                                                       "ser calculadas; a reamostragem (bootstrap) ainda pode dá-las"),
                             {fit.ParamNames[freeIndex[a]]});
        return out;
      }
      for (size_t b = 0; b < p; ++b) {
        const auto& sb = fit.Uncertainty.StdError[freeIndex[b]];
        const std::optional<double> r =
            a == b ? std::optional<double>(1.0)
                   : (fit.Uncertainty.Correlation.size() == n * n ? fit.Uncertainty.CorrelationAt(freeIndex[a], freeIndex[b])
                                                                   : std::nullopt);
        if (!sb || !r) {
          out.Error = FillText(TranslateText("Prediction", "A correlação entre '%1' e '%2' não está definida: as faixas pelo método "
                                                         "delta não podem ser calculadas"),
                               {fit.ParamNames[freeIndex[a]], fit.ParamNames[freeIndex[b]]});
          return out;
        }
        cov(static_cast<Eigen::Index>(a), static_cast<Eigen::Index>(b)) = *r * *sa * *sb;
      }
    }
    // The two-sided 95% Student t quantile for the fit's degrees of freedom.
    const double t = boost::math::quantile(boost::math::complement(boost::math::students_t(dof), 0.025));
    // The residual variance of an observation of weight 1.
    const double s2 = fit.Sse / dof;
    const auto P = static_cast<Eigen::Index>(p);
    // Rounding can make gᵀCg slightly negative; it is held at 0.
    auto variance = [&](const Eigen::VectorXd& g) { return std::max(0.0, g.dot(cov * g)); };
    for (size_t i = 0; i < xs.size(); ++i) {
      Eigen::VectorXd g(P);
      // Gradient entry (x i, parameter j) sits at j·xs.size() + i in the column-major Jacobian.
      for (Eigen::Index j = 0; j < P; ++j) g(j) = p ? gradient[static_cast<size_t>(j) * xs.size() + i] : 0;
      const double v = variance(g);
      TPredictionPoint& point = out.Points[i];
      point.Lower = point.Y - t * std::sqrt(v);
      point.Upper = point.Y + t * std::sqrt(v);
      if (prediction.PredictionBand) {
        // A new observation adds the residual variance to the curve's own variance.
        point.PredictionLower = point.Y - t * std::sqrt(v + s2);
        point.PredictionUpper = point.Y + t * std::sqrt(v + s2);
      }
    }
    if (reachX) {
      // An empty gradient (no standard errors) or any non-finite entry gives the message instead
      // of an interval.
      bool finite = !reachGradient.empty();
      Eigen::VectorXd g(P);
      for (Eigen::Index j = 0; j < P && finite; ++j) {
        g(j) = reachGradient[static_cast<size_t>(j)];
        finite = std::isfinite(g(j));
      }
      if (finite) {
        // Same t quantile and gᵀCg form as the curve's band, applied to the crossing time's
        // gradient.
        const double half = t * std::sqrt(variance(g));
        out.Reach.Ci95 = std::make_pair(*reachX - half, *reachX + half);
      } else {
        out.Reach.Message = TranslateText("Prediction", "A curva está plana onde chega ao nível: o intervalo do tempo não pode ser calculado");
      }
    }
    out.Ok = true;
    return out;
  }

  // The residual bootstrap. Residuals are drawn on the scale of weight 1 and put back on each row's,
  // centred and widened by sqrt(m / (m - p)) so that their spread is that of the errors rather than
  // of residuals that the fit has pulled towards the data.
  out.Bootstrap = true;
  out.BootstrapRequested = prediction.Bootstrap;
  // Each row needs its model value and residual to build a resample.
  if (fit.ModelY.empty() || fit.Residuals.size() != fit.ModelY.size()) {
    out.Error = TranslateText("Prediction", "O ajuste não traz os valores do modelo de cada linha: a reamostragem não pode ser feita");
    return out;
  }
  const bool weighted = fit.Weights.size() == fit.ModelY.size();
  std::vector<double> unitResiduals(fit.ModelY.size());
  double mean = 0;
  for (size_t i = 0; i < unitResiduals.size(); ++i) {
    // Multiplying by √w puts every residual on weight 1; a resampled row divides by its own √w to
    // return to its scale.
    unitResiduals[i] = fit.Residuals[i] * (weighted ? std::sqrt(fit.Weights[i]) : 1.0);
    mean += unitResiduals[i] / static_cast<double>(unitResiduals.size());
  }
  // For m = 20 and 17 degrees of freedom the factor is √(20/17), about 1.085.
  const double widen = dof > 0 ? std::sqrt(static_cast<double>(m) / dof) : 1.0;
  for (double& r : unitResiduals) r = (r - mean) * widen;
  // The generator is seeded, so the same seed draws the same residuals.
  std::mt19937_64 random(prediction.Seed);
  // Indices span all residuals; the check above ensures there is at least one.
  std::uniform_int_distribution<size_t> pick(0, unitResiduals.size() - 1);

  std::vector<std::vector<double>> curves;  // [resample][point]
  std::vector<std::vector<double>> newObservations;
  std::vector<double> reachTimes;
  for (int b = 0; b < prediction.Bootstrap; ++b) {
    std::vector<double> resampled(fit.ModelY.size());
    for (size_t i = 0; i < resampled.size(); ++i) {
      const double drawn = unitResiduals[pick(random)];
      resampled[i] = fit.ModelY[i] + (weighted ? drawn / std::sqrt(fit.Weights[i]) : drawn);
    }
    // The draws of the new observations come before the fit, so a failed fit shifts nothing after it.
    std::vector<double> noise;
    if (prediction.PredictionBand)
      for (size_t i = 0; i < xs.size(); ++i) noise.push_back(unitResiduals[pick(random)]);
    const int resamples = prediction.Bootstrap;
    // Told to stop, before this resample or during its refit.
    bool stopped = progress && !progress(b, resamples, 0, 0);
    model.RefitProgress = {};
    if (progress)
      model.RefitProgress = [&progress, &stopped, b, resamples](int done, int budget) {
        stopped = stopped || !progress(b, resamples, done, budget);
        return !stopped;
      };
    std::vector<double> q;
    bool good = false;
    try {
      // A refit that throws counts as a failed resample, not as an error of the prediction.
      good = !stopped && model.Refit(resampled, q);
    } catch (const std::exception&) {
      good = false;
    }
    // The callback captures locals of this iteration and must not outlive it.
    model.RefitProgress = {};
    if (stopped) {
      // A cancelled result starts empty and keeps only the seed, the flag and the message.
      TPredictionResult cancelled;
      cancelled.Seed = prediction.Seed;
      cancelled.Cancelled = true;
      cancelled.Error = TranslateText("Prediction", "Previsão cancelada");
      return cancelled;
    }
    // A non-finite fitted parameter also makes the resample fail.
    for (double v : q) good = good && std::isfinite(v);
    if (!good) {
      ++out.BootstrapFailed;
      continue;
    }
    std::vector<double> curve(xs.size());
    try {
      for (size_t i = 0; i < xs.size(); ++i) curve[i] = model.Value(xs[i], q);
      bool finite = true;
      for (double v : curve) finite = finite && std::isfinite(v);
      if (!finite) {
        ++out.BootstrapFailed;
        continue;
      }
      if (prediction.Reach) {
        // A rise uses each resample's own y(0) as its base.
        const double lv = prediction.ReachRise ? model.Value(0, q) + *prediction.Reach : level;
        std::optional<double> tb = FirstCrossing(xs, curve, lv, [&](double x) { return model.Value(x, q); });
        if (tb) reachTimes.push_back(*tb);
        else ++out.Reach.BootstrapUnreached;
      }
    } catch (const InterpreterError&) {
      ++out.BootstrapFailed;
      continue;
    } catch (const std::domain_error&) {
      ++out.BootstrapFailed;
      continue;
    }
    if (prediction.PredictionBand) {
      std::vector<double> obs(xs.size());
      // Adding drawn noise to each resampled curve gives simulated new observations for the
      // prediction band.
      for (size_t i = 0; i < xs.size(); ++i) obs[i] = curve[i] + noise[i];
      newObservations.push_back(std::move(obs));
    }
    curves.push_back(std::move(curve));
  }
  const int good = static_cast<int>(curves.size());
  // At least two curves are needed for a percentile interval.
  if (good < 2) {
    out.Error = FillText(TranslateText("Prediction", "Só %1 das %2 reamostragens deram um ajuste convergido: poucas para as faixas"), {IntToText(good), IntToText(prediction.Bootstrap)});
    return out;
  }
  if (out.BootstrapFailed > 0)
    out.Warnings.push_back(FillText(TranslateText("Prediction", "%1 das %2 reamostragens não deram um ajuste convergido e ficaram de fora das faixas"), {IntToText(out.BootstrapFailed), IntToText(prediction.Bootstrap)}));
  std::vector<double> column(curves.size());
  // Bands are taken point by point, each from the values of all good resamples at that x.
  for (size_t i = 0; i < xs.size(); ++i) {
    for (size_t b = 0; b < curves.size(); ++b) column[b] = curves[b][i];
    std::tie(out.Points[i].Lower, out.Points[i].Upper) = PercentileInterval(column);
    if (prediction.PredictionBand) {
      for (size_t b = 0; b < curves.size(); ++b) column[b] = newObservations[b][i];
      std::tie(out.Points[i].PredictionLower, out.Points[i].PredictionUpper) = PercentileInterval(column);
    }
  }
  // The time interval is sought only when the fitted curve itself reached the level.
  if (prediction.Reach && reachX) {
    if (reachTimes.size() >= 2) out.Reach.Ci95 = PercentileInterval(reachTimes);
    else out.Reach.Message = TranslateText("Prediction", "Poucas reamostragens chegaram ao nível: o intervalo do tempo não pode ser calculado");
    if (out.Reach.BootstrapUnreached > 0)
      out.Warnings.push_back(FillText(TranslateText("Prediction", "Em %1 das %2 reamostragens a curva não chegou ao nível dentro do intervalo; o intervalo do tempo usa as demais"), {IntToText(out.Reach.BootstrapUnreached), IntToText(good)}));
  }
  out.Ok = true;
  return out;
}

namespace {

// A single fit's model, bound in the engine under the prediction's rates; refits go through the
// engine's fit under the fit's own rates.
class TSingleFitModel : public TPredictionModel {
 public:
  // Keeps references to the request, the fit and the row values, which must outlive the model.
  TSingleFitModel(TFitEngine& engine, const TFitRequest& request, const TFitResult& fit,
                  const std::vector<std::vector<double>>& rowValues, int xIndex, int yIndex, double spanEnd,
                  const TLoadedRates& fitRates, const TLoadedRates& predictionRates)
      : FEngine(engine), FRequest(request), FFit(fit), FRowValues(rowValues), FXIndex(xIndex), FYIndex(yIndex),
        FSpanEnd(spanEnd), FFitRates(fitRates), FPredictionRates(predictionRates) {}

  // The old bound model goes first, then the prediction's rates are loaded and the model is bound
  // again under them.
  void Prepare() override {
    FModel.reset();
    FPredictionRates.Load(FEngine.Interpreter());
    FModel = std::make_unique<TBoundModel>(FEngine, FRequest, FFit, FRowValues, FXIndex, FSpanEnd);
  }
  double Value(double x, const std::vector<double>& par) override { return FModel->Value(x, par); }
  std::vector<double> Gradient(const std::vector<double>& xs, const std::vector<double>& par,
                               const std::vector<bool>&) override {
    return FModel->Gradient(xs, par);
  }
  // The first call prepares a copy of the request for refits: the fit's equation only, no start
  // search, no grid or extended report, and the fitted values as start values. Each call writes
  // the resampled y into that copy, fits under the fit's own rates, then binds the prediction
  // model again.
  bool Refit(const std::vector<double>& y, std::vector<double>& par) override {
    if (!FRefitReady) {
      FRefit = FRequest;
      FRefit.CompareEquation.clear();
      FRefit.Equation = FFit.Equation;
      FRefit.StartSearch = TFitRequest::TStartSearch::Never;
      FRefit.BuildResultGrid = false;
      FRefit.ExtendedReport = false;
      FRefit.StartValues.clear();
      for (size_t k = 0; k < FFit.ParamNames.size(); ++k) FRefit.StartValues[FFit.ParamNames[k]] = FFit.ParamValues[k];
      if (FFit.IsDifferential && FFit.IntegrationStep > 0) FRefit.IntegrationStep = FFit.IntegrationStep;
      FRefitReady = true;
    }
    // Rows beyond the resample keep their values; the y column receives each value's exact text.
    for (size_t i = 0; i < y.size() && i < FRefit.Data.Rows.size(); ++i)
      FRefit.Data.Rows[i][static_cast<size_t>(FYIndex)] = ExactText(y[i]);
    // The bound model's trajectory goes before the fit binds its own.
    FModel.reset();
    FFitRates.Load(FEngine.Interpreter());
    const TFitReport report = FEngine.RunFit(FRefit, RefitProgress);
    // A fit that did not converge counts as a failure, and the caller skips the resample.
    if (report.Status != TFitStatus::Ok || !report.Main.Converged) return false;
    par = report.Main.ParamValues;
    // Puts back the prediction's rates and bound model for the curve evaluated with the new
    // parameters.
    Prepare();
    return true;
  }

 private:
  TFitEngine& FEngine;
  const TFitRequest& FRequest;
  const TFitResult& FFit;
  const std::vector<std::vector<double>>& FRowValues;
  int FXIndex, FYIndex;
  double FSpanEnd;
  TLoadedRates FFitRates, FPredictionRates;
  std::unique_ptr<TBoundModel> FModel;
  TFitRequest FRefit;
  bool FRefitReady = false;
};

}  // namespace

bool CheckPrediction(const TPredictionRequest& prediction, bool differential, const std::vector<double>& xs,
                     TPredictionResult& out) {
  const double lowest = std::min(xs.front(), xs.back());
  // A differential model is integrated from time 0, so a grid reaching below 0 is refused.
  if (differential && lowest < 0) {
    out.Error = FillText(TranslateText("Prediction", "A integração do modelo diferencial começa no tempo 0: a previsão não pode começar em %1"), {Num(lowest)});
    return false;
  }
  if (prediction.Bootstrap < 0) {
    out.Error = FillText(TranslateText("Prediction", "O número de reamostragens deve ser positivo, não %1"), {IntToText(prediction.Bootstrap)});
    return false;
  }
  if (prediction.Reach && !std::isfinite(*prediction.Reach)) {
    out.Error = TranslateText("Prediction", "O nível a alcançar deve ser um número finito");
    return false;
  }
  if (prediction.Profile && !differential) {
    out.Error = TranslateText("Prediction", "Outro perfil dinâmico só muda a previsão de um modelo diferencial (y' = ...)");
    return false;
  }
  return true;
}

// Validates the grid, the fit, the data and the axis columns before touching the interpreter. The
// restorer then keeps the loaded rates and puts them back on every return. A dynamic profile given
// with the prediction is loaded and taken as the prediction's rates, while refits use the saved
// ones.
TPredictionResult Predict(TFitEngine& engine, const TFitRequest& request, const TFitResult& fit,
                          const TPredictionRequest& prediction, const TPredictionProgress& progress) {
  TPredictionResult out;
  out.Seed = prediction.Seed;
  std::vector<double> xs;
  if (!PredictionGrid(prediction.Span, xs, out.Error)) return out;
  // Names, values and fixed flags must line up, and there must be at least one parameter.
  if (fit.ParamValues.size() != fit.ParamNames.size() || fit.ParamFixed.size() != fit.ParamNames.size() ||
      fit.ParamNames.empty()) {
    out.Error = TranslateText("Prediction", "Não há ajuste para prever");
    return out;
  }
  std::vector<std::vector<double>> rowValues;
  if (!TableToNumbers(request.Data, rowValues, out.Error)) return out;
  if (rowValues.empty()) {
    out.Error = TranslateText("Prediction", "O perfil de dados está vazio");
    return out;
  }
  int xIndex = request.XColumn, yIndex = request.YColumn;
  // An axis caption, when given, overrides the request's column index.
  if ((!request.XAxisCaption.empty() && !AxisColumnIndex(request.XAxisCaption, xIndex)) ||
      (!request.YAxisCaption.empty() && !AxisColumnIndex(request.YAxisCaption, yIndex)) || xIndex < 0 || yIndex < 0 ||
      xIndex >= static_cast<int>(request.Data.Columns.size()) || yIndex >= static_cast<int>(request.Data.Columns.size())) {
    out.Error = TranslateText("Prediction", "As colunas dos eixos X e Y não estão no perfil de dados");
    return out;
  }
  const double highest = std::max(xs.front(), xs.back());
  if (!CheckPrediction(prediction, fit.IsDifferential, xs, out)) return out;

  TActionInterpreter& in = engine.Interpreter();
  TRatesRestorer restore(in);
  // The rate factors the prediction runs under.
  TLoadedRates predictionRates = restore.Saved();
  if (prediction.Profile) {
    // Preparing the profile loads its points into the interpreter; they are copied right after as
    // the prediction's rates.
    TDynamicProfileResult other = engine.PrepareDynamicProfile(*prediction.Profile);
    if (!other.Ok) {
      out.Error = FillText(TranslateText("Prediction", "Perfil dinâmico da previsão: %1"), {other.Error});
      return out;
    }
    for (const std::string& w : other.Warnings) out.Warnings.push_back(w);
    predictionRates = TLoadedRates::Take(in);
  }
  // The trajectory always reaches at least time 0.
  const double spanEnd = std::max(highest, 0.0);

  // The saved points are the rates the fit ran under, used for every refit.
  TSingleFitModel model(engine, request, fit, rowValues, xIndex, yIndex, spanEnd, restore.Saved(), predictionRates);
  return PredictWith(model, fit, xs, prediction, std::move(out), progress);
}
