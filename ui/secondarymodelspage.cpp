// The secondary models page.
#include "secondarymodelspage.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <map>

#include "charts.h"
#include "clicklabel.h"
#include "datastore.h"
#include "globalfitpanel.h"
#include "globalfitsetup.h"
#include "equationlibrary.h"
#include "listdrawing.h"
#include "parametertable.h"
#include "predictionpanel.h"
#include "profilecatalog.h"
#include "uihost.h"
#include "value.h"
#include "translations.h"
#include "messagetext.h"

namespace {

// The series of the dynamic profile on the page's chart.
constexpr int kDynamicSeries = 1;

// The page's texts beside the designed captions.
namespace Texts {
const char* const ProfileEquation = QT_TRANSLATE_NOOP("Models", "Equação do perfil dinâmico: ");
const char* const NothingLoaded = QT_TRANSLATE_NOOP("Models", "\n\nNada foi carregado.");
const char* const LinearRates = QT_TRANSLATE_NOOP("Models", "Interpolar o perfil linearmente");
const char* const LinearRatesHint = QT_TRANSLATE_NOOP(
    "Models", "Entre duas linhas do perfil dinâmico o fator segue a reta entre os fatores das duas; desmarcado, "
              "fica o da linha anterior");
const char* const HeldRule = QT_TRANSLATE_NOOP(
    "Models", "O ajuste lê o perfil dinâmico em degraus: o valor de cada linha vale do tempo da linha até a linha "
              "seguinte.");
const char* const LinearRule = QT_TRANSLATE_NOOP(
    "Models", "O ajuste lê o perfil dinâmico interpolado linearmente entre as linhas.");
const char* const UnusedProfile = QT_TRANSLATE_NOOP(
    "Models", "Perfil dinâmico desenhado como está: sem equação de perfil dinâmico, o ajuste não o usa.");
const char* const StartRates = QT_TRANSLATE_NOOP(
    "Models", "Fatores sobre os pontos: com os valores iniciais da tabela de parâmetros.");
const char* const FittedRates = QT_TRANSLATE_NOOP("Models", "Fatores sobre os pontos: com os valores ajustados.");
const char* const EquationRates = QT_TRANSLATE_NOOP("Models", "Fatores sobre os pontos: da equação do perfil dinâmico.");
const char* const RatesFailed = QT_TRANSLATE_NOOP(
    "Models", "Os fatores do perfil dinâmico não puderam ser calculados com os valores iniciais da tabela: %1");
}  // namespace Texts

// The texts of the global mode.
namespace GlobalTexts {
const char* const Mode = QT_TRANSLATE_NOOP("Global", "Ajuste global");
const char* const ModeHint = QT_TRANSLATE_NOOP(
    "Global", "Ajusta juntos os perfis selecionados na lista (Ctrl+clique ou Shift+clique seleciona vários), cada um "
              "com seu perfil dinâmico; os parâmetros marcados \"Compartilhado\" têm um valor para todos");
const char* const FitLink = QT_TRANSLATE_NOOP("Global", "Ajustar globalmente");
const char* const ProfileColumn = QT_TRANSLATE_NOOP("Global", "Perfil");
const char* const DynamicColumn = QT_TRANSLATE_NOOP("Global", "Perfil dinâmico");
const char* const NoDynamicProfile = QT_TRANSLATE_NOOP("Global", "Nenhum");
const char* const NoProfiles = QT_TRANSLATE_NOOP(
    "Global", "Selecione na lista os perfis do ajuste global (Ctrl+clique ou Shift+clique seleciona vários).");
const char* const NoProfileEquation = QT_TRANSLATE_NOOP(
    "Global", "O conjunto '%1' tem um perfil dinâmico, mas nenhuma equação de perfil dinâmico foi escolhida: marque "
              "\"Equação de perfil dinâmico\" e escolha a equação que converte o perfil em fatores.");
const char* const NoWeights = QT_TRANSLATE_NOOP(
    "Global", "Este ajuste não usa pesos: escolha \"Nenhum\" em Peso para ajustar os parâmetros da equação do perfil "
              "dinâmico.");
const char* const NoWeightsGlobal = QT_TRANSLATE_NOOP("Global", "O ajuste global não usa pesos: escolha \"Nenhum\" em Peso.");
const char* const ProfileEquationPrefix = QT_TRANSLATE_NOOP("Global", "Equação do perfil dinâmico: ");
const char* const Unreadable = QT_TRANSLATE_NOOP("Global", "O perfil de dados '%1' não pôde ser lido: %2");
const char* const NoNames = QT_TRANSLATE_NOOP("Global", "Os parâmetros das equações não puderam ser listados: %1");
}  // namespace GlobalTexts

// The role of a datasets table row's profile id, and of a dynamic profile choice's id (-1 none).
constexpr int kProfileIdRole = Qt::UserRole;

// The designed series of the page's chart: "Dados", "Perfil", "Modelo", "Comparativo".
constexpr int kDesignedSeries = 4;

}  // namespace

