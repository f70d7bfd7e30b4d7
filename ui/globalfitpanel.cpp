// The results panel of a global fit and its drawing on the page's chart.
#include "globalfitpanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

#include "charts.h"
#include "clicklabel.h"
#include "globalfitsetup.h"
#include "pagewidgets.h"
#include "translations.h"

namespace {

namespace Texts {
const char* const Heading = QT_TRANSLATE_NOOP("Global", "Resultados do ajuste global");
const char* const Shared = QT_TRANSLATE_NOOP("Global", "Parâmetros compartilhados");
const char* const Datasets = QT_TRANSLATE_NOOP("Global", "Por conjunto");
const char* const Close = QT_TRANSLATE_NOOP("Global", "Fechar");
const char* const Warnings = QT_TRANSLATE_NOOP("Global", "Avisos: ");
}  // namespace Texts

// Marks the series a global fit added to a chart.
const char* const kGlobalSeries = "globalFitSeries";

// Builds a read-only results table with whole-row single selection and 22-pixel rows; its last
// column stretches to the panel's width.
QTableWidget* ResultTable(const char* name, QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(name);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setWordWrap(false);
  table->verticalHeader()->setDefaultSectionSize(22);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void FillTable(QTableWidget* table, const TGlobalTable& content) {
  // clear() also drops the old headers, so a report with fewer columns leaves no stale ones.
  table->clear();
  table->setColumnCount(static_cast<int>(content.Headers.size()));
  table->setHorizontalHeaderLabels(content.Headers);
  table->setRowCount(static_cast<int>(content.Rows.size()));
  for (int r = 0; r < static_cast<int>(content.Rows.size()); ++r) {
    const QStringList& row = content.Rows[static_cast<size_t>(r)];
    // Tool tips are optional per row and per cell, so a shorter tip list simply leaves the
    // remaining cells without tips.
    const QStringList tips = static_cast<size_t>(r) < content.ToolTips.size() ? content.ToolTips[static_cast<size_t>(r)]
                                                                              : QStringList();
    for (int c = 0; c < row.size(); ++c) {
      auto* item = new QTableWidgetItem(row[c]);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c < tips.size() && !tips[c].isEmpty()) item->setToolTip(tips[c]);
      table->setItem(r, c, item);
    }
  }
  table->resizeColumnsToContents();
  // Every column except the last is capped at 200 pixels after fitting its contents; the stretched
  // last column takes the rest.
  for (int c = 0; c + 1 < table->columnCount(); ++c) table->setColumnWidth(c, std::min(table->columnWidth(c), 200));
}

}  // namespace

TGlobalFitPanel::TGlobalFitPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("GlobalPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(2);
  auto* header = new QHBoxLayout();
  header->addWidget(::Heading(Tr("Global", Texts::Heading), this));
  header->addStretch(1);
  closeLink = NewLink("GlobalClose", Tr("Global", Texts::Close), this);
  MakeLinkLabel(closeLink);
  header->addWidget(closeLink);
  column->addLayout(header);

  // The shared parameters, a few rows, above the datasets' table, which is as wide as the panel
  // for its columns of local parameters.
  column->addWidget(new QLabel(Tr("Global", Texts::Shared), this));
  sharedTable = ResultTable("GlobalShared", this);
  column->addWidget(sharedTable);
  column->addWidget(new QLabel(Tr("Global", Texts::Datasets), this));
  datasetTable = ResultTable("GlobalDatasets", this);
  datasetTable->setMinimumHeight(80);
  column->addWidget(datasetTable, 1);

  // Labels without word wrap: a wrapped label would ask the page for the height of its text at the
  // narrowest width, and the page would scroll.
  summaryLabel = NewLabel("GlobalSummary", QString(), this);
  summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(summaryLabel);
  warningsLabel = NewLabel("GlobalWarnings", QString(), this);
  warningsLabel->setStyleSheet("color: #a04000;");
  column->addWidget(warningsLabel);
  // The panel stays hidden until ShowReport is called.
  setVisible(false);

  // Closing forgets the report before announcing it, so a listener reading Report() gets no value.
  connect(closeLink, &TClickLabel::clicked, this, [this] {
    Clear();
    emit closed();
  });
}

void TGlobalFitPanel::ShowReport(const TGlobalFitReport& report) {
  // The report is kept so that a language change can call Fill again and rebuild every text.
  FReport = report;
  Fill();
  setVisible(true);
}

void TGlobalFitPanel::Clear() {
  FReport.reset();
  // Setting the row count to zero after clear() removes the rows as well as the items.
  sharedTable->clear();
  sharedTable->setRowCount(0);
  datasetTable->clear();
  datasetTable->setRowCount(0);
  summaryLabel->clear();
  warningsLabel->clear();
  setVisible(false);
}

