// The fitting engine: model evaluation through the interpreter, the fit run and its report, and the
// preparation of dynamic profiles. Plain types in, plain types out; no user interface.
#pragma once

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compiledmodel.h"
#include "curvefit.h"
#include "statistics.h"
#include "tactioninterpreter.h"
#include "uncertainty.h"

// A data profile as the store or a CSV file gives it: column captions and rows of cell texts, one
// cell per column.
struct TDataTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

// A point of a chart series; Label is empty except on the dynamic profile's points.
struct TChartPoint {
  double X = 0;
  double Y = 0;
  std::string Label;
};

// The 25 default symbols given to profile columns 1 .. 25 ("c" appears twice, 20th and 23rd).
// Columns beyond the 25th get no symbol: they are bound to nothing in the model scripts.
const std::vector<std::string>& DefaultSymbols();

// The default symbol of every column of a profile with the given number of columns.
std::vector<std::string> DefaultSymbolsFor(int columnCount);

// The 0-based column index of an axis caption "N - caption" (the number before the first blank).
// Returns false when the caption does not begin with a number of at least 1.
bool AxisColumnIndex(const std::string& caption, int& index);

// The range a parameter's fitted value must stay in.
struct TParameterBounds {
  double Lower = -std::numeric_limits<double>::infinity();
  double Upper = std::numeric_limits<double>::infinity();
};

class TrajectoryGuard;

struct TFitRequest {
  TDataTable Data;
  std::string Equation;              // as typed; brackets and "y'" are rewritten by the run
  std::vector<std::string> Symbols;  // the Mapper's symbol of each column, in column order
  int XColumn = 0;                   // 0-based; replaced by the number in XAxisCaption when given
  int YColumn = 1;
  std::string XAxisCaption, YAxisCaption;  // "N - caption", optional
  int SeriesIndex = 1;                     // chart series that receives the model line
  int ComparisonSeriesIndex = 2;
  // By parameter name; others start at 1.0. With a comparison equation a name applies to whichever
  // equation has it, and must belong to at least one.
  std::map<std::string, double> StartValues;
  // Parameters held at their start values: not fitted, without a standard error, and not counted
  // among the fitted parameters of the statistics.
  std::set<std::string> Fixed;
  // Bounds by parameter name; either side may be infinite. A fitted value stays within its bounds.
  std::map<std::string, TParameterBounds> Bounds;
  std::string CompareEquation;                // fitted after the main one when not empty
  // Residual-vector evaluations each equation's solver may spend; 0 gives
  // kDefaultEvaluationsPerParameter * (parameters + 1).
  int MaxEvaluations = 0;
  // Whether the report carries the ResData grid (one row of texts per data row).
  bool BuildResultGrid = true;
  // When the start values are searched: Auto when the fit from the given start fails its checks (not
  // converged, R² below 0, parameters that never moved or have no influence, model values that are
  // not numbers; not when the fit only stopped at a MaxEvaluations the request set), Always before
  // taking any result, Never.
  enum class TStartSearch { Auto, Always, Never };
  TStartSearch StartSearch = TStartSearch::Auto;
  // The integration step of differential models; 0 keeps the engine's IntegrationStep.
  double IntegrationStep = 0;
  // Weighted least squares: the 0-based column holding each row's weight w, or -1 for none. Each
  // residual is multiplied by sqrt(w), so the fit minimises Σ w (y - ŷ)²; R², the mean error, RMSE,
  // AIC, AICc, BIC, the standard errors and the intervals are those of the weighted sums (see
  // FitStatistics, InformationCriteria; the covariance is s² (JᵀWJ)⁻¹ with s² = Σ w r² / (m - p),
  // weights taken as relative). Weights must be finite numbers above 0.
  int WeightColumn = -1;
  // The weight column holds standard errors s rather than weights: each row is weighted by 1/s².
  bool WeightsAreStandardErrors = false;
  // Whether each equation's Parametros lines go on with UncertaintyLines and the ResData grid gains a
  // last column with each row's residual. The result records carry all of it either way.
  bool ExtendedReport = false;
};

// The default evaluation budget of a fit, per parameter plus one.
inline constexpr int kDefaultEvaluationsPerParameter = 2000;

