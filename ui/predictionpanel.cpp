// The prediction panel of the model pages.
#include "predictionpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>
#include <exception>

#include "charts.h"
#include "csv.h"
#include "spreadsheet.h"
#include "clicklabel.h"
#include "pagewidgets.h"
#include "reporttext.h"
#include "translations.h"
#include "uihost.h"
#include "value.h"

namespace {

// Every text of the panel.
namespace Texts {
// Each text is only marked here for translation under the context "Prediction". It is translated
// at the moment it is shown, through Tr("Prediction", ...), which is why changeEvent can show the
// same texts again in a new language.
const char* const Heading = QT_TRANSLATE_NOOP("Prediction", "Previsão");
const char* const From = QT_TRANSLATE_NOOP("Prediction", "Prever de");
const char* const To = QT_TRANSLATE_NOOP("Prediction", "até");
const char* const Step = QT_TRANSLATE_NOOP("Prediction", "passo");
const char* const SpanHint = QT_TRANSLATE_NOOP("Prediction", "Os valores de x da previsão: do primeiro ao último, de passo em passo");
const char* const PredictionBand = QT_TRANSLATE_NOOP("Prediction", "Banda de previsão");
const char* const PredictionBandHint = QT_TRANSLATE_NOOP(
    "Prediction", "Também a faixa de 95% de uma nova observação, mais larga que a da curva");
const char* const Bootstrap = QT_TRANSLATE_NOOP("Prediction", "Bootstrap");
const char* const BootstrapHint = QT_TRANSLATE_NOOP(
    "Prediction", "Faixas pelos percentis de reajustes com resíduos reamostrados, em vez do método delta; "
                  "a mesma semente dá as mesmas faixas");
const char* const Resamples = QT_TRANSLATE_NOOP("Prediction", "reamostragens");
const char* const Seed = QT_TRANSLATE_NOOP("Prediction", "semente");
const char* const Reach = QT_TRANSLATE_NOOP("Prediction", "Alcançar y =");
const char* const ReachHint = QT_TRANSLATE_NOOP(
    "Prediction", "O x em que a curva chega primeiro a este valor, com seu intervalo de 95%; vazio: nenhum");
const char* const Rise = QT_TRANSLATE_NOOP("Prediction", "subida sobre y(0)");
const char* const RiseHint = QT_TRANSLATE_NOOP("Prediction", "O valor é uma subida sobre a curva em x = 0: y(0) + valor");
const char* const OtherProfile = QT_TRANSLATE_NOOP("Prediction", "Outro perfil dinâmico");
const char* const OtherProfileHint = QT_TRANSLATE_NOOP(
    "Prediction", "O perfil dinâmico da previsão, com a equação de perfil do ajuste; só para um modelo diferencial "
                  "ajustado com equação de perfil dinâmico");
const char* const FittedProfile = QT_TRANSLATE_NOOP("Prediction", "O do ajuste");
const char* const Predict = QT_TRANSLATE_NOOP("Prediction", "Prever");
const char* const Clear = QT_TRANSLATE_NOOP("Prediction", "Limpar previsão");
const char* const Export = QT_TRANSLATE_NOOP("Prediction", "Exportar previsão");
const char* const ExportHint = QT_TRANSLATE_NOOP(
    "Prediction", "Grava a tabela da previsão (x, y e as faixas) num arquivo CSV ou .xlsx");
const char* const Copy = QT_TRANSLATE_NOOP("Prediction", "Copiar previsão");
const char* const CopyHint = QT_TRANSLATE_NOOP(
    "Prediction", "Copia a tabela da previsão (x, y e as faixas) como texto separado por tabulações");
const char* const ExportFilter = QT_TRANSLATE_NOOP("Prediction", "Tabela CSV ou Excel (.csv, .xlsx)|*.csv;*.xlsx");
const char* const Exported = QT_TRANSLATE_NOOP("Prediction", "Previsão gravada em '%1'.");
const char* const Dataset = QT_TRANSLATE_NOOP("Prediction", "Conjunto");
const char* const DatasetHint = QT_TRANSLATE_NOOP(
    "Prediction", "O conjunto de dados do ajuste global de que a previsão parte; de início, o escolhido nos resultados");
const char* const DatasetSummary = QT_TRANSLATE_NOOP("Prediction", "Conjunto de dados: %1");
const char* const NoFit = QT_TRANSLATE_NOOP("Prediction", "Ajuste o modelo antes de prever.");
const char* const NothingToExport = QT_TRANSLATE_NOOP("Prediction", "Faça uma previsão antes de exportá-la.");
const char* const NotANumber = QT_TRANSLATE_NOOP("Prediction", "Previsão, campo \"%1\": '%2' não é um número.");
// The check in ReadRequest matches this message: the seed must convert with QString::toULongLong,
// and a leading '-' or '+' is refused outright, whatever the conversion makes of it.
const char* const BadSeed = QT_TRANSLATE_NOOP(
    "Prediction", "Previsão, campo \"semente\": '%1' não é um número inteiro de 0 a 18446744073709551615.");
// Takes, in order, the level, the x where it is reached and the two ends of that x's interval.
// ReachedNoInterval takes the level, the x and the engine's message in place of the interval.
const char* const Reached = QT_TRANSLATE_NOOP("Prediction", "y = %1 alcançado em x = %2 (IC 95%: [%3, %4])");
const char* const ReachedNoInterval = QT_TRANSLATE_NOOP("Prediction", "y = %1 alcançado em x = %2. %3");
// Both summaries start with the point count, then the first and the last predicted x. The
// bootstrap one adds the resample count asked for and the seed.
const char* const DeltaSummary = QT_TRANSLATE_NOOP("Prediction", "%1 pontos de x = %2 a %3; faixas de 95% pelo método delta");
const char* const OtherProfileSummary = QT_TRANSLATE_NOOP("Prediction", "Sob o perfil dinâmico %1");
const char* const BootstrapSummary = QT_TRANSLATE_NOOP(
    "Prediction", "%1 pontos de x = %2 a %3; faixas de 95% por bootstrap (%4 reamostragens, semente %5)");
// Series of the chart.
const char* const CurveSeries = QT_TRANSLATE_NOOP("Prediction", "Previsão");
// Legend names of the series Draw adds. The upper prediction bound and the reach interval reuse a
// name but hide their legend markers, so each name shows once.
const char* const BandSeries = QT_TRANSLATE_NOOP("Prediction", "IC 95% da previsão");
const char* const PredictionBandSeries = QT_TRANSLATE_NOOP("Prediction", "Banda de previsão 95%");
const char* const ReachSeries = QT_TRANSLATE_NOOP("Prediction", "Nível alcançado");
const char* const ReachIntervalSeries = QT_TRANSLATE_NOOP("Prediction", "IC 95% do tempo");
// Columns of the exported table.
const char* const LowerColumn = QT_TRANSLATE_NOOP("Prediction", "IC 95% inferior");
// The two confidence columns are always written; the two prediction columns only when the result
// has a prediction band.
const char* const UpperColumn = QT_TRANSLATE_NOOP("Prediction", "IC 95% superior");
const char* const PredictionLowerColumn = QT_TRANSLATE_NOOP("Prediction", "Previsão 95% inferior");
const char* const PredictionUpperColumn = QT_TRANSLATE_NOOP("Prediction", "Previsão 95% superior");
}  // namespace Texts

// Used for the curve, the band's fill (alpha 70) and the band's edge (alpha 110).
const QColor kPredictionColour(123, 63, 160);
// The prediction band's bounds: a colour of their own, so that the legend tells them from the curve.
const QColor kPredictionBandColour(0, 150, 150);
// Used for both the reach marker and its interval bar.
const QColor kReachColour(40, 40, 40);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Four significant digits: 1234.567 gives "1235", 0.000123456 gives "0.0001235", and 123456 gives
// "1.235e+05".
QString Figure(double v) { return QString::number(v, 'g', 4); }

// A NaN or infinite value becomes an empty cell, so a missing bound leaves a blank in the exported
// or copied table rather than a word.
QString Cell(double v) { return std::isfinite(v) ? Q(RealToText(v)) : QString(); }

// A plain field of fixed pixel width with no validator; its text is parsed only when ReadRequest
// runs.
QLineEdit* NumberEdit(const QString& name, int width, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  return edit;
}

// A round step (1, 2, 2.5 or 5 times a power of ten) near raw.
double RoundStep(double raw) {
  // A zero, negative, NaN (every comparison with it is false) or infinite raw step falls back to
  // 1.
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  // The largest power of ten not above raw; for raw 0.37 it is 0.1.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double best = power;
  // Picks the multiple nearest to raw on a log scale, keeping the smaller one on a tie. For raw
  // 0.37 the distances are 1.31, 0.62, 0.39, 0.30 and 0.99, so 0.5 wins. Including 10 lets raw 9
  // round up to 10 rather than down to 5.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (std::abs(std::log(m * power / raw)) < std::abs(std::log(best / raw))) best = m * power;
  return best;
}

}  // namespace

