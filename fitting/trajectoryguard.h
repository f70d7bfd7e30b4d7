// The interpreter's trajectory of a differential model, sized for a time span and freed when the
// owner goes out of scope.
#pragma once

#include <algorithm>
#include <cmath>

#include "messagetext.h"
#include "tactioninterpreter.h"
#include "value.h"

// The longest trajectory a fit integrates: seven values per node, about 1 GB.
constexpr double kMaxTrajectoryNodes = 2e7;

// Frees the interpreter's trajectory when the run ends, however it ends.
class TrajectoryGuard {
 public:
  explicit TrajectoryGuard(TActionInterpreter& interpreter) : FInterpreter(interpreter) {}
  ~TrajectoryGuard() {
    if (FAllocated) FInterpreter.FreeTrajectory();
  }
  // Nodes at 0, step, 2·step ... up to the first one at or past `span`.
  void Alloc(double span, double step) {
    const double nodes = std::ceil(span / step) + 1;
    if (!(nodes <= kMaxTrajectoryNodes))
      throw InterpreterError(FillText(TranslateText("Fitting", "Trajetória grande demais: %1 passos de %2 até o tempo %3"),
                                      {RealToText(nodes), RealToText(step), RealToText(span)}),
                             RealToText(nodes));
    FInterpreter.AllocTrajectory(static_cast<int>(std::ceil(span)) + 2, step);
    FAllocated = true;
    // The interpreter sizes the trajectory by whole time units; keep only the nodes the data need.
    int count = static_cast<int>(nodes);
    while (count > 1 && (count - 2) * step >= span) --count;
    count = std::min(count, FInterpreter.FTrajCount);
    FInterpreter.FTrajCount = count;
    for (auto* array : {&FInterpreter.FTrajK1, &FInterpreter.FTrajK2, &FInterpreter.FTrajK3, &FInterpreter.FTrajK4,
                        &FInterpreter.FTrajTime, &FInterpreter.FTrajValue, &FInterpreter.FTrajRate})
      array->resize(static_cast<size_t>(count));
  }

 private:
  TActionInterpreter& FInterpreter;
  bool FAllocated = false;
};

