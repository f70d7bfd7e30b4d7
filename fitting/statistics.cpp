// Goodness-of-fit figures of a fitted model.
#include "statistics.h"

#include <cmath>

#include "messagetext.h"
#include "value.h"

TFitStatistics FitStatistics(const double* y, const double* yhat, int m, int p) {
  TFitStatistics s;
  if (m <= 0) return s;
  double sum = 0;
  for (int i = 0; i < m; ++i) sum += y[i];
  const double mean = sum / m;
  double sse = 0, sst = 0;
  for (int i = 0; i < m; ++i) {
    sse += (yhat[i] - y[i]) * (yhat[i] - y[i]);
    sst += (y[i] - mean) * (y[i] - mean);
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

std::string StatisticText(const std::optional<double>& value) {
  return value ? RealToText(*value) : TranslateText("Fitting", kUndefinedStatistic);
}
