// The fit run: data binding, parameter discovery, the solver, and the report lines and grid.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include "dedupinghost.h"
#include "diagnostics.h"
#include "equationcheck.h"
#include "parameterspace.h"
#include "startsearch.h"
#include "trajectoryguard.h"
#include "fitengine.h"
#include "fitsolve.h"
#include "value.h"
#include "messagetext.h"

// A list of default symbol names, built once on the first call; the reference it returns stays
// valid for the whole run because the vector is a function-local static.
const std::vector<std::string>& DefaultSymbols() {
  static const std::vector<std::string> symbols = {"x", "y", "z", "w", "t", "r", "q", "k", "l", "m", "n", "p", "s",
                                                   "v", "j", "h", "g", "f", "d", "c", "a", "b", "c", "e", "i"};
  return symbols;
}

// Returns one name per column, taken in order from the default list. For example, 3 columns give
// x, y, z. A negative count gives an empty vector, and columns past the end of the default list
// keep an empty name, which BindColumnAggregates later skips.
std::vector<std::string> DefaultSymbolsFor(int columnCount) {
  std::vector<std::string> symbols(static_cast<size_t>(std::max(columnCount, 0)));
  for (size_t i = 0; i < symbols.size() && i < DefaultSymbols().size(); ++i) symbols[i] = DefaultSymbols()[i];
  return symbols;
}