// Builds the page's two columns: on the left the profile list, the global mode's check box and
// datasets table, the model, the dynamic profile's source and equation, the comparison and the
// parameter block; on the right the chart, the profile rule label, the global panel, the fit links
// and the prediction block. Only after every widget exists are the signals wired.
TSecondaryModelsPage::TSecondaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent)
    : TModelPage("ScrollBox2", QSize(1100, 700), context, parent) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  QWidget* leftBox = nullptr;
  QVBoxLayout* left =
      ProfileColumn(leftBox, "DataSec", profileList, "Label39", profileNameLabel, "Label40", profileIdLabel);
  // Under the list: the global mode's box and its datasets, shown in that mode only.
  globalBox = NewCheck("GlobalFit", Tr("Global", GlobalTexts::Mode), leftBox);
  globalBox->setToolTip(Tr("Global", GlobalTexts::ModeHint));
  // The global box and the datasets table go in at fixed positions 2 and 3 of the layout
  // ProfileColumn returned, so they sit together ahead of every item added below with addWidget.
  left->insertWidget(2, globalBox);
  // Two columns: the profile's name, whose item carries the profile id under kProfileIdRole, and a
  // combo per row for that dataset's dynamic profile. RefreshDatasetRows fills both.
  datasetTable = new QTableWidget(0, 2, leftBox);
  datasetTable->setObjectName("GlobalDatasetChoice");
  datasetTable->setProperty("programTexts", true);
  datasetTable->setHorizontalHeaderLabels({Tr("Global", GlobalTexts::ProfileColumn), Tr("Global", GlobalTexts::DynamicColumn)});
  datasetTable->verticalHeader()->hide();
  datasetTable->verticalHeader()->setDefaultSectionSize(26);
  datasetTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Nothing in the table is edited or selected: the only choice a row offers is made in its
  // column-1 combo.
  datasetTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  datasetTable->setSelectionMode(QAbstractItemView::NoSelection);
  // The fixed height keeps the left column the same size whatever the number of selected profiles;
  // extra rows scroll inside the table.
  datasetTable->setFixedHeight(112);
  // Hidden until onGlobalToggled shows it in global mode.
  datasetTable->setVisible(false);
  left->insertWidget(3, datasetTable);
  left->addSpacing(8);
  left->addWidget(Heading(Tr("Models", "Modelo secundário"), leftBox));
  modelBox = NewCombo("EqSec", leftBox);
  left->addWidget(modelBox);
  left->addSpacing(8);
  // The page's one dynamic profile and the comparison give their room to the datasets in global
  // mode, where each dataset has its own dynamic profile.
  auto group = [&](QWidget*& panel) {
    panel = new QWidget(leftBox);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    left->addWidget(panel);
    return rows;
  };
  QVBoxLayout* source = group(FSourcePanel);
  source->addWidget(Heading(Tr("Models", "Fonte de dados do perfil dinâmico"), FSourcePanel));
  dynamicSourceBox = NewCombo("DataProf", FSourcePanel);
  source->addWidget(dynamicSourceBox);
  source->addSpacing(8);
  // The profile equation's box, its combo and the linear rates box sit directly in the left column
  // rather than in a panel, so they stay visible in global mode, where the one profile equation
  // rates every dataset's dynamic profile.
  dynamicProfileBox = NewCheck("CheckBox4", Tr("Models", "Equação de perfil dinâmico"), leftBox);
  left->addWidget(dynamicProfileBox);
  dynamicEquationBox = NewCombo("EqProf", leftBox);
  // Disabled until onDynamicProfileToggled enables it together with the check box.
  dynamicEquationBox->setEnabled(false);
  left->addWidget(dynamicEquationBox);
  linearRatesBox = NewCheck("LinearRates", Tr("Models", Texts::LinearRates), leftBox);
  linearRatesBox->setToolTip(Tr("Models", Texts::LinearRatesHint));
  linearRatesBox->setEnabled(false);
  left->addWidget(linearRatesBox);
  left->addSpacing(8);
  QVBoxLayout* compare = group(FComparePanel);
  compareBox = NewCheck("CheckBox2", Tr("Models", "Comparar com"), FComparePanel);
  compare->addWidget(compareBox);
  compareEquationBox = NewCombo("ComboBox3", FComparePanel);
  // Starts disabled. DropGlobalResults passes this box's enabled state on when it removes a global
  // fit's series.
  compareEquationBox->setEnabled(false);
  compare->addWidget(compareEquationBox);
  compare->addSpacing(8);
  left->addWidget(ParameterBlock("ParamTable3", "SearchStart3"));
  page->addWidget(leftBox);
  // Kept so that onGlobalToggled can change the column's width and WidenWindowToFit can walk up
  // from it.
  FLeftBox = leftBox;

  auto* right = new QVBoxLayout();
  right->addWidget(Title(Tr("Models", "Modelos Secundários"), content));
  right->addLayout(AxisRow("XAxis2", "YAxis2", content));
  // The four designed series keep this order, index 0 to 3: kDynamicSeries is 1 ("Perfil"),
  // DrawDynamicProfile reads series 0 as the fitted data, and kDesignedSeries counts these four.
  AddChart("Chart3", Tr("Models", "Dados dinâmicos"),
           {{QT_TRANSLATE_NOOP("Charts", "Dados"), QColor(0, 120, 190), true, true, false},
            {QT_TRANSLATE_NOOP("Charts", "Perfil"), QColor(255, 158, 0), false, true, true},
            {QT_TRANSLATE_NOOP("Charts", "Modelo"), QColor(220, 50, 47), false, true, false},
            {QT_TRANSLATE_NOOP("Charts", "Comparativo"), QColor(46, 139, 87), false, false, false}},
           Tr("Models", "Perfil dinâmico"));
  right->addWidget(chartPanel, 1);
  // Empty and hidden until ShowProfileRule has a sentence to show.
  profileRuleLabel = NewLabel("ProfileRule", QString(), content);
  profileRuleLabel->setWordWrap(true);
  profileRuleLabel->setVisible(false);
  right->addWidget(profileRuleLabel);
  // Shares the right column with the chart, each with stretch 1. The current row of its own
  // datasets table chooses which dataset's prediction is shown.
  globalPanel = new TGlobalFitPanel(content);
  right->addWidget(globalPanel, 1);
  auto* run = new QHBoxLayout();
  run->addStretch(1);
  AddFitLinks(run, "Label49", "Label50", content);
  right->addLayout(run);
  right->addWidget(PredictionBlock("Prediction3", true));
  page->addLayout(right, 1);

  profileList->setItemDelegate(new TProfileItemDelegate(theme, 50, profileList));
  SetOwnerDrawn(profileList);

  // Connects a combo's activated signal, which Qt sends only on a user's choice and not on
  // programmatic index changes, to a member slot run through RunAction like the page's other user
  // actions.
  auto chosen = [this](QComboBox* combo, void (TSecondaryModelsPage::*slot)()) {
    connect(combo, &QComboBox::activated, this, [this, slot] { RunAction([this, slot] { (this->*slot)(); }); });
  };
  OnClick(fitLink, [this] { onFitClicked(); });
  connect(profileList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onProfileDoubleClicked(); }); });
  chosen(modelBox, &TSecondaryModelsPage::onModelChosen);
  chosen(dynamicSourceBox, &TSecondaryModelsPage::onDynamicSourceChosen);
  chosen(dynamicEquationBox, &TSecondaryModelsPage::onDynamicEquationChosen);
  // QCheckBox::clicked is sent only on a user's click, not on setChecked. This is why StartOver
  // calls onGlobalToggled itself after unchecking the global box.
  connect(dynamicProfileBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onDynamicProfileToggled(); }); });
  connect(compareBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onCompareToggled(); }); });
  connect(linearRatesBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onLinearRatesToggled(); }); });
  connect(parameterTable, &TParameterTable::edited, this, [this] { RunAction([this] { onParametersEdited(); }); });
  connect(globalBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onGlobalToggled(); }); });
  connect(profileList, &QListWidget::itemSelectionChanged, this,
          [this] { RunAction([this] { onProfileSelectionChanged(); }); });
  // Closing the panel takes the global fit's series and prediction target away with it.
  connect(globalPanel, &TGlobalFitPanel::closed, this, [this] { DropGlobalResults(); });
  // The new row is the first argument and is -1 when no cell is current. Nothing is predicted
  // until the panel holds a report.
  connect(globalPanel->datasetTable, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (globalPanel->Report() && row >= 0) PredictFromGlobal(FGlobalRequest, *globalPanel->Report(), row, FGlobalIds);
  });
  // The catalog and library signals are connected directly, without RunAction.
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TSecondaryModelsPage::onProfilesChanged);
  connect(&FProfiles, &TProfileCatalog::sourcesChanged, this, &TSecondaryModelsPage::onSourcesChanged);
  connect(&FLibrary, &TEquationLibrary::changed, this, &TSecondaryModelsPage::onLibraryChanged);
}

