// The report of a fit, as HTML and as text.
#include "reporttext.h"

#include "translations.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The models of a run, by position.
QString ModelTitle(size_t index) { return index == 0 ? Tr("Report", "Modelo") : Tr("Report", "Comparativo"); }

// An empty name when the index is past the recorded sources.
QString DatasetName(const TFitResults& results, size_t index) {
  return index < results.Sources().size() ? results.Sources()[index].Dataset : QString();
}

// The heading of a fit's part: the model or the comparison with its equation, or a dataset of a
// global fit with its name.
QString PartTitle(const TFitResults& results, size_t index) {
  // The dataset number is 1-based: index 0 of a dataset "A" gives "Conjunto de dados 1: A".
  // Otherwise index must be below Fits().size().
  if (results.Kind() == TReportKind::Datasets)
    return Tr("Report", "Conjunto de dados %1: %2").arg(index + 1).arg(DatasetName(results, index));
  return ModelTitle(index) + ": " + QString::fromStdString(results.Fits()[index].Equation);
}

// How a warning says whose it is: the model's or the comparison's; a global fit's warnings are the
// whole fit's.
QString WarningOwner(const TFitResults& results, size_t index) {
  // With a single fit, or a global fit, warnings get no prefix. With two or more models, the
  // prefix keeps the same warning from the model and the comparison as separate lines when
  // duplicates are dropped.
  if (results.Kind() == TReportKind::Datasets || results.Fits().size() < 2) return {};
  return ModelTitle(index) + ": ";
}

// One table, kept as cells so that the HTML and the text say the same.
struct TTable {
  // The column captions; each row then starts with its name cell.
  QStringList Header;
  std::vector<QStringList> Rows;
};

// Every text taken from data is escaped with this before it goes into the HTML.
QString Esc(const QString& text) { return text.toHtmlEscaped(); }

// name becomes the table's class. Header cells are shaded; in each row the first cell is bold and
// the others are right-aligned.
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

// Tab-separated, one line per row with the header first, each line ending in a newline.
QString TextTable(const TTable& table) {
  QString text = table.Header.join('\t') + '\n';
  for (const QStringList& row : table.Rows) text += row.join('\t') + '\n';
  return text;
}

// nullopt past the end, so an uncertainty vector shorter than the parameters shows the undefined
// text instead of reading out of range.
std::optional<double> At(const std::vector<std::optional<double>>& values, size_t i) {
  return i < values.size() ? values[i] : std::nullopt;
}

// A flag vector shorter than the parameters counts as not fixed and not on a bound.
bool IsFixed(const TFitResult& fit, size_t k) { return k < fit.ParamFixed.size() && fit.ParamFixed[k]; }
bool IsOnBound(const TFitResult& fit, size_t k) { return k < fit.ParamOnBound.size() && fit.ParamOnBound[k]; }

// One estimate as the tables show it: held, on its bound (where its error and interval do not
// hold), or with its standard error and interval.
struct TEstimate {
  double Value = 0;
  bool Fixed = false;
  bool OnBound = false;
  std::optional<double> StdError;
  std::optional<std::pair<double, double>> Ci95;
};

// ParamValues[k] is read without a check, so the caller must keep k below ParamValues.size().
TEstimate EstimateOf(const TFitResult& fit, size_t k) {
  return {fit.ParamValues[k], IsFixed(fit, k), IsOnBound(fit, k), At(fit.Uncertainty.StdError, k),
          k < fit.Uncertainty.Ci95.size() ? fit.Uncertainty.Ci95[k] : std::nullopt};
}

// Fixed is checked before on-bound. Otherwise the standard error is given to 3 significant digits
// (0.012345 shows as 0.0123), or as the undefined text when there is none.
QString ValueWithError(const TEstimate& e) {
  if (e.Fixed) return Tr("Report", "%1 (fixo)").arg(ReportNumber(e.Value));
  if (e.OnBound) return Tr("Report", "%1 (no limite)").arg(ReportNumber(e.Value));
  return ReportNumber(e.Value) + QString::fromUtf8(" ± ") + ReportNumber(e.StdError, 3);
}

