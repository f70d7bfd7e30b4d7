#include "fitresults.h"

void TFitResults::Clear() {
  FLines.clear();
  FGrid.clear();
  FFits.clear();
  FGrids.clear();
  FChart = FResidualChart = nullptr;
  emit cleared();
}

void TFitResults::Add(const std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& grid,
                      const TFitResult& fit) {
  const int first = static_cast<int>(FLines.size());
  FLines.insert(FLines.end(), lines.begin(), lines.end());
  FGrid = grid;
  FFits.push_back(fit);
  FGrids.push_back(grid);
  emit added(first);
}
