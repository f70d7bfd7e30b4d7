// The one way the main window talks to the user outside its own controls: message, input and
// confirmation boxes, file dialogs and the clipboard.
#pragma once

#include <string>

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
