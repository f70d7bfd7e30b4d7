// The model pages' handlers: set-up, fits, report, equation library and secondary models.
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <limits>

#include "axisscale.h"
#include "clicklabel.h"
#include "datastore.h"
#include "equationcheck.h"
#include "fitengine.h"
#include "tactioninterpreter.h"
#include "uihost.h"
#include "unit1.h"
#include "value.h"

namespace {

// Shown on an axis label while no column is chosen; it has no leading number, so PopUpColumnMenu
// ticks no item for it and a later column choice replaces it.
const char* const kNoColumn = "Selecione um parâmetro";

// Shorthands between std::string and QString; Qt converts both ways through UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string S(const QString& s) { return s.toStdString(); }

// The selected row of a list, or -1 when no item is selected.
int SelectedRow(const QListWidget* list) {
  // A current item whose selection was cleared counts as no selection, so the handlers that use
  // this refuse to act instead of taking a stale row.
  const QListWidgetItem* item = list->currentItem();
  return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

// The equation of a library list's item at a combo box's index; the combo boxes list the same
// equations in the same order.
QString LibraryEquation(const QListWidget* list, int index) {
  // An index out of range, including -1 from an empty combo box, gives an empty QString.
  if (index < 0 || index >= list->count()) return QString();
  return SplitEquationItem(list->item(index)->text()).Text;
}

// The name of a profile item "id|name|colcount-rowcount".
QString ProfileItemName(const QString& item) {
  // For "7|Leite|3-20", first is 1 and second is 7, so mid(2, 5) gives "Leite"; with no second bar
  // the name runs to the end, and with no bar at all the whole item comes back.
  const int first = item.indexOf('|');
  const int second = item.indexOf('|', first + 1);
  return second < 0 ? item.mid(first + 1) : item.mid(first + 1, second - first - 1);
}

// Every '&' is removed, doubled ones included.
QString WithoutAmpersands(QString text) { return text.remove('&'); }

// --- charts ------------------------------------------------------------------------------

QXYSeries* SeriesAt(QChartView* view, int index) {
  // Series are indexed in the order the chart holds them; an index out of range or a series that
  // is not an XY series gives nullptr.
  const QList<QAbstractSeries*> series = view->chart()->series();
  return index >= 0 && index < series.size() ? qobject_cast<QXYSeries*>(series[index]) : nullptr;
}

// Texts drawn above the points of one series, in the series' colour. Qt Charts can only label a
// point with its own coordinates; the dynamic profile labels each point with its rate factor. The
// texts are kept in the series' property "PointLabels", and "PointLabelsVisible" says whether
// they are shown.
class TPointLabels : public QObject {
 public:
  // Parented to the series, so the labels object dies with it; it repositions the texts whenever
  // the plot area, the range of any value axis present at construction, or the series' visibility
  // changes.
  explicit TPointLabels(QXYSeries* series) : QObject(series), FSeries(series) {
    QChart* chart = series->chart();
    connect(chart, &QChart::plotAreaChanged, this, &TPointLabels::Place);
    for (QAbstractAxis* axis : chart->axes())
      if (auto* values = qobject_cast<QValueAxis*>(axis)) connect(values, &QValueAxis::rangeChanged, this, &TPointLabels::Place);
    connect(series, &QAbstractSeries::visibleChanged, this, &TPointLabels::Place);
  }

  // At most one labels object per series: an existing direct child is reused, otherwise one is
  // made.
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
      // Numeric texts are redrawn with three significant digits: "0.123456" becomes "0.123" and
      // "12345.6" becomes "1.23e+04"; any other text is drawn as it is.
      auto* item = new QGraphicsSimpleTextItem(number ? QString::number(value, 'g', 3) : text, FSeries->chart());
      // darker(130) divides the colour's value by 1.3, so each label matches its series' hue but
      // is a shade deeper.
      item->setBrush(FSeries->color().darker(130));
      QFont font = item->font();
      font.setPointSize(7);
      item->setFont(font);
      // The high Z value stacks the texts over chart items with a lower Z.
      item->setZValue(20);
      FItems.push_back(item);
    }
    Place();
  }

  // Label i belongs to point i; each text is centred horizontally on its point and its bottom sits
  // 3 pixels above it. With a 30 by 10 box and a point at (200, 150), the text goes to (185, 137).
  void Place() {
    QChart* chart = FSeries->chart();
    const bool shown = FSeries->property("PointLabelsVisible").toBool() && FSeries->isVisible();
    const QRectF area = chart->plotArea();
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i) {
      QGraphicsSimpleTextItem* item = FItems[static_cast<size_t>(i)];
      // There can be more texts than points, for instance after the series was cleared; the extra
      // texts are hidden.
      if (i >= FSeries->count()) {
        item->setVisible(false);
        continue;
      }
      const QPointF at = chart->mapToPosition(FSeries->at(i), FSeries);
      const QRectF box = item->boundingRect();
      item->setPos(at.x() - box.width() / 2, at.y() - box.height() - 3);
      // The plot area is widened by one pixel so that points lying exactly on its edge keep their
      // labels.
      item->setVisible(shown && area.adjusted(-1, -1, 1, 1).contains(at));
    }
  }

 private:
  QXYSeries* FSeries;
  std::vector<QGraphicsSimpleTextItem*> FItems;
};

