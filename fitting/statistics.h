// Goodness-of-fit figures of a fitted model.
#pragma once

#include <optional>
#include <string>

// R², adjusted R² and the mean error ("Erro Medio"). A figure without a value is empty: R² and the
// adjusted R² when the observations do not vary (SST = 0), the adjusted R² when m - p - 1 <= 0,
// the mean error when m - p - 2 <= 0.
struct TFitStatistics {
  std::optional<double> R2;
  std::optional<double> R2Adjusted;
  std::optional<double> MeanError;
};

// For m observed values y, model values yhat and p fitted parameters:
// R² = 1 - SSE/SST, R²adj = 1 - (m-1)/(m-p-1) (1 - R²), error = sqrt(SSE/(m-p-2)).
// With weights w (one per row, all positive) the sums are weighted: SSE = Σ w (ŷ - y)²,
// SST = Σ w (y - ȳw)² about the weighted mean ȳw = Σ w y / Σ w; m stays the number of rows.
TFitStatistics FitStatistics(const double* y, const double* yhat, int m, int p, const double* weights = nullptr);

// What the report shows for a figure without a value.
inline constexpr const char* kUndefinedStatistic = "indefinido";

// The figure's number text, or kUndefinedStatistic.
std::string StatisticText(const std::optional<double>& value);
