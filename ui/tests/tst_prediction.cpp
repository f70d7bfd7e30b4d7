// Predictions on the model pages, driven as a user would: a fit, then the prediction panel's span,
// bands, bootstrap and level; what is drawn on the chart against the engine's own prediction, the
// reach line, batch rows, refusals, clearing, the copied table and the English texts.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

#include "charts.h"
#include "clicklabel.h"
#include "csv.h"
#include "spreadsheet.h"
#include "databasestore.h"
#include "globalfit.h"
#include "mainwindow.h"
#include "predictionpanel.h"
#include "primarymodelspage.h"
#include "profilecatalog.h"
#include "secondarymodelspage.h"
#include "settingspage.h"
#include "programtest.h"
#include "reporttext.h"
#include "support.h"
#include "translations.h"
#include "value.h"

namespace {

double Gompertz(double x, double y0, double a, double mu, double lag) {
  return y0 + a * std::exp(-std::exp(mu * 2.71828182845905 / a * (lag - x) + 1));
}

// Growth curves of 20 rows every 2 h (ids 11 to 13), and temperature histories for the secondary
// page's example: a warm one at a constant 30 °C (id 21) and one with a single column (id 22).
std::string Profiles() {
  std::string sql;
  int row = 5000;
  const struct {
    int Id;
    const char* Name;
    double Mu;
  } curves[] = {{11, "Curva lenta", 0.2}, {12, "Curva media", 0.5}, {13, "Curva rapida", 0.9}};
  for (const auto& curve : curves) {
    sql += "INSERT INTO perfis VALUES(" + std::to_string(curve.Id) + ",20,2,'" + curve.Name + "','Tempo|LogN');";
    for (int k = 0; k < 20; ++k) {
      const double x = 2.0 * k;
      const double y = Gompertz(x, 2, 5, curve.Mu, 3) + 0.05 * std::sin(1.7 * k + curve.Id);
      sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(++row) + "," + std::to_string(k + 1) + "," +
             std::to_string(curve.Id) + "," + std::to_string(x) + "," + std::to_string(y) + ");";
    }
  }
  sql += "INSERT INTO perfis VALUES(21,25,2,'Quente','Tempo (h)|Temperatura (°C)');";
  for (int k = 0; k < 25; ++k)
    sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(6000 + k) + "," + std::to_string(k + 1) +
           ",21," + std::to_string(k) + ",30);";
  // A short noisy line, whose confidence band is wide enough to hold points off the line.
  sql += "INSERT INTO perfis VALUES(14,6,2,'Reta ruidosa','x|y');"
         "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(6200,1,14,0,2.5),(6201,2,14,1,1.0),(6202,3,14,2,5.0),"
         "(6203,4,14,3,6.5),(6204,5,14,4,7.0),(6205,6,14,5,11.5);";
  sql += "INSERT INTO perfis VALUES(22,3,1,'Uma coluna','Tempo (h)');"
         "INSERT INTO dados(pid,rid,fid,c01) VALUES(6100,1,22,0),(6101,2,22,1),(6102,3,22,2);";
  return sql;
}

// A progress window that records the resamples it is told of and cancels at a given one.
struct TScriptedProgress {
  int Windows = 0;
  QList<int> Resamples;  // each change once
  int Count = 0;
  int CancelAt = -1;

  TMainWindow::ProgressFactory Factory() {
    return [this] {
      struct Window : TFitProgressWindow {
        TScriptedProgress& Owner;
        int Index = -1;
        explicit Window(TScriptedProgress& owner) : Owner(owner) {}
        void SetResample(int index, int count) override {
          if (Owner.Resamples.isEmpty() || Owner.Resamples.last() != index) Owner.Resamples << index;
          Owner.Count = count;
          Index = index;
        }
        bool Step(int, int) override { return Owner.CancelAt < 0 || Index != Owner.CancelAt; }
      };
      ++Windows;
      return std::unique_ptr<TFitProgressWindow>(new Window(*this));
    };
  }
};

QList<QPointF> Points(const QAbstractSeries* series) {
  if (auto* xy = qobject_cast<const QXYSeries*>(series)) return xy->points();
  return {};
}

}  // namespace

