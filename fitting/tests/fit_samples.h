// Synthetic data and result lookups shared by the fit-run tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fitengine.h"
#include "value.h"

// A two-column table (x, y) from a function sampled at the given abscissas.
inline TDataTable Sample(const std::vector<double>& xs, const std::function<double(double)>& f) {
  TDataTable t{{"Tempo", "Valor"}, {}};
  for (double x : xs) t.Rows.push_back({RealToText(x), RealToText(f(x))});
  return t;
}

inline std::vector<double> Range(double from, double step, int count) {
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(from + step * i);
  return v;
}

// The fitted value of the named parameter (NaN, and a test failure, when the fit has no such name).
inline double Param(const TFitResult& r, const std::string& name) {
  auto it = std::find(r.ParamNames.begin(), r.ParamNames.end(), name);
  EXPECT_NE(it, r.ParamNames.end()) << name;
  return it == r.ParamNames.end() ? NAN : r.ParamValues[static_cast<size_t>(it - r.ParamNames.begin())];
}
