// The fits of the model pages: one engine and one interpreter for the whole program, run for
// whichever page asks with exactly what that page's set-up holds.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "fitresults.h"
#include "equationcheck.h"
#include "fitengine.h"
#include "globalfit.h"
#include "modelsetup.h"
#include "prediction.h"

class QWidget;
class TActionInterpreter;
class TDataStore;
class TUiHost;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// The window a long fit shows. Step runs after every evaluation of the model over all data rows
// with the count so far and the solver's limit; returning false cancels the fit.
class TFitProgressWindow {
 public:
  virtual ~TFitProgressWindow() = default;
  virtual bool Step(int evaluations, int maxEvaluations) = 0;
  // In a batch: the fits that follow are of profile index (0-based) of count.
  virtual void SetProfile(int index, int count) {
    (void)index;
    (void)count;
  }
  // In a prediction's bootstrap: the refits that follow are of resample index (0-based) of count.
  virtual void SetResample(int index, int count) {
    (void)index;
    (void)count;
  }
};

// The desktop's progress window: after delayMs it shows the evaluation count and a "Cancelar"
// button, and processes events at each step so that the button can be clicked.
std::unique_ptr<TFitProgressWindow> NewFitProgressWindow(QWidget* owner, int delayMs = 500);

// Where a page draws a fit: its chart, the series of the model line and of the comparison line.
struct TFitTarget {
  QChartView* Chart = nullptr;
  QChartView* ResidualChart = nullptr;  // residuals of the model (series 0) and the comparison (1)
  int ModelSeries = 1;
  int ComparisonSeries = 2;
  bool Compare = false;  // "Comparar com" checked and an equation chosen
  QString CompareEquation;
  QString CompareEquationName;  // its name in the library
  std::vector<EquationParameter> CompareParameters;  // the comparison equation's stored table
  bool SearchStart = false;  // search the start values whatever the fit from the given start gives
  // Only the search: the main equation's start values are searched and nothing is drawn or
  // reported; LastSearchResult holds what it found. Implies SearchStart.
  bool SearchOnly = false;
};

// Everything a prediction needs of one fit: the request it was fitted with (its data included), its
// result, the rate factors that drove dyn, the profile equation that made them (empty when the fit
// had no dynamic profile equation) and whether they were interpolated linearly between rows.
struct TPredictionSource {
  TFitRequest Request;
  TFitResult Fit;
  std::vector<std::pair<double, double>> Rates;
  std::string ProfileEquation;
  bool LinearRates = false;
};

class TModelFitter {
 public:
  using ProgressFactory = std::function<std::unique_ptr<TFitProgressWindow>()>;
  // Looks at an equation before its fit: equation, mapped symbols, column captions and the
  // parameters the user expects.
  using EquationReviewer = std::function<TEquationReview(const std::string&, const std::vector<std::string>&,
                                                         const std::vector<std::string>&,
                                                         const std::vector<std::string>&)>;

  // owner is the window the progress window belongs to.
  TModelFitter(TUiHost& host, TDataStore& store, TActionInterpreter& interpreter, TFitResults& results,
               QWidget* owner);

  // Makes the progress window of each fit; by default the desktop's window.
  void SetProgressFactory(ProgressFactory factory) { FProgressFactory = std::move(factory); }
  // Replaces the look at equations (by default ReviewEquation), for every caller below.
  void SetEquationReviewer(EquationReviewer reviewer) { FReviewer = std::move(reviewer); }

  // The review of an equation for a set-up's mapping, with the given expected parameters.
  TEquationReview Review(const QString& equation, const std::vector<TMappingRow>& mapping,
                         const std::vector<std::string>& expected = {}) const;
  // The parameters the table of an equation lists for a mapping, in the order the fit gives them
  // (x0 first for a differential model); nullopt when the equation does not read as a whole.
  std::optional<std::vector<std::string>> TableNames(const QString& equation,
                                                     const std::vector<TMappingRow>& mapping) const;
  // Whether an equation is a differential model (it names y').
  static bool IsDifferential(const QString& equation);
  // Shows a review's warnings in one confirmation; true when there are none or the user goes on.
  bool ConfirmWarnings(const std::vector<std::string>& warnings);
  // The review of the set-up's equation before a fit; empty after the error is shown when the
  // equation does not read as a whole.
  std::optional<TEquationReview> ReviewForFit(const TModelSetup& setup);

  // Fits the set-up's profile with its equation, mapping and dynamic profile (none when it has
  // none), then the comparison equation; draws the lines on the target and writes the report.
  // True when the report was written (with target.SearchOnly: when the search ended with a result);
  // every failure has been told to the user.
  bool Fit(const TModelSetup& setup, const TFitTarget& target);

  // Fits the set-up's equation, mapping, axes, parameter table and weights to each profile in turn
  // (by store id and name), under one progress window. A profile that cannot be read or fitted gets
  // a row saying why and the batch goes on. Nothing is drawn and the report is left as it was.
  // nullopt when the batch was refused before any fit (the user has been told why).
  struct TBatchChoice {
    std::int64_t Id = -1;
    std::string Name;
  };
  std::optional<TBatchResult> FitBatch(const TModelSetup& setup, const std::vector<TBatchChoice>& profiles);