class TestPrediction : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TScriptedHost> FHost;
  std::unique_ptr<TTestDatabase> FDatabase;
  std::unique_ptr<TDatabaseStore> FStore;
  std::unique_ptr<TMainWindow> FForm;
  TScriptedProgress FProgress;

  TPrimaryModelsPage* Primary() const { return FForm->primaryPage; }
  TSecondaryModelsPage* Secondary() const { return FForm->secondaryPage; }
  TPredictionPanel* Panel() const { return Primary()->predictionPanel; }
  int SourceIndex(int pid) {
    for (size_t k = 0; k + 1 < FForm->Profiles().Params().size(); k += 2)
      if (FForm->Profiles().Params()[k] == std::to_string(pid)) return static_cast<int>(k / 2);
    return -1;
  }
  // The primary page with a growth curve and the Gompertz equation, fitted.
  void FitPrimary(int pid) {
    DoubleClick(Primary()->profileList, ProfileRow(Primary()->profileList, pid));
    DoubleClick(Primary()->equationList, 1);
    Click(Primary()->fitLink);
    ExpectNoErrors();
  }
  // The secondary page's example: growth without lag under the temperature history, rated by the
  // square-root temperature factor.
  void FitSecondary() {
    DoubleClick(Secondary()->profileList, ProfileRow(Secondary()->profileList, 1));
    Choose(Secondary()->modelBox, 6);
    Choose(Secondary()->dynamicSourceBox, SourceIndex(2));
    Check(Secondary()->dynamicProfileBox, true);
    Choose(Secondary()->dynamicEquationBox, 7);
    Click(Secondary()->fitLink);
    ExpectNoErrors();
  }
  void SetSpan(TPredictionPanel* panel, const QString& from, const QString& to, const QString& step) {
    panel->fromEdit->setText(from);
    panel->toEdit->setText(to);
    panel->stepEdit->setText(step);
  }
  // The request the panel's fields stand for, to ask the engine directly.
  TPredictionRequest Request(double from, double to, double step) {
    TPredictionRequest request;
    request.Span = {from, to, step};
    return request;
  }
  // What the engine predicts for the page's last fit.
  TPredictionResult EnginePrediction(const TPredictionRequest& request) {
    const TPredictionSource& source = FForm->Fitter().LastSource();
    return Predict(FForm->Fitter().Engine(), source.Request, source.Fit, request);
  }
  // The series the panel drew under this name; nullptr when there is none.
  static QAbstractSeries* Drawn(const TPredictionPanel* panel, const QString& name, int nth = 0) {
    for (QAbstractSeries* series : panel->DrawnSeries())
      if (series->name() == name && nth-- == 0) return series;
    return nullptr;
  }
  static int SeriesCount(const QChartView* chart) { return static_cast<int>(chart->chart()->series().size()); }
  void ExpectNoErrors() { ExpectNoHostErrors(*FHost); }

 private slots:
  void init() {
    StartProgram(FHost, FDatabase, FStore, FForm, {ReadFile(PARVELA_EXAMPLES_SQL), Profiles()});
    QVERIFY(!FForm->StartupFailed());
    FForm->SetModalRunner([](QDialog&, QScrollArea*) {});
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

  // After a fit the span is the fitted data's, with about 100 points; the curve and the bands drawn
  // are the engine's prediction, the band holds the curve and the prediction band is wider still.
  void fitThenPredictDrawsTheEnginesCurveAndBands() {
    const int designed = SeriesCount(Primary()->chart);
    FitPrimary(12);
    QCOMPARE(Panel()->fromEdit->text(), QString("0"));
    QCOMPARE(Panel()->toEdit->text(), QString("38"));
    const double step = Panel()->stepEdit->text().toDouble();
    QVERIFY2(38 / step >= 60 && 38 / step <= 160, qPrintable(Panel()->stepEdit->text()));
    QCOMPARE(SeriesCount(Primary()->chart), designed);

    SetSpan(Panel(), "0", "60", "2");
    Panel()->predictionBandBox->setChecked(true);
    Click(Panel()->predictLink);
    ExpectNoErrors();
    TPredictionRequest request = Request(0, 60, 2);
    request.PredictionBand = true;
    const TPredictionResult expected = EnginePrediction(request);
    QVERIFY(expected.Ok);
    QCOMPARE(expected.Points.size(), size_t(31));

    // The band, the prediction band's two bounds, the data points drawn again over them, the curve.
    QCOMPARE(SeriesCount(Primary()->chart), designed + 5);
    const QList<QPointF> curve = Points(Drawn(Panel(), "Previsão"));
    auto* band = qobject_cast<QAreaSeries*>(Drawn(Panel(), "IC 95% da previsão"));
    QVERIFY(band != nullptr);
    const QList<QPointF> upper = band->upperSeries()->points(), lower = band->lowerSeries()->points();
    const QList<QPointF> predictionLower = Points(Drawn(Panel(), "Banda de previsão 95%", 0));
    const QList<QPointF> predictionUpper = Points(Drawn(Panel(), "Banda de previsão 95%", 1));
    for (const QList<QPointF>* line : {&curve, &upper, &lower, &predictionLower, &predictionUpper})
      QCOMPARE(line->size(), 31);
    for (int i = 0; i < 31; ++i) {
      const TPredictionPoint& p = expected.Points[static_cast<size_t>(i)];
      QCOMPARE(curve[i], QPointF(p.X, p.Y));
      QCOMPARE(upper[i], QPointF(p.X, p.Upper));
      QCOMPARE(lower[i], QPointF(p.X, p.Lower));
      QCOMPARE(predictionLower[i], QPointF(p.X, p.PredictionLower));
      QCOMPARE(predictionUpper[i], QPointF(p.X, p.PredictionUpper));
      QVERIFY2(lower[i].y() < curve[i].y() && curve[i].y() < upper[i].y(), qPrintable(QString::number(p.X)));
      QVERIFY2(predictionLower[i].y() < lower[i].y() && upper[i].y() < predictionUpper[i].y(),
               qPrintable(QString::number(p.X)));
    }
    // The axes make room for the span beyond the data.
    auto* axis = qobject_cast<QValueAxis*>(Primary()->chart->chart()->axes(Qt::Horizontal).first());
    QVERIFY(axis->max() >= 60);
    QVERIFY2(Panel()->resultLabel->text().startsWith(QString::fromUtf8("31 pontos de x = 0 a 60; faixas de 95% pelo método delta")),
             qPrintable(Panel()->resultLabel->text()));

    // Without the prediction band only the confidence band and the curve are drawn.
    Panel()->predictionBandBox->setChecked(false);
    Click(Panel()->predictLink);
    QCOMPARE(SeriesCount(Primary()->chart), designed + 3);
    QVERIFY(Drawn(Panel(), "Banda de previsão 95%") == nullptr);
  }

  // The reach line: a level reached gives its x and interval, drawn as a marker on a segment; a
  // rise counts from the curve at x = 0; a level never reached gives the engine's message.
  void reachLineForReachedAndUnreachedLevels() {
    FitPrimary(12);
    SetSpan(Panel(), "0", "40", "0.5");
    struct Case {
      const char* Level;
      bool Rise;
      bool Reached;
    };
    for (const Case& c : {Case{"5", false, true}, Case{"3", true, true}, Case{"9", false, false}}) {
      const QString name = QString("%1%2").arg(c.Level, c.Rise ? " (rise)" : "");
      Panel()->reachEdit->setText(c.Level);
      Panel()->riseBox->setChecked(c.Rise);
      Click(Panel()->predictLink);
      ExpectNoErrors();
      QVERIFY(Panel()->Shown());
      const TPredictionResult& shown = *Panel()->Shown();
      const QString text = Panel()->resultLabel->text().section('\n', 0, 0);
      if (!c.Reached) {
        QVERIFY2(!shown.Reach.Reached, qPrintable(name));
        QCOMPARE(text, QString::fromStdString(shown.Reach.Message));
        QVERIFY2(text.startsWith(QString::fromUtf8("A curva não chega a y = 9")), qPrintable(text));
        QVERIFY(Drawn(Panel(), "Nível alcançado") == nullptr);
        continue;
      }
      const double level = c.Rise ? shown.Points.front().Y + 3 : 5;
      QVERIFY2(std::abs(shown.Reach.Level - level) < 1e-9, qPrintable(name));
      QVERIFY(shown.Reach.Ci95);
      const auto [a, b] = *shown.Reach.Ci95;
      QVERIFY2(a < shown.Reach.X && shown.Reach.X < b, qPrintable(name));
      const QRegularExpressionMatch m =
          QRegularExpression(QString::fromUtf8(R"(^y = (\S+) alcançado em x = (\S+) \(IC 95%: \[(\S+), (\S+)\]\)$)")).match(text);
      QVERIFY2(m.hasMatch(), qPrintable(text));
      const double figures[] = {shown.Reach.Level, shown.Reach.X, a, b};
      for (int k = 0; k < 4; ++k)
        QVERIFY2(std::abs(m.captured(k + 1).toDouble() - figures[k]) <= 1e-3 * std::abs(figures[k]), qPrintable(text));
      // The curve is at the level there.
      QVERIFY(shown.Reach.X > 0 && shown.Reach.X < 40);
      QCOMPARE(Points(Drawn(Panel(), "Nível alcançado")), (QList<QPointF>{QPointF(shown.Reach.X, shown.Reach.Level)}));
      // The error bar's span at the level runs over the interval.
      QList<QPointF> atLevel;
      for (const QPointF& p : Points(Drawn(Panel(), "IC 95% do tempo")))
        if (p.y() == shown.Reach.Level) atLevel << p;
      QCOMPARE(atLevel, (QList<QPointF>{QPointF(a, shown.Reach.Level), QPointF(b, shown.Reach.Level)}));
    }
  }

  // Opening a batch row predicts from that row's fit, not from the profile fitted last.
  void batchRowPredictsFromItsOwnFit() {
    DoubleClick(Primary()->equationList, 1);
    Primary()->profileList->clearSelection();
    for (int pid : {11, 13}) Primary()->profileList->item(ProfileRow(Primary()->profileList, pid))->setSelected(true);
    Click(Primary()->batchLink);
    ExpectNoErrors();
    QVERIFY(Primary()->LastBatch());
    const TBatchRow slow = Primary()->LastBatch()->Rows.at(0), fast = Primary()->LastBatch()->Rows.at(1);
    QCOMPARE(slow.Id, 11);
    QCOMPARE(fast.Id, 13);
    // The slow curve is measured again after the batch: opening its row fits the new values, but
    // predictions are made from the row's fit, as the batch table shows it.
    FDatabase->Exec("UPDATE dados SET c02 = c02 + 1 WHERE fid = 11;");

    for (const TBatchRow* row : {&slow, &fast}) {
      const int index = row == &slow ? 0 : 1;
      emit Primary()->batchTable->cellDoubleClicked(index, 0);
      ExpectNoErrors();
      SetSpan(Panel(), "0", "38", "2");
      Click(Panel()->predictLink);
      ExpectNoErrors();
      const QList<QPointF> curve = Points(Drawn(Panel(), "Previsão"));
      QCOMPARE(curve.size(), 20);
      const std::vector<double>& v = row->ParamValues;
      QCOMPARE(row->ParamNames, (std::vector<std::string>{"y0", "a", "mu", "lag"}));
      for (const QPointF& p : curve) {
        const double expected = Gompertz(p.x(), v[0], v[1], v[2], v[3]);
        QVERIFY2(std::abs(p.y() - expected) < 1e-9 * std::max(1.0, std::abs(expected)),
                 qPrintable(QString("row %1, x = %2: %3 against %4").arg(index).arg(p.x()).arg(p.y()).arg(expected)));
      }
    }
    QVERIFY(std::abs(slow.ParamValues[2] - fast.ParamValues[2]) > 0.3);
    // The page's own fit of the remeasured curve is another one.
    emit Primary()->batchTable->cellDoubleClicked(0, 0);
    QVERIFY(std::abs(FForm->Fitter().LastMainResult().ParamValues[0] - slow.ParamValues[0] - 1) < 0.1);
  }

  // A span the engine refuses shows its message and draws nothing; a field that is not a number is
  // named; a prediction already drawn stays as it was.
  void badInputShowsTheMessageAndDrawsNothing() {
    FitPrimary(12);
    const int designed = SeriesCount(Primary()->chart);
    struct Case {
      const char* From;
      const char* To;
      const char* Step;
    };
    for (const Case& c : {Case{"0", "10", "0"}, Case{"10", "0", "1"}, Case{"0", "10", "-1"}}) {
      SetSpan(Panel(), c.From, c.To, c.Step);
      FHost->Errors.clear();
      Click(Panel()->predictLink);
      std::vector<double> xs;
      std::string message;
      QVERIFY(!PredictionGrid({std::stod(c.From), std::stod(c.To), std::stod(c.Step)}, xs, message));
      QCOMPARE(FHost->Errors, (std::vector<std::string>{message}));
      QCOMPARE(SeriesCount(Primary()->chart), designed);
      QVERIFY(!Panel()->Shown());
      QCOMPARE(Panel()->resultLabel->text(), QString());
    }
    SetSpan(Panel(), "0", "1o", "1");
    FHost->Errors.clear();
    Click(Panel()->predictLink);
    QCOMPARE(FHost->Errors, (std::vector<std::string>{QString::fromUtf8("Previsão, campo \"até\": '1o' não é um número.").toStdString()}));
    QCOMPARE(SeriesCount(Primary()->chart), designed);

    SetSpan(Panel(), "0", "30", "1");
    Click(Panel()->predictLink);
    // The band, the data points drawn again over it, the curve.
    QCOMPARE(SeriesCount(Primary()->chart), designed + 3);
    const QList<QPointF> drawn = Points(Drawn(Panel(), "Previsão"));
    SetSpan(Panel(), "0", "30", "0");
    Click(Panel()->predictLink);
    QCOMPARE(SeriesCount(Primary()->chart), designed + 3);
    QCOMPARE(Points(Drawn(Panel(), "Previsão")), drawn);
    QVERIFY(Panel()->Shown());
  }

  // "Limpar previsão", a new fit and another profile each take the prediction away.
  void clearAndNewFitRemoveThePrediction() {
    FitPrimary(12);
    const int designed = SeriesCount(Primary()->chart);
    Panel()->reachEdit->setText("5");
    Click(Panel()->predictLink);
    QCOMPARE(SeriesCount(Primary()->chart), designed + 5);
    Click(Panel()->clearLink);
    QCOMPARE(SeriesCount(Primary()->chart), designed);
    QVERIFY(Panel()->DrawnSeries().empty());
    QVERIFY(!Panel()->Shown());
    QCOMPARE(Panel()->resultLabel->text(), QString());

    SetSpan(Panel(), "0", "80", "1");
    Click(Panel()->predictLink);
    QCOMPARE(SeriesCount(Primary()->chart), designed + 5);
    Click(Primary()->fitLink);
    ExpectNoErrors();
    QCOMPARE(SeriesCount(Primary()->chart), designed);
    QVERIFY(!Panel()->Shown());
    QCOMPARE(Panel()->toEdit->text(), QString("38"));  // the new fit's span
    QVERIFY(Panel()->HasTarget());

    Click(Panel()->predictLink);
    QCOMPARE(SeriesCount(Primary()->chart), designed + 5);
    DoubleClick(Primary()->profileList, ProfileRow(Primary()->profileList, 13));
    QCOMPARE(SeriesCount(Primary()->chart), designed);
    QVERIFY(!Panel()->HasTarget());
    Click(Panel()->predictLink);
    QCOMPARE(FHost->Messages.back(), std::string("Ajuste o modelo antes de prever."));
    QCOMPARE(SeriesCount(Primary()->chart), designed);
    ExpectNoErrors();
  }

  // "Copiar previsão" copies the table the chart shows, a header line first.
  void copyPutsThePredictionTableOnTheClipboard() {
    FitPrimary(12);
    Click(Panel()->copyLink);
    QCOMPARE(FHost->Messages.back(), std::string("Faça uma previsão antes de exportá-la."));
    QCOMPARE(FHost->Clipboard, std::string());
    for (bool band : {false, true}) {
      SetSpan(Panel(), "0", "10", "2.5");
      Panel()->predictionBandBox->setChecked(band);
      Click(Panel()->predictLink);
      Click(Panel()->copyLink);
      const QStringList lines = QString::fromStdString(FHost->Clipboard).split('\n', Qt::SkipEmptyParts);
      QCOMPARE(lines.size(), 6);
      QStringList header{"x", "y", "IC 95% inferior", "IC 95% superior"};
      if (band) header << QString::fromUtf8("Previsão 95% inferior") << QString::fromUtf8("Previsão 95% superior");
      QCOMPARE(lines[0].split('\t'), header);
      const std::vector<TPredictionPoint>& points = Panel()->Shown()->Points;
      for (int r = 1; r < lines.size(); ++r) {
        const QStringList cells = lines[r].split('\t');
        QCOMPARE(cells.size(), header.size());
        const TPredictionPoint& p = points[static_cast<size_t>(r - 1)];
        std::vector<double> values{p.X, p.Y, p.Lower, p.Upper};
        if (band) values.insert(values.end(), {p.PredictionLower, p.PredictionUpper});
        for (int k = 0; k < cells.size(); ++k) {
          const double read = static_cast<double>(TextToReal(cells[k].toStdString()));
          const double v = values[static_cast<size_t>(k)];
          QVERIFY2(std::abs(read - v) <= 1e-13 * std::max(1.0, std::abs(v)), qPrintable(lines[r]));
        }
      }
    }
  }

  // "Exportar previsão" asks for a file and writes the table there, as CSV or as an .xlsx workbook
  // by the name chosen, and says where; cancelled, it writes and says nothing.
  void exportWritesThePredictionToAFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("CSV") << "previsao.csv";
    QTest::newRow("xlsx") << "previsao.xlsx";
  }
  void exportWritesThePredictionToAFile() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string path = folder.filePath(name).toStdString();
    FitPrimary(12);
    SetSpan(Panel(), "0", "10", "2.5");
    Panel()->predictionBandBox->setChecked(true);
    Click(Panel()->predictLink);
    ExpectNoErrors();
    FHost->FileAnswers.push_back(std::nullopt);
    FHost->Messages.clear();
    Click(Panel()->exportLink);
    QVERIFY(FHost->Messages.empty());
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
    FHost->FileAnswers.push_back(path);
    Click(Panel()->exportLink);
    ExpectNoErrors();
    QCOMPARE(FHost->FileDialogs.size(), size_t(2));
    QVERIFY2(QString::fromStdString(FHost->FileDialogs[1]).contains("*.csv;*.xlsx"), FHost->FileDialogs[1].c_str());
    QCOMPARE(FHost->Messages, (std::vector<std::string>{"Previsão gravada em '" + path + "'."}));
    QCOMPARE(FHost->Clipboard, std::string());
    std::vector<std::vector<std::string>> written;
    if (name.endsWith(".xlsx")) {
      written = ReadFirstSheet(path);
    } else {
      const TextTable table = ReadCsvFile(path);
      for (int r = 0; r < table.RowCount(); ++r) {
        written.emplace_back();
        for (int c = 1; c < table.ColCount(); ++c) written.back().push_back(table.Cell(r, c));
      }
    }
    const std::vector<QStringList> shown = Panel()->Table();
    // After the table and an empty row, the file names what it was predicted from.
    QVERIFY2(written.size() > shown.size() + 4, qPrintable(QString::number(written.size())));
    std::vector<std::pair<std::string, std::string>> source;
    for (size_t r = shown.size() + 1; r < written.size(); ++r)
      source.emplace_back(written[r].at(0), written[r].size() > 1 ? written[r][1] : std::string());
    QCOMPARE(source.at(0).first, std::string("Perfil"));
    QCOMPARE(QString::fromStdString(source.at(0).second), Primary()->Setup().ProfileName);
    QVERIFY(!Primary()->Setup().ProfileName.isEmpty());
    QCOMPARE(source.at(1).first, std::string("Equação"));
    QCOMPARE(QString::fromStdString(source.at(1).second), Primary()->Setup().Equation);
    QCOMPARE(source.at(2).first, std::string("Data"));
    QCOMPARE(source.at(3), (std::pair<std::string, std::string>("Versão", ProgramVersion().toStdString())));
    written.resize(shown.size());
    QCOMPARE(shown.size(), size_t(6));
    QCOMPARE(shown[0].size(), 6);
    for (size_t r = 0; r < shown.size(); ++r) {
      QCOMPARE(static_cast<int>(written[r].size()), shown[r].size());
      for (int c = 0; c < shown[r].size(); ++c) {
        if (r == 0) {
          QCOMPARE(QString::fromStdString(written[r][static_cast<size_t>(c)]), shown[r][c]);
          continue;
        }
        const double read = static_cast<double>(TextToReal(written[r][static_cast<size_t>(c)]));
        const double v = shown[r][c].toDouble();
        QVERIFY2(std::abs(read - v) <= 1e-13 * std::max(1.0, std::abs(v)), qPrintable(shown[r].join(' ')));
      }
    }
  }

  // The confidence band is drawn beneath the data points: a point inside the band keeps its own
  // colour where it is drawn.
  void bandsAreDrawnBeneathTheDataPoints() {
    DoubleClick(Primary()->profileList, ProfileRow(Primary()->profileList, 14));
    DoubleClick(Primary()->equationList, 0);  // Linear
    Click(Primary()->fitLink);
    ExpectNoErrors();
    SetSpan(Panel(), "0", "5", "1");
    Click(Panel()->predictLink);
    ExpectNoErrors();
    QChartView* view = Primary()->chart;
    QImage image(900, 600, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderChart(view, painter, QRectF(0, 0, 900, 600));
    painter.end();
    QChart* chart = view->chart();
    QXYSeries* data = SeriesAt(view, 0);
    const QPointF origin = chart->sceneBoundingRect().topLeft();
    auto pixel = [&](const QPointF& p) { return chart->mapToScene(chart->mapToPosition(p, data)) - origin; };
    const QColor dataColour = data->color();
    int looked = 0;
    for (const QPointF& p : data->points()) {
      for (const TPredictionPoint& q : Panel()->Shown()->Points) {
        if (std::abs(q.X - p.x()) > 1e-9 || !(q.Lower < p.y() && p.y() < q.Upper)) continue;
        // Inside the band and clear of the curve drawn over it.
        if (std::abs(pixel(p).y() - pixel(QPointF(q.X, q.Y)).y()) < 8) continue;
        const QPoint at = pixel(p).toPoint();
        const QColor seen = image.pixelColor(at);
        QVERIFY2(std::abs(seen.red() - dataColour.red()) <= 12 && std::abs(seen.green() - dataColour.green()) <= 12 &&
                     std::abs(seen.blue() - dataColour.blue()) <= 12,
                 qPrintable(QString("x = %1: %2 drawn where the point is %3").arg(p.x()).arg(seen.name(), dataColour.name())));
        ++looked;
      }
    }
    QVERIFY2(looked >= 2, qPrintable(QString::number(looked)));
  }

  // A model, its comparison and a prediction with both bands and a reach: every legend entry has a
  // colour of its own.
  void legendColoursAreDistinct() {
    DoubleClick(Primary()->profileList, ProfileRow(Primary()->profileList, 12));
    DoubleClick(Primary()->equationList, 1);
    Check(Primary()->compareBox, true);
    Primary()->compareEquationBox->setCurrentIndex(2);
    Click(Primary()->fitLink);
    ExpectNoErrors();
    Panel()->predictionBandBox->setChecked(true);
    Panel()->reachEdit->setText("5");
    Click(Panel()->predictLink);
    ExpectNoErrors();
    const QStringList shown =
        ShownLegendChecked(*FForm, &TMainWindow::showPrimaryModels, {Primary()->chart, Primary()->residualChart});
    for (const char* name : {"Dados", "Modelo", "Comparativo", "Previsão", "IC 95% da previsão", "Banda de previsão 95%",
                             "Nível alcançado"})
      QVERIFY2(shown.contains(QString::fromUtf8(name)), qPrintable(shown.join(" | ")));
    QCOMPARE(shown.count("Dados"), 1);
  }

  // The bootstrap runs under the progress window, resample by resample, with the seed chosen; its
  // "Cancelar" ends it and leaves what was drawn.
  void bootstrapRunsUnderTheProgressWindowAndCancels() {
    FitPrimary(12);
    SetSpan(Panel(), "0", "38", "2");
    Click(Panel()->predictLink);
    const QList<QPointF> delta = Points(Drawn(Panel(), "Previsão"));
    QCOMPARE(FProgress.Windows, 1);  // the fit's; the delta method needs none

    Panel()->bootstrapBox->setChecked(true);
    QVERIFY(Panel()->resamplesBox->isEnabled() && Panel()->seedEdit->isEnabled());
    QCOMPARE(Panel()->resamplesBox->value(), 200);
    Panel()->resamplesBox->setValue(12);
    Panel()->seedEdit->setText("7");
    Click(Panel()->predictLink);
    ExpectNoErrors();
    QCOMPARE(FProgress.Windows, 2);
    QCOMPARE(FProgress.Count, 12);
    QCOMPARE(FProgress.Resamples, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QVERIFY(Panel()->Shown()->Bootstrap);
    QCOMPARE(Panel()->Shown()->Seed, std::uint64_t(7));
    QVERIFY2(Panel()->resultLabel->text().contains("por bootstrap (12 reamostragens, semente 7)"),
             qPrintable(Panel()->resultLabel->text()));
    const QList<QPointF> boot = Points(Drawn(Panel(), "Previsão"));
    QCOMPARE(boot, delta);  // the curve is the fit's either way; only the bands differ

    FProgress.CancelAt = 4;
    FProgress.Resamples.clear();
    Panel()->seedEdit->setText("8");
    Click(Panel()->predictLink);
    ExpectNoErrors();
    QCOMPARE(FHost->Messages.back(), std::string("Previsão cancelada"));
    QCOMPARE(FProgress.Resamples.last(), 4);
    QCOMPARE(Panel()->Shown()->Seed, std::uint64_t(7));

    Panel()->seedEdit->setText("-3");
    Click(Panel()->predictLink);
    QVERIFY2(!FHost->Errors.empty() && FHost->Errors.back().find("semente") != std::string::npos,
             FHost->Errors.empty() ? "" : FHost->Errors.back().c_str());
  }

  // The desktop's progress window counts the resamples, and its "Cancelar" ends the bootstrap.
  void desktopProgressWindowCountsResamplesAndCancels() {
    FitPrimary(12);
    FForm->SetProgressFactory([this] { return NewFitProgressWindow(FForm.get(), 0); });
    QStringList labels;
    QTimer clicker;
    clicker.setInterval(0);
    connect(&clicker, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(window);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        if (labels.isEmpty() || labels.last() != dialog->labelText()) labels << dialog->labelText();
        if (dialog->value() >= 3)
          for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Cancelar") button->click();
      }
    });
    Panel()->bootstrapBox->setChecked(true);
    Panel()->resamplesBox->setValue(100000);
    clicker.start();
    Click(Panel()->predictLink);
    clicker.stop();
    ExpectNoErrors();
    QCOMPARE(FHost->Messages.back(), std::string("Previsão cancelada"));
    QVERIFY(!Panel()->Shown());
    QVERIFY2(!labels.isEmpty() && labels.first().startsWith("Reamostragem ") && labels.first().endsWith(" de 100000"),
             qPrintable(labels.join(" | ")));
    for (QWidget* window : QApplication::topLevelWidgets())
      QVERIFY(qobject_cast<QProgressDialog*>(window) == nullptr || !window->isVisible());
  }

  // On the secondary page a differential model fitted under a dynamic profile is predicted under
  // the fitted one by default, or under another one rated by the fit's profile equation.
  void secondaryPagePredictsUnderAnotherDynamicProfile() {
    QVERIFY(Primary()->predictionPanel->profileBox == nullptr);
    TPredictionPanel* panel = Secondary()->predictionPanel;
    QVERIFY(panel->profileBox != nullptr);
    QCOMPARE(panel->profileBox->count(), static_cast<int>(FForm->Profiles().Sources().size()) + 1);
    QCOMPARE(panel->profileBox->itemText(0), QString("O do ajuste"));
    QVERIFY(!panel->profileBox->isEnabled());
    FitSecondary();
    QVERIFY(panel->profileBox->isEnabled());
    QCOMPARE(panel->fromEdit->text(), QString("0"));
    QCOMPARE(panel->toEdit->text(), QString("24"));

    SetSpan(panel, "0", "24", "1");
    Click(panel->predictLink);
    ExpectNoErrors();
    const std::vector<TPredictionPoint> fitted = panel->Shown()->Points;
    // The model line of the fit and the prediction agree at the data's times.
    const TPredictionSource& source = FForm->Fitter().LastSource();
    for (size_t r = 0; r < source.Fit.ModelY.size(); ++r)
      QVERIFY2(std::abs(fitted[r].Y - source.Fit.ModelY[r]) < 1e-6, qPrintable(QString::number(r)));

    panel->profileBox->setCurrentIndex(SourceIndex(21) + 1);
    Click(panel->predictLink);
    ExpectNoErrors();
    const std::vector<TPredictionPoint> warm = panel->Shown()->Points;
    TPredictionRequest request = Request(0, 24, 1);
    const TProfileData hot = FStore->LoadProfileData(21);
    request.Profile = TDynamicProfileRequest{TDataTable{hot.Columns, hot.Rows}, source.ProfileEquation, source.Request.Symbols, 1, ""};
    const TPredictionResult expected = EnginePrediction(request);
    QVERIFY(expected.Ok);
    for (size_t i = 0; i < warm.size(); ++i) {
      QCOMPARE(warm[i].Y, expected.Points[i].Y);
      QCOMPARE(warm[i].Upper, expected.Points[i].Upper);
    }
    QVERIFY2(panel->resultLabel->text().endsWith(QString::fromUtf8("\nSob o perfil dinâmico ") + panel->profileBox->currentText()),
             qPrintable(panel->resultLabel->text()));
    // At 30 °C it grows sooner than under the history that starts at 9 °C.
    QVERIFY(warm[6].Y > fitted[6].Y + 0.5);

    // Back to the fitted profile: the fit's own rate factors were kept.
    panel->profileBox->setCurrentIndex(0);
    Click(panel->predictLink);
    for (size_t i = 0; i < fitted.size(); ++i) QCOMPARE(panel->Shown()->Points[i].Y, fitted[i].Y);

    // A profile that cannot serve is refused with the engine's reason, and nothing changes.
    panel->profileBox->setCurrentIndex(SourceIndex(22) + 1);
    Click(panel->predictLink);
    QVERIFY(!FHost->Errors.empty());
    QVERIFY2(QString::fromStdString(FHost->Errors.back()).startsWith(QString::fromUtf8("Perfil dinâmico da previsão: ")),
             FHost->Errors.back().c_str());
    for (size_t i = 0; i < fitted.size(); ++i) QCOMPARE(panel->Shown()->Points[i].Y, fitted[i].Y);
  }

  // A dataset of a global fit is predicted through the engine's global prediction, over its own
  // data's span.
  void globalFitDatasetIsPredictedThroughItsEngine() {
    TGlobalFitRequest fit;
    fit.Equation = "y = y0 + a*exp(0 - exp(mu*2.71828182845905/a*(lag - x) + 1))";
    fit.Shared = {"y0", "a"};
    fit.StartValues = {{"y0", 2}, {"a", 5}, {"mu", 0.5}, {"lag", 3}};
    for (int pid : {11, 13}) {
      const TProfileData data = FStore->LoadProfileData(pid);
      fit.Datasets.push_back({data.Name, TDataTable{data.Columns, data.Rows}, std::nullopt});
    }
    const TGlobalFitReport report = RunGlobalFit(FForm->Fitter().Engine(), fit);
    QVERIFY2(report.Status == TFitStatus::Ok, report.Error.c_str());
    Primary()->PredictFromGlobal(fit, report, 1);
    QVERIFY(Panel()->HasTarget());
    QCOMPARE(Panel()->fromEdit->text(), QString("0"));
    QCOMPARE(Panel()->toEdit->text(), QString("38"));
    Primary()->PredictFromGlobal(fit, report, 2);
    QVERIFY(!Panel()->HasTarget());

    Primary()->PredictFromGlobal(fit, report, 1);
    SetSpan(Panel(), "0", "38", "2");
    const TPredictionResult expected = PredictGlobal(FForm->Fitter().Engine(), fit, report, 1, Request(0, 38, 2));
    QVERIFY2(expected.Ok, expected.Error.c_str());
    Click(Panel()->predictLink);
    ExpectNoErrors();
    const QList<QPointF> curve = Points(Drawn(Panel(), "Previsão"));
    QCOMPARE(curve.size(), static_cast<int>(expected.Points.size()));
    for (int i = 0; i < curve.size(); ++i)
      QCOMPARE(curve[i], QPointF(expected.Points[static_cast<size_t>(i)].X, expected.Points[static_cast<size_t>(i)].Y));
    // The fast curve's: at 10 h it is well above the slow one's.
    const TPredictionResult slow = PredictGlobal(FForm->Fitter().Engine(), fit, report, 0, Request(0, 38, 2));
    QVERIFY(slow.Ok);
    QVERIFY(curve[5].y() > slow.Points[5].Y + 1);
  }

  // Every text of the panel in English, the reach line and the chart's series included.
  void panelTextsFollowTheLanguage() {
    FitPrimary(12);
    SetSpan(Panel(), "0", "40", "1");
    Panel()->reachEdit->setText("5");
    Click(Panel()->predictLink);
    const QString portuguese = Panel()->resultLabel->text();
    FForm->settingsPage->languageBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QCOMPARE(CurrentLanguage(), TLanguage::English);

    QCOMPARE(Panel()->predictLink->text(), QString("Predict"));
    QCOMPARE(Panel()->clearLink->text(), QString("Clear prediction"));
    QCOMPARE(Panel()->exportLink->text(), QString("Export prediction"));
    QCOMPARE(Panel()->predictionBandBox->text(), QString("Prediction band"));
    QCOMPARE(Panel()->riseBox->text(), QString("rise over y(0)"));
    QCOMPARE(Secondary()->predictionPanel->profileBox->itemText(0), QString("The fitted one"));
    QStringList labels;
    for (QLabel* label : Panel()->findChildren<QLabel*>()) labels << label->text();
    for (const char* caption : {"Predict from", "to", "step", "Reach y =", "resamples", "seed", "Prediction", "Dataset"})
      QVERIFY2(labels.contains(caption), qPrintable(labels.join(" | ")));
    const QString text = Panel()->resultLabel->text();
    QVERIFY2(QRegularExpression(R"(^y = 5 reached at x = \S+ \(95% CI: \[\S+, \S+\]\)\n41 points from x = 0 to 40; 95% bands by the delta method$)")
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY(Drawn(Panel(), "Prediction") != nullptr);
    QVERIFY(Drawn(Panel(), "95% CI of the prediction") != nullptr);
    QVERIFY(Drawn(Panel(), "Level reached") != nullptr);

    // A prediction made in English, with its table's header.
    Panel()->predictionBandBox->setChecked(true);
    Click(Panel()->predictLink);
    QVERIFY(Drawn(Panel(), "95% prediction band") != nullptr);
    QCOMPARE(Panel()->copyLink->text(), QString("Copy prediction"));
    Click(Panel()->copyLink);
    QCOMPARE(QString::fromStdString(FHost->Clipboard).section('\n', 0, 0).split('\t'),
             (QStringList{"x", "y", "95% CI lower", "95% CI upper", "95% prediction lower", "95% prediction upper"}));

    // The engine's sentence for a level not reached follows the language too.
    Panel()->reachEdit->setText("9");
    Click(Panel()->predictLink);
    QVERIFY2(Panel()->resultLabel->text().startsWith("The curve does not reach y = 9 between x = 0 and x = 40"),
             qPrintable(Panel()->resultLabel->text()));
    FForm->settingsPage->languageBox->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QVERIFY2(Panel()->resultLabel->text().startsWith(QString::fromUtf8("A curva não chega a y = 9 entre x = 0 e x = 40")),
             qPrintable(Panel()->resultLabel->text()));
    Panel()->reachEdit->setText("5");
    Click(Panel()->predictLink);
    QCOMPARE(Panel()->predictLink->text(), QString("Prever"));
    QCOMPARE(Panel()->resultLabel->text().section('\n', 0, 0), portuguese.section('\n', 0, 0));
  }
};

QTEST_MAIN(TestPrediction)
#include "tst_prediction.moc"
