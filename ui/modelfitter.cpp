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
#include "dedupinghost.h"
#include "equationcheck.h"
#include "fitresults.h"
#include "parametertable.h"
#include "modelcurve.h"
#include "tactioninterpreter.h"
#include "uihost.h"
#include "value.h"
#include "translations.h"
#include "messagetext.h"

namespace {

// Both helpers convert through UTF-8, the encoding that QString::fromStdString and toStdString
// use, so accented texts survive the round trip between the engine's std::string and Qt.
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string S(const QString& s) { return s.toStdString(); }

// The progress window of the desktop: nothing for the first moments, then a window with the
// evaluation count and a "Cancelar" button. Events are processed while it is shown, so that the
// button can be clicked; the window is application-modal, so nothing else can be.
class TQtFitProgress : public TFitProgressWindow {
 public:
  // The clock starts when the window object is made, which is just before its fit runs, so the
  // delay counts from the start of the fit.
  TQtFitProgress(QWidget* owner, int delayMs) : FOwner(owner), FDelay(delayMs) { FClock.start(); }

  // Returns true to let the fit go on and false once the user has cancelled. Calls made before the
  // delay has passed create nothing. The first call after it builds the dialog over the active
  // modal widget, which is usually the page's own modal window, and falls back to the owner when
  // there is none.
  bool Step(int evaluations, int maxEvaluations) override {
    if (!FDialog) {
      if (FClock.elapsed() < FDelay) return true;
      QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : FOwner;
      FDialog = std::make_unique<QProgressDialog>(parent);
      FDialog->setObjectName("FitProgress");
      // The title depends on FResamples, which BootstrapProgress's callback sets through
      // SetResample before each Step, so a bootstrap's window is titled as one from its first
      // drawing.
      FDialog->setWindowTitle(FResamples > 0 ? Tr("Fit", "Previsão por reamostragem") : Tr("Fit", "Ajuste do modelo"));
      FDialog->setCancelButtonText(Tr("Fit", "Cancelar"));
      FDialog->setWindowModality(Qt::ApplicationModal);
      // With auto-close and auto-reset off, QProgressDialog does not hide or rewind when the value
      // reaches the maximum. A fit that uses all its evaluations keeps its window until the caller
      // destroys it.
      FDialog->setAutoClose(false);
      FDialog->setAutoReset(false);
      // A minimum duration of zero shows the dialog at once, because the half-second wait is
      // already kept by FClock above.
      FDialog->setMinimumDuration(0);
      FDialog->setMinimumWidth(340);
      FDialog->show();
    }
    if (FResamples > 0) {
      // A bootstrap's refits are short: the bar counts the resamples, and is drawn again a few dozen
      // times a second rather than at every evaluation, which would take longer than the refits.
      if (FDrawn.isValid() && FDrawn.elapsed() < 40) return !FDialog->wasCanceled();
      FDrawn.start();
      FDialog->setMaximum(FResamples);
      // The bar stays within 0..FResamples, while the label counts from one. Resample 0 of 50
      // draws an empty bar and reads "Reamostragem 1 de 50".
      FDialog->setValue(std::min(FResample, FResamples));
      FDialog->setLabelText(Tr("Fit", "Reamostragem %1 de %2").arg(FResample + 1).arg(FResamples));
      // Handling pending events is what lets a click on Cancelar reach the dialog, so that
      // wasCanceled can report it.
      QCoreApplication::processEvents();
      return !FDialog->wasCanceled();
    }
    // The maximum is at least 1, because a QProgressDialog whose minimum and maximum are both 0
    // shows a busy indicator instead of a bar. The value is clamped so that a count above the cap
    // does not overflow the bar.
    FDialog->setMaximum(std::max(maxEvaluations, 1));
    FDialog->setValue(std::min(evaluations, FDialog->maximum()));
    QString text = Tr("Fit", "Ajustando o modelo...\nAvaliações: %1 (no máximo %2)")
                       .arg(evaluations)
                       .arg(maxEvaluations);
    // FCount is non-zero only during a batch. There FIndex 2 of FCount 10 puts "Perfil 3 de 10" on
    // a line above the evaluation count.
    if (FCount > 0) text = Tr("Fit", "Perfil %1 de %2\n").arg(FIndex + 1).arg(FCount) + text;
    FDialog->setLabelText(text);
    QCoreApplication::processEvents();
    return !FDialog->wasCanceled();
  }

  // Called by FitBatch's callback before every Step, so the profile line always names the profile
  // being fitted.
  void SetProfile(int index, int count) override {
    FIndex = index;
    FCount = count;
  }

  // Called by the bootstrap callback before every Step. A count above 0 switches Step to the
  // throttled resample bar.
  void SetResample(int index, int count) override {
    FResample = index;
    FResamples = count;
  }

