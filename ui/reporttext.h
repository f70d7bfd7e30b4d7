// The report of a fit as a scientist publishes it: parameters with standard errors and 95%
// intervals, the statistics, the correlation matrix, the fit's warnings and, after a comparison,
// both models side by side. Built from the engine's figures, as HTML for the page and the PDF and
// as tab-separated text for the clipboard.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "fitengine.h"

// A figure as the report shows it: six significant digits, "indefinido" without a value.
QString ReportNumber(const std::optional<double>& value, int digits = 6);

// The difference AICc(comparison) - AICc(model); empty when either has no AICc.
std::optional<double> DeltaAicc(const TFitResult& model, const TFitResult& comparison);
// The sentence saying which model the data favour.
QString ComparisonVerdict(const TFitResult& model, const TFitResult& comparison);

struct TReportDocument {
  QString Html;  // a whole HTML document
  QString Text;  // tab-separated tables, one line per row
};

// The report of the fits of one run: the model, then the comparison when there is one. No fits
// give an empty document.
TReportDocument BuildReport(const std::vector<TFitResult>& fits);