void TGlobalFitPanel::Fill() {
  // Without a report, for example after Clear, a language change leaves the panel untouched.
  if (!FReport) return;
  const TGlobalResultView view = GlobalResultView(*FReport);
  FillTable(sharedTable, view.Shared);
  FillTable(datasetTable, view.Datasets);
  // Tall enough for its rows, up to four; more scroll.
  const int rows = std::clamp(sharedTable->rowCount(), 1, 4);
  // The height is the header, plus the clamped rows at the default row height, plus both frame
  // edges, plus the horizontal scroll bar when it is shown.
  sharedTable->setFixedHeight(sharedTable->horizontalHeader()->sizeHint().height() +
                              rows * sharedTable->verticalHeader()->defaultSectionSize() + 2 * sharedTable->frameWidth() +
                              (sharedTable->horizontalScrollBar()->isVisible() ? sharedTable->horizontalScrollBar()->height() : 0));
  summaryLabel->setText(view.Summary);
  // The first warning on one line, all of them in the tool tip (and in the message after the fit).
  const QString warnings = view.Warnings.isEmpty() ? QString() : Tr("Global", Texts::Warnings) + view.Warnings.join("; ");
  // A joined text longer than 90 characters is cut to 89 characters plus an ellipsis, which keeps
  // the label on one line.
  warningsLabel->setText(warnings.size() > 90 ? warnings.left(89) + QString::fromUtf8("…") : warnings);
  warningsLabel->setToolTip(view.Warnings.join("\n"));
  // The label is hidden when there are no warnings, so it takes no room in the column.
  warningsLabel->setVisible(!view.Warnings.isEmpty());
}

void TGlobalFitPanel::changeEvent(QEvent* event) {
  // The base handler runs first; the texts are then rebuilt from the kept report.
  QWidget::changeEvent(event);
  // The headers, the figures' words and the summary are made again in the new language.
  if (event->type() == QEvent::LanguageChange) Fill();
}

// --- chart ---------------------------------------------------------------------------------

QList<QXYSeries*> GlobalFitSeries(QChartView* view) {
  // Series are recognised by the marker property set in DrawGlobalFit, not by their position, so
  // designed series are never picked up.
  QList<QXYSeries*> out;
  for (QAbstractSeries* series : view->chart()->series())
    if (series->property(kGlobalSeries).toBool())
      if (auto* xy = qobject_cast<QXYSeries*>(series)) out << xy;
  return out;
}

void RemoveGlobalFit(QChartView* view, int designedSeries, bool showComparison) {
  QChart* chart = view->chart();
  // The added series are removed from the chart before deletion, so the chart holds no pointer to
  // a deleted series.
  for (QXYSeries* series : GlobalFitSeries(view)) {
    chart->removeSeries(series);
    delete series;
  }
  // This relies on the designed series being the first in the chart's list once the added ones are
  // gone.
  const QList<QAbstractSeries*> all = chart->series();
  // With designedSeries 3, series 0 and 1 become visible, and series 2, the comparison, becomes
  // visible only when showComparison is set.
  for (int i = 0; i < designedSeries && i < all.size(); ++i)
    all[i]->setVisible(i + 1 < designedSeries || showComparison);
  // The right axis, hidden while a global fit is drawn, is shown again.
  for (QAbstractAxis* axis : chart->axes())
    if (axis->alignment() == Qt::AlignRight) axis->setVisible(true);
  RescaleAxes(view);
}

void DrawGlobalFit(QChartView* view, const TGlobalFitReport& report) {
  QChart* chart = view->chart();
  const QList<QAbstractSeries*> designed = chart->series();
  // Earlier global series are removed first, so drawing twice does not stack two sets of curves.
  for (QXYSeries* series : GlobalFitSeries(view)) {
    chart->removeSeries(series);
    delete series;
  }
  for (QAbstractSeries* series : designed)
    if (!series->property(kGlobalSeries).toBool()) series->setVisible(false);
  QAbstractAxis* x = nullptr;
  QAbstractAxis* y = nullptr;
  // The fit's series are attached to the bottom and left axes when the chart has them; a missing
  // axis is skipped.
  for (QAbstractAxis* axis : chart->axes()) {
    if (axis->alignment() == Qt::AlignBottom) x = axis;
    if (axis->alignment() == Qt::AlignLeft) y = axis;
    // The designed dynamic profile's axis has nothing to show: each dataset has its own profile.
    if (axis->alignment() == Qt::AlignRight) axis->setVisible(false);
  }
  for (int d = 0; d < static_cast<int>(report.Datasets.size()); ++d) {
    const TGlobalDatasetResult& dataset = report.Datasets[static_cast<size_t>(d)];
    // The colour follows the dataset's position in the report, so the scatter and its curve match,
    // and so does any other use of GlobalDatasetColour with the same index.
    const QColor colour = GlobalDatasetColour(d);
    auto* points = new QScatterSeries(chart);
    points->setName(QString::fromStdString(dataset.Name));
    points->setColor(colour);
    points->setBorderColor(Qt::white);
    points->setMarkerSize(8);
    // Points are paired by row up to the shorter of X and ObservedY, so a length mismatch drops
    // the extra values.
    for (size_t r = 0; r < dataset.X.size() && r < dataset.ObservedY.size(); ++r)
      points->append(dataset.X[r], dataset.ObservedY[r]);
    auto* curve = new QLineSeries(chart);
    curve->setName(QString::fromStdString(dataset.Name));
    curve->setPen(QPen(colour, 2));
    for (const TChartPoint& p : dataset.Curve) curve->append(p.X, p.Y);
    // Both series get the marker property before they are added, which is how GlobalFitSeries
    // finds them later.
    for (QXYSeries* series : {static_cast<QXYSeries*>(points), static_cast<QXYSeries*>(curve)}) {
      series->setProperty(kGlobalSeries, true);
      chart->addSeries(series);
      if (x) series->attachAxis(x);
      if (y) series->attachAxis(y);
    }
    // The points' marker names the dataset; its curve has the same colour.
    for (QLegendMarker* marker : chart->legend()->markers(curve)) marker->setVisible(false);
  }
  // The axes are rescaled after every dataset has been added, so the ranges cover all of them.
  RescaleAxes(view);
}
