// What the settings page sets for every fit: the starting values of the parameters, as typed.
#pragma once

#include <QStringList>

struct TFitSettings {
  QStringList StartValues;
};