enum class TFitStatus { Ok, Refused, Failed, Cancelled };

// The outcome of one equation's fit.
struct TFitResult {
  std::string Equation;  // as typed
  bool IsDifferential = false;
  std::vector<std::string> ParamNames;
  std::vector<double> ParamValues;
  // Per parameter: held at its start value rather than fitted. The statistics count only the others,
  // and a fixed parameter has no standard error.
  std::vector<bool> ParamFixed;
  // Per parameter: fitted and ended on one of its bounds. Its standard error and interval, made for
  // a free optimum, do not hold there; the reports say "no limite" instead.
  std::vector<bool> ParamOnBound;
  // Of a differential model: min(y) of the data, where the integration starts from x0: y(0) = x0 + MinY.
  double MinY = 0;
  TFitStatistics Statistics;
  lm_status_struct SolverStatus;
  std::vector<double> ModelY;       // model value per data row
  std::vector<TChartPoint> Points;  // the model line: one point per row, or the trajectory
  std::string Warning;              // set when the solver stopped at its evaluation limit
  bool Converged = true;            // false when the solver stopped at its evaluation limit
  int MaxEvaluations = 0;           // the evaluation budget the solver had
  bool Compiled = false;            // evaluated through the compiled model rather than scripts

  // Every problem the checks found in the reported fit, as sentences for the user.
  std::vector<std::string> Warnings;
  std::vector<double> GivenStart;   // the start values as given (1.0 where the request names none)
  std::vector<double> Start;        // the start the reported fit came from
  bool Searched = false;            // whether the start values were searched
  int Evaluations = 0;              // model-vector evaluations of the fit and of the search
  double Sse = 0;                   // sum of squared residuals
  std::vector<double> Residuals;    // observed minus model value, per data row
  TParameterUncertainty Uncertainty;
  TInformationCriteria Criteria;
  double IntegrationStep = 0;       // the step of a differential model's integration
  std::vector<double> Weights;      // each row's weight; empty when the fit is not weighted
};

struct TFitReport {
  TFitStatus Status = TFitStatus::Ok;
  std::string Error;  // what went wrong, when Status is not Ok

  // Lines for Parametros: the equation as typed, then "@name = value" per parameter and the three
  // "@R² = ", "@R² (Ajustado) = ", "@Erro Medio = " lines; the comparison's lines follow the main ones.
  std::vector<std::string> Parametros;
  // The ResData grid, indexed [row][column]; it describes the last equation fitted.
  std::vector<std::vector<std::string>> ResData;

  TFitResult Main;
  bool HasComparison = false;
  TFitResult Comparison;
  int ModelSeries = 1;
  int ComparisonSeries = 2;
  std::vector<std::string> Warnings;
  // False when a fitted equation stopped at its evaluation budget: its values are not a solution.
  bool Converged = true;
};

// The parameter lines of a fit's report after the ones the pages show first: standard errors and
// 95% intervals ("no limite" for a parameter on its bound), y(0) of a differential model, RMSE, AIC,
// AICc, BIC, how the start was found, and the warnings.
std::vector<std::string> UncertaintyLines(const TFitResult& result);

// The line of one parameter's standard error and 95% interval, "fixo" for a fixed one and
// "no limite" for one on its bound.
std::string ParameterErrorLine(const std::string& name, bool fixed, bool onBound, const std::optional<double>& stdError,
                               const std::optional<std::pair<double, double>>& ci95);

// y(0) of a differential fit, the value the integration starts from: x0 + min(y). min(y) is data,
// not estimated, so the standard error is x0's and the interval x0's moved by min(y).
struct TInitialValue {
  double Value = 0;
  double MinY = 0;
  bool Fixed = false;    // x0 was held
  bool OnBound = false;  // x0 ended on its bound
  std::optional<double> StdError;
  std::optional<std::pair<double, double>> Ci95;
};
// Empty for an algebraic fit or one without x0's value.
std::optional<TInitialValue> InitialValue(const TFitResult& fit);
// The report line of y(0): "y(0) = x0 + min(y) = value", its standard error and interval.
std::string InitialValueLine(const TInitialValue& initial);

