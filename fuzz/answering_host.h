// A host for fuzz targets that run scripts: it shows nothing (it only counts what would be shown, so
// the texts are still built) and answers every question, so that dialogs never stop a run.
#pragma once

#include <cstddef>
#include <string>

#include "host.h"

class AnsweringHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string& text) override { shown += text.size(); }
  bool InputQuery(const std::string&, const std::string&, std::string& value) override {
    value = "1";
    return true;
  }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return true; }
  std::size_t shown = 0;
};
