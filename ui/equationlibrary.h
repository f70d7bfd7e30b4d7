// The stored equations, read from the store once and shared by the pages that list them.
#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class TDataStore;

class TEquationLibrary : public QObject {
  Q_OBJECT
 public:
  explicit TEquationLibrary(TDataStore& store, QObject* parent = nullptr) : QObject(parent), FStore(store) {}

  // Reads the library again and tells the pages. Store errors propagate.
  void Reload();
  // Stores an equation (replacing replaceId when >= 0), reloads, and returns its id.
  int Save(const std::string& name, const std::string& equation, int replaceId);
  void Remove(int id);

  // Items "id|name|equation" and, in the same order, the names of the combo boxes.
  const std::vector<std::string>& Items() const { return FItems; }
  const std::vector<std::string>& Names() const { return FNames; }
  // The equation text at index; empty when there is none.
  QString EquationAt(int index) const;

 signals:
  void changed();

 private:
  TDataStore& FStore;
  std::vector<std::string> FItems;
  std::vector<std::string> FNames;
};
