// Chart building and the series operations of the model pages.
#include "charts.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <cmath>
#include <limits>

#include "axisscale.h"
#include "messagetext.h"
#include "translations.h"
#include "uihost.h"

namespace {

// The chart view of the model pages: wheel and rectangle zoom, and the context menu.
class TChartView : public QChartView {
 public:
  // Wheel and rubber-band zooming go to QChartView; the menu is built once here, and each item
  // gets an object name so that contextMenuEvent and the logarithmic item's handler can find it
  // later with findChild.
  TChartView(QChart* chart, QWidget* parent, TUiHost* host) : QChartView(chart, parent), FHost(host) {
    setRubberBand(QChartView::RectangleRubberBand);
    FMenu = new QMenu(this);
    FMenu->setObjectName("ChartMenu");
    // Restores the view by refitting every axis to the visible data through RescaleAxes, not by
    // undoing the zoom steps.
    AddItem("ResetZoom", Tr("Charts", "Restaurar zoom"), [this] { RescaleAxes(this); });
    // SetLogarithmicY throws before it changes the axis, so a failed switch leaves the scale as it
    // was; the user gets the reason through ShowMessage rather than the error path of AddItem.
    QAction* log = AddItem("LogarithmicY", Tr("Charts", "Eixo Y logarítmico"), [this] {
      // The scale may have gone back to linear by itself since the menu was shown.
      auto* item = FMenu->findChild<QAction*>("LogarithmicY");
      try {
        SetLogarithmicY(this, !LogarithmicY(this));
      } catch (const std::exception& e) {
        if (FHost) FHost->ShowMessage(ExceptionText(e));
      }
      // A checkable action flips its own check when triggered, so the mark is set again from the
      // axis actually in place; after a refused switch it goes back to unchecked.
      item->setChecked(LogarithmicY(this));
    });
    log->setCheckable(true);
    FMenu->addSeparator();
    // The filter text takes the form "description|pattern" for the host's file dialog; the
    // extension is only added when the chosen name has none.
    AddItem("SavePng", Tr("Charts", "Salvar como PNG..."), [this] { Save(Tr("Charts", "Imagem PNG|*.png").toStdString(), ".png"); });
    AddItem("SaveSvg", Tr("Charts", "Salvar como SVG..."), [this] { Save(Tr("Charts", "Imagem SVG|*.svg").toStdString(), ".svg"); });
    AddItem("SavePdf", Tr("Charts", "Salvar como PDF..."), [this] { Save(Tr("Charts", "Documento PDF|*.pdf").toStdString(), ".pdf"); });
  }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    // Each wheel notch is 120 units of angle delta, so one notch forward gives steps = 1 and one
    // notch back gives -1.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    // Zooms about the point under the mouse: it stays where it is.
    const double factor = std::pow(0.8, steps);
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    // The pointer is clamped into the plot area, so a wheel turned over the axis labels zooms
    // about the nearest edge of the plot.
    const QPointF anchor(std::clamp(at.x(), area.left(), area.right()), std::clamp(at.y(), area.top(), area.bottom()));
    // The anchor's distance from the left and top edges shrinks by the same factor as the size.
    // For example, with left 0, width 100, anchor x 40 and factor 0.8, the new left is 8 and the
    // width 80, and the anchor still sits 40% of the way across.
    const QRectF zoomed(anchor.x() - (anchor.x() - area.left()) * factor, anchor.y() - (anchor.y() - area.top()) * factor,
                        area.width() * factor, area.height() * factor);
    chart()->zoomIn(zoomed);
    event->accept();
  }

