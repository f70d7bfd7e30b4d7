// The fit run: data binding, parameter discovery, the solver, and the report lines and grid.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dedupinghost.h"
#include "equationcheck.h"
#include "fitengine.h"
#include "value.h"

const std::vector<std::string>& DefaultSymbols() {
  static const std::vector<std::string> symbols = {"x", "y", "z", "w", "t", "r", "q", "k", "l", "m", "n", "p", "s",
                                                   "v", "j", "h", "g", "f", "d", "c", "a", "b", "c", "e", "i"};
  return symbols;
}

std::vector<std::string> DefaultSymbolsFor(int columnCount) {
  std::vector<std::string> symbols(static_cast<size_t>(std::max(columnCount, 0)));
  for (size_t i = 0; i < symbols.size() && i < DefaultSymbols().size(); ++i) symbols[i] = DefaultSymbols()[i];
  return symbols;
}

bool AxisColumnIndex(const std::string& caption, int& index) {
  std::string number = caption.substr(0, caption.find(' '));
  try {
    int n = TextToInt(number);
    if (n < 1) return false;
    index = n - 1;
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

std::string RewriteBrackets(const std::string& equation) {
  std::string s = equation;
  for (char& c : s) {
    if (c == '[' || c == '{') c = '(';
    else if (c == ']' || c == '}') c = ')';
  }
  return s;
}

bool TableToNumbers(const TDataTable& table, std::vector<std::vector<double>>& values, std::string& error) {
  values.clear();
  const size_t cols = table.Columns.size();
  for (size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& cells = table.Rows[r];
    if (cells.size() < cols) {
      error = "A linha " + IntToText(int64_t(r) + 1) + " tem " + IntToText(int64_t(cells.size())) + " valores; são esperados " +
              IntToText(int64_t(cols));
      return false;
    }
    std::vector<double> row(cols);
    for (size_t c = 0; c < cols; ++c) {
      try {
        row[c] = static_cast<double>(TextToReal(cells[c]));
      } catch (const ConversionError&) {
        error = "Valor não numérico na linha " + IntToText(int64_t(r) + 1) + ", coluna " + IntToText(int64_t(c) + 1) +
                " (" + table.Columns[c] + "): '" + cells[c] + "'";
        return false;
      }
      if (!std::isfinite(row[c])) {
        error = "Valor fora do alcance na linha " + IntToText(int64_t(r) + 1) + ", coluna " + IntToText(int64_t(c) + 1) +
                " (" + table.Columns[c] + "): '" + cells[c] + "'";
        return false;
      }
    }
    values.push_back(std::move(row));
  }
  return true;
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Frees the interpreter's trajectory when the run ends, however it ends.
class TrajectoryGuard {
 public:
  explicit TrajectoryGuard(TActionInterpreter& interpreter) : FInterpreter(interpreter) {}
  ~TrajectoryGuard() {
    if (FAllocated) FInterpreter.FreeTrajectory();
  }
  void Alloc(int rows, double step) {
    FInterpreter.AllocTrajectory(rows, step);
    FAllocated = true;
  }

 private:
  TActionInterpreter& FInterpreter;
  bool FAllocated = false;
};

// A grid of empty cells, [row][column].
std::vector<std::vector<std::string>> EmptyGrid(int rows, int cols) {
  return std::vector<std::vector<std::string>>(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols)));
}

}  // namespace

