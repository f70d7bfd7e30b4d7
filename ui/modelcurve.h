// The line of a fitted model as the charts draw it.
#pragma once

#include <vector>

#include "fitengine.h"

// The fitted model's line over the data's x range: for an explicit model, the model evaluated by
// the engine (compiled where it can) at `count` evenly spaced x values and at every data x, where
// it takes the fit's own model value; for a differential model, the stored trajectory. The engine
// must still hold the state of the fit that gave `result`. A row's other columns are taken from
// the data row nearest in x. Points the model cannot be evaluated at are left out.
std::vector<TChartPoint> SmoothModelCurve(TFitEngine& engine, const TDataTable& data, int xColumn,
                                          const TFitResult& result, int count = 240);
