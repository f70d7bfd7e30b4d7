// Batch fits on the primary models page, driven as a user would: several profiles chosen in the
// list, the results table with its marked rows, a row opened as a single fit, the results stored
// as a profile, and the weights of the parameter table's "Peso" choice.
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QScrollArea>
#include <QTableWidget>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest/QtTest>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "clicklabel.h"
#include "databasestore.h"
#include "dataentrypage.h"
#include "developmentpage.h"
#include "fitresults.h"
#include "mainwindow.h"
#include "parametertable.h"
#include "primarymodelspage.h"
#include "profilecatalog.h"
#include "reportpage.h"
#include "secondarymodelspage.h"
#include "settingspage.h"
#include "translations.h"
#include "programtest.h"
#include "support.h"

namespace {

// The example library's Gompertz (Zwietering) curve.
double Gompertz(double x, double y0, double a, double mu, double lag) {
  return y0 + a * std::exp(-std::exp(mu * 2.71828182845905 / a * (lag - x) + 1));
}

struct TCurve {
  int Id;
  const char* Name;
  double Mu;
};

// Growth curves of 20 rows (time, log count, its standard error) with a small fixed wobble; a
// profile with two rows, one with a cell that is not a number, and a name used twice.
const TCurve kCurves[] = {{11, "Curva 10 C", 0.2}, {12, "Curva 20 C", 0.5}, {13, "Curva 30 C", 0.9},
                          {15, "Curva 20 C", 0.65}};

std::string CurveProfiles() {
  std::string sql;
  int row = 5000;
  for (const TCurve& curve : kCurves) {
    sql += "INSERT INTO perfis VALUES(" + std::to_string(curve.Id) + ",20,3,'" + curve.Name + "','Tempo|LogN|EP');";
    for (int k = 0; k < 20; ++k) {
      const double x = 2.0 * k;
      const double y = Gompertz(x, 2, 5, curve.Mu, 3) + 0.03 * std::sin(1.7 * k + curve.Id);
      sql += "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(" + std::to_string(++row) + "," + std::to_string(k + 1) +
             "," + std::to_string(curve.Id) + "," + std::to_string(x) + "," + std::to_string(y) + ",0.05);";
    }
  }
  sql += "INSERT INTO perfis VALUES(14,2,3,'Curta','Tempo|LogN|EP');"
         "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(6001,1,14,0,2,0.05),(6002,2,14,1,2.1,0.05);"
         "INSERT INTO perfis VALUES(16,3,3,'Com texto','Tempo|LogN|EP');"
         "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(6011,1,16,0,2,0.05),(6012,2,16,1,'alto',0.05),"
         "(6013,3,16,2,2.2,0.05);";
  // A curve with one far-off row whose standard error says so, and a zero standard error in
  // another profile.
  sql += "INSERT INTO perfis VALUES(17,20,3,'Ponderada','Tempo|LogN|EP');";
  for (int k = 0; k < 20; ++k) {
    const double x = 2.0 * k;
    const bool outlier = k == 4;
    const double y = Gompertz(x, 2, 5, 0.5, 3) + (outlier ? 2.5 : 0.02 * std::sin(2.3 * k));
    sql += "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(" + std::to_string(7000 + k) + "," +
           std::to_string(k + 1) + ",17," + std::to_string(x) + "," + std::to_string(y) + "," +
           (outlier ? "50" : "0.05") + ");";
  }
  sql += "INSERT INTO perfis VALUES(18,20,3,'EP zero','Tempo|LogN|EP');";
  for (int k = 0; k < 20; ++k)
    sql += "INSERT INTO dados(pid,rid,fid,c01,c02,c03) VALUES(" + std::to_string(8000 + k) + "," +
           std::to_string(k + 1) + ",18," + std::to_string(2.0 * k) + "," +
           std::to_string(Gompertz(2.0 * k, 2, 5, 0.5, 3)) + "," + (k == 6 ? "0" : "0.05") + ");";
  // A profile without the standard-error column.
  sql += "INSERT INTO perfis VALUES(19,20,2,'Sem EP','Tempo|LogN');";
  for (int k = 0; k < 20; ++k)
    sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(9000 + k) + "," + std::to_string(k + 1) +
           ",19," + std::to_string(2.0 * k) + "," + std::to_string(Gompertz(2.0 * k, 2, 5, 0.4, 3)) + ");";
  return sql;
}

// The curves of the worked two-step example (examples/dois-passos/curva_*.csv, "time;log count"
// after a header line) as profiles 31, 32 and 33.
std::string ExampleCurves() {
  std::string sql;
  int pid = 31, row = 20000;
  for (const char* file : {"curva_10C.csv", "curva_20C.csv", "curva_30C.csv"}) {
    std::ifstream in(std::string(PARVELA_EXAMPLES_DIR) + "/dois-passos/" + file);
    if (!in) throw std::runtime_error(std::string("cannot read ") + file);
    std::string line;
    std::getline(in, line);
    std::string values;
    int rows = 0;
    while (std::getline(in, line)) {
      const size_t cut = line.find(';');
      if (cut == std::string::npos) continue;
      values += std::string(values.empty() ? "" : ",") + "(" + std::to_string(++row) + "," + std::to_string(++rows) + "," +
                std::to_string(pid) + "," + line.substr(0, cut) + "," + line.substr(cut + 1) + ")";
    }
    sql += "INSERT INTO perfis VALUES(" + std::to_string(pid) + "," + std::to_string(rows) + ",2,'" + file +
           "','Tempo (h)|Log N');INSERT INTO dados(pid,rid,fid,c01,c02) VALUES" + values + ";";
    ++pid;
  }
  return sql;
}

// A progress window that records the profile positions it is told and cancels when told to reach
// a given profile.
struct TScriptedBatchProgress {
  int Windows = 0;
  int Steps = 0;
  QStringList Positions;  // "index/count", each change once
  int CancelAtProfile = -1;  // -1: never