// Labels are only reset when a labels object already exists, so clearing a series never creates
// one; Set with an empty list deletes the texts.
void ClearSeries(QChartView* view, int index) {
  if (QXYSeries* series = SeriesAt(view, index)) {
    series->clear();
    if (series->findChild<TPointLabels*>(QString(), Qt::FindDirectChildrenOnly)) TPointLabels::Of(series)->Set({}, false);
  }
}

// The new points are appended to those already in the series and set in one replace call; an
// unknown index does nothing.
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
    // Starts from +infinity and -infinity; with no visible finite point these reach RoundAxisScale
    // unchanged.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (QAbstractSeries* abstractSeries : chart->series()) {
      auto* series = qobject_cast<QXYSeries*>(abstractSeries);
      // Hidden series and series drawn against another axis do not widen this axis.
      if (series == nullptr || !series->isVisible() || !series->attachedAxes().contains(axis)) continue;
      for (const QPointF& p : series->points()) {
        const double v = horizontal ? p.x() : p.y();
        // NaN and infinite coordinates are skipped, so a single bad value cannot stretch the axis.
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

// --- fitting -----------------------------------------------------------------------------

// The progress window of the desktop: nothing for the first moments, then a window with the
// evaluation count and a "Cancelar" button. Events are processed while it is shown, so that the
// button can be clicked; the window is application-modal, so nothing else can be.
class TQtFitProgress : public TFitProgressWindow {
 public:
  // The clock starts when the window object is made, so the delay counts from the start of the fit
  // that created it.
  TQtFitProgress(QWidget* owner, int delayMs) : FOwner(owner), FDelay(delayMs) { FClock.start(); }

  // Returns true to let the fit go on and false once Cancel was clicked; before the delay has
  // passed it returns true without showing anything or processing events.
  bool Step(int evaluations, int maxEvaluations) override {
    if (!FDialog) {
      if (FClock.elapsed() < FDelay) return true;
      // An already open modal window becomes the parent, so the dialog appears over it rather than
      // behind it.
      QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : FOwner;
      FDialog = std::make_unique<QProgressDialog>(parent);
      FDialog->setObjectName("FitProgress");
      FDialog->setWindowTitle("Ajuste do modelo");
      FDialog->setCancelButtonText("Cancelar");
      FDialog->setWindowModality(Qt::ApplicationModal);
      // With auto close and auto reset off, the dialog stays up and keeps its state when the value
      // reaches the maximum.
      FDialog->setAutoClose(false);
      FDialog->setAutoReset(false);
      FDialog->setMinimumDuration(0);
      FDialog->setMinimumWidth(340);
      FDialog->show();
    }
    // The maximum is at least 1, and the bar is clamped to it: with 1200 evaluations and a maximum
    // of 1000, the bar stands at 1000 while the label still reads 1200.
    FDialog->setMaximum(std::max(maxEvaluations, 1));
    FDialog->setValue(std::min(evaluations, FDialog->maximum()));
    FDialog->setLabelText(QString::fromUtf8("Ajustando o modelo...\nAvaliações: %1 (no máximo %2)")
                              .arg(evaluations)
                              .arg(maxEvaluations));
    // Processing events here is what lets a Cancel click register while the fit runs on this
    // thread.
    QCoreApplication::processEvents();
    return !FDialog->wasCanceled();
  }

 private:
  QWidget* FOwner;
  int FDelay;
  QElapsedTimer FClock;
  // Owning the dialog means it closes when this window is destroyed; FitAndReport does that right
  // after each fit.
  std::unique_ptr<QProgressDialog> FDialog;
};

// Swallows everything: parameter names are looked up on a scratch interpreter whose messages
// nobody must see.
class TSilentHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string&) override {}
  // Every question is answered as if declined.
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// The parameters of an equation in the order the fit gives them, found as the fit finds them but
// on an interpreter of its own. Empty when the equation cannot be run.
std::vector<std::string> ParameterNames(const std::string& equation, const std::vector<std::string>& symbols) {
  // A scratch interpreter and engine keep the form's variables and its shared engine untouched
  // while names are listed; any exception from either step gives an empty list.
  TSilentHost host;
  TActionInterpreter scratch(&host);
  TFitEngine engine(scratch);
  engine.MapperSymbols = symbols;
  // A differential equation drops x, y and x0 from the list and puts x0 first: ["x", "k", "y",
  // "x0", "r"] becomes ["x0", "k", "r"].
  const bool differential = RewriteBrackets(equation).find("y'") != std::string::npos;
  const std::string model = ModelText(equation);
  try {
    scratch.ClearVariables();
    engine.ListModelParams(model);
  } catch (const std::exception&) {
    return {};
  }
  std::vector<std::string> names = engine.EquationSymbols;
  if (differential) {
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n == "x" || n == "y" || n == "x0"; }),
                names.end());
    names.insert(names.begin(), "x0");
  }
  return names;
}

}  // namespace

