// A host that shows nothing and answers every question with cancel, for benchmarks.
#pragma once

#include <string>

#include "host.h"

class QuietHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string&) override {}
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};
