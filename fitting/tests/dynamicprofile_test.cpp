// Dynamic profiles: rate factors from a second profile, loaded as points that integrations read.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fitengine.h"
#include "recording_host.h"
#include "value.h"

namespace {

TEST(DynamicProfile, LoadsTheProfileEquationsValuesAsPoints) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  engine.ModelEquation = "y = kept";
  TDynamicProfileRequest request;
  request.Data = {{"Tempo", "Temperatura"}, {{"0", "10"}, {"2", "20"}, {"4", "15"}}};
  request.ProfileEquation = "y = [y - 5]/10.0 + b*0";  // b is a parameter of the profile: it stays 1
  request.Symbols = {"x", "y"};
  TDynamicProfileResult result = engine.PrepareDynamicProfile(request);
  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_EQ(result.Points.size(), 3u);
  EXPECT_DOUBLE_EQ(result.Points[1].X, 2);
  EXPECT_DOUBLE_EQ(result.Points[1].Y, 20);
  EXPECT_EQ(result.Points[1].Label, "1.5");
  ASSERT_EQ(interpreter.FPointCount, 3);
  EXPECT_DOUBLE_EQ(interpreter.FPointX[2], 4);
  EXPECT_DOUBLE_EQ(interpreter.FPointY[2], 1);
  EXPECT_EQ(engine.ModelEquation, "y = kept");
  EXPECT_TRUE(interpreter.FAggregates.empty());

  // dyn reads the loaded points.
  interpreter.LoadScript("$r=dyn(0)");
  interpreter.DeleteTree(interpreter.ParseAndRun());
  EXPECT_DOUBLE_EQ(static_cast<double>(TextToReal(interpreter.ReadVariable("$r", 0).Text)), 0.5);
  engine.ClearDynamicProfile();
  EXPECT_EQ(interpreter.FPointCount, 0);
}

// The profile equation's parameters take the values the request gives, by name; the others stay 1.
TEST(DynamicProfile, RatesUseTheGivenParameterValues) {
  struct Case {
    const char* What;
    std::map<std::string, double> Values;
    std::vector<double> Rates;  // at 10, 15 and 20 °C
  };
  const Case cases[] = {
      {"none given: both at 1", {}, {81, 196, 361}},
      {"both given", {{"b", 0.1}, {"tmin", 2}}, {0.64, 1.69, 3.24}},
      {"one given, the other at 1", {{"tmin", 2}}, {64, 169, 324}},
      {"a name the equation lacks changes nothing", {{"c", 7}}, {81, 196, 361}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    TDynamicProfileRequest request;
    request.Data = {{"Tempo", "Temperatura"}, {{"0", "10"}, {"5", "15"}, {"10", "20"}}};
    request.ProfileEquation = "y = b*(y - tmin)*b*(y - tmin)";
    request.Symbols = {"x", "y"};
    request.ParameterValues = c.Values;
    const TDynamicProfileResult result = engine.PrepareDynamicProfile(request);
    ASSERT_TRUE(result.Ok) << result.Error;
    ASSERT_EQ(result.Rates.size(), c.Rates.size());
    for (size_t k = 0; k < c.Rates.size(); ++k) {
      EXPECT_NEAR(result.Rates[k].second, c.Rates[k], 1e-12) << k;
      EXPECT_NEAR(static_cast<double>(TextToReal(result.Points[k].Label)), c.Rates[k], 1e-12) << k;
      EXPECT_NEAR(interpreter.FPointY[k], c.Rates[k], 1e-12) << k;
    }
  }
}

TEST(DynamicProfile, MoreThanTwoHundredRowsAreLoaded) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  TDynamicProfileRequest request;
  request.Data.Columns = {"t", "v"};
  for (int i = 0; i < 250; ++i) request.Data.Rows.push_back({IntToText(i), "1"});
  request.ProfileEquation = "y = x/100.0";
  TDynamicProfileResult result = engine.PrepareDynamicProfile(request);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(interpreter.FPointCount, 250);
  EXPECT_DOUBLE_EQ(result.Rates[249].second, 2.49);
}