// Builds two rows of controls and a result label under them. name is the panel's object name and
// prefixes every child's: with name "X" the fields are "XFrom", "XTo", "XStep" and so on, so
// panels on different pages stay apart.
TPredictionPanel::TPredictionPanel(const char* name, QChartView* chart, QChartView* linked, TUiHost& host,
                                   bool profileChoice, QWidget* parent)
    : QWidget(parent), FChart(chart), FLinked(linked), FHost(host) {
  setObjectName(name);
  const QString prefix(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(3);

  auto* span = new QHBoxLayout();
  span->addWidget(::Heading(Tr("Prediction", Texts::Heading), this));
  span->addSpacing(8);
  // A translated caption, with a translated tooltip only when a hint is given.
  auto label = [this](const char* text, const char* hint = nullptr) {
    auto* l = new QLabel(Tr("Prediction", text), this);
    if (hint) l->setToolTip(Tr("Prediction", hint));
    return l;
  };
  span->addWidget(label(Texts::From, Texts::SpanHint));
  fromEdit = NumberEdit(prefix + "From", 70, this);
  span->addWidget(fromEdit);
  span->addWidget(label(Texts::To, Texts::SpanHint));
  toEdit = NumberEdit(prefix + "To", 70, this);
  span->addWidget(toEdit);
  span->addWidget(label(Texts::Step, Texts::SpanHint));
  stepEdit = NumberEdit(prefix + "Step", 60, this);
  span->addWidget(stepEdit);
  span->addSpacing(12);
  predictionBandBox = NewCheck((prefix + "Band").toUtf8().constData(), Tr("Prediction", Texts::PredictionBand), this);
  predictionBandBox->setToolTip(Tr("Prediction", Texts::PredictionBandHint));
  span->addWidget(predictionBandBox);
  span->addSpacing(12);
  bootstrapBox = NewCheck((prefix + "Bootstrap").toUtf8().constData(), Tr("Prediction", Texts::Bootstrap), this);
  bootstrapBox->setToolTip(Tr("Prediction", Texts::BootstrapHint));
  span->addWidget(bootstrapBox);
  // Resamples run from 2 to 100000 and start at 200. The box stays disabled until the bootstrap
  // box is ticked (see the connection below).
  resamplesBox = new QSpinBox(this);
  resamplesBox->setObjectName(prefix + "Resamples");
  resamplesBox->setRange(2, 100000);
  resamplesBox->setValue(200);
  resamplesBox->setEnabled(false);
  span->addWidget(resamplesBox);
  span->addWidget(label(Texts::Resamples));
  span->addSpacing(8);
  span->addWidget(label(Texts::Seed));
  seedEdit = NumberEdit(prefix + "Seed", 60, this);
  // The seed starts at "1" and is disabled together with the resamples box.
  seedEdit->setText("1");
  seedEdit->setEnabled(false);
  span->addWidget(seedEdit);
  span->addStretch(1);
  column->addLayout(span);

  auto* reach = new QHBoxLayout();
  reach->addWidget(label(Texts::Reach, Texts::ReachHint));
  reachEdit = NumberEdit(prefix + "Reach", 70, this);
  reachEdit->setToolTip(Tr("Prediction", Texts::ReachHint));
  reach->addWidget(reachEdit);
  riseBox = NewCheck((prefix + "Rise").toUtf8().constData(), Tr("Prediction", Texts::Rise), this);
  riseBox->setToolTip(Tr("Prediction", Texts::RiseHint));
  reach->addWidget(riseBox);
  // Without profileChoice, profileBox stays nullptr. Every later use checks it, or follows from a
  // request Profile that only a present box can set. Item 0 always stands for the fitted profile,
  // so the source names added later sit one index higher.
  if (profileChoice) {
    reach->addSpacing(12);
    reach->addWidget(label(Texts::OtherProfile, Texts::OtherProfileHint));
    profileBox = NewCombo((prefix + "Profile").toUtf8().constData(), this);
    profileBox->setToolTip(Tr("Prediction", Texts::OtherProfileHint));
    profileBox->setMinimumContentsLength(18);
    profileBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    profileBox->addItem(Tr("Prediction", Texts::FittedProfile));
    profileBox->setCurrentIndex(0);
    profileBox->setEnabled(false);
    reach->addWidget(profileBox, 1);
  }
  // The dataset caption and choice stay hidden until SetTarget receives a global fit's dataset
  // names.
  FDatasetCaption = label(Texts::Dataset, Texts::DatasetHint);
  datasetBox = NewCombo((prefix + "Dataset").toUtf8().constData(), this);
  datasetBox->setToolTip(Tr("Prediction", Texts::DatasetHint));
  datasetBox->setMinimumContentsLength(14);
  datasetBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  reach->addSpacing(12);
  reach->addWidget(FDatasetCaption);
  reach->addWidget(datasetBox, 1);
  FDatasetCaption->setVisible(false);
  datasetBox->setVisible(false);
  reach->addStretch(1);
  predictLink = NewLink((prefix + "Run").toUtf8().constData(), Tr("Prediction", Texts::Predict), this);
  clearLink = NewLink((prefix + "Clear").toUtf8().constData(), Tr("Prediction", Texts::Clear), this);
  exportLink = NewLink((prefix + "Export").toUtf8().constData(), Tr("Prediction", Texts::Export), this);
  exportLink->setToolTip(Tr("Prediction", Texts::ExportHint));
  copyLink = NewLink((prefix + "Copy").toUtf8().constData(), Tr("Prediction", Texts::Copy), this);
  copyLink->setToolTip(Tr("Prediction", Texts::CopyHint));
  // Each of the four links is styled as a link and preceded by 16 pixels of space.
  for (TClickLabel* link : {predictLink, clearLink, exportLink, copyLink}) {
    MakeLinkLabel(link);
    reach->addSpacing(16);
    reach->addWidget(link);
  }
  column->addLayout(reach);

  resultLabel = NewLabel((prefix + "Result").toUtf8().constData(), QString(), this);
  resultLabel->setWordWrap(true);
  resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for the reach line and the summary from the start, so that the chart keeps its height when
  // a prediction is made.
  resultLabel->setMinimumHeight(2 * resultLabel->fontMetrics().lineSpacing());
  resultLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(resultLabel);

  // Keeps the resamples and seed fields enabled exactly while bootstrap is ticked. Both start
  // disabled to match the box, which starts unticked.
  connect(bootstrapBox, &QCheckBox::toggled, this, [this](bool on) {
    resamplesBox->setEnabled(on);
    seedEdit->setEnabled(on);
  });
  // Each slot runs through Guarded, that is, RunGuarded with the host, so whatever that does with
  // a failing action applies to all four links alike.
  connect(predictLink, &TClickLabel::clicked, this, [this] { Guarded([this] { onPredictClicked(); }); });
  connect(clearLink, &TClickLabel::clicked, this, [this] { Guarded([this] { onClearClicked(); }); });
  connect(exportLink, &TClickLabel::clicked, this, [this] { Guarded([this] { onExportClicked(); }); });
  connect(copyLink, &TClickLabel::clicked, this, [this] { Guarded([this] { onCopyClicked(); }); });
}

void TPredictionPanel::Guarded(const std::function<void()>& action) { RunGuarded(FHost, action); }

// The drawn prediction is removed before anything else, because it belongs to the previous fit. A
// differential model's span starts no earlier than 0. A span that is empty or reversed becomes one
// unit long. Example: data from -5 to 20 on a differential model gives from 0, to 20 and step
// RoundStep(0.2) = 0.2. Data at a single x of 3 gives 3 to 4 with step 0.01.
void TPredictionPanel::SetTarget(TPredictionTarget target) {
  FTarget = std::move(target);
  RemoveSeries();
  FShown.reset();
  double from = FTarget.DataFrom, to = FTarget.DataTo;
  if (FTarget.Differential) from = std::max(from, 0.0);
  if (!(to > from)) to = from + 1;
  fromEdit->setText(Q(RealToText(from)));
  toEdit->setText(Q(RealToText(to)));
  stepEdit->setText(Q(RealToText(RoundStep((to - from) / 100))));
  if (profileBox) {
    profileBox->setCurrentIndex(0);
    profileBox->setEnabled(static_cast<bool>(FTarget.OtherProfile));
  }
  datasetBox->clear();
  for (const std::string& name : FTarget.Datasets) datasetBox->addItem(Q(name));
  // The requested dataset is clamped into the list's range. -1 leaves the choice empty when there
  // are no datasets.
  datasetBox->setCurrentIndex(FTarget.Datasets.empty() ? -1 : std::clamp(FTarget.Dataset, 0, datasetBox->count() - 1));
  datasetBox->setVisible(!FTarget.Datasets.empty());
  FDatasetCaption->setVisible(!FTarget.Datasets.empty());
  // FShown was just reset, so this clears the result text.
  ShowResultText();
}

// The empty target makes HasTarget false, so Prever then only shows the NoFit message.
void TPredictionPanel::DropTarget() {
  FTarget = TPredictionTarget();
  RemoveSeries();
  FShown.reset();
  if (profileBox) {
    profileBox->setCurrentIndex(0);
    profileBox->setEnabled(false);
  }
  datasetBox->clear();
  datasetBox->setVisible(false);
  FDatasetCaption->setVisible(false);
  ShowResultText();
}

// The box holds "O do ajuste" at index 0, followed by the names. A list of the same length keeps
// the current choice, as when the names are only retranslated; any other length resets the choice
// to the fitted profile. Example: a box of 4 items given 3 names keeps its index, while 4 names
// reset it to 0.
void TPredictionPanel::SetSourceNames(const std::vector<std::string>& names) {
  if (profileBox == nullptr) return;
  const bool same = profileBox->count() == static_cast<int>(names.size()) + 1;
  const int chosen = same ? profileBox->currentIndex() : 0;
  while (profileBox->count() > 1) profileBox->removeItem(profileBox->count() - 1);
  for (const std::string& name : names) profileBox->addItem(Q(name));
  profileBox->setCurrentIndex(chosen);
}

// Reads the fields in order: from, to, step, then the seed (only when bootstrap is ticked), then
// the level, then the profile. It stops at the first field that fails, shows one error and puts
// the focus there. number relies on TextToReal throwing ConversionError for text that is not a
// number.
std::optional<TPredictionRequest> TPredictionPanel::ReadRequest() {
  auto number = [this](QLineEdit* edit, const char* caption, double& value) {
    const QString text = edit->text().trimmed();
    try {
      value = static_cast<double>(TextToReal(text.toStdString()));
      return true;
    } catch (const ConversionError&) {
      FHost.ShowError(Tr("Prediction", Texts::NotANumber).arg(Tr("Prediction", caption), text).toStdString());
      edit->setFocus();
      return false;
    }
  };
  // The three span fields are only checked to be numbers. Their order and the step's size are not
  // checked here.
  TPredictionRequest request;
  if (!number(fromEdit, Texts::From, request.Span.From) || !number(toEdit, Texts::To, request.Span.To) ||
      !number(stepEdit, Texts::Step, request.Span.Step))
    return std::nullopt;
  request.PredictionBand = predictionBandBox->isChecked();
  // Bootstrap and Seed are set only when the box is ticked; otherwise they keep the request's
  // defaults.
  if (bootstrapBox->isChecked()) {
    request.Bootstrap = resamplesBox->value();
    bool ok = false;
    const QString seed = seedEdit->text().trimmed();
    request.Seed = seed.toULongLong(&ok);
    if (!ok || seed.startsWith('-') || seed.startsWith('+')) {
      FHost.ShowError(Tr("Prediction", Texts::BadSeed).arg(seed).toStdString());
      seedEdit->setFocus();
      return std::nullopt;
    }
  }
  // An empty level field asks for no reach, and the rise box is then not read.
  if (!reachEdit->text().trimmed().isEmpty()) {
    double level = 0;
    if (!number(reachEdit, Texts::Reach, level)) return std::nullopt;
    request.Reach = level;
    request.ReachRise = riseBox->isChecked();
  }
  // Index 0 is the fitted profile, so source k of the catalog sits at box index k + 1.
  // OtherProfile returns nullopt and fills error when that source cannot serve, and that error is
  // shown as it comes.
  if (profileBox && profileBox->currentIndex() > 0 && FTarget.OtherProfile) {
    std::string error;
    request.Profile = FTarget.OtherProfile(profileBox->currentIndex() - 1, error);
    if (!request.Profile) {
      FHost.ShowError(error);
      return std::nullopt;
    }
  }
  return request;
}

// Needs a target and a valid request, in that order. A failed run shows its error, or a plain
// message when it was cancelled, and keeps the previous drawing.
void TPredictionPanel::onPredictClicked() {
  if (!HasTarget()) {
    FHost.ShowMessage(Tr("Prediction", Texts::NoFit).toStdString());
    return;
  }
  const std::optional<TPredictionRequest> request = ReadRequest();
  if (!request) return;
  TPredictionResult result = RunPrediction(*request);
  // A refused or cancelled prediction leaves the one drawn before as it was.
  if (!result.Ok) {
    if (result.Cancelled)
      FHost.ShowMessage(result.Error);
    else
      FHost.ShowError(result.Error);
    return;
  }
  // All of the Shown fields are replaced together and only on success. This lets changeEvent rerun
  // exactly this request for this dataset, and lets the export name the dataset and profile that
  // were actually predicted.
  FShown = std::move(result);
  FShownRequest = *request;
  // request->Profile is only set when profileBox exists, so the box is not read through a null
  // pointer here.
  FShownProfile = request->Profile ? profileBox->currentText() : QString();
  FShownDatasetIndex = FTarget.Datasets.empty() ? -1 : datasetBox->currentIndex();
  FShownDataset = FTarget.Datasets.empty() ? QString() : datasetBox->currentText();
  Draw(*FShown);
  ShowResultText();
}

void TPredictionPanel::onClearClicked() {
  RemoveSeries();
  FShown.reset();
  ShowResultText();
}

// The dataset path is taken only when the target has both dataset names and PredictDataset; every
// other target goes through Predict.
TPredictionResult TPredictionPanel::RunPrediction(const TPredictionRequest& request) {
  if (!FTarget.Datasets.empty() && FTarget.PredictDataset) return FTarget.PredictDataset(datasetBox->currentIndex(), request);
  return FTarget.Predict(request);
}

// The header is x, y and the two confidence columns, plus the two prediction columns when the band
// was computed, with one row per point in the same layout. Nothing drawn gives an empty vector
// and, through TableText, an empty string.
std::vector<QStringList> TPredictionPanel::Table() const {
  if (!FShown) return {};
  const bool band = FShown->HasPredictionBand;
  QStringList header{"x", "y", Tr("Prediction", Texts::LowerColumn), Tr("Prediction", Texts::UpperColumn)};
  if (band) header << Tr("Prediction", Texts::PredictionLowerColumn) << Tr("Prediction", Texts::PredictionUpperColumn);
  std::vector<QStringList> rows{header};
  for (const TPredictionPoint& p : FShown->Points) {
    QStringList cells{Cell(p.X), Cell(p.Y), Cell(p.Lower), Cell(p.Upper)};
    if (band) cells << Cell(p.PredictionLower) << Cell(p.PredictionUpper);
    rows.push_back(cells);
  }
  return rows;
}

QString TPredictionPanel::TableText() const {
  QStringList lines;
  for (const QStringList& row : Table()) lines << row.join('\t');
  // Rows are joined by newlines and the text ends with one, so a pasted table ends on a complete
  // line.
  return lines.isEmpty() ? QString() : lines.join('\n') + '\n';
}

void TPredictionPanel::onExportClicked() {
  if (!FShown) {
    FHost.ShowMessage(Tr("Prediction", Texts::NothingToExport).toStdString());
    return;
  }
  std::string fileName;
  // A cancelled dialog or an empty file name writes nothing and shows nothing.
  if (!FHost.SaveFileDialog(Tr("Prediction", Texts::ExportFilter).toStdString(), fileName) || fileName.empty()) return;
  // The grid's layout: row 0 the headers, column 0 the row numbers (not written). The table comes
  // first, so that it reads back as it was; after an empty row, what it was predicted from.
  const std::vector<QStringList> rows = Table();
  // A copy, so adding the dataset and stamp lines leaves the target's own Source untouched.
  std::vector<std::pair<QString, QString>> source = FTarget.Source;
  if (!FShownDataset.isEmpty()) source.emplace_back(Tr("Report", "Conjunto de dados"), FShownDataset);
  for (auto& line : StampLines(QDateTime::currentDateTime())) source.push_back(std::move(line));
  const int tableRows = static_cast<int>(rows.size());
  // Size: the table rows, one blank row, then one row per source line. Columns are one more than
  // the table's, for the row numbers, and at least 3, because source lines use columns 1 and 2.
  // Example: 101 points without the band give 102 table rows and 5 columns.
  TextTable grid(tableRows + 1 + static_cast<int>(source.size()), std::max(3, static_cast<int>(rows.front().size()) + 1));
  for (size_t r = 0; r < rows.size(); ++r) {
    // Only data rows get a number in column 0, counting from 1; the header row is left without
    // one.
    if (r > 0) grid.SetCell(static_cast<int>(r), 0, std::to_string(r));
    for (int c = 0; c < rows[r].size(); ++c) grid.SetCell(static_cast<int>(r), c + 1, rows[r][c].toStdString());
  }
  for (size_t k = 0; k < source.size(); ++k) {
    const int r = tableRows + 1 + static_cast<int>(k);
    grid.SetCell(r, 1, source[k].first.toStdString());
    grid.SetCell(r, 2, source[k].second.toStdString());
  }
  // A file name ending in .xlsx, in any letter case, selects the Excel writer; every other name
  // gets CSV. The message then names the file the writer reports.
  const bool excel = QString::fromStdString(fileName).endsWith(".xlsx", Qt::CaseInsensitive);
  const std::string written = excel ? ExportExcel(grid, fileName) : ExportCsv(grid, fileName);
  FHost.ShowMessage(Tr("Prediction", Texts::Exported).arg(Q(written)).toStdString());
}

void TPredictionPanel::onCopyClicked() {
  if (!FShown) {
    FHost.ShowMessage(Tr("Prediction", Texts::NothingToExport).toStdString());
    return;
  }
  // Copies the same table as the export, without the source lines.
  FHost.SetClipboardText(TableText().toStdString());
}

// Deletes every series the panel added, including the point copies. The band's two edge lines are
// parented to the band, so deleting the band takes them too. Axes are rescaled and the linked
// chart is lined up again only when something was actually removed.
void TPredictionPanel::RemoveSeries() {
  if (FSeries.empty()) return;
  QChart* chart = FChart->chart();
  for (QAbstractSeries* series : FSeries) {
    chart->removeSeries(series);
    delete series;
  }
  FSeries.clear();
  RescaleAxes(FChart);
  if (FLinked) MatchXAxis(FChart, FLinked);
}

// Series are drawn in the order they are added, so the layers are: confidence band, prediction
// bounds, copies of the data points, curve, reach interval, reach marker.
void TPredictionPanel::Draw(const TPredictionResult& result) {
  RemoveSeries();
  QChart* chart = FChart->chart();
  // x uses the first horizontal axis. y uses the last left-aligned vertical axis found, so a
  // right-hand axis is never used. A missing axis leaves the series unattached to it.
  QAbstractAxis* xAxis = chart->axes(Qt::Horizontal).value(0);
  QAbstractAxis* yAxis = nullptr;
  for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
    if (axis->alignment() == Qt::AlignLeft) yAxis = axis;
  auto add = [&](QAbstractSeries* series, const char* name, bool inLegend) {
    series->setName(Tr("Prediction", name));
    chart->addSeries(series);
    if (xAxis) series->attachAxis(xAxis);
    if (yAxis) series->attachAxis(yAxis);
    if (!inLegend)
      for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    FSeries.push_back(series);
  };
  auto line = [](const QPen& pen) {
    auto* series = new QLineSeries();
    series->setPen(pen);
    return series;
  };

  // The confidence band shaded under everything else.
  auto* upper = new QLineSeries();
  auto* lower = new QLineSeries();
  for (const TPredictionPoint& p : result.Points) {
    // A point missing either bound is left out of the band on both edges, so the two edge lines
    // stay the same length.
    if (!std::isfinite(p.Lower) || !std::isfinite(p.Upper)) continue;
    upper->append(p.X, p.Upper);
    lower->append(p.X, p.Lower);
  }
  // The area series is handed the two edges, and parenting them to it ties their lifetime to the
  // band. With no finite bounds at all, both edges are deleted and no band is drawn.
  if (upper->count() > 0) {
    auto* band = new QAreaSeries(upper, lower);
    upper->setParent(band);
    lower->setParent(band);
    QColor fill = kPredictionColour;
    fill.setAlpha(70);
    band->setBrush(fill);
    QColor edge = kPredictionColour;
    edge.setAlpha(110);
    band->setPen(QPen(edge, 1));
    add(band, Texts::BandSeries, true);
  } else {
    delete upper;
    delete lower;
  }

  // Each bound keeps only its own finite points, so the two lines can differ in length. Only the
  // lower one shows in the legend.
  if (result.HasPredictionBand) {
    QPen dotted(kPredictionBandColour, 1.5, Qt::DotLine);
    QLineSeries* bounds[2] = {line(dotted), line(dotted)};
    for (const TPredictionPoint& p : result.Points) {
      if (std::isfinite(p.PredictionLower)) bounds[0]->append(p.X, p.PredictionLower);
      if (std::isfinite(p.PredictionUpper)) bounds[1]->append(p.X, p.PredictionUpper);
    }
    add(bounds[0], Texts::PredictionBandSeries, true);
    add(bounds[1], Texts::PredictionBandSeries, false);
  }
  // The data points come after the bands and before the curve, so the bands lie beneath the points
  // and the curve stays on top.
  DrawPointsOverBands(chart);

  QLineSeries* curve = line(QPen(kPredictionColour, 2, Qt::DashLine));
  for (const TPredictionPoint& p : result.Points)
    if (std::isfinite(p.Y)) curve->append(p.X, p.Y);
  add(curve, Texts::CurveSeries, true);

  if (result.Reach.Reached) {
    const double level = result.Reach.Level;
    auto* point = new QScatterSeries();
    point->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    point->setMarkerSize(8);
    point->setColor(kReachColour);
    point->setBorderColor(Qt::white);
    point->append(result.Reach.X, level);
    if (result.Reach.Ci95) {
      // An error bar: the interval at the level, with end marks a few hundredths of the curve's height
      // tall so that a short interval still shows beside the marker.
      double low = level, high = level;
      for (const TPredictionPoint& p : result.Points)
        for (double y : {p.Y, p.Lower, p.Upper})
          if (std::isfinite(y)) low = std::min(low, y), high = std::max(high, y);
      // The end marks are 2.5% of the height spanned by the curve, its band and the level. When
      // that height is zero they fall back to 5% of the level, never below 0.05. Examples: y from
      // 0 to 10 gives 0.25, a flat curve at level 3 gives 0.15, and level 0 gives 0.05.
      const double mark = high > low ? 0.025 * (high - low) : std::max(0.05 * std::abs(level), 0.05);
      const auto [a, b] = *result.Reach.Ci95;
      QLineSeries* interval = line(QPen(kReachColour, 2));
      // One polyline: it goes up the mark at a, back to the level, across to b, then up and down
      // the mark at b.
      interval->append({QPointF(a, level - mark), QPointF(a, level + mark), QPointF(a, level), QPointF(b, level),
                        QPointF(b, level + mark), QPointF(b, level - mark)});
      add(interval, Texts::ReachIntervalSeries, false);
    }
    // The marker is added after the interval so that it is drawn on top of the bar.
    add(point, Texts::ReachSeries, true);
  }
  RescaleAxes(FChart);
  if (FLinked) MatchXAxis(FChart, FLinked);
}

// Works on a snapshot of the chart's series taken before any copy is added. Non-scatter, hidden
// and empty series are skipped, and so are the panel's own series (at this point, the bands). Each
// copy takes the original's points as they are now, its look and its axes, hides its legend
// marker, and goes into FSeries so that RemoveSeries deletes it.
void TPredictionPanel::DrawPointsOverBands(QChart* chart) {
  // A chart draws its series in the order they were added, and the bands came after the data: the
  // data points shown are drawn again over them, as copies the legend does not list.
  const QList<QAbstractSeries*> drawnBefore = chart->series();
  for (QAbstractSeries* shown : drawnBefore) {
    auto* points = qobject_cast<QScatterSeries*>(shown);
    if (points == nullptr || !points->isVisible() || points->count() == 0 ||
        std::find(FSeries.begin(), FSeries.end(), shown) != FSeries.end())
      continue;
    auto* copy = new QScatterSeries();
    copy->setName(points->name());
    copy->setMarkerShape(points->markerShape());
    copy->setMarkerSize(points->markerSize());
    copy->setColor(points->color());
    copy->setBorderColor(points->borderColor());
    copy->replace(points->points());
    chart->addSeries(copy);
    for (QAbstractAxis* axis : points->attachedAxes()) copy->attachAxis(axis);
    for (QLegendMarker* marker : chart->legend()->markers(copy)) marker->setVisible(false);
    FSeries.push_back(copy);
  }
}

// The text is built in this order: the reach line, the summary, the dataset, the other profile,
// then the engine's warnings, one per line. With nothing drawn the label is cleared.
void TPredictionPanel::ShowResultText() {
  if (!FShown) {
    resultLabel->clear();
    return;
  }
  const TPredictionResult& result = *FShown;
  QStringList lines;
  const TReachResult& reach = result.Reach;
  // A reach line appears only when a level was asked for. If it was not reached, the engine's
  // message is shown. If it was, the x is shown with its interval, or with the engine's message
  // when there is no interval.
  if (reach.Requested) {
    if (!reach.Reached)
      lines << Q(reach.Message);
    else if (reach.Ci95)
      lines << Tr("Prediction", Texts::Reached)
                   .arg(Figure(reach.Level), Figure(reach.X), Figure(reach.Ci95->first), Figure(reach.Ci95->second));
    else
      lines << Tr("Prediction", Texts::ReachedNoInterval).arg(Figure(reach.Level), Figure(reach.X), Q(reach.Message));
  }
  // The summary quotes the first and last x of the points actually returned, and for a bootstrap
  // the resample count requested.
  if (!result.Points.empty()) {
    const QString count = QString::number(result.Points.size());
    const QString from = Figure(result.Points.front().X), to = Figure(result.Points.back().X);
    lines << (result.Bootstrap ? Tr("Prediction", Texts::BootstrapSummary)
                                     .arg(count, from, to, QString::number(result.BootstrapRequested),
                                          QString::number(result.Seed))
                               : Tr("Prediction", Texts::DeltaSummary).arg(count, from, to));
  }
  if (!FShownDataset.isEmpty()) lines << Tr("Prediction", Texts::DatasetSummary).arg(FShownDataset);
  if (!FShownProfile.isEmpty()) lines << Tr("Prediction", Texts::OtherProfileSummary).arg(FShownProfile);
  for (const std::string& warning : result.Warnings) lines << Q(warning);
  resultLabel->setText(lines.join('\n'));
}

// Only language changes matter here. Item 0 of the profile box is retranslated, since its other
// items come from SetSourceNames. A delta-method prediction is run again to get the engine's
// sentences in the new language; if that run fails, the old result stays. Either way the text is
// rebuilt.
void TPredictionPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  if (profileBox && profileBox->count() > 0) profileBox->setItemText(0, Tr("Prediction", Texts::FittedProfile));
  // The engine's sentences (a level not reached, warnings) come in the new language from the same
  // prediction made again; the delta method gives the same figures at once. A bootstrap keeps its
  // sentences rather than refitting every resample.
  if (FShown && !FShown->Bootstrap && HasTarget()) {
    // Uses the dataset index stored when the prediction was made, not the one the box shows now,
    // so the rerun matches what is drawn.
    TPredictionResult again = FShownDatasetIndex >= 0 && FTarget.PredictDataset
                                  ? FTarget.PredictDataset(FShownDatasetIndex, FShownRequest)
                                  : FTarget.Predict(FShownRequest);
    if (again.Ok) FShown = std::move(again);
  }
  ShowResultText();
}
