// Qt dialogs behind the dialog host.
#include "qtuihost.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::unique_ptr<QMessageBox> TQtUiHost::BuildMessageBox(const std::string& text) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, kMessageCaption, Q(text), QMessageBox::Ok, FParent);
  box->button(QMessageBox::Ok)->setText("OK");
  return box;
}

std::unique_ptr<QMessageBox> TQtUiHost::BuildErrorBox(const std::string& text) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, kMessageCaption, Q(text), QMessageBox::Ok, FParent);
  box->button(QMessageBox::Ok)->setText("OK");
  return box;
}

std::unique_ptr<QMessageBox> TQtUiHost::BuildConfirmBox(const std::string& message, const std::string& caption) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, Q(caption), Q(message),
                                           QMessageBox::Yes | QMessageBox::No, FParent);
  box->button(QMessageBox::Yes)->setText(QString::fromUtf8("Sim"));
  box->button(QMessageBox::No)->setText(QString::fromUtf8("Não"));
  box->setDefaultButton(QMessageBox::No);
  return box;
}

std::unique_ptr<QMessageBox> TQtUiHost::BuildSaveChangesBox(const std::string& message) const {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromUtf8("Confirmação"), Q(message),
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, FParent);
  box->button(QMessageBox::Save)->setText("Salvar");
  box->button(QMessageBox::Discard)->setText("Descartar");
  box->button(QMessageBox::Cancel)->setText("Cancelar");
  box->setDefaultButton(QMessageBox::Save);
  box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

TSaveChoice TQtUiHost::AskSaveChanges(const std::string& message) {
  auto box = BuildSaveChangesBox(message);
  box->exec();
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
  box->setOkButtonText("OK");
  box->setCancelButtonText("Cancelar");
  return box;
}

void TQtUiHost::ShowMessage(const std::string& text) { BuildMessageBox(text)->exec(); }

void TQtUiHost::ShowError(const std::string& text) { BuildErrorBox(text)->exec(); }

bool TQtUiHost::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  auto box = BuildInputBox(caption, prompt, value);
  if (box->exec() != QDialog::Accepted) return false;
  value = box->textValue().toStdString();
  return true;
}

bool TQtUiHost::ConfirmYesNo(const std::string& message, const std::string& caption) {
  auto box = BuildConfirmBox(message, caption);
  return box->exec() == QMessageBox::Yes;
}

QString TQtUiHost::QtFileFilter(const std::string& filter) {
  const QString f = Q(filter);
  const int bar = f.indexOf('|');
  if (bar < 0) return f;
  QString patterns = f.mid(bar + 1);
  patterns.replace(';', ' ');
  return f.left(bar) + " (" + patterns.simplified() + ")";
}

bool TQtUiHost::OpenFileDialog(const std::string& filter, std::string& fileName) {
  const QString name = QFileDialog::getOpenFileName(FParent, QString::fromUtf8("Abrir"), QString(), QtFileFilter(filter));
  if (name.isEmpty()) return false;
  fileName = name.toStdString();
  return true;
}

bool TQtUiHost::SaveFileDialog(const std::string& filter, std::string& fileName) {
  // The callers append their own extension, so the dialog must not add one or ask about it.
  const QString name = QFileDialog::getSaveFileName(FParent, QString::fromUtf8("Salvar"), QString(), QtFileFilter(filter),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return false;
  fileName = name.toStdString();
  return true;
}

std::string TQtUiHost::GetClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void TQtUiHost::SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(Q(text)); }

void TQtUiHost::SetClipboardTextAndHtml(const std::string& text, const std::string& html) {
  auto* data = new QMimeData();
  data->setText(Q(text));
  data->setHtml(Q(html));
  QApplication::clipboard()->setMimeData(data);
}
