// Host data bound to the interpreter: points, aggregate values and the integration trajectory.
#include <algorithm>
#include <cmath>
#include <limits>

#include "messagetext.h"
#include "tactioninterpreter.h"

namespace {

// Removes control characters and blanks from both ends, in place.
void TrimBlanks(std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  s.erase(e);
  s.erase(0, b);
}

}  // namespace

void TActionInterpreter::ClearPoints() { FPointCount = 0; }

// The point table grows with the host's rows; slots left from before a ClearPoints are reused.
void TActionInterpreter::AddPoint(double x, double y) {
  const auto at = static_cast<std::size_t>(FPointCount);
  if (at < FPointX.size() && at < FPointY.size()) {
    FPointX[at] = x;
    FPointY[at] = y;
  } else {
    FPointX.resize(at);
    FPointY.resize(at);
    FPointX.push_back(x);
    FPointY.push_back(y);
  }
  ++FPointCount;
}

// Reads every number first, so that a piece that does not convert throws before anything is appended.
void TActionInterpreter::AddAggregates(const std::string& values, const std::string& name) {
  if (values.empty() && name.empty()) {
    FAggregates.clear();
    return;
  }
  // One pass over the text: each piece runs up to the next "|" (the last one to the end).
  long double maximum = 0, minimum = 0, sum = 0;
  long count = 0;
  std::string piece;
  for (std::size_t start = 0; start < values.size();) {
    std::size_t bar = values.find('|', start);
    if (bar == std::string::npos) bar = values.size();
    piece.assign(values, start, bar - start);
    start = bar + 1;
    TrimBlanks(piece);
    const long double v = TextToReal(piece);
    if (count == 0) maximum = minimum = v;
    if (v > maximum) maximum = v;
    if (v < minimum) minimum = v;
    sum += v;
    ++count;
  }
  if (count == 0) return;
  const std::string texts[] = {
      RealToText(static_cast<double>(maximum)), RealToText(static_cast<double>(minimum)),
      RealToText(static_cast<double>(sum)), RealToText(static_cast<double>(sum / count))};
  const char* keys[] = {"max(", "min(", "sum(", "avg("};
  for (int k = 0; k < 4; ++k) {
    FAggregates.push_back(keys[k] + name + ")");
    FAggregates.push_back(texts[k]);
  }
}

double TActionInterpreter::GetAggregate(const std::string& key) {
  for (std::size_t i = 0; i + 1 < FAggregates.size(); i += 2)
    if (FAggregates[i] == key) return static_cast<double>(TextToReal(FAggregates[i + 1]));
  Host()->ShowMessage(FillText(TranslateText("Interpreter", "Valor não encontrado: %1"), {key}));
  return 1.0;
}

// One slot per step from time 0 to rows - 1. The arrays start at zero rather than undefined.
void TActionInterpreter::AllocTrajectory(int rows, double step) {
  if (!(step > 0) || !std::isfinite(step))
    throw InterpreterError(FillText(TranslateText("Interpreter", "O passo de integração deve ser um número positivo: %1"), {RealToText(step)}),
                           RealToText(step));
  const double slots = std::trunc((rows - 1.0) / step + 1.0);
  if (slots > std::numeric_limits<int>::max())
    throw InterpreterError(FillText(TranslateText("Interpreter", "Trajetória grande demais: %1 passos"), {RealToText(slots)}), RealToText(slots));
  FTrajCount = slots > 0 ? static_cast<int>(slots) : 0;
  FTrajStep = step;
  FTrajParam = -1.0;
  for (auto* array : {&FTrajK1, &FTrajK2, &FTrajK3, &FTrajK4, &FTrajTime, &FTrajValue, &FTrajRate})
    array->assign(static_cast<std::size_t>(FTrajCount), 0.0);
}

void TActionInterpreter::SetTrajectoryParam(double value) { FTrajParam = value; }

double TActionInterpreter::TrajectoryValueAt(double t) const {
  const std::size_t slots = std::min(static_cast<std::size_t>(std::max(FTrajCount, 0)), FTrajValue.size());
  if (slots == 0 || !(FTrajStep > 0))
    throw InterpreterError(FillText(TranslateText("Interpreter", "Tempo fora da trajetória: %1 (nenhuma trajetória calculada)"), {RealToText(t)}),
                           RealToText(t));
  const double index = std::trunc(t / FTrajStep);
  if (!(t >= 0) || !(index < static_cast<double>(slots)))
    throw InterpreterError(FillText(TranslateText("Interpreter", "Tempo fora da trajetória: %1 (a trajetória vai de 0 a %2)"), {RealToText(t), RealToText(static_cast<double>(slots - 1) * FTrajStep)}),
                           RealToText(t));
  return FTrajValue[static_cast<std::size_t>(index)];
}

void TActionInterpreter::StoreTrajectoryPoint(int index, double y, double t, double rate, double k1, double k2,
                                              double k3, double k4) {
  // After FreeTrajectory the count stays but the arrays are gone, so both bound the index.
  if (index < 0 || index >= FTrajCount || static_cast<std::size_t>(index) >= FTrajValue.size()) {
    Host()->ShowMessage(TranslateText("Interpreter", "Fora da faixa"));
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  FTrajValue[i] = y;
  FTrajTime[i] = t;
  FTrajRate[i] = rate;
  FTrajK1[i] = k1;
  FTrajK2[i] = k2;
  FTrajK3[i] = k3;
  FTrajK4[i] = k4;
}

// FTrajCount keeps its value; every access checks the arrays' own size as well.
void TActionInterpreter::FreeTrajectory() {
  for (auto* array : {&FTrajK1, &FTrajK2, &FTrajK3, &FTrajK4, &FTrajTime, &FTrajValue, &FTrajRate})
    std::vector<double>().swap(*array);
}