  // The right button opens the menu instead of zooming out.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) {
      event->accept();
      return;
    }
    QChartView::mouseReleaseEvent(event);
  }
  // The right press is also taken here so that it reaches neither the rubber band nor the chart;
  // only contextMenuEvent acts on it.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) {
      event->accept();
      return;
    }
    QChartView::mousePressEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    // The check mark is read from the axis each time the menu opens, because RescaleAxes can
    // return the axis to linear without the menu knowing.
    FMenu->findChild<QAction*>("LogarithmicY")->setChecked(LogarithmicY(this));
    // Saving needs the host's file dialog, so without a host the three save items stay disabled.
    for (const char* name : {"SavePng", "SaveSvg", "SavePdf"}) FMenu->findChild<QAction*>(name)->setEnabled(FHost != nullptr);
    FMenu->popup(event->globalPos());
  }

 private:
  // Every action runs inside a try block, so an exception thrown by SaveChart or a switch does not
  // leave the Qt slot. Without a host the error is dropped. The action is returned so that the
  // caller can make it checkable.
  QAction* AddItem(const char* name, const QString& text, std::function<void()> run) {
    auto* item = new QAction(text, FMenu);
    item->setObjectName(name);
    FMenu->addAction(item);
    connect(item, &QAction::triggered, this, [this, run] {
      try {
        run();
      } catch (const std::exception& e) {
        if (FHost) FHost->ShowError(ExceptionText(e));
      }
    });
    return item;
  }

  void Save(const std::string& filter, const QString& extension) {
    std::string file;
    // Returns quietly when the dialog is cancelled. A suffix the user typed is kept, and SaveChart
    // picks the format from it.
    if (FHost == nullptr || !FHost->SaveFileDialog(filter, file)) return;
    QString name = QString::fromStdString(file);
    if (QFileInfo(name).suffix().isEmpty()) name += extension;
    SaveChart(this, name);
  }

  TUiHost* FHost;
  QMenu* FMenu;
};

// The points a series draws against its axes: those of an area are the points of its two bounds.
QList<QPointF> DrawnPoints(const QAbstractSeries* series) {
  // Line and scatter series are QXYSeries. Any type other than XY or area gives an empty list, so
  // it never counts when the axes are fitted.
  if (auto* xy = qobject_cast<const QXYSeries*>(series)) return xy->points();
  QList<QPointF> points;
  if (auto* area = qobject_cast<const QAreaSeries*>(series)) {
    if (area->upperSeries()) points += area->upperSeries()->points();
    if (area->lowerSeries()) points += area->lowerSeries()->points();
  }
  return points;
}

// Gives the first vertical axis aligned to the left, or nullptr when the chart has none.
QAbstractAxis* LeftAxis(QChart* chart) {
  for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
    if (axis->alignment() == Qt::AlignLeft) return axis;
  return nullptr;
}

// Markers small enough that many points stay apart, without a border that would join them.
void SizeMarkers(QXYSeries* series) {
  auto* points = qobject_cast<QScatterSeries*>(series);
  if (points == nullptr) return;
  const int n = static_cast<int>(points->count());
  // For example, 600 points get size 5 with opaque markers edged in their own colour, and 6000
  // points get size 3 with alpha 90; line series are left untouched.
  points->setMarkerSize(n > 5000 ? 3 : n > 500 ? 5 : 8);
  // Dense points are see-through, so that where they crowd shows, and the lines over them.
  QColor colour = points->color();
  colour.setAlpha(n > 5000 ? 90 : 255);
  points->setColor(colour);
  points->setBorderColor(n > 500 ? colour : QColor(Qt::white));
}

}  // namespace

// The chart owns its axes and series, since each is created with the chart as parent. SeriesAt
// indexes chart->series(), so the position of a spec in specs is the index the pages pass to the
// series operations.
QChartView* NewChart(const char* name, const QString& title, const std::vector<TSeriesSpec>& specs,
                     const QString& rightAxisTitle, QWidget* parent, TUiHost* host) {
  auto* chart = new QChart();
  chart->setTitle(title);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* axisX = new QValueAxis(chart);
  auto* axisY = new QValueAxis(chart);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  QValueAxis* axisRight = nullptr;
  // The right axis only exists when it has a title; a spec with RightAxis set falls back to the
  // left axis when it does not.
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
      // This is only a starting size: AddPoints resizes the markers from the point count through
      // SizeMarkers.
      points->setMarkerSize(8);
      series = points;
    } else {
      auto* line = new QLineSeries(chart);
      line->setPen(QPen(spec.Colour, 2));
      series = line;
    }
    // The pages mark their series titles with QT_TRANSLATE_NOOP("Charts", ...).
    series->setName(Tr("Charts", spec.Title));
    series->setColor(spec.Colour);
    chart->addSeries(series);
    series->attachAxis(axisX);
    series->attachAxis(spec.RightAxis && axisRight ? axisRight : axisY);
    // An inactive series is hidden, so RescaleAxes leaves it out until it is shown.
    series->setVisible(spec.Active);
  }
  auto* view = new TChartView(chart, parent, host);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(320, 200);
  return view;
}

