// Numbers as script text.
#include "scriptnumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string NumberText(double value, bool real) {
  if (!std::isfinite(value)) throw std::domain_error("not a finite number");
  if (value == 0) return real ? "0.0" : "0";
  const bool negative = value < 0;
  // 15 significant digits in scientific form give the digits and the decimal exponent exactly as
  // the general form would round them.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);  // d.dddddddddddddde±xx
  const auto e = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string intPart, fracPart;
  const int pointPos = exponent + 1;  // digits before the decimal point
  if (pointPos <= 0) {
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(-pointPos), '0') + digits;
  } else if (pointPos >= static_cast<int>(digits.size())) {
    intPart = digits + std::string(static_cast<size_t>(pointPos) - digits.size(), '0');
  } else {
    intPart = digits.substr(0, static_cast<size_t>(pointPos));
    fracPart = digits.substr(static_cast<size_t>(pointPos));
  }
  std::string text = intPart;
  if (!fracPart.empty()) {
    text += "." + fracPart;
  } else if (real || (intPart.size() > 9 && std::fabs(value) > 2147483647.0)) {
    // The script reads a run of digits as a 32-bit integer; a larger whole value must be a real.
    text += ".0";
  }
  return negative ? "(-" + text + ")" : text;
}

}  // namespace

std::string ScriptNumber(double value) { return NumberText(value, false); }

std::string ScriptRealNumber(double value) { return NumberText(value, true); }