TFitStatus TFitEngine::RunOne(const TFitRequest& request, const std::string& equation, const TFitProgress& progress,
                              TFitResult& result, std::vector<std::string>& parametros,
                              std::vector<std::vector<std::string>>& resData, std::string& error,
                              std::set<std::string>* matchedStarts) {
  result = TFitResult{};
  result.Equation = equation;

  // Data rows and the X and Y columns.
  std::vector<std::vector<double>> rowValues;
  if (!TableToNumbers(request.Data, rowValues, error)) return TFitStatus::Refused;
  const int m = static_cast<int>(rowValues.size());
  const int cols = static_cast<int>(request.Data.Columns.size());
  if (cols == 0 || m == 0) {
    error = "O perfil de dados está vazio";
    return TFitStatus::Refused;
  }
  int xIndex = request.XColumn, yIndex = request.YColumn;
  if (!request.XAxisCaption.empty() && !AxisColumnIndex(request.XAxisCaption, xIndex)) {
    error = "O eixo X não indica uma coluna: '" + request.XAxisCaption + "'";
    return TFitStatus::Refused;
  }
  if (!request.YAxisCaption.empty() && !AxisColumnIndex(request.YAxisCaption, yIndex)) {
    error = "O eixo Y não indica uma coluna: '" + request.YAxisCaption + "'";
    return TFitStatus::Refused;
  }
  if (xIndex < 0 || xIndex >= cols || yIndex < 0 || yIndex >= cols) {
    error = "As colunas dos eixos X (" + IntToText(xIndex + 1) + ") e Y (" + IntToText(yIndex + 1) +
            ") devem estar entre 1 e " + IntToText(cols);
    return TFitStatus::Refused;
  }
  DataRowCount = m;
  DataColumnCount = cols;
  MapperSymbols = request.Symbols.empty() ? DefaultSymbolsFor(cols) : request.Symbols;
  MapperSymbols.resize(static_cast<size_t>(cols));
  std::vector<const double*> rows(static_cast<size_t>(m));
  std::vector<double> observedY(static_cast<size_t>(m));
  for (int r = 0; r < m; ++r) {
    rows[static_cast<size_t>(r)] = rowValues[static_cast<size_t>(r)].data();
    observedY[static_cast<size_t>(r)] = rowValues[static_cast<size_t>(r)][static_cast<size_t>(yIndex)];
  }

  // Each mapped column's max, min, sum and average, under its symbol.
  BindColumnAggregates(rowValues, cols);

  // The equation: brackets as parentheses, and "y'" marks a differential model.
  IsDifferentialModel = RewriteBrackets(equation).find("y'") != std::string::npos;
  ModelEquation = ModelText(equation);

  FInterpreter.ClearVariables();
  ListModelParams(ModelEquation);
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
  if (n == 0) {
    error = "A equação não tem parâmetros a ajustar: '" + equation + "'";
    return TFitStatus::Refused;
  }
  if (m < n) {
    error = "São necessárias pelo menos " + IntToText(n) + " linhas de dados para ajustar " + IntToText(n) +
            " parâmetros (" + JoinNames(EquationSymbols) + "); o perfil tem " + IntToText(m);
    return TFitStatus::Refused;
  }

  TrajectoryGuard trajectory(FInterpreter);
  if (IsDifferentialModel) {
    // Row times index the trajectory, which covers 0 .. rows-1 in steps of IntegrationStep.
    const int slots = static_cast<int>((m - 1) / IntegrationStep + 1);
    for (int r = 0; r < m; ++r) {
      const double t = rowValues[static_cast<size_t>(r)][0];
      if (!(t >= 0) || std::trunc(t / IntegrationStep) >= slots) {
        error = "Linha " + IntToText(r + 1) + ": o tempo " + RealToText(t) +
                " (primeira coluna) fica fora da integração, que vai de 0 a " + IntToText(m - 1) +
                " (número de linhas menos 1)";
        return TFitStatus::Refused;
      }
    }
    trajectory.Alloc(m, IntegrationStep);
    TrajectoryCached = false;
  }

  // Starting values: 1.0 unless the request names the parameter.
  std::vector<double> par(static_cast<size_t>(n), 1.0);
  for (const auto& [name, value] : request.StartValues) {
    auto it = std::find(EquationSymbols.begin(), EquationSymbols.end(), name);
    if (it == EquationSymbols.end() && matchedStarts) continue;
    if (it == EquationSymbols.end()) {
      error = "Valor inicial para um parâmetro que a equação não tem: '" + name + "' (parâmetros: " +
              JoinNames(EquationSymbols) + ")";
      return TFitStatus::Refused;
    }
    if (!std::isfinite(value)) {
      error = "Valor inicial inválido para '" + name + "'";
      return TFitStatus::Refused;
    }
    par[static_cast<size_t>(it - EquationSymbols.begin())] = value;
    if (matchedStarts) matchedStarts->insert(name);
  }

  // The equation compiled once for the whole fit; what the compiled form does not cover runs as scripts.
  result.Compiled = CompileModel();
  TModelFunction callback = IsDifferentialModel
                                ? (result.Compiled ? CompiledDifferentialModelCallback : DifferentialModelCallback)
                                : (result.Compiled ? CompiledModelCallback : ModelCallback);
  lm_control_struct control = FitControl;
  control.maxfev = request.MaxEvaluations > 0 ? request.MaxEvaluations : kDefaultEvaluationsPerParameter * (n + 1);
  result.MaxEvaluations = control.maxfev;
  FitCurve(n, par.data(), m, rows.data(), observedY.data(), callback, this, control, result.SolverStatus, progress);
  const lm_status_struct& status = result.SolverStatus;
  if (status.userbreak) {
    error = "Ajuste cancelado";
    return TFitStatus::Cancelled;
  }
  if (status.outcome == 0 || status.outcome < 0) {
    error = "O ajuste falhou: " + FitOutcomeText(status.outcome);
    return TFitStatus::Failed;
  }
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(par[static_cast<size_t>(k)])) {
      error = "O ajuste falhou: o parâmetro " + EquationSymbols[static_cast<size_t>(k)] + " não tem valor finito";
      return TFitStatus::Failed;
    }
  }
  result.Converged = FitOutcomeConverged(status.outcome);
  if (!result.Converged)
    result.Warning = "O ajuste de '" + equation + "' parou sem convergir: " + FitOutcomeText(status.outcome) + " (" +
                     IntToText(status.nfev) + " avaliações)";

  // Model values at the solution, and the model line.
  result.ParamNames = EquationSymbols;
  result.ParamValues = par;
  result.IsDifferential = IsDifferentialModel;
  result.ModelY.resize(static_cast<size_t>(m));
  for (int r = 0; r < m; ++r) result.ModelY[static_cast<size_t>(r)] = callback(rows[static_cast<size_t>(r)], par.data(), this);
  if (IsDifferentialModel) {
    for (int i = 0; i < FInterpreter.FTrajCount; ++i)
      result.Points.push_back({FInterpreter.FTrajTime[static_cast<size_t>(i)], FInterpreter.FTrajValue[static_cast<size_t>(i)], ""});
  } else {
    for (int r = 0; r < m; ++r)
      result.Points.push_back({rowValues[static_cast<size_t>(r)][static_cast<size_t>(xIndex)], result.ModelY[static_cast<size_t>(r)], ""});
  }
  result.Statistics = FitStatistics(observedY.data(), result.ModelY.data(), m, n);

  // Report lines.
  parametros.push_back(equation);
  for (int k = 0; k < n; ++k)
    parametros.push_back("@" + EquationSymbols[static_cast<size_t>(k)] + " = " + RealToText(par[static_cast<size_t>(k)]));
  parametros.push_back("@R² = " + StatisticText(result.Statistics.R2));
  parametros.push_back("@R² (Ajustado) = " + StatisticText(result.Statistics.R2Adjusted));
  parametros.push_back("@Erro Medio = " + StatisticText(result.Statistics.MeanError));
  if (!result.Converged)
    parametros.push_back("@Convergência = não: " + FitOutcomeText(status.outcome) + " (" + IntToText(status.nfev) +
                         " de " + IntToText(result.MaxEvaluations) + " avaliações)");

  if (!request.BuildResultGrid) {
    resData.clear();
    return TFitStatus::Ok;
  }

  // The result grid, [row][column].
  int gridRows = std::max(m + 1, n + 15);
  int gridCols = 7;
  const int slots = IsDifferentialModel ? FInterpreter.FTrajCount : 0;
  if (IsDifferentialModel) {
    gridCols = 15;
    gridRows = std::max(gridRows, slots + 1);
  }
  resData = EmptyGrid(gridRows, gridCols);
  auto cell = [&](int col, int row) -> std::string& { return resData[static_cast<size_t>(row)][static_cast<size_t>(col)]; };
  cell(1, 0) = "Dados";
  cell(2, 0) = "Valores";
  cell(4, 0) = "X";
  cell(5, 0) = "Y";
  cell(6, 0) = "Y (Modelo)";
  cell(1, 1) = "Equação";
  cell(2, 1) = equation;
  for (int k = 0; k < n; ++k) {
    cell(1, k + 2) = EquationSymbols[static_cast<size_t>(k)];
    cell(2, k + 2) = RealToText(par[static_cast<size_t>(k)]);
  }
  cell(1, n + 2) = "R²";
  cell(2, n + 2) = StatisticText(result.Statistics.R2);
  cell(1, n + 3) = "R² (Ajustado)";
  cell(2, n + 3) = StatisticText(result.Statistics.R2Adjusted);
  cell(1, n + 4) = "Erro Medio";
  cell(2, n + 4) = StatisticText(result.Statistics.MeanError);
  cell(1, n + 6) = "Linhas";
  cell(2, n + 6) = IntToText(m);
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
      const double values[7] = {FInterpreter.FTrajTime[s], FInterpreter.FTrajRate[s], FInterpreter.FTrajValue[s],
                                FInterpreter.FTrajK1[s],   FInterpreter.FTrajK2[s],   FInterpreter.FTrajK3[s],
                                FInterpreter.FTrajK4[s]};
      for (int c = 0; c < 7; ++c) cell(8 + c, i + 1) = RealToText(values[c]);
    }
  }
  return TFitStatus::Ok;
}