// Reads the column number from the text before the first space of an axis caption, so "2 Time"
// gives index 1; a caption with no space is read whole. On any failure `index` is left as it was,
// and the upper limit is checked by the caller against the column count.
bool AxisColumnIndex(const std::string& caption, int& index) {
  std::string number = caption.substr(0, caption.find(' '));
  try {
    int n = TextToInt(number);
    // Captions are 1-based, so 0 or a negative number names no column.
    if (n < 1) return false;
    index = n - 1;
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// Each square or curly bracket becomes the matching parenthesis, one character for one, so the
// text keeps its length and positions.
std::string RewriteBrackets(const std::string& equation) {
  std::string s = equation;
  for (char& c : s) {
    if (c == '[' || c == '{') c = '(';
    else if (c == ']' || c == '}') c = ')';
  }
  return s;
}

// Converts every cell to a double, row by row. A row with fewer cells than there are columns is
// refused, and extra cells are ignored. Row and column numbers in the messages are 1-based. On
// failure, `values` keeps the rows converted before the bad one.
bool TableToNumbers(const TDataTable& table, std::vector<std::vector<double>>& values, std::string& error) {
  values.clear();
  const size_t cols = table.Columns.size();
  for (size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& cells = table.Rows[r];
    if (cells.size() < cols) {
      error = FillText(TranslateText("Fitting", "A linha %1 tem %2 valores; são esperados %3"), {IntToText(int64_t(r) + 1), IntToText(int64_t(cells.size())), IntToText(int64_t(cols))});
      return false;
    }
    std::vector<double> row(cols);
    for (size_t c = 0; c < cols; ++c) {
      try {
        row[c] = static_cast<double>(TextToReal(cells[c]));
      } catch (const ConversionError&) {
        error = FillText(TranslateText("Fitting", "Valor não numérico na linha %1, coluna %2 (%3): '%4'"), {IntToText(int64_t(r) + 1), IntToText(int64_t(c) + 1), QuotedText(table.Columns[c]), QuotedText(cells[c])});
        return false;
      }
      // A text that converts but is not finite, such as an overflowing exponent, is refused here,
      // so later sums and aggregates see only finite numbers.
      if (!std::isfinite(row[c])) {
        error = FillText(TranslateText("Fitting", "Valor fora do alcance na linha %1, coluna %2 (%3): '%4'"), {IntToText(int64_t(r) + 1), IntToText(int64_t(c) + 1), QuotedText(table.Columns[c]), QuotedText(cells[c])});
        return false;
      }
    }
    values.push_back(std::move(row));
  }
  return true;
}

// With no weight column (a negative index) the vector stays empty, which everything downstream
// reads as an unweighted fit. Otherwise it holds one positive, finite weight per row, in row
// order.
bool RowWeights(const TFitRequest& request, std::vector<double>& weights, std::string& error) {
  weights.clear();
  const TDataTable& table = request.Data;
  const int column = request.WeightColumn;
  const int cols = static_cast<int>(table.Columns.size());
  if (column < 0) return true;
  if (column >= cols) {
    error = FillText(TranslateText("Fitting", "A coluna de pesos (%1) deve estar entre 1 e %2"), {IntToText(column + 1), IntToText(cols)});
    return false;
  }
  const auto c = static_cast<size_t>(column);
  for (size_t r = 0; r < table.Rows.size(); ++r) {
    // A row too short to reach the weight column is read as empty text. That fails conversion,
    // leaves NaN, and is refused below with that row named.
    const std::string cell = c < table.Rows[r].size() ? table.Rows[r][c] : std::string();
    double value = NAN;
    try {
      value = static_cast<double>(TextToReal(cell));
    } catch (const ConversionError&) {
    }
    // As standard errors, a cell of 0.5 gives weight 1/0.25 = 4; read as weights, the cell is used
    // as it stands.
    const double w = request.WeightsAreStandardErrors ? 1 / (value * value) : value;
    // The cell itself must be positive even for standard errors, so -0.5 is refused although its
    // square is positive. A tiny standard error whose 1/SE² overflows to infinity is refused
    // through the check on `w`.
    if (!(value > 0) || !std::isfinite(value) || !(w > 0) || !std::isfinite(w)) {
      const std::string message =
          request.WeightsAreStandardErrors
              ? TranslateText("Fitting", "Erro padrão inválido para o peso na linha %1, coluna %2 (%3): '%4'; "
                                         "o peso 1/EP² precisa de um erro padrão positivo e finito")
              : TranslateText("Fitting", "Peso inválido na linha %1, coluna %2 (%3): '%4'; os pesos devem ser "
                                         "números positivos e finitos");
      error = FillText(message, {IntToText(int64_t(r) + 1), IntToText(int64_t(c) + 1), QuotedText(table.Columns[c]),
                                QuotedText(cell)});
      return false;
    }
    weights.push_back(w);
  }
  return true;
}

// Joins with ", " and no separator before the first name; an empty list gives an empty string.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

namespace {

// The model of a weighted fit as the solver sees it: sqrt(w) times the model value, w read from the
// row's weight column (y is scaled alike), so the solver's sum of squares is Σ w (y - ŷ)².
struct TWeightedModel {
  // The unweighted model and its context, called for the value that gets scaled.
  TModelFunction Model;
  void* Context;
  // Index, within each data row, of the column holding the weight or standard error.
  size_t Column;
  // Chooses the scaling: 1/|SE| for standard errors, sqrt(w) for plain weights.
  bool StandardErrors;
};

// Both branches give sqrt of the weight RowWeights computed: a plain weight of 4 gives 2, and a
// standard error of 0.5 gives 1/0.5 = 2 = sqrt(1/0.25). This matches the fitY scaling in RunOne.
// It relies on RowWeights having refused zero, negative and non-finite cells.
double WeightedModelCallback(const double* row, const double* par, void* context) {
  const auto* weighted = static_cast<const TWeightedModel*>(context);
  const double v = row[weighted->Column];
  const double root = weighted->StandardErrors ? 1 / std::abs(v) : std::sqrt(v);
  return root * weighted->Model(row, par, weighted->Context);
}

// How far, as a part of the residuals' scale, the model may move when the integration step is halved;
// the scale is at least the data's magnitude times kStepDataResolution (for data fitted exactly).
constexpr double kStepTolerance = 0.05;
// As an example, with a residual RMS of 0.2 the halved step may move the model by at most 0.01.
// For an exact fit to data reaching 50, the scale floor is 50 × 1e-4 = 0.005, so the tolerance is
// 0.00025.
constexpr double kStepDataResolution = 1e-4;

// Model values, residuals, figures, uncertainty and checks of the fit at `par` (every parameter, the
// fixed ones included), into `result`. The figures count only the fitted parameters of `space`, and
// the derivatives are taken with respect to them, untransformed. True when the checks say the fit
// cannot be taken as it stands: not converged, R² below 0, parameters that never left their start or
// have no influence on the model or cannot be told apart, model values that are not numbers.
// With `weights` (one per row; empty for an unweighted fit) the residuals, the Jacobian and the
// figures are weighted; ModelY and Residuals stay the plain model values and y - ŷ.
bool AssessFit(TFitResult& result, const std::vector<double>& par, const std::vector<const double*>& rows,
               const std::vector<double>& y, TModelFunction f, void* context, const TParameterSpace& space,
               const std::vector<double>& weights) {
  // Here m counts data rows, n counts every parameter and p counts the fitted ones only.
  const int m = static_cast<int>(rows.size()), n = static_cast<int>(par.size());
  const std::vector<size_t>& free = space.Free();
  const int p = space.FreeCount();
  // With nothing fitted, the solver never ran, so the fit counts as converged whatever its status
  // holds.
  result.Converged = p == 0 || FitOutcomeConverged(result.SolverStatus.outcome);
  // The derivatives first: their probes leave a differential model's trajectory elsewhere, and the
  // model values below put it back at the solution.
  std::vector<double> jacobian;
  bool derivatives = true;
  // Derivatives are probed inside a try: an evaluation error near the solution leaves the figures
  // undefined instead of aborting the whole assessment.
  try {
    // With every parameter fitted, the Jacobian is taken directly on the model in its natural
    // parameters.
    if (p == n) {
      jacobian = NumericJacobian(n, par.data(), m, rows.data(), f, context);
    } else {
      // Otherwise a second space is built from the fixed flags, so the Jacobian has one column per
      // fitted parameter, taken in the order of `free`.
      TParameterSpace plain(par, result.ParamFixed, space.Bounds(), f, context, false);
      const std::vector<double> fitted = plain.SolverVector(par);
      jacobian = NumericJacobian(p, fitted.data(), m, rows.data(), TParameterSpace::Model, &plain);
    }
  } catch (const InterpreterError&) {
    derivatives = false;
  } catch (const std::domain_error&) {
    derivatives = false;
  }
  const bool weighted = !weights.empty();
  if (derivatives && weighted) {
    // The Jacobian is stored one parameter column after another: entry (a, r) sits at a*m + r. The
    // max with 1 keeps the division defined when there are no rows.
    const size_t columns = jacobian.size() / static_cast<size_t>(std::max(m, 1));
    // Each row is scaled by sqrt(w), matching the weighted residual sqrt(w)(y - ŷ) that the solver
    // minimised.
    for (size_t a = 0; a < columns; ++a)
      for (int r = 0; r < m; ++r) jacobian[a * static_cast<size_t>(m) + static_cast<size_t>(r)] *= std::sqrt(weights[static_cast<size_t>(r)]);
  }
  result.ModelY.resize(static_cast<size_t>(m));
  result.Residuals.resize(static_cast<size_t>(m));
  // Accumulated in long double, then narrowed once, to limit rounding over many rows; each square
  // carries its row's weight in a weighted fit.
  long double sse = 0;
  bool failedValues = false;
  for (int r = 0; r < m; ++r) {
    const auto i = static_cast<size_t>(r);
    result.ModelY[i] = f(rows[i], par.data(), context);
    result.Residuals[i] = y[i] - result.ModelY[i];
    sse += static_cast<long double>(weighted ? weights[i] : 1.0) * result.Residuals[i] * result.Residuals[i];
    // A value counts as failed when it is not finite or when it equals the interpreter's failure
    // sentinel; a single such row marks the whole fit.
    failedValues = failedValues || !std::isfinite(result.ModelY[i]) || IsFailureSentinel(result.ModelY[i]);
  }
  result.Sse = static_cast<double>(sse);
  // A null weight pointer is how the statistics and the criteria are told the fit is unweighted.
  result.Statistics = FitStatistics(y.data(), result.ModelY.data(), m, p, weighted ? weights.data() : nullptr);
  result.Criteria = InformationCriteria(result.Sse, m, p, weighted ? weights.data() : nullptr);

  std::vector<std::string> names;
  std::vector<double> values, start;
  // Names, values and starts are gathered in the order of `free`, the same order as the Jacobian
  // columns, so the diagnostics and the uncertainty line up column for column.
  for (size_t k : free) {
    names.push_back(result.ParamNames[k]);
    values.push_back(par[k]);
    if (k < result.Start.size()) start.push_back(result.Start[k]);
  }
  TFitDiagnosticInput input;
  input.Names = names;
  input.Start = start;
  input.Values = values;
  input.Converged = result.Converged;
  input.MaxEvaluations = result.MaxEvaluations;
  input.R2 = result.Statistics.R2;
  input.ModelY = result.ModelY;
  result.Warnings = DiagnoseFit(input);
  TParameterUncertainty fitted;
  // With nothing fitted there are no figures, and all m rows count as degrees of freedom.
  if (p == 0) {
    fitted.DegreesOfFreedom = m;
  } else if (derivatives) {
    fitted = ParameterUncertainty(jacobian, m, names, values, result.Sse);
  } else {
    // Without derivatives, each fitted parameter gets an undefined standard error, interval and
    // correlation. The warning explains why.
    fitted.StdError.assign(static_cast<size_t>(p), std::nullopt);
    fitted.Ci95.assign(static_cast<size_t>(p), std::nullopt);
    fitted.Correlation.assign(static_cast<size_t>(p) * static_cast<size_t>(p), std::nullopt);
    fitted.DegreesOfFreedom = m - p;
    fitted.Warnings.push_back(
        TranslateText("Fitting", "O modelo não pode ser avaliado perto da solução: os erros padrão e os intervalos de "
                                 "confiança são indefinidos."));
  }
  // Back to one entry per parameter: the fixed ones have no figures.
  result.Uncertainty = fitted;
  result.Uncertainty.StdError.assign(static_cast<size_t>(n), std::nullopt);
  result.Uncertainty.Ci95.assign(static_cast<size_t>(n), std::nullopt);
  result.Uncertainty.Correlation.assign(static_cast<size_t>(n) * static_cast<size_t>(n), std::nullopt);
  for (size_t a = 0; a < free.size(); ++a) {
    if (a < fitted.StdError.size()) result.Uncertainty.StdError[free[a]] = fitted.StdError[a];
    if (a < fitted.Ci95.size()) result.Uncertainty.Ci95[free[a]] = fitted.Ci95[a];
    for (size_t b = 0; b < free.size(); ++b) {
      const size_t from = a * free.size() + b;
      if (from < fitted.Correlation.size())
        result.Uncertainty.Correlation[free[a] * static_cast<size_t>(n) + free[b]] = fitted.Correlation[from];
    }
  }
  // Uncertainty warnings follow the diagnostic warnings, so the report lists them in that order.
  for (const std::string& w : result.Uncertainty.Warnings) result.Warnings.push_back(w);
  if (std::string undefined = UndefinedFiguresWarning(result.Statistics, result.Criteria, y, result.Residuals, p);
      !undefined.empty())
    result.Warnings.push_back(std::move(undefined));
  // Only fitted parameters are tested; fixed ones always stay false even when their value lies on
  // a bound.
  result.ParamOnBound.assign(static_cast<size_t>(n), false);
  for (size_t k : free) {
    std::string side;
    double bound = 0;
    // AtBound returns the side's text and the bound's value; the side text is translated before it
    // goes into the warning.
    if (k < space.Bounds().size() && AtBound(par[k], space.Bounds()[k], &side, &bound)) {
      result.ParamOnBound[k] = true;
      result.Warnings.push_back(FillText(
          TranslateText("Fitting", "O parâmetro '%1' terminou no seu limite %2 (%3): o ótimo pode estar fora dos "
                                   "limites, e o erro padrão e o intervalo de confiança dele não valem."),
          {result.ParamNames[k], TranslateText("Fitting", side.c_str()), RealToText(bound)}));
    }
  }

  bool unmoved = false, noInfluence = false;
  for (size_t a = 0; a < free.size(); ++a) {
    const size_t j = free[a];
    // The test is relative to the start's magnitude. A start of 1 that ends at 1 + 1e-13 counts as
    // unmoved, while a start of 0 counts as unmoved only if it ends at exactly 0.
    if (j < result.Start.size() && std::abs(par[j] - result.Start[j]) <= 1e-12 * std::abs(result.Start[j])) unmoved = true;
    if (derivatives) {
      bool zero = true;
      // A fitted parameter whose Jacobian column is zero in every row has no influence on the
      // model at the solution.
      for (int r = 0; r < m && zero; ++r) zero = jacobian[a * static_cast<size_t>(m) + static_cast<size_t>(r)] == 0;
      noInfluence = noInfluence || zero;
    }
  }
  // An R² that cannot be computed never counts as negative here.
  const bool negativeR2 = result.Statistics.R2 && *result.Statistics.R2 < kNegativeR2;
  // Parameters the data cannot tell apart at the solution (a singular Jacobian with no zero column):
  // often a fit stuck where the model saturates, such as a growth curve turned into a step.
  const bool singular = derivatives && p > 0 && m > p && fitted.Rank < p;
  return !result.Converged || negativeR2 || unmoved || noInfluence || failedValues || singular;
}

// Fitted values on a bound, to the closeness AtBound allows, put exactly on it; the other fitted
// parameters then settle for those values by Gauss–Newton steps. Returns the evaluations spent.
int SettleOnBounds(std::vector<double>& par, const TParameterSpace& space, const std::vector<const double*>& rows,
                   const std::vector<double>& y, TModelFunction f, void* context) {
  // Starts from the space's fixed flags; each fitted value found on a bound is added to them.
  std::vector<bool> held = space.Fixed();
  bool snapped = false;
  for (size_t k : space.Free()) {
    double bound = 0;
    if (k < space.Bounds().size() && AtBound(par[k], space.Bounds()[k], nullptr, &bound)) {
      // The value is set exactly to the bound, so the reported figure does not sit a rounding step
      // inside it.
      par[k] = bound;
      held[k] = true;
      snapped = true;
    }
  }
  // Nothing on a bound: `par` is untouched and no evaluations were spent.
  if (!snapped) return 0;
  // A new space holds the snapped parameters as fixed, so the refinement moves only the rest.
  TParameterSpace rest(par, held, space.Bounds(), f, context);
  // When every fitted parameter was snapped there is nothing left to refine.
  if (rest.FreeCount() == 0) return 0;
  std::vector<double> solver = rest.SolverVector(par);
  const int evaluations = RefineSolution(rest.FreeCount(), solver.data(), static_cast<int>(rows.size()), rows.data(),
                                         y.data(), TParameterSpace::Model, &rest);
  // Rebuilt as a full-length vector: snapped and fixed values as held, the others from the
  // refinement.
  par = rest.Values(solver.data());
  return evaluations;
}

std::string FigureText(const std::optional<double>& value) { return StatisticText(value); }

// A grid of empty cells, [row][column].
std::vector<std::vector<std::string>> EmptyGrid(int rows, int cols) {
  // Every row gets its own vector of `cols` empty strings.
  return std::vector<std::vector<std::string>>(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols)));
}

}  // namespace

