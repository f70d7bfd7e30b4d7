// Predictions from a fit: the model over a chosen span with a 95% confidence band (and optionally a
// prediction band), by the delta method on the fitted covariance or by a residual bootstrap, and the
// time at which the curve reaches a given level.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fitengine.h"

// The points predicted: From, From + Step, ... up to To (To itself when the step lands on it).
struct TPredictionSpan {
  double From = 0;
  double To = 0;
  double Step = 0;
};

// The most points one prediction computes.
inline constexpr int kMaxPredictionPoints = 100000;

// The x values of a span, or false with a message saying what is wrong with it (a step of 0, a step
// that leads away from To, numbers that are not finite, more than kMaxPredictionPoints points).
bool PredictionGrid(const TPredictionSpan& span, std::vector<double>& xs, std::string& error);

struct TPredictionRequest {
  TPredictionSpan Span;
  // Whether the points carry a 95% prediction band (a new observation's range) beside the
  // confidence band of the curve.
  bool PredictionBand = false;
  // Resamples of the residual bootstrap; 0 takes the delta method. Each resample adds to every
  // fitted value a residual drawn with replacement (the residuals centred and widened by
  // sqrt(m / (m - p))), is fitted again from the fitted values, and gives a curve; the bands are the
  // 2.5% and 97.5% percentiles of those curves (of the curves plus a drawn residual for the
  // prediction band), and the reach interval those of the resamples' times.
  int Bootstrap = 0;
  std::uint64_t Seed = 1;
  // The level whose first crossing within the span is sought: y = Reach, or y = y(0) + Reach when
  // ReachRise (y(0) the fitted curve at x = 0).
  std::optional<double> Reach;
  bool ReachRise = false;
  // A differential model predicted under another dynamic profile than the one loaded for the fit.
  // The fit's own rate factors are loaded again when the prediction ends.
  std::optional<TDynamicProfileRequest> Profile;
};

struct TPredictionPoint {
  double X = 0;
  double Y = 0;
  double Lower = std::numeric_limits<double>::quiet_NaN();  // the 95% confidence band
  double Upper = std::numeric_limits<double>::quiet_NaN();
  double PredictionLower = std::numeric_limits<double>::quiet_NaN();  // the 95% prediction band
  double PredictionUpper = std::numeric_limits<double>::quiet_NaN();
};

struct TReachResult {
  bool Requested = false;
  double Level = 0;      // the y sought
  bool Reached = false;  // whether the fitted curve reaches it within the span
  double X = std::numeric_limits<double>::quiet_NaN();
  std::optional<std::pair<double, double>> Ci95;
  // Resamples whose curve never reached the level (bootstrap only); their times are left out.
  int BootstrapUnreached = 0;
  std::string Message;  // when not reached, or when the interval has no value: why
};

struct TPredictionResult {
  bool Ok = false;
  std::string Error;
  bool Cancelled = false;  // the progress callback stopped the bootstrap; nothing else is set
  bool Bootstrap = false;         // the bands are bootstrap percentiles rather than the delta method's
  bool HasPredictionBand = false;
  std::vector<TPredictionPoint> Points;
  TReachResult Reach;
  int BootstrapRequested = 0;
  int BootstrapFailed = 0;  // resamples whose fit failed or did not converge; left out
  std::uint64_t Seed = 0;
  std::vector<std::string> Warnings;
};

// A fitted model as a prediction evaluates it, whatever kind of fit gave it.
class TPredictionModel {
 public:
  virtual ~TPredictionModel() = default;
  // Binds the model for evaluations over the span; throws InterpreterError when it cannot be.
  virtual void Prepare() = 0;
  // The curve at x for the fit's vector `par` (every parameter, fixed ones included).
  virtual double Value(double x, const std::vector<double>& par) = 0;
  // d y(x) / d θ for the parameters not `fixed`, one row per x: column-major, xs.size() x fitted.
  virtual std::vector<double> Gradient(const std::vector<double>& xs, const std::vector<double>& par,
                                       const std::vector<bool>& fixed);
  // The fit again, from its values, on observations `y` (one per value of the fit's ModelY); the new
  // vector in `par`, and the model bound again for it. False when the fit fails or does not converge.
  virtual bool Refit(const std::vector<double>& y, std::vector<double>& par) = 0;
  // What a refit reports as it goes, where the model's fit can report; returning false stops the
  // refit, and the prediction with it. Set by PredictWith for each resample.
  TFitProgress RefitProgress;
};

// Called before each resample of a bootstrap (with 0 evaluations and a budget of 0) and, where the
// model's refit reports, as its refit goes; returning false cancels the prediction.
using TPredictionProgress =
    std::function<bool(int resample, int resamples, int evaluations, int maxEvaluations)>;

// The checks every prediction passes before it runs: the span of a differential model starts at 0 or
// later, the resamples are not negative, the level is finite, another dynamic profile only for a
// differential model. False with out.Error set.
bool CheckPrediction(const TPredictionRequest& prediction, bool differential, const std::vector<double>& xs,
                     TPredictionResult& out);

// The prediction of `model` fitted as `fit` describes it (ParamNames, ParamValues, ParamFixed,
// Uncertainty, Sse, ModelY, Residuals, Weights) at the points xs (from PredictionGrid), with `out`'s
// checks already passed.
TPredictionResult PredictWith(TPredictionModel& model, const TFitResult& fit, const std::vector<double>& xs,
                              const TPredictionRequest& prediction, TPredictionResult out,
                              const TPredictionProgress& progress = {});

// Predicts from `fit`, the outcome of engine.RunFit(request) (its Main), over the request's span. The
// model runs as the fit ran it: the same columns, aggregates and integration step; columns other
// than X keep the first data row's values in a primary model. A differential model starts at time
// 0, so the span cannot begin before it. The delta method needs the standard errors of every fitted
// parameter; the bootstrap refits with the request's settings (no start search). The engine's state
// is that of the prediction afterwards, and the dynamic profile loaded before the call is loaded
// again.
TPredictionResult Predict(TFitEngine& engine, const TFitRequest& request, const TFitResult& fit,
                          const TPredictionRequest& prediction, const TPredictionProgress& progress = {});
