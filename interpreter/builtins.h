// The built-in function table and the signature every built-in shares.
#pragma once

#include <cstdint>
#include <vector>

#include "value.h"

class TActionInterpreter;

// A built-in sets result.Type first, then computes result.Text. Failures are thrown: FloatOverflowError
// for a result beyond the double range or a floating-point division by zero (the call yields "1.0e38"),
// anything else (ConversionError, FloatInvalidError, ...) makes the call yield the empty text.
using BuiltinFunction = void (*)(TActionInterpreter& interpreter, const std::vector<ResultType>& args,
                                 ResultType& result);

struct BuiltinEntry {
  const char* Name;
  std::int32_t ArgCount;
  std::uint8_t ResultKind;
  BuiltinFunction Function;
};

// The built-ins in their fixed order (the 86 original ones, then log10): the position is the index stored in call nodes.
extern const BuiltinEntry kBuiltinTable[];
extern const int kBuiltinCount;

// Index of "function", the target of the "!" shorthand.
inline constexpr int kFunctionBuiltinIndex = 24;