// Formatted as "[low; high]"; a missing interval shows the undefined text.
QString Interval(const TEstimate& e) {
  if (e.Fixed) return Tr("Report", "fixo");
  if (e.OnBound) return Tr("Report", "no limite");
  if (!e.Ci95) return ReportNumber(std::nullopt);
  return "[" + ReportNumber(e.Ci95->first) + "; " + ReportNumber(e.Ci95->second) + "]";
}

QString ValueWithError(const TFitResult& fit, size_t k) { return ValueWithError(EstimateOf(fit, k)); }

// Each parameter, and after x0 of a differential model the y(0) it gives: x0 + min(y).
TTable ParameterTable(const TFitResult& fit) {
  TTable table{{Tr("Report", "Parâmetro"), Tr("Report", "Valor ± erro padrão"), Tr("Report", "IC 95%")}, {}};
  const std::optional<TInitialValue> initial = InitialValue(fit);
  // Bounded by both names and values, so a mismatch drops the extra entries.
  for (size_t k = 0; k < fit.ParamNames.size() && k < fit.ParamValues.size(); ++k) {
    const TEstimate estimate = EstimateOf(fit, k);
    table.Rows.push_back({QString::fromStdString(fit.ParamNames[k]), ValueWithError(estimate), Interval(estimate)});
    // The y(0) row comes right after the parameter named exactly "x0", and only when InitialValue
    // gives one.
    if (initial && fit.ParamNames[k] == "x0") {
      const TEstimate y0{initial->Value, initial->Fixed, initial->OnBound, initial->StdError, initial->Ci95};
      table.Rows.push_back({Tr("Report", "y(0) = x0 + min(y), min(y) = %1").arg(ReportNumber(initial->MinY)),
                            ValueWithError(y0), Interval(y0)});
    }
  }
  return table;
}

// The statistics of a fit, by name, in the report's order.
std::vector<std::pair<QString, std::optional<double>>> Statistics(const TFitResult& fit) {
  // SideBySide pairs the two models' lists by position, so both come from this one function in the
  // same order and count.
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
  // The correlations are shown only when the matrix is n by n and there are n standard errors;
  // otherwise every cell shows the undefined text. Values are given to 4 significant digits.
  const bool known = fit.Uncertainty.Correlation.size() == n * n && fit.Uncertainty.StdError.size() == n;
  // After the caption come one column per parameter, so the table is square with the names as row
  // labels.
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
  // The model's names in their order, then the comparison's new ones: a, b and b, c give a, b, c.
  // A name a model lacks shows "—" in its column.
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
  // The model is the reference, so its column holds 0.
  table.Rows.push_back({QString::fromUtf8("ΔAICc"), "0", ReportNumber(DeltaAicc(model, comparison))});
  return table;
}

}  // namespace

// nullopt, NaN and infinities all print as the undefined text. Otherwise the 'g' format with
// digits significant digits: 0.000012345 with 3 gives 1.23e-05.
QString ReportNumber(const std::optional<double>& value, int digits) {
  if (!value || !std::isfinite(*value)) return Tr("Fitting", kUndefinedStatistic);
  return QString::number(*value, 'g', digits);
}

// Comparison minus model: AICc 100 for the model and 105 for the comparison give +5, which favours
// the model.
std::optional<double> DeltaAicc(const TFitResult& model, const TFitResult& comparison) {
  if (!model.Criteria.Aicc || !comparison.Criteria.Aicc) return std::nullopt;
  return *comparison.Criteria.Aicc - *model.Criteria.Aicc;
}

