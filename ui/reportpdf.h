// The report as a PDF document: its blocks laid out on A4 pages without splitting a block that fits
// on a page, then the chart of the fit with its residual chart.
#pragma once

#include <QString>

#include <vector>

struct TReportDocument;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// Where a block goes: the page it starts on (from 0) and its top on that page.
struct TPlacedBlock {
  int Page = 0;
  double Top = 0;
  bool operator==(const TPlacedBlock&) const = default;
};

// Places blocks of the given heights one under the other, `gap` apart, on pages of pageHeight. A
// block that does not fit in what is left of a page starts the next one; a block taller than a
// page starts a page of its own and runs on over the pages it needs.
std::vector<TPlacedBlock> PlaceBlocks(const std::vector<double>& heights, double pageHeight, double gap);

// Writes the report to fileName: its blocks, then the chart (when there is one) with the residual
// chart (when there is one) under it, kept together. The document's title is the report's, its
// creator the program's version. Returns the number of pages; throws std::runtime_error with a
// sentence for the user when the file cannot be written.
int WriteReportPdf(const QString& fileName, const TReportDocument& report, QChartView* chart, QChartView* residuals);
