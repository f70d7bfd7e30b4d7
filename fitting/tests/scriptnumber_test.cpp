// Numbers written into model scripts read back as the same number.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "recording_host.h"
#include "scriptnumber.h"
#include "tactioninterpreter.h"

namespace {

struct NumberCase {
  double value;
  const char* text;
};

TEST(ModelScriptNumber, WritesPlainDecimalWithFifteenDigits) {
  const NumberCase cases[] = {
      {0, "0"},
      {1, "1"},
      {0.5, "0.5"},
      {2.1, "2.1"},
      {0.25, "0.25"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.0001, "0.0001"},
      {1e-5, "0.00001"},
      {1.25e-8, "0.0000000125"},
      {-2.25, "(-2.25)"},
      {-1e-5, "(-0.00001)"},
      {123456.789, "123456.789"},
      {2147483647.0, "2147483647"},
      {2147483648.0, "2147483648.0"},
      {1e15, "1000000000000000.0"},
      {-3e20, "(-300000000000000000000.0)"},
      {1.5e15, "1500000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptNumber(c.value), c.text) << c.value;
}

TEST(ModelScriptNumber, RealFormGivesWholeValuesADecimalPoint) {
  const NumberCase cases[] = {
      {0, "0.0"},         {1, "1.0"},           {-2, "(-2.0)"},
      {500, "500.0"},     {0.5, "0.5"},         {-2.25, "(-2.25)"},
      {1e-5, "0.00001"},  {2147483648.0, "2147483648.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptRealNumber(c.value), c.text) << c.value;
  EXPECT_THROW(ScriptRealNumber(INFINITY), std::domain_error);
}

TEST(ModelScriptNumber, RefusesNonFiniteValues) {
  EXPECT_THROW(ScriptNumber(std::nan("")), std::domain_error);
  EXPECT_THROW(ScriptNumber(INFINITY), std::domain_error);
}

// The real test of the form: the interpreter, given "a=<text>" inside a sum, gives the value back.
TEST(ModelScriptNumber, ReadsBackThroughTheInterpreter) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  const double values[] = {1e-5, -1e-5, 3.14159265358979, -2.5, 1e-12, 6.02214076e23, -7, 0.1, 123456789012345.0};
  for (double v : values) {
    // The number stands first in a sum, where a bare prefix minus would take the whole sum.
    interpreter.LoadScript("a=" + ScriptNumber(v) + "+0.0 y=a");
    interpreter.DeleteTree(interpreter.ParseAndRun());
    const double back = static_cast<double>(TextToReal(interpreter.ReadVariable("$y", 0).Text));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << ScriptNumber(v);
  }
  // In the real form a whole value divides as a real: 1/10 is 0.1, where the plain form gives 0.
  for (auto [text, expected] : {std::pair{ScriptRealNumber(1) + "/" + ScriptRealNumber(10), 0.1},
                                std::pair{ScriptNumber(1) + "/" + ScriptNumber(10), 0.0}}) {
    interpreter.LoadScript("y=" + text);
    interpreter.DeleteTree(interpreter.ParseAndRun());
    EXPECT_DOUBLE_EQ(static_cast<double>(TextToReal(interpreter.ReadVariable("$y", 0).Text)), expected) << text;
  }
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