QString ComparisonVerdict(const TFitResult& model, const TFitResult& comparison) {
  const std::optional<double> delta = DeltaAicc(model, comparison);
  if (!delta)
    return Tr("Report", "ΔAICc indefinido: o AICc de um dos modelos não tem valor, e os modelos não podem ser "
                        "comparados por ele.");
  // Example: delta -1.5 gives the "not distinguished" sentence with |ΔAICc| = 1.5.
  if (std::abs(*delta) < 2)
    return Tr("Report", "Os dados não distinguem os dois modelos (|ΔAICc| = %1, menor que 2).")
        .arg(ReportNumber(std::abs(*delta), 3));
  // The sign chooses both the sentence and which equation is quoted.
  return (*delta > 0 ? Tr("Report", "Os dados favorecem o modelo (ΔAICc = %1): \"%2\".")
                     : Tr("Report", "Os dados favorecem o comparativo (ΔAICc = %1): \"%2\"."))
      .arg(ReportNumber(*delta, 4))
      .arg(QString::fromStdString(*delta > 0 ? model.Equation : comparison.Equation));
}

QString ProgramVersion() { return QString("Parvela ") + PARVELA_VERSION; }

std::vector<std::pair<QString, QString>> StampLines(const QDateTime& when) {
  return {{Tr("Report", "Data"), when.toString("yyyy-MM-dd HH:mm")}, {Tr("Report", "Versão"), ProgramVersion()}};
}

// The first line is always pushed, so BuildReport can take front(). The order is: datasets or
// profile, equation, dynamic profile, comparison, date and version, damage warning.
std::vector<std::pair<QString, QString>> SourceLines(const TFitResults& results) {
  std::vector<std::pair<QString, QString>> lines;
  const auto& fits = results.Fits();
  const auto& sources = results.Sources();
  auto equation = [&](size_t i) {
    const QString name = i < sources.size() ? sources[i].EquationName : QString();
    const QString text = QString::fromStdString(fits[i].Equation);
    // A source without an equation name gives the equation followed by "(sem nome)". Called only
    // while fits is non-empty.
    return name.isEmpty() ? Tr("Report", "%1 (sem nome)").arg(text) : name + ": " + text;
  };
  if (results.Kind() == TReportKind::Datasets) {
    QStringList names;
    for (size_t i = 0; i < fits.size(); ++i) names << DatasetName(results, i);
    // One name per fit, joined with "; ".
    lines.push_back({Tr("Report", "Conjuntos de dados"), names.join("; ")});
  } else {
    lines.push_back({Tr("Report", "Perfil"), fits.empty() ? QString() : DatasetName(results, 0)});
  }
  if (!fits.empty()) lines.push_back({Tr("Report", "Equação"), equation(0)});
  // Taken from the first source only.
  if (!sources.empty() && !sources[0].DynamicProfile.isEmpty())
    lines.push_back({Tr("Report", "Perfil dinâmico"),
                     sources[0].DynamicProfile + " (" +
                         (sources[0].LinearRates ? Tr("Report", "interpolado linearmente entre as linhas")
                                                 : Tr("Report", "cada linha vale até a seguinte")) +
                         ")"});
  // Only the second fit is named here; any further fits are not listed.
  if (results.Kind() == TReportKind::Models && fits.size() > 1) lines.push_back({Tr("Report", "Comparativo"), equation(1)});
  for (auto& line : StampLines(results.When())) lines.push_back(std::move(line));
  if (!results.DatabaseDamage().empty())
    lines.push_back({Tr("Report", "Aviso"), Tr("Report", "o banco de dados está danificado (%1); foi lido somente para "
                                                         "leitura, e o que foi lido dele pode estar errado ou incompleto")
                                                  .arg(QString::fromStdString(results.DatabaseDamage()))});
  return lines;
}