// Gives nullptr for an index out of range and for a series that is not an XY series, so callers
// test the result before using it.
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
  // The object is parented to the series, so it is deleted with it. The series must already be on
  // a chart. The labels are placed again when the plot area moves, when any value axis present now
  // changes range, and when the series is shown or hidden.
  explicit TPointLabels(QXYSeries* series) : QObject(series), FSeries(series) {
    QChart* chart = series->chart();
    connect(chart, &QChart::plotAreaChanged, this, &TPointLabels::Place);
    for (QAbstractAxis* axis : chart->axes())
      if (auto* values = qobject_cast<QValueAxis*>(axis)) connect(values, &QValueAxis::rangeChanged, this, &TPointLabels::Place);
    connect(series, &QAbstractSeries::visibleChanged, this, &TPointLabels::Place);
  }

  static TPointLabels* Of(QXYSeries* series) {
    // A series has at most one label object: it is found among the direct children, and created
    // only on first use.
    auto* labels = series->findChild<TPointLabels*>(QString(), Qt::FindDirectChildrenOnly);
    return labels ? labels : new TPointLabels(series);
  }

  void Set(const QStringList& texts, bool visible, const QList<QPointF>& anchors) {
    FAnchors = anchors;
    // The texts and the visibility flag are stored as properties of the series, where other code
    // can read them back from the series alone.
    FSeries->setProperty("PointLabels", texts);
    FSeries->setProperty("PointLabelsVisible", visible);
    // The items belong to the chart, which deletes them with itself.
    for (QGraphicsSimpleTextItem* item : FItems) delete item;
    FItems.clear();
    for (const QString& text : texts) {
      // Fifteen digits per point would cover the chart: three are drawn.
      bool number = false;
      const double value = text.toDouble(&number);
      // A numeric text such as "0.123456789" is drawn as "0.123"; any other text is drawn as
      // given.
      auto* item = new QGraphicsSimpleTextItem(number ? QString::number(value, 'g', 3) : text, FSeries->chart());
      item->setBrush(FSeries->color().darker(130));
      QFont font = item->font();
      font.setPointSize(7);
      item->setFont(font);
      // A high Z value keeps the texts above the series' lines and markers.
      item->setZValue(20);
      FItems.push_back(item);
    }
    Place();
  }

  // Each text is centred horizontally, with its bottom 3 pixels above its point in chart
  // coordinates.
  void Place() {
    QChart* chart = FSeries->chart();
    const bool shown = FSeries->property("PointLabelsVisible").toBool() && FSeries->isVisible();
    const QRectF area = chart->plotArea();
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i) {
      QGraphicsSimpleTextItem* item = FItems[static_cast<size_t>(i)];
      const bool anchored = !FAnchors.isEmpty();
      // Texts beyond the number of anchors or points are hidden. For example, five texts on a
      // series of three points hide the last two.
      if (i >= (anchored ? FAnchors.size() : FSeries->count())) {
        item->setVisible(false);
        continue;
      }
      const QPointF at = chart->mapToPosition(anchored ? FAnchors.at(i) : FSeries->at(i), FSeries);
      const QRectF box = item->boundingRect();
      item->setPos(at.x() - box.width() / 2, at.y() - box.height() - 3);
      // A text is shown only while labels are on, the series is visible and its point lies in the
      // plot area; a 1-pixel margin keeps labels on points that sit on the edge.
      item->setVisible(shown && area.adjusted(-1, -1, 1, 1).contains(at));
    }
  }

 private:
  QXYSeries* FSeries;
  std::vector<QGraphicsSimpleTextItem*> FItems;
  QList<QPointF> FAnchors;  // where the texts go; empty: over the series' own points
};

}  // namespace

void ClearSeries(QChartView* view, int index) {
  if (QXYSeries* series = SeriesAt(view, index)) {
    series->clear();
    // The labels are cleared only when the series already has a label object, so clearing a plain
    // series does not create one.
    if (series->findChild<TPointLabels*>(QString(), Qt::FindDirectChildrenOnly)) TPointLabels::Of(series)->Set({}, false, {});
  }
}

