#include "fitresults.h"

void TFitResults::Clear() {
  FLines.clear();
  FGrid.clear();
  emit cleared();
}

void TFitResults::Add(const std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& grid) {
  const int first = static_cast<int>(FLines.size());
  FLines.insert(FLines.end(), lines.begin(), lines.end());
  FGrid = grid;
  emit added(first);
}
