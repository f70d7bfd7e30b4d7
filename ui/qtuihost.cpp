// Qt dialogs behind the dialog host.
#include "qtuihost.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "csvimportdialog.h"

namespace {

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The caller owns the returned box, which is also parented to FParent so that it is modal over it.
// The OK text is translated in the "Dialogs" context so it follows the running language.
std::unique_ptr<QMessageBox> TQtUiHost::BuildMessageBox(const std::string& text) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, kMessageCaption, Q(text), QMessageBox::Ok, FParent);
  box->button(QMessageBox::Ok)->setText(QCoreApplication::translate("Dialogs", "OK"));
  return box;
}

std::unique_ptr<QMessageBox> TQtUiHost::BuildErrorBox(const std::string& text) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, kMessageCaption, Q(text), QMessageBox::Ok, FParent);
  box->button(QMessageBox::Ok)->setText(QCoreApplication::translate("Dialogs", "OK"));
  return box;
}

// No is the default button, so pressing Enter does not confirm.
std::unique_ptr<QMessageBox> TQtUiHost::BuildConfirmBox(const std::string& message, const std::string& caption) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, Q(caption), Q(message),
                                           QMessageBox::Yes | QMessageBox::No, FParent);
  box->button(QMessageBox::Yes)->setText(QCoreApplication::translate("Dialogs", "Sim"));
  box->button(QMessageBox::No)->setText(QCoreApplication::translate("Dialogs", "Não"));
  box->setDefaultButton(QMessageBox::No);
  return box;
}

// Save is the default button, and Escape acts as Cancel.
std::unique_ptr<QMessageBox> TQtUiHost::BuildSaveChangesBox(const std::string& message) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QCoreApplication::translate("Dialogs", "Confirmação"), Q(message),
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, FParent);
  box->button(QMessageBox::Save)->setText(QCoreApplication::translate("Dialogs", "Salvar"));
  box->button(QMessageBox::Discard)->setText(QCoreApplication::translate("Dialogs", "Descartar"));
  box->button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Dialogs", "Cancelar"));
  box->setDefaultButton(QMessageBox::Save);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

TSaveChoice TQtUiHost::AskSaveChanges(const std::string& message) {
  auto box = BuildSaveChangesBox(message);
  box->exec();
  // Anything that is neither Save nor Discard, including Escape, closing the window or no click at
  // all, counts as Cancel.
  if (box->clickedButton() == box->button(QMessageBox::Save)) return TSaveChoice::Save;
  if (box->clickedButton() == box->button(QMessageBox::Discard)) return TSaveChoice::Discard;
  return TSaveChoice::Cancel;
}

std::unique_ptr<QInputDialog> TQtUiHost::BuildInputBox(const std::string& caption, const std::string& prompt,
                                                       const std::string& value) const {
  auto box = std::make_unique<QInputDialog>(FParent);
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(Q(caption));
  box->setLabelText(Q(prompt));
  box->setTextValue(Q(value));
  box->setOkButtonText(QCoreApplication::translate("Dialogs", "OK"));
  box->setCancelButtonText(QCoreApplication::translate("Dialogs", "Cancelar"));
  return box;
}

void TQtUiHost::ShowMessage(const std::string& text) { BuildMessageBox(text)->exec(); }

void TQtUiHost::ShowError(const std::string& text) { BuildErrorBox(text)->exec(); }

// On cancel, value keeps what the caller passed in. On accept, it is replaced by the typed text,
// even when that text is empty.
bool TQtUiHost::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  auto box = BuildInputBox(caption, prompt, value);
  if (box->exec() != QDialog::Accepted) return false;
  value = box->textValue().toStdString();
  return true;
}

bool TQtUiHost::ConfirmYesNo(const std::string& message, const std::string& caption) {
  auto box = BuildConfirmBox(message, caption);
  // For standard buttons, exec returns the clicked button's value, so only Yes gives true.
  return box->exec() == QMessageBox::Yes;
}

// Turns "Description|*.a;*.b" into "Description (*.a *.b)". For example, "CSV|*.csv; *.txt"
// becomes "CSV (*.csv *.txt)", with simplified() collapsing the doubled space. Only the first bar
// splits the text, and text with no bar is returned unchanged.
QString TQtUiHost::QtFileFilter(const std::string& filter) {
  const QString f = Q(filter);
  const int bar = f.indexOf('|');
  if (bar < 0) return f;
  QString patterns = f.mid(bar + 1);
  patterns.replace(';', ' ');
  return f.left(bar) + " (" + patterns.simplified() + ")";
}