TFitStatus SolveFit(const TSolveProblem& problem, const TFitProgress& progress, TFitResult& result,
                    std::vector<double>& par, std::string& error) {
  const std::vector<const double*>& rows = problem.Rows;
  const std::vector<double>& observedY = problem.ObservedY;
  const std::vector<double>& fitY = problem.FitY;
  const std::vector<double>& weights = problem.Weights;
  const std::vector<bool>& fixed = problem.Fixed;
  const std::vector<TParameterBounds>& bounds = problem.Bounds;
  const lm_control_struct& control = problem.Control;
  const int m = static_cast<int>(rows.size());
  const int n = static_cast<int>(par.size());
  // The number of fitted parameters is the count of false flags in `fixed`.
  const int p = static_cast<int>(std::count(fixed.begin(), fixed.end(), false));
  result.ParamFixed = fixed;
  result.MaxEvaluations = control.maxfev;
  // The given start is kept apart from Start, which a search may later replace; the report
  // compares the two to say whether the searched start differed.
  result.GivenStart = par;
  result.Start = par;
  // The solver's function: the model itself, or through the fixed values and the bounds' transformation.
  TParameterSpace space(par, fixed, bounds, problem.FitModel, problem.FitContext);
  // When the space changes nothing (nothing fixed, nothing transformed), the solver calls the fit
  // model directly and skips the indirection.
  const bool direct = space.Identity();
  TModelFunction solverModel = direct ? problem.FitModel : TParameterSpace::Model;
  void* solverContext = direct ? problem.FitContext : static_cast<void*>(&space);
  std::vector<double> solverPar = space.SolverVector(par);
  // The fit from the given start. When it fails outright, a search may still find a fit.
  const auto search = problem.Search;
  std::exception_ptr startFailure;
  std::string startError;
  // Evaluation errors from the start fit are stored rather than thrown, so a search can still run.
  // Other exception types pass straight through.
  try {
    // With every parameter fixed there is nothing to solve: the model is evaluated as it stands.
    if (p > 0) {
      FitCurve(p, solverPar.data(), m, rows.data(), fitY.data(), solverModel, solverContext, control,
               result.SolverStatus, progress);
      par = space.Values(solverPar.data());
    }
  } catch (const InterpreterError&) {
    startFailure = std::current_exception();
  } catch (const std::domain_error&) {
    startFailure = std::current_exception();
  }
  if (!startFailure) {
    // A user break stops the whole run here, before any search or assessment.
    if (result.SolverStatus.userbreak) {
      error = TranslateText("Fitting", "Ajuste cancelado");
      return TFitStatus::Cancelled;
    }
    // An outcome of zero or less is read as a failed solve; with nothing fitted, no outcome is
    // checked.
    if (p > 0 && (result.SolverStatus.outcome == 0 || result.SolverStatus.outcome < 0))
      startError = FillText(TranslateText("Fitting", "O ajuste falhou: %1"), {FitOutcomeText(result.SolverStatus.outcome)});
    // A finite outcome can still leave a non-finite parameter; the first one found is named, and
    // the loop ends there.
    for (int k = 0; k < n && startError.empty(); ++k) {
      if (!std::isfinite(par[static_cast<size_t>(k)]))
        startError = FillText(TranslateText("Fitting", "O ajuste falhou: o parâmetro %1 não tem valor finito"), {problem.Names[static_cast<size_t>(k)]});
    }
  }
  const bool startFailed = startFailure || !startError.empty();
  // Rethrows the stored evaluation error if there was one; otherwise it reports the failure text.
  // RunFit's guard turns a rethrown error into a message.
  auto failStart = [&]() {
    if (startFailure) std::rethrow_exception(startFailure);
    error = startError;
    return TFitStatus::Failed;
  };
  // With searching switched off, a failed start fit is final.
  if (startFailed && search == TFitRequest::TStartSearch::Never) return failStart();
  result.Evaluations = result.SolverStatus.nfev;
  result.ParamNames = problem.Names;
  bool suspect = true;
  if (startFailed) {
    // An infinite sum lets any finite, converged search result replace the failed start fit.
    result.Sse = std::numeric_limits<double>::infinity();
  } else {
    if (p > 0 && FitOutcomeConverged(result.SolverStatus.outcome)) {
      // Refinement runs only after the solver converged; a fit stopped at its budget is assessed
      // as the solver left it.
      result.Evaluations +=
          RefineSolution(p, solverPar.data(), m, rows.data(), fitY.data(), solverModel, solverContext);
      par = space.Values(solverPar.data());
    }
    // Settling works on the weighted fit model and fitY, the same problem the solver saw.
    result.Evaluations += SettleOnBounds(par, space, rows, fitY, problem.FitModel, problem.FitContext);
    // The assessment uses the plain model and observed y together with the weights, so ModelY and
    // Residuals stay unweighted.
    suspect = AssessFit(result, par, rows, observedY, problem.Model, problem.Context, space, weights);
    // Nothing fitted, nothing to search.
    if (p == 0) suspect = false;
  }

  // A fit that fails its checks, or any fit when asked, is compared with the best of a search for
  // start values; the better of the two is reported.
  // A fit stopped at a budget the request set itself is not searched unless the request asks for it.
  const bool ownBudgetSpent = problem.OwnBudget && !startFailed && !result.Converged;
  if (p > 0 && (search == TFitRequest::TStartSearch::Always ||
                (search == TFitRequest::TStartSearch::Auto && suspect && !ownBudgetSpent))) {
    const int before = result.Evaluations;
    TFitProgress counting;
    // Search progress is offset by the evaluations already spent. For example, with 120 spent, a
    // search at 30 of 200 reports 150 of 320.
    if (progress) counting = [&progress, before](int done, int budget) { return progress(before + done, before + budget); };
    // The search runs on the solver's vector, so every start it proposes lies within the bounds.
    const std::vector<double> givenStart = space.SolverVector(result.GivenStart);
    const TStartSearchResult found = SearchStartValues(p, givenStart.data(), m, rows.data(), fitY.data(),
                                                       solverModel, solverContext, control, counting);
    if (found.Cancelled) {
      error = TranslateText("Fitting", "Ajuste cancelado");
      return TFitStatus::Cancelled;
    }
    result.Searched = true;
    result.Evaluations += found.Evaluations;
    bool finite = found.Found;
    for (double v : found.Solution) finite = finite && std::isfinite(v);
    // Only a clearly lower sum replaces the start fit: an equal one (the same optimum, or its
    // parameters in another order) leaves the fit from the given start.
    double noise = 0, yScale = 0;
    // The loop is skipped when the start fit failed, leaving the noise at 0. Otherwise each row
    // adds a few ulps of rounding in its residual.
    for (int r = 0; r < m && std::isfinite(result.Sse); ++r) {
      const auto i = static_cast<size_t>(r);
      yScale = std::max(yScale, std::abs(observedY[i]));
      noise += 4 * std::abs(result.Residuals[i]) * std::numeric_limits<double>::epsilon() *
               std::max(std::abs(result.ModelY[i]), std::abs(observedY[i]));
    }
    const double eps = std::numeric_limits<double>::epsilon();
    // A floor for fits that match the data almost exactly: m rows each carry an error of about one
    // ulp of the largest |y|.
    noise += m * (eps * yScale) * (eps * yScale);
    // For example, with an Sse of 10 the search must come below 10 - 1e-8 - noise to win.
    const double clearlyLower = std::isfinite(result.Sse) ? result.Sse - 1e-9 * result.Sse - noise : result.Sse;
    if (finite && found.Sse < clearlyLower && FitOutcomeConverged(found.Status.outcome)) {
      const int evaluations = result.Evaluations;
      solverPar = found.Solution;
      result.SolverStatus = found.Status;
      // When the winning search started at the given start itself, Start keeps the given values
      // exactly rather than a round trip through the transformation.
      result.Start = found.Start == givenStart ? result.GivenStart : space.Values(found.Start.data());
      // The evaluation count is taken before the refinement, and the refinement's cost is added to
      // it.
      result.Evaluations = evaluations + RefineSolution(p, solverPar.data(), m, rows.data(), fitY.data(),
                                                        solverModel, solverContext);
      par = space.Values(solverPar.data());
      result.Evaluations += SettleOnBounds(par, space, rows, fitY, problem.FitModel, problem.FitContext);
      // The assessment's verdict is not used here: the search result is reported either way, and
      // only the fields in `result` are refreshed.
      AssessFit(result, par, rows, observedY, problem.Model, problem.Context, space, weights);
    } else if (startFailed) {
      // The start fit failed and the search found nothing better, so the start's original failure
      // is reported.
      return failStart();
    } else {
      // The start fit stays; its model values are evaluated again for the trajectory the search replaced.
      AssessFit(result, par, rows, observedY, problem.Model, problem.Context, space, weights);
    }
  }
  return TFitStatus::Ok;
}

