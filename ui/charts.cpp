// Chart building and the series operations of the model pages.
#include "charts.h"

#include <QGraphicsSimpleTextItem>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <limits>

#include "axisscale.h"

QChartView* NewChart(const char* name, const QString& title, const std::vector<TSeriesSpec>& specs,
                     const QString& rightAxisTitle, QWidget* parent) {
  auto* chart = new QChart();
  chart->setTitle(title);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* axisX = new QValueAxis(chart);
  auto* axisY = new QValueAxis(chart);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  QValueAxis* axisRight = nullptr;
  if (!rightAxisTitle.isEmpty()) {
    axisRight = new QValueAxis(chart);
    axisRight->setTitleText(rightAxisTitle);
    // Its ticks fall elsewhere than the left axis's: grid lines of both would not line up.
    axisRight->setGridLineVisible(false);
    axisRight->setMinorGridLineVisible(false);
    chart->addAxis(axisRight, Qt::AlignRight);
  }
  for (const TSeriesSpec& spec : specs) {
    QXYSeries* series = nullptr;
    if (spec.Points) {
      auto* points = new QScatterSeries(chart);
      points->setMarkerSize(8);
      series = points;
    } else {
      auto* line = new QLineSeries(chart);
      line->setPen(QPen(spec.Colour, 2));
      series = line;
    }
    series->setName(QString::fromUtf8(spec.Title));
    series->setColor(spec.Colour);
    chart->addSeries(series);
    series->attachAxis(axisX);
    series->attachAxis(spec.RightAxis && axisRight ? axisRight : axisY);
    series->setVisible(spec.Active);
  }
  auto* view = new QChartView(chart, parent);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setRubberBand(QChartView::NoRubberBand);
  view->setMinimumSize(420, 320);
  return view;
}

QXYSeries* SeriesAt(QChartView* view, int index) {
  const QList<QAbstractSeries*> series = view->chart()->series();
  return index >= 0 && index < series.size() ? qobject_cast<QXYSeries*>(series[index]) : nullptr;
}

namespace {

// Texts drawn above the points of one series, in the series' colour. Qt Charts can only label a
// point with its own coordinates; the dynamic profile labels each point with its rate factor. The
// texts are kept in the series' property "PointLabels", and "PointLabelsVisible" says whether
// they are shown.
class TPointLabels : public QObject {
 public:
  explicit TPointLabels(QXYSeries* series) : QObject(series), FSeries(series) {
    QChart* chart = series->chart();
    connect(chart, &QChart::plotAreaChanged, this, &TPointLabels::Place);
    for (QAbstractAxis* axis : chart->axes())
      if (auto* values = qobject_cast<QValueAxis*>(axis)) connect(values, &QValueAxis::rangeChanged, this, &TPointLabels::Place);
    connect(series, &QAbstractSeries::visibleChanged, this, &TPointLabels::Place);
  }

  static TPointLabels* Of(QXYSeries* series) {
    auto* labels = series->findChild<TPointLabels*>(QString(), Qt::FindDirectChildrenOnly);
    return labels ? labels : new TPointLabels(series);
  }

  void Set(const QStringList& texts, bool visible) {
    FSeries->setProperty("PointLabels", texts);
    FSeries->setProperty("PointLabelsVisible", visible);
    // The items belong to the chart, which deletes them with itself.
    for (QGraphicsSimpleTextItem* item : FItems) delete item;
    FItems.clear();
    for (const QString& text : texts) {
      // Fifteen digits per point would cover the chart: three are drawn.
      bool number = false;
      const double value = text.toDouble(&number);
      auto* item = new QGraphicsSimpleTextItem(number ? QString::number(value, 'g', 3) : text, FSeries->chart());
      item->setBrush(FSeries->color().darker(130));
      QFont font = item->font();
      font.setPointSize(7);
      item->setFont(font);
      item->setZValue(20);
      FItems.push_back(item);
    }
    Place();
  }

  void Place() {
    QChart* chart = FSeries->chart();
    const bool shown = FSeries->property("PointLabelsVisible").toBool() && FSeries->isVisible();
    const QRectF area = chart->plotArea();
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i) {
      QGraphicsSimpleTextItem* item = FItems[static_cast<size_t>(i)];
      if (i >= FSeries->count()) {
        item->setVisible(false);
        continue;
      }
      const QPointF at = chart->mapToPosition(FSeries->at(i), FSeries);
      const QRectF box = item->boundingRect();
      item->setPos(at.x() - box.width() / 2, at.y() - box.height() - 3);
      item->setVisible(shown && area.adjusted(-1, -1, 1, 1).contains(at));
    }
  }

 private:
  QXYSeries* FSeries;
  std::vector<QGraphicsSimpleTextItem*> FItems;
};

}  // namespace

void ClearSeries(QChartView* view, int index) {
  if (QXYSeries* series = SeriesAt(view, index)) {
    series->clear();
    if (series->findChild<TPointLabels*>(QString(), Qt::FindDirectChildrenOnly)) TPointLabels::Of(series)->Set({}, false);
  }
}

void AddPoints(QChartView* view, int index, const std::vector<TChartPoint>& points) {
  QXYSeries* series = SeriesAt(view, index);
  if (series == nullptr) return;
  QList<QPointF> list = series->points();
  for (const TChartPoint& p : points) list.append(QPointF(p.X, p.Y));
  series->replace(list);
}

// Fits each axis to the points of the visible series drawn against it, with round tick values.
// The horizontal axis leaves a margin past the first and last points, so that their markers are
// drawn whole; the vertical ones leave room around the data.
void RescaleAxes(QChartView* view) {
  QChart* chart = view->chart();
  for (QAbstractAxis* abstractAxis : chart->axes()) {
    auto* axis = qobject_cast<QValueAxis*>(abstractAxis);
    if (axis == nullptr) continue;
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (QAbstractSeries* abstractSeries : chart->series()) {
      auto* series = qobject_cast<QXYSeries*>(abstractSeries);
      if (series == nullptr || !series->isVisible() || !series->attachedAxes().contains(axis)) continue;
      for (const QPointF& p : series->points()) {
        const double v = horizontal ? p.x() : p.y();
        if (!std::isfinite(v)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    const TAxisScale scale = RoundAxisScale(low, high, horizontal);
    // Ticks anchored at a round value, so that a margin past the ends does not move them.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(scale.First);
    axis->setTickInterval(scale.Step);
    axis->setRange(scale.Min, scale.Max);
    axis->setLabelFormat("%.6g");
  }
}

void SetSeriesShown(QChartView* view, int index, bool shown) {
  if (QXYSeries* series = SeriesAt(view, index)) series->setVisible(shown);
}

void SetPointLabels(QXYSeries* series, const QStringList& texts, bool visible) {
  if (series != nullptr) TPointLabels::Of(series)->Set(texts, visible);
}
