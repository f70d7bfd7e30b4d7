// Checks of a finished fit that turn results which look normal but are not into warnings.
#include "diagnostics.h"
#include "messagetext.h"

#include <cmath>

namespace {

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Before the last name the separator is the translated conjunction with a space on each side,
    // and ", " elsewhere, so {a, b, c} gives 'a', 'b' e 'c' and a single name is just quoted.
    if (i > 0) text += i + 1 == names.size() ? " " + TranslateText("Fitting", "e") + " " : ", ";
    text += "'" + names[i] + "'";
  }
  return text;
}

}  // namespace

bool IsFailureSentinel(double value) {
  const double magnitude = std::abs(value);
  // The test is exact equality on the magnitude, so both signs count. A model that happens to
  // compute exactly 1e20 or 1e38 is also treated as a failure value.
  return magnitude == 1e20 || magnitude == 1e38;
}

std::vector<std::string> DiagnoseFit(const TFitDiagnosticInput& input) {
  std::vector<std::string> warnings;
  if (!input.Converged) {
    warnings.push_back(FillText(TranslateText("Fitting", "O ajuste não convergiu: parou no limite de %1 avaliações. Os valores são os do último passo, não os de um ótimo."), {std::to_string(input.MaxEvaluations)}));
  }

  // A parameter that ends where it started (to rounding) was not moved by the solver: its value is
  // the start, not an estimate.
  std::vector<std::string> unmoved;
  // The loop stops at the shortest of the three vectors, so a parameter missing from Start or
  // Values is never checked.
  for (size_t k = 0; k < input.Names.size() && k < input.Start.size() && k < input.Values.size(); ++k) {
    // The tolerance is relative to the start. A start of 2.0 with a result of 2.0 + 1e-13 gives
    // 1e-13 ≤ 2e-12, so it counts as unmoved. A start of 0 gives a tolerance of 0, so only an
    // exact 0 counts.
    if (std::abs(input.Values[k] - input.Start[k]) <= 1e-12 * std::abs(input.Start[k])) unmoved.push_back(input.Names[k]);
  }
  // One name takes the singular message and two or more take the plural. With none, nothing is
  // added.
  if (unmoved.size() == 1) {
    warnings.push_back(FillText(TranslateText("Fitting", "O parâmetro %1 não saiu do valor inicial: o ajuste não o estimou."), {NameList(unmoved)}));
  } else if (!unmoved.empty()) {
    warnings.push_back(FillText(TranslateText("Fitting", "Os parâmetros %1 não saíram dos valores iniciais: o ajuste não os estimou."), {NameList(unmoved)}));
  }

  // An absent R² is not checked. The threshold sits just below 0, so a value like -1e-12 from
  // rounding is not reported.
  if (input.R2 && *input.R2 < kNegativeR2) {
    warnings.push_back(TranslateText("Fitting", "R² negativo: o modelo ajusta os dados pior do que a média de y."));
  }

  // Only the first bad row is reported, with a 1-based row number. The break stops after it, so
  // one warning stands for any number of bad rows.
  for (size_t i = 0; i < input.ModelY.size(); ++i) {
    const double v = input.ModelY[i];
    if (!std::isfinite(v) || IsFailureSentinel(v)) {
      warnings.push_back(FillText(TranslateText("Fitting", "Na linha %1, o modelo dá um valor de estouro ou de divisão "
                                                           "por zero na solução; confira o domínio das funções da "
                                                           "equação."),
                                  {std::to_string(i + 1)}));
      break;
    }
  }
  return warnings;
}

std::string UndefinedFiguresWarning(const TFitStatistics& statistics, const TInformationCriteria& criteria,
                                    const std::vector<double>& y, const std::vector<double>& residuals, int p) {
  // m is the number of observed rows. The causes below compare it with p.
  const int m = static_cast<int>(y.size());
  bool varies = false, exact = true;
  // y varies when any value differs from the first. On an empty y the loop never runs, so front()
  // is never called and varies stays false.
  for (double v : y) varies = varies || v != y.front();
  // Every residual must be exactly 0. An empty residual vector leaves exact true.
  for (double r : residuals) exact = exact && r == 0;
  // Too few rows once m - p - 2 ≤ 0. For example, m = 4 and p = 2 gives 0, which is too few.
  const bool fewRows = m - p - 2 <= 0;
  std::vector<std::string> names;
  bool fewRowsWhy = false, constantWhy = false, exactWhy = false, rangeWhy = false;
  // Each figure without a value, and whether a known cause explains it.
  auto figure = [&](const std::optional<double>& value, const std::string& name, bool byFewRows, bool byConstant,
                    bool byExact) {
    // A figure that has a value adds nothing.
    if (value) return;
    names.push_back(name);
    fewRowsWhy = fewRowsWhy || byFewRows;
    constantWhy = constantWhy || byConstant;
    exactWhy = exactWhy || byExact;
    // A missing figure for which none of its known causes holds is put down to the double range.
    // For example, a missing AIC with m = 3 and nonzero residuals lands here.
    rangeWhy = rangeWhy || !(byFewRows || byConstant || byExact);
  };
  figure(statistics.R2, "R²", false, !varies, false);
  // The adjusted R² needs m - p - 1 > 0. For example, m = 3 and p = 2 gives 0, so that case is
  // blamed on too few rows.
  figure(statistics.R2Adjusted, TranslateText("Fitting", "R² (Ajustado)"), m - p - 1 <= 0, !varies, false);
  figure(statistics.MeanError, TranslateText("Fitting", "Erro Medio"), fewRows, false, false);
  figure(criteria.Rmse, "RMSE", m == 0, false, false);
  figure(criteria.Aic, "AIC", m == 0, false, exact);
  figure(criteria.Aicc, "AICc", fewRows, false, exact);
  figure(criteria.Bic, "BIC", m == 0, false, exact);
  // An empty result means every figure has a value.
  if (names.empty()) return "";
  std::vector<std::string> why;
  if (fewRowsWhy)
    why.push_back(FillText(TranslateText("Fitting", "%1 linhas para %2 parâmetros ajustados não deixam graus de liberdade "
                                                    "bastantes"),
                           {std::to_string(m), std::to_string(p)}));
  if (constantWhy) why.push_back(TranslateText("Fitting", "os valores de y não variam"));
  if (exactWhy)
    why.push_back(TranslateText("Fitting", "o modelo passa exatamente por todos os pontos: a soma dos quadrados é 0 e "
                                           "não tem logaritmo"));
  if (rangeWhy)
    why.push_back(TranslateText("Fitting", "os números saíram do alcance da precisão dupla (dados muito pequenos ou "
                                           "muito grandes)"));
  std::string list, reasons;
  // Figure names are joined with ", " and reasons with "; ", in the fixed order the figures and
  // causes are checked above.
  for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
  for (size_t i = 0; i < why.size(); ++i) reasons += (i ? "; " : "") + why[i];
  return FillText(TranslateText("Fitting", "Figuras sem valor (indefinido): %1. Por quê: %2."), {list, reasons});
}