std::unique_ptr<TFitProgressWindow> NewFitProgressWindow(QWidget* owner, int delayMs) {
  // The Qt implementation of the fit's progress callback window.
  return std::make_unique<TQtFitProgress>(owner, delayMs);
}

// Made on first use and bound to the form's Interpreter, which must exist by then; later calls
// return the same engine, so its symbols and any loaded dynamic profile persist from one fit to
// the next.
TFitEngine& TForm1::FitEngine() {
  if (!FFitEngine) FFitEngine = std::make_shared<TFitEngine>(*Interpreter);
  return *FFitEngine;
}

// --- column menu and axes ----------------------------------------------------------------

void TForm1::BuildColumnMenu(QMenu* parent, int depth, int clickDepth, const QString& text) {
  const int length = static_cast<int>(text.size());
  // 1-based positions; the character before position 1 counts as the first character itself.
  auto at = [&](int i) { return i >= 1 && i <= length ? text[i - 1] : QChar(); };
  // For "a&|b" the bar at position 3 follows '&', so no split happens and the name becomes "a|b"
  // once ampersands are removed.
  auto unescaped = [&](int i, QChar c) { return at(i) == c && at(i > 1 ? i - 1 : 1) != '&'; };

  int i = 1, s = 1;
  while (i <= length) {
    while (i <= length && !unescaped(i, '[') && !unescaped(i, '|')) ++i;
    const QString name = WithoutAmpersands(text.mid(s - 1, i - s).trimmed());

    QAction* item = nullptr;
    if (depth != clickDepth) {
      // Duplicate names are merged only off the click depth; two columns with the same name stay
      // two items.
      for (QAction* existing : parent->actions())
        if (existing->text() == name) item = existing;
    }
    if (item == nullptr) {
      item = new QAction(name, parent);
      item->setData(-1);
      if (depth == clickDepth) {
        item->setData(static_cast<int>(parent->actions().size()));
        item->setCheckable(true);
        // One action group per menu, which Qt makes exclusive by default, so ticking one column
        // unticks the rest.
        auto* group = parent->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (group == nullptr) group = new QActionGroup(parent);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { RunAction([this, item] { ColumnMenuItemClick(item); }); });
      }
      parent->addAction(item);
    }

    if (unescaped(i, '[')) {
      const int open = i;
      int nesting = 0;
      // Bracket depth is counted so that nested lists stay whole. An unclosed '[' runs to the end
      // of the text: for "b[c", i ends at 4 and the sub-text is "c".
      for (; i <= length; ++i) {
        if (at(i) == '[') ++nesting;
        if (at(i) == ']' && --nesting == 0) break;
      }
      // Every sub-menu, at any depth, is parented to PopupMenu3, which is what lets
      // ClearColumnMenu delete them all as its direct children.
      if (item->menu() == nullptr) item->setMenu(new QMenu(PopupMenu3));
      BuildColumnMenu(item->menu(), depth + 1, clickDepth, text.mid(open, std::min(i, length + 1) - open - 1));
    }
    while (at(i) != '|' && i < length) ++i;
    ++i;
    s = i;
  }
}

namespace {

// Empties the column menu, its sub-menus and its radio group.
void ClearColumnMenu(QMenu* menu) {
  // Sub-menus and the radio group are deleted first; clear() then removes the menu's own actions.
  for (QMenu* sub : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete sub;
  for (QActionGroup* group : menu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly)) delete group;
  menu->clear();
}

}  // namespace

void TForm1::ColumnMenuItemClick(QAction* item) {
  if (AxisTargetLabel == nullptr) return;
  // Data holds the zero-based column index, so an item with data 2 and text "pH" writes "3 - pH".
  AxisTargetLabel->setText(QString::number(item->data().toInt() + 1) + " - " + WithoutAmpersands(item->text()));
  const QString name = AxisTargetLabel->objectName();
  // The label that was clicked decides which page is redrawn: the primary page uses the profile id
  // shown in Data02ID and is skipped when that id is not a number, the secondary page uses kind 3,
  // and every other label uses the models page.
  if (name == "Label59" || name == "Label60") {
    bool ok = false;
    const int pid = Data02ID->text().toInt(&ok);
    if (ok) PlotProfileData(pid, 2);
  } else if (name == "XAxis2" || name == "YAxis2") {
    PlotProfileData(SourceProfileId, 3);
  } else {
    PlotProfileData(SourceProfileId, 1);
  }
}

