// Host data: points, aggregate entries, the Runge-Kutta trajectory and the variable listing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "recording_host.h"
#include "tactioninterpreter.h"

namespace {

// host is declared before in, so it exists when the interpreter receives its address. Run frees
// the tree that ParseAndRun returns.
class HostData : public ::testing::Test {
 protected:
  void Run(const std::string& script) {
    in.LoadScript(script);
    in.DeleteTree(in.ParseAndRun());
  }
  RecordingHost host;
  TActionInterpreter in{&host};
};

// --- points ---

TEST_F(HostData, PointsGrowBeyondTwoHundredAndAreReusedAfterClearPoints) {
  // 250 points go past the 200 named in the test; FPointX and FPointY hold each point's X and Y at
  // the same index.
  for (int i = 0; i < 250; ++i) in.AddPoint(i, -i);
  ASSERT_EQ(in.FPointCount, 250);
  ASSERT_GE(in.FPointX.size(), 250u);
  EXPECT_EQ(in.FPointX[199], 199);
  EXPECT_EQ(in.FPointY[249], -249);
  // ClearPoints sets the count to 0, and the next AddPoint writes slot 0 again.
  in.ClearPoints();
  EXPECT_EQ(in.FPointCount, 0);
  in.AddPoint(7, 8);
  EXPECT_EQ(in.FPointCount, 1);
  EXPECT_EQ(in.FPointX[0], 7);
  EXPECT_EQ(in.FPointY[0], 8);
}

// --- aggregates ---

TEST_F(HostData, AggregateAddsFourKeyValuePairsInOrder) {
  // Four pairs are appended, each key followed by its value, with keys built as max(x), min(x),
  // sum(x) and avg(x). For 1|2|3|4 the values are max 4, min 1, sum 10 and avg 10/4, which is 2.5.
  in.AddAggregates("1|2|3|4", "x");
  EXPECT_EQ(in.FAggregates, (std::vector<std::string>{"max(x)", "4", "min(x)", "1", "sum(x)", "10", "avg(x)",
                                                      "2.5"}));
  EXPECT_EQ(in.GetAggregate("avg(x)"), 2.5);
  EXPECT_TRUE(host.Messages.empty());
}

// Blanks around a piece are ignored, so " 5 | 7 " gives sum 12 and avg 6. Exponents are read, so
// 1E2 is 100 and 3|1E2|-4 sums to 99 with avg 33. A trailing bar adds no piece. The exact 0.3 and
// 0.15 hold because values come back from the stored text; a raw double sum of 0.1 and 0.2 is not
// 0.3.
TEST_F(HostData, AggregateReadsPiecesWithBlanksAndOddNumbers) {
  struct Case {
    const char* values;
    double max, min, sum, avg;
  } cases[] = {
      {" 5 | 7 ", 7, 5, 12, 6},
      {"-2.5", -2.5, -2.5, -2.5, -2.5},
      {"3|1E2|-4", 100, -4, 99, 33},
      {"1|", 1, 1, 1, 1},
      {"0.1|0.2", 0.2, 0.1, 0.3, 0.15},
  };
  for (const auto& c : cases) {
    // A fresh interpreter per case keeps each case's FAggregates out of the next; all cases share
    // the fixture's host.
    TActionInterpreter fresh(&host);
    fresh.AddAggregates(c.values, "v");
    EXPECT_EQ(fresh.GetAggregate("max(v)"), c.max) << c.values;
    EXPECT_EQ(fresh.GetAggregate("min(v)"), c.min) << c.values;
    EXPECT_EQ(fresh.GetAggregate("sum(v)"), c.sum) << c.values;
    EXPECT_EQ(fresh.GetAggregate("avg(v)"), c.avg) << c.values;
  }
  EXPECT_TRUE(host.Messages.empty());
}

// The second call appends its eight entries after the first eight. A lookup takes the first key
// that matches, so max(x) still reads 2.
TEST_F(HostData, AggregateEarlierEntriesStayInForce) {
  in.AddAggregates("1|2", "x");
  in.AddAggregates("5|6", "x");
  EXPECT_EQ(in.GetAggregate("max(x)"), 2);
  EXPECT_EQ(in.FAggregates.size(), 16u);
}

TEST_F(HostData, AggregateTwoEmptyTextsEmptyTheList) {
  in.AddAggregates("1|2", "x");
  // Two empty texts clear FAggregates. A missing key then reads 1.0, and the host gets a message
  // naming the key.
  in.AddAggregates("", "");
  EXPECT_TRUE(in.FAggregates.empty());
  EXPECT_EQ(in.GetAggregate("max(x)"), 1.0);
  EXPECT_EQ(host.Messages, std::vector<std::string>{"Valor não encontrado: max(x)"});
}

TEST_F(HostData, AggregateEmptyValuesOrEmptyNameEdgeCases) {
  // Empty values add nothing, while an empty name still adds all four pairs, with keys such as
  // max().
  in.AddAggregates("", "x");
  EXPECT_TRUE(in.FAggregates.empty());
  in.AddAggregates("4", "");
  EXPECT_EQ(in.FAggregates, (std::vector<std::string>{"max()", "4", "min()", "4", "sum()", "4", "avg()", "4"}));
}

// Keys are compared exactly, and only at key positions: MAX(x) misses, and 2, which is present as
// a value, is not found either.
TEST_F(HostData, AggregateKeysAreCaseSensitiveAndOnlyKeysMatch) {
  in.AddAggregates("1|2", "x");
  EXPECT_EQ(in.GetAggregate("MAX(x)"), 1.0);
  EXPECT_EQ(in.GetAggregate("2"), 1.0);  // a value is never taken for a key
  EXPECT_EQ(host.Messages, (std::vector<std::string>{"Valor não encontrado: MAX(x)", "Valor não encontrado: 2"}));
}

TEST_F(HostData, AggregateAPieceThatDoesNotConvertThrowsAndAppendsNothing) {
  // Each text holds a piece that does not convert: an empty piece, a letter or a lone blank.
  // ConversionError is thrown before anything is appended, so FAggregates stays empty.
  for (const char* bad : {"1||2", "1|a", " ", "|3"}) {
    TActionInterpreter fresh(&host);
    EXPECT_THROW(fresh.AddAggregates(bad, "x"), ConversionError) << bad;
    EXPECT_TRUE(fresh.FAggregates.empty()) << bad;
  }
  in.AddAggregates("1|2|", "x");  // a trailing bar ends the text: no empty piece is read
  EXPECT_EQ(in.GetAggregate("sum(x)"), 3);
}

// A column of 100,000 values, blanks around some pieces, in an order that puts neither the maximum nor
// the minimum first. Quarters add up exactly, so the expected values are known in closed form.
TEST_F(HostData, AggregatesOfALongColumn) {
  const int count = 100000;
  std::string values;
  for (int k = 0; k < count; ++k) {
    // 7919 is odd and not a multiple of 5, so it shares no factor with 100000 = 2^5*5^5. Hence
    // k*7919+12345 mod 100000 visits each i from 0 to 99999 once, starting at 12345. The values
    // i*0.25 give max 99999*0.25 = 24999.75, min 0, sum 0.25*99999*100000/2 = 1249987500 and avg
    // 12499.875.
    const int i = static_cast<int>((static_cast<long long>(k) * 7919 + 12345) % count);
    if (k) values += '|';
    // Every third piece gets a leading blank, and every fifth gets two trailing blanks.
    values += (k % 3 == 0 ? " " : "") + RealToText(i * 0.25) + (k % 5 == 0 ? "  " : "");
  }
  in.AddAggregates(values, "x");
  EXPECT_EQ(in.FAggregates, (std::vector<std::string>{"max(x)", "24999.75", "min(x)", "0", "sum(x)", "1249987500",
                                                       "avg(x)", "12499.875"}));

  // A piece that does not convert at the very end still leaves the list as it was.
  EXPECT_THROW(in.AddAggregates(values + "|1.5.5", "y"), ConversionError);
  // These are still the eight entries of x; the failing call appended nothing.
  EXPECT_EQ(in.FAggregates.size(), 8u);
}

// --- trajectory ---

TEST_F(HostData, TrajectorySlotsCoverTimeZeroToTheLastRow) {
  // For positive rows the slot count is floor((rows-1)/step)+1, one slot per step from time 0 to
  // time rows-1. 10 rows at step 0.25 give 36+1 = 37, and 5 rows at 0.3 give floor(13.3)+1 = 14.
  // Zero or negative rows give no slots.
  struct Case {
    int rows;
    double step;
    int slots;
  } cases[] = {{10, 0.25, 37}, {1, 0.25, 1}, {2, 1, 2}, {5, 0.3, 14}, {0, 0.25, 0}, {-4, 1, 0}};
  for (const auto& c : cases) {
    in.AllocTrajectory(c.rows, c.step);
    EXPECT_EQ(in.FTrajCount, c.slots) << c.rows << " rows, step " << c.step;
    EXPECT_EQ(in.FTrajValue.size(), static_cast<std::size_t>(c.slots));
    EXPECT_EQ(in.FTrajK4.size(), static_cast<std::size_t>(c.slots));
    // Each allocation resets FTrajParam to -1.0 and keeps the step it was given.
    EXPECT_EQ(in.FTrajParam, -1.0);
    EXPECT_EQ(in.FTrajStep, c.step);
    in.FreeTrajectory();
  }
}

TEST_F(HostData, TrajectoryRefusesAStepThatIsNotPositive) {
  // A zero, negative or NaN step throws InterpreterError.
  for (double step : {0.0, -0.25, std::nan("")}) EXPECT_THROW(in.AllocTrajectory(10, step), InterpreterError);
}

TEST_F(HostData, Rk4thStoresInsideTheTrajectoryAndRefusesOutside) {
  in.AllocTrajectory(10, 0.25);
  // rk4th takes the slot, value, time, rate and k1 to k4, in that order; 36 is the last of the 37
  // slots.
  Run("rk4th(36, 1.5, 9, 0.5, 1, 2, 3, 4) rk4th(0, 2, 0, 1, 5, 6, 7, 8)");
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(in.FTrajValue[36], 1.5);
  EXPECT_EQ(in.FTrajTime[36], 9);
  EXPECT_EQ(in.FTrajRate[36], 0.5);
  EXPECT_EQ(in.FTrajK1[36], 1);
  EXPECT_EQ(in.FTrajK2[36], 2);
  EXPECT_EQ(in.FTrajK3[36], 3);
  EXPECT_EQ(in.FTrajK4[36], 4);
  EXPECT_EQ(in.FTrajK4[0], 8);

  const std::vector<double> before = in.FTrajValue;
  // Slot 37 is one past the end and -1 is before the start: each call reports a message and stores
  // nothing.
  Run("rk4th(37, 9, 9, 9, 9, 9, 9, 9) rk4th(-1, 9, 9, 9, 9, 9, 9, 9)");
  EXPECT_EQ(host.Messages, (std::vector<std::string>{"Fora da faixa", "Fora da faixa"}));
  EXPECT_EQ(in.FTrajValue, before);
}

TEST_F(HostData, Rk4thWithoutTrajectoryOrAfterFreeShowsFora) {
  // With no allocation, rk4th reports the same message as for a slot out of range.
  Run("rk4th(0, 1, 0, 1, 1, 1, 1, 1)");
  in.AllocTrajectory(3, 1);
  in.FreeTrajectory();
  EXPECT_EQ(in.FTrajCount, 3);  // the count stays, the arrays are gone
  Run("rk4th(0, 1, 0, 1, 1, 1, 1, 1)");
  EXPECT_EQ(host.Messages, (std::vector<std::string>{"Fora da faixa", "Fora da faixa"}));
}

TEST_F(HostData, Rk4thWithArgumentsThatDoNotConvertStoresNothing) {
  in.AllocTrajectory(2, 1);
  // A slot of 0.5 and a time of 'x' do not convert. These calls store nothing and report nothing,
  // so both values stay 0.
  Run("rk4th(0.5, 7, 0, 1, 1, 1, 1, 1) rk4th(1, 7, 'x', 1, 1, 1, 1, 1)");
  EXPECT_EQ(in.FTrajValue, (std::vector<double>{0, 0}));
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(HostData, TrajectoryValueAtTruncatesTheTime) {
  in.AllocTrajectory(10, 0.25);
  // Slot i holds the value 100+i at time i*0.25.
  for (int i = 0; i < in.FTrajCount; ++i) in.StoreTrajectoryPoint(i, 100 + i, i * 0.25, 1, 0, 0, 0, 0);
  struct Case {
    double t;
    double value;
  } cases[] = {{0, 100}, {0.24, 100}, {0.25, 101}, {0.74, 102}, {1.1, 104}, {9, 136}, {9.2, 136}};
  // TrajectoryValueAt reads slot floor(t/step). 0.74/0.25 = 2.96 gives slot 2 and value 102, 1.1
  // gives 4.4 and value 104, and 9.2 gives 36.8, the last slot, with value 136.
  for (const auto& c : cases) EXPECT_EQ(in.TrajectoryValueAt(c.t), c.value) << c.t;
}

TEST_F(HostData, TrajectoryValueAtOutsideTheTrajectoryNamesTheTime) {
  in.AllocTrajectory(10, 0.25);
  // 9.25 falls on slot 37, one past the last, and the negative, huge and NaN times are outside
  // too. The error's Text() is the time as RealToText writes it, and what() contains that text.
  for (double t : {9.25, 100.0, -0.1, -1.0, 1e300, std::nan("")}) {
    try {
      in.TrajectoryValueAt(t);
      ADD_FAILURE() << "no error for t = " << t;
    } catch (const InterpreterError& e) {
      EXPECT_EQ(e.Text(), RealToText(t));
      EXPECT_NE(std::string(e.what()).find(RealToText(t)), std::string::npos) << e.what();
    }
  }
  in.FreeTrajectory();
  // After FreeTrajectory, or on an interpreter that never allocated, any read throws.
  EXPECT_THROW(in.TrajectoryValueAt(0), InterpreterError);
  TActionInterpreter never(&host);
  EXPECT_THROW(never.TrajectoryValueAt(0), InterpreterError);
}

// The integration script written the way the fitting code writes it, for y' = r*y; its trajectory
// must match a plain double-precision RK4 of the same problem to 12 significant digits.
std::string IntegrationScript(double x0, double r, double minY, double dt, int n) {
  // p sets the script variables x0 and r before e runs. e sets y to r*y, the derivative at the
  // current $y, so each $k line multiplies the derivative by the rate that dyn returns.
  const std::string p = " x0=" + RealToText(x0) + " r=" + RealToText(r) + " ";
  const std::string e = "y = r*y";
  // The start value is x0 plus minY. $rt is recomputed as $i*$dt on each pass instead of being
  // accumulated, so slot times match i*dt exactly as the reference computes them.
  return "$ry=" + RealToText(x0) + "+" + RealToText(minY) + " $rt=0 $i=0 $dt=" + RealToText(dt) +
         " while[$i<" + std::to_string(n) + "," + " $x=$rt $y=$ry " + p + e + " $rm=dyn($rt) " +
         " $k1=$rm*$y" + " $x=$rt+$dt*0.5 $y=$ry+$k1*$dt*0.5" + p + e + " $k2=$rm*$y" +
         " $x=$rt+$dt*0.5 $y=$ry+$k2*$dt*0.5" + p + e + " $k3=$rm*$y" + " $x=$rt+$dt $y=$ry+$k3*$dt" + p + e +
         " $k4=$rm*$y" + " rk4th($i,$ry,$rt,$rm,$k1,$k2,$k3,$k4) $i=$i+1" +
         " $rt=$i*$dt $ry=$ry+$dt*($k1+2*$k2+2*$k3+$k4)/6.0]";
}

void ExpectSameDigits(double got, double want, const std::string& what) {
  // The tolerance is 1e-12 of the expected value plus 1e-300, so that an expected 0, such as the
  // time at slot 0, still compares.
  EXPECT_LE(std::fabs(got - want), 1e-12 * std::fabs(want) + 1e-300) << what << ": " << got << " vs " << want;
}

TEST_F(HostData, TrajectoryIntegrationScriptMatchesAnIndependentRk4) {
  struct Case {
    double x0, r;
    int rows;
    std::vector<std::pair<double, double>> profile;  // dynamic profile points; none means rate 1
  } cases[] = {
      {1, 1, 5, {}},
      {0.5, -0.7, 10, {}},
      {2, 0.3, 6, {{0, 1}, {2, 0.5}, {3.5, 2}}},
  };
  const double dt = 0.25;
  for (const auto& c : cases) {
    RecordingHost h;
    TActionInterpreter fresh(&h);
    fresh.AddAggregates("2|5|9", "y");
    for (auto [x, y] : c.profile) fresh.AddPoint(x, y);
    fresh.AllocTrajectory(c.rows, dt);
    fresh.SetTrajectoryParam(c.x0);
    const int n = fresh.FTrajCount;
    // With dt 0.25 the slot count is 4*(rows-1)+1, so 5 rows give 17 passes.
    ASSERT_EQ(n, 4 * (c.rows - 1) + 1);
    // min(y) of 2|5|9 is 2; the script adds it to x0, and the reference starts from x0+2 to match.
    fresh.LoadScript(IntegrationScript(c.x0, c.r, fresh.GetAggregate("min(y)"), dt, n));
    fresh.DeleteTree(fresh.ParseAndRun());
    EXPECT_TRUE(h.Messages.empty());

    // The rate at time t is the first profile value, replaced by each point whose x lies strictly
    // before t. For the third case, t=2 gives 1, t=2.25 gives 0.5 and t=3.75 gives 2; with no
    // profile the rate is 1.
    auto rate = [&](double t) {
      double rm = c.profile.empty() ? 1 : c.profile[0].second;
      for (auto [x, y] : c.profile)
        if (x < t) rm = y;
      return rm;
    };
    double y = c.x0 + 2;
    for (int i = 0; i < n; ++i) {
      const double t = i * dt, rm = rate(t);
      const double k1 = rm * c.r * y;
      const double k2 = rm * c.r * (y + k1 * dt * 0.5);
      const double k3 = rm * c.r * (y + k2 * dt * 0.5);
      const double k4 = rm * c.r * (y + k3 * dt);
      const std::string at = "x0=" + RealToText(c.x0) + " r=" + RealToText(c.r) + " slot " + std::to_string(i);
      ExpectSameDigits(fresh.FTrajValue[i], y, at + " value");
      ExpectSameDigits(fresh.FTrajTime[i], t, at + " time");
      // Rates are compared exactly because the stored rate is a profile value taken as it is.
      EXPECT_EQ(fresh.FTrajRate[i], rm) << at;
      ExpectSameDigits(fresh.FTrajK1[i], k1, at + " k1");
      ExpectSameDigits(fresh.FTrajK4[i], k4, at + " k4");
      // t+0.1 stays inside the same slot, since 0.1 is less than dt, so the read returns that
      // slot's value.
      ExpectSameDigits(fresh.TrajectoryValueAt(t + 0.1), y, at + " read back");
      y += dt * (k1 + 2 * k2 + 2 * k3 + k4) / 6.0;
    }
    // The parameter set before the run is still in place after it.
    EXPECT_EQ(fresh.FTrajParam, c.x0);
  }
}

// --- variables ---

TEST_F(HostData, VariablesAreListedInTheOrderTheScriptNamesThem) {
  in.ClearVariables();
  // Names are listed in the order the script first names them; exp, a function, is not listed.
  Run("y = a*exp(b*x)");
  std::vector<std::string> names{"stale"};
  // ListVariables replaces whatever the vector held, so stale is gone.
  in.ListVariables(names);
  EXPECT_EQ(names, (std::vector<std::string>{"y", "a", "b", "x"}));
  EXPECT_EQ(in.VariableCount(), 4);
  // ClearVariables empties the set, and a later listing empties the vector.
  in.ClearVariables();
  EXPECT_EQ(in.VariableCount(), 0);
  in.ListVariables(names);
  EXPECT_TRUE(names.empty());
}

}  // namespace