void AddPoints(QChartView* view, int index, const std::vector<TChartPoint>& points) {
  QXYSeries* series = SeriesAt(view, index);
  if (series == nullptr) return;
  // The new points are appended to a copy of the list, which is handed over in a single replace
  // call. The axes are not refitted here, so the caller must call RescaleAxes.
  QList<QPointF> list = series->points();
  for (const TChartPoint& p : points) list.append(QPointF(p.X, p.Y));
  series->replace(list);
  SizeMarkers(series);
}

// Fits each axis to the points of the visible series drawn against it, with round tick values.
// The horizontal axis leaves a margin past the first and last points, so that their markers are
// drawn whole; the vertical ones leave room around the data.
void RescaleAxes(QChartView* view) {
  QChart* chart = view->chart();
  for (QAbstractAxis* abstractAxis : chart->axes()) {
    if (auto* log = qobject_cast<QLogValueAxis*>(abstractAxis)) {
      // Whole decades around the positive values.
      double low = std::numeric_limits<double>::infinity(), high = 0;
      bool positive = true;
      for (QAbstractSeries* series : chart->series()) {
        if (!series->isVisible() || !series->attachedAxes().contains(log)) continue;
        for (const QPointF& p : DrawnPoints(series)) {
          positive = positive && p.y() > 0;
          if (std::isfinite(p.y()) && p.y() > 0) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
          }
        }
      }
      // New values that a logarithmic scale cannot show bring the linear scale back.
      if (!positive) {
        SetLogarithmicY(view, false);
        return;
      }
      // With no positive values the range is 1 to 10.
      if (!(high > 0)) low = 1, high = 10;
      const double first = std::pow(10.0, std::floor(std::log10(low)));
      double last = std::pow(10.0, std::ceil(std::log10(high)));
      if (last <= first) last = first * 10;
      log->setRange(first, last);
      continue;
    }
    auto* axis = qobject_cast<QValueAxis*>(abstractAxis);
    if (axis == nullptr) continue;
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    // When no finite values are found, low stays above high and RoundAxisScale gives the range 0
    // to 1.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (QAbstractSeries* series : chart->series()) {
      if (!series->isVisible() || !series->attachedAxes().contains(axis)) continue;
      for (const QPointF& p : DrawnPoints(series)) {
        const double v = horizontal ? p.x() : p.y();
        if (!std::isfinite(v)) continue;
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    TAxisScale scale = RoundAxisScale(low, high, horizontal);
    if (!horizontal) {
      // A short chart (the residual chart) takes fewer ticks: labels closer than a line of text
      // would be drawn as "...".
      const double height = std::max(chart->plotArea().height(), view->height() * 0.55);
      const int most = std::max(3, static_cast<int>(height / 20));
      // The step is doubled until the ticks fit. For example, Min 0, Max 10 and Step 1 give 11
      // ticks; with at most 5 allowed, step 2 gives 6 and step 4 gives 3.5, so 4 is kept. First is
      // rounded up to a multiple of the new step, and the 1e-9 keeps a Min that is already on a
      // multiple.
      while (scale.Step > 0 && (scale.Max - scale.Min) / scale.Step + 1 > most) {
        scale.Step *= 2;
        scale.First = std::ceil(scale.Min / scale.Step - 1e-9) * scale.Step;
      }
    }
    // Ticks anchored at a round value, so that a margin past the ends does not move them.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(scale.First);
    axis->setTickInterval(scale.Step);
    axis->setRange(scale.Min, scale.Max);
    axis->setLabelFormat("%.6g");
  }
  // Labels of the new range may be wider: the axes take their room again.
  if (chart->layout()) chart->layout()->invalidate();
}

void ClearFitLines(QChartView* chart, QChartView* residualChart, int modelSeries, int comparisonSeries) {
  // The series are emptied before the axes are refitted, so the ranges follow only the data that
  // remain.
  for (int index : {modelSeries, comparisonSeries}) ClearSeries(chart, index);
  RescaleAxes(chart);
  if (residualChart) {
    for (int index : {0, 1}) ClearSeries(residualChart, index);
    SetSeriesShown(residualChart, 1, false);
    RescaleAxes(residualChart);
  }
}

