// The charts of the model pages: building them, and the series operations the pages share.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

#include "fitengine.h"

class QWidget;
class TUiHost;

QT_BEGIN_NAMESPACE
class QChartView;
class QPainter;
class QRectF;
class QXYSeries;
QT_END_NAMESPACE

// One series of a chart: the first of a chart is drawn as points, the others as lines. Series
// flagged inactive stay hidden until their "Comparar com" box is checked.
struct TSeriesSpec {
  const char* Title;
  QColor Colour;
  bool Points;
  bool Active;
  bool RightAxis;
};

// A chart view that zooms with the wheel and a dragged rectangle, and whose context menu
// ("ChartMenu") resets the zoom, switches the Y axis between linear and logarithmic, and saves the
// chart as PNG, SVG or PDF under a name asked through host (no saving without a host).
QChartView* NewChart(const char* name, const QString& title, const std::vector<TSeriesSpec>& specs,
                     const QString& rightAxisTitle, QWidget* parent, TUiHost* host = nullptr);

// Gives to's horizontal axis the range and ticks of from's, so that charts drawn one above the
// other line up.
void MatchXAxis(QChartView* from, QChartView* to);

// Titles of the bottom and left axes.
void SetAxisTitles(QChartView* view, const QString& xTitle, const QString& yTitle);
// The caption of an axis link "N - caption" (the whole text when it has no number).
QString AxisCaption(const QString& linkText);

// Switches the left axis between linear and base-10 logarithmic scale. A logarithmic scale needs
// every visible value drawn against it to be positive: otherwise it throws std::runtime_error with
// a message for the user and the axis stays linear.
void SetLogarithmicY(QChartView* view, bool logarithmic);
bool LogarithmicY(const QChartView* view);

// Draws the chart into target on painter, laid out at target's size when its view is not shown.
void RenderChart(QChartView* view, QPainter& painter, const QRectF& target);

// Writes the chart to a file: the format follows the extension (.png, .svg or .pdf; anything else
// is written as PNG). Throws std::runtime_error naming the file when it cannot be written.
void SaveChart(QChartView* view, const QString& fileName);

// The series at index, or nullptr.
QXYSeries* SeriesAt(QChartView* view, int index);
// Empties a series and removes the texts drawn over its points.
void ClearSeries(QChartView* view, int index);
void AddPoints(QChartView* view, int index, const std::vector<TChartPoint>& points);
void SetSeriesShown(QChartView* view, int index, bool shown);
// Texts drawn above the points of a series (the dynamic profile's rate factors); visible false
// keeps them stored but hidden. Text i is drawn over anchors[i] when anchors are given (a line whose
// vertices are not the labelled points), otherwise over the series' point i.
void SetPointLabels(QXYSeries* series, const QStringList& texts, bool visible, const QList<QPointF>& anchors = {});
// The line of rows whose values each hold from the row's x until the next row's x, where it steps to
// that row's value: a horizontal then a vertical segment per row after the first. Before the first
// row the first value holds, after the last the last, as far as `from` and `to` reach past them.
QList<QPointF> HeldValuesLine(const QList<QPointF>& rows, double from, double to);
// Empties a fit's lines: the model and comparison series of chart, and the residuals (series 0 and
// 1, the comparison's hidden) of residualChart when given; the axes are fitted again.
void ClearFitLines(QChartView* chart, QChartView* residualChart, int modelSeries, int comparisonSeries);
// Fits each axis to the points of the visible series drawn against it, with round tick values.
void RescaleAxes(QChartView* view);