struct TDynamicProfileRequest {
  TDataTable Data;                   // the dynamic profile; column 0 is the time
  std::string ProfileEquation;       // its equation, as typed
  std::vector<std::string> Symbols;  // the Mapper's symbols of the fitted profile, by position
  int YColumn = 1;                   // 0-based column drawn on the "Perfil" series
  std::string YAxisCaption;          // "N - caption", optional; replaces YColumn when given
  // Values of the profile equation's parameters by name; a parameter not named here is taken at 1.
  std::map<std::string, double> ParameterValues;
};

struct TDynamicProfileResult {
  bool Ok = false;
  std::string Error;
  // One point per row: (time, the row's Y value) labelled with the number text of the rate factor.
  std::vector<TChartPoint> Points;
  // The (time, rate factor) pairs loaded into the interpreter.
  std::vector<std::pair<double, double>> Rates;
  // What the review of the profile equation warns of; the points are loaded all the same.
  std::vector<std::string> Warnings;
};

// A fit's data as the engine bound it: the rows as numbers, the solver's row pointers, the observed Y
// and each row's weight (empty when unweighted), the axes' column indexes, and the largest time of a
// differential model's rows.
struct TFitBinding {
  std::vector<std::vector<double>> RowValues;
  std::vector<const double*> Rows;
  std::vector<double> ObservedY;
  std::vector<double> Weights;
  int XIndex = 0;
  int YIndex = 1;
  double Span = 0;
};

class TFitEngine {
 public:
  // The interpreter is not owned and must outlive the engine.
  explicit TFitEngine(TActionInterpreter& interpreter);

  // The fit of the "Ajustar Modelo" links: the main equation, then the comparison equation when
  // the request names one. A refused, failed or cancelled main fit yields no report lines; a
  // comparison that fails leaves the main fit's report and says why in Error.
  TFitReport RunFit(const TFitRequest& request, const TFitProgress& progress = {});

  // Binds a request's data and `equation` in the engine as a fit does, without fitting: the weights and
  // rows checked, the mapping and the columns' aggregates, ModelEquation, EquationSymbols (x0 first in
  // a differential model) and FitParamCount, and for a differential model the integration step and
  // the trajectory, which `trajectory` frees. Refused with `error` saying what is wrong.
  TFitStatus BindFit(const TFitRequest& request, const std::string& equation, TrajectoryGuard& trajectory,
                     TFitBinding& binding, std::string& error);

  // For a differential model bound by BindFit and evaluated at `par` (model values modelY, residuals
  // y - ŷ): the warning when the same trajectory at half the step moves the model at the rows by more
  // than a small part of the residuals' scale; empty when it does not. The trajectory is left at `par`
  // with the engine's step.
  std::string IntegrationStepWarning(TrajectoryGuard& trajectory, const TFitBinding& binding, TModelFunction callback,
                                     const std::vector<double>& par, const std::vector<double>& modelY,
                                     const std::vector<double>& residuals);

  // Evaluates the profile equation (its parameters at the request's values, 1.0 when not given) over every row of the dynamic profile and
  // loads (time, value) into the interpreter's points, which dyn reads during later integrations. An
  // equation that does not read as a whole is refused, and no points stay loaded.
  TDynamicProfileResult PrepareDynamicProfile(const TDynamicProfileRequest& request);
  // Binds a dynamic profile's rows (column 0 the time) and its equation as PrepareDynamicProfile
  // evaluates them: the symbols by position, the columns' aggregates, ModelEquation, EquationSymbols
  // and FitParamCount. Throws InterpreterError when the equation's reading run fails.
  void BindProfileEquation(const std::vector<std::vector<double>>& rowValues, const std::vector<std::string>& symbols,
                           const std::string& equation);
  // Removes the dynamic profile: dyn returns 1 again.
  void ClearDynamicProfile();

  // Model values for one data row (one double per column) and a parameter vector in the order of
  // EquationSymbols. They throw InterpreterError when the script's $y is not a number.
  double EvaluateModel(const double* row, const double* par);
  double EvaluateDifferentialModel(const double* row, const double* par);