// Axis labels read "<column number> - <column name>"; the menu's column items hold their index.
void TForm1::PopUpColumnMenu(TClickLabel* target) {
  AxisTargetLabel = target;
  bool numbered = false;
  // "3 - pH" gives chosen = 2; a label without a leading number leaves numbered false.
  const int chosen = target->text().section(" - ", 0, 0).toInt(&numbered) - 1;
  // Unticking first, so that the group's one ticked item is always the one ticked last.
  for (QAction* item : PopupMenu3->actions()) item->setChecked(false);
  // Only top-level checkable items are compared, because those are the column choices
  // BuildColumnMenu makes at click depth 1.
  for (QAction* item : PopupMenu3->actions())
    if (numbered && item->isCheckable() && item->data().toInt() == chosen) item->setChecked(true);
  PopupMenu3->popup(QCursor::pos());
}

void TForm1::XAxisClick() {
  PopUpColumnMenu(XAxis);
}

void TForm1::YAxisClick() {
  PopUpColumnMenu(YAxis);
}

void TForm1::Label59Click() {
  PopUpColumnMenu(Label59);
}

void TForm1::Label60Click() {
  PopUpColumnMenu(Label60);
}

void TForm1::XAxis2Click() {
  PopUpColumnMenu(XAxis2);
}

void TForm1::YAxis2Click() {
  PopUpColumnMenu(YAxis2);
}

// --- data source -------------------------------------------------------------------------

// Kind 1 is the DataSource combo box ("Modelos"), 2 the list ListBox3 ("Primários"), 3 the list
// DataSec ("Secundário"). Returns false when nothing was chosen.
bool TForm1::ChooseSource(int index, int kind) {
  // The previous choice is cleared before the index is checked, so even a refused choice leaves no
  // column menu, mapping or source id behind.
  QLabel* xLabel = kind == 3 ? XAxis2 : XAxis;
  QLabel* yLabel = kind == 3 ? YAxis2 : YAxis;
  ClearColumnMenu(PopupMenu3);
  xLabel->setText(QString::fromUtf8(kNoColumn));
  yLabel->setText(QString::fromUtf8(kNoColumn));
  SourceProfileId = -1;
  Mapper->setRowCount(0);
  // ProfileParams holds pairs: the id at 2*index and the column text at 2*index+1, so index 2
  // reads entries 4 and 5.
  if (index < 0 || 2 * static_cast<size_t>(index) + 1 >= ProfileParams.size()) return false;

  const QString params = Q(ProfileParams[2 * static_cast<size_t>(index) + 1]);
  const int pid = TextToInt(ProfileParams[2 * static_cast<size_t>(index)]);
  QString name;
  if (kind == 1) {
    name = DataSource->itemText(index);
    // Everything from the last " - " on is cut: "Leite - A - 2" gives "Leite - A"; with no " - ",
    // left(-1) keeps the whole text.
    name = name.left(name.lastIndexOf(" - "));
  } else {
    name = ProfileItemName((kind == 2 ? ListBox3 : DataSec)->item(index)->text());
  }
  QLabel* idLabel = kind == 2 ? Data02ID : kind == 3 ? Label40 : nullptr;
  QLabel* nameLabel = kind == 2 ? Label22 : kind == 3 ? Label39 : nullptr;

  BuildColumnMenu(PopupMenu3, 1, 1, params);
  const QList<QAction*> items = PopupMenu3->actions();
  // Only top-level items count as columns.
  if (items.size() < 2) {
    // Fitting needs an X and a Y column.
    ClearColumnMenu(PopupMenu3);
    if (idLabel) idLabel->setText("--");
    if (nameLabel) nameLabel->setText("--");
    FHost.ShowMessage("O perfil de dados '" + S(name) +
                      "' tem só uma coluna. Escolha um perfil com pelo menos duas colunas: uma para o eixo X e "
                      "outra para o eixo Y.");
    return false;
  }

  SourceProfileId = pid;
  if (idLabel) idLabel->setText(QString::number(pid));
  if (nameLabel) nameLabel->setText(name);
  // The first two columns become the default X and Y axes.
  const QString xCaption = "1 - " + WithoutAmpersands(items[0]->text());
  const QString yCaption = "2 - " + WithoutAmpersands(items[1]->text());
  xLabel->setText(xCaption);
  yLabel->setText(yCaption);
  if (kind == 2) {
    Label59->setText(xCaption);
    Label60->setText(yCaption);
  }

  // Columns past the 25th have no default symbol: the user types one in, or the column stays
  // out of the model.
  const std::vector<std::string> symbols = DefaultSymbolsFor(static_cast<int>(items.size()));
  Mapper->setRowCount(static_cast<int>(items.size()));
  for (int j = 0; j < static_cast<int>(items.size()); ++j) {
    auto* key = new QTableWidgetItem(WithoutAmpersands(items[j]->text()));
    // The column name cannot be edited; only the symbol in column 1 can.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    Mapper->setItem(j, 0, key);
    Mapper->setItem(j, 1, new QTableWidgetItem(Q(symbols[static_cast<size_t>(j)])));
  }
  PlotProfileData(pid, kind);
  return true;
}

