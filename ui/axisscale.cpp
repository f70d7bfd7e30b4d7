// Round scales for the chart axes.
#include "axisscale.h"

#include <algorithm>
#include <cmath>

namespace {

// Part of the span between the outermost ticks left past a value that lies on one of them.
constexpr double kEndPadding = 0.03;

}  // namespace

TAxisScale RoundAxisScale(double low, double high, bool padEnds) {
  if (!std::isfinite(low) || !std::isfinite(high) || low > high) {
    low = 0;
    high = 1;
  } else if (low == high) {
    const double room = std::max(std::abs(high) * 0.1, 1.0);
    low -= room;
    high += room;
  } else if (!padEnds) {
    const double room = (high - low) * 0.05;
    low -= room;
    high += room;
  }
  const double rough = (high - low) / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double norm = rough / magnitude;
  const double step = magnitude * (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 ? 2.5 : norm <= 5 ? 5 : 10);
  TAxisScale scale;
  scale.Step = step;
  scale.First = std::floor(low / step) * step;
  const double last = std::ceil(high / step) * step;
  scale.Min = scale.First;
  scale.Max = last;
  if (padEnds) {
    const double pad = (last - scale.First) * kEndPadding;
    scale.Min = std::min(scale.First, low - pad);
    scale.Max = std::max(last, high + pad);
  }
  return scale;
}
