// The parameter table of a model page: one row per parameter of the page's equation, with its
// start value, a "fixo" tick and optional lower and upper bounds, as typed by the user or loaded
// from the equation library, and for global fits a "Compartilhado" tick (hidden otherwise).
#pragma once

#include <QTableWidget>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fitengine.h"
#include "tdatabase.h"

class TParameterTable : public QTableWidget {
  Q_OBJECT
 public:
  enum Column { NameColumn = 0, StartColumn, FixedColumn, LowerColumn, UpperColumn, SharedColumn, ColumnCount };

  TParameterTable(const char* objectName, QWidget* parent);

  // Shows one row per name, in this order. What was typed for a name is kept, also for a name that
  // left the equation for a while (typing in the edit box passes through many equations).
  // With differential, the row of x0 is the integration's fitted start, and its tool tip says so.
  void ShowNames(const std::vector<std::string>& names, bool differential = false);
  // Forgets everything typed and takes the stored table of a library equation; the rows shown are
  // those of the names shown so far until the next ShowNames.
  void LoadStored(const std::vector<EquationParameter>& stored);
  // Takes a second stored table (a profile equation's) over what is there, name by name, keeping
  // the other rows as they are.
  void MergeStored(const std::vector<EquationParameter>& stored);
  // Forgets everything typed and shows no row.
  void Reset();

  // Shows or hides the "Compartilhado" column of global fits.
  void SetSharedShown(bool shown);
  // The names ticked "Compartilhado" by default: a row the user has not ticked or unticked follows
  // this set.
  void SetSharedDefaults(const std::set<std::string>& names);
  // The names of the rows ticked "Compartilhado", in row order.
  std::set<std::string> SharedNames() const;
  // Ticks or unticks a row's "Compartilhado" (nothing when the name has no row).
  void SetShared(const std::string& name, bool shared);

  std::vector<std::string> Names() const;
  // The names of the rows that came with a stored table or were typed into: the parameters the
  // user knows of, as opposed to every unmapped name the equation happens to contain.
  std::vector<std::string> KnownNames() const;
  // The rows as they would be stored. Cells that do not read as numbers are left out (see Problem).
  std::vector<EquationParameter> Parameters() const;
  // What is wrong with the first bad row, as a sentence naming the parameter; empty when every row
  // is good. Bad cells are marked on the table as the user types.
  std::string Problem() const;
  // Puts a start value in a parameter's row (nothing when the name has no row).
  void SetStart(const std::string& name, double value);

 signals:
  // A cell was edited by the user.
  void edited();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct TRowText {
    QString Start, Lower, Upper;
    bool Fixed = false;
    std::optional<bool> Shared;  // unset: as the defaults say
  };
  bool IsShared(const std::string& name) const;
  // The problem of one row's texts, empty when none; `bad` gets the columns to mark.
  static std::string RowProblem(const std::string& name, const TRowText& row, std::set<int>* bad);
  void ShowRows();
  void MarkRows();
  // The tool tip of a differential model's x0 row, in the program's language.
  void ExplainInitialValue();
  void OnItemChanged(QTableWidgetItem* item);

  std::vector<std::string> FNames;
  std::map<std::string, TRowText> FTyped;
  std::set<std::string> FSharedDefaults;
  bool FShowing = false;
  bool FDifferential = false;  // the names are a differential model's, x0 its fitted start
};

// Puts a parameter table's start values, fixed parameters and bounds into a fit request, for the
// rows whose names are in `names` (the names the fit will find in its equation).
void FillFitRequest(const std::vector<EquationParameter>& parameters, const std::vector<std::string>& names,
                    TFitRequest& request);