void TForm1::DataSourceChange() { ChooseSource(DataSource->currentIndex(), 1); }

void TForm1::ListBox3DblClick() { ChooseSource(SelectedRow(ListBox3), 2); }

void TForm1::DataSecDblClick() { ChooseSource(SelectedRow(DataSec), 3); }

// --- drawing a profile -------------------------------------------------------------------

void TForm1::PlotProfileData(int pid, int kind) {
  // Kind 4 is the dynamic profile's source data on the secondary chart: it is drawn into series 1
  // and clears series 1 to 3, keeping series 0, while kind 3 clears all four series.
  QChartView* chart = kind == 1 ? Chart2 : kind == 2 ? Chart1 : Chart3;
  const QLabel* xLabel = kind == 1 ? XAxis : kind == 2 ? Label59 : XAxis2;
  const QLabel* yLabel = kind == 1 ? YAxis : kind == 2 ? Label60 : YAxis2;
  const std::vector<int> cleared = kind <= 2 ? std::vector<int>{0, 1} : kind == 3 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{1, 2, 3};
  const int drawn = kind == 4 ? 1 : 0;
  for (int index : cleared) ClearSeries(chart, index);
  RescaleAxes(chart);
  // A negative id only clears the chart.
  if (pid < 0) return;

  int xIndex = 0, yIndex = 0;
  if (!AxisColumnIndex(S(xLabel->text()), xIndex) || !AxisColumnIndex(S(yLabel->text()), yIndex)) {
    FHost.ShowMessage("Escolha as colunas dos eixos X e Y.");
    return;
  }
  const TProfileData data = FStore.LoadProfileData(pid);
  const int columns = static_cast<int>(data.Columns.size());
  if (xIndex >= columns || yIndex >= columns) {
    FHost.ShowMessage("O perfil de dados '" + data.Name + "' tem " + IntToText(columns) + " colunas; os eixos indicam as colunas " +
                      IntToText(xIndex + 1) + " e " + IntToText(yIndex + 1) + ".");
    return;
  }
  std::vector<TChartPoint> points;
  // A row shorter than the axis column gives an empty cell, which then goes through the same
  // number conversion as any other cell.
  for (size_t r = 0; r < data.Rows.size(); ++r) {
    double xy[2] = {0, 0};
    const int cols[2] = {xIndex, yIndex};
    for (int k = 0; k < 2; ++k) {
      const size_t c = static_cast<size_t>(cols[k]);
      const std::string cell = c < data.Rows[r].size() ? data.Rows[r][c] : std::string();
      try {
        xy[k] = static_cast<double>(TextToReal(cell));
      } catch (const ConversionError&) {
        // The first cell that is not a number stops the plot, naming its 1-based row and column,
        // and nothing is drawn.
        FHost.ShowMessage("Valor não numérico no perfil de dados '" + data.Name + "', linha " + IntToText(int64_t(r) + 1) +
                          ", coluna " + IntToText(cols[k] + 1) + " (" + data.Columns[c] + "): '" + cell + "'");
        return;
      }
    }
    points.push_back({xy[0], xy[1], ""});
  }
  AddPoints(chart, drawn, points);
  // The source data has no per-point labels, so any labels left on series 1 from a prepared
  // profile are removed and hidden.
  if (kind == 4) TPointLabels::Of(SeriesAt(chart, 1))->Set({}, false);
  RescaleAxes(chart);
}

// --- fitting -----------------------------------------------------------------------------

