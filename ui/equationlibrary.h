// The stored equations, read from the store once and shared by the pages that list them.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "tdatabase.h"

class TDataStore;

class TEquationLibrary : public QObject {
  Q_OBJECT
 public:
  explicit TEquationLibrary(TDataStore& store, QObject* parent = nullptr) : QObject(parent), FStore(store) {}

  // Reads the library again and tells the pages. Store errors propagate.
  void Reload();
  // Stores an equation with its parameter table (replacing the one replaced identifies when its
  // Id >= 0), reloads, and returns the identity it was stored under.
  StoredIdentity Save(const std::string& name, const std::string& equation, const StoredIdentity& replaced,
                      const std::vector<EquationParameter>& parameters = {});
  void Remove(std::int64_t id);
  // The stored equation called name (blanks around it and letter case aside), read from the store
  // as it is now; Id -1 when there is none.
  StoredIdentity Named(const std::string& name) const;

  // Items "id|name|equation" and, in the same order, the names of the combo boxes.
  const std::vector<std::string>& Items() const { return FItems; }
  const std::vector<std::string>& Names() const { return FNames; }
  // The equation text at index; empty when there is none.
  QString EquationAt(int index) const;
  // The id of the equation at index; -1 when there is none.
  std::int64_t IdAt(int index) const;
  // The index of the equation with this id; -1 when there is none.
  int IndexOf(std::int64_t id) const;
  // The parameter table stored with the equation at index (empty when none).
  std::vector<EquationParameter> ParametersAt(int index) const;
  std::vector<EquationParameter> Parameters(std::int64_t id) const;

 signals:
  void changed();

 private:
  TDataStore& FStore;
  std::vector<std::string> FItems;
  std::vector<std::string> FNames;
};
