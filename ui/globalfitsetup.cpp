// The request of a global fit from the page's choices, and its report as the panel's texts.
#include "globalfitsetup.h"

#include <algorithm>

#include "translations.h"

namespace {

// Every text of the results panel's tables and summary.
namespace Texts {
const char* const Parameter = QT_TRANSLATE_NOOP("Global", "Parâmetro");
const char* const Value = QT_TRANSLATE_NOOP("Global", "Valor");
const char* const StdError = QT_TRANSLATE_NOOP("Global", "EP");
const char* const Interval = QT_TRANSLATE_NOOP("Global", "IC 95%");
const char* const Dataset = QT_TRANSLATE_NOOP("Global", "Conjunto");
const char* const Fixed = QT_TRANSLATE_NOOP("Global", "fixo");
const char* const NoInterval = QT_TRANSLATE_NOOP("Global", "Sem intervalo de confiança");
const char* const FromProfile = QT_TRANSLATE_NOOP("Global", "Parâmetro da equação do perfil dinâmico");
// Two lines, each short enough for the panel beside the page's left column.
const char* const Summary = QT_TRANSLATE_NOOP(
    "Global", "%1 conjuntos, %2 linhas, %3 valores ajustados, %8 avaliações.\nR² = %4, R² (ajustado) = %5, "
              "RMSE = %6, AICc = %7.");
const char* const NotConverged = QT_TRANSLATE_NOOP(
    "Global", " Não convergiu: o ajuste parou no limite de avaliações e os valores não são uma solução.");
const char* const Searched = QT_TRANSLATE_NOOP("Global", " Os valores iniciais foram buscados.");
const char* const Undefined = QT_TRANSLATE_NOOP("Global", "indefinido");
}  // namespace Texts

// Six significant digits, e.g. 0.000123456789 becomes "0.000123457" and 1234567 becomes
// "1.23457e+06".
QString Number(double value) { return QString::number(value, 'g', 6); }

// A missing figure, such as R² with no defined value, is shown as the translated word for
// undefined rather than as a number.
QString Figure(const std::optional<double>& value) {
  return value ? Number(*value) : Tr("Global", Texts::Undefined);
}

// An interval is written as "[low; high]"; with no interval the cell stays empty.
QString IntervalText(const std::optional<std::pair<double, double>>& ci) {
  return ci ? QString("[%1; %2]").arg(Number(ci->first), Number(ci->second)) : QString();
}

// The standard error cell of a value: "fixo" for a fixed one, empty when it has none.
QString StdErrorText(const TGlobalParameter& p) {
  if (p.Fixed) return Tr("Global", Texts::Fixed);
  return p.StdError ? Number(*p.StdError) : QString();
}

}  // namespace

TGlobalFitRequest BuildGlobalFitRequest(const TGlobalFitChoices& choices, std::vector<TGlobalDataset> datasets) {
  TGlobalFitRequest request;
  request.Equation = choices.Equation;
  request.ProfileEquation = choices.ProfileEquation;
  request.Symbols = choices.Symbols;
  request.XColumn = choices.XColumn;
  request.YColumn = choices.YColumn;
  request.Datasets = std::move(datasets);
  request.LinearRates = choices.LinearRates;
  request.IntegrationStep = choices.IntegrationStep;
  // Choosing a search forces it on every fit; otherwise the engine decides for itself.
  request.StartSearch =
      choices.SearchStart ? TFitRequest::TStartSearch::Always : TFitRequest::TStartSearch::Auto;
  // Names the equation does not have are ignored everywhere below, in both the shared set and the
  // parameter table.
  auto known = [&](const std::string& name) {
    return std::find(choices.Names.begin(), choices.Names.end(), name) != choices.Names.end();
  };
  if (request.Datasets.size() == 1) {
    // One dataset: local and shared are the same values, and shared ones read as a single fit's.
    request.Shared.insert(choices.Names.begin(), choices.Names.end());
  } else {
    for (const std::string& name : choices.Shared)
      if (known(name)) request.Shared.insert(name);
  }
  // Each part of a parameter row is applied only when it is set, so an empty start value leaves
  // the engine's default in place.
  for (const EquationParameter& p : choices.Parameters) {
    if (!known(p.Name)) continue;
    if (p.Start) request.StartValues[p.Name] = *p.Start;
    if (p.Fixed) request.Fixed.insert(p.Name);
    // A bound entry exists only when at least one side is set; the unset side keeps
    // TParameterBounds' default.
    if (p.Lower || p.Upper) {
      TParameterBounds bounds;
      if (p.Lower) bounds.Lower = *p.Lower;
      if (p.Upper) bounds.Upper = *p.Upper;
      request.Bounds[p.Name] = bounds;
    }
  }
  return request;
}