  // Compiles ModelEquation for the current MapperSymbols, EquationSymbols and IsDifferentialModel;
  // false (and the script evaluations above stay in use) when the compiled form does not cover it.
  // The equation must read as a whole.
  bool CompileModel(std::string* why = nullptr);
  bool ModelCompiled() const { return FCompiledReady; }
  TCompiledModel& CompiledModel() { return FCompiled; }
  // The same values as EvaluateModel and EvaluateDifferentialModel, through the compiled model in
  // double precision; a row the compiled model cannot serve runs through the script.
  double EvaluateCompiledModel(const double* row, const double* par);
  double EvaluateCompiledDifferentialModel(const double* row, const double* par);

  // The parameter names of an equation: the variables it names, in order of first appearance,
  // without the mapped symbols. CountModelParams gives their number; ListModelParams stores them in
  // EquationSymbols. Both run the equation once on the current variables.
  int CountModelParams(const std::string& equation);
  void ListModelParams(const std::string& equation);

  // Script texts, composed exactly as the evaluations run them.
  std::string ComposeModelScript(const double* row, const double* par) const;
  std::string ComposeParameterText(const double* par) const;
  static std::string ComposeIntegrationScript(double x0, double minY, double dt, int steps,
                                              const std::string& parameterText, const std::string& equation);

  // --- state of the last run; the main window owns it through this object ---
  std::vector<std::string> MapperSymbols;  // symbol per profile column ("" binds nothing)
  std::vector<std::string> EquationSymbols;
  int FitParamCount = 0;
  std::string ModelEquation;
  bool IsDifferentialModel = false;
  int DataRowCount = 0;
  int DataColumnCount = 0;  // values per data row
  double IntegrationStep = 0.25;
  std::vector<double> FitParamValues;  // the vector of the stored trajectory
  bool TrajectoryCached = false;       // false: the next differential evaluation integrates
  lm_control_struct FitControl = lm_control_double;

  TActionInterpreter& Interpreter() { return FInterpreter; }

  // Clears the aggregate list, then binds max, min, sum and avg of the first `columns` columns under
  // their Mapper symbols (columns without a symbol bind nothing).
  void BindColumnAggregates(const std::vector<std::vector<double>>& rowValues, int columns);

 private:

  // One equation's fit. Start values whose name the equation lacks are refused, or, with
  // matchedStarts given, skipped and left out of matchedStarts.
  TFitStatus RunOne(const TFitRequest& request, const std::string& equation, const TFitProgress& progress,
                    TFitResult& result, std::vector<std::string>& parametros,
                    std::vector<std::vector<std::string>>& resData, std::string& error,
                    std::set<std::string>* matchedStarts);
  std::vector<std::string> FindParamNames(const std::string& equation);

  // The Runge-Kutta integration of the compiled right-hand side into the stored trajectory; false
  // when a value needs the script (the trajectory is then integrated by the script).
  bool IntegrateCompiled(const double* par);

  // The stored trajectory at time t: the node's value on the step grid, cubic Hermite interpolation
  // on the nodes' values and slopes between them. Times outside the trajectory throw InterpreterError.
  double TrajectoryValue(double t) const;

  TActionInterpreter& FInterpreter;
  bool FCompiledReady = false;
  TCompiledModel FCompiled;        // the model, or the right-hand side at a real x
  TCompiledModel FCompiledIntegerX;  // the right-hand side where x is an integer (the first step)
  std::vector<double> FExternal;   // the right-hand side's x and y
};

// Trampolines with the signature FitCurve expects; context is the TFitEngine.
double ModelCallback(const double* row, const double* par, void* context);
double DifferentialModelCallback(const double* row, const double* par, void* context);
double CompiledModelCallback(const double* row, const double* par, void* context);
double CompiledDifferentialModelCallback(const double* row, const double* par, void* context);

// Brackets as parentheses: "[" and "{" to "(", "]" and "}" to ")".
std::string RewriteBrackets(const std::string& equation);

// The weight of every row of a request with a weight column (1/s² when the column holds standard
// errors). Returns false with a message naming the row (1-based) and the column of the first cell
// that is not a finite number above 0, or of a column that does not exist.
bool RowWeights(const TFitRequest& request, std::vector<double>& weights, std::string& error);

// Cell texts to numbers. Returns false with a message naming the row (1-based) and column of the
// first cell that is not a number.
bool TableToNumbers(const TDataTable& table, std::vector<std::vector<double>>& values, std::string& error);
