// The primary models page.
#include "primarymodelspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "charts.h"
#include "clicklabel.h"
#include "equationlibrary.h"
#include "datastore.h"
#include "listdrawing.h"
#include "parametertable.h"
#include "profilecatalog.h"
#include "uihost.h"
#include "translations.h"

TPrimaryModelsPage::TPrimaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent)
    : TModelPage("ScrollBox6", QSize(1100, 700), context, parent) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  QWidget* leftBox = nullptr;
  QVBoxLayout* left =
      ProfileColumn(leftBox, "ListBox3", profileList, "Label22", profileNameLabel, "Data02ID", profileIdLabel);
  left->addSpacing(6);
  equationHeading = NewLabel("Label61", Tr("Models", "Equações"), leftBox);
  equationHeading->setProperty("heading", true);
  left->addWidget(equationHeading);
  equationList = NewItemList("Eq02", leftBox);
  left->addWidget(equationList, 1);
  auto* equation = new QHBoxLayout();
  equation->addWidget(new QLabel(Tr("Models", "Equação:"), leftBox));
  equationNameLabel = NewLabel("EqNome2", "--", leftBox);
  equationIdLabel = NewLabel("EqID2", "--", leftBox);
  equationIdLabel->setVisible(false);
  equation->addWidget(equationNameLabel, 1);
  equation->addWidget(equationIdLabel);
  left->addLayout(equation);
  left->addSpacing(6);
  left->addWidget(ParameterBlock("ParamTable2", "SearchStart2"));
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  right->addWidget(Title(Tr("Models", "Modelos Primários"), content));
  right->addLayout(AxisRow("Label59", "Label60", content));
  AddComparisonChart(right, "Chart1", "CheckBox3", "ComboBox5", "Label63", "Label68");
  page->addLayout(right, 1);

  profileList->setItemDelegate(new TProfileItemDelegate(theme, 50, profileList));
  equationList->setItemDelegate(new TEquationItemDelegate(theme, 34, equationList));
  SetOwnerDrawn(profileList);
  SetOwnerDrawn(equationList);

  OnClick(fitLink, [this] { onFitClicked(); });
  connect(profileList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onProfileDoubleClicked(); }); });
  connect(equationList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onEquationDoubleClicked(); }); });
  connect(compareBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onCompareToggled(); }); });
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TPrimaryModelsPage::onProfilesChanged);
  connect(&FLibrary, &TEquationLibrary::changed, this, &TPrimaryModelsPage::onLibraryChanged);
}

// The refilled list has nothing chosen: neither has the page.
void TPrimaryModelsPage::onProfilesChanged() {
  profileIdLabel->setText("--");
  FSetup.ProfileId = -1;
  FillProfileList(profileList);
}

void TPrimaryModelsPage::onLibraryChanged() {
  equationIdLabel->setText("--");
  FSetup.Equation.clear();
  parameterTable->Reset();
  FillEquationList(equationList);
  FillEquationNames(compareEquationBox);
}

void TPrimaryModelsPage::ShowProfileChoice(std::int64_t pid, const QString& name) {
  profileIdLabel->setText(pid < 0 ? QString("--") : QString::number(pid));
  profileNameLabel->setText(pid < 0 ? QString("--") : name);
}

void TPrimaryModelsPage::onProfileDoubleClicked() {
  const int row = SelectedRow(profileList);
  ChooseProfile(row, row < 0 ? QString() : ProfileItemName(profileList->item(row)->text()));
}

void TPrimaryModelsPage::onEquationDoubleClicked() {
  QListWidgetItem* item = equationList->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  const TEquationItemParts parts = SplitEquationItem(item->text());
  FSetup.Equation = parts.Text;
  equationIdLabel->setText(parts.Id);
  equationNameLabel->setText(parts.Name);
  LoadLibraryParameters(StoredIdFromText(parts.Id.toStdString()));
}

void TPrimaryModelsPage::StartOver() {
  TModelPage::StartOver();
  equationIdLabel->setText("--");
  equationNameLabel->setText("--");
}

void TPrimaryModelsPage::onFitClicked() {
  if (PrepareFit()) FitSetup();
}

bool TPrimaryModelsPage::PrepareFit() {
  if (!FSetup.HasProfile()) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados").toStdString());
    return false;
  }
  if (equationIdLabel->text() == "--") {
    Host().ShowMessage(Tr("Models", "Selecione uma equação").toStdString());
    return false;
  }
  return true;
}
