// The secondary models page.
#include "secondarymodelspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include "charts.h"
#include "clicklabel.h"
#include "datastore.h"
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
}  // namespace Texts

}  // namespace

TSecondaryModelsPage::TSecondaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent)
    : TModelPage("ScrollBox2", QSize(1100, 700), context, parent) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  QWidget* leftBox = nullptr;
  QVBoxLayout* left =
      ProfileColumn(leftBox, "DataSec", profileList, "Label39", profileNameLabel, "Label40", profileIdLabel);
  left->addSpacing(8);
  left->addWidget(Heading(Tr("Models", "Modelo secundário"), leftBox));
  modelBox = NewCombo("EqSec", leftBox);
  left->addWidget(modelBox);
  left->addSpacing(8);
  left->addWidget(Heading(Tr("Models", "Fonte de dados do perfil dinâmico"), leftBox));
  dynamicSourceBox = NewCombo("DataProf", leftBox);
  left->addWidget(dynamicSourceBox);
  left->addSpacing(8);
  dynamicProfileBox = NewCheck("CheckBox4", Tr("Models", "Equação de perfil dinâmico"), leftBox);
  left->addWidget(dynamicProfileBox);
  dynamicEquationBox = NewCombo("EqProf", leftBox);
  dynamicEquationBox->setEnabled(false);
  left->addWidget(dynamicEquationBox);
  left->addSpacing(8);
  compareBox = NewCheck("CheckBox2", Tr("Models", "Comparar com"), leftBox);
  left->addWidget(compareBox);
  compareEquationBox = NewCombo("ComboBox3", leftBox);
  compareEquationBox->setEnabled(false);
  left->addWidget(compareEquationBox);
  left->addSpacing(8);
  left->addWidget(ParameterBlock("ParamTable3", "SearchStart3"));
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  right->addWidget(Title(Tr("Models", "Modelos Secundários"), content));
  right->addLayout(AxisRow("XAxis2", "YAxis2", content));
  AddChart("Chart3", Tr("Models", "Dados dinâmicos"),
           {{QT_TRANSLATE_NOOP("Charts", "Dados"), QColor(0, 120, 190), true, true, false},
            {QT_TRANSLATE_NOOP("Charts", "Perfil"), QColor(255, 158, 0), false, true, true},
            {QT_TRANSLATE_NOOP("Charts", "Modelo"), QColor(220, 50, 47), false, true, false},
            {QT_TRANSLATE_NOOP("Charts", "Comparativo"), QColor(46, 139, 87), false, false, false}},
           Tr("Models", "Perfil dinâmico"));
  right->addWidget(chartPanel, 1);
  auto* run = new QHBoxLayout();
  run->addStretch(1);
  AddFitLinks(run, "Label49", "Label50", content);
  right->addLayout(run);
  right->addWidget(PredictionBlock("Prediction3", true));
  page->addLayout(right, 1);

  profileList->setItemDelegate(new TProfileItemDelegate(theme, 50, profileList));
  SetOwnerDrawn(profileList);

  auto chosen = [this](QComboBox* combo, void (TSecondaryModelsPage::*slot)()) {
    connect(combo, &QComboBox::activated, this, [this, slot] { RunAction([this, slot] { (this->*slot)(); }); });
  };
  OnClick(fitLink, [this] { onFitClicked(); });
  connect(profileList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onProfileDoubleClicked(); }); });
  chosen(modelBox, &TSecondaryModelsPage::onModelChosen);
  chosen(dynamicSourceBox, &TSecondaryModelsPage::onDynamicSourceChosen);
  chosen(dynamicEquationBox, &TSecondaryModelsPage::onDynamicEquationChosen);
  connect(dynamicProfileBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onDynamicProfileToggled(); }); });
  connect(compareBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onCompareToggled(); }); });
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TSecondaryModelsPage::onProfilesChanged);
  connect(&FProfiles, &TProfileCatalog::sourcesChanged, this, &TSecondaryModelsPage::onSourcesChanged);
  connect(&FLibrary, &TEquationLibrary::changed, this, &TSecondaryModelsPage::onLibraryChanged);
}

void TSecondaryModelsPage::onProfilesChanged() { FillProfileList(profileList); }

void TSecondaryModelsPage::onSourcesChanged() { FillSourceNames(dynamicSourceBox); }

// The comparison box of this page lists nothing: only the model and the profile equation boxes
// are filled from the library.
void TSecondaryModelsPage::onLibraryChanged() {
  FSetup.Equation.clear();
  parameterTable->Reset();
  FillEquationNames(dynamicEquationBox);
  FillEquationNames(modelBox);
}

void TSecondaryModelsPage::ShowProfileChoice(std::int64_t pid, const QString& name) {
  profileIdLabel->setText(pid < 0 ? QString("--") : QString::number(pid));
  profileNameLabel->setText(pid < 0 ? QString("--") : name);
}

// The dynamic profile's line went with the others: so do its rates.
void TSecondaryModelsPage::ProfileRedrawn() { DropDynamicProfile(); }

