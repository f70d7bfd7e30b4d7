// Number texts: RealToText, TextToReal, TextToInt, IntToText, IsIntegerText, IsRealText.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

#include "value.h"

// RealToText rounds to 15 significant digits and drops trailing zeros. It writes the exponent as
// "E" with no "+" and no leading zeros, and negative zero as "0". Plain notation covers 1E-4 up to
// 15 integer digits: 999999999999999 stays plain, but 9999999999999999 rounds up to 16 digits and
// becomes "1E16". At 15 digits, 0.1+0.2 shows as "0.3".
TEST(RealToText, WritesAtMostFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.00001, "1E-5"},
      {0.0001, "0.0001"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {100000000000000.0, "100000000000000"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1.23456789012346e15, "1.23456789012346E15"},
      {1.5e20, "1.5E20"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {3.5, "3.5"},
      {-1e-7, "-1E-7"},
      {1e100, "1E100"},
      {1.5e-300, "1.5E-300"},
      {std::sqrt(2.0), "1.4142135623731"},
      {12.0, "12"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E16"},
      {999999999999999.4, "999999999999999"},
      {0.00099999999999999998, "0.001"},
      {0.0001, "0.0001"},
      {2.2250738585072014e-308, "2.2250738585072E-308"},
      {123.456, "123.456"},
      {-0.5, "-0.5"},
      {5e-324, "4.94065645841247E-324"},
  };
  // The streamed value identifies the failing case.
  for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.value;
}

// TextToReal accepts surrounding spaces, a sign, an empty side of the point, and an exponent with
// "e" or "E" and an optional sign. Commas, hex, INF/nan, inner spaces and texts missing digits
// throw ConversionError.
TEST(TextToReal, AcceptsDecimalTextAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    long double value;
  } good[] = {{"1.5", 1.5L}, {" -2 ", -2.0L}, {".5", 0.5L}, {"5.", 5.0L},
              {"1E-5", 1e-5L}, {"+3e2", 300.0L}, {"1.0e38", 1e38L}, {"100000000000000000000", 1e20L}};
  // The result is long double, so it is compared as double within a relative 1e-12.
  for (const auto& c : good) EXPECT_NEAR(static_cast<double>(TextToReal(c.text)), static_cast<double>(c.value),
                                         1e-12 * std::fabs(static_cast<double>(c.value))) << c.text;
  for (const char* bad : {"", " ", "+", "-", ".", "1,5", "abc", "1e", "1e+", "1.2.3", "INF", "nan", "0x10", "1 2"})
    EXPECT_THROW(TextToReal(bad), ConversionError) << bad;
}

// The thrown error is caught as InterpreterError, and Text() gives back the whole input "12a", not
// just the bad part.
TEST(TextToReal, ErrorCarriesTheOffendingText) {
  try {
    TextToReal("12a");
    FAIL() << "no error";
  } catch (const InterpreterError& e) {
    EXPECT_EQ(e.Text(), "12a");
  }
}

// TextToInt takes leading spaces and a sign but no trailing space, point or exponent. The range is
// that of a 32-bit int, so one past either end throws.
TEST(TextToInt, ThirtyTwoBitDecimalOnly) {
  EXPECT_EQ(TextToInt("42"), 42);
  EXPECT_EQ(TextToInt("  -7"), -7);
  EXPECT_EQ(TextToInt("+0"), 0);
  EXPECT_EQ(TextToInt("2147483647"), 2147483647);
  // It is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
  EXPECT_EQ(TextToInt("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "+", "-", "1.5", "2147483648", "-2147483649", "100000000000000000000", "1e3", "7 "})
    EXPECT_THROW(TextToInt(bad), ConversionError) << bad;
}

TEST(IntToText, PlainDecimal) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-15), "-15");
  EXPECT_EQ(IntToText(2147483647), "2147483647");
}

// The classifiers only look at characters. A lone sign passes both, exponents pass neither, and
// "5." and "-.5" count as real.
TEST(TextClassifiers, IntegerAndRealTexts) {
  struct Case {
    const char* text;
    bool integer, real;
  } cases[] = {
      {"12", true, true},   {"-3", true, true},   {"+", true, true},   {"-", true, true},
      {"", false, false},   {"1.5", false, true}, {"-.5", false, true}, {"1.2.3", false, false},
      {".5", false, false}, {"1E5", false, false}, {"a1", false, false}, {"5.", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsIntegerText(c.text), c.integer) << c.text;
    EXPECT_EQ(IsRealText(c.text), c.real) << c.text;
  }
}

