// Goodness-of-fit figures of a fitted model.
#include "statistics.h"

#include <cmath>

#include "value.h"

// A null weights pointer makes every row weigh 1. For example, with m = 10 and p = 3 the adjusted
// R² scales (1 - R²) by 9/6, and the mean error divides SSE by 5.
TFitStatistics FitStatistics(const double* y, const double* yhat, int m, int p, const double* weights) {
  TFitStatistics s;
  if (m <= 0) return s;
  auto w = [weights](int i) { return weights ? weights[i] : 1.0; };
  double sum = 0, weightSum = 0;
  for (int i = 0; i < m; ++i) {
    sum += w(i) * y[i];
    weightSum += w(i);
  }
  const double mean = sum / weightSum;
  double sse = 0, sst = 0;
  for (int i = 0; i < m; ++i) {
    sse += w(i) * (yhat[i] - y[i]) * (yhat[i] - y[i]);
    sst += w(i) * (y[i] - mean) * (y[i] - mean);
  }
  if (sst > 0) {
    s.R2 = 1 - sse / sst;
    if (m - p - 1 > 0) s.R2Adjusted = 1 - double(m - 1) / double(m - p - 1) * (1 - *s.R2);
  }
  if (m - p - 2 > 0) s.MeanError = std::sqrt(sse / (m - p - 2));
  // A model that produced no finite residuals has no figures either.
  auto finite = [](std::optional<double>& v) {
    if (v && !std::isfinite(*v)) v.reset();
  };
  finite(s.R2);
  finite(s.R2Adjusted);
  finite(s.MeanError);
  return s;
}

// An empty figure is shown as kUndefinedStatistic.
std::string StatisticText(const std::optional<double>& value) {
  return value ? RealToText(*value) : std::string(kUndefinedStatistic);
}