 private:
  int FResample = 0;
  int FResamples = 0;  // 0: not a bootstrap
  QElapsedTimer FDrawn;  // since the bootstrap's window was last drawn
  int FIndex = 0;
  int FCount = 0;  // 0: a single fit
  // Parent used when no modal widget is active.
  QWidget* FOwner;
  // Milliseconds of quiet before the dialog is created.
  int FDelay;
  QElapsedTimer FClock;
  // Created lazily by Step and destroyed with this object. Callers reset their pointer right after
  // the run, which closes the window before results are shown.
  std::unique_ptr<QProgressDialog> FDialog;
};

// Swallows everything: parameter names are looked up on a scratch interpreter whose messages
// nobody must see.
class TSilentHost : public TInterpreterHost {
 public:
  // Questions from the scratch interpreter are answered as refused: an input query gets false and
  // a yes/no confirmation gets no. Nothing reaches the user.
  void ShowMessage(const std::string&) override {}
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// The parameters of an equation in the order the fit gives them, found as the fit finds them but
// on an interpreter of its own. Empty when the equation cannot be run.
std::vector<std::string> ParameterNames(const std::string& equation, const std::vector<std::string>& symbols) {
  // A scratch interpreter is used so that ClearVariables below does not wipe the variables of the
  // program's own interpreter.
  TSilentHost host;
  TActionInterpreter scratch(&host);
  TFitEngine engine(scratch);
  engine.MapperSymbols = symbols;
  // The same test as TModelFitter::IsDifferential: any y' left after RewriteBrackets marks the
  // model as differential.
  const bool differential = RewriteBrackets(equation).find("y'") != std::string::npos;
  const std::string model = ModelText(equation);
  try {
    scratch.ClearVariables();
    // Any exception, such as an equation that does not parse, yields an empty list, which
    // FillFitRequest then receives as the names.
    engine.ListModelParams(model);
  } catch (const std::exception&) {
    return {};
  }
  std::vector<std::string> names = engine.EquationSymbols;
  // For a differential model the trajectory's own variables are dropped and x0 is put first. If
  // EquationSymbols were {k, x, y, x0}, the result would be {x0, k}.
  if (differential) {
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n == "x" || n == "y" || n == "x0"; }),
                names.end());
    names.insert(names.begin(), "x0");
  }
  return names;
}

// Stands in for the interpreter's host during a fit: questions go to the user as before, but the
// messages are kept, each text once, to be shown together when the fit has ended.
class TCollectingHost : public TInterpreterHost {
 public:
  // inner must outlive this collector. Fit and FitBatch take it from the interpreter's current
  // host before TScopedInterpreterHost swaps the collector in.
  explicit TCollectingHost(TInterpreterHost& inner) : FInner(inner) {}
  void ShowMessage(const std::string& text) override { Add(text); }
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    return FInner.InputQuery(caption, prompt, value);
  }
  bool ConfirmYesNo(const std::string& message, const std::string& caption) override {
    return FInner.ConfirmYesNo(message, caption);
  }
  // Notifications are not collected; they go straight to the real host.
  void Notify(int message) override { FInner.Notify(message); }
  // Keeps texts in the order first seen and drops exact repeats. A message raised at each of 500
  // evaluations is kept once.
  void Add(const std::string& text) {
    if (std::find(FTexts.begin(), FTexts.end(), text) == FTexts.end()) FTexts.push_back(text);
  }
  const std::vector<std::string>& Texts() const { return FTexts; }

 private:
  TInterpreterHost& FInner;
  std::vector<std::string> FTexts;
};

// Every text the fitter shows of its own.
namespace Texts {
// QT_TRANSLATE_NOOP only marks the text for extraction. Each use translates it through
// TranslateText with the same "Fit" context, which must stay the same in both places.
const char* const Cancelled = QT_TRANSLATE_NOOP("Fit", "Ajuste cancelado. Nenhum resultado foi gravado.");
const char* const Comparison = QT_TRANSLATE_NOOP("Fit", "Comparação: ");
const char* const WarningsIntro = QT_TRANSLATE_NOOP("Fit", "A equação pode não ser lida como se pretende:");
const char* const WarningsQuestion = QT_TRANSLATE_NOOP("Fit", "Continuar mesmo assim? (Sim ajusta a equação como está escrita.)");
const char* const Confirmation = QT_TRANSLATE_NOOP("Fit", "Confirmação");
const char* const BatchUnreadable = QT_TRANSLATE_NOOP("Fit", "O perfil não pôde ser lido: ");
const char* const BatchNoWeightColumn = QT_TRANSLATE_NOOP("Fit", "O perfil não tem a coluna de peso '%1'.");
const char* const Busy = QT_TRANSLATE_NOOP("Fit", "Um ajuste ou uma previsão ainda está em andamento.");
}  // namespace Texts

}  // namespace

// The default whenever FProgressFactory is empty.
std::unique_ptr<TFitProgressWindow> NewFitProgressWindow(QWidget* owner, int delayMs) {
  return std::make_unique<TQtFitProgress>(owner, delayMs);
}

