// Checks of a finished fit that turn results which look normal but are not into warnings.
#include "diagnostics.h"
#include "messagetext.h"

#include <cmath>

namespace {

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " " + TranslateText("Fitting", "e") + " " : ", ";
    text += "'" + names[i] + "'";
  }
  return text;
}

}  // namespace

bool IsFailureSentinel(double value) {
  const double magnitude = std::abs(value);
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
  for (size_t k = 0; k < input.Names.size() && k < input.Start.size() && k < input.Values.size(); ++k) {
    if (std::abs(input.Values[k] - input.Start[k]) <= 1e-12 * std::abs(input.Start[k])) unmoved.push_back(input.Names[k]);
  }
  if (unmoved.size() == 1) {
    warnings.push_back(FillText(TranslateText("Fitting", "O parâmetro %1 não saiu do valor inicial: o ajuste não o estimou."), {NameList(unmoved)}));
  } else if (!unmoved.empty()) {
    warnings.push_back(FillText(TranslateText("Fitting", "Os parâmetros %1 não saíram dos valores iniciais: o ajuste não os estimou."), {NameList(unmoved)}));
  }

  if (input.R2 && *input.R2 < kNegativeR2) {
    warnings.push_back(TranslateText("Fitting", "R² negativo: o modelo ajusta os dados pior do que a média de y."));
  }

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