std::string TFitEngine::IntegrationStepWarning(TrajectoryGuard& trajectory, const TFitBinding& binding,
                                               TModelFunction callback, const std::vector<double>& par,
                                               const std::vector<double>& modelY, const std::vector<double>& residuals) {
  // The same trajectory at half the step: where the two differ by more than a small part of the
  // residuals' scale, the step is too coarse for the data.
  const std::vector<const double*>& rows = binding.Rows;
  // Here m counts the data rows, and every one of them is evaluated at both steps.
  const int m = static_cast<int>(rows.size());
  const double step = IntegrationStep;
  std::vector<double> finer(static_cast<size_t>(m));
  // The trajectory is reallocated at half the step, and the cache flag is cleared so the next
  // callback integrates again instead of reusing the old values.
  IntegrationStep = step / 2;
  trajectory.Alloc(binding.Span, IntegrationStep);
  TrajectoryCached = false;
  bool failed = false;
  try {
    for (int r = 0; r < m; ++r) finer[static_cast<size_t>(r)] = callback(rows[static_cast<size_t>(r)], par.data(), this);
  } catch (const InterpreterError&) {
    // An evaluation error at the finer step is not thrown; it always produces the warning below.
    failed = true;
  }
  // Step and trajectory are restored, and every row is evaluated again. This leaves the
  // interpreter's trajectory at the reported step and parameters, which RunOne then reads for
  // Points and the grid.
  IntegrationStep = step;
  trajectory.Alloc(binding.Span, IntegrationStep);
  TrajectoryCached = false;
  for (int r = 0; r < m; ++r) callback(rows[static_cast<size_t>(r)], par.data(), this);
  double largest = 0;
  // `largest` is the greatest change between the reported model values and the finer ones, over
  // the data rows only.
  for (int r = 0; r < m && !failed; ++r)
    largest = std::max(largest, std::abs(finer[static_cast<size_t>(r)] - modelY[static_cast<size_t>(r)]));
  double yScale = 0;
  for (double y : binding.ObservedY) yScale = std::max(yScale, std::abs(y));
  double plainSse = 0;
  for (double residual : residuals) plainSse += residual * residual;
  // The scale is the plain, unweighted residual RMS, with the data-resolution floor for near-exact
  // fits; the max with 1 keeps the division defined when there are no rows.
  const double scale = std::max(std::sqrt(plainSse / std::max(m, 1)), kStepDataResolution * yScale);
  if (!failed && largest <= kStepTolerance * scale) return {};
  return FillText(
      TranslateText("Fitting", "O passo de integração %1 é grosso demais para estes dados: com metade do passo o "
                               "modelo muda até %2 nas linhas dos dados, mais de %3% da escala dos resíduos (%4). "
                               "Use um passo menor."),
      {RealToText(step), RealToText(largest), RealToText(kStepTolerance * 100), RealToText(scale)});
}

