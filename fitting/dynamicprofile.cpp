// Dynamic profiles: a second profile turned, row by row, into rate factors that dyn reads.
#include <algorithm>

#include "dedupinghost.h"
#include "equationcheck.h"
#include "fitengine.h"
#include "value.h"
#include "messagetext.h"

void TFitEngine::ClearDynamicProfile() { FInterpreter.ClearPoints(); }

void TFitEngine::BindProfileEquation(const std::vector<std::vector<double>>& rowValues,
                                     const std::vector<std::string>& symbols, const std::string& equation) {
  const int cols = rowValues.empty() ? 0 : static_cast<int>(rowValues[0].size());
  MapperSymbols = symbols;
  DataColumnCount = cols;
  DataRowCount = static_cast<int>(rowValues.size());
  BindColumnAggregates(rowValues, cols);
  ModelEquation = ModelText(equation);
  FInterpreter.ClearVariables();
  ListModelParams(ModelEquation);
  FitParamCount = static_cast<int>(EquationSymbols.size());
}

TDynamicProfileResult TFitEngine::PrepareDynamicProfile(const TDynamicProfileRequest& request) {
  TDynamicProfileResult result;
  TDedupedRun dedup(FInterpreter);

  std::vector<std::vector<double>> rowValues;
  if (!TableToNumbers(request.Data, rowValues, result.Error)) return result;
  const int m = static_cast<int>(rowValues.size());
  const int cols = static_cast<int>(request.Data.Columns.size());
  if (cols == 0 || m == 0) {
    result.Error = TranslateText("Fitting", "O perfil dinâmico está vazio");
    return result;
  }
  int yIndex = request.YColumn;
  if (!request.YAxisCaption.empty() && !AxisColumnIndex(request.YAxisCaption, yIndex)) {
    result.Error = FillText(TranslateText("Fitting", "O eixo Y não indica uma coluna: '%1'"), {request.YAxisCaption});
    return result;
  }
  if (yIndex < 0 || yIndex >= cols) {
    result.Error = FillText(TranslateText("Fitting", "A coluna Y (%1) do perfil dinâmico deve estar entre 1 e %2"), {IntToText(yIndex + 1), IntToText(cols)});
    return result;
  }

  // An equation that does not read as a whole would rate every row with whatever part of it ran.
  const std::vector<std::string> symbols = request.Symbols.empty() ? DefaultSymbolsFor(cols) : request.Symbols;
  TEquationReview review = ReviewEquation(request.ProfileEquation, symbols, request.Data.Columns);
  if (!review.SyntaxError.empty()) {
    FInterpreter.ClearPoints();
    result.Error = FillText(TranslateText("Fitting", "A equação do perfil dinâmico '%1' não foi usada."), {request.ProfileEquation}) + "\n\n" + review.SyntaxError;
    return result;
  }
  result.Warnings = std::move(review.Warnings);

  // The profile equation is evaluated like a primary model, with the fitted profile's symbols
  // assigned by position to the dynamic profile's columns. A column without a symbol binds nothing;
  // a symbol without a column is left alone.
  const std::string savedEquation = ModelEquation;
  const std::vector<std::string> savedSymbols = MapperSymbols;
  const int savedColumns = DataColumnCount;

  bool ok = true;
  try {
    BindProfileEquation(rowValues, symbols, request.ProfileEquation);
    std::vector<double> par(EquationSymbols.size(), 1.0);
    for (size_t k = 0; k < par.size(); ++k)
      if (const auto given = request.ParameterValues.find(EquationSymbols[k]); given != request.ParameterValues.end())
        par[k] = given->second;
    FInterpreter.ClearPoints();
    for (int r = 0; r < m; ++r) {
      const auto& row = rowValues[static_cast<size_t>(r)];
      const double v = EvaluateModel(row.data(), par.data());
      FInterpreter.AddPoint(row[0], v);
      result.Rates.emplace_back(row[0], v);
      result.Points.push_back({row[0], row[static_cast<size_t>(yIndex)], RealToText(v)});
    }
  } catch (const InterpreterError& e) {
    // A half-loaded profile would scale later integrations wrongly: load none.
    FInterpreter.ClearPoints();
    result.Error = FillText(TranslateText("Fitting", "Erro ao avaliar a equação do perfil dinâmico '%1': %2"), {request.ProfileEquation, e.what()});
    result.Points.clear();
    result.Rates.clear();
    ok = false;
  }

  ModelEquation = savedEquation;
  MapperSymbols = savedSymbols;
  DataColumnCount = savedColumns;
  FInterpreter.AddAggregates("", "");
  result.Ok = ok;
  return result;
}
