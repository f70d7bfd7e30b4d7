// Interpreter values, variable and function records, number texts and the interpreter's errors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Type codes of interpreter values.
enum : std::uint8_t {
  kTypeInteger = 0,
  kTypeReal = 1,
  kTypeString = 2,
  kTypeBoolean = 3,
  kTypeNone = 4,
};

// A value: text plus a one-byte type code.
struct ResultType {
  std::string Text;
  std::uint8_t Type = kTypeNone;
};

// One script variable; Name keeps its leading "$".
struct VariableType {
  std::string Value;
  std::uint8_t Type = kTypeNone;
  std::string Name;
};

// One entry of the built-in function table.
struct FunctionType {
  std::string Name;
  std::int32_t ArgCount = 0;
  std::uint8_t ResultKind = kTypeNone;
};

// An error that ends a script run and reaches the caller of ParseAndRun.
// Text() is the offending text (the value that did not convert, or the overflowing result).
class InterpreterError : public std::runtime_error {
 public:
  InterpreterError(const std::string& what, std::string text)
      : std::runtime_error(what), text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A text that is not a number of the kind asked for.
class ConversionError : public InterpreterError {
 public:
  explicit ConversionError(const std::string& text, const char* kind = "number")
      : InterpreterError("'" + text + "' is not a valid " + kind, text) {}
};

// A floating-point result beyond the range of a double, or a floating-point division by zero.
// Inside a built-in it maps to the result text "1.0e38".
class FloatOverflowError : public InterpreterError {
 public:
  explicit FloatOverflowError(const std::string& text)
      : InterpreterError("floating-point overflow: " + text, text) {}
};

// An invalid floating-point operation (acos(2), sqrt(-1), ...). Inside a built-in it maps to the empty text.
class FloatInvalidError : public InterpreterError {
 public:
  explicit FloatInvalidError(const std::string& text)
      : InterpreterError("invalid floating-point operation: " + text, text) {}
};

// A double as text: at most 15 significant digits, fixed notation for decimal exponents -4..14
// (as %.15G chooses), otherwise d[.ddd]E[-]n without "+" or leading zeros. Zero is "0".
std::string RealToText(double value);

// Decimal text (sign, digits, optional "." and fraction, optional exponent, blanks around) to a real.
// Throws ConversionError for anything else, the empty text included.
long double TextToReal(const std::string& text);

// Decimal text (blanks in front, optional sign, digits) to a 32-bit integer; throws ConversionError
// for anything else or a value outside the 32-bit range.
std::int32_t TextToInt(const std::string& text);

std::string IntToText(std::int64_t value);

// First character "+", "-" or a digit, every further character a digit. A lone sign passes.
bool IsIntegerText(const std::string& text);

// As IsIntegerText, but one "." may appear once. Exponents do not pass.
bool IsRealText(const std::string& text);
