// Fitted profile-equation parameters and global fits on the secondary models page, driven as a
// user would: the profile equation's names in the parameter table, a one-profile fit that finds the
// secondary model's parameters, the global mode with several profiles each under its own
// temperature history, its results panel and chart, refusals, cancelling and the language switch;
// and the request and result texts the page builds.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QLineEdit>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QXYSeries>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clicklabel.h"
#include "databasestore.h"
#include "globalfitpanel.h"
#include "globalfitsetup.h"
#include "mainwindow.h"
#include "parametertable.h"
#include "primarymodelspage.h"
#include "profilecatalog.h"
#include "reportpage.h"
#include "predictionpanel.h"
#include "secondarymodelspage.h"
#include "settingspage.h"
#include "fitresults.h"
#include "programtest.h"
#include "support.h"
#include "tactioninterpreter.h"
#include "texttable.h"
#include "translations.h"

namespace {

// The secondary model of the studies: the square-root (Ratkowsky) rate of the temperature.
constexpr double kB = 0.03;
constexpr double kTmin = 2.0;
constexpr double kStep = 0.25;  // the program's integration step

double Rate(double temperature) { return (kB * (temperature - kTmin)) * (kB * (temperature - kTmin)); }

using TProfile = std::vector<std::pair<double, double>>;  // (time, temperature)

// The rate at time t as the program reads a dynamic profile: the row strictly before t, the first
// row up to its time.
double RateAt(const TProfile& profile, double t) {
  size_t count = 0;
  while (count < profile.size() && profile[count].first < t) ++count;
  return Rate(profile[count == 0 ? 0 : count - 1].second);
}

// Log counts of growth without lag, y' = rate(t) * (1 - 10^(y - y0 - a)), integrated as the program
// integrates it (fourth-order Runge-Kutta, the rate of each step's start), at times on its grid.
std::vector<double> Growth(const TProfile& profile, double y0, double a, const std::vector<double>& times) {
  std::vector<double> out;
  double y = y0;
  size_t next = 0;
  auto f = [&](double value) { return 1 - std::pow(10.0, value - y0 - a); };
  for (int i = 0; next < times.size(); ++i) {
    const double t = i * kStep;
    if (std::abs(t - times[next]) < 1e-9) {
      out.push_back(y);
      ++next;
    }
    const double rm = RateAt(profile, t);
    const double k1 = rm * f(y), k2 = rm * f(y + k1 * kStep / 2), k3 = rm * f(y + k2 * kStep / 2),
                 k4 = rm * f(y + k3 * kStep);
    y += kStep * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
  }
  return out;
}

// A growth curve under a temperature history: its profile and the history's profile.
struct TStudy {
  int Id;
  const char* Name;
  double A;       // log increase to the maximum
  double Every;   // hours between rows
  int Rows;
  int HistoryId;
  const char* HistoryName;
  TProfile History;
};

TProfile Ramp(double from, double by, int rows, double every) {
  TProfile out;
  for (int k = 0; k < rows; ++k) out.push_back({every * k, from + by * k});
  return out;
}

TProfile Alternating(double low, double high, int rows, double every) {
  TProfile out;
  for (int k = 0; k < rows; ++k) out.push_back({every * k, k % 2 == 0 ? low : high});
  return out;
}

// One curve under a rising temperature, and three under their own histories for the global fits.
const std::vector<TStudy>& Studies() {
  static const std::vector<TStudy> studies = {
      {101, "Rampa", 3.5, 1.5, 21, 201, "Rampa 6-21 C", Ramp(6, 1, 16, 2)},
      {102, "Curva 10 C", 3.5, 4, 25, 202, "Constante 10 C", Ramp(10, 0, 25, 4)},
      {103, "Curva 15 C", 3.2, 2, 21, 203, "Constante 15 C", Ramp(15, 0, 21, 2)},
      {104, "Curva 12-22 C", 3.8, 1.5, 25, 204, "Alternada 12/22 C", Alternating(12, 22, 10, 4)},
  };
  return studies;
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// The studies' profiles and histories, a one-column profile, and the two equations with their
// stored parameter tables.
std::string StudySql() {
  std::string sql;
  int row = 50000;
  for (const TStudy& study : Studies()) {
    std::vector<double> times;
    for (int k = 0; k < study.Rows; ++k) times.push_back(study.Every * k);
    const std::vector<double> y = Growth(study.History, 3.0, study.A, times);
    sql += "INSERT INTO perfis VALUES(" + std::to_string(study.Id) + "," + std::to_string(study.Rows) + ",2,'" +
           study.Name + "','Tempo (h)|Log N');";
    for (int k = 0; k < study.Rows; ++k)
      sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(++row) + "," + std::to_string(k + 1) + "," +
             std::to_string(study.Id) + "," + Number(times[size_t(k)]) + "," +
             Number(y[size_t(k)] + 0.01 * std::sin(1.3 * k + study.Id)) + ");";
    sql += "INSERT INTO perfis VALUES(" + std::to_string(study.HistoryId) + "," + std::to_string(study.History.size()) +
           ",2,'" + study.HistoryName + "','Tempo (h)|Temperatura');";
    for (size_t k = 0; k < study.History.size(); ++k)
      sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(++row) + "," + std::to_string(k + 1) + "," +
             std::to_string(study.HistoryId) + "," + Number(study.History[k].first) + "," +
             Number(study.History[k].second) + ");";
  }
  sql += "INSERT INTO perfis VALUES(301,3,1,'Uma coluna','Tempo (h)');"
         "INSERT INTO dados(pid,rid,fid,c01) VALUES(60001,1,301,0),(60002,2,301,1),(60003,3,301,2);";
  sql += "INSERT INTO equacoes(pid,name,equation) VALUES(20,'Crescimento sem lag (fator do perfil)',"
         "'y'' = 1 - pow(10, y - min(y) - a)');"
         "INSERT INTO equacoes(pid,name,equation) VALUES(21,'Ratkowsky da temperatura do perfil',"
         "'y = (b*(y - tmin))*(b*(y - tmin))');"
         "INSERT INTO equacoes(pid,name,equation) VALUES(22,'Fator constante','y = 1.0');"
         "INSERT INTO parametros(eid,position,name,start,fixed,lower,upper) VALUES(20,0,'x0',0.0,0,NULL,NULL),"
         "(20,1,'a',3.0,0,0.0,NULL),(21,0,'b',0.05,0,0.0,NULL),(21,1,'tmin',0.0,0,NULL,NULL);";
  return sql;
}

const TStudy& Study(int id) {
  for (const TStudy& study : Studies())
    if (study.Id == id) return study;
  throw std::runtime_error("no study " + std::to_string(id));
}

// A progress window that cancels at a given step when asked to, and counts its windows.
struct TScriptedProgress {
  int Windows = 0;
  int CancelAtStep = 0;  // 0: never
  TMainWindow::ProgressFactory Factory() {
    return [this] {
      struct Window : TFitProgressWindow {
        TScriptedProgress& Owner;
        int Steps = 0;
        explicit Window(TScriptedProgress& owner) : Owner(owner) {}
        bool Step(int, int) override { return Owner.CancelAtStep == 0 || ++Steps < Owner.CancelAtStep; }
      };
      ++Windows;
      return std::unique_ptr<TFitProgressWindow>(new Window(*this));
    };
  }
};

double ReportValue(const QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith("@" + name + " = ")) return list->item(i)->text().mid(name.size() + 4).toDouble();
  return std::nan("");
}

QStringList Headers(const QTableWidget* table) {
  QStringList out;
  for (int c = 0; c < table->columnCount(); ++c) out << table->horizontalHeaderItem(c)->text();
  return out;
}

// The row of a table whose first cell is `name`; -1 when none.
int RowNamed(const QTableWidget* table, const QString& name) {
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, 0) && table->item(r, 0)->text() == name) return r;
  return -1;
}

