// The settings page.
#include "settingspage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "clicklabel.h"
#include "uihost.h"
#include "translations.h"

namespace {

// Every text of the page, in Portuguese; shown in the running language.
namespace Texts {
const char* const Language = QT_TRANSLATE_NOOP("Settings", "Idioma");
const char* const Precision = QT_TRANSLATE_NOOP("Settings", "Precisão do ajuste");
const char* const Database = QT_TRANSLATE_NOOP("Settings", "Banco de dados");
const char* const ChooseDatabase = QT_TRANSLATE_NOOP("Settings", "Usar outro banco de dados...");
const char* const DatabaseFilter = QT_TRANSLATE_NOOP("Settings", "Banco de dados Parvela (.s3db)|*.s3db;*.db;*.sqlite");
}  // namespace Texts

}  // namespace

TSettingsPage::TSettingsPage(TUiHost& host, QWidget* parent) : TPage("ScrollBox8", QSize(520, 420), host, parent) {
  QWidget* content = Content();
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(24, 20, 24, 20);
  page->setSpacing(8);
  languageHeading = NewLabel("Label28", Tr("Settings", Texts::Language), content);
  languageHeading->setProperty("heading", true);
  page->addWidget(languageHeading);
  languageBox = NewCombo("ComboBox2", content);
  languageBox->addItems({QString::fromUtf8("Português"), "English"});
  // With no index chosen, the placeholder shows and neither language appears picked until the user
  // picks one.
  languageBox->setPlaceholderText("Select your language");
  languageBox->setCurrentIndex(-1);
  page->addWidget(languageBox);
  page->addSpacing(12);
  precisionHeading = NewLabel("Label32", Tr("Settings", Texts::Precision), content);
  precisionHeading->setProperty("heading", true);
  page->addWidget(precisionHeading);
  // The starting fit precision, 1e-8, is kept as text; this page does not parse or check it.
  precisionEdit = new QLineEdit("0.00000001", content);
  precisionEdit->setObjectName("Edit1");
  page->addWidget(precisionEdit);
  page->addSpacing(12);
  databaseHeading = NewLabel("databaseHeading", Tr("Settings", Texts::Database), content);
  databaseHeading->setProperty("heading", true);
  page->addWidget(databaseHeading);
  databasePathLabel = new QLabel(content);
  databasePathLabel->setObjectName("databasePathLabel");
  databasePathLabel->setWordWrap(true);
  // The path can be selected and copied, but not edited.
  databasePathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  page->addWidget(databasePathLabel);
  auto* choose = new QHBoxLayout();
  chooseDatabaseLink = NewLink("chooseDatabaseLink", Tr("Settings", Texts::ChooseDatabase), content);
  // OnClick below makes the link react to clicks; the text alone would not.
  MakeLinkLabel(chooseDatabaseLink);
  choose->addWidget(chooseDatabaseLink);
  choose->addStretch(1);
  page->addLayout(choose);
  page->addStretch(1);

  OnClick(chooseDatabaseLink, [this] { onChooseDatabaseClicked(); });
  // Connected last, so the constructor's setCurrentIndex(-1) never emits languageChosen. The
  // indexes follow the addItems order: 0 is Português, 1 is English.
  connect(languageBox, &QComboBox::currentIndexChanged, this, &TSettingsPage::languageChosen);
}

void TSettingsPage::ShowDatabasePath(const QString& path) {
  // An empty path stays empty. Any other path is made absolute; for example, a relative
  // "data.s3db" is shown with the current directory in front.
  databasePathLabel->setText(path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
}

void TSettingsPage::onChooseDatabaseClicked() {
  // The dialog gets the shown path as its starting value, and writes the chosen file back into the
  // same string.
  std::string fileName = databasePathLabel->text().toStdString();
  // Nothing is emitted when the dialog is cancelled or returns an empty name, so the database in
  // use stays open.
  if (!Host().OpenFileDialog(Tr("Settings", Texts::DatabaseFilter).toStdString(), fileName) || fileName.empty()) return;
  emit databaseChosen(QString::fromStdString(fileName));
}