// The lists read again: what the page chose stays while it is stored. In global mode the results
// of a fit stay shown: a prediction for a dataset whose profile is gone is refused by name.
void TSecondaryModelsPage::onProfilesChanged() {
  FillProfileList(profileList);
  if (!globalBox->isChecked()) ForgetProfileGone();
  // Rebuilt from the list's current selection. Each profile still selected keeps its dynamic
  // profile choice by id.
  RefreshDatasetRows();
}

void TSecondaryModelsPage::onSourcesChanged() { FillSourceNames(dynamicSourceBox); }

// The comparison box of this page lists nothing: only the model and the profile equation boxes
// are filled from the library.
void TSecondaryModelsPage::onLibraryChanged() {
  FillEquationNames(dynamicEquationBox);
  FillEquationNames(modelBox);
  // When the refilled model combo has no choice, the setup's equation and the parameter table are
  // emptied so that no fit runs on an equation that is no longer chosen.
  if (modelBox->currentIndex() < 0) {
    FSetup.Equation.clear();
    parameterTable->Reset();
  }
  // With no profile equation chosen, linear rates have nothing to interpolate.
  if (dynamicEquationBox->currentIndex() < 0) linearRatesBox->setEnabled(false);
}

void TSecondaryModelsPage::ShowProfileChoice(std::int64_t pid, const QString& name) {
  // A negative pid means no profile is chosen, and both labels show "--".
  profileIdLabel->setText(pid < 0 ? QString("--") : QString::number(pid));
  profileNameLabel->setText(pid < 0 ? QString("--") : name);
}

// The dynamic profile's line went with the others: so do its rates, and a global fit's lines.
void TSecondaryModelsPage::ProfileRedrawn() {
  // The rows are forgotten and the state is set to Nothing, so onLinearRatesToggled and
  // onParametersEdited return early until a profile is drawn again.
  DropDynamicProfile();
  FProfileRows.clear();
  FProfileShown = TProfileShown::Nothing;
  ShowProfileRule();
  DropGlobalResults();
}

// Clears the setup's rates, profile equation and source text, the fitter's loaded profile, and the
// kept request, so that onParametersEdited stops re-rating. The chart is left as it is.
void TSecondaryModelsPage::DropDynamicProfile() {
  FSetup.DynamicRates.clear();
  FSetup.DynamicEquation.clear();
  FSetup.DynamicSource.clear();
  FFitter.ClearDynamicProfile();
  FRatedProfile.reset();
}

// Stores the rows and their state (Nothing when rows is empty), replaces the "Perfil" series with
// either the points joined by straight lines or HeldValuesLine's steps, labels the points with
// rates, rescales the axes and refreshes the rule label.
void TSecondaryModelsPage::DrawDynamicProfile(const std::vector<TChartPoint>& rows, const QStringList& rates,
                                              TProfileShown shown) {
  FProfileRows = rows;
  FProfileShown = rows.empty() ? TProfileShown::Nothing : shown;
  ClearSeries(chart, kDynamicSeries);
  QList<QPointF> points;
  for (const TChartPoint& p : rows) points << QPointF(p.X, p.Y);
  // The held values reach over the fitted data's times too: the fit reads them there.
  double from = points.isEmpty() ? 0 : points.front().x(), to = points.isEmpty() ? 0 : points.back().x();
  if (const QXYSeries* data = SeriesAt(chart, 0))
    for (const QPointF& p : data->points()) from = std::min(from, p.x()), to = std::max(to, p.x());
  // Straight lines only when both boxes are checked and the profile has rates. An Unrated profile
  // is always drawn in steps.
  const bool linear = dynamicProfileBox->isChecked() && linearRatesBox->isChecked() && shown != TProfileShown::Unrated;
  if (QXYSeries* series = SeriesAt(chart, kDynamicSeries)) {
    series->replace(linear ? points : HeldValuesLine(points, from, to));
    // Point labels are turned on only when rates were given.
    SetPointLabels(series, rates, !rates.isEmpty(), points);
  }
  RescaleAxes(chart);
  ShowProfileRule();
}

void TSecondaryModelsPage::ShowProfileRule() {
  QStringList lines;
  // Nothing leaves no sentence, so the label hides. Unrated gets one sentence. Any rated state
  // gets the reading rule followed by the origin of its factors. Example: StartRates with linear
  // rates checked and a profile equation with parameters gives LinearRule then StartRates.
  if (FProfileShown == TProfileShown::Unrated) {
    lines << Tr("Models", Texts::UnusedProfile);
  } else if (FProfileShown != TProfileShown::Nothing) {
    lines << Tr("Models", linearRatesBox->isChecked() ? Texts::LinearRule : Texts::HeldRule);
    if (FProfileShown == TProfileShown::FittedRates)
      lines << Tr("Models", Texts::FittedRates);
    else
      lines << Tr("Models", FitsThroughEngine() ? Texts::StartRates : Texts::EquationRates);
  }
  profileRuleLabel->setText(lines.join(' '));
  profileRuleLabel->setVisible(!lines.isEmpty());
}

// Only the parameters that have a start value are taken, keyed by name, so a name without a start
// is left for the engine to handle.
std::map<std::string, double> TSecondaryModelsPage::TableStartValues() const {
  std::map<std::string, double> values;
  for (const EquationParameter& p : parameterTable->Parameters())
    if (p.Start) values[p.Name] = *p.Start;
  return values;
}