// The engine is built over the same interpreter the pages use, so a fit runs with that
// interpreter's functions and the rate points that LoadRates puts into it.
TModelFitter::TModelFitter(TUiHost& host, TDataStore& store, TActionInterpreter& interpreter, TFitResults& results,
                           QWidget* owner)
    : FHost(host), FStore(store), FInterpreter(interpreter), FResults(results), FOwner(owner), FEngine(interpreter) {}

// Symbols are trimmed before review, while column captions are passed as they are. A reviewer set
// on the fitter replaces ReviewEquation, which lets the checks be replaced without the equation
// checker.
TEquationReview TModelFitter::Review(const QString& equation, const std::vector<TMappingRow>& mapping,
                                     const std::vector<std::string>& expected) const {
  std::vector<std::string> symbols, captions;
  for (const TMappingRow& row : mapping) {
    symbols.push_back(S(row.Symbol.trimmed()));
    captions.push_back(S(row.Column));
  }
  // Before a profile is chosen the first two columns' default symbols stand in for the mapping.
  if (mapping.empty()) symbols = {"x", "y"};
  return FReviewer ? FReviewer(S(equation), symbols, captions, expected)
                   : ReviewEquation(S(equation), symbols, captions, expected);
}

std::optional<std::vector<std::string>> TModelFitter::TableNames(const QString& equation,
                                                                 const std::vector<TMappingRow>& mapping) const {
  // Nullopt on a syntax error lets the caller keep its parameter table unchanged. Otherwise the
  // reviewed names are returned in review order.
  const TEquationReview review = Review(equation, mapping);
  if (!review.SyntaxError.empty()) return std::nullopt;
  std::vector<std::string> names = review.Parameters;
  if (IsDifferential(equation)) {
    // A differential model fits its start value x0 first; x and y are its own variables.
    std::erase_if(names, [](const std::string& n) { return n == "x" || n == "y" || n == "x0"; });
    names.insert(names.begin(), "x0");
  }
  return names;
}

bool TModelFitter::IsDifferential(const QString& equation) {
  // A prime on y anywhere in the equation, once brackets are rewritten, makes the model
  // differential.
  return RewriteBrackets(S(equation)).find("y'") != std::string::npos;
}

bool TModelFitter::ConfirmWarnings(const std::vector<std::string>& warnings) {
  // No warnings means no question, and the fit goes ahead.
  if (warnings.empty()) return true;
  std::string text = TranslateText("Fit", Texts::WarningsIntro);
  text += "\n";
  // Each warning becomes a bullet line between the intro and the question. Answering No cancels
  // the fit before any data is loaded or any chart is cleared.
  for (const std::string& warning : warnings) text += "\n• " + warning;
  text += "\n\n";
  text += TranslateText("Fit", Texts::WarningsQuestion);
  return FHost.ConfirmYesNo(text, TranslateText("Fit", Texts::Confirmation));
}

