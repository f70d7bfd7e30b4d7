/*
 * Keeps an in-memory copy of the stored equations as "id|name|equation" items plus their display
 * names, and answers lookups by index or id from that copy. Save and Remove change the store first
 * and then call Reload, which replaces both vectors and emits changed, so the pages re-list from a
 * copy that matches the store. If the store call throws, no reload or signal happens. Named does
 * not use the copy; it reads the store again.
 */
#include "equationlibrary.h"

#include "datastore.h"
#include "listdrawing.h"

#include <exception>

void TEquationLibrary::Reload() {
  // Both vectors come from one load, so the item at index i and the name at index i describe the
  // same equation.
  TEquationItems equations = FStore.LoadEquationLists();
  FItems = std::move(equations.Items);
  FNames = std::move(equations.Names);
  emit changed();
}

StoredIdentity TEquationLibrary::Save(const std::string& name, const std::string& equation,
                                      const StoredIdentity& replaced, const std::vector<EquationParameter>& parameters) {
  StoredIdentity saved = FStore.SaveEquation(name, equation, replaced, parameters);
  Reload();
  return saved;
}

void TEquationLibrary::Remove(std::int64_t id) {
  FStore.DeleteEquation(id);
  Reload();
}

StoredIdentity TEquationLibrary::Named(const std::string& name) const {
  const QString wanted = QString::fromStdString(name).trimmed();
  const TEquationItems stored = FStore.LoadEquationLists();
  for (const std::string& item : stored.Items) {
    const TEquationItemParts parts = SplitEquationItem(QString::fromStdString(item));
    if (parts.Name.trimmed().compare(wanted, Qt::CaseInsensitive) != 0) continue;
    try {
      // An item whose id or text cannot be parsed is skipped, and the search moves on to the next
      // item with the same name.
      return {StoredIdFromText(parts.Id.toStdString()), parts.Name.toStdString(), EquationStamp(parts.Text.toStdString())};
    } catch (const std::exception&) {
    }
  }
  return {};
}

QString TEquationLibrary::EquationAt(int index) const {
  // A negative or past-the-end index gives an empty text rather than failing.
  if (index < 0 || static_cast<size_t>(index) >= FItems.size()) return QString();
  return SplitEquationItem(QString::fromStdString(FItems[static_cast<size_t>(index)])).Text;
}

std::int64_t TEquationLibrary::IdAt(int index) const {
  // Returns -1 when the index is out of range or when the stored id text does not parse.
  if (index < 0 || static_cast<size_t>(index) >= FItems.size()) return -1;
  try {
    return StoredIdFromText(SplitEquationItem(QString::fromStdString(FItems[static_cast<size_t>(index)])).Id.toStdString());
  } catch (const std::exception&) {
    return -1;
  }
}

int TEquationLibrary::IndexOf(std::int64_t id) const {
  // This is a linear search that re-parses each item's id, so an item with an unparsable id never
  // matches.
  for (int i = 0; i < static_cast<int>(FItems.size()); ++i)
    if (IdAt(i) == id) return i;
  return -1;
}

std::vector<EquationParameter> TEquationLibrary::ParametersAt(int index) const { return Parameters(IdAt(index)); }

std::vector<EquationParameter> TEquationLibrary::Parameters(std::int64_t id) const {
  // A negative id, such as -1 from IdAt, gives an empty table without reading the store.
  return id < 0 ? std::vector<EquationParameter>{} : FStore.LoadEquationParameters(id);
}