namespace {

// The Mapper's symbols in column order, trimmed. A symbol that the script language would not
// read as a variable name is refused here, naming its row, rather than failing inside the fit.
std::vector<std::string> MapperSymbols(const QTableWidget* mapper, TActionInterpreter& interpreter) {
  // An empty symbol is accepted and leaves its column out. Otherwise "k2" and "_t" pass, while
  // "K", "2k", "and", and any name the interpreter knows as a function are refused.
  std::vector<std::string> symbols;
  for (int row = 0; row < mapper->rowCount(); ++row) {
    const std::string s = S(TForm1::GridCell(mapper, 1, row).trimmed());
    bool ok = s.empty() || s[0] == '_' || (s[0] >= 'a' && s[0] <= 'z');
    for (char c : s) ok = ok && (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    ok = ok && (s.empty() || (s != "and" && s != "or" && interpreter.FindFunction(s) < 0));
    if (!ok)
      throw std::runtime_error("Mapeamento, linha " + IntToText(row + 1) + " (" + S(TForm1::GridCell(mapper, 0, row)) +
                               "): '" + s +
                               "' não serve de variável. Use letras minúsculas, algarismos e _, começando por uma "
                               "letra ou _, e nenhum nome de função.");
    symbols.push_back(s);
  }
  return symbols;
}

// The starting values of the settings page's list, in order; a value that is not a number stops
// the fit with a message that names it.
std::vector<double> StartValueList(const QListWidget* list) {
  // Start values are read in list order and matched to parameters by position in FitAndReport.
  std::vector<double> values;
  for (int i = 0; i < list->count(); ++i) {
    const std::string text = S(list->item(i)->text().trimmed());
    try {
      values.push_back(static_cast<double>(TextToReal(text)));
    } catch (const ConversionError&) {
      throw std::runtime_error("O " + IntToText(i + 1) + "º valor inicial dos parâmetros ('" + text +
                               "', em Opções e Configurações) não é um número.");
    }
    // A text that converts but ends up infinite or NaN as a double is refused too.
    if (!std::isfinite(values.back()))
      throw std::runtime_error("O " + IntToText(i + 1) + "º valor inicial dos parâmetros ('" + text + "') é grande demais.");
  }
  return values;
}

// The chart and the two axis labels of one fitting page.
struct TAxisLabels {
  QChartView* Chart;
  const QLabel* X;
  const QLabel* Y;
};

}  // namespace

void TForm1::FitAndReport(int kind, int seriesIndex, QCheckBox* compare, QComboBox* with, int comparisonSeries) {
  // The progress window processes events, so a second click could otherwise start a fit inside a
  // running one; Busy resets the flag on every exit, exceptions included.
  if (FFitting) return;
  struct Busy {
    bool& Flag;
    explicit Busy(bool& flag) : Flag(flag) { Flag = true; }
    ~Busy() { Flag = false; }
  };
  bool fitted = false;
  {
    Busy busy(FFitting);
    const TAxisLabels page = kind == 1   ? TAxisLabels{Chart2, XAxis, YAxis}
                             : kind == 2 ? TAxisLabels{Chart1, Label59, Label60}
                                         : TAxisLabels{Chart3, XAxis2, YAxis2};
    // What the fit reads is checked before anything of an earlier fit is cleared.
    if (const std::string problem = EquationSyntaxProblem(S(Equation->text())); !problem.empty()) {
      FHost.ShowError(problem);
      return;
    }
    // These two steps can throw with a message before anything of the earlier fit is cleared.
    const std::vector<double> starts = StartValueList(ListBox1);
    TFitRequest base;
    base.Symbols = MapperSymbols(Mapper, *Interpreter);
    const TProfileData profile = FStore.LoadProfileData(SourceProfileId);
    base.Data = TDataTable{profile.Columns, profile.Rows};
    base.XAxisCaption = S(page.X->text());
    base.YAxisCaption = S(page.Y->text());

    // Old parameter lines, the result grid, and the model and comparison series are cleared before
    // the new runs.
    Parametros->clear();
    ResData->setRowCount(1);
    ResData->setColumnCount(7);
    ResData->clearContents();
    for (int index : {seriesIndex, comparisonSeries}) ClearSeries(page.Chart, index);
    RescaleAxes(page.Chart);

    // One equation's fit; false when it did not end with a result (the message is shown).
    auto fit = [&](const QString& equation, int series, TFitReport& report, const std::string& what) {
      if (const std::string problem = EquationSyntaxProblem(S(equation)); !problem.empty()) {
        FHost.ShowError(what + problem);
        return false;
      }
      TFitRequest request = base;
      request.Equation = S(equation);
      request.SeriesIndex = series;
      // Start values pair with the parameter order: names ["a", "b", "c"] and starts [0.5, 2] set
      // a = 0.5 and b = 2, and leave c to the engine.
      if (!starts.empty()) {
        const std::vector<std::string> names = ParameterNames(request.Equation, request.Symbols);
        for (size_t k = 0; k < names.size() && k < starts.size(); ++k) request.StartValues[names[k]] = starts[k];
      }
      std::unique_ptr<TFitProgressWindow> window =
          FProgressFactory ? FProgressFactory() : NewFitProgressWindow(this);
      report = FitEngine().RunFit(request, [&window](int evaluations, int maxEvaluations) {
        return window->Step(evaluations, maxEvaluations);
      });
      // The dialog is closed before any message below is shown.
      window.reset();
      // The engine is shared, so after a comparison fit this holds the comparison equation's
      // symbols.
      EquationSymbols = FitEngine().EquationSymbols;
      switch (report.Status) {
        case TFitStatus::Ok:
          for (const std::string& warning : report.Warnings) FHost.ShowMessage(warning);
          return true;
        case TFitStatus::Cancelled:
          FHost.ShowMessage("Ajuste cancelado. Nenhum resultado foi gravado.");
          return false;
        default:
          FHost.ShowError(what + report.Error);
          return false;
      }
    };

    TFitReport main;
    // If the main fit fails, the page stays cleared and nothing is reported.
    if (!fit(Equation->text(), seriesIndex, main, "")) return;
    TFitReport comparison;
    bool withComparison = compare->isChecked() && with->currentIndex() >= 0;
    if (withComparison) {
      const QString equation = LibraryEquation(Eq01, with->currentIndex());
      if (!fit(equation, comparisonSeries, comparison, "Comparação: ")) {
        // Cancelling the comparison discards the main result too; any other comparison failure
        // just drops the comparison.
        if (comparison.Status == TFitStatus::Cancelled) return;
        withComparison = false;
      }
    }

    // Both runs are complete: now the page and the report show them.
    for (const TFitReport* report : {&main, withComparison ? &comparison : nullptr}) {
      if (report == nullptr) continue;
      AddPoints(page.Chart, report->ModelSeries, report->Main.Points);
      for (const std::string& line : report->Parametros) {
        auto* item = new QListWidgetItem(Q(line), Parametros);
        item->setToolTip(ReportItemToolTip(item->text()));
      }
      const auto& grid = report->ResData;
      ResData->clearContents();
      ResData->setRowCount(static_cast<int>(grid.size()));
      // An empty grid keeps seven columns; SetGridCell takes the column before the row.
      ResData->setColumnCount(grid.empty() ? 7 : static_cast<int>(grid[0].size()));
      for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c)
          if (!grid[r][c].empty()) SetGridCell(ResData, static_cast<int>(c), static_cast<int>(r), Q(grid[r][c]));
    }
    RescaleAxes(page.Chart);
    fitted = true;
  }
  // Called after Busy has gone out of scope, so FFitting is already false.
  if (fitted) Label31Click();
}

