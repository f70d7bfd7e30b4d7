/*
 * Keeps the store's profile lists, data-source texts and id/params pairs in memory, and signals
 * the pages each time they are read again. The pairs are stored flat, two entries per source.
 */
#include "profilecatalog.h"

#include "datastore.h"

void TProfileCatalog::ReloadLists() {
  FItems = FStore.LoadProfileLists();
  emit listsChanged();
}

void TProfileCatalog::ReloadSources() {
  TProfileSourceItems sources = FStore.LoadProfileSources();
  FSources = std::move(sources.Items);
  FParams = std::move(sources.ProfileParams);
  emit sourcesChanged();
}

bool TProfileCatalog::ReloadSourceTexts() {
  TProfileSourceItems sources = FStore.LoadProfileSources();
  if (sources.ProfileParams != FParams || sources.Items.size() != FSources.size()) {
    FSources = std::move(sources.Items);
    FParams = std::move(sources.ProfileParams);
    emit sourcesChanged();
    return false;
  }
  FSources = std::move(sources.Items);
  return true;
}

bool TProfileCatalog::SourceAt(int index, std::int64_t& id, std::string& params) const {
  // Source index i reads entries 2i and 2i + 1, so index 1 needs at least four entries; otherwise
  // the call returns false.
  if (index < 0 || 2 * static_cast<size_t>(index) + 1 >= FParams.size()) return false;
  id = StoredIdFromText(FParams[2 * static_cast<size_t>(index)]);
  params = FParams[2 * static_cast<size_t>(index) + 1];
  return true;
}