void SetSeriesShown(QChartView* view, int index, bool shown) {
  if (QXYSeries* series = SeriesAt(view, index)) series->setVisible(shown);
}

void SetPointLabels(QXYSeries* series, const QStringList& texts, bool visible, const QList<QPointF>& anchors) {
  if (series != nullptr) TPointLabels::Of(series)->Set(texts, visible, anchors);
}

// For example, rows (1,5) and (3,7) with from 0 and to 4 give (0,5), (1,5), (3,5), (3,7), (4,7).
// The rows are used in the order given.
QList<QPointF> HeldValuesLine(const QList<QPointF>& rows, double from, double to) {
  QList<QPointF> line;
  if (rows.isEmpty()) return line;
  if (from < rows.front().x()) line << QPointF(from, rows.front().y());
  line << rows.front();
  for (qsizetype i = 1; i < rows.size(); ++i) line << QPointF(rows[i].x(), rows[i - 1].y()) << rows[i];
  if (to > rows.back().x()) line << QPointF(to, rows.back().y());
  return line;
}

void MatchXAxis(QChartView* from, QChartView* to) {
  const QList<QAbstractAxis*> source = from->chart()->axes(Qt::Horizontal), target = to->chart()->axes(Qt::Horizontal);
  if (source.isEmpty() || target.isEmpty()) return;
  auto* a = qobject_cast<QValueAxis*>(source.first());
  auto* b = qobject_cast<QValueAxis*>(target.first());
  if (a == nullptr || b == nullptr) return;
  // The tick settings are copied before the range, and only between value axes. Only the first
  // horizontal axis of each chart is used.
  b->setTickType(a->tickType());
  b->setTickAnchor(a->tickAnchor());
  b->setTickInterval(a->tickInterval());
  b->setRange(a->min(), a->max());
}

void SetAxisTitles(QChartView* view, const QString& xTitle, const QString& yTitle) {
  // Every horizontal axis gets xTitle, but only the left vertical axis gets yTitle; the title of a
  // right axis is left as it is.
  for (QAbstractAxis* axis : view->chart()->axes(Qt::Horizontal)) axis->setTitleText(xTitle);
  if (QAbstractAxis* left = LeftAxis(view->chart())) left->setTitleText(yTitle);
}

QString AxisCaption(const QString& linkText) {
  // For example, "3 - Temperature" gives "Temperature", while "A - b" and " - x" are not numbered
  // and come back whole, trimmed.
  const int dash = linkText.indexOf(" - ");
  bool numbered = false;
  if (dash > 0) linkText.left(dash).toInt(&numbered);
  return numbered ? linkText.mid(dash + 3).trimmed() : linkText.trimmed();
}

// Gives false when the chart has no left axis.
bool LogarithmicY(const QChartView* view) { return qobject_cast<QLogValueAxis*>(LeftAxis(view->chart())) != nullptr; }

void SetLogarithmicY(QChartView* view, bool logarithmic) {
  QChart* chart = view->chart();
  QAbstractAxis* old = LeftAxis(chart);
  // Does nothing when the axis is already of the kind asked for.
  if (old == nullptr || LogarithmicY(view) == logarithmic) return;
  const QList<QAbstractSeries*> all = chart->series();
  QList<QAbstractSeries*> attached;
  for (QAbstractSeries* series : all)
    if (series->attachedAxes().contains(old)) attached << series;
  if (logarithmic) {
    for (QAbstractSeries* series : attached) {
      // Only visible series are checked. A hidden series with values at or below zero is caught
      // later by RescaleAxes once it is shown, which then goes back to linear.
      if (!series->isVisible()) continue;
      for (const QPointF& p : DrawnPoints(series))
        if (!(p.y() > 0))
          throw std::runtime_error(Tr("Charts", "O eixo Y logarítmico só mostra valores positivos: a série '%1' "
                                                   "tem o valor %2 em x = %3.")
                                       .arg(series->name())
                                       .arg(p.y())
                                       .arg(p.x())
                                       .toStdString());
    }
  }
  QAbstractAxis* axis = nullptr;
  if (logarithmic) {
    auto* log = new QLogValueAxis(chart);
    log->setBase(10);
    log->setLabelFormat("%g");
    log->setMinorTickCount(8);
    axis = log;
  } else {
    axis = new QValueAxis(chart);
  }
  axis->setTitleText(old->titleText());
  // Every attached series is detached, hidden ones included, before the axis is removed. The chart
  // gives up ownership on removal, so the old axis is deleted here.
  for (QAbstractSeries* series : attached) series->detachAxis(old);
  chart->removeAxis(old);
  delete old;
  chart->addAxis(axis, Qt::AlignLeft);
  for (QAbstractSeries* series : attached) series->attachAxis(axis);
  // The new axis starts without a fitted range; this call fits it, and for a logarithmic axis it
  // may switch straight back to linear.
  RescaleAxes(view);
}

