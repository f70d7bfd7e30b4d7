#include "equationlibrary.h"

#include "datastore.h"
#include "listdrawing.h"

void TEquationLibrary::Reload() {
  TEquationItems equations = FStore.LoadEquationLists();
  FItems = std::move(equations.Items);
  FNames = std::move(equations.Names);
  emit changed();
}

int TEquationLibrary::Save(const std::string& name, const std::string& equation, int replaceId) {
  const int id = FStore.SaveEquation(name, equation, replaceId);
  Reload();
  return id;
}

void TEquationLibrary::Remove(int id) {
  FStore.DeleteEquation(id);
  Reload();
}

QString TEquationLibrary::EquationAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= FItems.size()) return QString();
  return SplitEquationItem(QString::fromStdString(FItems[static_cast<size_t>(index)])).Text;
}