void TSecondaryModelsPage::onLinearRatesToggled() {
  // With nothing drawn there is nothing to redraw. Otherwise the labels kept in the rows are
  // reused, so only the lines and the rule sentence change, not the factors.
  if (FProfileShown == TProfileShown::Nothing) return;
  QStringList rates;
  for (const TChartPoint& p : FProfileRows) rates << QString::fromStdString(p.Label);
  DrawDynamicProfile(FProfileRows, FProfileShown == TProfileShown::Unrated ? QStringList() : rates, FProfileShown);
}

// New start values rate the profile again, so that the factors shown are those the fit starts from.
void TSecondaryModelsPage::onParametersEdited() {
  // Only a profile rated by PrepareDynamicProfile is rated again. Because FittedRates is not
  // excluded, editing the table after a fit replaces the fitted factors with start-value factors.
  if (!FRatedProfile || FProfileShown == TProfileShown::Nothing || FProfileShown == TProfileShown::Unrated) return;
  // The kept request is reused with new start values: same data, profile equation, symbols and
  // axis caption.
  FRatedProfile->ParameterValues = TableStartValues();
  const TDynamicProfileResult result = FFitter.PrepareDynamicProfile(*FRatedProfile);
  if (!result.Ok) {
    // The fit loads the page's rates again, which stay those of the earlier values.
    Host().ShowMessage(Tr("Models", Texts::RatesFailed).arg(QString::fromStdString(result.Error)).toStdString());
    return;
  }
  // On success the setup's rates follow the new start values, and FRatedProfile keeps them for the
  // next edit.
  FSetup.DynamicRates = result.Rates;
  QStringList labels;
  for (const TChartPoint& p : result.Points) labels << QString::fromStdString(p.Label);
  DrawDynamicProfile(result.Points, labels, TProfileShown::StartRates);
}

void TSecondaryModelsPage::onProfileDoubleClicked() {
  const int row = SelectedRow(profileList);
  // With no row selected, ChooseProfile receives -1 and an empty name.
  ChooseProfile(row, row < 0 ? QString() : ProfileItemName(profileList->item(row)->text()));
}

void TSecondaryModelsPage::onModelChosen() {
  if (modelBox->currentIndex() < 0) return;
  // The combo's index is used as the library's index, both for the equation text and for the id
  // whose stored parameters are loaded.
  FSetup.Equation = FLibrary.EquationAt(modelBox->currentIndex());
  LoadLibraryParameters(FLibrary.IdAt(modelBox->currentIndex()));
  // The profile equation's stored table goes on applying to its parameters.
  if (!ProfileEquation().isEmpty()) {
    parameterTable->MergeStored(FLibrary.ParametersAt(dynamicEquationBox->currentIndex()));
    RefreshParameters();
  }
}

QString TSecondaryModelsPage::ProfileEquation() const {
  // An empty result means no profile equation is in use; every caller tests it that way.
  if (!dynamicProfileBox->isChecked() || dynamicEquationBox->currentIndex() < 0) return {};
  return FLibrary.EquationAt(dynamicEquationBox->currentIndex());
}

void TSecondaryModelsPage::RefreshParameters() {
  const QString profileEquation = ProfileEquation();
  // Without both equations there is nothing to share, so the shared defaults are cleared and the
  // base page fills the table.
  if (profileEquation.isEmpty() || FSetup.Equation.trimmed().isEmpty()) {
    parameterTable->SetSharedDefaults({});
    TModelPage::RefreshParameters();
    return;
  }
  // The combined names of the model and the profile equation; nullopt when either equation does
  // not read.
  const auto names = FFitter.GlobalNames(FSetup.Equation, profileEquation, FSetup.Mapping);
  if (!names) {
    // The rows stay as they are while an equation does not read, as the base page's do.
    TModelPage::RefreshParameters();
    return;
  }
  // The profile equation's own parameters describe the secondary model: shared by default.
  const auto own = FFitter.TableNames(FSetup.Equation, FSetup.Mapping);
  std::set<std::string> shared;
  for (const std::string& name : *names)
    if (!own || std::find(own->begin(), own->end(), name) == own->end()) shared.insert(name);
  parameterTable->SetSharedDefaults(shared);
  parameterTable->ShowNames(*names, TModelFitter::IsDifferential(FSetup.Equation));
}

bool TSecondaryModelsPage::FitsThroughEngine() const {
  const QString profileEquation = ProfileEquation();
  // True only when the review finds parameters in the profile equation. A parameterless profile
  // equation gives fixed factors, so the fit goes through the base page.
  return !profileEquation.isEmpty() && !FFitter.Review(profileEquation, FSetup.Mapping).Parameters.empty();
}

void TSecondaryModelsPage::StartOver() {
  // The base page starts over first; then the dynamic profile and the boxes are reset. setChecked
  // sends no clicked signal, so onGlobalToggled is called directly to leave global mode's
  // selection, table and widths.
  TModelPage::StartOver();
  DropDynamicProfile();
  dynamicProfileBox->setChecked(false);
  dynamicEquationBox->setEnabled(false);
  linearRatesBox->setEnabled(false);
  globalBox->setChecked(false);
  onGlobalToggled();
}

// A new source is prepared at once when a profile equation is in use; otherwise it is drawn as
// it is, and no earlier rates stay loaded.
void TSecondaryModelsPage::onDynamicSourceChosen() {
  // A dynamic source only makes sense beside a selected fitted profile.
  if (SelectedRow(profileList) < 0) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados").toStdString());
    return;
  }
  std::int64_t pid = -1;
  std::string params;
  // An index that names no source ends here without a message.
  if (!FProfiles.SourceAt(dynamicSourceBox->currentIndex(), pid, params)) return;
  // With a profile equation in use, the source is rated at once.
  if (dynamicProfileBox->isChecked() && dynamicEquationBox->currentIndex() >= 0) {
    PrepareDynamicProfile(pid);
    return;
  }
  DropDynamicProfile();
  // Series 1 to 3 ("Perfil", "Modelo", "Comparativo") are emptied while the data series 0 stays.
  // The state goes to Nothing before loading, so that a failed ProfilePoints leaves no profile
  // shown.
  for (int index : {1, 2, 3}) ClearSeries(chart, index);
  FProfileShown = TProfileShown::Nothing;
  ShowProfileRule();
  RescaleAxes(chart);
  std::vector<TChartPoint> points;
  if (!ProfilePoints(pid, points)) return;
  // An unrated profile's points carry no factor text.
  for (TChartPoint& p : points) p.Label.clear();
  DrawDynamicProfile(points, {}, TProfileShown::Unrated);
}

