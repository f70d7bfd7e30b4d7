// Feeds arbitrary text to LoadScript and the parser (the script is not run).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tactioninterpreter.h"

namespace {
// Answers every query and confirmation with false and only counts the characters of shown
// messages, so no host call can wait for input or print.
class QuietHost : public TInterpreterHost {
 public:
  void ShowMessage(const std::string& text) override { shown += text.size(); }
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
  size_t shown = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both objects are static and kept between inputs; the host is built first, so it is destroyed
  // after the interpreter that points to it.
  static QuietHost host;
  static TActionInterpreter interpreter(&host);
  interpreter.LoadScript(std::string(reinterpret_cast<const char*>(data), size));
  interpreter.Parse();
  // AST destructors free no children, so without this each input would leak its whole tree.
  interpreter.DeleteTree(interpreter.FTree);
  // Variables survive between inputs, so they are dropped once past 10000 to bound memory.
  if (interpreter.VariableCount() > 10000) interpreter.ClearVariables();
  return 0;
}
