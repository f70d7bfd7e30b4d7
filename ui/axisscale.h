// Round scales for the chart axes.
#pragma once

// An axis range with ticks at round values: First + k * Step for every k that stays inside
// [Min, Max]. Min and Max may lie a little outside the outermost ticks.
struct TAxisScale {
  double Min = 0, Max = 1;
  double First = 0, Step = 0.2;  // the tick anchor, a multiple of Step, and the tick interval
};

// A scale taking in every value from low to high, with about five intervals of 1, 2, 2.5 or 5
// times a power of ten. The outermost ticks are the round values at or beyond the data; with
// padEnds, a value lying on one of them gets a small margin past it, so that a marker drawn
// there is not cut in half by the plot's edge. Without it the data get 5% of their span of room
// before rounding. Values that are all equal get room around them; no values (low above high,
// or not finite) give 0 to 1.
TAxisScale RoundAxisScale(double low, double high, bool padEnds);