void TForm1::Label27Click() {
  if (SourceProfileId == -1) {
    FHost.ShowMessage("Selecione um perfil de dados");
    return;
  }
  // Models page: the model goes into series 1 and the comparison into series 2.
  FitAndReport(1, 1, CheckBox1, ComboBox1, 2);
}

void TForm1::Label63Click() {
  // "--" in Data02ID means no primary profile has been chosen.
  if (Data02ID->text() == "--" || SourceProfileId == -1) {
    FHost.ShowMessage("Selecione um perfil de dados");
    return;
  }
  if (EqID2->text() == "--") {
    FHost.ShowMessage("Selecione uma equação");
    return;
  }
  FitAndReport(2, 1, CheckBox3, ComboBox5, 2);
}

void TForm1::Label49Click() {
  if (SelectedRow(DataSec) < 0 || SourceProfileId == -1) {
    FHost.ShowMessage("Selecione um perfil de dados");
    return;
  }
  if (EqSec->currentIndex() < 0) {
    FHost.ShowMessage("Selecione uma equação");
    return;
  }
  if (CheckBox4->isChecked() && EqProf->currentIndex() < 0) {
    FHost.ShowMessage("Selecione uma equação de perfil dinâmico");
    return;
  }
  // The equation is read from Eq01 at EqSec's index; it is fitted into series 2, and the
  // comparison into series 3.
  Equation->setText(LibraryEquation(Eq01, EqSec->currentIndex()));
  FitAndReport(3, 2, CheckBox2, ComboBox3, 3);
}

// --- secondary models --------------------------------------------------------------------

void TForm1::EqSecChange() {
  // Shows the chosen secondary equation in the edit box.
  if (EqSec->currentIndex() >= 0) Equation->setText(LibraryEquation(Eq02, EqSec->currentIndex()));
}

void TForm1::DataProfChange() {
  if (SelectedRow(DataSec) < 0) {
    FHost.ShowMessage("Selecione um perfil de dados");
    return;
  }
  const int k = DataProf->currentIndex();
  // Only an index that has its pair in ProfileParams is plotted.
  if (k >= 0 && 2 * static_cast<size_t>(k) < ProfileParams.size())
    PlotProfileData(TextToInt(ProfileParams[2 * static_cast<size_t>(k)]), 4);
}

void TForm1::EqProfChange() {
  const int k = DataProf->currentIndex();
  if (SelectedRow(DataSec) < 0 || k < 0 || 2 * static_cast<size_t>(k) >= ProfileParams.size()) {
    FHost.ShowMessage("Selecione um perfil de dados e uma fonte de dados para perfil dinâmico");
    return;
  }
  // The profile id is passed as the text stored in ProfileParams.
  PrepareDynamicProfile(ProfileParams[2 * static_cast<size_t>(k)]);
}

