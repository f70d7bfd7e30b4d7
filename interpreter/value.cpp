// Number texts: the conversions between doubles, integers and their decimal text.
#include "value.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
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

namespace {

// %.15G written through to_chars at precision 15, with the exponent rewritten.
std::string FifteenDigitText(double value) {
  char buf[64];
  // to_chars with general format and a precision writes exactly what %.15G would, in the C locale.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  const char* const begin = buf;
  const char* const end = res.ptr;
  const char* const e = static_cast<const char*>(std::memchr(begin, 'e', static_cast<std::size_t>(end - begin)));
  if (!e) return std::string(begin, end);
  // "1.5e+20" becomes "1.5E20", "1e-05" becomes "1E-5".
  std::string text(begin, e);
  text += 'E';
  const char* p = e + 1;
  if (*p == '-') text += '-';
  ++p;  // the sign
  while (p + 1 < end && *p == '0') ++p;
  text.append(p, end);
  return text;
}

}  // namespace

// Most numbers a script meets have a shortest round-trip form of at most 15 significant digits.
// Those digits are then exactly what rounding the value to 15 digits gives: the shortest form lies
// within half a unit in the last place of a normal double (under 1.2e-16 relative), far nearer than
// half the spacing of 15-digit decimals (over 5e-16 relative). So the cheaper shortest conversion gives
// the digits, laid out as %.15G lays them out; longer forms take the precision-15 conversion.
std::string RealToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  // Below the normal range a unit in the last place is no longer small against the value.
  if (!std::isnormal(value)) return FifteenDigitText(value);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[32];
  int count = 0;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') {
      if (count == 15) return FifteenDigitText(value);
      digits[count++] = *p;
    }
  ++p;  // the "e"
  const bool negativeExponent = *p == '-';
  ++p;  // its sign
  int exponent = 0;
  for (; p < res.ptr; ++p) exponent = exponent * 10 + (*p - '0');
  if (negativeExponent) exponent = -exponent;
  while (count > 1 && digits[count - 1] == '0') --count;

  std::string text;
  if (negative) text += '-';
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      for (int i = 0; i < whole; ++i) text += i < count ? digits[i] : '0';
      if (count > whole) {
        text += '.';
        text.append(digits + whole, static_cast<std::size_t>(count - whole));
      }
    } else {
      text += "0.";
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text.append(digits, static_cast<std::size_t>(count));
    }
  } else {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    text += 'E';
    if (exponent < 0) text += '-';
    text += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  return text;
}

namespace {

// Powers of ten that a long double holds exactly, and the largest such exponent: 10^k is exact while
// 5^k fits in the significand.
constexpr int ExactPowersOfTen() {
  int k = 0;
  unsigned __int128 five = 1;
  const unsigned __int128 limit = static_cast<unsigned __int128>(1) << std::min(std::numeric_limits<long double>::digits, 127);
  while (five * 5 < limit && k < 27) five *= 5, ++k;
  return k;
}
constexpr int kExactPowerLimit = ExactPowersOfTen();

constexpr std::array<long double, kExactPowerLimit + 1> MakePowersOfTen() {
  std::array<long double, kExactPowerLimit + 1> p{};
  long double v = 1;
  for (int i = 0; i <= kExactPowerLimit; ++i, v *= 10) p[static_cast<std::size_t>(i)] = v;
  return p;
}
constexpr auto kPowersOfTen = MakePowersOfTen();

// Largest significand read exactly: every integer up to it is a long double.
constexpr std::uint64_t kExactSignificandLimit =
    std::numeric_limits<long double>::digits >= 64 ? std::numeric_limits<std::uint64_t>::max()
                                                   : (std::uint64_t{1} << std::numeric_limits<long double>::digits);

}  // namespace

long double TextToReal(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && IsBlankChar(text[i])) ++i;
  size_t start = i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The digits are gathered on the way: significand (without leading zeros) and decimal exponent.
  size_t digits = 0, significant = 0;
  std::uint64_t significand = 0;
  bool exact = true;
  long scale = 0;
  auto addDigit = [&](char c) {
    const unsigned d = static_cast<unsigned>(c - '0');
    if (significant == 0 && d == 0) return;
    if (++significant > 19 || significand > (kExactSignificandLimit - d) / 10) {
      exact = false;
      return;
    }
    significand = significand * 10 + d;
  };
  while (i < n && IsDigitChar(text[i])) addDigit(text[i++]), ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigitChar(text[i])) addDigit(text[i++]), ++digits, --scale;
  }
  if (digits == 0) throw ConversionError(text, "floating point value");
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    size_t expDigits = 0;
    long exponent = 0;
    while (i < n && IsDigitChar(text[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i, ++expDigits;
    }
    if (expDigits == 0) throw ConversionError(text, "floating point value");
    scale += expNegative ? -exponent : exponent;
  }
  while (i < n && IsBlankChar(text[i])) ++i;
  if (i != n) throw ConversionError(text, "floating point value");
  // A significand and a power of ten that are both exact give the correctly rounded value in one
  // multiplication or division, the same value that the full conversion below finds.
  if (exact && scale >= -kExactPowerLimit && scale <= kExactPowerLimit) {
    long double v = static_cast<long double>(significand);
    if (scale >= 0)
      v *= kPowersOfTen[static_cast<std::size_t>(scale)];
    else
      v /= kPowersOfTen[static_cast<std::size_t>(-scale)];
    return negative ? -v : v;
  }
  // The text is checked: strtold stops exactly at the end of the number, before any blanks.
  long double v = strtold_l(text.c_str() + start, nullptr, CLocale());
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
