// Host data bound to the interpreter: points, aggregate values and the integration trajectory.
#include "tactioninterpreter.h"

void TActionInterpreter::ClearPoints() { FPointCount = 0; }
void TActionInterpreter::AddPoint(double, double) {}
void TActionInterpreter::AddAggregates(const std::string&, const std::string&) {}
double TActionInterpreter::GetAggregate(const std::string&) { return 1.0; }
void TActionInterpreter::AllocTrajectory(int, double) {}
void TActionInterpreter::SetTrajectoryParam(double value) { FTrajParam = value; }
double TActionInterpreter::TrajectoryValueAt(double) const { return 0.0; }
void TActionInterpreter::StoreTrajectoryPoint(int, double, double, double, double, double, double, double) {}
void TActionInterpreter::FreeTrajectory() {}