void RenderChart(QChartView* view, QPainter& painter, const QRectF& target) {
  QChart* chart = view->chart();
  const QSizeF shownSize = chart->size();
  // A hidden view is laid out at target's shape scaled to fit within 900 by 600; for example, a
  // 300 by 100 target gives 900 by 300.
  const QSizeF size = view->isVisible() ? QSizeF(view->size()) : target.size().scaled(QSizeF(900, 600), Qt::KeepAspectRatio);
  if (chart->size() != size) {
    chart->resize(size);
    if (chart->layout()) chart->layout()->activate();
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  view->scene()->render(&painter, target, chart->sceneBoundingRect());
  painter.restore();
  // Only a visible view gets its size back; a hidden one keeps the size used for drawing.
  if (view->isVisible() && chart->size() != shownSize) {
    chart->resize(shownSize);
    if (chart->layout()) chart->layout()->activate();
  }
}

void SaveChart(QChartView* view, const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  QChart* chart = view->chart();
  // A chart on a page not shown has not been laid out at its view's size yet.
  const QSize size = view->size().expandedTo(QSize(640, 420));
  const QSizeF shownSize = chart->size();
  if (chart->size() != QSizeF(size)) {
    chart->resize(size);
    if (chart->layout()) chart->layout()->activate();
  }
  // The destructor restores the shown size on every exit from this function, the throw at the end
  // included, but only for a view that is visible.
  struct Restore {
    QChart* Chart;
    QSizeF Size;
    bool Shown;
    ~Restore() {
      if (!Shown) return;
      Chart->resize(Size);
      if (Chart->layout()) Chart->layout()->activate();
    }
  } restore{chart, shownSize, view->isVisible()};
  // The source rectangle is read after the resize, so it covers the chart as laid out for the
  // file.
  const QRectF source = chart->sceneBoundingRect();
  auto draw = [&](QPainter& painter, const QRectF& target) {
    painter.setRenderHint(QPainter::Antialiasing);
    view->scene()->render(&painter, target, source);
  };
  bool ok = false;
  if (suffix == "svg") {
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(chart->title().isEmpty() ? QString("Parvela") : chart->title());
    QPainter painter;
    ok = painter.begin(&svg);
    if (ok) {
      draw(painter, QRectF(QPointF(0, 0), size));
      ok = painter.end();
    }
    // Success also requires the written file to be non-empty.
    ok = ok && QFileInfo(fileName).size() > 0;
  } else if (suffix == "pdf") {
    QPdfWriter pdf(fileName);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(150);
    QPainter painter;
    ok = painter.begin(&pdf);
    if (ok) {
      // The chart is scaled to the largest size that fits the landscape A4 page at 150 dots per
      // inch, keeping its shape.
      const QSize fitted = size.scaled(painter.viewport().size(), Qt::KeepAspectRatio);
      draw(painter, QRectF(QPointF(0, 0), fitted));
      ok = painter.end();
    }
  } else {
    // Any suffix other than svg or pdf falls to here. The image has twice the pixels at device
    // pixel ratio 2, so 640 by 420 is drawn at 1280 by 840; it is filled white first, because the
    // image's pixels are otherwise not set.
    QImage picture(size * 2, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    draw(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    ok = picture.save(fileName, "PNG");
  }
  if (!ok)
    throw std::runtime_error(Tr("Charts", "Não foi possível gravar o gráfico no arquivo '%1'.").arg(fileName).toStdString());
}
