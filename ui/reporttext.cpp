// The report of a fit, as HTML and as text.
#include "reporttext.h"

#include "translations.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The models of a run, by position.
QString ModelTitle(size_t index) { return index == 0 ? Tr("Report", "Modelo") : Tr("Report", "Comparativo"); }

// One table, kept as cells so that the HTML and the text say the same.
struct TTable {
  QStringList Header;
  std::vector<QStringList> Rows;
};

QString Esc(const QString& text) { return text.toHtmlEscaped(); }

QString HtmlTable(const TTable& table, const QString& name) {
  QString html = "<table class=\"" + name + "\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">";
  html += "<tr>";
  for (const QString& cell : table.Header) html += "<th bgcolor=\"#E8EEF4\">" + Esc(cell) + "</th>";
  html += "</tr>";
  for (const QStringList& row : table.Rows) {
    html += "<tr>";
    for (int c = 0; c < row.size(); ++c) html += (c == 0 ? "<td><b>" : "<td align=\"right\">") + Esc(row[c]) + (c == 0 ? "</b></td>" : "</td>");
    html += "</tr>";
  }
  return html + "</table>";
}

QString TextTable(const TTable& table) {
  QString text = table.Header.join('\t') + '\n';
  for (const QStringList& row : table.Rows) text += row.join('\t') + '\n';
  return text;
}

std::optional<double> At(const std::vector<std::optional<double>>& values, size_t i) {
  return i < values.size() ? values[i] : std::nullopt;
}

bool IsFixed(const TFitResult& fit, size_t k) { return k < fit.ParamFixed.size() && fit.ParamFixed[k]; }

QString ValueWithError(const TFitResult& fit, size_t k) {
  if (IsFixed(fit, k)) return Tr("Report", "%1 (fixo)").arg(ReportNumber(fit.ParamValues[k]));
  const std::optional<double> error = At(fit.Uncertainty.StdError, k);
  return ReportNumber(fit.ParamValues[k]) + QString::fromUtf8(" ± ") + ReportNumber(error, 3);
}

QString Interval(const TFitResult& fit, size_t k) {
  if (IsFixed(fit, k)) return Tr("Report", "fixo");
  if (k >= fit.Uncertainty.Ci95.size() || !fit.Uncertainty.Ci95[k]) return ReportNumber(std::nullopt);
  const auto& [low, high] = *fit.Uncertainty.Ci95[k];
  return "[" + ReportNumber(low) + "; " + ReportNumber(high) + "]";
}

TTable ParameterTable(const TFitResult& fit) {
  TTable table{{Tr("Report", "Parâmetro"), Tr("Report", "Valor ± erro padrão"), Tr("Report", "IC 95%")}, {}};
  for (size_t k = 0; k < fit.ParamNames.size() && k < fit.ParamValues.size(); ++k)
    table.Rows.push_back({QString::fromStdString(fit.ParamNames[k]), ValueWithError(fit, k), Interval(fit, k)});
  return table;
}

// The statistics of a fit, by name, in the report's order.
std::vector<std::pair<QString, std::optional<double>>> Statistics(const TFitResult& fit) {
  return {{QString::fromUtf8("R²"), fit.Statistics.R2},
          {Tr("Report", "R² ajustado"), fit.Statistics.R2Adjusted},
          {Tr("Report", "Erro médio"), fit.Statistics.MeanError},
          {"RMSE", fit.Criteria.Rmse},
          {"AIC", fit.Criteria.Aic},
          {"AICc", fit.Criteria.Aicc},
          {"BIC", fit.Criteria.Bic}};
}

TTable StatisticsTable(const TFitResult& fit) {
  TTable table{{Tr("Report", "Estatística"), Tr("Report", "Valor")}, {}};
  for (const auto& [name, value] : Statistics(fit)) table.Rows.push_back({name, ReportNumber(value)});
  return table;
}

TTable CorrelationTable(const TFitResult& fit) {
  TTable table{{Tr("Report", "Correlação")}, {}};
  const size_t n = fit.ParamNames.size();
  const bool known = fit.Uncertainty.Correlation.size() == n * n && fit.Uncertainty.StdError.size() == n;
  for (const std::string& name : fit.ParamNames) table.Header << QString::fromStdString(name);
  for (size_t i = 0; i < n; ++i) {
    QStringList row{QString::fromStdString(fit.ParamNames[i])};
    for (size_t j = 0; j < n; ++j) row << ReportNumber(known ? fit.Uncertainty.CorrelationAt(i, j) : std::nullopt, 4);
    table.Rows.push_back(row);
  }
  return table;
}