QString CellAt(const QTableWidget* table, int row, const QString& heading) {
  const int column = static_cast<int>(Headers(table).indexOf(heading));
  return column < 0 || table->item(row, column) == nullptr ? QString("<none>") : table->item(row, column)->text();
}

}  // namespace

class TestGlobalFit : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScriptedHost> FHost;
  std::unique_ptr<TTestDatabase> FDatabase;
  std::unique_ptr<TDatabaseStore> FStore;
  std::unique_ptr<TMainWindow> FForm;
  QStringList FOpened;
  TScriptedProgress FProgress;

  TSecondaryModelsPage* Page() const { return FForm->secondaryPage; }
  void ChooseText(QComboBox* combo, const char* text) { Choose(combo, combo->findText(QString::fromUtf8(text))); }
  int ProfileRow(int pid) const {
    for (int i = 0; i < Page()->profileList->count(); ++i)
      if (Page()->profileList->item(i)->text().startsWith(QString::number(pid) + "|")) return i;
    return -1;
  }
  int SourceIndex(int pid) const {
    const std::vector<std::string>& params = FForm->Profiles().Params();
    for (size_t k = 0; k + 1 < params.size(); k += 2)
      if (params[k] == std::to_string(pid)) return static_cast<int>(k / 2);
    return -1;
  }
  void DoubleClickProfile(int pid) {
    QListWidget* list = Page()->profileList;
    list->setCurrentRow(ProfileRow(pid));
    emit list->itemDoubleClicked(list->item(ProfileRow(pid)));
  }
  void EnterGlobalMode() { Check(Page()->globalBox, true); }
  // The growth model and the Ratkowsky profile equation, with its box ticked.
  void ChooseEquations() {
    ChooseText(Page()->modelBox, "Crescimento sem lag (fator do perfil)");
    Check(Page()->dynamicProfileBox, true);
    ChooseText(Page()->dynamicEquationBox, "Ratkowsky da temperatura do perfil");
  }
  // Global mode with these profiles selected, each with its own history.
  void ChooseDatasets(std::initializer_list<int> pids) {
    if (!Page()->globalBox->isChecked()) Check(Page()->globalBox, true);
    QListWidget* list = Page()->profileList;
    list->clearSelection();
    for (int pid : pids) list->item(ProfileRow(pid))->setSelected(true);
    QTableWidget* table = Page()->datasetTable;
    QCOMPARE(table->rowCount(), static_cast<int>(pids.size()));
    int row = 0;
    for (int pid : pids) {
      QCOMPARE(table->item(row, 0)->text(), QString::fromUtf8(Study(pid).Name));
      QComboBox* box = Page()->DatasetProfileBox(row);
      QVERIFY(box != nullptr);
      box->setCurrentIndex(box->findData(static_cast<qlonglong>(Study(pid).HistoryId)));
      QVERIFY(box->currentIndex() > 0);
      ++row;
    }
  }
  static QStringList TableNames(const TParameterTable* table) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) out << table->item(r, TParameterTable::NameColumn)->text();
    return out;
  }
  static QString TableCell(const TParameterTable* table, const QString& name, int column) {
    for (int r = 0; r < table->rowCount(); ++r)
      if (table->item(r, TParameterTable::NameColumn)->text() == name) return table->item(r, column)->text();
    return "<no row>";
  }
  void ExpectNoErrors() { ExpectNoHostErrors(*FHost); }
  // "Prever" over 0 to 30 h by `step`; the prediction drawn must pass through `curve` wherever they
  // share an x, at more than five of them.
  void PredictAlong(const std::vector<TChartPoint>& curve, const char* step) {
    TPredictionPanel* prediction = Page()->predictionPanel;
    prediction->fromEdit->setText("0");
    prediction->toEdit->setText("30");
    prediction->stepEdit->setText(step);
    Click(prediction->predictLink);
    ExpectNoErrors();
    QVERIFY(prediction->Shown());
    int matched = 0;
    for (const TPredictionPoint& p : prediction->Shown()->Points)
      for (const TChartPoint& c : curve)
        if (std::abs(c.X - p.X) < 1e-9) {
          ++matched;
          QVERIFY2(std::abs(c.Y - p.Y) < 1e-6, qPrintable(QString("x = %1").arg(p.X)));
        }
    QVERIFY(matched > 5);
  }

  // A global fit of profiles 102 and 103 in global mode, with no error.
  void FitTwoDatasets() {
    EnterGlobalMode();
    ChooseEquations();
    ChooseDatasets({102, 103});
    Click(Page()->fitLink);
    ExpectNoErrors();
  }

 private slots:
  void init() {
    StartProgram(FHost, FDatabase, FStore, FForm, {StudySql()});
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

  // --- the request and the result texts ------------------------------------------------

  void requestFromThePageChoices_data() {
    QTest::addColumn<int>("datasets");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("shared");
    QTest::newRow("one dataset: every parameter shared") << 1 << QStringList{"b"} << QStringList{"a", "b", "tmin", "x0"};
    QTest::newRow("several: the ticked ones") << 3 << QStringList{"b", "tmin"} << QStringList{"b", "tmin"};
    QTest::newRow("several: a tick of a name the equations lack is dropped")
        << 2 << QStringList{"b", "mu"} << QStringList{"b"};
    QTest::newRow("several: nothing ticked") << 2 << QStringList{} << QStringList{};
  }
  void requestFromThePageChoices() {
    QFETCH(int, datasets);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, shared);
    TGlobalFitChoices choices;
    choices.Equation = "y' = 1 - pow(10, y - min(y) - a)";
    choices.ProfileEquation = "y = (b*(y - tmin))*(b*(y - tmin))";
    choices.Symbols = {"x", "y"};
    choices.Names = {"x0", "a", "b", "tmin"};
    for (const QString& name : ticked) choices.Shared.insert(name.toStdString());
    choices.LinearRates = true;
    // Rows of names that left the equations stay out of the request.
    choices.Parameters = {{"a", 3.0, false, 0.0, std::nullopt},
                          {"b", 0.05, true, std::nullopt, std::nullopt},
                          {"mu", 0.4, true, 0.0, 2.0},
                          {"tmin", std::nullopt, false, -10.0, 10.0}};
    std::vector<TGlobalDataset> sets(static_cast<size_t>(datasets));
    for (int d = 0; d < datasets; ++d) sets[size_t(d)].Name = "d" + std::to_string(d);
    const TGlobalFitRequest request = BuildGlobalFitRequest(choices, std::move(sets));
    QStringList got;
    for (const std::string& name : request.Shared) got << QString::fromStdString(name);
    QCOMPARE(got, shared);
    QCOMPARE(static_cast<int>(request.Datasets.size()), datasets);
    QCOMPARE(request.ProfileEquation, choices.ProfileEquation);
    QVERIFY(request.LinearRates);
    QCOMPARE(request.StartValues, (std::map<std::string, double>{{"a", 3.0}, {"b", 0.05}}));
    QCOMPARE(request.Fixed, (std::set<std::string>{"b"}));
    QCOMPARE(request.Bounds.size(), size_t(2));
    QCOMPARE(request.Bounds.at("a").Lower, 0.0);
    QVERIFY(std::isinf(request.Bounds.at("a").Upper));
    QCOMPARE(request.Bounds.at("tmin").Lower, -10.0);
    QCOMPARE(request.Bounds.at("tmin").Upper, 10.0);
  }

  void resultTextsOfAReport() {
    TGlobalFitReport report;
    report.Rows = 40;
    report.FittedCount = 5;
    report.Evaluations = 123;
    report.Statistics.R2 = 0.99;
    report.Criteria.Rmse = 0.05;
    report.Converged = false;
    report.Warnings = {"aviso um", "aviso dois"};
    TGlobalParameter b{"b", -1, true, 0.03, 0.02, false, 0.001, std::make_pair(0.028, 0.032)};
    TGlobalParameter tmin{"tmin", -1, true, 2.0, 2.0, true, std::nullopt, std::nullopt};
    report.Shared = {b, tmin};
    for (int d = 0; d < 2; ++d) {
      TGlobalDatasetResult dataset;
      dataset.Name = d == 0 ? "Curva A" : "Curva B";
      dataset.Local = {{"x0", d, false, 0.01 * d, 0.0, false, 0.002, std::make_pair(-0.01, 0.02)},
                       {"a", d, false, 3.5 + d, 3.0, false, std::nullopt, std::nullopt}};
      dataset.Statistics.R2 = 0.98 + 0.01 * d;
      dataset.Criteria.Rmse = 0.04;
      dataset.Criteria.Aicc = -50.5;
      report.Datasets.push_back(dataset);
    }
    const TGlobalResultView view = GlobalResultView(report);
    QCOMPARE(view.Shared.Headers, (QStringList{QString::fromUtf8("Parâmetro"), "Valor", "EP", "IC 95%"}));
    QCOMPARE(view.Shared.Rows.size(), size_t(2));
    QCOMPARE(view.Shared.Rows[0], (QStringList{"b", "0.03", "0.001", "[0.028; 0.032]"}));
    QCOMPARE(view.Shared.Rows[1], (QStringList{"tmin", "2", "fixo", ""}));
    QCOMPARE(view.Shared.ToolTips[0][0], QString::fromUtf8("Parâmetro da equação do perfil dinâmico"));
    QCOMPARE(view.Datasets.Headers,
             (QStringList{"Conjunto", "x0", "EP x0", "a", "EP a", QString::fromUtf8("R²"), "RMSE", "AICc"}));
    QCOMPARE(view.Datasets.Rows[1], (QStringList{"Curva B", "0.01", "0.002", "4.5", "", "0.99", "0.04", "-50.5"}));
    QCOMPARE(view.Datasets.ToolTips[0][1], QString("IC 95%: [-0.01; 0.02]"));
    QCOMPARE(view.Datasets.ToolTips[0][3], QString::fromUtf8("Sem intervalo de confiança"));
    // Figures the report has no value for say so; a fit that did not converge says its values are
    // not a solution.
    QVERIFY2(view.Summary.startsWith(QString::fromUtf8("2 conjuntos, 40 linhas, 5 valores ajustados, 123 avaliações.\n"
                                                       "R² = 0.99, R² (ajustado) = indefinido, RMSE = 0.05, "
                                                       "AICc = indefinido.")),
             qPrintable(view.Summary));
    QVERIFY(view.Summary.contains(QString::fromUtf8("Não convergiu")));
    QCOMPARE(view.Warnings, (QStringList{"aviso um", "aviso dois"}));
    // Two datasets, two colours.
    QVERIFY(GlobalDatasetColour(0) != GlobalDatasetColour(1));
    QVERIFY(GlobalDatasetColour(0) != GlobalDatasetColour(8));
  }

  // --- the profile equation's parameters ------------------------------------------------

  void profileEquationParametersJoinTheTable() {
    DoubleClickProfile(101);
    Choose(Page()->dynamicSourceBox, SourceIndex(201));
    ChooseEquations();
    ExpectNoErrors();
    TParameterTable* table = Page()->parameterTable;
    QCOMPARE(TableNames(table), (QStringList{"x0", "a", "b", "tmin"}));
    // Both equations' stored tables apply.
    QCOMPARE(TableCell(table, "a", TParameterTable::StartColumn), QString("3"));
    QCOMPARE(TableCell(table, "b", TParameterTable::StartColumn), QString("0.05"));
    QCOMPARE(TableCell(table, "b", TParameterTable::LowerColumn), QString("0"));
    QVERIFY(table->isColumnHidden(TParameterTable::SharedColumn));
    // Choosing the model again keeps the profile equation's rows and stored values.
    ChooseText(Page()->modelBox, "Crescimento sem lag (fator do perfil)");
    QCOMPARE(TableNames(table), (QStringList{"x0", "a", "b", "tmin"}));
    QCOMPARE(TableCell(table, "b", TParameterTable::StartColumn), QString("0.05"));

    // Without the box, or with a profile equation without parameters, only the model's rows.
    Check(Page()->dynamicProfileBox, false);
    QCOMPARE(TableNames(table), (QStringList{"x0", "a"}));
    Check(Page()->dynamicProfileBox, true);
    QCOMPARE(TableNames(table), (QStringList{"x0", "a", "b", "tmin"}));
    ChooseText(Page()->dynamicEquationBox, "Fator constante");
    QCOMPARE(TableNames(table), (QStringList{"x0", "a"}));
    ExpectNoErrors();
  }

  void oneProfileFitFindsTheSecondaryModel() {
    DoubleClickProfile(101);
    Choose(Page()->dynamicSourceBox, SourceIndex(201));
    ChooseEquations();
    Click(Page()->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QCOMPARE(FProgress.Windows, 1);
    const QListWidget* lines = FForm->reportPage->parameterList;
    const double tmin = ReportValue(lines, "tmin"), b = ReportValue(lines, "b");
    QVERIFY2(std::abs(tmin - kTmin) < 0.3, qPrintable(QString::number(tmin)));
    QVERIFY2(std::abs(b - kB) < 0.05 * kB, qPrintable(QString::number(b)));
    QVERIFY2(std::abs(ReportValue(lines, "a") - 3.5) < 0.1, qPrintable(QString::number(ReportValue(lines, "a"))));
    // The model line is the trajectory, drawn where single fits draw it, with its residuals.
    const QList<QPointF> model = qobject_cast<QXYSeries*>(Page()->chart->chart()->series().at(2))->points();
    QVERIFY2(model.size() > 100, qPrintable(QString::number(model.size())));
    QVERIFY(std::abs(model.first().x()) < 1e-9);
    QVERIFY(model.last().x() >= 30 - 1e-9);
    QCOMPARE(qobject_cast<QXYSeries*>(Page()->residualChart->chart()->series().at(0))->count(), 21);
    // The history's points carry the rates of the fitted values.
    const QStringList labels = Page()->chart->chart()->series().at(1)->property("PointLabels").toStringList();
    QCOMPARE(labels.size(), 16);
    const double fittedAt6 = (b * (6 - tmin)) * (b * (6 - tmin));
    QVERIFY2(std::abs(labels[0].toDouble() - fittedAt6) < 1e-9 * std::max(1.0, fittedAt6), qPrintable(labels[0]));

    // "Buscar valores iniciais" only searches: the start found goes into the table, the user is
    // told, and the report and the lines stay those of the fit.
    FOpened.clear();
    FHost->Messages.clear();
    const QString before = TableCell(Page()->parameterTable, "tmin", TParameterTable::StartColumn);
    Click(Page()->searchStartLink);
    ExpectNoErrors();
    QVERIFY(FOpened.isEmpty());
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Messages[0]).contains("tmin = "), FHost->Messages[0].c_str());
    const QString found = TableCell(Page()->parameterTable, "tmin", TParameterTable::StartColumn);
    QVERIFY(!found.isEmpty() && !before.isEmpty());
    QVERIFY2(QString::fromStdString(FHost->Messages[0]).contains("tmin = " + found), FHost->Messages[0].c_str());
    QCOMPARE(qobject_cast<QXYSeries*>(Page()->chart->chart()->series().at(2))->points(), model);
    QCOMPARE(ReportValue(lines, "tmin"), tmin);
    // Fitted from the start found, the fit comes to the same values.
    Click(Page()->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QVERIFY(std::abs(ReportValue(FForm->reportPage->parameterList, "tmin") - tmin) < 0.01);
  }

  // Linear rates reach dyn for this page's fits only: the primary page's fits keep the step rule.
  void linearRatesAreThePageOwn() {
    DoubleClickProfile(101);
    Choose(Page()->dynamicSourceBox, SourceIndex(201));
    ChooseText(Page()->modelBox, "Crescimento sem lag (fator do perfil)");
    QVERIFY(!Page()->linearRatesBox->isEnabled());
    Check(Page()->dynamicProfileBox, true);
    QVERIFY(Page()->linearRatesBox->isEnabled());
    ChooseText(Page()->dynamicEquationBox, "Fator constante");
    Click(Page()->fitLink);
    ExpectNoErrors();
    QVERIFY(!FForm->Interpreter().FPointLinear);
    const double stepped = ReportValue(FForm->reportPage->parameterList, "a");
    Check(Page()->linearRatesBox, true);
    Click(Page()->fitLink);
    ExpectNoErrors();
    QVERIFY(FForm->Interpreter().FPointLinear);
    // With a constant factor both rules give the same curve.
    QVERIFY(std::abs(ReportValue(FForm->reportPage->parameterList, "a") - stepped) < 1e-6);

    auto* primary = FForm->primaryPage;
    primary->profileList->setCurrentRow(0);
    emit primary->profileList->itemDoubleClicked(primary->profileList->item(0));
    primary->equationList->setCurrentRow(0);
    emit primary->equationList->itemDoubleClicked(primary->equationList->item(0));
    emit primary->fitLink->clicked();
    QVERIFY(!FForm->Interpreter().FPointLinear);
  }

  // The linear rates choice is remembered for the next run, as the page's other choices are.
  void linearRatesChoiceSurvivesARestart() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("parvela.ini");
    FForm->SetSettingsFile(settings);
    FForm->SetModalRunner([&](QDialog&, QScrollArea*) {
      Check(Page()->dynamicProfileBox, true);
      Check(Page()->linearRatesBox, true);
    });
    FForm->showSecondaryModels();
    for (bool expected : {true, false}) {
      FForm = std::make_unique<TMainWindow>(*FHost, *FStore, FDatabase->Path());
      FForm->SetSettingsFile(settings);
      bool restored = !expected;
      FForm->SetModalRunner([&](QDialog&, QScrollArea*) {
        restored = Page()->linearRatesBox->isChecked();
        Check(Page()->dynamicProfileBox, true);
        Check(Page()->linearRatesBox, false);
      });
      FForm->showSecondaryModels();
      QCOMPARE(restored, expected);
    }
  }

  // --- global mode -----------------------------------------------------------------------

  void globalFitFillsThePanelAndTheChart() {
    QVERIFY(!Page()->datasetTable->isVisibleTo(Page()));
    EnterGlobalMode();
    ChooseEquations();
    ChooseDatasets({102, 103, 104});
    QVERIFY(Page()->datasetTable->isVisibleTo(Page()));
    QCOMPARE(Page()->profileList->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(Page()->fitLink->text(), QString("Ajustar globalmente"));
    TParameterTable* table = Page()->parameterTable;
    QVERIFY(!table->isColumnHidden(TParameterTable::SharedColumn));
    // The profile equation's parameters are shared by default, the model's local.
    QCOMPARE(table->SharedNames(), (std::set<std::string>{"b", "tmin"}));

    Click(Page()->fitLink);
    ExpectNoErrors();
    QCOMPARE(FProgress.Windows, 1);
    // With no profile shown the first one of the fit gave the mapping and the axes.
    QCOMPARE(Page()->Setup().ProfileId, 102);
    TGlobalFitPanel* panel = Page()->globalPanel;
    QVERIFY(panel->isVisibleTo(Page()));
    QVERIFY(!Page()->residualChart->isVisibleTo(Page()));

    QTableWidget* shared = panel->sharedTable;
    QCOMPARE(shared->rowCount(), 2);
    const int bRow = RowNamed(shared, "b"), tminRow = RowNamed(shared, "tmin");
    QVERIFY(bRow >= 0 && tminRow >= 0);
    const double b = CellAt(shared, bRow, "Valor").toDouble(), tmin = CellAt(shared, tminRow, "Valor").toDouble();
    QVERIFY2(std::abs(b - kB) < 0.03 * kB, qPrintable(QString::number(b)));
    QVERIFY2(std::abs(tmin - kTmin) < 0.2, qPrintable(QString::number(tmin)));
    QVERIFY(CellAt(shared, tminRow, "EP").toDouble() > 0);
    QVERIFY2(CellAt(shared, tminRow, "IC 95%").startsWith("["), qPrintable(CellAt(shared, tminRow, "IC 95%")));

    QTableWidget* datasets = panel->datasetTable;
    QCOMPARE(Headers(datasets), (QStringList{"Conjunto", "x0", "EP x0", "a", "EP a", QString::fromUtf8("R²"), "RMSE", "AICc"}));
    QCOMPARE(datasets->rowCount(), 3);
    const int ids[] = {102, 103, 104};
    for (int r = 0; r < 3; ++r) {
      QCOMPARE(CellAt(datasets, r, "Conjunto"), QString::fromUtf8(Study(ids[r]).Name));
      const double a = CellAt(datasets, r, "a").toDouble();
      QVERIFY2(std::abs(a - Study(ids[r]).A) < 0.1, qPrintable(QString("%1: %2").arg(r).arg(a)));
      QVERIFY(CellAt(datasets, r, QString::fromUtf8("R²")).toDouble() > 0.99);
    }
    QVERIFY2(panel->summaryLabel->text().startsWith(QString::fromUtf8("3 conjuntos, 71 linhas, 8 valores ajustados, ")),
             qPrintable(panel->summaryLabel->text()));
    // The fit's warnings (the engine's checks of each dataset) reach the user in one box at most,
    // and stay on the panel.
    QVERIFY(FHost->Messages.size() <= 1);
    const QStringList warnings = panel->warningsLabel->toolTip().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(panel->warningsLabel->isVisibleTo(panel), !warnings.isEmpty());
    QCOMPARE(FHost->Messages.size(), size_t(warnings.isEmpty() ? 0 : 1));
    for (const QString& warning : warnings)
      QVERIFY2(QString::fromStdString(FHost->Messages[0]).contains(warning), qPrintable(warning));

    // One colour per dataset: its points and its curve, the legend naming each dataset once.
    const QList<QXYSeries*> drawn = GlobalFitSeries(Page()->chart);
    QCOMPARE(drawn.size(), 6);
    QStringList legend;
    FForm->SetModalRunner([&](QDialog& window, QScrollArea*) {
      window.show();
      QCoreApplication::processEvents();
      for (QLegendMarker* marker : Page()->chart->chart()->legend()->markers())
        if (marker->isVisible()) legend << marker->label();
      window.hide();
    });
    FForm->showSecondaryModels();
    QCOMPARE(legend, (QStringList{"Curva 10 C", "Curva 15 C", "Curva 12-22 C"}));
    for (int d = 0; d < 3; ++d) {
      auto* points = qobject_cast<QScatterSeries*>(drawn[2 * d]);
      auto* curve = qobject_cast<QLineSeries*>(drawn[2 * d + 1]);
      QVERIFY(points && curve);
      QCOMPARE(points->count(), Study(ids[d]).Rows);
      QVERIFY(curve->count() > Study(ids[d]).Rows);
      QCOMPARE(points->color(), curve->color());
      if (d > 0) QVERIFY(points->color() != drawn[0]->color());
    }
    // The designed series step aside while the datasets are drawn.
    for (int s = 0; s < 4; ++s) QVERIFY(!Page()->chart->chart()->series().at(s)->isVisible());
    // The report page gets one part per dataset, each named.
    QStringList headings;
    for (const std::string& line : FForm->Results().Lines())
      if (line.rfind("y'", 0) == 0) headings << QString::fromStdString(line);
    QCOMPARE(headings.size(), 3);
    QVERIFY2(headings[1].endsWith("[Curva 15 C]"), qPrintable(headings.join(" | ")));

    // Leaving global mode removes the results and brings the single fit's chart back.
    Check(Page()->globalBox, false);
    QVERIFY(!panel->isVisibleTo(Page()));
    QVERIFY(GlobalFitSeries(Page()->chart).isEmpty());
    QVERIFY(Page()->residualChart->isVisibleTo(Page()));
    QVERIFY(Page()->chart->chart()->series().at(0)->isVisible());
    QCOMPARE(Page()->profileList->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(Page()->fitLink->text(), QString("Ajustar Modelo"));
    QVERIFY(table->isColumnHidden(TParameterTable::SharedColumn));
  }

  // A global fit's report is one report per dataset, not a comparison of models: its header names
  // the datasets and the equation, each part is headed with its dataset's name (on the page, in
  // the copy, the exports' worksheets and grids), each gives its own y(0) = x0 + min(y), and no
  // table or sentence compares the datasets as models.
  void globalReportIsOnePartPerDataset() {
    EnterGlobalMode();
    ChooseEquations();
    ChooseDatasets({102, 103, 104});
    Click(Page()->fitLink);
    ExpectNoErrors();
    const int ids[] = {102, 103, 104};
    const QString equationName = Page()->modelBox->currentText();
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString text = QString::fromStdString(FHost->Clipboard);
    const QString html = QString::fromStdString(FHost->ClipboardHtml);
    const QString page = FForm->reportPage->reportText->toPlainText();
    QVERIFY2(text.startsWith(QString::fromUtf8("Relatório do ajuste\nConjuntos de dados\tCurva 10 C; Curva 15 C; Curva 12-22 C\n"
                                               "Equação\t") + equationName + ": y' = "),
             qPrintable(text.left(300)));
    for (const QString& shown : {text, page}) {
      for (const char* comparing : {"Comparativo", "Comparação dos modelos", "favorecem", "ΔAICc", "Modelo:"})
        QVERIFY2(!shown.contains(QString::fromUtf8(comparing)), comparing);
      int last = -1;
      for (int d = 0; d < 3; ++d) {
        const int at = static_cast<int>(shown.indexOf(QString::fromUtf8("Conjunto de dados %1: %2").arg(d + 1).arg(QString::fromUtf8(Study(ids[d]).Name))));
        QVERIFY2(at > last, qPrintable(QString::number(d)));
        last = at;
      }
    }
    QVERIFY(!html.contains("class=\"comparison\""));

    // Each part's y(0): its x0 plus its own dataset's min(y).
    const std::vector<TFitResult>& fits = FForm->Results().Fits();
    QCOMPARE(fits.size(), size_t(3));
    for (int d = 0; d < 3; ++d) {
      const TFitResult& fit = fits[static_cast<size_t>(d)];
      double minY = HUGE_VAL;
      for (size_t r = 0; r < fit.ModelY.size(); ++r) minY = std::min(minY, fit.ModelY[r] + fit.Residuals[r]);
      const QString part = text.mid(text.indexOf(QString::fromUtf8("Conjunto de dados %1:").arg(d + 1)));
      const size_t x0 = static_cast<size_t>(std::find(fit.ParamNames.begin(), fit.ParamNames.end(), "x0") - fit.ParamNames.begin());
      QVERIFY(x0 < fit.ParamValues.size());
      const QString row = QString("y(0) = x0 + min(y), min(y) = %1\t%2 ").arg(QString::number(minY, 'g', 6))
                              .arg(QString::number(fit.ParamValues[x0] + minY, 'g', 6));
      QVERIFY2(part.contains("\n" + row), qPrintable(row + " | " + part.left(400)));
    }

    // The exports: a worksheet per dataset, named after it, each grid naming its dataset.
    const std::vector<TextTable> grids = FForm->reportPage->ExportGrids();
    QCOMPARE(grids.size(), size_t(3));
    for (int d = 0; d < 3; ++d) {
      QCOMPARE(FForm->reportPage->SheetName(static_cast<size_t>(d)), QString::fromUtf8("%1 %2").arg(d + 1).arg(QString::fromUtf8(Study(ids[d]).Name)));
      bool named = false;
      for (int r = 0; r < grids[static_cast<size_t>(d)].RowCount(); ++r)
        named = named || (grids[static_cast<size_t>(d)].Cell(r, 1) == "Conjunto de dados" &&
                          grids[static_cast<size_t>(d)].Cell(r, 2) == Study(ids[d]).Name);
      QVERIFY2(named, qPrintable(QString::number(d)));
    }
  }

  // The ticks decide what is shared: x0 ticked gives one value for all; the dynamic profile
  // chosen per dataset survives a change of the selection.
  // Predictions follow fits made through the global engine: a one-profile fit with fitted profile-
  // equation parameters, then each dataset of a global fit as its results row is chosen; they are
  // the engine's global predictions, and go with the global results.
  void predictionsFollowFitsThroughTheGlobalEngine() {
    TPredictionPanel* prediction = Page()->predictionPanel;
    DoubleClickProfile(101);
    Choose(Page()->dynamicSourceBox, SourceIndex(201));
    ChooseEquations();
    Click(Page()->fitLink);
    ExpectNoErrors();
    QVERIFY(prediction->HasTarget());
    prediction->fromEdit->setText("0");
    prediction->toEdit->setText("30");
    prediction->stepEdit->setText("3");
    Click(prediction->predictLink);
    ExpectNoErrors();
    QVERIFY(prediction->Shown());
    // The curve is the fit's model line at the data's times.
    const QList<QPointF> model = qobject_cast<QXYSeries*>(Page()->chart->chart()->series().at(2))->points();
    for (const TPredictionPoint& p : prediction->Shown()->Points)
      for (const QPointF& m : model)
        if (std::abs(m.x() - p.X) < 1e-9) QVERIFY2(std::abs(m.y() - p.Y) < 1e-6, qPrintable(QString::number(p.X)));

    ChooseDatasets({102, 103, 104});
    Click(Page()->fitLink);
    ExpectNoErrors();
    QVERIFY(Page()->globalPanel->Report());
    const TGlobalFitReport& report = *Page()->globalPanel->Report();
    QVERIFY(prediction->HasTarget());
    QVERIFY(!prediction->Shown());
    for (int row : {0, 2}) {
      Page()->globalPanel->datasetTable->setCurrentCell(row, 0);
      // Dataset `row`'s fitted curve, where the chart draws it.
      PredictAlong(report.Datasets[static_cast<size_t>(row)].Curve, "3");
      QVERIFY(!prediction->DrawnSeries().empty());
      for (QAbstractSeries* series : prediction->DrawnSeries()) QVERIFY(series->isVisible());
    }
    Click(Page()->globalPanel->closeLink);
    QVERIFY(!prediction->HasTarget());
    QVERIFY(prediction->DrawnSeries().empty());
  }

  // The prediction of a global fit asks which dataset: the choice beside the panel starts at the
  // dataset chosen in the results, the prediction is that dataset's and names it, and a dataset
  // deleted since the fit is refused by name.
  void globalPredictionAsksWhichDataset() {
    TPredictionPanel* prediction = Page()->predictionPanel;
    QVERIFY(!prediction->datasetBox->isVisibleTo(prediction));
    ChooseEquations();
    ChooseDatasets({102, 103, 104});
    Click(Page()->fitLink);
    ExpectNoErrors();
    const TGlobalFitReport& report = *Page()->globalPanel->Report();
    QComboBox* box = prediction->datasetBox;
    QVERIFY(box->isVisibleTo(prediction));
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(2), QString::fromUtf8("Curva 12-22 C"));
    QCOMPARE(box->currentIndex(), 0);
    Page()->globalPanel->datasetTable->setCurrentCell(2, 0);
    QCOMPARE(box->currentIndex(), 2);
    // Another dataset chosen beside the panel is the one predicted.
    box->setCurrentIndex(1);
    PredictAlong(report.Datasets[1].Curve, "2");
    QVERIFY2(prediction->resultLabel->text().contains(QString::fromUtf8("Conjunto de dados: Curva 15 C")),
             qPrintable(prediction->resultLabel->text()));

    // "Curva 10 C" is deleted: its prediction is refused, naming it, and the one drawn stays.
    const std::vector<TPredictionPoint> drawn = prediction->Shown()->Points;
    FStore->DeleteProfile(102);
    FForm->Profiles().ReloadLists();
    FForm->Profiles().ReloadSources();
    box->setCurrentIndex(0);
    Click(prediction->predictLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Errors[0]).contains(QString::fromUtf8("'Curva 10 C' não existe mais")),
             FHost->Errors[0].c_str());
    QCOMPARE(prediction->Shown()->Points.size(), drawn.size());
    QCOMPARE(prediction->Shown()->Points.front().Y, drawn.front().Y);
    QVERIFY(prediction->resultLabel->text().contains(QString::fromUtf8("Curva 15 C")));
  }

  // Every legend entry of the global fit's chart, the prediction's included, has a colour of its own.
  void globalLegendColoursAreDistinct() {
    ChooseEquations();
    ChooseDatasets({101, 102, 103, 104});
    Click(Page()->fitLink);
    ExpectNoErrors();
    TPredictionPanel* prediction = Page()->predictionPanel;
    prediction->predictionBandBox->setChecked(true);
    prediction->reachEdit->setText("5");
    Click(prediction->predictLink);
    ExpectNoErrors();
    const QStringList shown = ShownLegendChecked(*FForm, &TMainWindow::showSecondaryModels, {Page()->chart});
    QVERIFY2(shown.size() >= 4 + 4, qPrintable(shown.join(" | ")));
    QVERIFY(shown.contains(QString::fromUtf8("Banda de previsão 95%")));
  }

  void sharingFollowsTheTicks() {
    EnterGlobalMode();
    ChooseEquations();
    ChooseDatasets({102, 103});
    Page()->parameterTable->SetShared("x0", true);
    Page()->profileList->item(ProfileRow(104))->setSelected(true);
    QCOMPARE(Page()->datasetTable->rowCount(), 3);
    QCOMPARE(Page()->DatasetProfileBox(0)->currentData().toLongLong(), 202);
    QCOMPARE(Page()->DatasetProfileBox(1)->currentData().toLongLong(), 203);
    QCOMPARE(Page()->DatasetProfileBox(2)->currentIndex(), 0);
    Page()->profileList->item(ProfileRow(104))->setSelected(false);
    Click(Page()->fitLink);
    ExpectNoErrors();
    QTableWidget* shared = Page()->globalPanel->sharedTable;
    QStringList names;
    for (int r = 0; r < shared->rowCount(); ++r) names << shared->item(r, 0)->text();
    names.sort();
    QCOMPARE(names, (QStringList{"b", "tmin", "x0"}));
    QCOMPARE(Headers(Page()->globalPanel->datasetTable),
             (QStringList{"Conjunto", "a", "EP a", QString::fromUtf8("R²"), "RMSE", "AICc"}));
    QCOMPARE(Page()->globalPanel->datasetTable->rowCount(), 2);
  }

  void refusalsReachTheUser() {
    EnterGlobalMode();
    ChooseEquations();
    // A dataset without the mapping's columns: the engine's refusal names it.
    ChooseDatasets({102, 103});
    Page()->profileList->item(ProfileRow(301))->setSelected(true);
    Click(Page()->fitLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Errors[0]).contains("Uma coluna"), FHost->Errors[0].c_str());
    QVERIFY(!Page()->globalPanel->isVisibleTo(Page()));
    QVERIFY(GlobalFitSeries(Page()->chart).isEmpty());

    // A history without a profile equation to read it.
    Page()->profileList->item(ProfileRow(301))->setSelected(false);
    Check(Page()->dynamicProfileBox, false);
    Click(Page()->fitLink);
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QVERIFY2(QString::fromStdString(FHost->Messages[0]).startsWith("O conjunto 'Curva 10 C' tem um perfil"),
             FHost->Messages[0].c_str());

    // Weights are not taken by the global fit.
    Check(Page()->dynamicProfileBox, true);
    Page()->weightBox->setCurrentIndex(1);
    Click(Page()->fitLink);
    QCOMPARE(FHost->Messages.size(), size_t(2));
    QVERIFY2(QString::fromStdString(FHost->Messages[1]).startsWith("O ajuste global não usa pesos"), FHost->Messages[1].c_str());

    // Nothing selected.
    Page()->weightBox->setCurrentIndex(0);
    Page()->profileList->clearSelection();
    Click(Page()->fitLink);
    QCOMPARE(FHost->Messages.size(), size_t(3));
    QVERIFY(QString::fromStdString(FHost->Messages[2]).startsWith("Selecione na lista os perfis do ajuste global"));
    QCOMPARE(FProgress.Windows, 1);
    QVERIFY(FHost->Unexpected.empty());
  }

  void cancelledGlobalFitShowsNothing() {
    EnterGlobalMode();
    ChooseEquations();
    ChooseDatasets({102, 103});
    FProgress.CancelAtStep = 2;
    Click(Page()->fitLink);
    QVERIFY(FHost->Errors.empty());
    QCOMPARE(FHost->Messages.size(), size_t(1));
    QVERIFY2(FHost->Messages[0].rfind("Ajuste cancelado", 0) == 0, FHost->Messages[0].c_str());
    QVERIFY(!Page()->globalPanel->isVisibleTo(Page()));
    QVERIFY(GlobalFitSeries(Page()->chart).isEmpty());
  }

  // The page in global mode keeps its datasets, their dynamic profiles, the fit's panel and chart
  // through a switch to English and back; back in Portuguese every text is what it was.
  void globalModeKeepsItsStateAcrossLanguages() {
    FitTwoDatasets();
    const QStringList kept = ShownState(Page(), false), portuguese = ShownState(Page(), true);
    for (int language : {1, 0}) {
      FForm->settingsPage->languageBox->setCurrentIndex(language);
      QCoreApplication::processEvents();
      ExpectSameLines(ShownState(Page(), false), kept);
    }
    ExpectSameLines(ShownState(Page(), true), portuguese);
    ExpectNoErrors();
  }

  void globalResultsFollowTheLanguage() {
    FitTwoDatasets();
    const int bRow = RowNamed(Page()->globalPanel->sharedTable, "b");
    const QString b = CellAt(Page()->globalPanel->sharedTable, bRow, "Valor");

    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(CurrentLanguage(), TLanguage::English);
    TGlobalFitPanel* panel = Page()->globalPanel;
    QCOMPARE(Headers(panel->sharedTable), (QStringList{"Parameter", "Value", "SE", "95% CI"}));
    QCOMPARE(CellAt(panel->sharedTable, bRow, "Value"), b);
    QCOMPARE(Headers(panel->datasetTable),
             (QStringList{"Dataset", "x0", "SE x0", "a", "SE a", QString::fromUtf8("R²"), "RMSE", "AICc"}));
    QCOMPARE(CellAt(panel->datasetTable, 0, "Dataset"), QString("Curva 10 C"));
    QVERIFY2(panel->summaryLabel->text().startsWith("2 datasets, 46 rows, 6 values fitted, "), qPrintable(panel->summaryLabel->text()));
    QCOMPARE(panel->closeLink->text(), QString("Close"));
    QCOMPARE(Page()->globalBox->text(), QString("Global fit"));
    QCOMPARE(Page()->fitLink->text(), QString("Fit globally"));
    QCOMPARE(Page()->linearRatesBox->text(), QString("Interpolate the profile linearly"));
    QCOMPARE(Page()->parameterTable->horizontalHeaderItem(TParameterTable::SharedColumn)->text(), QString("Shared"));
    QCOMPARE(Headers(Page()->datasetTable), (QStringList{"Profile", "Dynamic profile"}));
    QCOMPARE(Page()->DatasetProfileBox(0)->itemText(0), QString("None"));
    QCOMPARE(Page()->DatasetProfileBox(0)->currentData().toLongLong(), 202);

    // A refusal of the page in English.
    Page()->profileList->clearSelection();
    Click(Page()->fitLink);
    QCOMPARE(FHost->Messages.back(),
             std::string("Select the profiles of the global fit in the list (Ctrl+click or Shift+click selects several)."));

    FForm->settingsPage->languageBox->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(Headers(panel->sharedTable), (QStringList{QString::fromUtf8("Parâmetro"), "Valor", "EP", "IC 95%"}));
    QCOMPARE(Page()->fitLink->text(), QString("Ajustar globalmente"));
  }
};

QTEST_MAIN(TestGlobalFit)
#include "tst_globalfit.moc"
