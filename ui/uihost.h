// The one way the main window talks to the user outside its own controls: message, input and
// confirmation boxes, file dialogs and the clipboard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "csvformat.h"
#include "host.h"

// The answers to "save the changes first?".
enum class TSaveChoice { Save, Discard, Cancel };

// Every dialog of the program goes through this interface, the interpreter's included, so that
// the desktop build uses real dialogs and tests answer from a script.
class TUiHost : public TInterpreterHost {
 public:
  // An error that ended a user action: shown in a message box with an error icon.
  virtual void ShowError(const std::string& text) = 0;

  // A file open / save dialog. filter is in the form "Description|*.ext;*.ext2". Returns false
  // when the user cancels; fileName then holds nothing useful.
  virtual bool OpenFileDialog(const std::string& filter, std::string& fileName) = 0;
  virtual bool SaveFileDialog(const std::string& filter, std::string& fileName) = 0;

  // Asks whether to save unsaved changes before an action that would lose them, with the buttons
  // "Salvar", "Descartar" and "Cancelar"; closing the box is Cancel.
  virtual TSaveChoice AskSaveChanges(const std::string& message) = 0;

  // A save dialog offering several file types (each filter in the form above); `chosen` comes in
  // as the index of the type offered first and goes out as the one the user picked. By default
  // the plain save dialog with the type offered.
  virtual bool SaveFileDialogWithTypes(const std::vector<std::string>& filters, int& chosen, std::string& fileName) {
    return SaveFileDialog(filters.at(static_cast<std::size_t>(chosen)), fileName);
  }

  // Before a CSV import: shows the first rows of `fileName` as `preview` splits them in `format`
  // (the form found in the file), lets the user change the separator and the decimal mark, and
  // gives back the form chosen. False when the user cancels. By default the form found is taken.
  virtual bool ChooseCsvImportFormat(const std::string& fileName, CsvFormat& format,
                                     const std::function<CsvPreview(const CsvFormat&)>& preview) {
    (void)fileName, (void)format, (void)preview;
    return true;
  }

  // The CSV form chosen at the last export, kept between runs; the Portuguese form at first.
  virtual CsvFormat LastCsvExportForm() { return kCsvSemicolonComma; }
  virtual void KeepCsvExportForm(const CsvFormat& format) { (void)format; }

  // The system clipboard as text.
  virtual std::string GetClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // The clipboard as plain text and HTML together, for programs that paste tables; by default
  // only the text.
  virtual void SetClipboardTextAndHtml(const std::string& text, const std::string& html) {
    (void)html;
    SetClipboardText(text);
  }
};