void TSecondaryModelsPage::onDynamicProfileToggled() {
  // Both the equation combo and the linear rates box follow the check box.
  dynamicEquationBox->setEnabled(dynamicProfileBox->isChecked());
  linearRatesBox->setEnabled(dynamicProfileBox->isChecked());
  if (!dynamicProfileBox->isChecked()) {
    DropDynamicProfile();
    // Its rates went: the profile stays drawn as it is, without them.
    if (FProfileShown != TProfileShown::Nothing) {
      std::vector<TChartPoint> rows = FProfileRows;
      for (TChartPoint& p : rows) p.Label.clear();
      DrawDynamicProfile(rows, {}, TProfileShown::Unrated);
    }
  }
  // Refreshed either way, so the profile equation's parameters join or leave the table.
  RefreshParameters();
}

void TSecondaryModelsPage::onDynamicEquationChosen() {
  // Its parameters join the table, with the values stored with it in the library.
  if (dynamicEquationBox->currentIndex() >= 0) parameterTable->MergeStored(FLibrary.ParametersAt(dynamicEquationBox->currentIndex()));
  RefreshParameters();
  // In global mode each dataset brings its own dynamic profile: nothing is prepared here.
  if (globalBox->isChecked()) return;
  std::int64_t pid = -1;
  std::string params;
  // A selected fitted profile and a valid source are both required before rating.
  if (SelectedRow(profileList) < 0 || !FProfiles.SourceAt(dynamicSourceBox->currentIndex(), pid, params)) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados e uma fonte de dados para perfil dinâmico").toStdString());
    return;
  }
  PrepareDynamicProfile(pid);
}

// Returns true only when the dynamic profile is loaded. Steps in order: an equation is chosen,
// there are enough columns, the syntax reads, the user confirms warnings, the engine prepares it.
// Only then are the setup's rates, profile equation and source text set and the rated profile
// drawn.
bool TSecondaryModelsPage::PrepareDynamicProfile(std::int64_t pid) {
  // Whatever goes wrong, no half-prepared or earlier profile stays loaded.
  auto refuse = [&](const std::string& message) {
    DropDynamicProfile();
    DrawDynamicProfile({}, {}, TProfileShown::Nothing);
    if (!message.empty()) Host().ShowMessage(message);
    return false;
  };
  if (dynamicEquationBox->currentIndex() < 0) return refuse(Tr("Models", "Selecione uma equação de perfil dinâmico").toStdString());
  const TProfileData profile = FStore.LoadProfileData(pid);
  const int columns = static_cast<int>(profile.Columns.size());
  const int mapped = static_cast<int>(FSetup.Mapping.size());
  // Each mapped variable needs a column. Example: a mapping of 3 and a profile with 2 columns is
  // refused, naming 2 and 3. The singular text is used for exactly one column.
  if (columns < mapped)
    return refuse((columns == 1 ? Tr("Models", "O perfil dinâmico '%1' tem %2 coluna, menos que as %3 do perfil ajustado: "
                                               "cada variável do mapeamento precisa de uma coluna. Nada foi carregado.")
                                : Tr("Models", "O perfil dinâmico '%1' tem %2 colunas, menos que as %3 do perfil ajustado: "
                                               "cada variável do mapeamento precisa de uma coluna. Nada foi carregado."))
                      .arg(QString::fromStdString(profile.Name))
                      .arg(columns)
                      .arg(mapped)
                      .toStdString());

  // The profile equation is read and looked at before anything of it is loaded.
  const QString profileEquation = FLibrary.EquationAt(dynamicEquationBox->currentIndex());
  const TEquationReview review = FFitter.Review(profileEquation, FSetup.Mapping);
  if (!review.SyntaxError.empty())
    return refuse(TranslateText("Models", Texts::ProfileEquation) + review.SyntaxError + TranslateText("Models", Texts::NothingLoaded));
  // Declining the warnings refuses silently.
  if (!FFitter.ConfirmWarnings(review.Warnings)) return refuse(std::string());

  TDynamicProfileRequest request;
  request.Data = TDataTable{profile.Columns, profile.Rows};
  request.ProfileEquation = profileEquation.toStdString();
  request.Symbols = FFitter.CheckedSymbols(FSetup.Mapping);
  int yIndex = 1;
  // The caption is passed only when AxisColumnIndex accepts the y axis text. yIndex serves only as
  // its output and is not read afterwards.
  if (AxisColumnIndex(yAxisLink->text().toStdString(), yIndex)) request.YAxisCaption = yAxisLink->text().toStdString();
  request.ParameterValues = TableStartValues();

  const TDynamicProfileResult result = FFitter.PrepareDynamicProfile(request);
  if (!result.Ok)
    return refuse(Tr("Models", "Perfil dinâmico '%1': %2. Nada foi carregado.")
                      .arg(QString::fromStdString(profile.Name), QString::fromStdString(result.Error))
                      .toStdString());

  FSetup.DynamicRates = result.Rates;
  FSetup.DynamicEquation = profileEquation;
  // Example: profile "P", equation box text "E" and equation "f" give "P; E: f". This text reaches
  // ShowFit with a fit's description.
  FSetup.DynamicSource =
      QString::fromStdString(profile.Name) + "; " + dynamicEquationBox->currentText() + ": " + profileEquation;
  // Kept so that onParametersEdited can rate the same request again with new start values.
  FRatedProfile = request;
  QStringList labels;
  for (const TChartPoint& p : result.Points) labels << QString::fromStdString(p.Label);
  DrawDynamicProfile(result.Points, labels, TProfileShown::StartRates);
  return true;
}

void TSecondaryModelsPage::onFitClicked() {
  // FitSetup runs only after PrepareFit has accepted the page's choices.
  if (PrepareFit()) FitSetup();
}

bool TSecondaryModelsPage::PrepareFit() {
  // Global mode needs at least one selected profile; single mode needs a selected row and a
  // profile in the setup.
  if (globalBox->isChecked()) {
    if (profileList->selectedItems().isEmpty()) {
      Host().ShowMessage(Tr("Global", GlobalTexts::NoProfiles).toStdString());
      return false;
    }
  } else if (SelectedRow(profileList) < 0 || !FSetup.HasProfile()) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados").toStdString());
    return false;
  }
  if (modelBox->currentIndex() < 0) {
    Host().ShowMessage(Tr("Models", "Selecione uma equação").toStdString());
    return false;
  }
  if (dynamicProfileBox->isChecked() && dynamicEquationBox->currentIndex() < 0) {
    Host().ShowMessage(Tr("Models", "Selecione uma equação de perfil dinâmico").toStdString());
    return false;
  }
  // The equation is read from the library again at fit time. LinearRates holds only when both
  // boxes are checked.
  FSetup.Equation = FLibrary.EquationAt(modelBox->currentIndex());
  FSetup.LinearRates = dynamicProfileBox->isChecked() && linearRatesBox->isChecked();
  return true;
}