TEST(DynamicProfile, ScalesTheIntegratedRate) {
  // With a constant rate factor of 2, y' = r*y fits r at half the data's growth rate.
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  TDynamicProfileRequest profile;
  profile.Data = {{"t", "T"}, {{"0", "1"}, {"10", "1"}}};
  profile.ProfileEquation = "y = 2";
  ASSERT_TRUE(engine.PrepareDynamicProfile(profile).Ok);

  TFitRequest request;
  request.Data.Columns = {"t", "N"};
  for (int t = 0; t < 8; ++t) request.Data.Rows.push_back({IntToText(t), RealToText(3 * std::exp(0.4 * t))});
  request.Equation = "y' = r*y";
  TFitReport report = engine.RunFit(request);
  ASSERT_EQ(report.Status, TFitStatus::Ok) << report.Error;
  EXPECT_NEAR(report.Main.ParamValues[1], 0.2, 1e-4);
  EXPECT_EQ(report.ResData[1][9], "2");  // µ(t) column
}

TEST(DynamicProfile, RefusesNonNumericCells) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  interpreter.AddPoint(1, 5);
  TDynamicProfileRequest request;
  request.Data = {{"t", "T"}, {{"0", "1"}, {"1", "x1"}}};
  request.ProfileEquation = "y = x";
  TDynamicProfileResult result = engine.PrepareDynamicProfile(request);
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Error.find("linha 2, coluna 2 (T): 'x1'"), std::string::npos) << result.Error;
}

// A profile equation that does not read as a whole is refused before any row is rated: the message
// points at the fault, and no points stay loaded, not even those of an earlier profile.
TEST(DynamicProfile, RefusesAnEquationThatDoesNotReadAsAWhole) {
  const struct {
    const char* equation;
    const char* reason;  // a piece of the message
  } cases[] = {
      {"y = 2,0*y", "escreva 2.0 em vez de 2,0"},
      {"Y = y/10.0", "letras minúsculas (escreva 'y')"},
      {"y = ((y - 2.0)/23.0", "falta ')' para fechar o '(' do caractere 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equation);
    RecordingHost host;
    TActionInterpreter interpreter(&host);
    TFitEngine engine(interpreter);
    TDynamicProfileRequest request;
    request.Data = {{"Tempo", "Temperatura"}, {{"0", "10"}, {"2", "20"}}};
    request.Symbols = {"x", "y"};
    request.ProfileEquation = "y = y/10.0";
    ASSERT_TRUE(engine.PrepareDynamicProfile(request).Ok);
    ASSERT_EQ(interpreter.FPointCount, 2);

    request.ProfileEquation = c.equation;
    const TDynamicProfileResult result = engine.PrepareDynamicProfile(request);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find(c.reason), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(std::string("'") + c.equation + "'"), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find("⟨aqui⟩"), std::string::npos) << result.Error;
    EXPECT_TRUE(result.Points.empty());
    EXPECT_TRUE(result.Rates.empty());
    EXPECT_EQ(interpreter.FPointCount, 0);
    EXPECT_TRUE(host.Messages.empty()) << host.Messages.front();
  }
}

// Warnings about a profile equation come back with the loaded points, which follow the text as written.
TEST(DynamicProfile, ReturnsTheReviewsWarningsAndRatesAsWritten) {
  RecordingHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  TDynamicProfileRequest request;
  request.Data = {{"Tempo", "Temperatura"}, {{"0", "10"}, {"2", "20"}}};
  request.Symbols = {"t", "y"};
  request.ProfileEquation = "y = -y/10.0 + 3 + 1/2 + x";  // x: the time column, mapped to t
  const TDynamicProfileResult result = engine.PrepareDynamicProfile(request);
  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_EQ(result.Warnings.size(), 3u);
  EXPECT_NE(result.Warnings[0].find("-y/10.0 + 3 + 1/2 + x é lido como -(y/10.0 + 3 + 1/2 + x)"), std::string::npos)
      << result.Warnings[0];
  EXPECT_NE(result.Warnings[1].find("1/2 divide"), std::string::npos) << result.Warnings[1];
  EXPECT_NE(result.Warnings[2].find("'x' não está no mapeamento"), std::string::npos) << result.Warnings[2];
  // As written: -(T/10 + 3 + 0 + 1), x standing at 1 as a parameter of the profile equation.
  ASSERT_EQ(result.Rates.size(), 2u);
  EXPECT_DOUBLE_EQ(result.Rates[0].second, -5);
  EXPECT_DOUBLE_EQ(result.Rates[1].second, -6);

  request.ProfileEquation = "y = y/10.0";
  EXPECT_TRUE(engine.PrepareDynamicProfile(request).Warnings.empty());
}

}  // namespace