void TSecondaryModelsPage::DropDynamicProfile() {
  FSetup.DynamicRates.clear();
  FSetup.DynamicEquation.clear();
  FFitter.ClearDynamicProfile();
}

void TSecondaryModelsPage::onProfileDoubleClicked() {
  const int row = SelectedRow(profileList);
  ChooseProfile(row, row < 0 ? QString() : ProfileItemName(profileList->item(row)->text()));
}

void TSecondaryModelsPage::onModelChosen() {
  if (modelBox->currentIndex() < 0) return;
  FSetup.Equation = FLibrary.EquationAt(modelBox->currentIndex());
  LoadLibraryParameters(FLibrary.IdAt(modelBox->currentIndex()));
}

void TSecondaryModelsPage::StartOver() {
  TModelPage::StartOver();
  DropDynamicProfile();
  dynamicProfileBox->setChecked(false);
  dynamicEquationBox->setEnabled(false);
}

// A new source is prepared at once when a profile equation is in use; otherwise it is drawn as
// it is, and no earlier rates stay loaded.
void TSecondaryModelsPage::onDynamicSourceChosen() {
  if (SelectedRow(profileList) < 0) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados").toStdString());
    return;
  }
  std::int64_t pid = -1;
  std::string params;
  if (!FProfiles.SourceAt(dynamicSourceBox->currentIndex(), pid, params)) return;
  if (dynamicProfileBox->isChecked() && dynamicEquationBox->currentIndex() >= 0) {
    PrepareDynamicProfile(pid);
    return;
  }
  DropDynamicProfile();
  for (int index : {1, 2, 3}) ClearSeries(chart, index);
  RescaleAxes(chart);
  std::vector<TChartPoint> points;
  if (!ProfilePoints(pid, points)) return;
  AddPoints(chart, kDynamicSeries, points);
  SetPointLabels(SeriesAt(chart, kDynamicSeries), {}, false);
  RescaleAxes(chart);
}

void TSecondaryModelsPage::onDynamicProfileToggled() {
  dynamicEquationBox->setEnabled(dynamicProfileBox->isChecked());
  if (!dynamicProfileBox->isChecked()) DropDynamicProfile();
}

void TSecondaryModelsPage::onDynamicEquationChosen() {
  std::int64_t pid = -1;
  std::string params;
  if (SelectedRow(profileList) < 0 || !FProfiles.SourceAt(dynamicSourceBox->currentIndex(), pid, params)) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados e uma fonte de dados para perfil dinâmico").toStdString());
    return;
  }
  PrepareDynamicProfile(pid);
}

bool TSecondaryModelsPage::PrepareDynamicProfile(std::int64_t pid) {
  // Whatever goes wrong, no half-prepared or earlier profile stays loaded.
  auto refuse = [&](const std::string& message) {
    DropDynamicProfile();
    ClearSeries(chart, kDynamicSeries);
    RescaleAxes(chart);
    if (!message.empty()) Host().ShowMessage(message);
    return false;
  };
  if (dynamicEquationBox->currentIndex() < 0) return refuse(Tr("Models", "Selecione uma equação de perfil dinâmico").toStdString());
  const TProfileData profile = FStore.LoadProfileData(pid);
  const int columns = static_cast<int>(profile.Columns.size());
  const int mapped = static_cast<int>(FSetup.Mapping.size());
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
  if (!FFitter.ConfirmWarnings(review.Warnings)) return refuse(std::string());

  TDynamicProfileRequest request;
  request.Data = TDataTable{profile.Columns, profile.Rows};
  request.ProfileEquation = profileEquation.toStdString();
  request.Symbols = FFitter.CheckedSymbols(FSetup.Mapping);
  int yIndex = 1;
  if (AxisColumnIndex(yAxisLink->text().toStdString(), yIndex)) request.YAxisCaption = yAxisLink->text().toStdString();

  const TDynamicProfileResult result = FFitter.PrepareDynamicProfile(request);
  if (!result.Ok)
    return refuse(Tr("Models", "Perfil dinâmico '%1': %2. Nada foi carregado.")
                      .arg(QString::fromStdString(profile.Name), QString::fromStdString(result.Error))
                      .toStdString());

  FSetup.DynamicRates = result.Rates;
  FSetup.DynamicEquation = profileEquation;
  ClearSeries(chart, kDynamicSeries);
  AddPoints(chart, kDynamicSeries, result.Points);
  QStringList labels;
  for (const TChartPoint& p : result.Points) labels << QString::fromStdString(p.Label);
  SetPointLabels(SeriesAt(chart, kDynamicSeries), labels, true);
  RescaleAxes(chart);
  return true;
}

void TSecondaryModelsPage::onFitClicked() {
  if (PrepareFit()) FitSetup();
}

bool TSecondaryModelsPage::PrepareFit() {
  if (SelectedRow(profileList) < 0 || !FSetup.HasProfile()) {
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
  FSetup.Equation = FLibrary.EquationAt(modelBox->currentIndex());
  return true;
}