  // The parameter names of a global fit's equation and profile equation for a mapping, as
  // GlobalParameterNames gives them, found on an interpreter of their own; nullopt when an equation
  // does not read (the engine's reason in `error` when given).
  std::optional<std::vector<std::string>> GlobalNames(const QString& equation, const QString& profileEquation,
                                                      const std::vector<TMappingRow>& mapping,
                                                      std::string* error = nullptr) const;
  // Runs a global fit under one progress window. What the interpreter shows during the run, and the
  // fit's warnings other than those in `confirmed`, are shown in one box at the end. nullopt when
  // the fit ended without a result: refused or failed (the engine's message shown as an error), or
  // cancelled.
  std::optional<TGlobalFitReport> FitGlobal(const TGlobalFitRequest& request, const std::vector<std::string>& confirmed);
  // The report a global fit leaves for the report page and its exports: one part per dataset (the
  // shared values and the dataset's own, its figures and its data and model columns).
  // equationName is the library's name of the request's equation; chart is where the fit is drawn.
  void ReportGlobal(const TGlobalFitRequest& request, const TGlobalFitReport& report, const QString& equationName,
                    QChartView* chart);
  // Shows a fit's report as Fit shows its own: the curve on the target's model series, the
  // residuals against xs (each data row's x) and the report's lines and grid; earlier lines go.
  // LastMainResult and LastRequest stay those of the last fit this object ran itself.
  void ShowFit(const TFitReport& report, const std::vector<TChartPoint>& curve, const std::vector<double>& xs,
               const TFitTarget& target, const TReportSource& source);

  // Prepares a dynamic profile for a set-up's mapping; the rates stay loaded in the interpreter
  // until the next fit loads its own page's.
  TDynamicProfileResult PrepareDynamicProfile(const TDynamicProfileRequest& request);
  void ClearDynamicProfile();

  // The mapping's symbols in column order, trimmed. A symbol that the script language would not
  // read as a variable name is refused here, naming its row, rather than failing inside the fit.
  std::vector<std::string> CheckedSymbols(const std::vector<TMappingRow>& mapping);

  // Predicts from a fit (see Predict in prediction.h) under the rate factors it was fitted with; the
  // bootstrap runs under a progress window whose "Cancelar" ends it. What the interpreter says during
  // the prediction is shown in one box at the end. The rate factors loaded before stay loaded.
  TPredictionResult Predict(const TPredictionSource& source, const TPredictionRequest& request);
  // The same for one dataset of a global fit (see PredictGlobal in globalfit.h); the engine gives
  // its bootstrap no progress, so it runs without a window.
  TPredictionResult PredictGlobal(const TGlobalFitRequest& fit, const TGlobalFitReport& report, int dataset,
                                  const TPredictionRequest& request);

  TFitEngine& Engine() { return FEngine; }
  // The main equation's result of the last fit that wrote a report.
  const TFitResult& LastMainResult() const { return FLastMain; }
  // The main equation's result of the last search of start values (target.SearchOnly): Start holds
  // the best start found.
  const TFitResult& LastSearchResult() const { return FLastSearch; }
  // What the last fit or search asked of the engine for its main equation.
  const TFitRequest& LastRequest() const { return FLastRequest; }
  // The last fit that wrote a report, as a prediction's source.
  const TPredictionSource& LastSource() const { return FLastSource; }
  // The request each row of the last batch was fitted with, in the rows' order; nullopt for a profile
  // refused before its fit.
  const std::vector<std::optional<TFitRequest>>& LastBatchRequests() const { return FLastBatchRequests; }

 private:
  void LoadRates(const std::vector<std::pair<double, double>>& rates, bool linear);
  // Empties the target's model and comparison lines, its residuals and the report.
  void ClearFit(const TFitTarget& target);
  // Draws fitted reports with their curves on the target and appends them to the report, the
  // model's first; a null report is skipped.
  struct TDrawn {
    const TFitReport* Report;
    const std::vector<TChartPoint>* Curve;
    TReportSource Source;
  };
  void DrawFits(const TFitTarget& target, const std::vector<double>& xs, const std::vector<TDrawn>& fits);
  // Runs a prediction with the interpreter's messages collected and shown in one box at the end; the
  // rate factors loaded before come back afterwards.
  TPredictionResult Predicting(const std::function<TPredictionResult()>& run);
  // The progress of a bootstrap prediction in a progress window made into `window`; none otherwise.
  TPredictionProgress BootstrapProgress(const TPredictionRequest& request, std::unique_ptr<TFitProgressWindow>& window);

  TUiHost& FHost;
  TDataStore& FStore;
  TActionInterpreter& FInterpreter;
  TFitResults& FResults;
  QWidget* FOwner;
  TFitEngine FEngine;
  ProgressFactory FProgressFactory;
  EquationReviewer FReviewer;
  TFitResult FLastMain;
  TFitResult FLastSearch;
  TFitRequest FLastRequest;
  TPredictionSource FLastSource;
  std::vector<std::optional<TFitRequest>> FLastBatchRequests;
  bool FFitting = false;
};
