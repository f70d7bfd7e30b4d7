// The report written as a PDF document.
#include "reportpdf.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QtCharts/QChartView>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "charts.h"
#include "reporttext.h"
#include "translations.h"

std::vector<TPlacedBlock> PlaceBlocks(const std::vector<double>& heights, double pageHeight, double gap) {
  std::vector<TPlacedBlock> placed;
  int page = 0;
  double top = 0;
  for (double height : heights) {
    // A block that does not fit below what the page holds starts the next page, unless the page is
    // still empty (a block taller than a page then runs on from its top).
    if (top > 0 && top + height > pageHeight) {
      ++page;
      top = 0;
    }
    placed.push_back({page, top});
    if (height > pageHeight) {
      // It ends on the page where its last part is.
      const int more = static_cast<int>(std::ceil(height / pageHeight)) - 1;
      page += more;
      top = height - more * pageHeight + gap;
    } else {
      top += height + gap;
    }
  }
  return placed;
}

int WriteReportPdf(const QString& fileName, const TReportDocument& report, QChartView* chart, QChartView* residuals) {
  const auto failed = [&] {
    return std::runtime_error(Tr("Report", "Não foi possível gravar o relatório no arquivo '%1'.").arg(fileName).toStdString());
  };
  QPdfWriter pdf(fileName);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  pdf.setResolution(150);
  pdf.setTitle(report.Title);
  pdf.setCreator(ProgramVersion());
  QPainter painter;
  if (!painter.begin(&pdf)) throw failed();
  const QSizeF page(painter.viewport().size());
  const double gap = page.height() * 0.01;

  std::vector<std::unique_ptr<QTextDocument>> documents;
  std::vector<double> heights;
  for (const QString& block : report.Blocks) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&pdf);
    document->setHtml("<html><head><meta charset=\"utf-8\"/></head><body>" + block + "</body></html>");
    document->setTextWidth(page.width());
    heights.push_back(document->size().height());
    documents.push_back(std::move(document));
  }
  // The chart and its residuals, one block under the other.
  const double chartHeight = page.width() * 0.62;
  const double residualHeight = residuals ? page.width() * 0.3 : 0;
  if (chart) heights.push_back(chartHeight + (residuals ? gap + residualHeight : 0));

  const std::vector<TPlacedBlock> placed = PlaceBlocks(heights, page.height(), gap);
  int current = 0;
  auto toPage = [&](int target) {
    for (; current < target; ++current) pdf.newPage();
  };
  for (size_t i = 0; i < documents.size(); ++i) {
    // A block taller than a page is drawn in a slice per page.
    for (double shown = 0; shown < heights[i]; shown += page.height()) {
      toPage(placed[i].Page + static_cast<int>(shown / page.height()));
      const double top = shown > 0 ? 0 : placed[i].Top;
      painter.save();
      painter.translate(0, top - shown);
      documents[i]->drawContents(&painter, QRectF(0, shown, page.width(), std::min(page.height() - top, heights[i] - shown)));
      painter.restore();
    }
  }
  if (chart) {
    const TPlacedBlock& at = placed.back();
    toPage(at.Page);
    RenderChart(chart, painter, QRectF(0, at.Top, page.width(), chartHeight));
    if (residuals) RenderChart(residuals, painter, QRectF(0, at.Top + chartHeight + gap, page.width(), residualHeight));
  }
  if (!painter.end()) throw failed();
  return current + 1;
}
