// The fits of the model pages.
#include "modelfitter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QtCharts/QChartView>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "charts.h"
#include "datastore.h"
#include "equationcheck.h"
#include "fitresults.h"
#include "fitsettings.h"
#include "modelcurve.h"
#include "tactioninterpreter.h"
#include "uihost.h"
#include "value.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string S(const QString& s) { return s.toStdString(); }

// The progress window of the desktop: nothing for the first moments, then a window with the
// evaluation count and a "Cancelar" button. Events are processed while it is shown, so that the
// button can be clicked; the window is application-modal, so nothing else can be.
class TQtFitProgress : public TFitProgressWindow {
 public:
  TQtFitProgress(QWidget* owner, int delayMs) : FOwner(owner), FDelay(delayMs) { FClock.start(); }

  bool Step(int evaluations, int maxEvaluations) override {
    if (!FDialog) {
      if (FClock.elapsed() < FDelay) return true;
      QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : FOwner;
      FDialog = std::make_unique<QProgressDialog>(parent);
      FDialog->setObjectName("FitProgress");
      FDialog->setWindowTitle("Ajuste do modelo");
      FDialog->setCancelButtonText("Cancelar");
      FDialog->setWindowModality(Qt::ApplicationModal);
      FDialog->setAutoClose(false);
      FDialog->setAutoReset(false);
      FDialog->setMinimumDuration(0);
      FDialog->setMinimumWidth(340);
      FDialog->show();
    }
    FDialog->setMaximum(std::max(maxEvaluations, 1));
    FDialog->setValue(std::min(evaluations, FDialog->maximum()));
    FDialog->setLabelText(QString::fromUtf8("Ajustando o modelo...\nAvaliações: %1 (no máximo %2)")
                              .arg(evaluations)
                              .arg(maxEvaluations));
    QCoreApplication::processEvents();
    return !FDialog->wasCanceled();
  }

 private:
  QWidget* FOwner;
  int FDelay;
  QElapsedTimer FClock;
  std::unique_ptr<QProgressDialog> FDialog;
};

// Swallows everything: parameter names are looked up on a scratch interpreter whose messages
// nobody must see.
class TSilentHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string&) override {}
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// The parameters of an equation in the order the fit gives them, found as the fit finds them but
// on an interpreter of its own. Empty when the equation cannot be run.
std::vector<std::string> ParameterNames(const std::string& equation, const std::vector<std::string>& symbols) {
  TSilentHost host;
  TActionInterpreter scratch(&host);
  TFitEngine engine(scratch);
  engine.MapperSymbols = symbols;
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

// The starting values of the settings page's list, in order; a value that is not a number stops
// the fit with a message that names it.
std::vector<double> StartValueList(const QStringList& list) {
  std::vector<double> values;
  for (int i = 0; i < list.size(); ++i) {
    const std::string text = S(list[i].trimmed());
    try {
      values.push_back(static_cast<double>(TextToReal(text)));
    } catch (const ConversionError&) {
      throw std::runtime_error("O " + IntToText(i + 1) + "º valor inicial dos parâmetros ('" + text +
                               "', em Opções e Configurações) não é um número.");
    }
    if (!std::isfinite(values.back()))
      throw std::runtime_error("O " + IntToText(i + 1) + "º valor inicial dos parâmetros ('" + text + "') é grande demais.");
  }
  return values;
}

}  // namespace

std::unique_ptr<TFitProgressWindow> NewFitProgressWindow(QWidget* owner, int delayMs) {
  return std::make_unique<TQtFitProgress>(owner, delayMs);
}

TModelFitter::TModelFitter(TUiHost& host, TDataStore& store, TActionInterpreter& interpreter, TFitResults& results,
                           const TFitSettings& settings, QWidget* owner)
    : FHost(host),
      FStore(store),
      FInterpreter(interpreter),
      FResults(results),
      FSettings(settings),
      FOwner(owner),
      FEngine(interpreter) {}