TReportDocument BuildReport(const TFitResults& results) {
  TReportDocument report;
  const std::vector<TFitResult>& fits = results.Fits();
  // Without fits, Title, Text, Html and Blocks stay empty, which is the case the copy and PDF
  // actions test for.
  if (fits.empty()) return report;
  QString& text = report.Text;
  QStringList& blocks = report.Blocks;

  const QString title = Tr("Report", "Relatório do ajuste");
  // For a global fit, the title carries the joined dataset names from SourceLines.
  report.Title = title + QString::fromUtf8(" — ") +
                 (results.Kind() == TReportKind::Datasets ? SourceLines(results).front().second : DatasetName(results, 0));
  TTable source;
  for (const auto& [label, value] : SourceLines(results)) source.Rows.push_back({label, value});
  QString header = "<h2>" + Esc(title) + "</h2><table class=\"source\" cellspacing=\"0\" cellpadding=\"2\">";
  for (const QStringList& row : source.Rows) header += "<tr><td><b>" + Esc(row[0]) + "</b></td><td>" + Esc(row[1]) + "</td></tr>";
  blocks << header + "</table><br/>";
  text += title + '\n';
  for (const QStringList& row : source.Rows) text += row.join('\t') + '\n';
  text += '\n';

  QStringList warnings;
  for (size_t i = 0; i < fits.size(); ++i)
    for (const std::string& warning : fits[i].Warnings) {
      const QString line = WarningOwner(results, i) + QString::fromStdString(warning);
      // The datasets of a global fit share its warnings: each is said once.
      if (!warnings.contains(line)) warnings << line;
    }
  if (!warnings.isEmpty()) {
    QString html = "<table class=\"warnings\" width=\"100%\" cellpadding=\"6\" cellspacing=\"0\" bgcolor=\"#FFF1D6\" "
                   "style=\"border: 1px solid #D98E04;\"><tr><td><font color=\"#8A4B00\"><b>" + Tr("Report", "Avisos") + "</b><ul>";
    text += Tr("Report", "Avisos") + "\n";
    for (const QString& warning : warnings) {
      html += "<li>" + Esc(warning) + "</li>";
      text += "- " + warning + '\n';
    }
    blocks << html + "</ul></font></td></tr></table><br/>";
    text += '\n';
  }

  for (size_t i = 0; i < fits.size(); ++i) {
    const TFitResult& fit = fits[i];
    // The part's heading stays with its first table.
    QString heading = "<h3>" + Esc(PartTitle(results, i)) + "</h3>";
    text += PartTitle(results, i) + '\n';
    if (results.Kind() == TReportKind::Datasets) {
      heading += "<p>" + Esc(QString::fromStdString(fit.Equation)) + "</p>";
      text += QString::fromStdString(fit.Equation) + '\n';
    }
    // Each fit gives three blocks, in this order; the second string becomes the HTML table's
    // class.
    for (const auto& [table, name] : {std::pair{ParameterTable(fit), QString("parameters")},
                                      std::pair{StatisticsTable(fit), QString("statistics")},
                                      std::pair{CorrelationTable(fit), QString("correlation")}}) {
      blocks << heading + HtmlTable(table, name) + "<br/>";
      heading.clear();
      text += TextTable(table) + '\n';
    }
  }
  // Only a model and its comparison are models compared; a global fit's datasets are not.
  if (results.Kind() == TReportKind::Models && fits.size() > 1) {
    const TTable both = SideBySide(fits[0], fits[1]);
    const QString verdict = ComparisonVerdict(fits[0], fits[1]);
    blocks << "<h3>" + Tr("Report", "Comparação dos modelos") + "</h3>" + HtmlTable(both, "comparison") + "<p><b>" + Esc(verdict) + "</b></p>";
    text += Tr("Report", "Comparação dos modelos") + "\n" + TextTable(both) + verdict + '\n';
  }
  // The document is the blocks joined in order, with the escaped title in its head.
  report.Html = "<html><head><meta charset=\"utf-8\"/><title>" + Esc(report.Title) + "</title></head><body>" +
                blocks.join(QString()) + "</body></html>";
  return report;
}