TGlobalResultView GlobalResultView(const TGlobalFitReport& report) {
  TGlobalResultView view;

  view.Shared.Headers = {Tr("Global", Texts::Parameter), Tr("Global", Texts::Value), Tr("Global", Texts::StdError),
                         Tr("Global", Texts::Interval)};
  for (const TGlobalParameter& p : report.Shared) {
    // A fixed shared value gets neither an interval cell nor the no-interval tip.
    const QString interval = p.Fixed ? QString() : IntervalText(p.Ci95);
    view.Shared.Rows.push_back({QString::fromStdString(p.Name), Number(p.Value), StdErrorText(p), interval});
    const QString origin = p.FromProfileEquation ? Tr("Global", Texts::FromProfile) : QString();
    // The tips line up with the four columns: origin on the name cell and the no-interval note on
    // the interval cell.
    view.Shared.ToolTips.push_back(
        {origin, QString(), QString(), p.Fixed || p.Ci95 ? QString() : Tr("Global", Texts::NoInterval)});
  }

  // The local parameters in the order of the first dataset: every dataset has the same ones.
  std::vector<std::string> locals;
  // The union of the local names across all datasets, in order of first appearance, so a dataset
  // that lacks one still fits the shared columns.
  for (const TGlobalDatasetResult& dataset : report.Datasets)
    for (const TGlobalParameter& p : dataset.Local)
      if (std::find(locals.begin(), locals.end(), p.Name) == locals.end()) locals.push_back(p.Name);
  view.Datasets.Headers = {Tr("Global", Texts::Dataset)};
  for (const std::string& name : locals)
    view.Datasets.Headers << QString::fromStdString(name)
                          << Tr("Global", Texts::StdError) + " " + QString::fromStdString(name);
  view.Datasets.Headers << QString::fromUtf8("R²") << "RMSE" << "AICc";
  for (const TGlobalDatasetResult& dataset : report.Datasets) {
    QStringList row{QString::fromStdString(dataset.Name)}, tips{QString()};
    for (const std::string& name : locals) {
      const auto p = std::find_if(dataset.Local.begin(), dataset.Local.end(),
                                  [&](const TGlobalParameter& v) { return v.Name == name; });
      // A dataset without this local parameter gets two empty cells and two empty tips, which
      // keeps its later columns aligned.
      if (p == dataset.Local.end()) {
        row << QString() << QString();
        tips << QString() << QString();
        continue;
      }
      row << Number(p->Value) << StdErrorText(*p);
      // The interval goes into the value cell's tool tip, since the table has no interval column
      // per dataset.
      tips << (p->Fixed ? QString()
                        : p->Ci95 ? Tr("Global", Texts::Interval) + ": " + IntervalText(p->Ci95)
                                  : Tr("Global", Texts::NoInterval))
           << QString();
    }
    row << Figure(dataset.Statistics.R2) << Figure(dataset.Criteria.Rmse) << Figure(dataset.Criteria.Aicc);
    tips << QString() << QString() << QString();
    view.Datasets.Rows.push_back(row);
    view.Datasets.ToolTips.push_back(tips);
  }

  // QString::arg fills the lowest remaining markers: the three single args take %1 to %3, the
  // four-string arg takes %4 to %7, and the last arg takes %8, the evaluation count.
  view.Summary = Tr("Global", Texts::Summary)
                     .arg(report.Datasets.size())
                     .arg(report.Rows)
                     .arg(report.FittedCount)
                     .arg(Figure(report.Statistics.R2), Figure(report.Statistics.R2Adjusted),
                          Figure(report.Criteria.Rmse), Figure(report.Criteria.Aicc))
                     .arg(report.Evaluations);
  // The translated texts begin with a space, which is trimmed because each one goes on a line of
  // its own.
  if (report.Searched) view.Summary += "\n" + Tr("Global", Texts::Searched).trimmed();
  if (!report.Converged) view.Summary += "\n" + Tr("Global", Texts::NotConverged).trimmed();
  for (const std::string& warning : report.Warnings) view.Warnings << QString::fromStdString(warning);
  return view;
}

QColor GlobalDatasetColour(int index) {
  // Apart from one another and from the prediction's purple, teal and near-black, which are drawn
  // beside them.
  static const QColor kColours[] = {QColor(0, 120, 190),  QColor(220, 50, 47),   QColor(46, 139, 87),
                                    QColor(230, 140, 0),  QColor(140, 86, 75),   QColor(227, 119, 194),
                                    QColor(127, 127, 127), QColor(188, 189, 34)};
  const int count = static_cast<int>(std::size(kColours));
  // Indices beyond the eight listed colours reuse them. For example, index 9 gives the second
  // colour darkened by factor 140, and index 17 gives the same colour darkened by 180.
  const QColor base = kColours[index % count];
  // Past the palette, the same hues darker, so that neighbours stay apart.
  return index < count ? base : base.darker(100 + 40 * (index / count));
}
