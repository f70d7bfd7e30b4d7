// A host for tests: records every message and answers input and confirmation boxes from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host.h"

class RecordingHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    // The box is recorded before the script is consulted, so a test sees every box that was asked,
    // cancelled ones included, as caption and prompt joined by "|".
    Inputs.push_back(caption + "|" + prompt);
    if (InputAnswers.empty()) return false;  // an unscripted box counts as cancelled
    std::string answer = InputAnswers.front();
    InputAnswers.pop_front();
    // kCancel lets a script cancel one box in the middle of a sequence while later answers stay
    // queued; value is left as it was.
    if (answer == kCancel) return false;
    value = answer;
    return true;
  }

  bool ConfirmYesNo(const std::string& message, const std::string& caption) override {
    Confirms.push_back(caption + "|" + message);
    // An unscripted confirmation counts as No, just as an unscripted input box counts as
    // cancelled.
    if (ConfirmAnswers.empty()) return false;
    bool yes = ConfirmAnswers.front();
    ConfirmAnswers.pop_front();
    return yes;
  }

  void Notify(int message) override { Notifications.push_back(message); }

  static constexpr const char* kCancel = "\x1b<cancel>";
  std::vector<std::string> Messages;
  std::vector<std::string> Inputs;
  std::vector<std::string> Confirms;
  std::vector<int> Notifications;
  std::deque<std::string> InputAnswers;
  std::deque<bool> ConfirmAnswers;
};
