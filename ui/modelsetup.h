// What one model page fits: the profile it shows, its equation, its mapping of columns to
// symbols, its axes and its dynamic profile. Each model page owns one; nothing else writes it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tdatabase.h"

struct TMappingRow {
  QString Column;  // the profile column's caption
  QString Symbol;  // the variable it binds in the equation ("" binds nothing)
};

struct TModelSetup {
  std::int64_t ProfileId = -1;  // -1: no usable profile chosen
  QString ProfileName;
  QString Equation;
  QString EquationName;  // the library's name of Equation; empty when it was typed or changed
  std::vector<TMappingRow> Mapping;
  QString XAxis;  // "<column number> - <column name>"
  QString YAxis;
  // The (time, rate factor) pairs of the prepared dynamic profile; empty when there is none.
  std::vector<std::pair<double, double>> DynamicRates;
  // The profile equation those rate factors come from; empty when there are none.
  QString DynamicEquation;
  // The dynamic profile and that equation as the report names them ("profile; name: equation").
  QString DynamicSource;
  // Between two of those times the rate follows the line between their factors (true), or stays
  // at the earlier one's (false).
  bool LinearRates = false;
  // The equation's parameter table: start values, fixed parameters and bounds by name.
  std::vector<EquationParameter> Parameters;
  // The parameters the user knows of (stored with the equation or typed into the table): a name
  // among them is not suspected of being a column left out of the mapping.
  std::vector<std::string> KnownParameters;
  // The weights of the fit: the 0-based profile column holding them (-1: unweighted), its caption
  // (how the column is found in other profiles of a batch), and whether the column holds standard
  // errors (each row weighted 1/SE²) rather than the weights themselves.
  int WeightColumn = -1;
  QString WeightCaption;
  bool WeightsAreStandardErrors = false;

  bool HasProfile() const { return ProfileId != -1; }
  // The mapped symbols in column order, as typed, and the columns' captions.
  std::vector<std::string> Symbols() const {
    std::vector<std::string> out;
    for (const TMappingRow& row : Mapping) out.push_back(row.Symbol.trimmed().toStdString());
    return out;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const TMappingRow& row : Mapping) out.push_back(row.Column.toStdString());
    return out;
  }
};
