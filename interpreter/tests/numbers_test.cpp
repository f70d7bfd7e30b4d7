// Number texts: RealToText, TextToReal, TextToInt, IntToText, IsIntegerText, IsRealText.
#include <gtest/gtest.h>

#include <cmath>

#include "value.h"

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
  };
  for (const auto& c : cases) EXPECT_EQ(RealToText(c.value), c.text) << c.value;
}

TEST(TextToReal, AcceptsDecimalTextAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    long double value;
  } good[] = {{"1.5", 1.5L}, {" -2 ", -2.0L}, {".5", 0.5L}, {"5.", 5.0L},
              {"1E-5", 1e-5L}, {"+3e2", 300.0L}, {"1.0e38", 1e38L}, {"100000000000000000000", 1e20L}};
  for (const auto& c : good) EXPECT_NEAR(static_cast<double>(TextToReal(c.text)), static_cast<double>(c.value),
                                         1e-12 * std::fabs(static_cast<double>(c.value))) << c.text;
  for (const char* bad : {"", " ", "+", "-", ".", "1,5", "abc", "1e", "1e+", "1.2.3", "INF", "nan", "0x10", "1 2"})
    EXPECT_THROW(TextToReal(bad), ConversionError) << bad;
}

TEST(TextToReal, ErrorCarriesTheOffendingText) {
  try {
    TextToReal("12a");
    FAIL() << "no error";
  } catch (const InterpreterError& e) {
    EXPECT_EQ(e.Text(), "12a");
  }
}

TEST(TextToInt, ThirtyTwoBitDecimalOnly) {
  EXPECT_EQ(TextToInt("42"), 42);
  EXPECT_EQ(TextToInt("  -7"), -7);
  EXPECT_EQ(TextToInt("+0"), 0);
  EXPECT_EQ(TextToInt("2147483647"), 2147483647);
  EXPECT_EQ(TextToInt("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "+", "-", "1.5", "2147483648", "-2147483649", "100000000000000000000", "1e3", "7 "})
    EXPECT_THROW(TextToInt(bad), ConversionError) << bad;
}

TEST(IntToText, PlainDecimal) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-15), "-15");
  EXPECT_EQ(IntToText(2147483647), "2147483647");
}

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