namespace {

// The reference conversion: the C library's correctly rounded strtold in the "C" locale.
long double ReferenceReal(const std::string& text) {
  // The "C" locale is created once and reused, so the decimal point is "." whatever the global
  // locale is.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  return strtold_l(text.c_str() + b, nullptr, c);
}

// Plain == treats 0 and -0 as equal. The signbit test makes "-0.0" have to give negative zero.
bool SameBits(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

// %.15G with the exponent written as the interpreter writes it.
std::string ReferenceText(double value) {
  // Zero is answered first because "%.15G" writes negative zero as "-0", while RealToText gives
  // "0".
  if (value == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  // "%.15G" writes exponents such as "E+15" or "E-05". The sign is split off, "+" dropped and
  // leading zeros removed, so these become "E15" and "E-5".
  const auto e = s.find('E');
  if (e == std::string::npos) return s;
  std::string exponent = s.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, 1);
  // Capping the erase at size-1 keeps at least one digit if the exponent is all zeros.
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return s.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

}  // namespace

// Short texts take a quicker road than long ones; both must give the correctly rounded value.
TEST(TextToReal, EveryFormGivesTheCorrectlyRoundedValue) {
  // Fixed texts cover signed zeros, integers around 2^64, the extreme finite magnitudes, padding
  // spaces, a lone "+." or trailing point, and mantissas far longer than a double holds.
  const char* fixed[] = {
      "0.1",  "0.2", "0.3", "-0.0", "0", "000.000", "1.0e38", "9999999999999999999", "18446744073709551615",
      "18446744073709551616", "12345678901234567890123", "0.000000000000000000000000001", "1e27", "1e28", "1e-27",
      "1e-28", "123456789012345e-27", "4.9406564584124654e-324", "2.2250738585072014e-308", "1.7976931348623157e308",
      "  7.25  ", "+.5", "5.", "1E-5", "0.333333333333333", "1.23456789012346E15", "100000000000000000000",
      "0.00000000000000000000000000000000000000000000001", "3.141592653589793238462643383279"};
  for (const char* text : fixed) EXPECT_TRUE(SameBits(TextToReal(text), ReferenceReal(text))) << text;

  // A fixed seed makes every failing text reproducible.
  std::mt19937_64 random(20261213);
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  // Random texts have an optional sign, 1 to 12 integer digits, usually a fraction of 0 to 13
  // digits (zero gives a text like "5."), and sometimes an exponent of either case and sign up to
  // 39. ASSERT stops at the first mismatch.
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    if (random() % 4 == 0) text += random() % 2 ? "-" : "+";
    text += digits(1 + static_cast<int>(random() % 12));
    if (random() % 3) text += "." + digits(static_cast<int>(random() % 14));
    if (random() % 3 == 0)
      text += (random() % 2 ? "E" : "e") + std::string(random() % 2 ? "-" : "") +
              std::to_string(random() % 40);
    ASSERT_TRUE(SameBits(TextToReal(text), ReferenceReal(text))) << text;
  }
}

TEST(RealToText, AgreesWithFifteenDigitGeneralFormat) {
  std::mt19937_64 random(121305);
  for (int i = 0; i < 200000; ++i) {
    // Random 64-bit patterns reinterpreted as doubles reach every finite range, subnormals
    // included. Infinities and NaNs are drawn again.
    double value;
    do {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    ASSERT_EQ(RealToText(value), ReferenceText(value)) << value;
    // random() % 2000000 / 1000 - 1000 gives decimals from -1000 to 999.999 in steps of a
    // thousandth.
    const double decimal = static_cast<double>(random() % 2000000) / 1000.0 - 1000.0;
    ASSERT_EQ(RealToText(decimal), ReferenceText(decimal)) << decimal;
    // Short decimals of every magnitude, and their neighbours one unit in the last place away.
    const std::string text = std::to_string(random() % 1000000000000000ull) + "E" +
                             std::to_string(static_cast<int>(random() % 700) - 350);
    // strtod gives the double nearest the short decimal. Its two neighbours one step away test the
    // 15-digit rounding right at that boundary, and the negated value tests the sign.
    const double shortest = std::strtod(text.c_str(), nullptr);
    for (double v : {shortest, std::nextafter(shortest, 0.0), std::nextafter(shortest, 1e300), -shortest})
      ASSERT_EQ(RealToText(v), ReferenceText(v)) << text;
  }
}
