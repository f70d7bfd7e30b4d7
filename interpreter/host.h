// The host side of the interpreter: messages, input and confirmation boxes, window notifications.
#pragma once

#include <string>

// The interpreter shows every message and asks every question through this object, so that the
// desktop program can use real dialogs and tests can record texts and answer from a script.
class TInterpreterHost {
 public:
  virtual ~TInterpreterHost() = default;

  // A modal message box with an OK button (the toolkit's simple message box).
  virtual void ShowMessage(const std::string& text) = 0;

  // A modal input box with an empty edit field. Returns false when the user cancels;
  // value then holds nothing useful.
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;

  // A modal Yes/No box; true only when the user chooses Yes.
  virtual bool ConfirmYesNo(const std::string& message, const std::string& caption) = 0;

  // Window notifications (1027 hide tip, 1028 close, 1029 open). Nothing reacts to them by default.
  virtual void Notify(int /*message*/) {}
};
