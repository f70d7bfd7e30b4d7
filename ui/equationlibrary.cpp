#include "equationlibrary.h"

#include "datastore.h"
#include "listdrawing.h"

void TEquationLibrary::Reload() {
  TEquationItems equations = FStore.LoadEquationLists();
  FItems = std::move(equations.Items);
  FNames = std::move(equations.Names);
  emit changed();
}

StoredIdentity TEquationLibrary::Save(const std::string& name, const std::string& equation,
                                      const StoredIdentity& replaced) {
  StoredIdentity saved = FStore.SaveEquation(name, equation, replaced);
  Reload();
  return saved;
}

void TEquationLibrary::Remove(std::int64_t id) {
  FStore.DeleteEquation(id);
  Reload();
}

QString TEquationLibrary::EquationAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= FItems.size()) return QString();
  return SplitEquationItem(QString::fromStdString(FItems[static_cast<size_t>(index)])).Text;
}