TFitStatus TFitEngine::BindFit(const TFitRequest& request, const std::string& equation, TrajectoryGuard& trajectory,
                                TFitBinding& binding, std::string& error) {
  // The binding is reset first, so a refused bind never leaves values from an earlier call.
  binding = TFitBinding{};
  // Data rows, their weights, and the X and Y columns. The weights are checked first, so a bad one is
  // named as a weight.
  std::vector<double>& weights = binding.Weights;
  // Weights are checked before the numeric conversion, so a bad cell in the weight column is
  // reported as a weight rather than as a plain value.
  if (!RowWeights(request, weights, error)) return TFitStatus::Refused;
  std::vector<std::vector<double>>& rowValues = binding.RowValues;
  if (!TableToNumbers(request.Data, rowValues, error)) return TFitStatus::Refused;
  const int m = static_cast<int>(rowValues.size());
  const int cols = static_cast<int>(request.Data.Columns.size());
  if (cols == 0 || m == 0) {
    error = TranslateText("Fitting", "O perfil de dados está vazio");
    return TFitStatus::Refused;
  }
  int& xIndex = binding.XIndex;
  int& yIndex = binding.YIndex;
  // Column indices come from the request, but a non-empty axis caption overrides them.
  xIndex = request.XColumn;
  yIndex = request.YColumn;
  if (!request.XAxisCaption.empty() && !AxisColumnIndex(request.XAxisCaption, xIndex)) {
    error = FillText(TranslateText("Fitting", "O eixo X não indica uma coluna: '%1'"), {request.XAxisCaption});
    return TFitStatus::Refused;
  }
  if (!request.YAxisCaption.empty() && !AxisColumnIndex(request.YAxisCaption, yIndex)) {
    error = FillText(TranslateText("Fitting", "O eixo Y não indica uma coluna: '%1'"), {request.YAxisCaption});
    return TFitStatus::Refused;
  }
  // The range check comes after the captions, so it also covers indices read from them.
  if (xIndex < 0 || xIndex >= cols || yIndex < 0 || yIndex >= cols) {
    error = FillText(TranslateText("Fitting", "As colunas dos eixos X (%1) e Y (%2) devem estar entre 1 e %3"), {IntToText(xIndex + 1), IntToText(yIndex + 1), IntToText(cols)});
    return TFitStatus::Refused;
  }
  DataRowCount = m;
  DataColumnCount = cols;
  MapperSymbols = request.Symbols.empty() ? DefaultSymbolsFor(cols) : request.Symbols;
  // The symbol list is padded with empty names, or cut, to exactly one per column.
  MapperSymbols.resize(static_cast<size_t>(cols));
  std::vector<const double*>& rows = binding.Rows;
  std::vector<double>& observedY = binding.ObservedY;
  rows.assign(static_cast<size_t>(m), nullptr);
  observedY.assign(static_cast<size_t>(m), 0.0);
  for (int r = 0; r < m; ++r) {
    // These pointers point into binding.RowValues. The binding must outlive every use of `rows`,
    // and RowValues must not be resized afterwards.
    rows[static_cast<size_t>(r)] = rowValues[static_cast<size_t>(r)].data();
    observedY[static_cast<size_t>(r)] = rowValues[static_cast<size_t>(r)][static_cast<size_t>(yIndex)];
  }

  // Each mapped column's max, min, sum and average, under its symbol.
  BindColumnAggregates(rowValues, cols);

  // The equation: brackets as parentheses, and "y'" marks a differential model.
  IsDifferentialModel = RewriteBrackets(equation).find("y'") != std::string::npos;
  ModelEquation = ModelText(equation);

  // Interpreter variables are cleared before the parameters are listed, so nothing carries over
  // from an earlier equation.
  FInterpreter.ClearVariables();
  ListModelParams(ModelEquation);
  // For a differential model x, y and x0 are removed wherever they appeared, and x0 is put back at
  // index 0. It is therefore always fitted, even when the equation never names it.
  if (IsDifferentialModel) {
    // The integration sets x (time) and y (state) itself, and x0 is the initial value, always first.
    auto& names = EquationSymbols;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n == "x" || n == "y" || n == "x0"; }),
                names.end());
    names.insert(names.begin(), "x0");
  }
  FitParamCount = static_cast<int>(EquationSymbols.size());
  const int n = FitParamCount;
  // An equation with no parameters left, for example one that names only x and y, has nothing to
  // fit and is refused.
  if (n == 0) {
    error = FillText(TranslateText("Fitting", "A equação não tem parâmetros a ajustar: '%1'"), {equation});
    return TFitStatus::Refused;
  }

  double& span = binding.Span;
  if (IsDifferentialModel) {
    // The trajectory runs from 0 to the largest time of the data, whatever the rows' spacing.
    if (request.IntegrationStep != 0) {
      if (!(request.IntegrationStep > 0) || !std::isfinite(request.IntegrationStep)) {
        error = FillText(TranslateText("Fitting", "O passo de integração deve ser um número positivo, não %1"), {RealToText(request.IntegrationStep)});
        return TFitStatus::Refused;
      }
      IntegrationStep = request.IntegrationStep;
    }
    for (int r = 0; r < m; ++r) {
      // Time is read from the first column, whatever the X axis is bound to.
      const double t = rowValues[static_cast<size_t>(r)][0];
      if (!(t >= 0)) {
        error = FillText(TranslateText("Fitting", "Linha %1: o tempo %2 (primeira coluna) é negativo; a integração começa no tempo 0"), {IntToText(r + 1), RealToText(t)});
        return TFitStatus::Refused;
      }
      span = std::max(span, t);
    }
    // The trajectory is sized for the largest time found, and the cache is cleared so the first
    // evaluation integrates afresh.
    trajectory.Alloc(span, IntegrationStep);
    TrajectoryCached = false;
  }
  return TFitStatus::Ok;
}