TFitReport TFitEngine::RunFit(const TFitRequest& request, const TFitProgress& progress) {
  TFitReport report;
  report.ModelSeries = request.SeriesIndex;
  report.ComparisonSeries = request.ComparisonSeriesIndex;
  TDedupedRun dedup(FInterpreter);
  const bool withComparison = !request.CompareEquation.empty();
  std::set<std::string> matchedStarts;

  auto runGuarded = [&](const std::string& equation, TFitResult& result, std::vector<std::string>& lines,
                        std::vector<std::vector<std::string>>& grid, std::string& error) {
    try {
      return RunOne(request, equation, progress, result, lines, grid, error, withComparison ? &matchedStarts : nullptr);
    } catch (const InterpreterError& e) {
      error = std::string("Erro ao avaliar a equação '") + equation + "': " + e.what();
    } catch (const std::domain_error&) {
      error = "O ajuste de '" + equation + "' falhou: um parâmetro deixou de ter valor finito";
    }
    return TFitStatus::Failed;
  };

  // An equation that does not read as a whole is refused before anything runs.
  std::string problem = EquationSyntaxProblem(request.Equation);
  if (problem.empty() && withComparison) {
    problem = EquationSyntaxProblem(request.CompareEquation);
    if (!problem.empty()) problem = "Comparação: " + problem;
  }
  if (!problem.empty()) {
    report.Status = TFitStatus::Refused;
    report.Error = problem;
    return report;
  }

  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> grid;
  report.Status = runGuarded(request.Equation, report.Main, lines, grid, report.Error);
  if (report.Status != TFitStatus::Ok) return report;
  if (!report.Main.Warning.empty()) report.Warnings.push_back(report.Main.Warning);
  report.Converged = report.Main.Converged;
  report.Parametros = std::move(lines);
  report.ResData = std::move(grid);

  if (withComparison) {
    std::vector<std::string> compareLines;
    std::vector<std::vector<std::string>> compareGrid;
    std::string error;
    TFitStatus status = runGuarded(request.CompareEquation, report.Comparison, compareLines, compareGrid, error);
    if (status == TFitStatus::Cancelled) {
      TFitReport cancelled;
      cancelled.Status = status;
      cancelled.Error = error;
      return cancelled;
    }
    if (status != TFitStatus::Ok) {
      report.Status = status;
      report.Error = "Comparação: " + error;
      return report;
    }
    for (const auto& [name, value] : request.StartValues) {
      if (matchedStarts.count(name)) continue;
      TFitReport refused;
      refused.Status = TFitStatus::Refused;
      refused.Error = "Valor inicial para um parâmetro que nenhuma das equações tem: '" + name + "'";
      return refused;
    }
    report.HasComparison = true;
    if (!report.Comparison.Warning.empty()) report.Warnings.push_back(report.Comparison.Warning);
    report.Converged = report.Converged && report.Comparison.Converged;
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
  const int bound = std::min(columns, static_cast<int>(MapperSymbols.size()));
  for (int c = 0; c < bound; ++c) {
    const std::string& symbol = MapperSymbols[static_cast<size_t>(c)];
    if (symbol.empty()) continue;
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
      FInterpreter.FAggregates.push_back(keys[k] + symbol + ")");
      FInterpreter.FAggregates.push_back(texts[k]);
    }
  }
}
