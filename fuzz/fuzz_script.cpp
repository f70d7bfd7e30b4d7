// Feeds arbitrary text to LoadScript and runs it, with a step budget so that loops end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "answering_host.h"
#include "tactioninterpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AnsweringHost host;
  static TActionInterpreter interpreter(&host);
  static bool ready = [] {
    // Host data for dyn, the aggregates and rk4th.
    for (int i = 0; i < 10; ++i) interpreter.AddPoint(i, i * 0.5);
    interpreter.AddAggregates("1|2|3", "y");
    interpreter.AllocTrajectory(10, 0.25);
    return true;
  }();
  (void)ready;
  interpreter.FStepBudget = 20000;
  interpreter.LoadScript(std::string(reinterpret_cast<const char*>(data), size));
  try {
    interpreter.ParseAndRun();
  } catch (const InterpreterError&) {
    // A conversion error, an overflow in text arithmetic or the end of the budget: the run ends.
  }
  interpreter.DeleteTree(interpreter.FTree);
  if (interpreter.VariableCount() > 10000) interpreter.ClearVariables();
  return 0;
}