TFitStatus TFitEngine::RunOne(const TFitRequest& request, const std::string& equation, const TFitProgress& progress,
                              TFitResult& result, std::vector<std::string>& parametros,
                              std::vector<std::vector<std::string>>& resData, std::string& error,
                              std::set<std::string>* matchedStarts) {
  // Result and binding are rebuilt on each call, so each equation of a comparison starts clean.
  result = TFitResult{};
  result.Equation = equation;

  TrajectoryGuard trajectory(FInterpreter);
  TFitBinding binding;
  if (const TFitStatus bound = BindFit(request, equation, trajectory, binding, error); bound != TFitStatus::Ok)
    return bound;
  const std::vector<double>& weights = binding.Weights;
  const std::vector<std::vector<double>>& rowValues = binding.RowValues;
  const std::vector<const double*>& rows = binding.Rows;
  const std::vector<double>& observedY = binding.ObservedY;
  const int m = static_cast<int>(rows.size());
  const int xIndex = binding.XIndex, yIndex = binding.YIndex;
  const int n = FitParamCount;

  // Starting values: 1.0 unless the request names the parameter.
  std::vector<double> par(static_cast<size_t>(n), 1.0);
  for (const auto& [name, value] : request.StartValues) {
    auto it = std::find(EquationSymbols.begin(), EquationSymbols.end(), name);
    // In a comparison run, a start value for a name this equation lacks is skipped here. RunFit
    // later refuses it only if neither equation matched it.
    if (it == EquationSymbols.end() && matchedStarts) continue;
    if (it == EquationSymbols.end()) {
      error = FillText(TranslateText("Fitting", "Valor inicial para um parâmetro que a equação não tem: '%1' (parâmetros: %2)"), {name, JoinNames(EquationSymbols)});
      return TFitStatus::Refused;
    }
    if (!std::isfinite(value)) {
      error = FillText(TranslateText("Fitting", "Valor inicial inválido para '%1'"), {name});
      return TFitStatus::Refused;
    }
    par[static_cast<size_t>(it - EquationSymbols.begin())] = value;
    // The names matched by this run are recorded for RunFit's cross-check of both equations.
    if (matchedStarts) matchedStarts->insert(name);
  }

  // Fixed parameters stay at their start values; the solver sees the others, bounded ones through
  // a transformation that keeps them inside their bounds.
  std::vector<bool> fixed;
  std::vector<TParameterBounds> bounds;
  if (!ApplyParameterSettings(request, EquationSymbols, par, fixed, bounds, matchedStarts != nullptr, matchedStarts,
                              error))
    return TFitStatus::Refused;
  const int p = static_cast<int>(std::count(fixed.begin(), fixed.end(), false));
  // Fewer rows than fitted parameters leaves the problem underdetermined, so it is refused with
  // the fitted names listed.
  if (m < p) {
    std::vector<std::string> fitted;
    for (int k = 0; k < n; ++k)
      if (!fixed[static_cast<size_t>(k)]) fitted.push_back(EquationSymbols[static_cast<size_t>(k)]);
    error = FillText(TranslateText("Fitting", "São necessárias pelo menos %1 linhas de dados para ajustar %1 parâmetros (%2); o perfil tem %3"), {IntToText(p), JoinNames(fitted), IntToText(m)});
    return TFitStatus::Refused;
  }

  // The equation compiled once for the whole fit; what the compiled form does not cover runs as scripts.
  result.Compiled = CompileModel();
  // One of four callbacks is chosen, by model kind and by whether the compiled form is available.
  TModelFunction callback = IsDifferentialModel
                                ? (result.Compiled ? CompiledDifferentialModelCallback : DifferentialModelCallback)
                                : (result.Compiled ? CompiledModelCallback : ModelCallback);
  // The solver's model and observations: scaled by sqrt(w) in a weighted fit.
  TWeightedModel weightedModel{callback, this, static_cast<size_t>(std::max(request.WeightColumn, 0)),
                               request.WeightsAreStandardErrors};
  TModelFunction fitCallback = weights.empty() ? callback : WeightedModelCallback;
  void* fitContext = weights.empty() ? static_cast<void*>(this) : static_cast<void*>(&weightedModel);
  std::vector<double> fitY = observedY;
  // Observed y is scaled by sqrt(w) row by row, to match WeightedModelCallback, so the solver
  // minimises Σ w (y - ŷ)².
  for (size_t i = 0; i < weights.size(); ++i) fitY[i] *= std::sqrt(weights[i]);
  result.Weights = weights;
  lm_control_struct control = FitControl;
  // With no budget in the request, the default grows with the number of fitted parameters: a fixed
  // amount times (p + 1).
  control.maxfev = request.MaxEvaluations > 0 ? request.MaxEvaluations : kDefaultEvaluationsPerParameter * (p + 1);
  result.IntegrationStep = IsDifferentialModel ? IntegrationStep : 0;
  result.IsDifferential = IsDifferentialModel;
  // The integration starts from x0 + min(y); the report gives that y(0).
  if (IsDifferentialModel) result.MinY = FInterpreter.GetAggregate("min(y)");
  TSolveProblem problem;
  problem.Names = EquationSymbols;
  problem.Fixed = fixed;
  problem.Bounds = bounds;
  problem.Rows = rows;
  problem.ObservedY = observedY;
  problem.FitY = fitY;
  problem.Weights = weights;
  problem.Model = callback;
  problem.Context = this;
  problem.FitModel = fitCallback;
  problem.FitContext = fitContext;
  problem.Control = control;
  problem.Search = request.StartSearch;
  // Marks the budget as the request's own, which stops an Auto search after a fit that ran it out.
  problem.OwnBudget = request.MaxEvaluations > 0;
  if (const TFitStatus solved = SolveFit(problem, progress, result, par, error); solved != TFitStatus::Ok) return solved;
  const lm_status_struct& status = result.SolverStatus;
  if (!result.Converged)
    result.Warning = FillText(TranslateText("Fitting", "O ajuste de '%1' parou sem convergir: %2 (%3 avaliações)"), {equation, FitOutcomeText(status.outcome), IntToText(status.nfev)});

  // The step check runs after the solve, at the final parameters, and it leaves the trajectory
  // back at the reported step.
  if (IsDifferentialModel) {
    std::string warning = IntegrationStepWarning(trajectory, binding, callback, par, result.ModelY, result.Residuals);
    if (!warning.empty()) result.Warnings.push_back(std::move(warning));
  }

  result.ParamValues = par;
  // A differential model reports every point of its trajectory; any other model reports one point
  // per data row, at that row's x.
  if (IsDifferentialModel) {
    for (int i = 0; i < FInterpreter.FTrajCount; ++i)
      result.Points.push_back({FInterpreter.FTrajTime[static_cast<size_t>(i)], FInterpreter.FTrajValue[static_cast<size_t>(i)], ""});
  } else {
    for (int r = 0; r < m; ++r)
      result.Points.push_back({rowValues[static_cast<size_t>(r)][static_cast<size_t>(xIndex)], result.ModelY[static_cast<size_t>(r)], ""});
  }

  // Report lines.
  parametros.push_back(equation);
  for (int k = 0; k < n; ++k)
    parametros.push_back("@" + EquationSymbols[static_cast<size_t>(k)] + " = " + RealToText(par[static_cast<size_t>(k)]));
  parametros.push_back("@R² = " + StatisticText(result.Statistics.R2));
  parametros.push_back("@" + TranslateText("Fitting", "R² (Ajustado)") + " = " + StatisticText(result.Statistics.R2Adjusted));
  parametros.push_back("@" + TranslateText("Fitting", "Erro Medio") + " = " + StatisticText(result.Statistics.MeanError));
  if (!result.Converged)
    parametros.push_back("@" + FillText(TranslateText("Fitting", "Convergência = não: %1 (%2 de %3 avaliações)"), {FitOutcomeText(status.outcome), IntToText(status.nfev), IntToText(result.MaxEvaluations)}));
  if (request.ExtendedReport)
    for (std::string& line : UncertaintyLines(result)) parametros.push_back(std::move(line));

  if (!request.BuildResultGrid) {
    resData.clear();
    return TFitStatus::Ok;
  }

  // The result grid, [row][column].
  int gridRows = std::max(m + 1, n + 15);
  int gridCols = 7;
  // A differential model needs one grid row per trajectory slot, plus the header, across columns 8
  // to 14.
  const int slots = IsDifferentialModel ? FInterpreter.FTrajCount : 0;
  if (IsDifferentialModel) {
    gridCols = 15;
    gridRows = std::max(gridRows, slots + 1);
  }
  // The residual of each row, after the columns above.
  const int residualColumn = request.ExtendedReport ? gridCols++ : -1;
  resData = EmptyGrid(gridRows, gridCols);
  // `cell` takes the column first, while the grid stores the row first.
  auto cell = [&](int col, int row) -> std::string& { return resData[static_cast<size_t>(row)][static_cast<size_t>(col)]; };
  cell(1, 0) = TranslateText("Fitting", "Dados");
  cell(2, 0) = TranslateText("Fitting", "Valores");
  cell(4, 0) = "X";
  cell(5, 0) = "Y";
  cell(6, 0) = TranslateText("Fitting", "Y (Modelo)");
  if (residualColumn >= 0) cell(residualColumn, 0) = TranslateText("Fitting", "Resíduo");
  cell(1, 1) = TranslateText("Fitting", "Equação");
  cell(2, 1) = equation;
  for (int k = 0; k < n; ++k) {
    cell(1, k + 2) = EquationSymbols[static_cast<size_t>(k)];
    cell(2, k + 2) = RealToText(par[static_cast<size_t>(k)]);
  }
  cell(1, n + 2) = "R²";
  cell(2, n + 2) = StatisticText(result.Statistics.R2);
  cell(1, n + 3) = TranslateText("Fitting", "R² (Ajustado)");
  cell(2, n + 3) = StatisticText(result.Statistics.R2Adjusted);
  cell(1, n + 4) = TranslateText("Fitting", "Erro Medio");
  cell(2, n + 4) = StatisticText(result.Statistics.MeanError);
  cell(1, n + 6) = TranslateText("Fitting", "Linhas");
  cell(2, n + 6) = IntToText(m);
  // Captions and interpreter keys are paired by index; the values are read from the aggregates
  // BindColumnAggregates stored.
  static const char* const kAggregateCaptions[8] = {"X(Max)", "X(Min)", "X(Avg)", "X(Sum)",
                                                    "Y(Max)", "Y(Min)", "Y(Avg)", "Y(Sum)"};
  static const char* const kAggregateKeys[8] = {"max(x)", "min(x)", "avg(x)", "sum(x)",
                                                "max(y)", "min(y)", "avg(y)", "sum(y)"};
  for (int i = 0; i < 8; ++i) {
    cell(1, n + 7 + i) = kAggregateCaptions[i];
    cell(2, n + 7 + i) = RealToText(FInterpreter.GetAggregate(kAggregateKeys[i]));
  }
  for (int r = 0; r < m; ++r) {
    cell(4, r + 1) = RealToText(rowValues[static_cast<size_t>(r)][static_cast<size_t>(xIndex)]);
    cell(5, r + 1) = RealToText(rowValues[static_cast<size_t>(r)][static_cast<size_t>(yIndex)]);
    cell(6, r + 1) = RealToText(result.ModelY[static_cast<size_t>(r)]);
    if (residualColumn >= 0) cell(residualColumn, r + 1) = RealToText(result.Residuals[static_cast<size_t>(r)]);
  }
  if (IsDifferentialModel) {
    // Taken after the model values above, so the columns describe the reported parameters.
    cell(8, 0) = "t (dt = " + RealToText(FInterpreter.FTrajStep) + ")";
    cell(9, 0) = "µ(t)";
    cell(10, 0) = "Y (x0 = " + RealToText(FInterpreter.FTrajParam) + ")";
    cell(11, 0) = "K1";
    cell(12, 0) = "K2";
    cell(13, 0) = "K3";
    cell(14, 0) = "K4";
    for (int i = 0; i < slots; ++i) {
      const size_t s = static_cast<size_t>(i);
      // Time, rate, value and the four K terms of slot i fill columns 8 to 14 in that order.
      const double values[7] = {FInterpreter.FTrajTime[s], FInterpreter.FTrajRate[s], FInterpreter.FTrajValue[s],
                                FInterpreter.FTrajK1[s],   FInterpreter.FTrajK2[s],   FInterpreter.FTrajK3[s],
                                FInterpreter.FTrajK4[s]};
      for (int c = 0; c < 7; ++c) cell(8 + c, i + 1) = RealToText(values[c]);
    }
  }
  return TFitStatus::Ok;
}

