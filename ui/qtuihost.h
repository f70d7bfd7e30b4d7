// The desktop implementation of the dialog host, with Qt's message, input and file dialogs.
#pragma once

#include <QString>

#include <memory>

#include "uihost.h"

class QMessageBox;
class QInputDialog;
class QWidget;

// Captions and buttons are in the running language, as the rest of the program. The boxes are built by the
// Build* functions and only then run, so that their texts can be checked without a modal loop.
class TQtUiHost : public TUiHost {
 public:
  explicit TQtUiHost(QWidget* parent = nullptr) : FParent(parent) {}
  void SetParent(QWidget* parent) { FParent = parent; }

  void ShowMessage(const std::string& text) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool ConfirmYesNo(const std::string& message, const std::string& caption) override;
  void ShowError(const std::string& text) override;
  bool OpenFileDialog(const std::string& filter, std::string& fileName) override;
  bool SaveFileDialog(const std::string& filter, std::string& fileName) override;
  bool SaveFileDialogWithTypes(const std::vector<std::string>& filters, int& chosen, std::string& fileName) override;
  bool ChooseCsvImportFormat(const std::string& fileName, CsvFormat& format,
                             const std::function<CsvPreview(const CsvFormat&)>& preview) override;
  // Kept in the settings file beside the folders.
  CsvFormat LastCsvExportForm() override;
  void KeepCsvExportForm(const CsvFormat& format) override;
  TSaveChoice AskSaveChanges(const std::string& message) override;
  std::string GetClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void SetClipboardTextAndHtml(const std::string& text, const std::string& html) override;

  std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text) const;
  std::unique_ptr<QMessageBox> BuildErrorBox(const std::string& text) const;
  std::unique_ptr<QMessageBox> BuildConfirmBox(const std::string& message, const std::string& caption) const;
  std::unique_ptr<QMessageBox> BuildSaveChangesBox(const std::string& message) const;
  std::unique_ptr<QInputDialog> BuildInputBox(const std::string& caption, const std::string& prompt,
                                              const std::string& value) const;

  // The settings file (INI) where the folders of the last import (open dialogs) and the last
  // export (save dialogs) are kept between runs; empty remembers nothing.
  void SetSettingsFile(const QString& path) { FSettingsFile = path; }
  // The folder a file dialog opens in, and keeping the folder of the file chosen in one.
  QString StartFolder(bool forImport) const;
  void KeepFolder(bool forImport, const QString& fileName) const;

  // "Arquivos CSV|*.csv;" becomes "Arquivos CSV (*.csv)", the form Qt's file dialogs read.
  static QString QtFileFilter(const std::string& filter);

 private:
  QWidget* FParent;
  QString FSettingsFile;
};

// The caption of plain message boxes.
inline constexpr const char* kMessageCaption = "Parvela";