  TMainWindow::ProgressFactory Factory() {
    return [this] {
      struct Window : TFitProgressWindow {
        TScriptedBatchProgress& Owner;
        int Index = -1;
        explicit Window(TScriptedBatchProgress& owner) : Owner(owner) {}
        void SetProfile(int index, int count) override {
          const QString position = QString("%1/%2").arg(index).arg(count);
          if (Owner.Positions.isEmpty() || Owner.Positions.last() != position) Owner.Positions << position;
          Index = index;
        }
        bool Step(int, int) override {
          ++Owner.Steps;
          return Index < 0 || Index != Owner.CancelAtProfile;
        }
      };
      ++Windows;
      return std::unique_ptr<TFitProgressWindow>(new Window(*this));
    };
  }
};

// The value of a report line "@name = value"; NaN when there is none.
double ReportValue(const QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith("@" + name + " = ")) return list->item(i)->text().mid(name.size() + 4).toDouble();
  return std::nan("");
}

}  // namespace

class TestBatch : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScriptedHost> FHost;
  std::unique_ptr<TTestDatabase> FDatabase;
  std::unique_ptr<TDatabaseStore> FStore;
  std::unique_ptr<TMainWindow> FForm;
  QStringList FOpened;
  TScriptedBatchProgress FProgress;

  TPrimaryModelsPage* Page() const { return FForm->primaryPage; }
  // Selects these profiles in the list (as Ctrl+clicks would) and nothing else.
  void SelectProfiles(std::initializer_list<int> pids) {
    QListWidget* list = Page()->profileList;
    list->clearSelection();
    for (int pid : pids) {
      const int row = ProfileRow(list, pid);
      QVERIFY2(row >= 0, qPrintable(QString::number(pid)));
      list->item(row)->setSelected(true);
    }
  }
  void ChooseGompertz() { DoubleClick(Page()->equationList, 1); }
  // The column of the results table with this heading, -1 when none.
  int Column(const QString& heading) const {
    for (int c = 0; c < Page()->batchTable->columnCount(); ++c)
      if (Page()->batchTable->horizontalHeaderItem(c)->text() == heading) return c;
    return -1;
  }
  QString Cell(int row, const QString& heading) const {
    const int c = Column(heading);
    return c < 0 || Page()->batchTable->item(row, c) == nullptr ? QString("<none>") : Page()->batchTable->item(row, c)->text();
  }
  QColor RowColour(int row) const { return Page()->batchTable->item(row, 0)->background().color(); }
  bool Marked(int row) const { return Page()->batchTable->item(row, 0)->background().style() != Qt::NoBrush; }
  void ChooseWeight(const QString& text) {
    QComboBox* box = Page()->weightBox;
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
  }
  void ExpectNoErrors() { ExpectNoHostErrors(*FHost); }

 private slots:
  void init() {
    StartProgram(FHost, FDatabase, FStore, FForm, {ReadFile(PARVELA_EXAMPLES_SQL), CurveProfiles()});
    QVERIFY(!FForm->StartupFailed());
    FOpened.clear();
    FForm->SetModalRunner([this](QDialog&, QScrollArea* panel) { FOpened << panel->objectName(); });
    FProgress = TScriptedBatchProgress{};
    FForm->SetProgressFactory(FProgress.Factory());
  }
  void cleanup() {
    UseLanguage(TLanguage::Portuguese);
    FForm.reset();
    FStore.reset();
    FDatabase.reset();
    FHost.reset();
  }

  // Every chosen profile gets its row in the list's order; the ones that cannot be fitted say why
  // and are marked, and the others still fit, duplicate names kept apart by id.
  void batchFitsEveryChosenProfileAndGoesOnPastFailures() {
    ChooseGompertz();
    QVERIFY(!Page()->batchPanel->isVisibleTo(Page()));
    SelectProfiles({11, 12, 13, 14, 15, 16});
    Click(Page()->batchLink);
    ExpectNoErrors();
    QVERIFY(FOpened.isEmpty());
    QVERIFY(Page()->batchPanel->isVisibleTo(Page()));
    QCOMPARE(FProgress.Windows, 1);
    QCOMPARE(FProgress.Positions, (QStringList{"0/6", "1/6", "2/6", "3/6", "4/6", "5/6"}));
    // With no profile shown the first one of the batch gave the axes.
    QCOMPARE(Page()->Setup().ProfileId, 11);

    QTableWidget* table = Page()->batchTable;
    QCOMPARE(table->rowCount(), 6);
    for (const char* heading : {"Perfil", "Id", "y0", "EP y0", "a", "EP a", "mu", "EP mu", "lag", "EP lag", "R²", "RMSE",
                                "AICc", "Situação"})
      QVERIFY2(Column(QString::fromUtf8(heading)) >= 0, heading);
    const int ids[] = {11, 12, 13, 14, 15, 16};
    for (int r = 0; r < 6; ++r) QCOMPARE(Cell(r, "Id"), QString::number(ids[r]));
    QCOMPARE(Cell(1, "Perfil"), Cell(4, "Perfil"));

    const double mus[] = {0.2, 0.5, 0.9, 0, 0.65, 0};
    for (int r : {0, 1, 2, 4}) {
      QVERIFY2(std::abs(Cell(r, "mu").toDouble() - mus[r]) < 0.03, qPrintable(Cell(r, "mu")));
      QVERIFY(Cell(r, "EP mu").toDouble() > 0);
      QVERIFY(Cell(r, QString::fromUtf8("R²")).toDouble() > 0.99);
      QCOMPARE(Cell(r, QString::fromUtf8("Situação")), QString("Convergiu"));
      QVERIFY(!Marked(r));
      // The interval in the tooltip holds the value.
      const QString tip = table->item(r, Column("mu"))->toolTip();
      const QRegularExpressionMatch m = QRegularExpression(R"(IC 95%: \[([^;]+); ([^\]]+)\])").match(tip);
      QVERIFY2(m.hasMatch(), qPrintable(tip));
      const double mu = Cell(r, "mu").toDouble();
      QVERIFY(m.captured(1).toDouble() < mu && mu < m.captured(2).toDouble());
    }
    for (int r : {3, 5}) {
      QVERIFY2(Cell(r, QString::fromUtf8("Situação")).startsWith("Falhou: "), qPrintable(Cell(r, QString::fromUtf8("Situação"))));
      QCOMPARE(Cell(r, "mu"), QString());
      QCOMPARE(RowColour(r), TPrimaryModelsPage::FailedRowColour());
    }
    QVERIFY(Cell(5, QString::fromUtf8("Situação")).contains("alto"));
    QVERIFY2(Page()->batchSummary->text().startsWith("6 perfis: 4 ajustados"), qPrintable(Page()->batchSummary->text()));
  }

  void batchNeedsProfilesAndAnEquation() {
    SelectProfiles({11, 12});
    Click(Page()->batchLink);
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Selecione uma equação"}));
    ChooseGompertz();
    Page()->profileList->clearSelection();
    Click(Page()->batchLink);
    QCOMPARE(FHost->Messages.size(), size_t(2));
    QVERIFY(FHost->Messages.back().rfind("Selecione na lista os perfis do lote", 0) == 0);
    QCOMPARE(FProgress.Windows, 0);
    QVERIFY(!Page()->batchPanel->isVisibleTo(Page()));
  }

  // A cancel during the second profile keeps the first one's row and says so of the others.
  void cancelKeepsTheRowsDone() {
    ChooseGompertz();
    SelectProfiles({11, 12, 13});
    FProgress.CancelAtProfile = 1;
    Click(Page()->batchLink);
    ExpectNoErrors();
    QCOMPARE(Page()->batchTable->rowCount(), 3);
    QCOMPARE(Cell(0, QString::fromUtf8("Situação")), QString("Convergiu"));
    for (int r : {1, 2}) {
      QVERIFY(Marked(r));
      QCOMPARE(Cell(r, "mu"), QString());
    }
    QVERIFY(Page()->batchSummary->text().endsWith("(lote cancelado)"));
  }

  // Another database file: the results of the old one go, since their ids name its profiles.
  void anotherDatabaseClosesTheResults() {
    ChooseGompertz();
    SelectProfiles({11, 12});
    Click(Page()->batchLink);
    QVERIFY(Page()->batchPanel->isVisibleTo(Page()));
    TTestDatabase other;
    FForm->onDatabaseChosen(other.Path());
    ExpectNoErrors();
    QVERIFY(!Page()->batchPanel->isVisibleTo(Page()));
    QVERIFY(!Page()->LastBatch());
    QVERIFY(Page()->residualChart->isVisibleTo(Page()));
    Click(Page()->saveBatchLink);
    QCOMPARE(FHost->Messages.back(), std::string("Ajuste um lote antes de salvar os resultados."));
  }

  // The desktop's progress window names the profile being fitted, and its "Cancelar" ends the
  // batch there.
  void progressWindowNamesTheProfileAndCancels() {
    FForm->SetProgressFactory([this] { return NewFitProgressWindow(FForm.get(), 0); });
    QStringList labels;
    QTimer clicker;
    clicker.setInterval(0);
    connect(&clicker, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(window);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        const QString label = dialog->labelText();
        if (labels.isEmpty() || labels.last().section('\n', 0, 0) != label.section('\n', 0, 0)) labels << label;
        if (label.startsWith("Perfil 2 de 3"))
          for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Cancelar") button->click();
      }
    });
    ChooseGompertz();
    SelectProfiles({11, 12, 13});
    clicker.start();
    Click(Page()->batchLink);
    clicker.stop();
    ExpectNoErrors();
    QVERIFY2(!labels.isEmpty() && labels.first().startsWith(QString::fromUtf8("Perfil 1 de 3\nAjustando o modelo...\nAvaliações: ")),
             qPrintable(labels.join(" | ")));
    QVERIFY(labels.last().startsWith("Perfil 2 de 3"));
    QCOMPARE(Cell(0, QString::fromUtf8("Situação")), QString("Convergiu"));
    QVERIFY(Marked(1) && Marked(2));
    QCOMPARE(Cell(2, "mu"), QString());
    for (QWidget* window : QApplication::topLevelWidgets())
      QVERIFY(qobject_cast<QProgressDialog*>(window) == nullptr || !window->isVisible());
  }

  // A row opens as the single fit of its profile with the batch's settings, even after the table
  // was changed: the same values as the batch row, the curve on the chart, the report page.
  void rowOpensItsProfileWithCurveAndReport() {
    ChooseGompertz();
    SelectProfiles({11, 13});
    Click(Page()->batchLink);
    ExpectNoErrors();
    const TBatchRow batchRow = Page()->LastBatch()->Rows.at(1);
    QCOMPARE(batchRow.Id, 13);
    // The user now fixes mu at a wrong value in the table.
    TParameterTable* table = Page()->parameterTable;
    for (int r = 0; r < table->rowCount(); ++r)
      if (table->item(r, TParameterTable::NameColumn)->text() == "mu") {
        table->item(r, TParameterTable::StartColumn)->setText("0.1");
        table->item(r, TParameterTable::FixedColumn)->setCheckState(Qt::Checked);
      }
    emit Page()->batchTable->cellDoubleClicked(1, 0);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    QCOMPARE(Page()->Setup().ProfileId, 13);
    QCOMPARE(Page()->profileNameLabel->text(), QString("Curva 30 C"));
    for (size_t k = 0; k < batchRow.ParamNames.size(); ++k) {
      const double shown = ReportValue(FForm->reportPage->parameterList, QString::fromStdString(batchRow.ParamNames[k]));
      QVERIFY2(std::abs(shown - batchRow.ParamValues[k]) <= 1e-6 * std::max(1.0, std::abs(batchRow.ParamValues[k])),
               qPrintable(QString::fromStdString(batchRow.ParamNames[k]) + QString(": %1 against %2").arg(shown).arg(batchRow.ParamValues[k])));
    }
    auto* model = qobject_cast<QXYSeries*>(Page()->chart->chart()->series().at(1));
    QVERIFY(model->count() > 20);
    QCOMPARE(qobject_cast<QXYSeries*>(Page()->chart->chart()->series().at(0))->count(), 20);
    // Its report names the row's profile and the batch's equation.
    Q_EMIT FForm->reportPage->copyButton->clicked();
    const QString report = QString::fromStdString(FHost->Clipboard);
    QVERIFY2(report.contains(QString::fromUtf8("\nPerfil\tCurva 30 C\nEquação\tGompertz modificado (Zwietering): ")),
             qPrintable(report.left(300)));

    // "Abrir perfil" without a chosen row asks for one.
    Page()->batchTable->clearSelection();
    Page()->batchTable->setCurrentCell(-1, -1);
    Click(Page()->openBatchRowLink);
    QCOMPARE(FHost->Messages.back(), std::string("Escolha uma linha da tabela de resultados."));
  }

  // The results become a profile: the fitted rows only, the profile's id then each parameter and
  // its standard error; it is listed on the model pages and fits like any other.
  void resultsAreSavedAsAProfile() {
    ChooseGompertz();
    SelectProfiles({11, 12, 14, 13});
    Click(Page()->batchLink);
    ExpectNoErrors();
    const size_t before = FForm->Profiles().Items().size();

    FHost->InputAnswers.push_back(std::nullopt);
    Click(Page()->saveBatchLink);
    QCOMPARE(FForm->Profiles().Items().size(), before);
    QCOMPARE(FHost->Inputs.back().Default, std::string("Lote - Gompertz modificado (Zwietering)"));

    FHost->InputAnswers.push_back(std::string("Taxas de crescimento"));
    Click(Page()->saveBatchLink);
    ExpectNoErrors();
    QCOMPARE(FForm->Profiles().Items().size(), before + 1);
    const std::string item = FForm->Profiles().Items().back();
    const std::int64_t id = std::stoll(item.substr(0, item.find('|')));
    QVERIFY(FHost->Messages.back().find("'Taxas de crescimento' (id " + std::to_string(id) + ")") != std::string::npos);
    const TProfileData saved = FStore->LoadProfileData(id);
    QCOMPARE(saved.Name, std::string("Taxas de crescimento"));
    QCOMPARE(saved.Columns, (std::vector<std::string>{"Perfil", "y0", "EP y0", "a", "EP a", "mu", "EP mu", "lag", "EP lag"}));
    QCOMPARE(saved.Rows.size(), size_t(3));
    const double mus[] = {0.2, 0.5, 0.9};
    const int ids[] = {11, 12, 13};
    for (size_t r = 0; r < 3; ++r) {
      QCOMPARE(std::stod(saved.Rows[r][0]), double(ids[r]));
      QVERIFY(std::abs(std::stod(saved.Rows[r][5]) - mus[r]) < 0.03);
      QVERIFY(std::stod(saved.Rows[r][6]) > 0);
    }
    // Listed on both model pages; on the primary page it fits as any profile (a line of mu on id).
    QVERIFY(ProfileRow(FForm->secondaryPage->profileList, static_cast<int>(id)) >= 0);
    DoubleClick(Page()->profileList, ProfileRow(Page()->profileList, static_cast<int>(id)));
    DoubleClick(Page()->equationList, 0);
    QCOMPARE(Page()->Setup().ProfileId, id);
    Click(Page()->fitLink);
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
  }

  // "Peso" lists none and, per column, the column as weights or as standard errors; the choice goes
  // into the fit, and a weighted fit lets the far-off row with its large error count for little.
  void weightsGoIntoTheFit() {
    DoubleClick(Page()->profileList, ProfileRow(Page()->profileList, 17));
    ChooseGompertz();
    QComboBox* box = Page()->weightBox;
    QCOMPARE(box->count(), 7);
    QCOMPARE(box->currentText(), QString("Nenhum"));
    Click(Page()->fitLink);
    ExpectNoErrors();
    QCOMPARE(FForm->Fitter().LastRequest().WeightColumn, -1);
    const double unweighted = ReportValue(FForm->reportPage->parameterList, "lag");

    ChooseWeight(QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
    Click(Page()->fitLink);
    ExpectNoErrors();
    QCOMPARE(FForm->Fitter().LastRequest().WeightColumn, 2);
    QVERIFY(FForm->Fitter().LastRequest().WeightsAreStandardErrors);
    const double weighted = ReportValue(FForm->reportPage->parameterList, "lag");
    QVERIFY2(std::abs(weighted - 3) < 0.1, qPrintable(QString::number(weighted)));
    QVERIFY2(std::abs(unweighted - 3) > 2 * std::abs(weighted - 3), qPrintable(QString("%1 %2").arg(unweighted).arg(weighted)));

    ChooseWeight("EP (pesos)");
    Click(Page()->fitLink);
    QCOMPARE(FForm->Fitter().LastRequest().WeightColumn, 2);
    QVERIFY(!FForm->Fitter().LastRequest().WeightsAreStandardErrors);

    // Another profile with the same columns keeps the choice.
    ChooseWeight(QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
    DoubleClick(Page()->profileList, ProfileRow(Page()->profileList, 12));
    QCOMPARE(box->currentText(), QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
  }

  void badWeightIsRefusedNamingTheRow() {
    DoubleClick(Page()->profileList, ProfileRow(Page()->profileList, 18));
    ChooseGompertz();
    ChooseWeight(QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
    Click(Page()->fitLink);
    QCOMPARE(FHost->Errors.size(), size_t(1));
    QVERIFY2(FHost->Errors.front().find("linha 7") != std::string::npos, FHost->Errors.front().c_str());
    QVERIFY(FOpened.isEmpty());
  }

  // In a batch the weight column is found by caption: a profile without it, and one with a bad
  // weight, get their rows; the others are weighted as the single fit is.
  void weightedBatch() {
    DoubleClick(Page()->profileList, ProfileRow(Page()->profileList, 17));
    ChooseGompertz();
    ChooseWeight(QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
    SelectProfiles({17, 18, 19});
    Click(Page()->batchLink);
    ExpectNoErrors();
    QVERIFY(std::abs(Cell(0, "lag").toDouble() - 3) < 0.1);
    QVERIFY2(Cell(1, QString::fromUtf8("Situação")).contains("linha 7"), qPrintable(Cell(1, QString::fromUtf8("Situação"))));
    QVERIFY2(Cell(2, QString::fromUtf8("Situação")).contains("coluna de peso 'EP'"), qPrintable(Cell(2, QString::fromUtf8("Situação"))));
    QVERIFY(Marked(1) && Marked(2));
  }

  // The results panel, the weight choice and the progress window speak the running language: a
  // table shown in Portuguese is drawn again in English and back, while the profile names, the
  // parameter names and the standard errors' "EP" captions (those of a saved results profile) stay.
  void batchResultsFollowTheLanguage() {
    DoubleClick(Page()->profileList, ProfileRow(Page()->profileList, 11));
    ChooseGompertz();
    ChooseWeight(QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
    SelectProfiles({11, 14});
    Click(Page()->batchLink);
    ExpectNoErrors();
    QCOMPARE(Cell(0, QString::fromUtf8("Situação")), QString("Convergiu"));
    const QString fittedMu = Cell(0, "mu");

    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(CurrentLanguage(), TLanguage::English);
    QTableWidget* table = Page()->batchTable;
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Profile", "Id", "Status", "y0", "EP y0", "a", "EP a", "mu", "EP mu", "lag", "EP lag",
                                   QString::fromUtf8("R²"), "RMSE", "AICc"}));
    QCOMPARE(Cell(0, "Status"), QString("Converged"));
    QCOMPARE(Cell(0, "Profile"), QString("Curva 10 C"));
    QCOMPARE(Cell(0, "mu"), fittedMu);
    QVERIFY2(Cell(1, "Status").startsWith("Failed: "), qPrintable(Cell(1, "Status")));
    QVERIFY(Marked(1));
    QVERIFY2(table->item(0, Column("mu"))->toolTip().startsWith("95% CI: ["), qPrintable(table->item(0, Column("mu"))->toolTip()));
    QCOMPARE(Page()->batchSummary->text(), QString("2 profiles: 1 fitted, 0 with warnings, 1 without a result"));
    QCOMPARE(Page()->openBatchRowLink->text(), QString("Open profile"));
    QCOMPARE(Page()->saveBatchLink->text(), QString("Save results as profile"));
    QCOMPARE(Page()->closeBatchLink->text(), QString("Close"));
    QCOMPARE(Page()->batchLink->text(), QString("Batch fit"));
    // The weight choice is listed again in English and keeps the column chosen.
    QCOMPARE(Page()->weightBox->currentText(), QString::fromUtf8("EP (standard errors: weight 1/EP²)"));
    QCOMPARE(Page()->weightBox->itemText(0), QString("None"));
    QCOMPARE(Page()->Setup().WeightColumn, 2);
    QVERIFY(Page()->Setup().WeightsAreStandardErrors);

    // A batch run in English: its progress window and its refusals are in English.
    FForm->SetProgressFactory([this] { return NewFitProgressWindow(FForm.get(), 0); });
    QStringList labels;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog != nullptr && dialog->isVisible())
          if (labels.isEmpty() || labels.last() != dialog->labelText().section('\n', 0, 0))
            labels << dialog->labelText().section('\n', 0, 0);
    });
    SelectProfiles({11, 19, 12});
    watcher.start();
    Click(Page()->batchLink);
    watcher.stop();
    ExpectNoErrors();
    // The rows follow the list (11, 12, 19); the profile without the column is refused before the fits.
    QCOMPARE(labels, (QStringList{"Profile 1 of 3", "Profile 2 of 3"}));
    QCOMPARE(Cell(1, "Status"), QString("Converged"));
    QCOMPARE(Cell(2, "Status"), QString("Failed: The profile has no weight column 'EP'."));

    FForm->settingsPage->languageBox->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(Cell(0, QString::fromUtf8("Situação")), QString("Convergiu"));
    QCOMPARE(Cell(0, "Perfil"), QString("Curva 10 C"));
    QVERIFY2(Page()->batchSummary->text().startsWith("3 perfis: 2 ajustados"), qPrintable(Page()->batchSummary->text()));
    QCOMPARE(Page()->closeBatchLink->text(), QString("Fechar"));
    QCOMPARE(Page()->weightBox->currentText(), QString::fromUtf8("EP (erros padrão: peso 1/EP²)"));
  }

  // The worked example of the help page, through the pages: a batch of three curves, the results
  // as a profile, a temperature column added, and Ratkowsky's model fitted on the development page
  // to the rates weighted by 1/SE²; the figures are those of the command-line road.
  void twoStepStudyThroughThePages() {
    FDatabase->Exec(ExampleCurves());
    FForm->Profiles().ReloadLists();
    FForm->Profiles().ReloadSources();
    ChooseGompertz();
    SelectProfiles({31, 32, 33});
    Click(Page()->batchLink);
    ExpectNoErrors();
    const double rates[] = {0.059940318926136, 0.29072420121513, 0.715626263416669};
    for (int r = 0; r < 3; ++r) QVERIFY2(std::abs(Cell(r, "mu").toDouble() - rates[r]) < 1e-4, qPrintable(Cell(r, "mu")));
    FHost->InputAnswers.push_back(std::string("Taxas"));
    Click(Page()->saveBatchLink);
    ExpectNoErrors();
    const std::string item = FForm->Profiles().Items().back();
    const std::int64_t id = std::stoll(item.substr(0, item.find('|')));

    // Opened on the data-entry page like any profile.
    QListWidget* entryList = FForm->dataEntryPage->profileList;
    entryList->setCurrentRow(ProfileRow(entryList, static_cast<int>(id)));
    FForm->dataEntryPage->onProfileDoubleClicked();
    ExpectNoErrors();
    QCOMPARE(FForm->dataEntryPage->profileNameLabel->text(), QString("Taxas"));

    // The temperature column, stored over the saved profile.
    TProfileData withTemperature = FStore->LoadProfileData(id);
    withTemperature.Columns.push_back("T");
    const char* temperatures[] = {"10", "20", "30"};
    for (size_t r = 0; r < withTemperature.Rows.size(); ++r) withTemperature.Rows[r].push_back(temperatures[r]);
    const StoredIdentity stored = FStore->SaveProfile(withTemperature, withTemperature.Identity);
    FForm->Profiles().ReloadLists();
    FForm->Profiles().ReloadSources();

    // Development page: T as x and as the X axis, mu as the Y axis, Ratkowsky's model, and the
    // weights 1/SE² of mu.
    TDevelopmentPage* dev = FForm->developmentPage;
    int source = -1;
    for (size_t k = 0; k + 1 < FForm->Profiles().Params().size(); k += 2)
      if (FForm->Profiles().Params()[k] == std::to_string(stored.Id)) source = static_cast<int>(k / 2);
    QVERIFY(source >= 0);
    dev->dataSourceBox->setCurrentIndex(source);
    emit dev->dataSourceBox->activated(source);
    const int columns = dev->mappingTable->rowCount();
    QCOMPARE(columns, 10);
    // As the help says: T gets x, and "Perfil" (x by default) loses its symbol.
    for (int r = 0; r < columns; ++r) {
      const QString caption = dev->mappingTable->item(r, 0)->text();
      if (caption == "T") dev->mappingTable->item(r, 1)->setText("x");
      if (caption == "Perfil") dev->mappingTable->item(r, 1)->setText("");
    }
    emit dev->xAxisLink->clicked();
    dev->columnMenu->hide();
    dev->columnMenu->actions().at(columns - 1)->trigger();
    emit dev->yAxisLink->clicked();
    dev->columnMenu->hide();
    dev->columnMenu->actions().at(5)->trigger();
    QCOMPARE(dev->yAxisLink->text(), QString("6 - mu"));
    int ratkowsky = -1;
    for (int r = 0; r < dev->equationList->count(); ++r)
      if (dev->equationList->item(r)->text().contains("Ratkowsky (raiz quadrada)")) ratkowsky = r;
    dev->equationList->setCurrentRow(ratkowsky);
    emit dev->equationList->itemDoubleClicked(dev->equationList->item(ratkowsky));
    const int weight = dev->weightBox->findText(QString::fromUtf8("EP mu (erros padrão: peso 1/EP²)"));
    QVERIFY(weight > 0);
    dev->weightBox->setCurrentIndex(weight);
    emit dev->fitLink->clicked();
    ExpectNoErrors();
    QCOMPARE(FOpened, QStringList{"ScrollBox5"});
    const double tmin = ReportValue(FForm->reportPage->parameterList, "tmin");
    QVERIFY2(std::abs(tmin - 1.76390966711737) < 1e-3, qPrintable(QString::number(tmin)));
    QVERIFY(std::abs(ReportValue(FForm->reportPage->parameterList, "b") - 0.0297095400236556) < 1e-5);
  }
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
