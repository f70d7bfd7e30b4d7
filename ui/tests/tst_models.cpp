// The model pages driven as a user would, on a database with the example library and profiles:
// data source and mapping, axis menus, fits with and without comparison, the report, the
// equation library commands, the secondary page with a dynamic profile, the parameter tables and
// their start-value search, the equation checks before fits, saves and dynamic profiles, long
// equations, the choice of another database file, and the progress window's cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtCharts/QLogValueAxis>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "clicklabel.h"
#include "databasestore.h"
#include "programtest.h"
#include "support.h"
#include "tdatabase.h"
#include "tactioninterpreter.h"
#include "charts.h"
#include "developmentpage.h"
#include "equationlibrary.h"
#include "dataentrypage.h"
#include "gridtable.h"
#include "helppage.h"
#include "mainwindow.h"
#include "parametertable.h"
#include "predictionpanel.h"
#include "equationcheck.h"
#include <sqlite3.h>
#include "primarymodelspage.h"
#include "profilecatalog.h"
#include "fitresults.h"
#include "reportpage.h"
#include "reportpdf.h"
#include "reporttext.h"
#include "texttable.h"
#include "secondarymodelspage.h"
#include "settingspage.h"
#include "translations.h"
#include "value.h"

namespace {

// Beside the examples (profiles 1 and 2, equations 1 to 8): a one-column profile, a small exact
// line with a third column, a profile with a cell that is not a number, and one 27 columns wide.
std::string ExtraProfiles() {
  std::string sql =
      "INSERT INTO perfis VALUES(3,3,1,'Uma coluna','Só');"
      "INSERT INTO dados(pid,rid,fid,c01) VALUES(1001,1,3,1),(1002,2,3,2),(1003,3,3,3);"
      "INSERT INTO perfis VALUES(4,5,3,'Reta','A|B|C');"
      "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(1011,1,4,0,3,0),(1012,2,4,1,5,1),(1013,3,4,2,7,4),"
      "(1014,4,4,3,9,9),(1015,5,4,4,11,16);"
      "INSERT INTO perfis VALUES(5,3,2,'Com texto','Tempo|Temperatura');"
      "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(1021,1,5,0,10),(1022,2,5,1,'quente'),(1023,3,5,2,12);";
  std::string params, columns, values;
  for (int c = 1; c <= 27; ++c) {
    params += (c > 1 ? "|" : "") + std::string("K") + std::to_string(c);
    columns += (c < 10 ? ",c0" : ",c") + std::to_string(c);
    values += "," + std::to_string(c);
  }
  sql += "INSERT INTO perfis VALUES(6,1,27,'Larga','" + params + "');";
  sql += "INSERT INTO dados(pid,rid,fid" + columns + ") VALUES(1031,1,6" + values + ");";
  return sql;
}

QXYSeries* Series(QChartView* view, int index) { return qobject_cast<QXYSeries*>(view->chart()->series().at(index)); }

QList<QPointF> Points(QChartView* view, int index) { return Series(view, index)->points(); }

QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QString Cell(const QTableWidget* grid, int col, int row) { return GridCell(grid, col, row); }

// The value of a report line "@name = value"; NaN when there is no such line after `from`.
double ReportValue(const QStringList& lines, const QString& name, int from = 0) {
  for (int i = from; i < lines.size(); ++i)
    if (lines[i].startsWith("@" + name + " = ")) return lines[i].mid(name.size() + 4).toDouble();
  return std::nan("");
}

// The point of a curve at x, or NaN.
double CurveAt(const QList<QPointF>& curve, double x) {
  for (const QPointF& p : curve)
    if (qFuzzyCompare(1 + p.x(), 1 + x)) return p.y();
  return std::nan("");
}

// A smooth model line: at least 200 points, x increasing, no gap wider than 1/199 of the range.
void ExpectSmoothCurve(const QList<QPointF>& curve) {
  QVERIFY2(curve.size() >= 200, qPrintable(QString::number(curve.size())));
  const double span = curve.last().x() - curve.first().x();
  for (int i = 1; i < curve.size(); ++i) {
    QVERIFY(curve[i].x() > curve[i - 1].x());
    QVERIFY(curve[i].x() - curve[i - 1].x() <= span / 199 * (1 + 1e-9));
  }
}

// The line passes through the model value of every data row of the result grid (X in column 4,
// the model in column 6, rows 1 .. rows).
void ExpectCurveThroughGrid(const QList<QPointF>& curve, const QTableWidget* grid, int rows) {
  for (int r = 1; r <= rows; ++r) {
    const double x = grid->item(r, 4)->text().toDouble(), model = grid->item(r, 6)->text().toDouble();
    const double y = CurveAt(curve, x);
    QVERIFY2(std::abs(y - model) <= 1e-9 * std::max(1.0, std::abs(model)),
             qPrintable(QString("x = %1: %2 against %3").arg(x).arg(y).arg(model)));
  }
}

// The texts of the visible labels drawn over a chart's points.
QStringList VisiblePointLabels(QChartView* view) {
  QStringList out;
  for (QGraphicsItem* item : view->chart()->childItems())
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible()) out << text->text();
  return out;
}

// A progress window that cancels at a given step of a given fit and counts what it saw.
struct TScriptedProgress {
  int Fits = 0;
  int Steps = 0;
  int CancelFit = 0;   // 1-based fit to cancel, 0 never
  int CancelStep = 3;  // at this step of that fit

  TMainWindow::ProgressFactory Factory() {
    return [this] {
      struct Window : TFitProgressWindow {
        TScriptedProgress& Owner;
        int Fit;
        int Step_ = 0;
        Window(TScriptedProgress& owner, int fit) : Owner(owner), Fit(fit) {}
        bool Step(int, int) override {
          ++Owner.Steps;
          return !(Fit == Owner.CancelFit && ++Step_ >= Owner.CancelStep);
        }
      };
      return std::unique_ptr<TFitProgressWindow>(new Window(*this, ++Fits));
    };
  }
};

}  // namespace

