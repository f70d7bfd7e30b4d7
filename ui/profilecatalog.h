// The stored profiles as the pages list them, read from the store once and shared.
#pragma once

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class TDataStore;

class TProfileCatalog : public QObject {
  Q_OBJECT
 public:
  explicit TProfileCatalog(TDataStore& store, QObject* parent = nullptr) : QObject(parent), FStore(store) {}

  // Reads the profile lists again and tells the pages (listsChanged), then the data sources
  // (sourcesChanged). Store errors propagate; what was read before stays.
  void ReloadLists();
  void ReloadSources();
  // Reads the data-source texts again after a change of language. When the store still holds the
  // same profiles, only the texts change, no signal is sent and the result is true: the pages
  // rename their items in place and keep what is chosen. Otherwise it reloads as ReloadSources.
  bool ReloadSourceTexts();

  // Profile items "id|name|colcount-rowcount".
  const std::vector<std::string>& Items() const { return FItems; }
  // Data-source items "name - n parâmetros / m linhas" (in the running language), and two entries per item: the profile's
  // id and its params text.
  const std::vector<std::string>& Sources() const { return FSources; }
  const std::vector<std::string>& Params() const { return FParams; }
  // The id and params text of the data source at index; false when there is none.
  bool SourceAt(int index, std::int64_t& id, std::string& params) const;

 signals:
  void listsChanged();
  void sourcesChanged();

 private:
  TDataStore& FStore;
  std::vector<std::string> FItems;
  std::vector<std::string> FSources;
  std::vector<std::string> FParams;
};