std::string ParameterErrorLine(const std::string& name, bool fixed, bool onBound, const std::optional<double>& stdError,
                               const std::optional<std::pair<double, double>>& ci95) {
  // A fixed parameter's line says so even when its value also lies on a bound, because that test
  // comes first.
  if (fixed) return FillText(TranslateText("Fitting", "Erro padrão de %1 = fixo; IC 95% = fixo"), {name});
  if (onBound) return FillText(TranslateText("Fitting", "Erro padrão de %1 = no limite; IC 95% = no limite"), {name});
  return FillText(TranslateText("Fitting", "Erro padrão de %1 = %2; IC 95% = %3"),
                  {name, FigureText(stdError),
                   ci95 ? "[" + RealToText(ci95->first) + ", " + RealToText(ci95->second) + "]"
                        : TranslateText("Fitting", kUndefinedStatistic)});
}

// This applies only to a differential fit that has an x0. Its value and interval are moved by
// min(y), while the standard error stays as it is because the shift is a constant. For example, x0
// = 2 with min(y) = 0.5 gives y(0) = 2.5.
std::optional<TInitialValue> InitialValue(const TFitResult& fit) {
  if (!fit.IsDifferential) return std::nullopt;
  const auto at = std::find(fit.ParamNames.begin(), fit.ParamNames.end(), "x0");
  const size_t k = static_cast<size_t>(at - fit.ParamNames.begin());
  // The index is checked against both the name list and the value list before it is used.
  if (at == fit.ParamNames.end() || k >= fit.ParamValues.size()) return std::nullopt;
  TInitialValue initial;
  initial.MinY = fit.MinY;
  initial.Value = fit.ParamValues[k] + fit.MinY;
  initial.Fixed = k < fit.ParamFixed.size() && fit.ParamFixed[k];
  initial.OnBound = k < fit.ParamOnBound.size() && fit.ParamOnBound[k];
  if (k < fit.Uncertainty.StdError.size()) initial.StdError = fit.Uncertainty.StdError[k];
  if (k < fit.Uncertainty.Ci95.size() && fit.Uncertainty.Ci95[k])
    initial.Ci95 = std::pair{fit.Uncertainty.Ci95[k]->first + fit.MinY, fit.Uncertainty.Ci95[k]->second + fit.MinY};
  return initial;
}

std::string InitialValueLine(const TInitialValue& initial) {
  return FillText(TranslateText("Fitting", "y(0) = x0 + min(y) = %1 (min(y) = %2); %3"),
                  {RealToText(initial.Value), RealToText(initial.MinY),
                   ParameterErrorLine("y(0)", initial.Fixed, initial.OnBound, initial.StdError, initial.Ci95)});
}

