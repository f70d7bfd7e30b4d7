// The settings page.
#include "settingspage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "clicklabel.h"
#include "fitsettings.h"
#include "pictures.h"
#include "uihost.h"

TSettingsPage::TSettingsPage(TUiHost& host, TFitSettings& settings, QWidget* parent)
    : TPage("ScrollBox8", QSize(520, 520), host, parent), FSettings(settings) {
  QWidget* content = Content();
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(24, 20, 24, 20);
  page->setSpacing(8);
  languageHeading = NewLabel("Label28", "Idioma", content);
  languageHeading->setProperty("heading", true);
  page->addWidget(languageHeading);
  languageBox = NewCombo("ComboBox2", content);
  languageBox->addItems({QString::fromUtf8("Português"), "English"});
  languageBox->setPlaceholderText("Select your language");
  languageBox->setCurrentIndex(-1);
  page->addWidget(languageBox);
  page->addSpacing(12);
  auto* initialHeader = new QHBoxLayout();
  startValuesHeading = NewLabel("Label29", QString::fromUtf8("Valor Inicial dos parâmetros"), content);
  startValuesHeading->setProperty("heading", true);
  addStartValueButton = NewPicture("Image17", Pictures::Plus(), "Adicionar uma fonte de dados", content);
  removeStartValueButton = NewPicture("Image25", Pictures::Minus(), QString::fromUtf8("Remover Parâmetro"), content);
  initialHeader->addWidget(startValuesHeading);
  initialHeader->addStretch(1);
  initialHeader->addWidget(addStartValueButton);
  initialHeader->addWidget(removeStartValueButton);
  page->addLayout(initialHeader);
  startValueList = NewItemList("ListBox1", content);
  page->addWidget(startValueList, 1);
  page->addSpacing(12);
  precisionHeading = NewLabel("Label32", QString::fromUtf8("Precisão do ajuste"), content);
  precisionHeading->setProperty("heading", true);
  page->addWidget(precisionHeading);
  precisionEdit = new QLineEdit("0.00000001", content);
  precisionEdit->setObjectName("Edit1");
  page->addWidget(precisionEdit);
  page->addSpacing(12);
  databaseHeading = NewLabel("databaseHeading", "Banco de dados", content);
  databaseHeading->setProperty("heading", true);
  page->addWidget(databaseHeading);
  databasePathLabel = new QLabel(content);
  databasePathLabel->setObjectName("databasePathLabel");
  databasePathLabel->setWordWrap(true);
  databasePathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  page->addWidget(databasePathLabel);

  OnClick(addStartValueButton, [this] { onAddStartValueClicked(); });
  OnClick(removeStartValueButton, [this] { onRemoveStartValueClicked(); });
  connect(startValueList, &QListWidget::itemDoubleClicked, this, &TSettingsPage::startValueDoubleClicked);
  connect(languageBox, &QComboBox::currentIndexChanged, this, &TSettingsPage::languageChosen);
  // Whatever changes the list, the fits read what it shows.
  QAbstractItemModel* model = startValueList->model();
  connect(model, &QAbstractItemModel::rowsInserted, this, &TSettingsPage::KeepStartValues);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &TSettingsPage::KeepStartValues);
  connect(model, &QAbstractItemModel::dataChanged, this, &TSettingsPage::KeepStartValues);
  connect(model, &QAbstractItemModel::modelReset, this, &TSettingsPage::KeepStartValues);
  KeepStartValues();
}

void TSettingsPage::ShowDatabasePath(const QString& path) { databasePathLabel->setText(path); }

void TSettingsPage::KeepStartValues() {
  FSettings.StartValues.clear();
  for (int i = 0; i < startValueList->count(); ++i) FSettings.StartValues << startValueList->item(i)->text();
}

void TSettingsPage::onAddStartValueClicked() {
  std::string value;
  const std::string prompt =
      "Qual o valor inicial do " + std::to_string(startValueList->count() + 1) + "º parâmetro?";
  if (!Host().InputQuery("Valor inicial", prompt, value)) return;
  const QString answer = QString::fromStdString(value).trimmed();
  if (!answer.isEmpty()) startValueList->addItem(answer);
}

void TSettingsPage::onRemoveStartValueClicked() {
  const int row = startValueList->currentRow();
  if (row >= 0 && startValueList->item(row)->isSelected()) delete startValueList->takeItem(row);
}
