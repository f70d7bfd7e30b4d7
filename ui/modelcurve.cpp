// The line of a fitted model.
#include "modelcurve.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "value.h"

std::vector<TChartPoint> SmoothModelCurve(TFitEngine& engine, const TDataTable& data, int xColumn,
                                          const TFitResult& result, int count) {
  if (result.IsDifferential || data.Rows.empty() || result.ModelY.size() != data.Rows.size()) return result.Points;
  const size_t columns = data.Columns.size();
  if (xColumn < 0 || static_cast<size_t>(xColumn) >= columns) return result.Points;
  // The data rows in x order; a row that does not read as numbers leaves the fit's own points.
  std::vector<std::vector<double>> rows;
  rows.reserve(data.Rows.size());
  for (const auto& cells : data.Rows) {
    if (cells.size() < columns) return result.Points;
    std::vector<double> row(columns);
    try {
      for (size_t c = 0; c < columns; ++c) row[c] = static_cast<double>(TextToReal(cells[c]));
    } catch (const std::exception&) {
      return result.Points;
    }
    rows.push_back(std::move(row));
  }
  const size_t xc = static_cast<size_t>(xColumn);
  // x -> (model value when it is a data x, nearest data row)
  std::map<double, double> atData;
  for (size_t r = 0; r < rows.size(); ++r)
    if (std::isfinite(rows[r][xc])) atData.emplace(rows[r][xc], result.ModelY[r]);
  if (atData.empty()) return result.Points;
  const double low = atData.begin()->first, high = atData.rbegin()->first;
  std::vector<size_t> order(rows.size());
  for (size_t r = 0; r < order.size(); ++r) order[r] = r;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a][xc] < rows[b][xc]; });

  std::vector<TChartPoint> curve;
  std::vector<double> row(columns);
  const bool compiled = engine.ModelCompiled();
  size_t next = 0;  // first data row (in x order) at or above x
  auto evaluate = [&](double x) {
    while (next < order.size() && rows[order[next]][xc] < x) ++next;
    const auto exact = atData.find(x);
    if (exact != atData.end()) {
      curve.push_back({x, exact->second, ""});
      return;
    }
    size_t nearest = order[std::min(next, order.size() - 1)];
    if (next > 0 && (next == order.size() || x - rows[order[next - 1]][xc] <= rows[order[next]][xc] - x))
      nearest = order[next - 1];
    row = rows[nearest];
    row[xc] = x;
    try {
      const double y = compiled ? engine.EvaluateCompiledModel(row.data(), result.ParamValues.data())
                                : engine.EvaluateModel(row.data(), result.ParamValues.data());
      if (std::isfinite(y)) curve.push_back({x, y, ""});
    } catch (const std::exception&) {
    }
  };
  // Past a thousand rows the data x are dense enough: the curve keeps to its even spacing.
  std::vector<double> xs;
  const int even = std::max(count, rows.size() > 1000 ? 2000 : count);
  for (int i = 0; i < even; ++i) xs.push_back(even == 1 ? low : low + (high - low) * i / (even - 1));
  if (rows.size() <= 1000)
    for (const auto& [x, y] : atData) xs.push_back(x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  if (high == low) xs = {low};
  for (double x : xs) evaluate(x);
  return curve;
}