bool TForm1::PrepareDynamicProfile(const std::string& pid) {
  // Fetched once, before any clearing: the same series object receives the points and labels
  // below.
  QXYSeries* perfil = SeriesAt(Chart3, 1);
  // Whatever goes wrong, no half-prepared or earlier profile stays loaded.
  auto refuse = [&](const std::string& message) {
    FitEngine().ClearDynamicProfile();
    ClearSeries(Chart3, 1);
    RescaleAxes(Chart3);
    FHost.ShowMessage(message);
    return false;
  };
  if (EqProf->currentIndex() < 0) return refuse("Selecione uma equação de perfil dinâmico");
  const TProfileData profile = FStore.LoadProfileData(TextToInt(pid));
  const int columns = static_cast<int>(profile.Columns.size());
  // Each mapped variable needs a column: with 3 Mapper rows, a 2-column profile is refused.
  if (columns < Mapper->rowCount())
    return refuse("O perfil dinâmico '" + profile.Name + "' tem " + IntToText(columns) +
                  (columns == 1 ? " coluna" : " colunas") + ", menos que as " + IntToText(Mapper->rowCount()) +
                  " do perfil ajustado: cada variável do mapeamento precisa de uma coluna. Nada foi carregado.");

  TDynamicProfileRequest request;
  request.Data = TDataTable{profile.Columns, profile.Rows};
  request.ProfileEquation = S(LibraryEquation(Eq02, EqProf->currentIndex()));
  request.Symbols = MapperSymbols(Mapper, *Interpreter);
  int yIndex = 1;
  // The Y caption is passed only when YAxis2 names a column.
  if (AxisColumnIndex(S(YAxis2->text()), yIndex)) request.YAxisCaption = S(YAxis2->text());

  // The edit box shows the profile equation while it is evaluated.
  const QString saved = Equation->text();
  Equation->setText(Q(request.ProfileEquation));
  const TDynamicProfileResult result = FitEngine().PrepareDynamicProfile(request);
  // Restored straight after the call, whether or not it succeeded.
  Equation->setText(saved);
  if (!result.Ok) return refuse("Perfil dinâmico '" + profile.Name + "': " + result.Error + ". Nada foi carregado.");

  // Cleared first, because AddPoints appends.
  ClearSeries(Chart3, 1);
  AddPoints(Chart3, 1, result.Points);
  QStringList labels;
  // One label per point, in order, matching how Place pairs text i with point i.
  for (const TChartPoint& p : result.Points) labels << Q(p.Label);
  TPointLabels::Of(perfil)->Set(labels, true);
  RescaleAxes(Chart3);
  return true;
}

// --- equation library --------------------------------------------------------------------

void TForm1::Label25Click() {
  std::string name = S(Eq01Name->text());
  const std::string id = S(Eq01ID->text());
  int replaceId = -1;
  // An overwrite keeps the loaded name and id. Declining it, or having no loaded equation, asks
  // for a new name, and a cancelled or blank answer saves nothing.
  if (id != "--" && FHost.ConfirmYesNo("Deseja sobrescrever a equação?", "Confirmação")) {
    replaceId = TextToInt(id);
  } else {
    std::string answer;
    name = FHost.InputQuery("Informe um título para a equação", "Nome da equação", answer)
               ? S(Q(answer).trimmed())
               : std::string();
  }
  if (name.empty()) return;
  const int newId = FStore.SaveEquation(name, S(Equation->text()), replaceId);
  // The loaded equation now lives under its new id: a second overwrite replaces this one.
  if (replaceId >= 0) Eq01ID->setText(QString::number(newId));
  // Both libraries are reloaded so every list shows the saved equation.
  LoadEquationLists(Eq01);
  LoadEquationLists(Eq02);
  FHost.ShowMessage("Equação cadastrada com sucesso!");
}

void TForm1::Label26Click() {
  const int row = SelectedRow(Eq01);
  if (row < 0) {
    FHost.ShowMessage("Selecione uma equação antes de excluir.");
    return;
  }
  // Item text is split into id, name and equation.
  const TEquationItemParts parts = SplitEquationItem(Eq01->item(row)->text());
  if (!FHost.ConfirmYesNo("Deseja excluir a equação '" + S(parts.Name) + "'? Não será possível recuperá-la.",
                          "Confirmação de exclusão"))
    return;
  FStore.DeleteEquation(TextToInt(S(parts.Id)));
  LoadEquationLists(Eq01);
  LoadEquationLists(Eq02);
  // Compared as text; if the deleted equation is the one loaded, its id and name labels go back to
  // "--", so a later save cannot offer to overwrite it.
  if (Eq01ID->text() == parts.Id) {
    Eq01ID->setText("--");
    Eq01Name->setText("--");
  }
  FHost.ShowMessage("Equação excluida com sucesso!");
}
