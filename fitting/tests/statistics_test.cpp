// R², adjusted R² and the mean error, with the cases that have no value.
#include <gtest/gtest.h>

#include <cmath>

#include "statistics.h"

namespace {

TEST(FitStatisticsTest, FollowsTheFormulas) {
  // y = 1,2,3,4,6; mean 3.2; SST = 4.84+1.44+0.04+0.64+7.84 = 14.8
  const double y[] = {1, 2, 3, 4, 6};
  const double yhat[] = {1.5, 2, 2.5, 4, 6};  // SSE = 0.25 + 0.25 = 0.5
  // Arguments are observed values, model values, row count m = 5 and parameter count p = 1.
  TFitStatistics s = FitStatistics(y, yhat, 5, 1);
  ASSERT_TRUE(s.R2 && s.R2Adjusted && s.MeanError);
  EXPECT_DOUBLE_EQ(*s.R2, 1 - 0.5 / 14.8);
  // The adjustment factor is (m - 1)/(m - p - 1) = 4/3.
  EXPECT_DOUBLE_EQ(*s.R2Adjusted, 1 - 4.0 / 3.0 * (0.5 / 14.8));
  // The divisor is m - p - 2.
  EXPECT_DOUBLE_EQ(*s.MeanError, std::sqrt(0.5 / 2));
}

TEST(FitStatisticsTest, MarksFiguresWithoutDegreesOfFreedomOrVariation) {
  const double y[] = {1, 2, 4};
  const double yhat[] = {1.1, 2, 3.9};
  struct Case {
    int m, p;
    bool r2, adjusted, error;
  } cases[] = {
      {3, 0, true, true, true},    // m-p-2 = 1
      {3, 1, true, true, false},   // m-p-2 = 0
      {3, 2, true, false, false},  // m-p-1 = 0: the three-row, two-parameter profile
      {3, 3, true, false, false},
  };
  // Across these cases R² always has a value, adjusted R² needs m - p - 1 > 0 and the mean error
  // needs m - p - 2 > 0.
  for (const auto& c : cases) {
    TFitStatistics s = FitStatistics(y, yhat, c.m, c.p);
    EXPECT_EQ(s.R2.has_value(), c.r2) << c.p;
    EXPECT_EQ(s.R2Adjusted.has_value(), c.adjusted) << c.p;
    EXPECT_EQ(s.MeanError.has_value(), c.error) << c.p;
  }
  const double flat[] = {2, 2, 2, 2, 2};
  const double model[] = {2, 2.1, 2, 1.9, 2};
  // Constant data has no variation, so both R² figures are empty; the mean error still has a
  // value: SSE = 0.01 + 0.01 = 0.02, and sqrt(0.02 / 2) = 0.1.
  TFitStatistics s = FitStatistics(flat, model, 5, 1);
  EXPECT_FALSE(s.R2);
  EXPECT_FALSE(s.R2Adjusted);
  ASSERT_TRUE(s.MeanError);
  EXPECT_NEAR(*s.MeanError, 0.1, 1e-12);
  // An empty figure prints as "indefinido".
  EXPECT_EQ(StatisticText(s.R2), "indefinido");
  EXPECT_EQ(StatisticText(s.R2Adjusted), "indefinido");
  EXPECT_EQ(StatisticText(0.125), "0.125");
}

}  // namespace