QString TSecondaryModelsPage::EquationName() const { return modelBox->currentIndex() < 0 ? QString() : modelBox->currentText(); }

// --- fits through the global fit engine ----------------------------------------------------

void TSecondaryModelsPage::FitSetup(bool searchStart) {
  // Global mode comes first. Otherwise a parameterized profile equation sends the fit through the
  // engine, and anything else goes to the base page.
  if (globalBox->isChecked()) {
    FitGlobally(searchStart);
  } else if (FitsThroughEngine()) {
    FitOneThroughEngine(searchStart);
  } else {
    TModelPage::FitSetup(searchStart);
  }
}

// Takes the base page's settings, refuses a weight column, reviews the model and, when asked, the
// profile equation with the known parameters. All warnings must then be confirmed. The warnings
// list is returned so that FitGlobal receives what was already confirmed.
bool TSecondaryModelsPage::TakeEngineFitSettings(bool reviewProfileEquation, std::vector<std::string>& warnings) {
  if (!TakeFitSettings()) return false;
  // A non-negative WeightColumn means a weight column is chosen, and the engine path does not use
  // weights.
  if (FSetup.WeightColumn >= 0) {
    Host().ShowMessage(
        Tr("Global", globalBox->isChecked() ? GlobalTexts::NoWeightsGlobal : GlobalTexts::NoWeights).toStdString());
    return false;
  }
  const std::optional<TEquationReview> review = FFitter.ReviewForFit(FSetup);
  if (!review) return false;
  warnings = review->Warnings;
  const QString profileEquation = ProfileEquation();
  // The single fit passes false because PrepareDynamicProfile reviewed the equation when it was
  // chosen. The global fit passes true because no dataset's profile was prepared.
  if (reviewProfileEquation && !profileEquation.isEmpty()) {
    const std::string prefix = TranslateText("Global", GlobalTexts::ProfileEquationPrefix);
    const TEquationReview profileReview = FFitter.Review(profileEquation, FSetup.Mapping, FSetup.KnownParameters);
    if (!profileReview.SyntaxError.empty()) {
      Host().ShowError(prefix + profileReview.SyntaxError);
      return false;
    }
    // The profile equation's warnings are prefixed so the user can tell them from the model's.
    for (const std::string& warning : profileReview.Warnings) warnings.push_back(prefix + warning);
  }
  return FFitter.ConfirmWarnings(warnings);
}

namespace {

// The fit's choices of the page beside the datasets; false after the engine's reason is shown
// when the equations' parameters cannot be listed.
bool NamesOrRefuse(const std::optional<std::vector<std::string>>& names, const std::string& why, TUiHost& host) {
  // With names, nothing is shown; without them, the engine's reason is shown as an error.
  if (names) return true;
  host.ShowError(Tr("Global", GlobalTexts::NoNames).arg(QString::fromStdString(why)).toStdString());
  return false;
}

}  // namespace

// Runs one fit as a one-dataset global request (the fitted profile and the chosen dynamic source),
// turns the report into a single fit's report, shows it like a plain fit, then labels the profile
// with the fitted factors.
void TSecondaryModelsPage::FitOneThroughEngine(bool searchStart) {
  std::int64_t dynamicPid = -1;
  std::string params;
  // The dynamic source is read from the combo again at fit time, not from the kept request.
  if (!FProfiles.SourceAt(dynamicSourceBox->currentIndex(), dynamicPid, params)) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados e uma fonte de dados para perfil dinâmico").toStdString());
    return;
  }
  // The profile equation was looked at, and its warnings confirmed, when it was chosen.
  std::vector<std::string> confirmed;
  if (!TakeEngineFitSettings(false, confirmed)) return;
  std::string why;
  const auto names = FFitter.GlobalNames(FSetup.Equation, ProfileEquation(), FSetup.Mapping, &why);
  if (!NamesOrRefuse(names, why, Host())) return;

  TGlobalFitChoices choices;
  choices.Equation = FSetup.Equation.toStdString();
  choices.ProfileEquation = ProfileEquation().toStdString();
  choices.Symbols = FFitter.CheckedSymbols(FSetup.Mapping);
  // The returns are ignored. A column index stays as TGlobalFitChoices initializes it when the
  // axis text names no column.
  AxisColumnIndex(FSetup.XAxis.toStdString(), choices.XColumn);
  AxisColumnIndex(FSetup.YAxis.toStdString(), choices.YColumn);
  choices.Parameters = FSetup.Parameters;
  choices.Names = *names;
  // ProfileEquation is never empty here, since FitsThroughEngine held.
  choices.LinearRates = linearRatesBox->isChecked();
  choices.SearchStart = searchStart;
  const TProfileData profile = FStore.LoadProfileData(FSetup.ProfileId);
  const TProfileData dynamic = FStore.LoadProfileData(dynamicPid);
  std::vector<TGlobalDataset> datasets(1);
  datasets[0].Name = FSetup.ProfileName.toStdString();
  datasets[0].Data = TDataTable{profile.Columns, profile.Rows};
  datasets[0].DynamicProfile = TDataTable{dynamic.Columns, dynamic.Rows};
  const TGlobalFitRequest request = BuildGlobalFitRequest(choices, std::move(datasets));

  const std::optional<TGlobalFitReport> report = FFitter.FitGlobal(request, confirmed);
  // With no report or no dataset, nothing is shown or changed.
  if (!report || report->Datasets.empty()) return;
  const TFitReport single = SingleFitReport(request, *report);
  // A start search only puts the found starts into the table; nothing is drawn.
  if (searchStart) {
    TakeFoundStart(single.Main.ParamNames, single.Main.Start);
    return;
  }
  TFitTarget target;
  target.Chart = chart;
  target.ResidualChart = residualChart;
  target.ModelSeries = ModelSeries();
  target.ComparisonSeries = ComparisonSeries();
  FFitter.ShowFit(single, single.Main.Points, report->Datasets[0].X, target,
                  {FSetup.ProfileName, EquationName(), FSetup.DynamicSource, FSetup.LinearRates});
  PredictFromGlobal(request, *report, 0);

  // The "Perfil" points carry the rate factors of the fitted values.
  const TGlobalDatasetResult& fitted = report->Datasets[0];
  // The factors are shown only when the drawn rows and the fitted rates have the same count.
  // Example: 4 rows and 4 rates, where row k gets the text of rate k's value. Otherwise the
  // chart's profile stays as it was.
  if (FProfileRows.size() == fitted.Rates.size()) {
    std::vector<TChartPoint> rows = FProfileRows;
    QStringList labels;
    for (size_t k = 0; k < rows.size(); ++k) {
      rows[k].Label = RealToText(fitted.Rates[k].second);
      labels << QString::fromStdString(rows[k].Label);
    }
    DrawDynamicProfile(rows, labels, TProfileShown::FittedRates);
  }
  emit reportRequested();
}