std::vector<std::string> TModelFitter::CheckedSymbols(const std::vector<TMappingRow>& mapping) {
  std::vector<std::string> symbols;
  for (size_t row = 0; row < mapping.size(); ++row) {
    const std::string s = S(mapping[row].Symbol.trimmed());
    bool ok = s.empty() || s[0] == '_' || (s[0] >= 'a' && s[0] <= 'z');
    for (char c : s) ok = ok && (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    ok = ok && (s.empty() || (s != "and" && s != "or" && FInterpreter.FindFunction(s) < 0));
    if (!ok)
      throw std::runtime_error("Mapeamento, linha " + IntToText(static_cast<int64_t>(row) + 1) + " (" +
                               S(mapping[row].Column) + "): '" + s +
                               "' não serve de variável. Use letras minúsculas, algarismos e _, começando por uma "
                               "letra ou _, e nenhum nome de função.");
    symbols.push_back(s);
  }
  return symbols;
}

void TModelFitter::LoadRates(const std::vector<std::pair<double, double>>& rates) {
  FEngine.ClearDynamicProfile();
  for (const auto& [time, rate] : rates) FInterpreter.AddPoint(time, rate);
}

TDynamicProfileResult TModelFitter::PrepareDynamicProfile(const TDynamicProfileRequest& request) {
  return FEngine.PrepareDynamicProfile(request);
}

void TModelFitter::ClearDynamicProfile() { FEngine.ClearDynamicProfile(); }

bool TModelFitter::Fit(const TModelSetup& setup, const TFitTarget& target) {
  if (FFitting) return false;
  struct Busy {
    bool& Flag;
    explicit Busy(bool& flag) : Flag(flag) { Flag = true; }
    ~Busy() { Flag = false; }
  } busy(FFitting);

  // What the fit reads is checked before anything of an earlier fit is cleared.
  if (const std::string problem = EquationSyntaxProblem(S(setup.Equation)); !problem.empty()) {
    FHost.ShowError(problem);
    return false;
  }
  const std::vector<double> starts = StartValueList(FSettings.StartValues);
  TFitRequest base;
  base.Symbols = CheckedSymbols(setup.Mapping);
  const TProfileData profile = FStore.LoadProfileData(setup.ProfileId);
  base.Data = TDataTable{profile.Columns, profile.Rows};
  base.XAxisCaption = S(setup.XAxis);
  base.YAxisCaption = S(setup.YAxis);

  FResults.Clear();
  for (int index : {target.ModelSeries, target.ComparisonSeries}) ClearSeries(target.Chart, index);
  RescaleAxes(target.Chart);
  if (target.ResidualChart) {
    for (int index : {0, 1}) ClearSeries(target.ResidualChart, index);
    SetSeriesShown(target.ResidualChart, 1, false);
    RescaleAxes(target.ResidualChart);
  }
  int xColumn = 0;
  if (!AxisColumnIndex(base.XAxisCaption, xColumn)) xColumn = 0;
  // The page's own dynamic profile, and no other page's, drives dyn during its fits.
  LoadRates(setup.DynamicRates);

  // One equation's fit; false when it did not end with a result (the message is shown).
  auto fit = [&](const QString& equation, int series, TFitReport& report, std::vector<TChartPoint>& curve,
                 const std::string& what) {
    if (const std::string problem = EquationSyntaxProblem(S(equation)); !problem.empty()) {
      FHost.ShowError(what + problem);
      return false;
    }
    TFitRequest request = base;
    request.Equation = S(equation);
    request.SeriesIndex = series;
    if (!starts.empty()) {
      const std::vector<std::string> names = ParameterNames(request.Equation, request.Symbols);
      for (size_t k = 0; k < names.size() && k < starts.size(); ++k) request.StartValues[names[k]] = starts[k];
    }
    std::unique_ptr<TFitProgressWindow> window = FProgressFactory ? FProgressFactory() : NewFitProgressWindow(FOwner);
    report = FEngine.RunFit(request, [&window](int evaluations, int maxEvaluations) {
      return window->Step(evaluations, maxEvaluations);
    });
    window.reset();
    switch (report.Status) {
      case TFitStatus::Ok:
        for (const std::string& warning : report.Warnings) FHost.ShowMessage(warning);
        // The engine still holds this equation's fit.
        curve = SmoothModelCurve(FEngine, request.Data, xColumn, report.Main);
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
  std::vector<TChartPoint> mainCurve, comparisonCurve;
  if (!fit(setup.Equation, target.ModelSeries, main, mainCurve, "")) return false;
  TFitReport comparison;
  bool withComparison = target.Compare;
  if (withComparison) {
    if (!fit(target.CompareEquation, target.ComparisonSeries, comparison, comparisonCurve, "Comparação: ")) {
      if (comparison.Status == TFitStatus::Cancelled) return false;
      withComparison = false;
    }
  }

  // Both runs are complete: now the page and the report show them.
  std::vector<double> xs;
  for (const auto& row : base.Data.Rows) {
    double x = std::nan("");
    try {
      if (static_cast<size_t>(xColumn) < row.size()) x = static_cast<double>(TextToReal(row[static_cast<size_t>(xColumn)]));
    } catch (const ConversionError&) {
    }
    xs.push_back(x);
  }
  FResults.SetCharts(target.Chart, target.ResidualChart);
  int residualSeries = 0;
  for (const TFitReport* report : {&main, withComparison ? &comparison : nullptr}) {
    if (report == nullptr) continue;
    AddPoints(target.Chart, report->ModelSeries, report == &main ? mainCurve : comparisonCurve);
    FResults.Add(report->Parametros, report->ResData, report->Main);
    if (target.ResidualChart) {
      std::vector<TChartPoint> residuals;
      for (size_t r = 0; r < report->Main.Residuals.size() && r < xs.size(); ++r)
        if (std::isfinite(xs[r]) && std::isfinite(report->Main.Residuals[r]))
          residuals.push_back({xs[r], report->Main.Residuals[r], ""});
      AddPoints(target.ResidualChart, residualSeries, residuals);
      SetSeriesShown(target.ResidualChart, residualSeries, true);
    }
    ++residualSeries;
  }
  RescaleAxes(target.Chart);
  if (target.ResidualChart) {
    RescaleAxes(target.ResidualChart);
    MatchXAxis(target.Chart, target.ResidualChart);
  }
  return true;
}
