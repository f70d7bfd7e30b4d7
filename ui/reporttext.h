// The report of a fit as a scientist publishes it: a header naming the data, the equation, the date
// and the program's version; parameters with standard errors and 95% intervals (y(0) beside x0 of a
// differential model), the statistics, the correlation matrix, the fit's warnings and, after a
// comparison, both models side by side; after a global fit, one part per dataset, each headed with
// its name. Built from the engine's figures, as HTML for the page and the PDF and as tab-separated
// text for the clipboard.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "fitengine.h"
#include "fitresults.h"

// A figure as the report shows it: six significant digits, "indefinido" without a value.
QString ReportNumber(const std::optional<double>& value, int digits = 6);

// The difference AICc(comparison) - AICc(model); empty when either has no AICc.
std::optional<double> DeltaAicc(const TFitResult& model, const TFitResult& comparison);
// The sentence saying which model the data favour.
QString ComparisonVerdict(const TFitResult& model, const TFitResult& comparison);

// The program and its version, as the outputs name it ("Parvela 0.1").
QString ProgramVersion();

// The last lines of every output's source: when it was made and by which version, as label and value.
std::vector<std::pair<QString, QString>> StampLines(const QDateTime& when);

struct TReportDocument {
  QString Title;       // the report's title with its data's names, for a document's properties
  QString Html;        // a whole HTML document
  QString Text;        // tab-separated tables, one line per row
  QStringList Blocks;  // the HTML body in parts that a page should not split: header, warnings, tables
};

// The report of the fits since the results' last Clear: the model, then the comparison when there
// is one; or each dataset of a global fit. No fits give an empty document.
TReportDocument BuildReport(const TFitResults& results);

// The lines that name where the results came from (data, equation, date, version), as label and
// value, for the report's header and the exports.
std::vector<std::pair<QString, QString>> SourceLines(const TFitResults& results);