// Reads the datasets table, requires a profile equation when any dataset has a dynamic profile,
// makes sure a page profile gives the mapping and axes, and takes and confirms settings. It then
// reads every table and fits with the shared names before storing the request for predictions and
// showing the results.
void TSecondaryModelsPage::FitGlobally(bool searchStart) {
  // The chosen profiles, in the list's order.
  struct TChosen {
    std::int64_t Id;
    QString Name;
    std::int64_t DynamicId;
    QString DynamicName;
  };
  std::vector<TChosen> chosen;
  for (int r = 0; r < datasetTable->rowCount(); ++r) {
    const QTableWidgetItem* item = datasetTable->item(r, 0);
    const QComboBox* dynamic = DatasetProfileBox(r);
    // Rows without a name item are skipped. A row without a combo has no dynamic profile (-1).
    if (item == nullptr) continue;
    chosen.push_back({item->data(kProfileIdRole).toLongLong(), item->text(),
                      dynamic ? dynamic->currentData(kProfileIdRole).toLongLong() : -1,
                      dynamic ? dynamic->currentText() : QString()});
  }
  if (chosen.empty()) {
    Host().ShowMessage(Tr("Global", GlobalTexts::NoProfiles).toStdString());
    return;
  }
  const QString profileEquation = ProfileEquation();
  // Without a profile equation, every dataset must have "Nenhum" as its dynamic profile; the first
  // one that does not is named.
  if (profileEquation.isEmpty()) {
    for (const TChosen& c : chosen)
      if (c.DynamicId >= 0) {
        Host().ShowMessage(Tr("Global", GlobalTexts::NoProfileEquation).arg(c.Name).toStdString());
        return;
      }
  }
  // The mapping and the axes are those of the profile the page shows; with none, of the first
  // profile chosen.
  if (!FSetup.HasProfile() && !ChooseProfile(SourceIndexOf(chosen.front().Id), chosen.front().Name)) return;
  std::vector<std::string> confirmed;
  if (!TakeEngineFitSettings(true, confirmed)) return;
  std::string why;
  const auto names = FFitter.GlobalNames(FSetup.Equation, profileEquation, FSetup.Mapping, &why);
  if (!NamesOrRefuse(names, why, Host())) return;

  TGlobalFitChoices choices;
  choices.Equation = FSetup.Equation.toStdString();
  choices.ProfileEquation = profileEquation.toStdString();
  choices.Symbols = FFitter.CheckedSymbols(FSetup.Mapping);
  AxisColumnIndex(FSetup.XAxis.toStdString(), choices.XColumn);
  AxisColumnIndex(FSetup.YAxis.toStdString(), choices.YColumn);
  choices.Parameters = FSetup.Parameters;
  choices.Names = *names;
  choices.Shared = parameterTable->SharedNames();
  // With no profile equation there are no factors to interpolate.
  choices.LinearRates = linearRatesBox->isChecked() && !profileEquation.isEmpty();
  choices.SearchStart = searchStart;

  // Every profile is read before the fit: one that cannot be read stops it, named.
  std::vector<TGlobalDataset> datasets;
  std::map<std::int64_t, TDataTable> dynamicTables;
  // Any std::exception from reading is shown with the profile's name and its text, and the false
  // return stops the whole fit.
  auto load = [&](std::int64_t id, const QString& name, TDataTable& table) {
    try {
      const TProfileData data = FStore.LoadProfileData(id);
      table = TDataTable{data.Columns, data.Rows};
      return true;
    } catch (const std::exception& e) {
      Host().ShowError(Tr("Global", GlobalTexts::Unreadable).arg(name, QString::fromUtf8(ExceptionText(e))).toStdString());
      return false;
    }
  };
  for (const TChosen& c : chosen) {
    TGlobalDataset dataset;
    dataset.Name = c.Name.toStdString();
    if (!load(c.Id, c.Name, dataset.Data)) return;
    if (c.DynamicId >= 0) {
      // A dynamic profile used by several datasets is read once. operator[] creates the map entry
      // that load then fills.
      if (!dynamicTables.count(c.DynamicId) && !load(c.DynamicId, c.DynamicName, dynamicTables[c.DynamicId])) return;
      dataset.DynamicProfile = dynamicTables[c.DynamicId];
    }
    datasets.push_back(std::move(dataset));
  }
  const TGlobalFitRequest request = BuildGlobalFitRequest(choices, std::move(datasets));
  const std::optional<TGlobalFitReport> report = FFitter.FitGlobal(request, confirmed);
  if (!report) return;
  // Only shared parameters have a single start that can go into the table.
  if (searchStart) {
    // The table holds one start per name: the shared values' go in; a local parameter has one
    // start per dataset, none of which stands for the others.
    std::vector<std::string> names;
    std::vector<double> starts;
    for (const TGlobalParameter& p : report->Shared) names.push_back(p.Name), starts.push_back(p.Start);
    TakeFoundStart(names, starts);
    return;
  }
  // The residual chart gives its room to the panel while it is shown, as the batch's does.
  residualChart->setVisible(false);
  // Predictions follow the dataset chosen in the results (the first one at first).
  FGlobalRequest = request;
  FGlobalIds.clear();
  for (const TChosen& c : chosen) FGlobalIds.push_back(c.Id);
  PredictFromGlobal(request, *report, 0, FGlobalIds);
  DrawGlobalFit(chart, *report);
  globalPanel->ShowReport(*report);
  // The report is built after the chart and the panel show the results.
  FFitter.ReportGlobal(request, *report, EquationName(), chart);
}

// --- global mode ---------------------------------------------------------------------------

QComboBox* TSecondaryModelsPage::DatasetProfileBox(int row) const {
  // The row's column-1 combo; null when that cell has no widget or the widget is not a combo.
  return qobject_cast<QComboBox*>(datasetTable->cellWidget(row, 1));
}