std::vector<std::string> TModelFitter::CheckedSymbols(const std::vector<TMappingRow>& mapping) {
  std::vector<std::string> symbols;
  for (size_t row = 0; row < mapping.size(); ++row) {
    const std::string s = S(mapping[row].Symbol.trimmed());
    // A symbol may be empty, for an unmapped column. Otherwise it starts with _ or a lowercase
    // letter and continues with lowercase letters, digits or _. It must also not be "and", "or" or
    // a function the interpreter knows. "Temp" fails on the capital, "2x" fails on its first
    // character, and a function name fails the FindFunction check.
    bool ok = s.empty() || s[0] == '_' || (s[0] >= 'a' && s[0] <= 'z');
    for (char c : s) ok = ok && (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    ok = ok && (s.empty() || (s != "and" && s != "or" && FInterpreter.FindFunction(s) < 0));
    // The error names the row counted from one and that row's column caption. It ends the whole
    // action, and RunAction shows the message.
    if (!ok)
      throw std::runtime_error(Tr("Fit", "Mapeamento, linha %1 (%2): '%3' não serve de variável. Use letras minúsculas, "
                                         "algarismos e _, começando por uma letra ou _, e nenhum nome de função.")
                                   .arg(static_cast<qlonglong>(row) + 1)
                                   .arg(mapping[row].Column, QString::fromStdString(s))
                                   .toStdString());
    // Empty symbols are kept, so position i still matches mapping row i and so data column i.
    symbols.push_back(s);
  }
  return symbols;
}

void TModelFitter::LoadRates(const std::vector<std::pair<double, double>>& rates, bool linear) {
  // The engine's dynamic profile is cleared first. Then the pairs are added in the given order as
  // the interpreter's rate points, with linear or non-linear reading as asked.
  FEngine.ClearDynamicProfile();
  for (const auto& [time, rate] : rates) FInterpreter.AddPoint(time, rate);
  FInterpreter.FPointLinear = linear;
}

TDynamicProfileResult TModelFitter::PrepareDynamicProfile(const TDynamicProfileRequest& request) {
  return FEngine.PrepareDynamicProfile(request);
}

void TModelFitter::ClearDynamicProfile() { FEngine.ClearDynamicProfile(); }

namespace {

// Marks a fit as running for as long as it is in scope.
class TBusyFlag {
 public:
  // Set on construction and cleared on destruction. The flag drops back to false even when the
  // body throws, as CheckedSymbols can, so a failed action does not leave the fitter refusing
  // every later call.
  explicit TBusyFlag(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TBusyFlag() { FFlag = false; }
  TBusyFlag(const TBusyFlag&) = delete;
  TBusyFlag& operator=(const TBusyFlag&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

std::optional<TEquationReview> TModelFitter::ReviewForFit(const TModelSetup& setup) {
  TEquationReview review = Review(setup.Equation, setup.Mapping, setup.KnownParameters);
  // A clean syntax check returns the review, warnings included. A syntax error shows one error and
  // gives nullopt, so callers stop without a second message.
  if (review.SyntaxError.empty()) return review;
  // The fit's message names the equation, as a comparison's refusal does.
  FHost.ShowError(EquationSyntaxProblem(S(setup.Equation)));
  return std::nullopt;
}

bool TModelFitter::Fit(const TModelSetup& setup, const TFitTarget& target) {
  // A second call while a fit, batch or prediction runs returns false at once and shows nothing.
  if (FFitting) return false;
  const TBusyFlag busy(FFitting);

  // What the fit reads is checked before anything of an earlier fit is cleared.
  const std::optional<TEquationReview> review = ReviewForFit(setup);
  if (!review) return false;
  TFitRequest base;
  // An invalid symbol throws here, before the warnings question and before anything is cleared.
  base.Symbols = CheckedSymbols(setup.Mapping);
  std::vector<std::string> warnings = review->Warnings;
  if (target.Compare) {
    std::vector<std::string> compareExpected;
    for (const EquationParameter& p : target.CompareParameters) compareExpected.push_back(p.Name);
    const TEquationReview compareReview = Review(target.CompareEquation, setup.Mapping, compareExpected);
    // A comparison that does not read is refused when its turn comes; the main fit runs.
    for (const std::string& warning : compareReview.Warnings) warnings.push_back(TranslateText("Fit", Texts::Comparison) + warning);
  }
  if (!ConfirmWarnings(warnings)) return false;
  const TProfileData profile = FStore.LoadProfileData(setup.ProfileId);
  base.Data = TDataTable{profile.Columns, profile.Rows};
  base.XAxisCaption = S(setup.XAxis);
  base.YAxisCaption = S(setup.YAxis);
  // Either search flag forces the start search; otherwise the engine decides.
  const bool searching = target.SearchStart || target.SearchOnly;
  base.StartSearch = searching ? TFitRequest::TStartSearch::Always : TFitRequest::TStartSearch::Auto;
  base.WeightColumn = setup.WeightColumn;
  base.WeightsAreStandardErrors = setup.WeightsAreStandardErrors;

  // A search alone leaves the fit drawn as it is.
  if (!target.SearchOnly) ClearFit(target);
  int xColumn = 0;
  // An X caption that no column matches falls back to the first column, both for the curve and for
  // the residual x values.
  if (!AxisColumnIndex(base.XAxisCaption, xColumn)) xColumn = 0;
  // The page's own dynamic profile, and no other page's, drives dyn during its fits.
  LoadRates(setup.DynamicRates, setup.LinearRates);

  // What the interpreter would show during the fits, and the fits' own notes, go in one box at the
  // end: an equation with a fault would otherwise open one box per evaluation.
  TCollectingHost collector(*FInterpreter.FForm);
  // Until the end of the fit, the drawing of its curves included.
  const TScopedInterpreterHost collecting(FInterpreter, collector);
  std::string failure;
  bool cancelled = false;
  // The cancel notice comes first, then each collected text, separated by blank lines. A failure
  // is shown as an error with the notes below it. Without one, the notes are shown as a plain
  // message, and nothing is shown when there are none.
  auto showNotes = [&] {
    std::string notes;
    if (cancelled) notes = TranslateText("Fit", Texts::Cancelled);
    for (const std::string& text : collector.Texts()) notes += (notes.empty() ? "" : "\n\n") + text;
    if (!failure.empty())
      FHost.ShowError(failure + (notes.empty() ? "" : "\n\n" + notes));
    else if (!notes.empty())
      FHost.ShowMessage(notes);
  };

  TFitRequest mainRequest;
  // One equation's fit; false when it did not end with a result (what went wrong is noted).
  auto fit = [&](const QString& equation, const std::vector<EquationParameter>& parameters, int series,
                 TFitReport& report, std::vector<TChartPoint>& curve, const std::string& what) {
    if (const std::string problem = EquationSyntaxProblem(S(equation)); !problem.empty()) {
      failure = what + problem;
      return false;
    }
    TFitRequest request = base;
    request.Equation = S(equation);
    request.SeriesIndex = series;
    // Parameter names are found on a scratch interpreter with this request's symbols. They come in
    // the order the fit gives them, so the page's values are lined up with the right parameters.
    FillFitRequest(parameters, ParameterNames(request.Equation, request.Symbols), request);
    if (what.empty()) {
      mainRequest = request;
      // FLastRequest keeps the main fit's settings without a copy of the data table. mainRequest
      // keeps the data, for FLastSource.
      FLastRequest = request;
      FLastRequest.Data = TDataTable();
    }
    // Each equation gets its own progress window, so the comparison's window also waits its delay
    // before appearing.
    std::unique_ptr<TFitProgressWindow> window = FProgressFactory ? FProgressFactory() : NewFitProgressWindow(FOwner);
    report = FEngine.RunFit(request, [&window](int evaluations, int maxEvaluations) {
      return window->Step(evaluations, maxEvaluations);
    });
    window.reset();
    switch (report.Status) {
      case TFitStatus::Ok:
        // What the user already confirmed before the fit is not said again.
        for (const std::string& warning : report.Warnings)
          if (std::find(warnings.begin(), warnings.end(), what + warning) == warnings.end())
            collector.Add(what + warning);
        // The engine still holds this equation's fit.
        curve = SmoothModelCurve(FEngine, request.Data, xColumn, report.Main);
        return true;
      case TFitStatus::Cancelled:
        cancelled = true;
        return false;
      default:
        failure = what + report.Error;
        return false;
    }
  };

  TFitReport main;
  std::vector<TChartPoint> mainCurve, comparisonCurve;
  // When the main fit fails or is cancelled, nothing is kept or drawn. The charts were already
  // cleared above unless this was a search alone.
  if (!fit(setup.Equation, setup.Parameters, target.ModelSeries, main, mainCurve, "")) {
    showNotes();
    return false;
  }
  // A search alone keeps its result in FLastSearch only. FLastMain, FLastSource and the charts
  // stay as the previous fit left them.
  if (target.SearchOnly) {
    FLastSearch = main.Main;
    showNotes();
    return true;
  }
  TFitReport comparison;
  bool withComparison = target.Compare;
  if (withComparison) {
    if (!fit(target.CompareEquation, target.CompareParameters, target.ComparisonSeries, comparison, comparisonCurve,
             TranslateText("Fit", Texts::Comparison))) {
      // Cancelling the comparison abandons the whole run, main fit included. Any other failure of
      // the comparison only drops it: the main fit is still stored and drawn, and the failure is
      // shown with the notes.
      if (comparison.Status == TFitStatus::Cancelled) {
        showNotes();
        return false;
      }
      withComparison = false;
    }
  }
  FLastMain = main.Main;
  // The main request, data included, moves into the prediction source together with the rates and
  // dynamic equation used. Predict later replays these.
  FLastSource = TPredictionSource{std::move(mainRequest), main.Main, setup.DynamicRates, S(setup.DynamicEquation),
                                  setup.LinearRates};
  showNotes();

  // Both runs are complete: now the page and the report show them.
  std::vector<double> xs;
  // One x per data row, in row order, so that DrawFits can pair it with the residual at the same
  // index. A missing or unreadable cell gives NaN, and that row's residual is not plotted.
  for (const auto& row : base.Data.Rows) {
    double x = std::nan("");
    try {
      if (static_cast<size_t>(xColumn) < row.size()) x = static_cast<double>(TextToReal(row[static_cast<size_t>(xColumn)]));
    } catch (const ConversionError&) {
    }
    xs.push_back(x);
  }
  const QString profileName = setup.ProfileName;
  // The comparison entry's report is null when there was none or it failed, and DrawFits skips
  // such entries.
  DrawFits(target, xs, {{&main, &mainCurve, {profileName, setup.EquationName, setup.DynamicSource, setup.LinearRates}},
                        {withComparison ? &comparison : nullptr, &comparisonCurve,
                         {profileName, target.CompareEquationName, setup.DynamicSource, setup.LinearRates}}});
  return true;
}

std::optional<TBatchResult> TModelFitter::FitBatch(const TModelSetup& setup, const std::vector<TBatchChoice>& profiles) {
  // Returns nullopt when busy, on a syntax error or when the warnings are refused. An invalid
  // symbol throws, and in that case nothing has been fitted.
  if (FFitting) return std::nullopt;
  const TBusyFlag busy(FFitting);

  const std::optional<TEquationReview> review = ReviewForFit(setup);
  if (!review) return std::nullopt;
  TBatchRequest request;
  TFitRequest& settings = request.Settings;
  settings.Symbols = CheckedSymbols(setup.Mapping);
  if (!ConfirmWarnings(review->Warnings)) return std::nullopt;
  settings.Equation = S(setup.Equation);
  settings.XAxisCaption = S(setup.XAxis);
  settings.YAxisCaption = S(setup.YAxis);
  // Batches never force the start search; each profile's fit decides for itself.
  settings.StartSearch = TFitRequest::TStartSearch::Auto;
  settings.WeightColumn = setup.WeightColumn;
  settings.WeightsAreStandardErrors = setup.WeightsAreStandardErrors;
  FillFitRequest(setup.Parameters, ParameterNames(settings.Equation, settings.Symbols), settings);
  LoadRates(setup.DynamicRates, setup.LinearRates);

  // Profiles that cannot be read, or lack the weight column, get their row here; the others are
  // fitted, and the rows are put back in the order chosen.
  const std::string weightCaption = S(setup.WeightCaption);
  std::vector<std::optional<TBatchRow>> early(profiles.size());
  std::vector<size_t> fitted;  // the position of each request profile among those chosen
  // If four profiles are chosen and the second cannot be read, early[1] holds its refusal and
  // fitted becomes {0, 2, 3}.
  for (size_t i = 0; i < profiles.size(); ++i) {
    TBatchRow refused;
    refused.Name = profiles[i].Name;
    refused.Id = profiles[i].Id;
    refused.Status = TFitStatus::Refused;
    TProfileData data;
    try {
      data = FStore.LoadProfileData(profiles[i].Id);
    } catch (const std::exception& e) {
      refused.Message = TranslateText("Fit", Texts::BatchUnreadable) + ExceptionText(e);
      early[i] = std::move(refused);
      continue;
    }
    TBatchProfile profile{profiles[i].Name, profiles[i].Id, TDataTable{data.Columns, data.Rows}, std::nullopt};
    // The weight column is looked up by caption in each profile, since its position can differ
    // between profiles. A profile without that caption is refused rather than fitted unweighted.
    if (setup.WeightColumn >= 0) {
      const auto column = std::find(data.Columns.begin(), data.Columns.end(), weightCaption);
      if (column == data.Columns.end()) {
        refused.Message = FillText(TranslateText("Fit", Texts::BatchNoWeightColumn), {weightCaption});
        early[i] = std::move(refused);
        continue;
      }
      profile.WeightColumn = static_cast<int>(column - data.Columns.begin());
    }
    request.Profiles.push_back(std::move(profile));
    fitted.push_back(i);
  }

  // Each fitted profile's request as RunBatch makes it, kept for predictions from its row.
  std::vector<TFitRequest> fittedRequests;
  // The requests are built in the order of request.Profiles. Each profile's own weight index takes
  // precedence, with the shared setting as the fallback when no weight column was chosen.
  for (const TBatchProfile& profile : request.Profiles) {
    TFitRequest one = settings;
    one.CompareEquation.clear();
    one.Data = profile.Data;
    one.WeightColumn = profile.WeightColumn.value_or(settings.WeightColumn);
    fittedRequests.push_back(std::move(one));
  }

  TCollectingHost collector(*FInterpreter.FForm);
  const TScopedInterpreterHost collecting(FInterpreter, collector);

  std::unique_ptr<TFitProgressWindow> window = FProgressFactory ? FProgressFactory() : NewFitProgressWindow(FOwner);
  const int total = static_cast<int>(profiles.size());
  // index counts only the fitted profiles. Through fitted it becomes the position among all
  // chosen, and total includes the refused ones. In the example above, index 1 shows "Perfil 3 de
  // 4".
  TBatchResult part = RunBatch(FEngine, request, [&](int index, int, int evaluations, int maxEvaluations) {
    window->SetProfile(static_cast<int>(fitted[static_cast<size_t>(index)]), total);
    return window->Step(evaluations, maxEvaluations);
  });
  window.reset();

  TBatchResult result;
  result.Cancelled = part.Cancelled;
  FLastBatchRequests.clear();
  size_t next = 0;
  // Refused rows and fitted rows are merged back in the order chosen. part.Rows and fittedRequests
  // are read in step, so FLastBatchRequests has one entry per result row, nullopt for a refused
  // profile.
  for (size_t i = 0; i < profiles.size(); ++i) {
    if (early[i]) {
      result.Rows.push_back(std::move(*early[i]));
      FLastBatchRequests.push_back(std::nullopt);
    } else {
      FLastBatchRequests.push_back(std::move(fittedRequests[next]));
      result.Rows.push_back(std::move(part.Rows[next++]));
    }
  }
  if (!collector.Texts().empty()) {
    std::string notes;
    for (const std::string& text : collector.Texts()) notes += (notes.empty() ? "" : "\n\n") + text;
    FHost.ShowMessage(notes);
  }
  // A cancelled batch still returns its rows, with Cancelled set, and the caller decides what to
  // show.
  return result;
}

TPredictionResult TModelFitter::Predicting(const std::function<TPredictionResult()>& run) {
  // A busy fitter answers with an error inside the result rather than with a message box.
  if (FFitting) {
    TPredictionResult refused;
    refused.Error = TranslateText("Fit", Texts::Busy);
    return refused;
  }
  const TBusyFlag busy(FFitting);
  // The interpreter's rate points are saved because Predict loads the fit's own rates into them.
  // They are put back afterwards, so the page's dynamic profile is the one in force after the
  // prediction.
  const std::vector<double> keptX = FInterpreter.FPointX, keptY = FInterpreter.FPointY;
  const int keptCount = FInterpreter.FPointCount;
  const bool keptLinear = FInterpreter.FPointLinear;
  TCollectingHost collector(*FInterpreter.FForm);
  TPredictionResult result;
  {
    // The inner scope restores the real host before the notes are shown, so that message is not
    // collected itself.
    const TScopedInterpreterHost collecting(FInterpreter, collector);
    result = run();
  }
  FInterpreter.FPointX = keptX;
  FInterpreter.FPointY = keptY;
  FInterpreter.FPointCount = keptCount;
  FInterpreter.FPointLinear = keptLinear;
  std::string notes;
  for (const std::string& text : collector.Texts()) notes += (notes.empty() ? "" : "\n\n") + text;
  if (!notes.empty()) FHost.ShowMessage(notes);
  return result;
}

TPredictionProgress TModelFitter::BootstrapProgress(const TPredictionRequest& request,
                                                   std::unique_ptr<TFitProgressWindow>& window) {
  // Without resamples there is no progress callback and no window.
  if (request.Bootstrap <= 0) return {};
  window = FProgressFactory ? FProgressFactory() : NewFitProgressWindow(FOwner);
  // The callback captures the caller's pointer by reference. That pointer must outlive every use
  // of the callback, which holds because both live in the same lambda until ::Predict or
  // ::PredictGlobal returns.
  return [&window](int resample, int resamples, int evaluations, int maxEvaluations) {
    window->SetResample(resample, resamples);
    return window->Step(evaluations, maxEvaluations);
  };
}

TPredictionResult TModelFitter::Predict(const TPredictionSource& source, const TPredictionRequest& request) {
  return Predicting([&] {
    // The fit's own rate factors drive dyn.
    LoadRates(source.Rates, source.LinearRates);
    std::unique_ptr<TFitProgressWindow> window;
    const TPredictionProgress progress = BootstrapProgress(request, window);
    return ::Predict(FEngine, source.Request, source.Fit, request, progress);
  });
}

TPredictionResult TModelFitter::PredictGlobal(const TGlobalFitRequest& fit, const TGlobalFitReport& report, int dataset,
                                              const TPredictionRequest& request) {
  return Predicting([&] {
    std::unique_ptr<TFitProgressWindow> window;
    const TPredictionProgress progress = BootstrapProgress(request, window);
    return ::PredictGlobal(FEngine, fit, report, dataset, request, progress);
  });
}

// --- global fits and their display ---------------------------------------------------------

void TModelFitter::ClearFit(const TFitTarget& target) {
  // Clears the stored results and both the model and comparison lines, on the main chart and the
  // residual chart.
  FResults.Clear();
  ClearFitLines(target.Chart, target.ResidualChart, target.ModelSeries, target.ComparisonSeries);
}

void TModelFitter::DrawFits(const TFitTarget& target, const std::vector<double>& xs, const std::vector<TDrawn>& fits) {
  FResults.SetCharts(target.Chart, target.ResidualChart);
  // Counts only the fits that are drawn: the main residuals go to series 0 and a comparison's to
  // series 1.
  int residualSeries = 0;
  for (const TDrawn& fit : fits) {
    if (fit.Report == nullptr) continue;
    const TFitReport& report = *fit.Report;
    AddPoints(target.Chart, report.ModelSeries, *fit.Curve);
    FResults.Add(report.Parametros, report.ResData, report.Main, fit.Source);
    if (target.ResidualChart) {
      std::vector<TChartPoint> residuals;
      // Residual r is paired with x r by index and stops at the shorter list. Rows whose x or
      // residual is not finite are skipped.
      for (size_t r = 0; r < report.Main.Residuals.size() && r < xs.size(); ++r)
        if (std::isfinite(xs[r]) && std::isfinite(report.Main.Residuals[r]))
          residuals.push_back({xs[r], report.Main.Residuals[r], ""});
      AddPoints(target.ResidualChart, residualSeries, residuals);
      SetSeriesShown(target.ResidualChart, residualSeries, true);
    }
    ++residualSeries;
  }
  // Axes are rescaled once, after every series is in. The residual chart's x axis is then matched
  // to the main chart's, so the two line up.
  RescaleAxes(target.Chart);
  if (target.ResidualChart) {
    RescaleAxes(target.ResidualChart);
    MatchXAxis(target.Chart, target.ResidualChart);
  }
}

void TModelFitter::ShowFit(const TFitReport& report, const std::vector<TChartPoint>& curve,
                           const std::vector<double>& xs, const TFitTarget& target, const TReportSource& source) {
  ClearFit(target);
  // A copy is drawn so that its model series can be set to the target's without changing the
  // caller's report.
  TFitReport drawn = report;
  drawn.ModelSeries = target.ModelSeries;
  DrawFits(target, xs, {{&drawn, &curve, source}});
}

std::optional<std::vector<std::string>> TModelFitter::GlobalNames(const QString& equation,
                                                                  const QString& profileEquation,
                                                                  const std::vector<TMappingRow>& mapping,
                                                                  std::string* error) const {
  TSilentHost host;
  TActionInterpreter scratch(&host);
  TFitEngine engine(scratch);
  TGlobalFitRequest request;
  request.Equation = S(equation);
  request.ProfileEquation = S(profileEquation);
  for (const TMappingRow& row : mapping) request.Symbols.push_back(S(row.Symbol.trimmed()));
  // Before a profile is chosen the first two columns' default symbols stand in for the mapping.
  if (mapping.empty()) request.Symbols = {"x", "y"};
  // The names are found on one row of the mapping's columns: the values do not change them.
  TGlobalDataset row;
  row.Name = "-";
  row.Data.Columns.resize(request.Symbols.size());
  // With symbols {x, y}, the dataset has columns c1 and c2 and a single row {"1", "1"}.
  for (size_t c = 0; c < request.Symbols.size(); ++c) row.Data.Columns[c] = "c" + std::to_string(c + 1);
  row.Data.Rows.assign(1, std::vector<std::string>(request.Symbols.size(), "1"));
  request.Datasets.push_back(std::move(row));
  std::string why;
  std::vector<std::string> names;
  try {
    names = GlobalParameterNames(engine, request, why);
  } catch (const std::exception& e) {
    // A thrown error is handled like a reason given by GlobalParameterNames: either way the result
    // is nullopt, and error receives the text when the caller passes a place for it.
    why = ExceptionText(e);
  }
  if (!why.empty()) {
    if (error) *error = why;
    return std::nullopt;
  }
  return names;
}

void TModelFitter::ReportGlobal(const TGlobalFitRequest& request, const TGlobalFitReport& report,
                                const QString& equationName, QChartView* chart) {
  // Only the dataset results are cleared, and no residual chart is set.
  FResults.Clear(TReportKind::Datasets);
  FResults.SetCharts(chart, nullptr);
  for (size_t d = 0; d < report.Datasets.size(); ++d) {
    // Each dataset becomes one results entry, split out of the global report and labelled with the
    // dataset's name and the equation's name.
    const TFitReport part = SingleFitReport(request, report, static_cast<int>(d));
    FResults.Add(part.Parametros, part.ResData, part.Main,
                 {QString::fromStdString(report.Datasets[d].Name), equationName});
  }
}

std::optional<TGlobalFitReport> TModelFitter::FitGlobal(const TGlobalFitRequest& request,
                                                        const std::vector<std::string>& confirmed) {
  // Returns nullopt without a message when another fit, batch or prediction is running.
  if (FFitting) return std::nullopt;
  const TBusyFlag busy(FFitting);

  TCollectingHost collector(*FInterpreter.FForm);
  const TScopedInterpreterHost collecting(FInterpreter, collector);
  std::unique_ptr<TFitProgressWindow> window = FProgressFactory ? FProgressFactory() : NewFitProgressWindow(FOwner);
  TGlobalFitReport report = RunGlobalFit(FEngine, request, [&window](int evaluations, int maxEvaluations) {
    return window->Step(evaluations, maxEvaluations);
  });
  window.reset();

  std::string notes;
  if (report.Status == TFitStatus::Cancelled) notes = TranslateText("Fit", Texts::Cancelled);
  if (report.Status == TFitStatus::Ok) {
    // What the user already confirmed before the fit is not said again.
    for (const std::string& warning : report.Warnings)
      if (std::find(confirmed.begin(), confirmed.end(), warning) == confirmed.end()) collector.Add(warning);
  }
  for (const std::string& text : collector.Texts()) notes += (notes.empty() ? "" : "\n\n") + text;
  switch (report.Status) {
    case TFitStatus::Ok:
      if (!notes.empty()) FHost.ShowMessage(notes);
      return report;
    case TFitStatus::Cancelled:
      // A cancelled fit always shows a message, because the notes begin with the cancel notice.
      FHost.ShowMessage(notes);
      return std::nullopt;
    default:
      FHost.ShowError(report.Error + (notes.empty() ? "" : "\n\n" + notes));
      return std::nullopt;
  }
}
