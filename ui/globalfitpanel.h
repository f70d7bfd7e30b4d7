// The results panel of a global fit on the secondary models page: the shared parameters once, one
// row per dataset with its local parameters and figures, the overall figures and the warnings;
// and the chart of every dataset's points with its curve.
#pragma once

#include <QWidget>

#include <optional>

#include "globalfit.h"

class QLabel;
class QTableWidget;
class TClickLabel;

QT_BEGIN_NAMESPACE
class QChartView;
class QXYSeries;
QT_END_NAMESPACE

class TGlobalFitPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TGlobalFitPanel(QWidget* parent);

  // Fills the panel with a fit's report (kept, to be shown again in another language) and shows it.
  void ShowReport(const TGlobalFitReport& report);
  // Hides the panel and forgets the report.
  void Clear();
  const std::optional<TGlobalFitReport>& Report() const { return FReport; }

  QTableWidget* sharedTable = nullptr;   // "Parâmetros compartilhados"
  QTableWidget* datasetTable = nullptr;  // one row per dataset
  QLabel* summaryLabel = nullptr;
  QLabel* warningsLabel = nullptr;
  TClickLabel* closeLink = nullptr;  // "Fechar"

 signals:
  void closed();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Fill();

  std::optional<TGlobalFitReport> FReport;
};

// Draws a global fit on a chart: per dataset its points and its curve in one colour, added as
// series of their own after the chart's designed ones, which are hidden meanwhile with the right
// axis of the page's one dynamic profile. The legend names each dataset once.
void DrawGlobalFit(QChartView* view, const TGlobalFitReport& report);
// Removes what DrawGlobalFit added and shows the designed series and the right axis again (the
// last designed series, the comparison, only when showComparison).
void RemoveGlobalFit(QChartView* view, int designedSeries, bool showComparison);
// The series DrawGlobalFit added: points and curve of each dataset in turn.
QList<QXYSeries*> GlobalFitSeries(QChartView* view);