// Params is a flat list of pairs, and each even entry is compared with the id's decimal text.
// Example: ["7", a, "12", b] and id 12 match at k = 2 and give index 1. -1 when there is no match;
// a trailing unpaired entry is never compared.
int TSecondaryModelsPage::SourceIndexOf(std::int64_t pid) const {
  const std::vector<std::string>& params = FProfiles.Params();
  for (size_t k = 0; k + 1 < params.size(); k += 2)
    if (params[k] == std::to_string(pid)) return static_cast<int>(k / 2);
  return -1;
}

void TSecondaryModelsPage::onGlobalToggled() {
  const bool global = globalBox->isChecked();
  // Extended selection lets the list pick several datasets; single mode allows one.
  profileList->setSelectionMode(global ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  if (!global) {
    // Back to one profile: the one the page shows stays selected.
    QListWidgetItem* current = profileList->currentItem();
    // clearSelection sends itemSelectionChanged, but the global box is already unchecked here, so
    // onProfileSelectionChanged does nothing.
    const bool keep = current != nullptr && current->isSelected();
    profileList->clearSelection();
    if (keep) current->setSelected(true);
    DropGlobalResults();
  }
  datasetTable->setVisible(global);
  FSourcePanel->setVisible(!global);
  FComparePanel->setVisible(!global);
  // Room for the "Compartilhado" column beside the others.
  FLeftBox->setFixedWidth(global ? 420 : 330);
  // The window grows only when entering global mode and never shrinks on leaving.
  if (global) WidenWindowToFit();
  parameterTable->SetSharedShown(global);
  fitLink->setText(global ? Tr("Global", GlobalTexts::FitLink) : Tr("Models", "Ajustar Modelo"));
  RefreshDatasetRows();
}

// Walks up from the left column to the first scroll area and refreshes its content's layout so the
// size hint is current. The window then grows by the width the viewport lacks. Example: content
// needing 1190 and a viewport of 1100 add 90. Nothing happens when the page is its own window or
// the window is hidden.
void TSecondaryModelsPage::WidenWindowToFit() {
  // The page window grows by what the wider column takes, so the page does not scroll sideways.
  QWidget* top = window();
  if (top == this || !top->isVisible()) return;
  for (QWidget* w = FLeftBox->parentWidget(); w != nullptr && w != top; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->widget() != nullptr) {
      QWidget* content = area->widget();
      if (content->layout() != nullptr) content->layout()->activate();
      const int lack = content->minimumSizeHint().width() - area->viewport()->width();
      if (lack > 0) top->resize(top->width() + lack, top->height());
      return;
    }
  }
}

void TSecondaryModelsPage::onProfileSelectionChanged() {
  // Only global mode shows the selection as datasets.
  if (globalBox->isChecked()) RefreshDatasetRows();
}

void TSecondaryModelsPage::RefreshDatasetRows() {
  // What each listed profile had chosen, kept by id.
  std::map<std::int64_t, std::int64_t> dynamicOf;
  for (int r = 0; r < datasetTable->rowCount(); ++r)
    if (const QComboBox* box = DatasetProfileBox(r); box && datasetTable->item(r, 0))
      dynamicOf[datasetTable->item(r, 0)->data(kProfileIdRole).toLongLong()] = box->currentData(kProfileIdRole).toLongLong();
  // Deleting the rows also deletes their combos. Outside global mode the table stays empty.
  datasetTable->setRowCount(0);
  if (!globalBox->isChecked()) return;
  const std::vector<std::string>& items = FProfiles.Items();
  for (int i = 0; i < profileList->count(); ++i) {
    const QListWidgetItem* listed = profileList->item(i);
    if (!listed->isSelected()) continue;
    // The id is read from the list text before the first '|'.
    const std::int64_t id = StoredIdFromText(listed->text().section('|', 0, 0).toStdString());
    const int row = datasetTable->rowCount();
    datasetTable->insertRow(row);
    auto* name = new QTableWidgetItem(ProfileItemName(listed->text()));
    name->setData(kProfileIdRole, static_cast<qlonglong>(id));
    name->setFlags(Qt::ItemIsEnabled);
    name->setToolTip(name->text());
    datasetTable->setItem(row, 0, name);
    auto* box = new QComboBox(datasetTable);
    box->setObjectName(QString("GlobalDynamic%1").arg(row + 1));
    // "Nenhum" with id -1 is always the first entry; every catalog profile follows.
    box->addItem(Tr("Global", GlobalTexts::NoDynamicProfile), qlonglong(-1));
    for (const std::string& item : items) {
      const QString text = QString::fromStdString(item);
      box->addItem(ProfileItemName(text), static_cast<qlonglong>(StoredIdFromText(text.section('|', 0, 0).toStdString())));
    }
    const auto kept = dynamicOf.find(id);
    const int index = kept == dynamicOf.end() ? 0 : box->findData(static_cast<qlonglong>(kept->second), kProfileIdRole);
    // A kept choice whose profile has left the catalog makes findData return -1, and std::max
    // falls back to "Nenhum".
    box->setCurrentIndex(std::max(index, 0));
    datasetTable->setCellWidget(row, 1, box);
  }
}

void TSecondaryModelsPage::DropGlobalResults() {
  // Nothing is done while globalPanel is null.
  if (globalPanel == nullptr) return;
  // Read before Clear empties the panel's report. The prediction target, the chart's series and
  // the residual chart are touched only when global results were shown.
  const bool shown = globalPanel->Report().has_value() || !GlobalFitSeries(chart).isEmpty();
  globalPanel->Clear();
  if (!shown) return;
  predictionPanel->DropTarget();
  // The four designed series stay; only the global fit's series after them are removed.
  RemoveGlobalFit(chart, kDesignedSeries, compareEquationBox->isEnabled());
  // Brings back the residual chart that FitGlobally hid for the panel.
  residualChart->setVisible(true);
}

void TSecondaryModelsPage::changeEvent(QEvent* event) {
  TModelPage::changeEvent(event);
  // "Nenhum" of the datasets' choices in the new language; the choices stay.
  if (event->type() == QEvent::LanguageChange)
    for (int r = 0; r < datasetTable->rowCount(); ++r)
      if (QComboBox* box = DatasetProfileBox(r)) box->setItemText(0, Tr("Global", GlobalTexts::NoDynamicProfile));
  // The rule label's sentences are picked again in the new language.
  if (event->type() == QEvent::LanguageChange) ShowProfileRule();
}
