// Number texts: the conversions between doubles, integers and their decimal text.
#include "value.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// strtold in the "C" locale, whatever locale the program runs in.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

std::string RealToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  char buf[64];
  // to_chars with general format and a precision writes exactly what %.15G would, in the C locale.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);  // "+15", "-05"
  bool negative = exponent[0] == '-';
  size_t first = 1;
  while (first + 1 < exponent.size() && exponent[first] == '0') ++first;
  return mantissa + "E" + (negative ? "-" : "") + exponent.substr(first);
}

long double TextToReal(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && IsBlankChar(text[i])) ++i;
  size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigitChar(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigitChar(text[i])) ++i, ++digits;
  }
  if (digits == 0) throw ConversionError(text, "floating point value");
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && IsDigitChar(text[i])) ++i, ++expDigits;
    if (expDigits == 0) throw ConversionError(text, "floating point value");
  }
  size_t end = i;
  while (i < n && IsBlankChar(text[i])) ++i;
  if (i != n) throw ConversionError(text, "floating point value");
  std::string number = text.substr(start, end - start);
  errno = 0;
  long double v = strtold_l(number.c_str(), nullptr, CLocale());
  // An exponent beyond the long double range is no number this program can hold.
  if (std::isinf(v)) throw ConversionError(text, "floating point value");
  return v;
}

std::int32_t TextToInt(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && IsBlankChar(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) throw ConversionError(text, "integer value");
  std::int64_t v = 0;
  for (; i < n; ++i) {
    if (!IsDigitChar(text[i])) throw ConversionError(text, "integer value");
    v = v * 10 + (text[i] - '0');
    if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) throw ConversionError(text, "integer value");
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw ConversionError(text, "integer value");
  return static_cast<std::int32_t>(v);
}

std::string IntToText(std::int64_t value) { return std::to_string(value); }

bool IsIntegerText(const std::string& text) {
  if (text.empty()) return false;
  if (!(text[0] == '+' || text[0] == '-' || IsDigitChar(text[0]))) return false;
  for (size_t i = 1; i < text.size(); ++i)
    if (!IsDigitChar(text[i])) return false;
  return true;
}

bool IsRealText(const std::string& text) {
  if (text.empty()) return false;
  if (!(text[0] == '+' || text[0] == '-' || IsDigitChar(text[0]))) return false;
  bool point = false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigitChar(text[i])) return false;
  }
  return true;
}