bool TQtUiHost::OpenFileDialog(const std::string& filter, std::string& fileName) {
  const QString name = QFileDialog::getOpenFileName(FParent, QCoreApplication::translate("Dialogs", "Abrir"),
                                                    StartFolder(true), QtFileFilter(filter));
  // An empty name means the dialog was cancelled. Only an accepted file updates the remembered
  // import folder.
  if (name.isEmpty()) return false;
  KeepFolder(true, name);
  fileName = name.toStdString();
  return true;
}

bool TQtUiHost::SaveFileDialog(const std::string& filter, std::string& fileName) {
  // The callers append their own extension, so the dialog must not add one or ask about it.
  const QString name = QFileDialog::getSaveFileName(FParent, QCoreApplication::translate("Dialogs", "Salvar"),
                                                    StartFolder(false), QtFileFilter(filter), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return false;
  KeepFolder(false, name);
  fileName = name.toStdString();
  return true;
}

// chosen works both ways. On entry it picks the filter shown first, and an index out of range
// gives an empty selection. After acceptance it is set to the index of the filter the user left
// selected.
bool TQtUiHost::SaveFileDialogWithTypes(const std::vector<std::string>& filters, int& chosen, std::string& fileName) {
  QStringList types;
  for (const std::string& filter : filters) types << QtFileFilter(filter);
  QString selected = types.value(chosen);
  const QString name = QFileDialog::getSaveFileName(FParent, QCoreApplication::translate("Dialogs", "Salvar"),
                                                    StartFolder(false), types.join(";;"), &selected,
                                                    QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return false;
  KeepFolder(false, name);
  fileName = name.toStdString();
  if (types.contains(selected)) chosen = static_cast<int>(types.indexOf(selected));
  return true;
}

bool TQtUiHost::ChooseCsvImportFormat(const std::string& fileName, CsvFormat& format,
                                      const std::function<CsvPreview(const CsvFormat&)>& preview) {
  TCsvImportDialog dialog(fileName, format, preview, FParent);
  // format is replaced only when the dialog is accepted; the preview callback is passed to the
  // dialog unchanged.
  if (dialog.exec() != QDialog::Accepted) return false;
  format = dialog.Format();
  return true;
}

namespace {

constexpr const char* kCsvFormSetting = "Export/CsvForm";

}  // namespace

CsvFormat TQtUiHost::LastCsvExportForm() {
  // Without a settings file, the base class's default is used. A stored "comma-point" picks comma
  // and point, and any other or missing value picks semicolon and comma.
  if (FSettingsFile.isEmpty()) return TUiHost::LastCsvExportForm();
  const QString form = QSettings(FSettingsFile, QSettings::IniFormat).value(kCsvFormSetting).toString();
  return form == "comma-point" ? kCsvCommaPoint : kCsvSemicolonComma;
}

void TQtUiHost::KeepCsvExportForm(const CsvFormat& format) {
  if (FSettingsFile.isEmpty()) return;
  QSettings(FSettingsFile, QSettings::IniFormat)
      .setValue(kCsvFormSetting, format == kCsvCommaPoint ? "comma-point" : "semicolon-comma");
}

// Import and export remember separate folders. A stored folder is used only while it still exists
// as a directory; otherwise the dialog gets no start folder.
QString TQtUiHost::StartFolder(bool forImport) const {
  if (FSettingsFile.isEmpty()) return QString();
  const QString folder =
      QSettings(FSettingsFile, QSettings::IniFormat).value(forImport ? "Folders/Import" : "Folders/Export").toString();
  return QFileInfo(folder).isDir() ? folder : QString();
}

void TQtUiHost::KeepFolder(bool forImport, const QString& fileName) const {
  if (FSettingsFile.isEmpty()) return;
  QSettings settings(FSettingsFile, QSettings::IniFormat);
  // Stores the folder of the chosen file, not the file itself.
  settings.setValue(forImport ? "Folders/Import" : "Folders/Export", QFileInfo(fileName).absolutePath());
}

std::string TQtUiHost::GetClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void TQtUiHost::SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(Q(text)); }

void TQtUiHost::SetClipboardTextAndHtml(const std::string& text, const std::string& html) {
  // The clipboard takes ownership of the QMimeData, so it is not deleted here. Setting text and
  // HTML together lets each target pick the richer form.
  auto* data = new QMimeData();
  data->setText(Q(text));
  data->setHtml(Q(html));
  QApplication::clipboard()->setMimeData(data);
}