// Each list is indexed with a bounds check, so a shorter list gives "not fixed", "not on a bound"
// and an undefined figure instead of reading past its end.
std::vector<std::string> UncertaintyLines(const TFitResult& result) {
  std::vector<std::string> lines;
  const TParameterUncertainty& u = result.Uncertainty;
  for (size_t k = 0; k < result.ParamNames.size(); ++k)
    lines.push_back("@" + ParameterErrorLine(result.ParamNames[k], k < result.ParamFixed.size() && result.ParamFixed[k],
                                             k < result.ParamOnBound.size() && result.ParamOnBound[k],
                                             k < u.StdError.size() ? u.StdError[k] : std::nullopt,
                                             k < u.Ci95.size() ? u.Ci95[k] : std::nullopt));
  if (const std::optional<TInitialValue> initial = InitialValue(result)) lines.push_back("@" + InitialValueLine(*initial));
  lines.push_back("@" + TranslateText("Fitting", "Soma dos quadrados") + " = " + RealToText(result.Sse));
  lines.push_back("@RMSE = " + FigureText(result.Criteria.Rmse));
  lines.push_back("@AIC = " + FigureText(result.Criteria.Aic));
  lines.push_back("@AICc = " + FigureText(result.Criteria.Aicc));
  lines.push_back("@BIC = " + FigureText(result.Criteria.Bic));
  if (result.Searched) {
    std::string start;
    // The start values are listed only when a search ran, with every parameter in order.
    for (size_t k = 0; k < result.ParamNames.size() && k < result.Start.size(); ++k)
      start += (k ? ", " : "") + result.ParamNames[k] + " = " + RealToText(result.Start[k]);
    // An unchanged start means the search found nothing better than the fit from the given start.
    lines.push_back(result.Start == result.GivenStart
                        ? "@" + FillText(TranslateText("Fitting", "Valores iniciais = procurados; nenhum deu ajuste melhor que os dados (%1)"), {start})
                        : "@" + FillText(TranslateText("Fitting", "Valores iniciais = procurados; o melhor ajuste partiu de %1"), {start}));
  }
  for (const std::string& warning : result.Warnings) lines.push_back("@" + FillText(TranslateText("Fitting", "Aviso: %1"), {warning}));
  return lines;
}

TFitReport TFitEngine::RunFit(const TFitRequest& request, const TFitProgress& progress) {
  TFitReport report;
  report.ModelSeries = request.SeriesIndex;
  report.ComparisonSeries = request.ComparisonSeriesIndex;
  // The guard is created before any run and lives until RunFit returns.
  TDedupedRun dedup(FInterpreter);
  const bool withComparison = !request.CompareEquation.empty();
  std::set<std::string> matchedStarts;

  // Evaluation errors from either equation become a Failed status with a message naming the
  // equation; other exception types pass through.
  auto runGuarded = [&](const std::string& equation, TFitResult& result, std::vector<std::string>& lines,
                        std::vector<std::vector<std::string>>& grid, std::string& error) {
    try {
      // The set of matched names is passed only when there is a comparison, which makes RunOne
      // tolerate names its own equation lacks.
      return RunOne(request, equation, progress, result, lines, grid, error, withComparison ? &matchedStarts : nullptr);
    } catch (const InterpreterError& e) {
      error = FillText(TranslateText("Fitting", "Erro ao avaliar a equação '%1': %2"), {equation, e.what()});
    } catch (const std::domain_error&) {
      error = FillText(TranslateText("Fitting", "O ajuste de '%1' falhou: um parâmetro deixou de ter valor finito"), {equation});
    }
    return TFitStatus::Failed;
  };

  // An equation that does not read as a whole is refused before anything runs.
  std::string problem = EquationSyntaxProblem(request.Equation);
  if (problem.empty() && withComparison) {
    problem = EquationSyntaxProblem(request.CompareEquation);
    if (!problem.empty()) problem = FillText(TranslateText("Fitting", "Comparação: %1"), {problem});
  }
  if (!problem.empty()) {
    report.Status = TFitStatus::Refused;
    report.Error = problem;
    return report;
  }

  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> grid;
  report.Status = runGuarded(request.Equation, report.Main, lines, grid, report.Error);
  // A main fit that is not Ok ends the run; the comparison is never attempted.
  if (report.Status != TFitStatus::Ok) return report;
  AddReviewWarnings(request, request.Equation, report.Main);
  for (const std::string& w : report.Main.Warnings) report.Warnings.push_back(w);
  report.Converged = report.Main.Converged;
  report.Parametros = std::move(lines);
  report.ResData = std::move(grid);

  if (withComparison) {
    std::vector<std::string> compareLines;
    std::vector<std::vector<std::string>> compareGrid;
    std::string error;
    TFitStatus status = runGuarded(request.CompareEquation, report.Comparison, compareLines, compareGrid, error);
    // A cancelled comparison returns a new report, dropping the main fit's results as well.
    if (status == TFitStatus::Cancelled) {
      TFitReport cancelled;
      cancelled.Status = status;
      cancelled.Error = error;
      return cancelled;
    }
    if (status != TFitStatus::Ok) {
      report.Status = status;
      report.Error = FillText(TranslateText("Fitting", "Comparação: %1"), {error});
      return report;
    }
    // Start values, fixed names and bounds must each be matched by at least one of the two
    // equations; the first unmatched name refuses the whole report.
    for (const auto& [name, value] : request.StartValues) {
      if (matchedStarts.count(name)) continue;
      TFitReport refused;
      refused.Status = TFitStatus::Refused;
      refused.Error = FillText(TranslateText("Fitting", "Valor inicial para um parâmetro que nenhuma das equações tem: '%1'"), {name});
      return refused;
    }
    for (const std::string& name : request.Fixed) {
      if (matchedStarts.count(name)) continue;
      TFitReport refused;
      refused.Status = TFitStatus::Refused;
      refused.Error = FillText(TranslateText("Fitting", "Parâmetro fixo que nenhuma das equações tem: '%1'"), {name});
      return refused;
    }
    for (const auto& [name, b] : request.Bounds) {
      if (matchedStarts.count(name)) continue;
      TFitReport refused;
      refused.Status = TFitStatus::Refused;
      refused.Error = FillText(TranslateText("Fitting", "Limites para um parâmetro que nenhuma das equações tem: '%1'"), {name});
      return refused;
    }
    report.HasComparison = true;
    AddReviewWarnings(request, request.CompareEquation, report.Comparison);
    for (const std::string& w : report.Comparison.Warnings) report.Warnings.push_back(FillText(TranslateText("Fitting", "Comparação: %1"), {w}));
    report.Converged = report.Converged && report.Comparison.Converged;
    // The comparison's report lines follow the main ones, while its grid replaces the main grid.
    report.Parametros.insert(report.Parametros.end(), compareLines.begin(), compareLines.end());
    report.ResData = std::move(compareGrid);
  }
  return report;
}

void TFitEngine::BindColumnAggregates(const std::vector<std::vector<double>>& rowValues, int columns) {
  // The aggregate list as group_values builds it ("max(s)", "min(s)", "sum(s)", "avg(s)" with their
  // number texts), computed here on the numbers rather than on one joined text per column.
  FInterpreter.AddAggregates("", "");
  if (rowValues.empty()) return;
  // Only columns that also have a symbol are aggregated; columns whose symbol is empty are skipped
  // below.
  const int bound = std::min(columns, static_cast<int>(MapperSymbols.size()));
  for (int c = 0; c < bound; ++c) {
    const std::string& symbol = MapperSymbols[static_cast<size_t>(c)];
    if (symbol.empty()) continue;
    // Values are accumulated in long double. For example, with symbol x and values 1, 3, 2, the
    // texts are max 3, min 1, sum 6 and avg 2.
    long double maximum = rowValues[0][static_cast<size_t>(c)], minimum = maximum, sum = 0;
    for (const auto& row : rowValues) {
      const long double v = row[static_cast<size_t>(c)];
      if (v > maximum) maximum = v;
      if (v < minimum) minimum = v;
      sum += v;
    }
    const long double count = static_cast<long double>(rowValues.size());
    const std::string texts[] = {RealToText(static_cast<double>(maximum)), RealToText(static_cast<double>(minimum)),
                                 RealToText(static_cast<double>(sum)), RealToText(static_cast<double>(sum / count))};
    const char* const keys[] = {"max(", "min(", "sum(", "avg("};
    for (int k = 0; k < 4; ++k) {
      // Entries are stored in pairs, the key "max(x)" followed by its number as text, in the order
      // max, min, sum, avg.
      FInterpreter.FAggregates.push_back(keys[k] + symbol + ")");
      FInterpreter.FAggregates.push_back(texts[k]);
    }
  }
}