class TestModels : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScriptedHost> FHost;
  std::unique_ptr<TTestDatabase> FDatabase;
  std::unique_ptr<TDatabaseStore> FStore;
  std::unique_ptr<TMainWindow> FForm;
  QStringList FOpened;
  TScriptedProgress FProgress;

  int SourceIndex(int pid) {
    for (size_t k = 0; k + 1 < FForm->Profiles().Params().size(); k += 2)
      if (FForm->Profiles().Params()[k] == std::to_string(pid)) return static_cast<int>(k / 2);
    return -1;
  }
  QStringList MapperRows() {
    QStringList out;
    for (int r = 0; r < FForm->developmentPage->mappingTable->rowCount(); ++r) out << Cell(FForm->developmentPage->mappingTable, 0, r) + "=" + Cell(FForm->developmentPage->mappingTable, 1, r);
    return out;
  }
  static QStringList TableNames(const TParameterTable* table) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) out << table->item(r, TParameterTable::NameColumn)->text();
    return out;
  }
  static int TableRow(const TParameterTable* table, const QString& name) {
    for (int r = 0; r < table->rowCount(); ++r)
      if (table->item(r, TParameterTable::NameColumn)->text() == name) return r;
    return -1;
  }
  // Types into a cell of a parameter's row, as the user would.
  static void TypeParameter(TParameterTable* table, const QString& name, int column, const QString& text) {
    const int row = TableRow(table, name);
    if (row < 0) QFAIL(qPrintable("no row for " + name));
    table->item(row, column)->setText(text);
  }
  static void TickFixed(TParameterTable* table, const QString& name, bool on) {
    const int row = TableRow(table, name);
    if (row < 0) QFAIL(qPrintable("no row for " + name));
    table->item(row, TParameterTable::FixedColumn)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  static QString TableCell(const TParameterTable* table, const QString& name, int column) {
    const int row = TableRow(table, name);
    return row < 0 ? QString("<no row>") : table->item(row, column)->text();
  }
  static bool Marked(const TParameterTable* table, const QString& name, int column) {
    const int row = TableRow(table, name);
    return row >= 0 && table->item(row, column)->data(Qt::BackgroundRole).isValid();
  }

  void ExpectNoErrors() { ExpectNoHostErrors(*FHost); }

  // A stored profile's first two columns as points.
  QList<QPointF> StoredRows(std::int64_t pid) {
    QList<QPointF> rows;
    for (const std::vector<std::string>& row : FStore->LoadProfileData(pid).Rows)
      rows << QPointF(static_cast<double>(TextToReal(row[0])), static_cast<double>(TextToReal(row[1])));
    return rows;
  }
  // The dyn value the interpreter's loaded rates give at t.
  double DynAt(double t) {
    TActionInterpreter& interpreter = FForm->Interpreter();
    interpreter.LoadScript("$r=dyn(" + RealToText(t) + ")");
    interpreter.DeleteTree(interpreter.ParseAndRun());
    return static_cast<double>(TextToReal(interpreter.ReadVariable("$r", 0).Text));
  }

  // Development page with a profile chosen as data source.
  void ChooseSource(int pid) { Choose(FForm->developmentPage->dataSourceBox, SourceIndex(pid)); }
  // Primary page: profile and library equation chosen by double clicks.
  void ChoosePrimary(int pid, int equationRow) {
    DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, pid));
    DoubleClick(FForm->primaryPage->equationList, equationRow);
  }
  // Secondary page: fitted profile, secondary model, and optionally a dynamic profile with its
  // equation.
  void ChooseSecondary(int pid, int model, int dynamicPid = -1, int profileEquation = -1) {
    DoubleClick(FForm->secondaryPage->profileList, ProfileRow(FForm->secondaryPage->profileList, pid));
    Choose(FForm->secondaryPage->modelBox, model);
    if (dynamicPid < 0) return;
    Choose(FForm->secondaryPage->dynamicSourceBox, SourceIndex(dynamicPid));
    Check(FForm->secondaryPage->dynamicProfileBox, true);
    Choose(FForm->secondaryPage->dynamicEquationBox, profileEquation);
  }

 private slots:
  void init() {
    StartProgram(FHost, FDatabase, FStore, FForm, {ReadFile(PARVELA_EXAMPLES_SQL), ExtraProfiles()});
    QVERIFY(!FForm->StartupFailed());
    FOpened.clear();
    FForm->SetModalRunner([this](QDialog&, QScrollArea* panel) { FOpened << panel->objectName(); });
    FProgress = TScriptedProgress{};
    FForm->SetProgressFactory(FProgress.Factory());
  }
  void cleanup() {
    UseLanguage(TLanguage::Portuguese);
    FForm.reset();
    FStore.reset();
    FDatabase.reset();
    FHost.reset();
  }

  // --- set-up --------------------------------------------------------------------------

  void dataSourceFillsMapperAxesMenuAndChart() {
    ChooseSource(4);
    ExpectNoErrors();
    QCOMPARE(FForm->developmentPage->Setup().ProfileId, 4);
    QCOMPARE(MapperRows(), (QStringList{"A=x", "B=y", "C=z"}));
    QCOMPARE(FForm->developmentPage->xAxisLink->text(), QString("1 - A"));
    QCOMPARE(FForm->developmentPage->yAxisLink->text(), QString("2 - B"));
    const QList<QAction*> items = FForm->developmentPage->columnMenu->actions();
    QCOMPARE(items.size(), 3);
    for (int j = 0; j < 3; ++j) QCOMPARE(items[j]->data().toInt(), j);
    QCOMPARE(Points(FForm->developmentPage->chart, 0),
             (QList<QPointF>{{0, 3}, {1, 5}, {2, 7}, {3, 9}, {4, 11}}));
    // The axes take in the data.
    auto* x = qobject_cast<QValueAxis*>(FForm->developmentPage->chart->chart()->axes(Qt::Horizontal).at(0));
    auto* y = qobject_cast<QValueAxis*>(FForm->developmentPage->chart->chart()->axes(Qt::Vertical).at(0));
    QVERIFY(x->min() <= 0 && x->max() >= 4);
    QVERIFY(y->min() <= 3 && y->max() >= 11 && y->max() < 30);

    // Typed symbols last until the next choice of a profile rebuilds the rows.
    FForm->developmentPage->mappingTable->item(2, 1)->setText("w");
    ChooseSource(1);
    QCOMPARE(MapperRows(), (QStringList{"Tempo (h)=x", "Log N (log UFC/g)=y"}));
  }

  void axisMenuSetsTheLabelAndRedrawsItsPage() {
    ChooseSource(4);
    Click(FForm->developmentPage->yAxisLink);
    QCOMPARE(FForm->developmentPage->axisTarget, FForm->developmentPage->yAxisLink);
    FForm->developmentPage->columnMenu->hide();
    FForm->developmentPage->columnMenu->actions().at(2)->trigger();
    QCOMPARE(FForm->developmentPage->yAxisLink->text(), QString("3 - C"));
    QCOMPARE(Points(FForm->developmentPage->chart, 0), (QList<QPointF>{{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}}));

    // The primary page's links redraw its chart with its own profile.
    DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, 4));
    QCOMPARE(FForm->primaryPage->profileIdLabel->text(), QString("4"));
    QCOMPARE(FForm->primaryPage->profileNameLabel->text(), QString("Reta"));
    QCOMPARE(FForm->primaryPage->xAxisLink->text(), QString("1 - A"));
    Click(FForm->primaryPage->xAxisLink);
    QCOMPARE(FForm->primaryPage->axisTarget, FForm->primaryPage->xAxisLink);
    FForm->primaryPage->columnMenu->hide();
    FForm->primaryPage->columnMenu->actions().at(1)->trigger();
    QCOMPARE(FForm->primaryPage->xAxisLink->text(), QString("2 - B"));
    QCOMPARE(Points(FForm->primaryPage->chart, 0).first(), QPointF(3, 3));

    // On the secondary page a new column empties the chart's other series.
    ChooseSecondary(1, 6, 2, 7);
    QVERIFY(!Points(FForm->secondaryPage->chart, 1).isEmpty());
    Click(FForm->secondaryPage->xAxisLink);
    FForm->secondaryPage->columnMenu->hide();
    FForm->secondaryPage->columnMenu->actions().at(0)->trigger();
    QVERIFY(Points(FForm->secondaryPage->chart, 1).isEmpty());
    QCOMPARE(Points(FForm->secondaryPage->chart, 0).size(), 25);
    ExpectNoErrors();
  }

  // The axis menu ticks the column its label shows, and only that one.
  void axisMenuTicksTheLabelsColumn() {
    QMenu* menu = FForm->developmentPage->columnMenu;
    auto ticked = [&] {
      QList<int> out;
      for (QAction* item : menu->actions())
        if (item->isChecked()) out << item->data().toInt();
      return out;
    };
    auto open = [&](TClickLabel* label) {
      Click(label);
      menu->hide();
      return ticked();
    };
    ChooseSource(4);
    for (QAction* item : FForm->developmentPage->columnMenu->actions()) QVERIFY(item->isCheckable());
    QCOMPARE(open(FForm->developmentPage->xAxisLink), QList<int>{0});
    QCOMPARE(open(FForm->developmentPage->yAxisLink), QList<int>{1});
    FForm->developmentPage->columnMenu->actions().at(2)->trigger();
    QCOMPARE(FForm->developmentPage->yAxisLink->text(), QString("3 - C"));
    QCOMPARE(ticked(), QList<int>{2});
    QCOMPARE(open(FForm->developmentPage->xAxisLink), QList<int>{0});
    FForm->developmentPage->columnMenu->actions().at(1)->trigger();
    QCOMPARE(ticked(), QList<int>{1});
    QCOMPARE(open(FForm->developmentPage->yAxisLink), QList<int>{2});
    QCOMPARE(open(FForm->developmentPage->xAxisLink), QList<int>{1});
    // A label that names no column ticks nothing.
    FForm->developmentPage->yAxisLink->setText(QString::fromUtf8("Selecione um parâmetro"));
    QCOMPARE(open(FForm->developmentPage->yAxisLink), QList<int>{});

    // The primary and secondary pages' links tick their own pages' menus.
    DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, 4));
    menu = FForm->primaryPage->columnMenu;
    QCOMPARE(open(FForm->primaryPage->yAxisLink), QList<int>{1});
    ChooseSecondary(1, 6);
    menu = FForm->secondaryPage->columnMenu;
    QCOMPARE(open(FForm->secondaryPage->xAxisLink), QList<int>{0});
    QCOMPARE(open(FForm->secondaryPage->yAxisLink), QList<int>{1});
    ExpectNoErrors();
  }

  // Every chart's horizontal axis ends a little past its outermost points, so that their markers
  // are drawn whole, and keeps its ticks on round values.
  void xAxisLeavesRoomPastTheEndPoints() {
    const double kRound[] = {1, 2, 2.5, 5, 10};
    struct Case {
      const char* Page;
      std::function<void()> Choose;
      QChartView* Chart;
    };
    const std::vector<Case> cases = {
        {"development", [&] { ChooseSource(4); }, FForm->developmentPage->chart},
        {"primary", [&] { DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, 4)); }, FForm->primaryPage->chart},
        {"secondary", [&] { ChooseSecondary(1, 6, 2, 7); }, FForm->secondaryPage->chart},
    };
    for (const Case& c : cases) {
      c.Choose();
      ExpectNoErrors();
      double low = std::numeric_limits<double>::infinity(), high = -low;
      for (QAbstractSeries* series : c.Chart->chart()->series())
        if (series->isVisible())
          for (const QPointF& p : qobject_cast<QXYSeries*>(series)->points()) {
            low = std::min(low, p.x());
            high = std::max(high, p.x());
          }
      QVERIFY2(std::isfinite(low), c.Page);
      auto* x = qobject_cast<QValueAxis*>(c.Chart->chart()->axes(Qt::Horizontal).at(0));
      const double step = x->tickInterval();
      const QString got = QString("%1: data %2..%3, axis %4..%5, ticks every %6 from %7")
                              .arg(c.Page).arg(low).arg(high).arg(x->min()).arg(x->max()).arg(step).arg(x->tickAnchor());
      QVERIFY2(x->tickType() == QValueAxis::TicksDynamic, qPrintable(got));
      QVERIFY2(x->min() < low && x->max() > high, qPrintable(got));
      // The margin is a sliver, not a whole interval, and the ticks stay on multiples of the interval.
      QVERIFY2(x->min() > std::floor(low / step) * step - step / 4, qPrintable(got));
      QVERIFY2(x->max() < std::ceil(high / step) * step + step / 4, qPrintable(got));
      const double anchorSteps = x->tickAnchor() / step;
      QVERIFY2(std::abs(anchorSteps - std::round(anchorSteps)) < 1e-9, qPrintable(got));
      const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
      QVERIFY2(std::any_of(std::begin(kRound), std::end(kRound), [&](double m) { return std::abs(mantissa - m) < 1e-9; }),
               qPrintable(got));
    }
  }

  void columnMenuFromParams_data() {
    QTest::addColumn<QString>("params");
    QTest::addColumn<QStringList>("items");     // top-level captions
    QTest::addColumn<QStringList>("subItems");  // captions of the first item's sub-menu
    QTest::newRow("plain") << "A|B|C" << QStringList{"A", "B", "C"} << QStringList{};
    QTest::newRow("trailing bar") << "A|B|" << QStringList{"A", "B"} << QStringList{};
    QTest::newRow("ampersands removed, blanks trimmed") << " A&B | C " << QStringList{"AB", "C"} << QStringList{};
    QTest::newRow("escaped bar") << "A&|B|C" << QStringList{"A|B", "C"} << QStringList{};
    QTest::newRow("escaped bracket") << "T&[h]|Y" << QStringList{"T[h]", "Y"} << QStringList{};
    QTest::newRow("bracket makes sub-items") << "T[h|min]|Y" << QStringList{"T", "Y"} << QStringList{"h", "min"};
    QTest::newRow("unmatched bracket takes the rest") << "T[h|Y|Z" << QStringList{"T"} << QStringList{"h", "Y", "Z"};
  }
  void columnMenuFromParams() {
    QFETCH(QString, params);
    QFETCH(QStringList, items);
    QFETCH(QStringList, subItems);
    FForm->developmentPage->BuildColumnMenu(FForm->developmentPage->columnMenu, 1, 1, params);
    const QList<QAction*> actions = FForm->developmentPage->columnMenu->actions();
    QStringList captions, sub;
    for (int j = 0; j < actions.size(); ++j) {
      captions << actions[j]->text();
      QCOMPARE(actions[j]->data().toInt(), j);
    }
    QCOMPARE(captions, items);
    if (QMenu* menu = actions.first()->menu()) {
      for (QAction* a : menu->actions()) {
        sub << a->text();
        QCOMPARE(a->data().toInt(), -1);
      }
    }
    QCOMPARE(sub, subItems);
  }

  void profileWithOneColumnIsRefusedOnEveryPage() {
    struct Case {
      const char* Page;
      TModelPage* Model;
      std::function<void()> Choose;
      QLabel* Id;  // the page's label of the chosen profile's id, if it has one
    };
    TPrimaryModelsPage* primary = FForm->primaryPage;
    TSecondaryModelsPage* secondary = FForm->secondaryPage;
    const std::vector<Case> cases = {
        {"development", FForm->developmentPage, [&] { ChooseSource(3); }, nullptr},
        {"primary", primary, [&] { DoubleClick(primary->profileList, ProfileRow(primary->profileList, 3)); },
         primary->profileIdLabel},
        {"secondary", secondary, [&] { DoubleClick(secondary->profileList, ProfileRow(secondary->profileList, 3)); },
         secondary->profileIdLabel},
    };
    DoubleClick(primary->equationList, 0);
    Choose(secondary->modelBox, 0);
    for (const Case& c : cases) {
      // A usable profile first: the refusal must not leave its choice behind.
      ChooseSource(4);
      DoubleClick(primary->profileList, ProfileRow(primary->profileList, 4));
      DoubleClick(secondary->profileList, ProfileRow(secondary->profileList, 4));
      FHost->Messages.clear();
      c.Choose();
      QCOMPARE(FHost->Messages.size(), size_t(1));
      QVERIFY2(FHost->Messages[0].find("'Uma coluna' tem só uma coluna") != std::string::npos, c.Page);
      QCOMPARE(c.Model->Setup().ProfileId, -1);
      QVERIFY(c.Model->Setup().Mapping.empty());
      QVERIFY(c.Model->columnMenu->actions().isEmpty());
      QCOMPARE(c.Model->xAxisLink->text(), QString::fromUtf8("Selecione um parâmetro"));
      QCOMPARE(c.Model->yAxisLink->text(), QString::fromUtf8("Selecione um parâmetro"));
      if (c.Id) QCOMPARE(c.Id->text(), QString("--"));
      if (c.Model == FForm->developmentPage) QCOMPARE(FForm->developmentPage->mappingTable->rowCount(), 0);
      ExpectNoErrors();
      // Nothing can be fitted on that page until a usable profile is chosen.
      FHost->Messages.clear();
      emit c.Model->fitLink->clicked();
      QVERIFY2(FHost->Messages == std::vector<std::string>{"Selecione um perfil de dados"}, c.Page);
      QVERIFY(FOpened.isEmpty());
    }
  }

  void columnsPastTheTwentyFifthGetAnEmptySymbol() {
    ChooseSource(6);
    QCOMPARE(FForm->developmentPage->mappingTable->rowCount(), 27);
    QCOMPARE(Cell(FForm->developmentPage->mappingTable, 1, 19), QString("c"));
    QCOMPARE(Cell(FForm->developmentPage->mappingTable, 1, 22), QString("c"));
    QCOMPARE(Cell(FForm->developmentPage->mappingTable, 1, 24), QString("i"));
    QCOMPARE(Cell(FForm->developmentPage->mappingTable, 1, 25), QString());
    QCOMPARE(Cell(FForm->developmentPage->mappingTable, 1, 26), QString());
    QVERIFY(!(FForm->developmentPage->mappingTable->item(26, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(FForm->developmentPage->mappingTable->item(26, 1)->flags() & Qt::ItemIsEditable);
    ExpectNoErrors();
  }

  // --- fitting -------------------------------------------------------------------------

  void developmentFitFillsReportGridAndChart() {
    ChooseSource(4);
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QString("y = a + b*x"));
    QVERIFY(lines[1].startsWith("@a = ") && lines[2].startsWith("@b = "));
    QCOMPARE(ReportValue(lines, "a"), 3.0);
    QCOMPARE(ReportValue(lines, "b"), 2.0);
    QCOMPARE(lines[3], QString::fromUtf8("@R² = 1"));
    QVERIFY(lines[4].startsWith(QString::fromUtf8("@R² (Ajustado) = ")));
    QVERIFY(lines[5].startsWith("@Erro Medio = "));
    // Every report line shows itself whole on hover, as drawn: without the "@".
    for (int i = 0; i < lines.size(); ++i) {
      QTextDocument tip;
      tip.setHtml(FForm->reportPage->parameterList->item(i)->toolTip());
      QCOMPARE(tip.toPlainText(), i == 0 ? lines[i] : lines[i].mid(1));
    }

    // The grid of the export: n = 2 parameters, m = 5 rows.
    const QTableWidget* grid = FForm->reportPage->resultGrid;
    QCOMPARE(grid->columnCount(), 7);
    QCOMPARE(grid->rowCount(), 17);
    QCOMPARE(Cell(grid, 1, 0), QString("Dados"));
    QCOMPARE(Cell(grid, 6, 0), QString("Y (Modelo)"));
    QCOMPARE(Cell(grid, 2, 1), QString("y = a + b*x"));
    QCOMPARE(Cell(grid, 1, 2), QString("a"));
    QCOMPARE(Cell(grid, 1, 4), QString::fromUtf8("R²"));
    QCOMPARE(Cell(grid, 2, 8), QString("5"));
    QCOMPARE(Cell(grid, 1, 9), QString("X(Max)"));
    QCOMPARE(Cell(grid, 2, 9), QString("4"));
    QCOMPARE(Cell(grid, 2, 16), QString("35"));  // Y(Sum)
    QCOMPARE(Cell(grid, 4, 5), QString("4"));
    QCOMPARE(Cell(grid, 5, 5), QString("11"));
    QCOMPARE(Cell(grid, 6, 5).toDouble(), 11.0);

    const QList<QPointF> model = Points(FForm->developmentPage->chart, 1);
    ExpectSmoothCurve(model);
    QCOMPARE(model.first(), QPointF(0, 3));
    QCOMPARE(model.last().x(), 4.0);
    QCOMPARE(model.last().y(), 11.0);
    ExpectCurveThroughGrid(model, grid, 5);
    QVERIFY(Points(FForm->developmentPage->chart, 2).isEmpty());
  }

  void primaryFitOfTheExampleGompertz() {
    ChoosePrimary(1, 1);
    QCOMPARE(FForm->primaryPage->equationNameLabel->text(), QString("Gompertz modificado (Zwietering)"));
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList lines = Items(FForm->reportPage->parameterList);
    struct Expected {
      const char* Name;
      double Value;
    };
    for (const Expected& e : {Expected{"y0", 2.11}, Expected{"a", 4.83}, Expected{"mu", 0.521}, Expected{"lag", 3.51}})
      QVERIFY2(std::abs(ReportValue(lines, e.Name) - e.Value) < 0.01, qPrintable(e.Name + lines.join(" ")));
    QVERIFY(std::abs(ReportValue(lines, QString::fromUtf8("R²")) - 0.9985) < 0.0005);
    // The model line follows the data: every model value within 0.35 of its measurement.
    const QList<QPointF> data = Points(FForm->primaryPage->chart, 0), model = Points(FForm->primaryPage->chart, 1);
    ExpectSmoothCurve(model);
    for (int i = 0; i < data.size(); ++i) QVERIFY(std::abs(CurveAt(model, data[i].x()) - data[i].y()) < 0.35);
    ExpectCurveThroughGrid(model, FForm->reportPage->resultGrid, static_cast<int>(data.size()));
    // Between the data the line follows the model itself: the Gompertz curve at x = 10.1.
    const double y0 = ReportValue(lines, "y0"), a = ReportValue(lines, "a"), mu = ReportValue(lines, "mu"),
                 lag = ReportValue(lines, "lag");
    for (const QPointF& p : model)
      if (std::abs(p.x() - std::round(p.x())) > 0.05)
        QVERIFY(std::abs(p.y() - (y0 + a * std::exp(-std::exp(mu * 2.71828182845905 / a * (lag - p.x()) + 1)))) < 1e-3 * a);
    QVERIFY(FProgress.Steps > 0);
  }

  void comparisonRunAddsItsLinesAndTakesTheGrid() {
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y = y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))");
    Check(FForm->developmentPage->compareBox, true);
    QVERIFY(FForm->developmentPage->compareEquationBox->isEnabled());
    QVERIFY(Series(FForm->developmentPage->chart, 2)->isVisible());
    FForm->developmentPage->compareEquationBox->setCurrentIndex(0);  // Linear
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.size(), 8 + 6);
    QCOMPARE(lines[8], QString("y = a + b*x"));
    QVERIFY(std::abs(ReportValue(lines, "mu") - 0.496) < 0.01);
    QVERIFY(std::abs(ReportValue(lines, "a", 8) - 2.28) < 0.01);
    QVERIFY(std::abs(ReportValue(lines, "b", 8) - 0.238) < 0.001);
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 2, 1), QString("y = a + b*x"));
    ExpectSmoothCurve(Points(FForm->developmentPage->chart, 1));
    ExpectSmoothCurve(Points(FForm->developmentPage->chart, 2));
    QCOMPARE(Points(FForm->developmentPage->residualChart, 1).size(), 25);
    QVERIFY(Series(FForm->developmentPage->residualChart, 1)->isVisible());
    // The edit box keeps the main equation.
    QCOMPARE(FForm->developmentPage->equationEdit->text(), QString("y = y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))"));

    // Unchecked: the next fit runs the main equation alone and the comparison line goes.
    Check(FForm->developmentPage->compareBox, false);
    QVERIFY(!Series(FForm->developmentPage->chart, 2)->isVisible());
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(Items(FForm->reportPage->parameterList).size(), 8);
    QVERIFY(Points(FForm->developmentPage->chart, 2).isEmpty());
    // The comparison's residuals go with it.
    QCOMPARE(Points(FForm->developmentPage->residualChart, 0).size(), 25);
    QVERIFY(Points(FForm->developmentPage->residualChart, 1).isEmpty());
    QVERIFY(!Series(FForm->developmentPage->residualChart, 1)->isVisible());
  }

  void missingSelectionsStopEachHandler_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("message");
    QTest::newRow("development, no profile") << "" << "development fit" << "Selecione um perfil de dados";
    QTest::newRow("primary, no profile") << "" << "primary fit" << "Selecione um perfil de dados";
    QTest::newRow("primary, no equation") << "primary profile" << "primary fit" << QString::fromUtf8("Selecione uma equação");
    QTest::newRow("secondary, no profile") << "" << "secondary fit" << "Selecione um perfil de dados";
    QTest::newRow("secondary, no model") << "secondary profile" << "secondary fit" << QString::fromUtf8("Selecione uma equação");
    QTest::newRow("secondary, no profile equation")
        << "secondary profile, model, dynamic box" << "secondary fit"
        << QString::fromUtf8("Selecione uma equação de perfil dinâmico");
    QTest::newRow("dynamic source, no profile") << "" << "dynamic source" << "Selecione um perfil de dados";
    QTest::newRow("profile equation, no dynamic source")
        << "secondary profile" << "profile equation"
        << QString::fromUtf8("Selecione um perfil de dados e uma fonte de dados para perfil dinâmico");
  }
  void missingSelectionsStopEachHandler() {
    QFETCH(QString, setup);
    QFETCH(QString, handler);
    QFETCH(QString, message);
    FForm->reportPage->parameterList->addItem("earlier report");
    if (setup.contains("primary profile")) DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, 1));
    if (setup.contains("secondary profile")) DoubleClick(FForm->secondaryPage->profileList, ProfileRow(FForm->secondaryPage->profileList, 1));
    if (setup.contains("model")) Choose(FForm->secondaryPage->modelBox, 6);
    if (setup.contains("dynamic box")) Check(FForm->secondaryPage->dynamicProfileBox, true);
    const QString equation = FForm->developmentPage->equationEdit->text();
    FHost->Messages.clear();
    if (handler == "development fit") Click(FForm->developmentPage->fitLink);
    if (handler == "primary fit") Click(FForm->primaryPage->fitLink);
    if (handler == "secondary fit") Click(FForm->secondaryPage->fitLink);
    if (handler == "dynamic source") Choose(FForm->secondaryPage->dynamicSourceBox, 0);
    if (handler == "profile equation") Choose(FForm->secondaryPage->dynamicEquationBox, 7);
    QCOMPARE(FHost->Messages, (std::vector<std::string>{message.toStdString()}));
    ExpectNoErrors();
    QVERIFY(FOpened.isEmpty());
    QCOMPARE(Items(FForm->reportPage->parameterList), QStringList{"earlier report"});
    QCOMPARE(FForm->Interpreter().FPointCount, 0);
    QCOMPARE(FProgress.Fits, 0);
    QCOMPARE(FForm->developmentPage->equationEdit->text(), equation);
  }

  // --- charts ---------------------------------------------------------------------------

 private:
  // The chart's menu item of a given name, triggered.
  void ChartMenuItem(QChartView* view, const char* name) {
    auto* item = view->findChild<QMenu*>("ChartMenu")->findChild<QAction*>(name);
    QVERIFY2(item, name);
    item->trigger();
  }

 private slots:
  // Axis titles come from the column captions, units included; the residual chart under the fit
  // chart holds observed minus model per data row, at the data's x.
  void chartsShowCaptionsAndResiduals() {
    ChoosePrimary(1, 1);
    QChartView* chart = FForm->primaryPage->chart;
    QCOMPARE(chart->chart()->axes(Qt::Horizontal).at(0)->titleText(), QString("Tempo (h)"));
    QCOMPARE(chart->chart()->axes(Qt::Vertical).at(0)->titleText(), QString("Log N (log UFC/g)"));
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    QChartView* residuals = FForm->primaryPage->residualChart;
    QVERIFY(residuals->isVisibleTo(FForm->primaryPage->chartPanel));
    QCOMPARE(residuals->chart()->axes(Qt::Horizontal).at(0)->titleText(), QString("Tempo (h)"));
    const QList<QPointF> data = Points(chart, 0), points = Points(residuals, 0);
    QCOMPARE(points.size(), data.size());
    const QTableWidget* grid = FForm->reportPage->resultGrid;
    for (int i = 0; i < data.size(); ++i) {
      QCOMPARE(points[i].x(), data[i].x());
      QVERIFY(std::abs(points[i].y() - (data[i].y() - grid->item(i + 1, 6)->text().toDouble())) < 1e-9);
    }
    QVERIFY(Points(residuals, 1).isEmpty());
    // Its x axis lines up with the chart's.
    auto* x = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).at(0));
    auto* residualX = qobject_cast<QValueAxis*>(residuals->chart()->axes(Qt::Horizontal).at(0));
    QCOMPARE(residualX->min(), x->min());
    QCOMPARE(residualX->max(), x->max());
    QCOMPARE(residualX->tickInterval(), x->tickInterval());
    // A new profile empties it.
    DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, 4));
    QVERIFY(Points(residuals, 0).isEmpty());
  }

  // Saving from the chart's menu: the file name comes from the host's dialog; the PNG and SVG
  // files hold the picture, and the SVG names the series; a cancelled dialog writes nothing.
  void chartMenuSavesPngSvgAndPdf() {
    ChoosePrimary(1, 1);
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    QChartView* chart = FForm->primaryPage->chart;
    chart->resize(700, 450);
    QTemporaryDir dir;
    const QString png = dir.filePath("grafico.png"), svg = dir.filePath("grafico.svg"), pdf = dir.filePath("grafico");
    FHost->FileAnswers = {png.toStdString(), svg.toStdString(), pdf.toStdString(), std::nullopt};
    ChartMenuItem(chart, "SavePng");
    ChartMenuItem(chart, "SaveSvg");
    ChartMenuItem(chart, "SavePdf");
    ChartMenuItem(chart, "SavePng");
    ExpectNoErrors();
    QCOMPARE(static_cast<int>(FHost->FileDialogs.size()), 4);
    QImage picture(png);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() >= 700);
    // The data points are drawn in their blue.
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) blue += picture.pixelColor(x, y) == QColor(0, 120, 190);
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    QVERIFY(svgText.startsWith("<?xml") || svgText.contains("<svg"));
    for (const char* name : {"Dados", "Modelo", "Tempo (h)"}) QVERIFY2(svgText.contains(name), name);
    // Without an extension the format's is added.
    QFile pdfFile(pdf + ".pdf");
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.read(5) == "%PDF-");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);

    // A file that cannot be written is an error that names it.
    FHost->FileAnswers = {dir.filePath("no/such/folder/g.png").toStdString()};
    ChartMenuItem(chart, "SavePng");
    QCOMPARE(static_cast<int>(FHost->Errors.size()), 1);
    QVERIFY(QString::fromStdString(FHost->Errors[0]).contains("no/such/folder/g.png"));
  }

  // The logarithmic Y axis takes the positive data in whole decades and gives way to the linear
  // one again; data with a value <= 0 keep the linear axis and the user is told why. Zooming
  // narrows the axes, and "Restaurar zoom" fits them to the data again.
  void logarithmicAxisAndZoom() {
    ChooseSource(4);  // y from 3 to 11
    QChartView* chart = FForm->developmentPage->chart;
    ChartMenuItem(chart, "LogarithmicY");
    QVERIFY(LogarithmicY(chart));
    auto* log = qobject_cast<QLogValueAxis*>(chart->chart()->axes(Qt::Vertical).at(0));
    QVERIFY(log);
    QCOMPARE(log->min(), 1.0);
    QCOMPARE(log->max(), 100.0);
    QCOMPARE(log->titleText(), QString("B"));
    QVERIFY(Series(chart, 0)->attachedAxes().contains(log));
    ChartMenuItem(chart, "LogarithmicY");
    QVERIFY(!LogarithmicY(chart));
    QVERIFY(Series(chart, 0)->attachedAxes().contains(chart->chart()->axes(Qt::Vertical).at(0)));

    // Column C starts at 0: drawn with the logarithmic scale on, it brings the linear one back.
    ChartMenuItem(chart, "LogarithmicY");
    QVERIFY(LogarithmicY(chart));
    Click(FForm->developmentPage->yAxisLink);
    FForm->developmentPage->columnMenu->hide();
    FForm->developmentPage->columnMenu->actions().at(2)->trigger();
    QVERIFY(!LogarithmicY(chart));
    QCOMPARE(Points(chart, 0).size(), 5);
    ChartMenuItem(chart, "LogarithmicY");
    QVERIFY(!LogarithmicY(chart));
    QCOMPARE(static_cast<int>(FHost->Messages.size()), 1);
    QVERIFY(QString::fromStdString(FHost->Messages[0]).contains(QString::fromUtf8("logarítmico")));

    chart->resize(600, 400);
    chart->chart()->resize(600, 400);
    auto* x = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).at(0));
    const double before = x->max() - x->min();
    const QPointF centre = chart->mapFromScene(chart->chart()->plotArea().center());
    QWheelEvent wheel(centre, chart->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart->viewport(), &wheel);
    QVERIFY2(x->max() - x->min() < 0.7 * before, qPrintable(QString("%1 %2").arg(before).arg(x->max() - x->min())));
    ChartMenuItem(chart, "ResetZoom");
    QCOMPARE(x->max() - x->min(), before);
  }

  // Twenty thousand points are drawn as small markers without borders, so that they stay apart.
  void largeDataAreDrawnAsSmallPoints() {
    QChartView* chart = FForm->developmentPage->chart;
    std::vector<TChartPoint> many;
    for (int i = 0; i < 20000; ++i) many.push_back({i * 0.001, std::sin(i * 0.001), ""});
    AddPoints(chart, 0, many);
    auto* points = qobject_cast<QScatterSeries*>(Series(chart, 0));
    QVERIFY(points->markerSize() <= 3);
    QCOMPARE(points->borderColor(), points->color());
    QVERIFY(points->color().alpha() < 128);
    ClearSeries(chart, 0);
    AddPoints(chart, 0, {{0, 1, ""}, {1, 2, ""}});
    QVERIFY(points->markerSize() >= 8);
    QCOMPARE(points->color(), QColor(0, 120, 190));
  }

  // --- report ---------------------------------------------------------------------------

 private:
  // Gompertz on the growth curve compared with the straight line, from the development page.
  void FitGompertzAgainstLine() {
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))");
    Check(FForm->developmentPage->compareBox, true);
    FForm->developmentPage->compareEquationBox->setCurrentIndex(0);  // Linear
    Click(FForm->developmentPage->fitLink);
  }

  // The numbers of a report text line "name<TAB>cells...", read as numbers wherever they are.
  static std::vector<double> LineNumbers(const QString& text, const QString& name) {
    for (const QString& line : text.split('\n'))
      if (line.startsWith(name + "\t")) {
        std::vector<double> out;
        static const QRegularExpression number(R"([-+]?\d+(\.\d+)?([eE][-+]?\d+)?)");
        for (auto match = number.globalMatch(line.mid(name.size() + 1)); match.hasNext();)
          out.push_back(match.next().captured(0).toDouble());
        return out;
      }
    return {};
  }
  // The report page's "Salvar PDF" into a fresh folder: the file's bytes.
  QByteArray SavedPdf() {
    QTemporaryDir dir;
    FHost->FileAnswers = {dir.filePath("relatorio").toStdString()};
    Q_EMIT FForm->reportPage->pdfButton->clicked();
    ExpectNoErrors();
    QFile pdf(dir.filePath("relatorio.pdf"));
    return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
  }
  static bool Near(double a, double b, double relative = 1e-5) { return std::abs(a - b) <= relative * std::max(std::abs(b), 1e-12); }

 private slots:
  // The report's tables say what the engine computed: value ± standard error and the interval of
  // each parameter, the statistics (RMSE checked against the exported residuals as well), the
  // correlations, and after a comparison both models side by side with ΔAICc and the favoured one.
  void reportTablesComeFromTheFitFigures() {
    FitGompertzAgainstLine();
    ExpectNoErrors();
    const std::vector<TFitResult>& fits = FForm->Results().Fits();
    QCOMPARE(static_cast<int>(fits.size()), 2);
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString text = QString::fromStdString(FHost->Clipboard);
    // After the header that names the source, the model's part.
    QVERIFY2(text.mid(text.indexOf("\n\n") + 2).startsWith("Modelo: y = y0 + a*exp("), qPrintable(text));
    const int comparisonAt = static_cast<int>(text.indexOf("Comparativo: y = a + b*x"));
    const int sideBySideAt = static_cast<int>(text.indexOf(QString::fromUtf8("Comparação dos modelos")));
    QVERIFY(comparisonAt > 0 && sideBySideAt > comparisonAt);
    const QString blocks[2] = {text.left(comparisonAt), text.mid(comparisonAt, sideBySideAt - comparisonAt)};
    for (size_t f = 0; f < 2; ++f) {
      const TFitResult& fit = fits[f];
      QCOMPARE(fit.ParamNames.size(), f == 0 ? size_t(4) : size_t(2));
      for (size_t k = 0; k < fit.ParamNames.size(); ++k) {
        const QString name = QString::fromStdString(fit.ParamNames[k]);
        const std::vector<double> numbers = LineNumbers(blocks[f], name);
        QVERIFY2(numbers.size() >= 4, qPrintable(name));
        const double value = fit.ParamValues[k], error = *fit.Uncertainty.StdError[k];
        const auto [low, high] = *fit.Uncertainty.Ci95[k];
        QVERIFY(error > 0 && low < value && value < high);
        QVERIFY2(Near(numbers[0], value) && Near(numbers[1], error, 1e-2) && Near(numbers[2], low) && Near(numbers[3], high),
                 qPrintable(name + ": " + blocks[f]));
        // The interval is the value ± t(0.975, m - p) standard errors, t between 2.0 and 2.1 here.
        QVERIFY((high - value) / error > 2.0 && (high - value) / error < 2.1);
      }
      // RMSE again from the model column of the exported grid.
      const std::vector<TextTable> grids = FForm->reportPage->ExportGrids();
      double sse = 0;
      for (int r = 1; r <= 25; ++r) {
        const double residual = QString::fromStdString(grids[f].Cell(r, 5)).toDouble() - QString::fromStdString(grids[f].Cell(r, 6)).toDouble();
        sse += residual * residual;
        QVERIFY(Near(QString::fromStdString(grids[f].Cell(r, 7)).toDouble(), residual, 1e-6) || std::abs(residual) < 1e-9);
      }
      QVERIFY(Near(LineNumbers(blocks[f], "RMSE").at(0), std::sqrt(sse / 25), 1e-4));
      const std::pair<const char*, std::optional<double>> figures[] = {
          {"R²", fit.Statistics.R2}, {"R² ajustado", fit.Statistics.R2Adjusted}, {"Erro médio", fit.Statistics.MeanError},
          {"AIC", fit.Criteria.Aic}, {"AICc", fit.Criteria.Aicc},      {"BIC", fit.Criteria.Bic}};
      for (const auto& [name, value] : figures) {
        QVERIFY2(value.has_value(), name);
        const std::vector<double> numbers = LineNumbers(blocks[f], QString::fromUtf8(name));
        QVERIFY2(!numbers.empty() && Near(numbers.back(), *value), name);
      }
      // The correlation matrix: ones on the diagonal, the engine's correlations elsewhere.
      for (size_t i = 0; i < fit.ParamNames.size(); ++i) {
        std::vector<double> row;
        const QString tail = blocks[f].mid(blocks[f].indexOf(QString::fromUtf8("Correlação")));
        row = LineNumbers(tail, QString::fromStdString(fit.ParamNames[i]));
        QCOMPARE(row.size(), fit.ParamNames.size());
        for (size_t j = 0; j < row.size(); ++j) QVERIFY(Near(row[j], *fit.Uncertainty.CorrelationAt(i, j), 1e-3));
        QCOMPARE(row[i], 1.0);
      }
    }
    // Side by side: ΔAICc = AICc(line) - AICc(Gompertz), large: the data favour the Gompertz model.
    const QString both = text.mid(sideBySideAt);
    const double delta = *fits[1].Criteria.Aicc - *fits[0].Criteria.Aicc;
    QVERIFY(delta > 10);
    QVERIFY(Near(LineNumbers(both, QString::fromUtf8("ΔAICc")).back(), delta, 1e-3));
    QVERIFY(both.contains(QString::fromUtf8("Os dados favorecem o modelo")));
    QVERIFY(LineNumbers(both, "mu").size() >= 2 && LineNumbers(both, "b").size() >= 2);
    // The page shows the same document, and the clipboard's HTML holds the tables.
    QVERIFY(FForm->reportPage->reportText->toPlainText().contains(QString::fromUtf8("Os dados favorecem o modelo")));
    const QString html = QString::fromStdString(FHost->ClipboardHtml);
    for (const char* table : {"parameters", "statistics", "correlation", "comparison"}) QVERIFY(html.contains(QString("class=\"") + table));
    QVERIFY(!html.contains("warnings"));
  }

  // The fit's warnings come first, set apart in colour.
  void reportShowsTheWarningsFirst() {
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y = a + b*x + 0.0*c");
    Click(FForm->developmentPage->fitLink);
    QVERIFY(FHost->Errors.empty());
    const std::vector<TFitResult>& fits = FForm->Results().Fits();
    QCOMPARE(static_cast<int>(fits.size()), 1);
    QVERIFY(!fits[0].Warnings.empty());
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString html = QString::fromStdString(FHost->ClipboardHtml);
    const int warnings = static_cast<int>(html.indexOf("class=\"warnings\""));
    QVERIFY(warnings > 0 && warnings < html.indexOf("<h3>"));
    QVERIFY(html.mid(warnings, 200).contains("bgcolor=\"#FFF1D6\""));
    for (const std::string& warning : fits[0].Warnings)
      QVERIFY(html.contains(QString::fromStdString(warning).toHtmlEscaped()));
    const QString copied = QString::fromStdString(FHost->Clipboard);
    QVERIFY2(copied.mid(copied.indexOf("\n\n") + 2).startsWith("Avisos\n- "), qPrintable(copied));
  }

  // The result grid export after a comparison: two worksheets, read back by openpyxl with the
  // numbers as numbers and the residual column; the CSV file holds two blocks.
  void resultExportHoldsBothModels() {
    FitGompertzAgainstLine();
    ExpectNoErrors();
    QTemporaryDir dir;
    FHost->FileAnswers = {dir.filePath("resultado").toStdString(), dir.filePath("resultado").toStdString()};
    Q_EMIT FForm->reportPage->exportExcelButton->clicked();
    Q_EMIT FForm->reportPage->exportCsvButton->clicked();
    ExpectNoErrors();
    QProcess python;
    python.start("/usr/bin/python3", {"-c", R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
def kind(v):
    return "number" if isinstance(v, (int, float)) and not isinstance(v, bool) else type(v).__name__
print("|".join(book.sheetnames))
for sheet in book:
    rows = list(sheet.iter_rows(values_only=False))
    print(sheet.title, rows[0][6].value, kind(rows[0][6].value), rows[2][0].value,
          kind(rows[2][1].value), kind(rows[13][3].value), kind(rows[13][6].value),
          repr(rows[13][4].value - rows[13][5].value - rows[13][6].value))
)", dir.filePath("resultado.xlsx")});
    QVERIFY(python.waitForFinished(60000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('\n');
    QVERIFY2(python.exitCode() == 0 && out.size() == 3, qPrintable(python.readAllStandardError() + out.join('\n')));
    QCOMPARE(out[0], QString("Modelo|Comparativo"));
    // Row 3 holds the first parameter name and its value; data row 12 (worksheet row 14) its X, Y,
    // model value and residual, all numbers, the residual equal to Y minus the model value.
    const QStringList model = out[1].split(' '), line = out[2].split(' ');
    QCOMPARE(model.mid(0, 7), (QStringList{"Modelo", QString::fromUtf8("Resíduo"), "str", "y0", "number", "number", "number"}));
    QCOMPARE(line.mid(0, 7), (QStringList{"Comparativo", QString::fromUtf8("Resíduo"), "str", "a", "number", "number", "number"}));
    QVERIFY(std::abs(model[7].toDouble()) < 1e-9 && std::abs(line[7].toDouble()) < 1e-9);

    QFile csv(dir.filePath("resultado.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n');
    const int second = static_cast<int>(lines.indexOf(QRegularExpression("^Dados;.*")  , 1));
    QVERIFY(lines[0].startsWith("Dados;") && lines[0].endsWith(QString::fromUtf8(";Resíduo")));
    QVERIFY2(second > 26, qPrintable(QString::number(second)));
    QVERIFY(QString(lines[second - 1]).remove(';').isEmpty());
    QVERIFY(lines[1].contains("y = y0 + a*exp(") && lines[second + 1].contains("y = a + b*x"));
  }

  // The PDF holds the report's pages and a page with the chart.
  void reportSavedAsPdfWithTheChart() {
    FitGompertzAgainstLine();
    const QByteArray bytes = SavedPdf();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ") >= 2 ||
            bytes.count("/Type /Page") - bytes.count("/Type /Pages") >= 2);
    // Before a fit there is nothing to save, and the user is told.
    FForm->Results().Clear();
    Q_EMIT FForm->reportPage->pdfButton->clicked();
    QVERIFY(!FHost->Messages.empty());
  }

  // Every output of a report names its source: the header of the page, of the copy and of the PDF
  // gives the profile, the equations with their names, the date and the version; the exported
  // grids carry the same lines below their labels.
  void reportNamesItsSource() {
    FitGompertzAgainstLine();
    ExpectNoErrors();
    const QString profile = FForm->developmentPage->Setup().ProfileName;
    const QString comparisonName = FForm->developmentPage->compareEquationBox->itemText(0);
    QVERIFY(!profile.isEmpty() && !comparisonName.isEmpty());
    const QString when = FForm->Results().When().toString("yyyy-MM-dd HH:mm");
    QVERIFY(ProgramVersion().contains(QRegularExpression(R"(^Parvela \d+\.\d+)")));
    const QString equation = FForm->developmentPage->equationEdit->text();
    const std::vector<std::pair<QString, QString>> expected = {
        {"Perfil", profile},
        {QString::fromUtf8("Equação"), equation + " (sem nome)"},
        {"Comparativo", comparisonName + ": y = a + b*x"},
        {"Data", when},
        {QString::fromUtf8("Versão"), ProgramVersion()}};
    QString header = QString::fromUtf8("Relatório do ajuste\n");
    for (const auto& [label, value] : expected) header += label + "\t" + value + "\n";
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString text = QString::fromStdString(FHost->Clipboard);
    QVERIFY2(text.startsWith(header + "\n"), qPrintable(text.left(400)));
    for (const QString& page : {FForm->reportPage->reportText->toPlainText(), QString::fromStdString(FHost->ClipboardHtml)})
      for (const auto& [label, value] : expected) QVERIFY2(page.contains(value.toHtmlEscaped()) || page.contains(value), qPrintable(value));

    // A library equation is named by its name.
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    Check(FForm->developmentPage->compareBox, false);
    QListWidget* list = FForm->developmentPage->equationList;
    list->setCurrentRow(0);
    emit list->itemDoubleClicked(list->item(0));
    const QString libraryName = FForm->developmentPage->libraryEquationNameLabel->text();
    Click(FForm->developmentPage->fitLink);
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString named = QString::fromStdString(FHost->Clipboard);
    QVERIFY2(named.contains(QString::fromUtf8("\nEquação\t") + libraryName + ": " + FForm->developmentPage->equationEdit->text() + "\n"),
             qPrintable(named.left(300)));
    QVERIFY(!named.contains("\nComparativo\t"));

    // The exported grid: the same lines in its label column, below the fit's own.
    const std::vector<TextTable> grids = FForm->reportPage->ExportGrids();
    QCOMPARE(grids.size(), size_t(1));
    int at = -1;
    for (int r = 0; r < grids[0].RowCount(); ++r)
      if (grids[0].Cell(r, 1) == "Perfil") at = r;
    QVERIFY(at > 0);
    QCOMPARE(QString::fromStdString(grids[0].Cell(at, 2)), profile);
    QCOMPARE(QString::fromStdString(grids[0].Cell(at + 1, 1)), QString::fromUtf8("Equação"));
    QCOMPARE(QString::fromStdString(grids[0].Cell(at + 3, 2)), ProgramVersion());

    // The PDF's title names the profile (a PDF text string: UTF-16, high byte first, with its
    // brackets and backslashes escaped).
    QByteArray title;
    for (QChar c : QString::fromUtf8("Relatório do ajuste — ") + profile)
      for (char part : {char(c.unicode() >> 8), char(c.unicode() & 0xff)}) {
        if (part == '(' || part == ')' || part == '\\') title += '\\';
        title += part;
      }
    QVERIFY(SavedPdf().contains(title));
  }

  // The PDF's blocks are laid out whole: a block that does not fit below the others starts the
  // next page, a block taller than a page starts one and runs over as many as it needs.
  void pdfBlocksAreKeptWhole_data() {
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<double>("gap");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QList<double>>("tops");
    QTest::newRow("all on one page") << QList<double>{30, 30, 30} << 0.0 << QList<int>{0, 0, 0} << QList<double>{0, 30, 60};
    QTest::newRow("the second does not fit") << QList<double>{60, 60} << 0.0 << QList<int>{0, 1} << QList<double>{0, 0};
    QTest::newRow("exactly a page") << QList<double>{100, 1} << 0.0 << QList<int>{0, 1} << QList<double>{0, 0};
    QTest::newRow("gaps count") << QList<double>{40, 40, 40} << 5.0 << QList<int>{0, 0, 1} << QList<double>{0, 45, 0};
    QTest::newRow("taller than a page, first") << QList<double>{250, 10} << 0.0 << QList<int>{0, 2} << QList<double>{0, 50};
    QTest::newRow("taller than a page, after another") << QList<double>{10, 250, 40, 20} << 0.0
                                                      << QList<int>{0, 1, 3, 4} << QList<double>{0, 0, 50, 0};
  }
  void pdfBlocksAreKeptWhole() {
    QFETCH(QList<double>, heights);
    QFETCH(double, gap);
    QFETCH(QList<int>, pages);
    QFETCH(QList<double>, tops);
    const std::vector<TPlacedBlock> placed = PlaceBlocks(std::vector<double>(heights.begin(), heights.end()), 100, gap);
    QCOMPARE(static_cast<int>(placed.size()), heights.size());
    for (int i = 0; i < heights.size(); ++i) {
      QCOMPARE(placed[static_cast<size_t>(i)].Page, pages[i]);
      QCOMPARE(placed[static_cast<size_t>(i)].Top, tops[i]);
    }
  }

  // A parameter that ends on its bound shows "no limite" where its interval would be, on the
  // report page and in its copy; the others keep their intervals.
  void parameterOnItsBoundHasNoInterval() {
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    TParameterTable* table = FForm->developmentPage->parameterTable;
    TypeParameter(table, "b", TParameterTable::StartColumn, "-1");
    TypeParameter(table, "b", TParameterTable::UpperColumn, "0");
    Click(FForm->developmentPage->fitLink);
    QVERIFY(FHost->Errors.empty());
    const TFitResult& fit = FForm->Results().Fits().at(0);
    QCOMPARE(fit.ParamValues[1], 0.0);
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString text = QString::fromStdString(FHost->Clipboard);
    QVERIFY2(text.contains(QString::fromUtf8("\nb\t0 (no limite)\tno limite\n")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(R"(\na\t[-0-9.e]+ ± [0-9.e]+\t\[[-0-9.e]+; [-0-9.e]+\]\n)")), qPrintable(text));
    QVERIFY(FForm->reportPage->reportText->toPlainText().contains("0 (no limite)"));
  }

  // A differential model: the report gives y(0) = x0 + min(y) beside x0, with x0's standard error
  // and x0's interval moved by min(y); the parameter table's x0 row says what x0 is.
  void differentialReportGivesYAtZero() {
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y' = mu*(1 - pow(10, y - min(y) - a))");
    TParameterTable* table = FForm->developmentPage->parameterTable;
    QCOMPARE(table->item(TableRow(table, "x0"), TParameterTable::NameColumn)->toolTip(),
             QString::fromUtf8("x0 = y(0) − min(y): a integração parte de y(0) = x0 + min(y); o relatório dá y(0)"));
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    const TFitResult& fit = FForm->Results().Fits().at(0);
    double minY = HUGE_VAL;
    for (size_t r = 0; r < fit.ModelY.size(); ++r) minY = std::min(minY, fit.ModelY[r] + fit.Residuals[r]);
    const double x0 = fit.ParamValues[0], error = *fit.Uncertainty.StdError[0];
    const auto [low, high] = *fit.Uncertainty.Ci95[0];
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString text = QString::fromStdString(FHost->Clipboard);
    const QString name = QString("y(0) = x0 + min(y), min(y) = %1").arg(QString::number(minY, 'g', 6));
    const std::vector<double> numbers = LineNumbers(text, name);
    QVERIFY2(numbers.size() == 4, qPrintable(text));
    QVERIFY(Near(numbers[0], x0 + minY) && Near(numbers[1], error, 1e-2) && Near(numbers[2], low + minY) &&
            Near(numbers[3], high + minY));
    // Right after x0's row.
    QVERIFY(text.indexOf("\nx0\t") < text.indexOf(name) && text.indexOf(name) < text.indexOf("\nmu\t"));
    QVERIFY(FForm->reportPage->reportText->toPlainText().contains(name));

    // The tool tip and the report follow the language.
    QVERIFY(UseLanguage(TLanguage::English));
    QCoreApplication::processEvents();
    QCOMPARE(table->item(TableRow(table, "x0"), TParameterTable::NameColumn)->toolTip(),
             QString::fromUtf8("x0 = y(0) − min(y): the integration starts from y(0) = x0 + min(y); the report gives y(0)"));
    QVERIFY(FForm->reportPage->reportText->toPlainText().startsWith("Fit report\nProfile"));
    QVERIFY(UseLanguage(TLanguage::Portuguese));

    // In an algebraic equation x0 is a parameter like any other.
    FForm->developmentPage->equationEdit->setText("y = x0 + b*x");
    QVERIFY(table->item(TableRow(table, "x0"), TParameterTable::NameColumn)->toolTip().isEmpty());
  }

  void startValuesComeFromTheParameterTable() {
    // c has no influence on the model, so the solver leaves it where it started.
    ChooseSource(4);
    FForm->developmentPage->equationEdit->setText("y = a + b*x + 0*c");
    TParameterTable* table = FForm->developmentPage->parameterTable;
    QCOMPARE(TableNames(table), (QStringList{"a", "b", "c"}));
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(ReportValue(Items(FForm->reportPage->parameterList), "c"), 1.0);
    TypeParameter(table, "a", TParameterTable::StartColumn, "5");
    TypeParameter(table, "b", TParameterTable::StartColumn, "-7");
    TypeParameter(table, "c", TParameterTable::StartColumn, " 2.5 ");
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(ReportValue(lines, "c"), 2.5);
    QVERIFY(std::abs(ReportValue(lines, "a") - 3) < 1e-6);
    QVERIFY(std::abs(ReportValue(lines, "b") - 2) < 1e-6);
    QCOMPARE(FOpened.size(), 2);
    const TFitRequest& request = FForm->Fitter().LastRequest();
    QCOMPARE(request.StartValues, (std::map<std::string, double>{{"a", 5}, {"b", -7}, {"c", 2.5}}));

    // A value that is not a number stops the fit before it starts, and names the parameter.
    TypeParameter(table, "c", TParameterTable::StartColumn, "dois");
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY2(FHost->Errors[0].find("'c'") != std::string::npos && FHost->Errors[0].find("'dois'") != std::string::npos,
             FHost->Errors[0].c_str());
    QCOMPARE(FOpened.size(), 2);
    QCOMPARE(Items(FForm->reportPage->parameterList), lines);
  }

  void differentialStartValueGoesToX0First() {
    // x0 is the first parameter of a differential model: the table lists it first.
    ChooseSecondary(1, 6);
    TParameterTable* table = FForm->secondaryPage->parameterTable;
    QCOMPARE(TableNames(table), (QStringList{"x0", "mu", "a"}));
    TypeParameter(table, "x0", TParameterTable::StartColumn, "0.5");
    TypeParameter(table, "mu", TParameterTable::StartColumn, "0.4");
    TypeParameter(table, "a", TParameterTable::StartColumn, "4.5");
    Click(FForm->secondaryPage->fitLink);
    ExpectNoErrors();
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QVERIFY2(lines.size() == 7 && lines[1].startsWith("@x0 = ") && lines[2].startsWith("@mu = "), qPrintable(lines.join("|")));
    QVERIFY(std::abs(ReportValue(lines, "mu") - 0.361) < 0.01);
  }

  void cancellingLeavesNoReport_data() {
    QTest::addColumn<int>("cancelFit");
    QTest::addColumn<bool>("compare");
    QTest::newRow("main fit") << 1 << false;
    QTest::newRow("comparison after a finished main fit") << 2 << true;
  }
  void cancellingLeavesNoReport() {
    QFETCH(int, cancelFit);
    QFETCH(bool, compare);
    ChoosePrimary(1, 1);
    Check(FForm->primaryPage->compareBox, compare);
    FForm->primaryPage->compareEquationBox->setCurrentIndex(2);
    FForm->reportPage->parameterList->addItem("earlier report");
    FProgress.CancelFit = cancelFit;
    Click(FForm->primaryPage->fitLink);
    QCOMPARE(FProgress.Fits, cancelFit);
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Ajuste cancelado. Nenhum resultado foi gravado."}));
    ExpectNoErrors();
    QVERIFY(FOpened.isEmpty());
    QCOMPARE(FForm->reportPage->parameterList->count(), 0);
    for (int r = 0; r < FForm->reportPage->resultGrid->rowCount(); ++r)
      for (int c = 0; c < FForm->reportPage->resultGrid->columnCount(); ++c) QCOMPARE(Cell(FForm->reportPage->resultGrid, c, r), QString());
    QVERIFY(Points(FForm->primaryPage->chart, 1).isEmpty());
    QVERIFY(Points(FForm->primaryPage->chart, 2).isEmpty());
    QCOMPARE(Points(FForm->primaryPage->chart, 0).size(), 25);

    // The next fit runs normally.
    FProgress.CancelFit = 0;
    Click(FForm->primaryPage->fitLink);
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
  }

  void progressWindowCancelButtonStopsTheFit() {
    // The desktop's window, shown from the first step; a timer clicks its button as soon as the
    // fit lets events through.
    FForm->SetProgressFactory([this] { return NewFitProgressWindow(FForm.get(), 0); });
    QString label;
    QTimer clicker;
    clicker.setInterval(0);
    connect(&clicker, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(window);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        label = dialog->labelText();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
          if (button->text() == "Cancelar") button->click();
      }
    });
    clicker.start();
    ChoosePrimary(1, 1);
    Click(FForm->primaryPage->fitLink);
    clicker.stop();
    QVERIFY2(label.startsWith(QString::fromUtf8("Ajustando o modelo...\nAvaliações: ")), qPrintable(label));
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Ajuste cancelado. Nenhum resultado foi gravado."}));
    QVERIFY(FOpened.isEmpty());
    QCOMPARE(FForm->reportPage->parameterList->count(), 0);
    for (QWidget* window : QApplication::topLevelWidgets())
      QVERIFY(qobject_cast<QProgressDialog*>(window) == nullptr || !window->isVisible());
  }

  void badEquationIsRefusedBeforeTheFit_data() {
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("detail");  // part of the one error shown
    QTest::newRow("missing parenthesis") << "y = a + b*(x" << "falta ')'";
    QTest::newRow("text after the equation") << "y = a + b*x)" << "a leitura parou em ')'";
    QTest::newRow("two names without an operator") << "y = a b" << "falta um operador";
    QTest::newRow("operator without operand") << "y = a + * x" << "falta um valor";
    QTest::newRow("operator at the end") << "y = a + b*x +" << "falta um valor";
    QTest::newRow("upper case") << "Y = A + B*X" << QString::fromUtf8("letras minúsculas");
    QTest::newRow("differential with a trailing bracket") << "y' = mu*y]" << "a leitura parou em";
  }
  void badEquationIsRefusedBeforeTheFit() {
    QFETCH(QString, equation);
    QFETCH(QString, detail);
    ChooseSource(4);
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    const QStringList earlier = Items(FForm->reportPage->parameterList);
    const QList<QPointF> earlierModel = Points(FForm->developmentPage->chart, 1);
    ExpectSmoothCurve(earlierModel);
    const int fits = FProgress.Fits;

    FHost->Messages.clear();
    FForm->developmentPage->equationEdit->setText(equation);
    Click(FForm->developmentPage->fitLink);
    // One box that names the equation and the fault; the parser's own message is not shown again.
    QCOMPARE(FHost->Errors.size(), size_t(1));
    const QString error = QString::fromStdString(FHost->Errors[0]);
    QVERIFY2(error.startsWith(QString::fromUtf8("Erro de sintaxe na equação '") + equation + "'"), qPrintable(error));
    QVERIFY2(error.contains(detail), qPrintable(error));
    QVERIFY(FHost->Messages.empty());
    // Nothing ran and the earlier fit's report was not lost; its curve went when the equation it was
    // fitted with was replaced.
    QCOMPARE(FProgress.Fits, fits);
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QCOMPARE(Items(FForm->reportPage->parameterList), earlier);
    QVERIFY(Points(FForm->developmentPage->chart, 1).isEmpty());
  }

  void bracketedEquationsPassTheSyntaxCheck() {
    // Square and curly brackets are read as parentheses: these fit as y = a + b*x does.
    ChooseSource(4);
    for (const char* equation : {"y = a + b*[x]", "y = {a + b*x}", "y = [a] + b*(x)"}) {
      FForm->developmentPage->equationEdit->setText(equation);
      Click(FForm->developmentPage->fitLink);
      ExpectNoErrors();
      // The profile lies exactly on the line: the only message is the warning that the criteria of a
      // sum of squares of 0 have no value.
      ExpectOnlyExactFitWarnings(FHost->Messages);
      QVERIFY(std::abs(ReportValue(Items(FForm->reportPage->parameterList), "b") - 2) < 1e-6);
    }
  }

  void everyLibraryEquationPassesTheSyntaxCheck() {
    // Each fit starts and is cancelled at its first step; the temperature factor has no
    // parameters and is refused by the fit itself, not as unreadable.
    ChooseSource(1);
    FProgress.CancelStep = 1;
    int started = 0;
    for (int row = 0; row < FForm->developmentPage->equationList->count(); ++row) {
      FProgress.CancelFit = FProgress.Fits + 1;
      DoubleClick(FForm->developmentPage->equationList, row);
      FHost->Messages.clear();
      FHost->Errors.clear();
      Click(FForm->developmentPage->fitLink);
      for (const std::string& error : FHost->Errors)
        QVERIFY2(error.find("Erro de sintaxe") == std::string::npos, error.c_str());
      if (FHost->Errors.empty()) {
        ++started;
        QCOMPARE(FHost->Messages, (std::vector<std::string>{"Ajuste cancelado. Nenhum resultado foi gravado."}));
      }
    }
    QCOMPARE(started, 11);
  }

  void badComparisonEquationKeepsTheMainReport() {
    FForm->Store().SaveEquation("Quebrada", "y = a + * x", StoredIdentity(), {});
    FForm->Library().Reload();
    const int broken = FForm->developmentPage->compareEquationBox->findText("Quebrada");
    QVERIFY(broken >= 0);
    ChooseSource(4);
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    Check(FForm->developmentPage->compareBox, true);
    FForm->developmentPage->compareEquationBox->setCurrentIndex(broken);
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY2(FHost->Errors[0].rfind(std::string("Comparação: Erro de sintaxe"), 0) == 0, FHost->Errors[0].c_str());
    QCOMPARE(FProgress.Fits, 1);
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QCOMPARE(Items(FForm->reportPage->parameterList).size(), 6);
    QVERIFY(Points(FForm->developmentPage->chart, 2).isEmpty());
  }

  // --- secondary page ------------------------------------------------------------------

  void secondaryFitWithDynamicProfile() {
    ChooseSecondary(1, 6, 2, 7);
    ExpectNoErrors();
    QCOMPARE(FForm->secondaryPage->profileNameLabel->text(), QString::fromUtf8("Exemplo: crescimento a 25 °C (Gompertz)"));
    QCOMPARE(FForm->secondaryPage->profileIdLabel->text(), QString("1"));
    // The chosen model is the page's own equation; the development page's edit box is not touched.
    QCOMPARE(FForm->secondaryPage->Setup().Equation, QString("y' = mu*(1 - pow(10, y - min(y) - a))"));
    QCOMPARE(FForm->developmentPage->equationEdit->text(), QString("y = a + b*x"));

    // "Perfil": the temperatures over time, labelled row by row with the square-root factor.
    QCOMPARE(FForm->Interpreter().FPointCount, 25);
    const QList<QPointF> perfil = StoredRows(2);
    QCOMPARE(perfil.size(), 25);
    const QStringList labels = Series(FForm->secondaryPage->chart, 1)->property("PointLabels").toStringList();
    QCOMPARE(labels.size(), 25);
    for (int i = 0; i < perfil.size(); ++i) {
      const double factor = (perfil[i].y() - 2.0) / 23.0 * ((perfil[i].y() - 2.0) / 23.0);
      QVERIFY(std::abs(labels[i].toDouble() - factor) < 1e-12);
    }
    QVERIFY(Series(FForm->secondaryPage->chart, 1)->property("PointLabelsVisible").toBool());
    FForm->secondaryPage->chart->resize(600, 400);
    QCoreApplication::processEvents();
    // Every point is inside the rescaled axes, so every label is drawn, with three digits.
    QStringList drawn = VisiblePointLabels(FForm->secondaryPage->chart), expected;
    for (const QString& label : labels) expected << QString::number(label.toDouble(), 'g', 3);
    drawn.sort();
    expected.sort();
    QCOMPARE(drawn, expected);
    // The dynamic profile's own axis on the right: labels and title, but no grid lines of its own,
    // which would not line up with the left axis's.
    auto* right = Series(FForm->secondaryPage->chart, 1)->attachedAxes().at(1);
    QCOMPARE(right->titleText(), QString::fromUtf8("Perfil dinâmico"));
    QCOMPARE(right->alignment(), Qt::AlignRight);
    QVERIFY(right->labelsVisible() && right->isVisible());
    QVERIFY(!right->isGridLineVisible() && !right->isMinorGridLineVisible());
    auto* left = Series(FForm->secondaryPage->chart, 0)->attachedAxes().at(1);
    QCOMPARE(left->alignment(), Qt::AlignLeft);
    QVERIFY(left->isGridLineVisible());

    Click(FForm->secondaryPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QVERIFY(std::abs(ReportValue(lines, "x0") - 0.120) < 0.01);
    QVERIFY(std::abs(ReportValue(lines, "mu") - 1.16) < 0.02);
    QVERIFY(std::abs(ReportValue(lines, "a") - 4.61) < 0.02);
    // The trajectory: 4 steps per hour over 24 hours, and its columns in the grid.
    QCOMPARE(Points(FForm->secondaryPage->chart, 2).size(), 97);
    QCOMPARE(FForm->reportPage->resultGrid->columnCount(), 15);
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 9, 0), QString::fromUtf8("µ(t)"));
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 8, 0), QString("t (dt = 0.25)"));
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 9, 1).toDouble(), labels[0].toDouble());
    QCOMPARE(Series(FForm->secondaryPage->chart, 1)->property("PointLabels").toStringList(), labels);
    QCOMPARE(FForm->secondaryPage->Setup().Equation, QString("y' = mu*(1 - pow(10, y - min(y) - a))"));
    // The report names the temperature history the fit read and the equation that rated it.
    QStringList header;
    for (const auto& [label, value] : SourceLines(FForm->Results())) header << label + ": " + value;
    const QString dynamicLine = QString::fromUtf8("Perfil dinâmico: Exemplo: histórico de temperatura; %1: %2 "
                                                  "(cada linha vale até a seguinte)")
                                    .arg(FForm->secondaryPage->dynamicEquationBox->currentText(),
                                         FForm->secondaryPage->Setup().DynamicEquation);
    QVERIFY2(header.contains(dynamicLine), qPrintable(header.join('|')));

    // Unchecking the box removes the rates: the same model fits as without a profile.
    Check(FForm->secondaryPage->dynamicProfileBox, false);
    QCOMPARE(FForm->Interpreter().FPointCount, 0);
    Click(FForm->secondaryPage->fitLink);
    QVERIFY(std::abs(ReportValue(Items(FForm->reportPage->parameterList), "mu") - 0.361) < 0.01);
  }

  void dynamicSourceIsDrawnWithoutLabels() {
    ChooseSecondary(1, 6);
    Choose(FForm->secondaryPage->dynamicSourceBox, SourceIndex(2));
    QCOMPARE(Points(FForm->secondaryPage->chart, 1).first(), StoredRows(2).first());
    QCOMPARE(Points(FForm->secondaryPage->chart, 1).last().y(), StoredRows(2).last().y());
    QVERIFY(!Series(FForm->secondaryPage->chart, 1)->property("PointLabelsVisible").toBool());
    // Without a profile equation the fit does not use it, and the page says so.
    QVERIFY(FForm->secondaryPage->profileRuleLabel->isVisibleTo(FForm->secondaryPage));
    QVERIFY2(FForm->secondaryPage->profileRuleLabel->text().contains(QString::fromUtf8("o ajuste não o usa")),
             qPrintable(FForm->secondaryPage->profileRuleLabel->text()));
    QCOMPARE(FForm->Interpreter().FPointCount, 0);
    QCOMPARE(Points(FForm->secondaryPage->chart, 0).size(), 25);
    // A new fitted profile redraws the data and removes the other lines.
    DoubleClick(FForm->secondaryPage->profileList, ProfileRow(FForm->secondaryPage->profileList, 4));
    QVERIFY(Points(FForm->secondaryPage->chart, 1).isEmpty());
    QCOMPARE(Points(FForm->secondaryPage->chart, 0).size(), 5);
  }

  void unusableDynamicProfileLoadsNothing_data() {
    QTest::addColumn<int>("fitted");
    QTest::addColumn<int>("dynamic");
    QTest::addColumn<QString>("message");
    QTest::newRow("narrower than the mapping") << 4 << 2 << QString::fromUtf8("tem 2 colunas, menos que as 3");
    QTest::newRow("a cell is not a number") << 1 << 5 << QString::fromUtf8("'quente'");
  }
  void unusableDynamicProfileLoadsNothing() {
    QFETCH(int, fitted);
    QFETCH(int, dynamic);
    QFETCH(QString, message);
    // A usable profile is loaded first; a refused one must not leave it in place.
    ChooseSecondary(1, 6, 2, 7);
    QCOMPARE(FForm->Interpreter().FPointCount, 25);
    DoubleClick(FForm->secondaryPage->profileList, ProfileRow(FForm->secondaryPage->profileList, fitted));
    Choose(FForm->secondaryPage->dynamicSourceBox, SourceIndex(dynamic));
    FHost->Messages.clear();
    Choose(FForm->secondaryPage->dynamicEquationBox, 7);
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Messages[0]).contains(message), FHost->Messages[0].c_str());
    QCOMPARE(FForm->Interpreter().FPointCount, 0);
    QVERIFY(Points(FForm->secondaryPage->chart, 1).isEmpty());
    QVERIFY(VisiblePointLabels(FForm->secondaryPage->chart).isEmpty());
    ExpectNoErrors();
  }

  // --- each page fits what it shows -----------------------------------------------------

  // The primary page fits its own profile and equation, whatever the development page shows.
  void primaryFitUsesItsOwnProfileAndEquation() {
    ChoosePrimary(4, 0);  // "Reta" and Linear
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y = y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))");
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.value(0), QString("y = a + b*x"));
    QCOMPARE(ReportValue(lines, "a"), 3.0);
    QCOMPARE(ReportValue(lines, "b"), 2.0);
    ExpectSmoothCurve(Points(FForm->primaryPage->chart, 1));
    // The development page keeps what it showed.
    QCOMPARE(FForm->developmentPage->equationEdit->text(), QString("y = y0 + a/(1 + exp(4.0*mu/a*(lag - x) + 2))"));
    QVERIFY(Points(FForm->developmentPage->chart, 1).isEmpty());
  }

  // With no data source of its own, the development page fits nothing, even when the secondary
  // page has a profile and a dynamic profile loaded.
  void developmentFitWithoutItsOwnSourceIsRefused() {
    ChooseSecondary(1, 6, 2, 7);
    ExpectNoErrors();
    FHost->Messages.clear();
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Selecione um perfil de dados"}));
    QCOMPARE(FProgress.Fits, 0);
    QVERIFY(FOpened.isEmpty());
  }

  // The dynamic profile prepared on the secondary page drives only the secondary page's fits.
  void dynamicProfileStaysOnTheSecondaryPage() {
    ChooseSecondary(1, 6, 2, 7);
    ChooseSource(1);
    FForm->developmentPage->equationEdit->setText("y' = mu*(1 - pow(10, y - min(y) - a))");
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QVERIFY2(std::abs(ReportValue(Items(FForm->reportPage->parameterList), "mu") - 0.361) < 0.01,
             qPrintable(Items(FForm->reportPage->parameterList).join(" ")));
    // And the secondary page still fits its own profile with its rates after the development
    // page chose another source.
    ChooseSource(4);
    FOpened.clear();
    Click(FForm->secondaryPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QVERIFY2(std::abs(ReportValue(Items(FForm->reportPage->parameterList), "mu") - 1.16) < 0.02,
             qPrintable(Items(FForm->reportPage->parameterList).join(" ")));
    QCOMPARE(Points(FForm->secondaryPage->chart, 0).size(), 25);
  }

  // The comparison line of an earlier fit goes when the page's profile changes.
  void newProfileClearsTheComparisonLine_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("development") << "development";
    QTest::newRow("primary") << "primary";
  }
  void newProfileClearsTheComparisonLine() {
    QFETCH(QString, page);
    const bool development = page == "development";
    QChartView* chart = development ? FForm->developmentPage->chart : FForm->primaryPage->chart;
    if (development) {
      ChooseSource(4);
      FForm->developmentPage->equationEdit->setText("y = a + b*x");
      Check(FForm->developmentPage->compareBox, true);
      FForm->developmentPage->compareEquationBox->setCurrentIndex(0);
      Click(FForm->developmentPage->fitLink);
    } else {
      ChoosePrimary(4, 0);
      Check(FForm->primaryPage->compareBox, true);
      FForm->primaryPage->compareEquationBox->setCurrentIndex(0);
      Click(FForm->primaryPage->fitLink);
    }
    ExpectNoErrors();
    ExpectSmoothCurve(Points(chart, 2));
    if (development) ChooseSource(1);
    else DoubleClick(FForm->primaryPage->profileList, ProfileRow(FForm->primaryPage->profileList, 1));
    ExpectNoErrors();
    QCOMPARE(Points(chart, 0).size(), 25);
    QVERIFY(Points(chart, 1).isEmpty());
    QVERIFY(Points(chart, 2).isEmpty());
  }

  // Once a dynamic profile is prepared, choosing another source loads that source's rates.
  void anotherDynamicSourceLoadsItsRates() {
    ChooseSecondary(1, 6, 2, 7);
    QCOMPARE(FForm->Interpreter().FPointCount, 25);
    Choose(FForm->secondaryPage->dynamicSourceBox, SourceIndex(4));
    ExpectNoErrors();
    QCOMPARE(FForm->Interpreter().FPointCount, 5);
    const QStringList labels = Series(FForm->secondaryPage->chart, 1)->property("PointLabels").toStringList();
    QCOMPARE(labels.size(), 5);
    QVERIFY(Series(FForm->secondaryPage->chart, 1)->property("PointLabelsVisible").toBool());
    // Column B of "Reta" is 3 at the first point: ((3 - 2)/23)^2.
    QVERIFY(std::abs(labels[0].toDouble() - 1.0 / 529.0) < 1e-12);
  }

  // "Perfil" is drawn as the fit reads it: each row's value held until the next row (a horizontal
  // then a vertical segment), or the straight lines between the rows when "Interpolar o perfil
  // linearmente" is ticked; the page says which, and the rate texts stay over the rows.
  void dynamicProfileIsDrawnAsTheFitReadsIt_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QString>("rule");
    QTest::newRow("held values") << false << QString::fromUtf8("em degraus");
    QTest::newRow("linear") << true << QString::fromUtf8("interpolado linearmente");
  }
  void dynamicProfileIsDrawnAsTheFitReadsIt() {
    QFETCH(bool, linear);
    QFETCH(QString, rule);
    ChooseSecondary(1, 6, 2, 7);
    ExpectNoErrors();
    Check(FForm->secondaryPage->linearRatesBox, linear);
    const QList<QPointF> rows = StoredRows(2);
    QList<QPointF> expected;
    for (int k = 0; k < rows.size(); ++k) {
      if (k > 0 && !linear) expected << QPointF(rows[k].x(), rows[k - 1].y());
      expected << rows[k];
    }
    QCOMPARE(Points(FForm->secondaryPage->chart, 1), expected);
    QVERIFY2(FForm->secondaryPage->profileRuleLabel->text().contains(rule),
             qPrintable(FForm->secondaryPage->profileRuleLabel->text()));
    QVERIFY(FForm->secondaryPage->profileRuleLabel->isVisibleTo(FForm->secondaryPage));
    const QStringList labels = Series(FForm->secondaryPage->chart, 1)->property("PointLabels").toStringList();
    QCOMPARE(labels.size(), rows.size());
    FForm->secondaryPage->chart->resize(600, 400);
    QCoreApplication::processEvents();
    QCOMPARE(VisiblePointLabels(FForm->secondaryPage->chart).size(), rows.size());
    if (linear) return;
    // Between two rows the loaded rates give the earlier row's factor, as the drawing holds the
    // earlier row's value.
    for (int k = 0; k + 1 < rows.size(); ++k) {
      const double middle = (rows[k].x() + rows[k + 1].x()) / 2;
      QVERIFY2(std::abs(DynAt(middle) - labels[k].toDouble()) < 1e-12, qPrintable(QString::number(middle)));
    }
  }

  // The line under the chart says the rule in the language chosen, and again after a switch.
  void profileRuleFollowsTheLanguage() {
    ChooseSecondary(1, 6, 2, 7);
    ExpectNoErrors();
    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QString english = FForm->secondaryPage->profileRuleLabel->text();
    FForm->settingsPage->languageBox->setCurrentIndex(0);
    QCoreApplication::processEvents();
    UseLanguage(TLanguage::Portuguese);
    QVERIFY2(english.startsWith("The fit reads the dynamic profile as steps: each row's value holds"), qPrintable(english));
    QVERIFY2(english.contains("Factors over the points: from the dynamic profile equation."), qPrintable(english));
    QVERIFY2(FForm->secondaryPage->profileRuleLabel->text().startsWith(QString::fromUtf8("O ajuste lê o perfil dinâmico em degraus")),
             qPrintable(FForm->secondaryPage->profileRuleLabel->text()));
  }

  // Before a fit the rate texts are those of the parameter table's start values (a fixed one
  // included), and follow the table when a start value is typed; the page says where they come from.
  void rateTextsBeforeTheFitUseTheTableStartValues() {
    ChooseSecondary(1, 10, 2, 11);  // growth under the profile, Ratkowsky rate with b and tmin
    ExpectNoErrors();
    TParameterTable* table = FForm->secondaryPage->parameterTable;
    const QList<QPointF> rows = StoredRows(2);
    auto expectRates = [&](double b, double tmin) {
      const QStringList labels = Series(FForm->secondaryPage->chart, 1)->property("PointLabels").toStringList();
      QCOMPARE(labels.size(), rows.size());
      for (int k = 0; k < rows.size(); ++k) {
        const double rate = (b * (rows[k].y() - tmin)) * (b * (rows[k].y() - tmin));
        QVERIFY2(std::abs(labels[k].toDouble() - rate) <= 1e-12 * std::max(1.0, rate),
                 qPrintable(QString("row %1: %2 against %3").arg(k).arg(labels[k]).arg(rate)));
        QVERIFY2(std::abs(FForm->Interpreter().FPointY[k] - rate) <= 1e-12 * std::max(1.0, rate), qPrintable(QString::number(k)));
      }
    };
    // The stored table of the rate equation: b = 0.03, tmin = 0.
    QCOMPARE(TableCell(table, "b", TParameterTable::StartColumn), QString("0.03"));
    expectRates(0.03, 0);
    QVERIFY2(FForm->secondaryPage->profileRuleLabel->text().contains(QString::fromUtf8("valores iniciais da tabela")),
             qPrintable(FForm->secondaryPage->profileRuleLabel->text()));
    TypeParameter(table, "b", TParameterTable::StartColumn, "0.05");
    TypeParameter(table, "tmin", TParameterTable::StartColumn, "4");
    TickFixed(table, "tmin", true);
    ExpectNoErrors();
    expectRates(0.05, 4);
    // After the fit they are the fitted values', and the page says so.
    Click(FForm->secondaryPage->fitLink);
    ExpectNoErrors();
    QVERIFY2(FForm->secondaryPage->profileRuleLabel->text().contains(QString::fromUtf8("valores ajustados")),
             qPrintable(FForm->secondaryPage->profileRuleLabel->text()));
    const QStringList lines = Items(FForm->reportPage->parameterList);
    const double b = ReportValue(lines, "b"), tmin = ReportValue(lines, "tmin");
    QCOMPARE(tmin, 4.0);
    const QStringList labels = Series(FForm->secondaryPage->chart, 1)->property("PointLabels").toStringList();
    QCOMPARE(labels.size(), rows.size());
    const double rate = (b * (rows[0].y() - tmin)) * (b * (rows[0].y() - tmin));
    QVERIFY2(std::abs(labels[0].toDouble() - rate) <= 1e-6 * std::max(1.0, rate), qPrintable(labels[0]));
  }

  // A changed equation leaves no curve of the equation before: the model and comparison lines, the
  // residuals and the prediction go.
  void developmentCurveGoesWhenTheEquationChanges() {
    ChooseSource(4);
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    Check(FForm->developmentPage->compareBox, true);
    FForm->developmentPage->compareEquationBox->setCurrentIndex(0);
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QVERIFY(!Points(FForm->developmentPage->chart, 1).isEmpty());
    QVERIFY(!Points(FForm->developmentPage->chart, 2).isEmpty());
    QVERIFY(!Points(FForm->developmentPage->residualChart, 0).isEmpty());
    QVERIFY(FForm->developmentPage->predictionPanel->HasTarget());
    FForm->developmentPage->equationEdit->setText("y = a*x");
    QVERIFY(Points(FForm->developmentPage->chart, 1).isEmpty());
    QVERIFY(Points(FForm->developmentPage->chart, 2).isEmpty());
    QVERIFY(Points(FForm->developmentPage->residualChart, 0).isEmpty());
    QVERIFY(Points(FForm->developmentPage->residualChart, 1).isEmpty());
    QVERIFY(!FForm->developmentPage->predictionPanel->HasTarget());
    // The data stay.
    QCOMPARE(Points(FForm->developmentPage->chart, 0).size(), 5);
  }

  // --- language --------------------------------------------------------------------------

  // A language switch leaves every page as it was: the profile, equation, mapping, parameter
  // table, chart and results of each stay, in the words of the new language, and each page fits on
  // from them.
  void languageSwitchKeepsEveryPage() {
    TDevelopmentPage* development = FForm->developmentPage;
    ChooseSource(4);
    development->mappingTable->item(2, 1)->setText("w");
    development->equationEdit->setText("y = a + b*x");
    Click(development->fitLink);
    ChoosePrimary(4, 0);
    TypeParameter(FForm->primaryPage->parameterTable, "a", TParameterTable::StartColumn, "2");
    Check(FForm->primaryPage->compareBox, true);
    Choose(FForm->primaryPage->compareEquationBox, 8);
    Click(FForm->primaryPage->fitLink);
    ChooseSecondary(1, 6, 2, 7);
    Click(FForm->secondaryPage->fitLink);
    TDataEntryPage* entry = FForm->dataEntryPage;
    entry->profileList->setCurrentRow(ProfileRow(entry->profileList, 4));
    emit entry->profileList->itemDoubleClicked(entry->profileList->currentItem());
    SetGridCell(entry->dataGrid, 2, 1, "6");
    ExpectNoErrors();
    FHost->Messages.clear();
    FForm->settingsPage->languageBox->setCurrentIndex(0);

    const std::vector<QWidget*> pages = {entry,      development, FForm->primaryPage, FForm->secondaryPage,
                                         FForm->reportPage, FForm->settingsPage, FForm->helpPage};
    auto shown = [&](bool words) {
      QStringList out;
      for (QWidget* page : pages) out << ShownState(page, words);
      // The language choice itself is not part of what the pages keep.
      out.removeIf([](const QString& line) { return line.startsWith("combo ComboBox2:") || line.startsWith("  English") ||
                                                    line.startsWith(QString::fromUtf8("  Português")); });
      return out;
    };
    const QStringList kept = shown(false), portuguese = shown(true);
    const TextTable grid = GridTable(entry->dataGrid);
    const TModelSetup setups[] = {development->Setup(), FForm->primaryPage->Setup(), FForm->secondaryPage->Setup()};
    auto sameSetups = [&] {
      int k = 0;
      for (const TModelPage* page : std::initializer_list<const TModelPage*>{development, FForm->primaryPage, FForm->secondaryPage}) {
        const TModelSetup& was = setups[k++];
        QCOMPARE(page->Setup().ProfileId, was.ProfileId);
        QCOMPARE(page->Setup().Equation, was.Equation);
        QCOMPARE(page->Setup().XAxis, was.XAxis);
        QCOMPARE(page->Setup().YAxis, was.YAxis);
        QCOMPARE(page->Setup().Mapping.size(), was.Mapping.size());
      }
    };

    for (int language : {1, 0}) {
      FForm->settingsPage->languageBox->setCurrentIndex(language);
      QCoreApplication::processEvents();
      QCOMPARE(CurrentLanguage(), language == 1 ? TLanguage::English : TLanguage::Portuguese);
      ExpectSameLines(shown(false), kept);
      QVERIFY(GridTable(entry->dataGrid) == grid);
      sameSetups();
      ExpectNoErrors();
      QVERIFY(FHost->Messages.empty());
    }
    // Back in Portuguese, every text is what it was.
    ExpectSameLines(shown(true), portuguese);

    // In English each page fits on from what it shows.
    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // The report's words are in English, its names and figures as they were.
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QString("y' = mu*(1 - pow(10, y - min(y) - a))"));
    QVERIFY2(lines[1].startsWith("@x0 = ") && lines[5].startsWith(QString::fromUtf8("@R² (Adjusted) = ")) &&
                 lines[6].startsWith("@Mean Error = "),
             qPrintable(lines.join('|')));
    QCOMPARE(lines[5].section(" = ", 1), portuguese.filter(QString::fromUtf8("@R² (Ajustado) = ")).value(0).section(" = ", 1));
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 1, 0), QString("Data"));
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 2, 0), QString("Values"));
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 1, 1), QString("Equation"));
    QCOMPARE(Cell(FForm->reportPage->resultGrid, 1, 2), QString("x0"));
    for (TModelPage* page : std::initializer_list<TModelPage*>{development, FForm->primaryPage, FForm->secondaryPage}) {
      FOpened.clear();
      Click(page->fitLink);
      // Some of these fits lie exactly on their data: the warning that says so is the only message.
      ExpectOnlyExactFitWarnings(FHost->Messages);
      ExpectNoErrors();
      QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    }
  }

  // Closing the data-entry window reads the lists again: each model page keeps the profile and
  // equation it shows while they are still stored, and fits on from them.
  void listsReadAgainKeepTheModelPages() {
    ChooseSource(4);
    Click(FForm->developmentPage->fitLink);
    ChoosePrimary(4, 0);
    Click(FForm->primaryPage->fitLink);
    ChooseSecondary(1, 6, 2, 7);
    Click(FForm->secondaryPage->fitLink);
    ExpectNoErrors();
    FHost->Messages.clear();
    const std::vector<TModelPage*> pages = {FForm->developmentPage, FForm->primaryPage, FForm->secondaryPage};
    std::vector<QStringList> before;
    for (TModelPage* page : pages) before.push_back(ShownState(page, true));
    FForm->showDataEntry();
    for (size_t k = 0; k < pages.size(); ++k) ExpectSameLines(ShownState(pages[k], true), before[k]);
    for (TModelPage* page : pages) {
      FOpened.clear();
      Click(page->fitLink);
      // Some of these fits lie exactly on their data: the warning that says so is the only message.
      ExpectOnlyExactFitWarnings(FHost->Messages);
      ExpectNoErrors();
      QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    }

    // What is no longer stored leaves the pages: no name, no points, and a fit asks for a choice.
    FDatabase->Exec("DELETE FROM perfis WHERE pid = 4; DELETE FROM dados WHERE fid = 4; DELETE FROM equacoes WHERE pid = 1;");
    FForm->showDataEntry();
    QCOMPARE(FForm->developmentPage->dataSourceBox->currentIndex(), -1);
    QCOMPARE(FForm->developmentPage->Setup().ProfileId, -1);
    QVERIFY(Points(FForm->developmentPage->chart, 0).isEmpty());
    QCOMPARE(FForm->primaryPage->profileNameLabel->text(), QString("--"));
    QCOMPARE(FForm->primaryPage->equationNameLabel->text(), QString("--"));
    QVERIFY(Points(FForm->primaryPage->chart, 0).isEmpty());
    QVERIFY(Points(FForm->primaryPage->chart, 1).isEmpty());
    QCOMPARE(FForm->secondaryPage->profileIdLabel->text(), QString("1"));
    FHost->Messages.clear();
    Click(FForm->primaryPage->fitLink);
    QCOMPARE(FHost->Messages, std::vector<std::string>{"Selecione um perfil de dados"});
  }

  // --- equation library ----------------------------------------------------------------

  void saveEquationAsNew() {
    FForm->developmentPage->equationEdit->setText("y = a*exp(-b*x)");
    FHost->InputAnswers.push_back(std::string("  Decaimento d'água  "));
    Click(FForm->developmentPage->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(FHost->Inputs.size(), size_t(1));
    QCOMPARE(FHost->Inputs[0].Caption, std::string("Informe um título para a equação"));
    QCOMPARE(FHost->Inputs[0].Prompt, std::string("Nome da equação"));
    QVERIFY(FHost->Confirmations.empty());
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Equação cadastrada com sucesso!"}));
    const QString item = QString::fromUtf8("13|Decaimento d'água|y = a*exp(-b*x)");
    QCOMPARE(Items(FForm->developmentPage->equationList).last(), item);
    QCOMPARE(Items(FForm->primaryPage->equationList).last(), item);
    for (QComboBox* combo : {FForm->developmentPage->compareEquationBox, FForm->primaryPage->compareEquationBox, FForm->secondaryPage->modelBox, FForm->secondaryPage->dynamicEquationBox}) {
      QCOMPARE(combo->count(), 13);
      QCOMPARE(combo->itemText(12), QString::fromUtf8("Decaimento d'água"));
    }
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("--"));

    // An empty or cancelled name stores nothing and says nothing.
    FHost->Messages.clear();
    FHost->InputAnswers.push_back(std::string("   "));
    FHost->InputAnswers.push_back(std::nullopt);
    Click(FForm->developmentPage->saveEquationLink);
    Click(FForm->developmentPage->saveEquationLink);
    QCOMPARE(FForm->developmentPage->equationList->count(), 13);
    QVERIFY(FHost->Messages.empty());
  }

  void saveOverLoadedEquation() {
    DoubleClick(FForm->developmentPage->equationList, 0);
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("1"));
    QCOMPARE(FForm->developmentPage->equationEdit->text(), QString("y = a + b*x"));

    // No: asked for a name, saved beside the loaded one.
    FForm->developmentPage->equationEdit->setText("y = a + b*x + c*x*x");
    FHost->ConfirmAnswers.push_back(false);
    FHost->InputAnswers.push_back(std::string("Quadrática"));
    Click(FForm->developmentPage->saveEquationLink);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    QCOMPARE(FHost->Confirmations[0].Message, std::string("Sobrescrever a equação 'Linear' (id 1)?"));
    QCOMPARE(FHost->Confirmations[0].Caption, std::string("Confirmação"));
    QCOMPARE(FForm->developmentPage->equationList->count(), 13);
    QCOMPARE(Items(FForm->developmentPage->equationList).first(), QString("1|Linear|y = a + b*x"));

    // Yes: the loaded one is replaced under its name, no name asked.
    FForm->developmentPage->equationEdit->setText("y = b*x + a");
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->saveEquationLink);
    QCOMPARE(FHost->Inputs.size(), size_t(1));
    QCOMPARE(FForm->developmentPage->equationList->count(), 13);
    QCOMPARE(Items(FForm->developmentPage->equationList).last(), QString("14|Linear|y = b*x + a"));
    QVERIFY(!Items(FForm->developmentPage->equationList).contains("1|Linear|y = a + b*x"));
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("14"));

    // A second overwrite replaces that copy instead of adding another.
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->saveEquationLink);
    QCOMPARE(FForm->developmentPage->equationList->count(), 13);
    QVERIFY(!Items(FForm->developmentPage->equationList).contains("14|Linear|y = b*x + a"));
    QCOMPARE(Items(FForm->developmentPage->equationList).last(), QString("14|Linear|y = a + b*x"));
    ExpectNoErrors();
  }

  // The overwrite is offered only while the edit box holds the loaded equation's text or an edit
  // of it: a text typed or pasted over the whole of it, or typed into an emptied box, is another
  // equation and is saved under a name of its own.
  void overwriteIsOfferedOnlyForTheLoadedText_data() {
    QTest::addColumn<int>("gesture");  // 0 edited, 1 typed over the whole text, 2 emptied then typed
    QTest::addColumn<bool>("offered");
    QTest::newRow("edited") << 0 << true;
    QTest::newRow("typed over the whole text") << 1 << false;
    QTest::newRow("emptied and typed again") << 2 << false;
  }

  void overwriteIsOfferedOnlyForTheLoadedText() {
    QFETCH(int, gesture);
    QFETCH(bool, offered);
    TDevelopmentPage* page = FForm->developmentPage;
    DoubleClick(page->equationList, 0);
    QLineEdit* edit = page->equationEdit;
    if (gesture == 0) {
      edit->end(false);
      QTest::keyClicks(edit, " + c*x*x");
    } else if (gesture == 1) {
      edit->selectAll();
      QTest::keyClicks(edit, "y = a + b*x + c*x*x");
    } else {
      edit->end(false);
      for (int i = 0; i < 11; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
      QCOMPARE(edit->text(), QString());
      QTest::keyClicks(edit, "y = a + b*x + c*x*x");
    }
    QCOMPARE(edit->text(), QString("y = a + b*x + c*x*x"));
    QCOMPARE(page->libraryEquationIdLabel->text(), offered ? QString("1") : QString("--"));
    QCOMPARE(page->libraryEquationNameLabel->text(), offered ? QString("Linear") : QString("--"));
    if (offered) FHost->ConfirmAnswers.push_back(true);
    else FHost->InputAnswers.push_back(std::string("Quadrática"));
    Click(page->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(FHost->Confirmations.size(), size_t(offered ? 1 : 0));
    QCOMPARE(FHost->Inputs.size(), size_t(offered ? 0 : 1));
    const QStringList items = Items(page->equationList);
    QCOMPARE(items.last(), offered ? QString("13|Linear|y = a + b*x + c*x*x") : QString::fromUtf8("13|Quadrática|y = a + b*x + c*x*x"));
    QCOMPARE(items.contains("1|Linear|y = a + b*x"), !offered);
  }

  // A new equation is not stored under a name the library already has (letter case and blanks
  // aside): the message names the equation that has it, and nothing is stored.
  void aTakenEquationNameIsRefused_data() {
    QTest::addColumn<bool>("loaded");  // an equation loaded and its overwrite declined first
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("id");
    QTest::newRow("new text, same name") << false << "Linear" << "Linear" << 1;
    QTest::newRow("other case and blanks") << false << "  LINEAR " << "Linear" << 1;
    QTest::newRow("overwrite declined, the loaded name") << true << "Linear" << "Linear" << 1;
    QTest::newRow("overwrite declined, another name") << true << "Ratkowsky (raiz quadrada)"
                                                       << "Ratkowsky (raiz quadrada)" << 9;
  }

  void aTakenEquationNameIsRefused() {
    QFETCH(bool, loaded);
    QFETCH(QString, name);
    QFETCH(QString, taken);
    QFETCH(int, id);
    TDevelopmentPage* page = FForm->developmentPage;
    if (loaded) {
      DoubleClick(page->equationList, 0);
      FHost->ConfirmAnswers.push_back(false);
    }
    page->equationEdit->setText("y = a*x");
    const QStringList before = Items(page->equationList);
    FHost->InputAnswers.push_back(name.toStdString());
    Click(page->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(FHost->Messages[0]),
             QString::fromUtf8("Já existe uma equação chamada '%1' (id %2). Escolha outro nome, ou carregue essa "
                               "equação da biblioteca para sobrescrevê-la.")
                 .arg(taken)
                 .arg(id));
    QCOMPARE(Items(page->equationList), before);
    auto db = std::make_unique<TDatabase>();
    db->SetConnectionParams("", 0, FDatabase->Path().toStdString(), "", "", "sqlite-3");
    QVERIFY(db->ConnectDatabase());
    db->RunQuery("SELECT COUNT(*) FROM equacoes");
    QCOMPARE(db->QueryCell(1, 0), std::string("12"));

    // Another name is stored.
    FHost->Messages.clear();
    if (loaded) FHost->ConfirmAnswers.push_back(false);
    FHost->InputAnswers.push_back(std::string("Proporcional"));
    Click(page->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(Items(page->equationList).last(), QString("13|Proporcional|y = a*x"));
  }

  // The loaded equation's id deleted and given to another equation of the same name in the
  // meantime: the overwrite is refused and deletes nothing.
  void overwriteOfAReusedEquationIdIsRefused() {
    DoubleClick(FForm->developmentPage->equationList, 0);
    FDatabase->Exec("DELETE FROM equacoes WHERE pid = 1; INSERT INTO equacoes VALUES(1,'Linear','y = c*x');");
    FForm->developmentPage->equationEdit->setText("y = b*x + a");
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->saveEquationLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY(FHost->Messages.empty());
    auto db = std::make_unique<TDatabase>();
    db->SetConnectionParams("", 0, FDatabase->Path().toStdString(), "", "", "sqlite-3");
    QVERIFY(db->ConnectDatabase());
    QCOMPARE(db->LoadEquation(1).Equation, std::string("y = c*x"));
    db->RunQuery("SELECT COUNT(*) FROM equacoes");
    QCOMPARE(db->QueryCell(1, 0), std::string("12"));
  }

  // Equation ids beyond 32 bits are overwritten and removed like any other.
  void equationIdsBeyond32Bits() {
    FDatabase->Exec("INSERT INTO equacoes VALUES(5000000000,'Grande','y = a*x');");
    FForm->Library().Reload();
    const int last = FForm->developmentPage->equationList->count() - 1;
    DoubleClick(FForm->developmentPage->equationList, last);
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("5000000000"));
    FForm->developmentPage->equationEdit->setText("y = a*x + b");
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(Items(FForm->developmentPage->equationList).last(), QString("13|Grande|y = a*x + b"));
    FDatabase->Exec("INSERT INTO equacoes VALUES(5000000001,'Maior','y = x');");
    FForm->Library().Reload();
    FForm->developmentPage->equationList->setCurrentRow(FForm->developmentPage->equationList->count() - 1);
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->removeEquationLink);
    ExpectNoErrors();
    QVERIFY(!Items(FForm->developmentPage->equationList).contains("5000000001|Maior|y = x"));
  }

  void removeEquation() {
    // Without a selection.
    Click(FForm->developmentPage->removeEquationLink);
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Selecione uma equação antes de excluir."}));
    QVERIFY(FHost->Confirmations.empty());

    // No keeps it.
    FHost->Messages.clear();
    DoubleClick(FForm->developmentPage->equationList, 1);  // loaded: Gompertz, id 2
    FForm->developmentPage->equationList->setCurrentRow(0);
    FHost->ConfirmAnswers.push_back(false);
    Click(FForm->developmentPage->removeEquationLink);
    QCOMPARE(FHost->Confirmations.back().Message,
             std::string("Deseja excluir a equação 'Linear'? Não será possível recuperá-la."));
    QCOMPARE(FHost->Confirmations.back().Caption, std::string("Confirmação de exclusão"));
    QCOMPARE(FForm->developmentPage->equationList->count(), 12);
    QVERIFY(FHost->Messages.empty());

    // Yes on another equation: gone from every list, the loaded one stays shown.
    FForm->developmentPage->equationList->setCurrentRow(0);
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->removeEquationLink);
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Equação excluida com sucesso!"}));
    QCOMPARE(FForm->developmentPage->equationList->count(), 11);
    QCOMPARE(FForm->primaryPage->equationList->count(), 11);
    QCOMPARE(FForm->developmentPage->compareEquationBox->count(), 11);
    QVERIFY(!Items(FForm->developmentPage->equationList).first().startsWith("1|"));
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("2"));

    // Deleting the loaded equation resets its labels.
    FForm->developmentPage->equationList->setCurrentRow(0);
    FHost->ConfirmAnswers.push_back(true);
    Click(FForm->developmentPage->removeEquationLink);
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("--"));
    QCOMPARE(FForm->developmentPage->libraryEquationNameLabel->text(), QString("--"));
    QCOMPARE(FForm->developmentPage->equationList->count(), 10);
    ExpectNoErrors();
  }

  // --- parameter table ----------------------------------------------------------------------

  void parameterTableFollowsTheEquationAndTheMapping() {
    ChooseSource(4);  // columns A, B, C mapped to x, y, z
    TDevelopmentPage* page = FForm->developmentPage;
    TParameterTable* table = page->parameterTable;
    page->equationEdit->setText("y = a + b*x");
    QCOMPARE(TableNames(table), (QStringList{"a", "b"}));
    TypeParameter(table, "a", TParameterTable::StartColumn, "5");
    TickFixed(table, "b", true);

    // Names that stay keep what was typed; mapped symbols are no parameters.
    page->equationEdit->setText("y = a + c*x + z");
    QCOMPARE(TableNames(table), (QStringList{"a", "c"}));
    QCOMPARE(TableCell(table, "a", TParameterTable::StartColumn), QString("5"));
    // While the text does not read, the rows stay as they were.
    page->equationEdit->setText("y = a + c*(x");
    QCOMPARE(TableNames(table), (QStringList{"a", "c"}));
    // A name that comes back has its values again.
    page->equationEdit->setText("y = a + b*x + c");
    QCOMPARE(TableNames(table), (QStringList{"a", "b", "c"}));
    QCOMPARE(table->item(TableRow(table, "b"), TParameterTable::FixedColumn)->checkState(), Qt::Checked);

    // Mapping c to column C takes it out of the parameters.
    page->mappingTable->item(2, 1)->setText("c");
    QCOMPARE(TableNames(table), (QStringList{"a", "b"}));
    ExpectNoErrors();

    // Choosing a library equation loads its stored table: the example Gompertz starts y0 at 2.
    DoubleClick(page->equationList, 1);
    QCOMPARE(TableNames(table), (QStringList{"y0", "a", "mu", "lag"}));
    QCOMPARE(TableCell(table, "y0", TParameterTable::StartColumn), QString("2"));
    QCOMPARE(TableCell(table, "lag", TParameterTable::LowerColumn), QString("0"));

    // The other pages list the parameters of their library equations.
    ChoosePrimary(1, 0);
    QCOMPARE(TableNames(FForm->primaryPage->parameterTable), (QStringList{"a", "b"}));
    ChooseSecondary(1, 4);
    QCOMPARE(TableNames(FForm->secondaryPage->parameterTable), (QStringList{"y0", "k"}));
  }

  void mappingRefusesASymbolThatCannotServe_data() {
    QTest::addColumn<QString>("symbol");
    QTest::newRow("starts with a digit") << "2x";
    QTest::newRow("operator inside") << "a-b";
    QTest::newRow("blank inside") << "t 1";
    QTest::newRow("upper case") << "Y";
    QTest::newRow("keyword") << "while";
    QTest::newRow("built-in") << "exp";
  }
  void mappingRefusesASymbolThatCannotServe() {
    QFETCH(QString, symbol);
    ChooseSource(4);
    TDevelopmentPage* page = FForm->developmentPage;
    page->mappingTable->item(0, 1)->setText(symbol);
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QCOMPARE(FHost->Messages[0], MappingSymbolProblem(symbol.toStdString()));
    QCOMPARE(page->mappingTable->item(0, 1)->text(), QString("x"));
    QCOMPARE(MapperRows(), (QStringList{"A=x", "B=y", "C=z"}));
    // The fit runs with the symbol kept.
    page->equationEdit->setText("y = a + b*x");
    Click(page->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
  }

  void badCellsAreMarkedAndRefuseTheFit_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("markedColumn");
    QTest::addColumn<QString>("detail");
    QTest::newRow("start not a number") << "1,5x" << "" << "" << int(TParameterTable::StartColumn) << "'1,5x'";
    QTest::newRow("lower not a number") << "1" << "zero" << "" << int(TParameterTable::LowerColumn) << "'zero'";
    QTest::newRow("lower above upper") << "" << "5" << "2" << int(TParameterTable::LowerColumn) << QString::fromUtf8("maior que o máximo");
    QTest::newRow("start above upper") << "10" << "0" << "5" << int(TParameterTable::StartColumn) << "fora dos limites";
    QTest::newRow("empty start below lower") << "" << "2" << "" << int(TParameterTable::StartColumn) << "fora dos limites";
  }
  void badCellsAreMarkedAndRefuseTheFit() {
    QFETCH(QString, start);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, markedColumn);
    QFETCH(QString, detail);
    ChooseSource(4);
    TParameterTable* table = FForm->developmentPage->parameterTable;
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    TypeParameter(table, "b", TParameterTable::StartColumn, start);
    TypeParameter(table, "b", TParameterTable::LowerColumn, lower);
    TypeParameter(table, "b", TParameterTable::UpperColumn, upper);
    QVERIFY(Marked(table, "b", markedColumn));
    QVERIFY(!Marked(table, "a", TParameterTable::StartColumn));
    for (TClickLabel* link : {FForm->developmentPage->fitLink, FForm->developmentPage->searchStartLink}) {
      FHost->Errors.clear();
      Click(link);
      QCOMPARE(FHost->Errors.size(), size_t(1));
      const QString error = QString::fromStdString(FHost->Errors[0]);
      QVERIFY2(error.contains("'b'") && error.contains(detail), qPrintable(error));
      QCOMPARE(FProgress.Fits, 0);
      QVERIFY(FOpened.isEmpty());
    }
    // Mended, the cell is no longer marked and the fit runs.
    TypeParameter(table, "b", TParameterTable::StartColumn, "1");
    TypeParameter(table, "b", TParameterTable::LowerColumn, "");
    TypeParameter(table, "b", TParameterTable::UpperColumn, "");
    QVERIFY(!Marked(table, "b", markedColumn));
    FHost->Errors.clear();
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
  }

  void fixedAndBoundsGoToTheFit() {
    ChoosePrimary(1, 1);  // Gompertz, with its stored table
    TParameterTable* table = FForm->primaryPage->parameterTable;
    TypeParameter(table, "y0", TParameterTable::StartColumn, "2.1");
    TickFixed(table, "y0", true);
    TypeParameter(table, "mu", TParameterTable::UpperColumn, "3");
    TypeParameter(table, "a", TParameterTable::LowerColumn, "");
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    const TFitRequest& request = FForm->Fitter().LastRequest();
    QCOMPARE(request.Fixed, (std::set<std::string>{"y0"}));
    QCOMPARE(request.StartValues.at("y0"), 2.1);
    QCOMPARE(request.Bounds.count("a"), size_t(0));
    QCOMPARE(request.Bounds.at("mu").Lower, 0.0);
    QCOMPARE(request.Bounds.at("mu").Upper, 3.0);
    QCOMPARE(request.Bounds.at("lag").Lower, 0.0);
    QVERIFY(std::isinf(request.Bounds.at("lag").Upper));
    QCOMPARE(request.StartSearch, TFitRequest::TStartSearch::Auto);
    // The fit honoured them, and the report says which value was held.
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QVERIFY2(lines.contains("@y0 = 2.1"), qPrintable(lines.join('\n')));
    const QStringList mu = lines.filter(QRegularExpression("^@mu = "));
    QCOMPARE(mu.size(), 1);
    QVERIFY(mu[0].mid(6).toDouble() <= 3.0);
    const QString report = FForm->reportPage->reportText->toPlainText();
    QVERIFY2(report.contains(QString::fromUtf8("2.1 (fixo)")), qPrintable(report));
  }

  void comparisonTakesItsOwnStoredTable() {
    ChoosePrimary(1, 1);
    Check(FForm->primaryPage->compareBox, true);
    FForm->primaryPage->compareEquationBox->setCurrentIndex(2);  // logistic
    FForm->Fitter().SetEquationReviewer({});
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    // Both equations fitted from their stored starts: the report has both.
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.filter(QRegularExpression("^@lag = ")).size(), 2);
  }

  void searchButtonPutsTheFoundStartInTheTable() {
    ChoosePrimary(1, 1);
    TParameterTable* table = FForm->primaryPage->parameterTable;
    // Far from the data, and y0 held where it is.
    for (const char* name : {"a", "mu", "lag"}) TypeParameter(table, name, TParameterTable::StartColumn, "1");
    TypeParameter(table, "y0", TParameterTable::StartColumn, "2.2");
    TickFixed(table, "y0", true);
    FHost->Messages.clear();
    Click(FForm->primaryPage->searchStartLink);
    ExpectNoErrors();
    // Only the search: no report, no curve; the table gets the start and the user is told.
    QVERIFY(FOpened.isEmpty());
    QVERIFY(Points(FForm->primaryPage->chart, 1).isEmpty());
    QVERIFY(FForm->Results().Lines().empty());
    QVERIFY(FProgress.Steps > 0);
    QCOMPARE(FForm->Fitter().LastRequest().StartSearch, TFitRequest::TStartSearch::Always);
    const TFitResult& result = FForm->Fitter().LastSearchResult();
    QVERIFY(result.Searched);
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Messages[0]).startsWith(QString::fromUtf8("Valores iniciais da melhor partida encontrada postos na tabela: "))
                 && QString::fromStdString(FHost->Messages[0]).contains("\"Ajustar Modelo\""),
             FHost->Messages[0].c_str());
    for (size_t k = 0; k < result.ParamNames.size(); ++k) {
      const QString name = QString::fromStdString(result.ParamNames[k]);
      const QString cell = TableCell(table, name, TParameterTable::StartColumn);
      if (name == "y0") {
        QCOMPARE(cell, QString("2.2"));
        continue;
      }
      QCOMPARE(cell, QString::fromStdString(RealToText(result.Start[k])));
    }
    // The fit link fits from the start put in the table, and comes to the search's solution.
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList again = Items(FForm->reportPage->parameterList);
    for (const char* name : {"a", "mu", "lag"}) {
      const size_t k = static_cast<size_t>(std::find(result.ParamNames.begin(), result.ParamNames.end(), name) - result.ParamNames.begin());
      QVERIFY(k < result.ParamValues.size());
      QVERIFY2(std::abs(ReportValue(again, name) - result.ParamValues[k]) < 1e-3 * (1 + std::abs(result.ParamValues[k])),
               qPrintable(again.join("|")));
    }
  }

  // --- equation checks ------------------------------------------------------------------------

  // A review that finds what ReviewEquation finds, and two warnings in every equation with a "-".
  void WarnOnMinus() {
    FForm->Fitter().SetEquationReviewer([](const std::string& equation, const std::vector<std::string>& symbols,
                                           const std::vector<std::string>& captions,
                                           const std::vector<std::string>& expected) {
      TEquationReview review = ReviewEquation(equation, symbols, captions, expected);
      if (review.SyntaxError.empty() && equation.find('-') != std::string::npos)
        review.Warnings = {"primeiro aviso", "segundo aviso"};
      return review;
    });
  }

  void warningsAreConfirmedOnceBeforeTheFit() {
    WarnOnMinus();
    ChooseSource(4);
    FForm->developmentPage->equationEdit->setText("y = -k*x + y0");
    FHost->ConfirmAnswers = {false};
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    const std::string& question = FHost->Confirmations[0].Message;
    QVERIFY2(question.find("primeiro aviso") != std::string::npos && question.find("segundo aviso") != std::string::npos &&
                 question.find("Continuar mesmo assim?") != std::string::npos,
             question.c_str());
    QCOMPARE(FHost->Confirmations[0].Caption, std::string("Confirmação"));
    QCOMPARE(FProgress.Fits, 0);
    QVERIFY(FOpened.isEmpty());
    ExpectNoErrors();

    // Yes fits the text as written.
    FHost->ConfirmAnswers = {true};
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FHost->Confirmations.size(), size_t(2));
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.first(), QString("y = -k*x + y0"));
    // Whatever the reading, the fitted line goes through the data of y = 3 + 2x.
    const QList<QPointF> model = Points(FForm->developmentPage->chart, 1);
    QVERIFY(!model.isEmpty());
    for (const QPointF& p : model) QVERIFY2(std::abs(p.y() - (3 + 2 * p.x())) < 1e-4, qPrintable(QString::number(p.x())));

    // The comparison's warnings join the main ones in the same one box.
    FHost->Confirmations.clear();
    FHost->ConfirmAnswers = {false};
    Check(FForm->developmentPage->compareBox, true);
    FForm->developmentPage->compareEquationBox->setCurrentIndex(4);  // y = y0 - k*x
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    QVERIFY(FHost->Confirmations[0].Message.find("Comparação: primeiro aviso") != std::string::npos);
  }

  void equationTrapsAreConfirmedAndNotRepeated_data() {
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("firstSymbol");  // column A's symbol
    QTest::addColumn<QString>("warning");      // part of the confirmation
    QTest::newRow("sign before a sum") << "y = -k*x + y0" << "x" << QString::fromUtf8("é lido como -(k*x + y0)");
    QTest::newRow("integer division") << "y = a + 1/2*b*x" << "x" << "1/2";
    QTest::newRow("column left out of the mapping") << "y = a + b*x" << "t" << "'x'";
  }
  void equationTrapsAreConfirmedAndNotRepeated() {
    QFETCH(QString, equation);
    QFETCH(QString, firstSymbol);
    QFETCH(QString, warning);
    ChooseSource(4);
    FForm->developmentPage->mappingTable->item(0, 1)->setText(firstSymbol);
    FForm->developmentPage->equationEdit->setText(equation);
    FHost->ConfirmAnswers = {true};
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Confirmations[0].Message).contains(warning),
             FHost->Confirmations[0].Message.c_str());
    // Going on fits the text as written, and what was confirmed is not shown again afterwards.
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QCOMPARE(Items(FForm->reportPage->parameterList).first(), equation);
    for (const std::string& message : FHost->Messages)
      QVERIFY2(!QString::fromStdString(message).contains(warning), message.c_str());
  }

  void reviewKnowsOnlyTheParametersTheUserGave() {
    // x left out of the mapping is a parameter of the table, but not one the user knows of: the
    // review may still suspect it of being a column.
    std::vector<std::vector<std::string>> expectedSeen;
    FForm->Fitter().SetEquationReviewer([&](const std::string& equation, const std::vector<std::string>& symbols,
                                            const std::vector<std::string>& captions,
                                            const std::vector<std::string>& expected) {
      expectedSeen.push_back(expected);
      return ReviewEquation(equation, symbols, captions, expected);
    });
    ChooseSource(4);
    FForm->developmentPage->mappingTable->item(0, 1)->setText("t");
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    TParameterTable* table = FForm->developmentPage->parameterTable;
    QCOMPARE(TableNames(table), (QStringList{"a", "b", "x"}));
    TypeParameter(table, "b", TParameterTable::StartColumn, "2");
    expectedSeen.clear();
    Click(FForm->developmentPage->fitLink);
    QVERIFY(!expectedSeen.empty());
    QCOMPARE(expectedSeen.back(), (std::vector<std::string>{"b"}));

    // A library equation's stored rows are known (the last review is the fit's own).
    DoubleClick(FForm->developmentPage->equationList, 0);  // Linear, stored with a and b
    expectedSeen.clear();
    Click(FForm->developmentPage->fitLink);
    QVERIFY(!expectedSeen.empty());
    QCOMPARE(expectedSeen.back(), (std::vector<std::string>{"a", "b"}));
  }

  void messagesOfOneFitAreShownOnceTogether() {
    // x is mapped to nothing while the equation takes max(x): every evaluation of the model asks
    // for an aggregate that is not there.
    ChooseSource(4);
    FForm->developmentPage->mappingTable->item(0, 1)->setText("t");
    FForm->developmentPage->equationEdit->setText("y = a + b*t + 0*max(x)");
    // The review warns of max(x) first; going on runs the fit.
    FHost->ConfirmAnswers = {true};
    Click(FForm->developmentPage->fitLink);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    std::vector<std::string> shown = FHost->Messages;
    shown.insert(shown.end(), FHost->Errors.begin(), FHost->Errors.end());
    QVERIFY2(shown.size() == 1, qPrintable(QString::fromStdString(shown.empty() ? "" : shown[0]) + " ... " + QString::number(shown.size())));
    QVERIFY2(shown[0].find("Valor não encontrado: max(x)") != std::string::npos, shown[0].c_str());
    QCOMPARE(QString::fromStdString(shown[0]).count(QString::fromUtf8("Valor não encontrado: max(x)")), 1);
  }

  void librarySaveOfATextThatDoesNotRead() {
    FForm->developmentPage->equationEdit->setText("y = a*exp(b*x");
    const int count = FForm->developmentPage->equationList->count();
    FHost->ConfirmAnswers = {false};
    Click(FForm->developmentPage->saveEquationLink);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    const std::string& question = FHost->Confirmations[0].Message;
    QVERIFY2(question.find(ReviewEquation("y = a*exp(b*x", {}).SyntaxError) == 0 &&
                 question.find("Salvar a equação assim mesmo?") != std::string::npos,
             question.c_str());
    QVERIFY(FHost->Inputs.empty());
    QCOMPARE(FForm->developmentPage->equationList->count(), count);

    // Yes saves the text as it is.
    FHost->ConfirmAnswers = {true};
    FHost->InputAnswers = {std::string("Incompleta")};
    Click(FForm->developmentPage->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(FForm->developmentPage->equationList->count(), count + 1);
    QVERIFY(Items(FForm->developmentPage->equationList).last().endsWith("|Incompleta|y = a*exp(b*x"));
  }

  void dynamicProfileEquationIsReviewedBeforeItLoads() {
    FDatabase->Exec("INSERT INTO equacoes(pid,name,equation) VALUES(13,'Quebrada','y = ((y - 2.0)/23.0');"
                    "INSERT INTO equacoes(pid,name,equation) VALUES(14,'Com menos','y = (y - 2.0)/23.0');");
    FForm->Library().Reload();
    // A text that does not read loads nothing, and says why.
    ChooseSecondary(1, 6, 2, 12);
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QVERIFY2(FHost->Messages[0].find("Equação do perfil dinâmico: ") == 0 &&
                 FHost->Messages[0].find(ReviewEquation("y = ((y - 2.0)/23.0", {}).SyntaxError) != std::string::npos &&
                 FHost->Messages[0].find("Nada foi carregado.") != std::string::npos,
             FHost->Messages[0].c_str());
    QVERIFY(FForm->secondaryPage->Setup().DynamicRates.empty());
    QVERIFY(Points(FForm->secondaryPage->chart, 1).isEmpty());

    // Warnings: No loads nothing, Yes loads the rates.
    WarnOnMinus();
    FHost->Messages.clear();
    FHost->ConfirmAnswers = {false, true};
    Choose(FForm->secondaryPage->dynamicEquationBox, 13);
    QCOMPARE(FHost->Confirmations.size(), size_t(1));
    QVERIFY(FForm->secondaryPage->Setup().DynamicRates.empty());
    QVERIFY(FHost->Messages.empty());
    Choose(FForm->secondaryPage->dynamicEquationBox, 13);
    QCOMPARE(FHost->Confirmations.size(), size_t(2));
    QCOMPARE(FForm->secondaryPage->Setup().DynamicRates.size(), size_t(25));
    ExpectNoErrors();
  }

  // --- library: parameter tables and long equations ---------------------------------------

  void parameterTableIsStoredWithTheEquation() {
    TDevelopmentPage* page = FForm->developmentPage;
    page->equationEdit->setText("y = a + b*x + 0*c");
    TParameterTable* table = page->parameterTable;
    TypeParameter(table, "a", TParameterTable::StartColumn, "5");
    TickFixed(table, "b", true);
    TypeParameter(table, "c", TParameterTable::StartColumn, "2");
    TypeParameter(table, "c", TParameterTable::LowerColumn, "-1");
    TypeParameter(table, "c", TParameterTable::UpperColumn, "4.5");
    FHost->InputAnswers = {std::string("Com tabela")};
    Click(page->saveEquationLink);
    ExpectNoErrors();
    const std::vector<EquationParameter> expected = {
        {"a", 5.0, false, std::nullopt, std::nullopt},
        {"b", std::nullopt, true, std::nullopt, std::nullopt},
        {"c", 2.0, false, -1.0, 4.5},
    };
    QVERIFY(FStore->LoadEquationParameters(13) == expected);

    // A restart on the same file: the table comes back with the equation, on every page.
    FForm.reset();
    FStore = std::make_unique<TDatabaseStore>();
    FForm = std::make_unique<TMainWindow>(*FHost, *FStore, FDatabase->Path());
    FForm->SetModalRunner([this](QDialog&, QScrollArea* panel) { FOpened << panel->objectName(); });
    FForm->SetProgressFactory(FProgress.Factory());
    page = FForm->developmentPage;
    table = page->parameterTable;
    DoubleClick(page->equationList, 12);
    QCOMPARE(TableNames(table), (QStringList{"a", "b", "c"}));
    QCOMPARE(TableCell(table, "a", TParameterTable::StartColumn), QString("5"));
    QCOMPARE(table->item(TableRow(table, "b"), TParameterTable::FixedColumn)->checkState(), Qt::Checked);
    QCOMPARE(TableCell(table, "c", TParameterTable::LowerColumn), QString("-1"));
    QCOMPARE(TableCell(table, "c", TParameterTable::UpperColumn), QString("4.5"));
    DoubleClick(FForm->primaryPage->equationList, 12);
    QVERIFY(FForm->primaryPage->parameterTable->Parameters() == expected);

    // An overwrite stores the table as it is now, under the equation's new id.
    TypeParameter(table, "a", TParameterTable::StartColumn, "6");
    FHost->ConfirmAnswers = {true};
    Click(page->saveEquationLink);
    ExpectNoErrors();
    const std::int64_t newId = page->libraryEquationIdLabel->text().toLongLong();
    std::vector<EquationParameter> overwritten = expected;
    overwritten[0].Start = 6.0;
    QVERIFY(FStore->LoadEquationParameters(newId) == overwritten);

    // A table with a bad cell is not saved.
    TypeParameter(table, "c", TParameterTable::LowerColumn, "9");
    FHost->ConfirmAnswers = {true};
    const int count = page->equationList->count();
    Click(page->saveEquationLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY2(FHost->Errors[0].find("'c'") != std::string::npos, FHost->Errors[0].c_str());
    QCOMPARE(page->equationList->count(), count);
    QVERIFY(FStore->LoadEquationParameters(newId) == overwritten);
  }

  void longEquationsStayWhole() {
    // A 5,000-character equation: y = a + b*x followed by terms that add nothing.
    std::string text = "y = a + b*x";
    for (int k = 0; text.size() < 5000; ++k) text += " + 0*x";
    QVERIFY(text.size() >= 5000);
    TDevelopmentPage* page = FForm->developmentPage;
    page->equationEdit->setText(QString::fromStdString(text));
    FHost->InputAnswers = {std::string("Longa")};
    Click(page->saveEquationLink);
    ExpectNoErrors();
    QCOMPARE(FForm->Library().EquationAt(12).toStdString(), text);
    QCOMPARE(FStore->Database().LoadEquation(13).Equation, text);

    // Loaded whole, on each page that lists it.
    page->equationEdit->setText("y = a");
    DoubleClick(page->equationList, 12);
    QCOMPARE(page->equationEdit->text().toStdString(), text);
    DoubleClick(FForm->primaryPage->equationList, 12);
    QCOMPARE(FForm->primaryPage->Setup().Equation.toStdString(), text);

    // Overwritten whole.
    const std::string longer = text + " + 0*x*x";
    page->equationEdit->setText(QString::fromStdString(longer));
    FHost->ConfirmAnswers = {true};
    Click(page->saveEquationLink);
    ExpectNoErrors();
    const std::int64_t id = page->libraryEquationIdLabel->text().toLongLong();
    QCOMPARE(FStore->Database().LoadEquation(id).Equation, longer);
    QCOMPARE(FForm->Library().EquationAt(12).toStdString(), longer);

    // Fitted whole: the report names the whole text and the line of the data.
    ChooseSource(4);
    DoubleClick(page->equationList, 12);
    Click(page->fitLink);
    ExpectNoErrors();
    const QStringList lines = Items(FForm->reportPage->parameterList);
    QCOMPARE(lines.first().toStdString(), longer);
    QVERIFY(std::abs(ReportValue(lines, "a") - 3) < 1e-6);
    QVERIFY(std::abs(ReportValue(lines, "b") - 2) < 1e-6);

    // Far beyond what an edit box keeps by default.
    std::string huge = "y = a + b*x";
    while (huge.size() < 40000) huge += " + 0*x";
    FDatabase->Exec("INSERT INTO equacoes(pid,name,equation) VALUES(99,'Enorme','" + huge + "');");
    FForm->Library().Reload();
    DoubleClick(page->equationList, page->equationList->count() - 1);
    QCOMPARE(page->equationEdit->text().size(), qsizetype(huge.size()));
    QCOMPARE(page->equationEdit->text().toStdString(), huge);
  }

  // --- database choice ------------------------------------------------------------------------

  void settingsPageSwitchesTheDatabase() {
    QCOMPARE(FForm->settingsPage->databasePathLabel->text(), FDatabase->Path());
    ChooseSource(4);
    DoubleClick(FForm->developmentPage->equationList, 1);
    ChoosePrimary(1, 1);
    Click(FForm->primaryPage->fitLink);
    ExpectNoErrors();

    TTestDatabase other;
    other.Exec("INSERT INTO perfis VALUES(1,2,2,'Outro','P|Q');"
               "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(1,1,1,0,1),(2,2,1,1,3);"
               "INSERT INTO equacoes(pid,name,equation) VALUES(1,'Reta','y = p + q*x');");
    FHost->FileAnswers = {other.Path().toStdString()};
    Click(FForm->settingsPage->chooseDatabaseLink);
    ExpectNoErrors();
    QCOMPARE(FForm->settingsPage->databasePathLabel->text(), other.Path());
    QCOMPARE(Items(FForm->developmentPage->equationList), QStringList{"1|Reta|y = p + q*x"});
    QCOMPARE(Items(FForm->primaryPage->profileList), QStringList{"1|Outro|2-2"});
    QCOMPARE(FForm->developmentPage->dataSourceBox->count(), 1);
    // The pages start over: nothing of the other file stays chosen.
    for (TModelPage* p : std::initializer_list<TModelPage*>{FForm->developmentPage, FForm->primaryPage, FForm->secondaryPage})
      QVERIFY(!p->Setup().HasProfile());
    QCOMPARE(FForm->developmentPage->libraryEquationIdLabel->text(), QString("--"));
    QCOMPARE(FForm->primaryPage->equationIdLabel->text(), QString("--"));
    QCOMPARE(FForm->primaryPage->parameterTable->rowCount(), 0);
    QVERIFY(Points(FForm->primaryPage->chart, 1).isEmpty());
    QCOMPARE(FForm->reportPage->parameterList->count(), 0);
    // And the new file is the one in use: a fit reads its profile.
    Choose(FForm->developmentPage->dataSourceBox, 0);
    FForm->developmentPage->equationEdit->setText("y = a + b*x");
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QVERIFY(std::abs(ReportValue(Items(FForm->reportPage->parameterList), "b") - 2) < 1e-6);

    // Cancelling the dialog changes nothing.
    FHost->FileAnswers = {std::nullopt};
    Click(FForm->settingsPage->chooseDatabaseLink);
    QCOMPARE(FForm->settingsPage->databasePathLabel->text(), other.Path());
    ExpectNoErrors();
  }

  void unusableDatabaseFileKeepsTheOneInUse_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail");
    QTest::newRow("missing") << "missing" << QString::fromUtf8("não existe");
    QTest::newRow("text file") << "text" << QString::fromUtf8("não pode ser aberto");
    QTest::newRow("another program's database") << "foreign" << "falta a tabela 'perfis'";
  }
  void unusableDatabaseFileKeepsTheOneInUse() {
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    const QString path = dir.path() + "/outro.s3db";
    if (kind == "text") {
      std::ofstream(path.toStdString()) << "perfis;dados;equacoes\n1;2;3\n";
    } else if (kind == "foreign") {
      TTestDatabase maker;  // a schema of its own in a plain SQLite file
      std::ofstream(path.toStdString()).close();
      sqlite3* db = nullptr;
      QCOMPARE(sqlite3_open(path.toStdString().c_str(), &db), SQLITE_OK);
      QCOMPARE(sqlite3_exec(db, "CREATE TABLE notas(id INTEGER, texto TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    QByteArray before;
    if (QFile file(path); file.open(QIODevice::ReadOnly)) before = file.readAll();
    const QStringList equations = Items(FForm->developmentPage->equationList);
    ChooseSource(4);

    FHost->FileAnswers = {path.toStdString()};
    Click(FForm->settingsPage->chooseDatabaseLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    const QString error = QString::fromStdString(FHost->Errors[0]);
    QVERIFY2(error.contains(path) && error.contains(detail) && error.contains(FDatabase->Path()), qPrintable(error));
    // The old file stays in use, the pages as they were, the chosen file untouched.
    QCOMPARE(FForm->settingsPage->databasePathLabel->text(), FDatabase->Path());
    QCOMPARE(Items(FForm->developmentPage->equationList), equations);
    QCOMPARE(FForm->developmentPage->Setup().ProfileId, 4);
    if (kind != "missing") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), before);
    } else {
      QVERIFY(!QFile::exists(path));
    }
    FHost->Errors.clear();
    Click(FForm->developmentPage->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
  }
};

QTEST_MAIN(TestModels)
#include "tst_models.moc"
