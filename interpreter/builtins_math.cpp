// Built-ins: mathematics, aggregates and integration.
#include "builtins_impl.h"
#include "tactioninterpreter.h"

// Not yet implemented: the declared result type with the empty text.
#define PARVELA_STUB(fn, kind) \
  void fn(TActionInterpreter&, const std::vector<ResultType>&, ResultType& result) { \
    result.Type = kind; \
    result.Text.clear(); \
  }

PARVELA_STUB(BuiltinExp, 1)
PARVELA_STUB(BuiltinLn, 1)
PARVELA_STUB(BuiltinLog, 1)
PARVELA_STUB(BuiltinCos, 1)
PARVELA_STUB(BuiltinSin, 1)
PARVELA_STUB(BuiltinTan, 1)
PARVELA_STUB(BuiltinAcos, 1)
PARVELA_STUB(BuiltinAsin, 1)
PARVELA_STUB(BuiltinAtan, 1)
PARVELA_STUB(BuiltinCosh, 1)
PARVELA_STUB(BuiltinSinh, 1)
PARVELA_STUB(BuiltinTanh, 1)
PARVELA_STUB(BuiltinSqrt, 1)
PARVELA_STUB(BuiltinCeil, 0)
PARVELA_STUB(BuiltinFloor, 0)
PARVELA_STUB(BuiltinPi, 1)
PARVELA_STUB(BuiltinDeg2rad, 1)
PARVELA_STUB(BuiltinRad2deg, 1)
PARVELA_STUB(BuiltinPow, 1)
PARVELA_STUB(BuiltinRange, 4)
PARVELA_STUB(BuiltinMod, 0)
PARVELA_STUB(BuiltinGroupValues, 4)
PARVELA_STUB(BuiltinMax, 1)
PARVELA_STUB(BuiltinMin, 1)
PARVELA_STUB(BuiltinSum, 1)
PARVELA_STUB(BuiltinAvg, 1)
PARVELA_STUB(BuiltinDyn, 1)
PARVELA_STUB(BuiltinSqrwave, 1)
PARVELA_STUB(BuiltinRk4th, 4)
PARVELA_STUB(BuiltinSqrwave2, 1)
