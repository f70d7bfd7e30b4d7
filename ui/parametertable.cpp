// The parameter table of a model page.
#include "parametertable.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <optional>

#include "value.h"
#include "messagetext.h"
#include "translations.h"

namespace {

// Every text the table shows.
namespace Texts {
// These texts are only registered for translation under the "Parameters" context; they are
// translated where they are shown, through Tr or TranslateText with that same context.
const char* const Name = QT_TRANSLATE_NOOP("Parameters", "Parâmetro");
const char* const Start = QT_TRANSLATE_NOOP("Parameters", "Valor inicial");
const char* const Fixed = QT_TRANSLATE_NOOP("Parameters", "Fixo");
const char* const Lower = QT_TRANSLATE_NOOP("Parameters", "Mínimo");
const char* const Upper = QT_TRANSLATE_NOOP("Parameters", "Máximo");
const char* const Shared = QT_TRANSLATE_NOOP("Parameters", "Compartilhado");
const char* const SharedTip = QT_TRANSLATE_NOOP(
    "Parameters", "Ajuste global: marcado, um valor para todos os conjuntos; desmarcado, um valor por conjunto");
// The "empty means 1" of this tip matches RowProblem, which checks an empty start cell as 1.
const char* const StartTip = QT_TRANSLATE_NOOP("Parameters", "Valor de partida do ajuste; vazio: 1");
const char* const FixedTip = QT_TRANSLATE_NOOP("Parameters", "Marcado: o parâmetro fica no valor inicial e não é ajustado");
const char* const BoundTip = QT_TRANSLATE_NOOP("Parameters", "Vazio: sem limite");
// Only the row named exactly x0 of a differential model gets this tip (see ExplainInitialValue).
const char* const InitialTip = QT_TRANSLATE_NOOP(
    "Parameters", "x0 = y(0) − min(y): a integração parte de y(0) = x0 + min(y); o relatório dá y(0)");
const char* const StartWhat = QT_TRANSLATE_NOOP("Parameters", "Parâmetro '%1': o valor inicial '%2' não é um número.");
const char* const LowerWhat = QT_TRANSLATE_NOOP("Parameters", "Parâmetro '%1': o mínimo '%2' não é um número.");
const char* const UpperWhat = QT_TRANSLATE_NOOP("Parameters", "Parâmetro '%1': o máximo '%2' não é um número.");
// `what` picks which of the three cell messages is used; %1 takes the parameter name and %2 the
// trimmed cell text.
std::string NotANumber(const std::string& name, const char* what, const std::string& text) {
  return FillText(TranslateText("Parameters", what), {name, text});
}
std::string Crossed(const std::string& name, const std::string& lower, const std::string& upper) {
  return FillText(TranslateText("Parameters", "Parâmetro '%1': o mínimo (%2) é maior que o máximo (%3)."),
                  {name, lower, upper});
}
// `defaulted` is true when the start cell was empty, so the message can say that the value 1 it
// shows was not typed.
std::string Outside(const std::string& name, const std::string& start, bool defaulted, const std::string& lower,
                    const std::string& upper) {
  return FillText(defaulted ? TranslateText("Parameters", "Parâmetro '%1': o valor inicial %2 (vazio vale 1) está fora "
                                                          "dos limites [%3; %4].")
                            : TranslateText("Parameters", "Parâmetro '%1': o valor inicial %2 está fora dos limites "
                                                          "[%3; %4]."),
                  {name, start, lower, upper});
}
}  // namespace Texts

// Background of the start and bound cells that RowProblem flags.
const QColor kBadCell(255, 205, 205);

QString Q(const char* text) { return QString::fromUtf8(text); }

// Trimming here means "  2.5 " reads as 2.5, and a cell of blanks counts as empty.
std::string S(const QString& s) { return s.trimmed().toStdString(); }

// A cell's number: nullopt for an empty cell; false when the text is not a finite number.
bool ReadNumber(const QString& text, std::optional<double>& value) {
  // Reset first, so an empty or unreadable cell leaves the value unset; Parameters relies on this
  // to leave bad cells out.
  value.reset();
  const std::string s = S(text);
  if (s.empty()) return true;
  try {
    // Text that TextToReal rejects with ConversionError, or a NaN or infinite result, makes the
    // read fail.
    const double v = static_cast<double>(TextToReal(s));
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// An unset value shows as an empty cell, which the table reads back as "no value" (for a bound: no
// limit).
QString NumberText(const std::optional<double>& value) {
  return value ? QString::fromStdString(RealToText(*value)) : QString();
}

}  // namespace

// The table starts with no rows; ShowRows sets the row count from FNames.
TParameterTable::TParameterTable(const char* objectName, QWidget* parent) : QTableWidget(0, ColumnCount, parent) {
  setObjectName(objectName);
  setHorizontalHeaderLabels({Tr("Parameters", Texts::Name), Tr("Parameters", Texts::Start), Tr("Parameters", Texts::Fixed),
                             Tr("Parameters", Texts::Lower), Tr("Parameters", Texts::Upper),
                             Tr("Parameters", Texts::Shared)});
  setProperty("programTexts", true);  // the headers are captions; the cells are data
  horizontalHeaderItem(StartColumn)->setToolTip(Tr("Parameters", Texts::StartTip));
  horizontalHeaderItem(FixedColumn)->setToolTip(Tr("Parameters", Texts::FixedTip));
  horizontalHeaderItem(LowerColumn)->setToolTip(Tr("Parameters", Texts::BoundTip));
  horizontalHeaderItem(UpperColumn)->setToolTip(Tr("Parameters", Texts::BoundTip));
  horizontalHeaderItem(SharedColumn)->setToolTip(Tr("Parameters", Texts::SharedTip));
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(24);
  // Every column shares the width except the two tick columns, which take only the width their
  // contents need.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  horizontalHeader()->setSectionResizeMode(FixedColumn, QHeaderView::ResizeToContents);
  horizontalHeader()->setSectionResizeMode(SharedColumn, QHeaderView::ResizeToContents);
  // The shared column stays hidden until SetSharedShown(true), which is called for global fits.
  setColumnHidden(SharedColumn, true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // itemChanged also fires for the table's own setItem, setText, setCheckState and setToolTip
  // calls; OnItemChanged ignores those while FShowing is set.
  connect(this, &QTableWidget::itemChanged, this, &TParameterTable::OnItemChanged);
}

// FTyped is not cleared here, so text typed for a name shows again when that name comes back.
void TParameterTable::ShowNames(const std::vector<std::string>& names, bool differential) {
  FNames = names;
  FDifferential = differential;
  ShowRows();
}

// Each row's Shared is left unset, so the shared defaults decide it until the user clicks the
// tick.
void TParameterTable::LoadStored(const std::vector<EquationParameter>& stored) {
  FTyped.clear();
  for (const EquationParameter& p : stored)
    FTyped[p.Name] = TRowText{NumberText(p.Start), NumberText(p.Lower), NumberText(p.Upper), p.Fixed, std::nullopt};
  ShowRows();
}

// Only the names in `stored` are overwritten, and the shared ticks of those names go back to
// following the defaults.
void TParameterTable::MergeStored(const std::vector<EquationParameter>& stored) {
  for (const EquationParameter& p : stored)
    FTyped[p.Name] = TRowText{NumberText(p.Start), NumberText(p.Lower), NumberText(p.Upper), p.Fixed, std::nullopt};
  ShowRows();
}

void TParameterTable::SetSharedShown(bool shown) { setColumnHidden(SharedColumn, !shown); }

void TParameterTable::SetSharedDefaults(const std::set<std::string>& names) {
  FSharedDefaults = names;
  ShowRows();
}

// An explicit tick or untick wins: a name in the defaults that the user unticked is not shared.
bool TParameterTable::IsShared(const std::string& name) const {
  const auto typed = FTyped.find(name);
  if (typed != FTyped.end() && typed->second.Shared) return *typed->second.Shared;
  return FSharedDefaults.count(name) > 0;
}

// Only names currently shown count, so a name ticked earlier but now gone from the equation is
// left out.
std::set<std::string> TParameterTable::SharedNames() const {
  std::set<std::string> shared;
  for (const std::string& name : FNames)
    if (IsShared(name)) shared.insert(name);
  return shared;
}

// If the name appears in several rows, every one of them is updated; with no row for the name,
// FTyped is left as it was.
void TParameterTable::SetShared(const std::string& name, bool shared) {
  for (int r = 0; r < static_cast<int>(FNames.size()); ++r) {
    if (FNames[static_cast<size_t>(r)] != name) continue;
    FTyped[name].Shared = shared;
    // Guarded so this programmatic tick neither reaches OnItemChanged nor emits edited.
    FShowing = true;
    if (item(r, SharedColumn)) item(r, SharedColumn)->setCheckState(shared ? Qt::Checked : Qt::Unchecked);
    FShowing = false;
  }
}

// The shared defaults and the differential flag are kept.
void TParameterTable::Reset() {
  FTyped.clear();
  FNames.clear();
  ShowRows();
}

std::vector<std::string> TParameterTable::Names() const { return FNames; }

// A name has an entry once a stored table held it, or once it was edited, ticked by SetShared or
// given a start by SetStart.
std::vector<std::string> TParameterTable::KnownNames() const {
  std::vector<std::string> known;
  for (const std::string& name : FNames)
    if (FTyped.count(name)) known.push_back(name);
  return known;
}

// Rebuilds every cell from FTyped with new items, so the cells always mirror the kept text and
// never keep a half-finished edit.
void TParameterTable::ShowRows() {
  FShowing = true;
  setRowCount(static_cast<int>(FNames.size()));
  for (int r = 0; r < rowCount(); ++r) {
    const std::string& name = FNames[static_cast<size_t>(r)];
    // A name with no entry gets an empty row: empty start (checked as 1), no bounds, not fixed,
    // and shared as the defaults say.
    const TRowText row = FTyped.count(name) ? FTyped.at(name) : TRowText{};
    auto* nameItem = new QTableWidgetItem(QString::fromStdString(name));
    // The name cell lacks ItemIsEditable, so the name cannot be typed over.
    nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(r, NameColumn, nameItem);
    setItem(r, StartColumn, new QTableWidgetItem(row.Start));
    auto* fixedItem = new QTableWidgetItem();
    // The tick cells can be checked but not typed into.
    fixedItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    fixedItem->setCheckState(row.Fixed ? Qt::Checked : Qt::Unchecked);
    setItem(r, FixedColumn, fixedItem);
    setItem(r, LowerColumn, new QTableWidgetItem(row.Lower));
    setItem(r, UpperColumn, new QTableWidgetItem(row.Upper));
    auto* sharedItem = new QTableWidgetItem();
    sharedItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    sharedItem->setCheckState(IsShared(name) ? Qt::Checked : Qt::Unchecked);
    setItem(r, SharedColumn, sharedItem);
  }
  FShowing = false;
  // Tips and marks come after the guard is dropped; each sets its own guard, because setToolTip
  // and setData also fire itemChanged.
  ExplainInitialValue();
  MarkRows();
}

// A tool tip is no edit: the rows are not read back meanwhile.
void TParameterTable::ExplainInitialValue() {
  // The earlier value is saved and restored, so a call made inside another guarded step does not
  // end that guard early.
  const bool showing = FShowing;
  FShowing = true;
  for (int r = 0; r < rowCount() && r < static_cast<int>(FNames.size()); ++r)
    if (QTableWidgetItem* name = item(r, NameColumn))
      name->setToolTip(FDifferential && FNames[static_cast<size_t>(r)] == "x0" ? Tr("Parameters", Texts::InitialTip) : QString());
  FShowing = showing;
}

void TParameterTable::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  // Only the x0 tip is translated again here; the column headers keep the texts they were given in
  // the constructor.
  if (event->type() == QEvent::LanguageChange) ExplainInitialValue();
}

void TParameterTable::OnItemChanged(QTableWidgetItem* changed) {
  // Changes the table makes itself are ignored; the bounds check keeps out a stray row index.
  if (FShowing || changed == nullptr) return;
  const int r = changed->row();
  if (r < 0 || r >= static_cast<int>(FNames.size())) return;
  // operator[] creates the entry on a name's first edit, which makes it one of KnownNames.
  TRowText& row = FTyped[FNames[static_cast<size_t>(r)]];
  // The whole row is read back, not only the changed cell, so its entry always matches every cell
  // of the row.
  auto text = [&](int column) { return item(r, column) ? item(r, column)->text() : QString(); };
  row.Start = text(StartColumn);
  row.Lower = text(LowerColumn);
  row.Upper = text(UpperColumn);
  row.Fixed = item(r, FixedColumn) && item(r, FixedColumn)->checkState() == Qt::Checked;
  // Only a click on the tick itself decides the row's sharing; the defaults go on deciding others.
  if (changed->column() == SharedColumn) row.Shared = changed->checkState() == Qt::Checked;
  MarkRows();
  emit edited();
}

// Every unreadable cell is marked, but only the first one's message is returned: with start "abc"
// and upper "x", both cells go red and the message names the start.
std::string TParameterTable::RowProblem(const std::string& name, const TRowText& row, std::set<int>* bad) {
  std::optional<double> start, lower, upper;
  std::string problem;
  auto fail = [&](int column, const std::string& text) {
    if (bad) bad->insert(column);
    if (problem.empty()) problem = text;
  };
  if (!ReadNumber(row.Start, start)) fail(StartColumn, Texts::NotANumber(name, Texts::StartWhat, S(row.Start)));
  if (!ReadNumber(row.Lower, lower)) fail(LowerColumn, Texts::NotANumber(name, Texts::LowerWhat, S(row.Lower)));
  if (!ReadNumber(row.Upper, upper)) fail(UpperColumn, Texts::NotANumber(name, Texts::UpperWhat, S(row.Upper)));
  if (!problem.empty()) return problem;
  // These texts are only for the messages; a missing lower bound shows as -∞ and a missing upper
  // bound as ∞.
  const std::string lowerText = lower ? RealToText(*lower) : "-∞";
  const std::string upperText = upper ? RealToText(*upper) : "∞";
  // Equal bounds pass; lower 5 with upper 2 marks both bound cells.
  if (lower && upper && *lower > *upper) {
    if (bad) bad->insert({LowerColumn, UpperColumn});
    return Texts::Crossed(name, lowerText, upperText);
  }
  // E.g. an empty start with lower 2: s is 1, 1 < 2, so the start cell is marked and the message
  // says the empty cell counts as 1.
  const double s = start.value_or(1.0);
  if ((lower && s < *lower) || (upper && s > *upper)) {
    if (bad) bad->insert(StartColumn);
    return Texts::Outside(name, RealToText(s), !start.has_value(), lowerText, upperText);
  }
  return {};
}

// Relies on the row count matching FNames, which ShowRows keeps.
void TParameterTable::MarkRows() {
  const bool wasShowing = FShowing;
  FShowing = true;
  for (int r = 0; r < rowCount(); ++r) {
    const std::string& name = FNames[static_cast<size_t>(r)];
    const TRowText row = FTyped.count(name) ? FTyped.at(name) : TRowText{};
    std::set<int> bad;
    const std::string problem = RowProblem(name, row, &bad);
    for (int c : {StartColumn, LowerColumn, UpperColumn}) {
      QTableWidgetItem* cell = item(r, c);
      if (cell == nullptr) continue;
      const bool isBad = bad.count(c) > 0;
      // An empty QVariant puts the default background back on a cell that is no longer bad.
      cell->setData(Qt::BackgroundRole, isBad ? QVariant(kBadCell) : QVariant());
      cell->setToolTip(isBad ? QString::fromStdString(problem) : QString());
    }
  }
  FShowing = wasShowing;
}

// The same check as the marks, in row order; stops at the first bad row.
std::string TParameterTable::Problem() const {
  for (const std::string& name : FNames) {
    const TRowText row = FTyped.count(name) ? FTyped.at(name) : TRowText{};
    const std::string problem = RowProblem(name, row, nullptr);
    if (!problem.empty()) return problem;
  }
  return {};
}

// ReadNumber's result is ignored: an unreadable cell comes out unset, just like an empty one, so
// callers should check Problem first.
std::vector<EquationParameter> TParameterTable::Parameters() const {
  std::vector<EquationParameter> out;
  for (const std::string& name : FNames) {
    const TRowText row = FTyped.count(name) ? FTyped.at(name) : TRowText{};
    EquationParameter p;
    p.Name = name;
    p.Fixed = row.Fixed;
    ReadNumber(row.Start, p.Start);
    ReadNumber(row.Lower, p.Lower);
    ReadNumber(row.Upper, p.Upper);
    out.push_back(p);
  }
  return out;
}

// MarkRows runs because the new start may move into or out of the bounds; edited is not emitted,
// since the user did not type it.
void TParameterTable::SetStart(const std::string& name, double value) {
  for (int r = 0; r < static_cast<int>(FNames.size()); ++r) {
    if (FNames[static_cast<size_t>(r)] != name) continue;
    FTyped[name].Start = QString::fromStdString(RealToText(value));
    FShowing = true;
    if (item(r, StartColumn)) item(r, StartColumn)->setText(FTyped[name].Start);
    FShowing = false;
    MarkRows();
  }
}

// Parameters whose names are not in `names` are skipped; an unset start adds nothing to
// StartValues.
void FillFitRequest(const std::vector<EquationParameter>& parameters, const std::vector<std::string>& names,
                    TFitRequest& request) {
  for (const EquationParameter& p : parameters) {
    if (std::find(names.begin(), names.end(), p.Name) == names.end()) continue;
    if (p.Start) request.StartValues[p.Name] = *p.Start;
    if (p.Fixed) request.Fixed.insert(p.Name);
    // A bounds entry is made only when at least one side is set; the missing side keeps
    // TParameterBounds' default.
    if (p.Lower || p.Upper) {
      TParameterBounds b;
      if (p.Lower) b.Lower = *p.Lower;
      if (p.Upper) b.Upper = *p.Upper;
      request.Bounds[p.Name] = b;
    }
  }
}