// Both models side by side: each parameter name once, the statistics, and ΔAICc.
TTable SideBySide(const TFitResult& model, const TFitResult& comparison) {
  TTable table{{"", Tr("Report", "Modelo"), Tr("Report", "Comparativo")}, {}};
  table.Rows.push_back({Tr("Report", "Equação"), QString::fromStdString(model.Equation), QString::fromStdString(comparison.Equation)});
  std::vector<std::string> names = model.ParamNames;
  for (const std::string& name : comparison.ParamNames)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  auto parameter = [](const TFitResult& fit, const std::string& name) {
    const auto at = std::find(fit.ParamNames.begin(), fit.ParamNames.end(), name);
    if (at == fit.ParamNames.end()) return QString::fromUtf8("—");
    return ValueWithError(fit, static_cast<size_t>(at - fit.ParamNames.begin()));
  };
  for (const std::string& name : names)
    table.Rows.push_back({QString::fromStdString(name), parameter(model, name), parameter(comparison, name)});
  const auto left = Statistics(model), right = Statistics(comparison);
  for (size_t i = 0; i < left.size(); ++i) table.Rows.push_back({left[i].first, ReportNumber(left[i].second), ReportNumber(right[i].second)});
  table.Rows.push_back({QString::fromUtf8("ΔAICc"), "0", ReportNumber(DeltaAicc(model, comparison))});
  return table;
}

}  // namespace

QString ReportNumber(const std::optional<double>& value, int digits) {
  if (!value || !std::isfinite(*value)) return Tr("Fitting", kUndefinedStatistic);
  return QString::number(*value, 'g', digits);
}

std::optional<double> DeltaAicc(const TFitResult& model, const TFitResult& comparison) {
  if (!model.Criteria.Aicc || !comparison.Criteria.Aicc) return std::nullopt;
  return *comparison.Criteria.Aicc - *model.Criteria.Aicc;
}

QString ComparisonVerdict(const TFitResult& model, const TFitResult& comparison) {
  const std::optional<double> delta = DeltaAicc(model, comparison);
  if (!delta)
    return Tr("Report", "ΔAICc indefinido: o AICc de um dos modelos não tem valor, e os modelos não podem ser "
                        "comparados por ele.");
  if (std::abs(*delta) < 2)
    return Tr("Report", "Os dados não distinguem os dois modelos (|ΔAICc| = %1, menor que 2).")
        .arg(ReportNumber(std::abs(*delta), 3));
  return (*delta > 0 ? Tr("Report", "Os dados favorecem o modelo (ΔAICc = %1): \"%2\".")
                     : Tr("Report", "Os dados favorecem o comparativo (ΔAICc = %1): \"%2\"."))
      .arg(ReportNumber(*delta, 4))
      .arg(QString::fromStdString(*delta > 0 ? model.Equation : comparison.Equation));
}

TReportDocument BuildReport(const std::vector<TFitResult>& fits) {
  TReportDocument report;
  if (fits.empty()) return report;
  QString& html = report.Html;
  QString& text = report.Text;
  html = "<html><head><meta charset=\"utf-8\"/></head><body>";

  QStringList warnings;
  for (size_t i = 0; i < fits.size(); ++i)
    for (const std::string& warning : fits[i].Warnings)
      warnings << (fits.size() > 1 ? ModelTitle(i) + ": " : QString()) + QString::fromStdString(warning);
  if (!warnings.isEmpty()) {
    html += "<table class=\"warnings\" width=\"100%\" cellpadding=\"6\" cellspacing=\"0\" bgcolor=\"#FFF1D6\" "
            "style=\"border: 1px solid #D98E04;\"><tr><td><font color=\"#8A4B00\"><b>" + Tr("Report", "Avisos") + "</b><ul>";
    text += Tr("Report", "Avisos") + "\n";
    for (const QString& warning : warnings) {
      html += "<li>" + Esc(warning) + "</li>";
      text += "- " + warning + '\n';
    }
    html += "</ul></font></td></tr></table><br/>";
    text += '\n';
  }

  for (size_t i = 0; i < fits.size(); ++i) {
    const TFitResult& fit = fits[i];
    html += "<h3>" + ModelTitle(i) + ": " + Esc(QString::fromStdString(fit.Equation)) + "</h3>";
    text += ModelTitle(i) + ": " + QString::fromStdString(fit.Equation) + '\n';
    for (const auto& [table, name] : {std::pair{ParameterTable(fit), QString("parameters")},
                                      std::pair{StatisticsTable(fit), QString("statistics")},
                                      std::pair{CorrelationTable(fit), QString("correlation")}}) {
      html += HtmlTable(table, name) + "<br/>";
      text += TextTable(table) + '\n';
    }
  }
  if (fits.size() > 1) {
    const TTable both = SideBySide(fits[0], fits[1]);
    const QString verdict = ComparisonVerdict(fits[0], fits[1]);
    html += "<h3>" + Tr("Report", "Comparação dos modelos") + "</h3>" + HtmlTable(both, "comparison") + "<p><b>" + Esc(verdict) + "</b></p>";
    text += Tr("Report", "Comparação dos modelos") + "\n" + TextTable(both) + verdict + '\n';
  }
  html += "</body></html>";
  return report;
}
