// The parts the model pages share: profile choice, axis columns, drawing and fitting.
#include "modelpage.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "charts.h"
#include "clicklabel.h"
#include "datastore.h"
#include "equationlibrary.h"
#include "listdrawing.h"
#include "parametertable.h"
#include "predictionpanel.h"
#include "profilecatalog.h"
#include "uihost.h"
#include "value.h"
#include "translations.h"

namespace {

// The axis links show this text until a column is chosen, and FSetup.XAxis and FSetup.YAxis copy
// it then. It has no leading "n - " number, so PopUpColumnMenu ticks no column while it is shown.
const char* const kNoColumn = QT_TRANSLATE_NOOP("Models", "Selecione um parâmetro");

// The texts of the parameter block.
namespace Texts {
// QT_TRANSLATE_NOOP only marks these texts for extraction; each use passes them through Tr at that
// moment, so a language change shows the new texts once the widgets are filled again.
const char* const Parameters = QT_TRANSLATE_NOOP("Models", "Parâmetros do ajuste");
const char* const SearchStart = QT_TRANSLATE_NOOP("Models", "Buscar valores iniciais");
const char* const SearchStartHint = QT_TRANSLATE_NOOP(
    "Models", "Procura valores iniciais de onde o ajuste chega mais perto dos dados e os põe na tabela; o ajuste "
              "fica para o link de ajuste");
// %1 takes the "name = value" list that TakeFoundStart builds, and %2 takes the fit link's own
// text, so the message names the link as the page shows it.
const char* const StartFound = QT_TRANSLATE_NOOP(
    "Models", "Valores iniciais da melhor partida encontrada postos na tabela: %1. Nada foi ajustado: clique em "
              "\"%2\" para ajustar a partir deles.");
// %1 is the fit link's text. This is shown when the search found starts but every one of them
// belonged to a fixed parameter.
const char* const NoStartFilled = QT_TRANSLATE_NOOP(
    "Models", "A busca não pôs valores iniciais na tabela: um parâmetro fixo guarda o seu, e um parâmetro local do "
              "ajuste global tem um valor por conjunto. Nada foi ajustado: \"%1\" ajusta.");
// FillWeightChoices offers each mapped column twice, once with WeightColumn and once with
// WeightStdError; %1 is the column's caption in both.
const char* const Weight = QT_TRANSLATE_NOOP("Models", "Peso:");
const char* const WeightNone = QT_TRANSLATE_NOOP("Models", "Nenhum");
const char* const WeightColumn = QT_TRANSLATE_NOOP("Models", "%1 (pesos)");
const char* const WeightStdError = QT_TRANSLATE_NOOP("Models", "%1 (erros padrão: peso 1/EP²)");
const char* const WeightHint = QT_TRANSLATE_NOOP(
    "Models",
    "Mínimos quadrados ponderados: cada linha pesa o valor da coluna escolhida, ou 1/EP² quando a coluna "
    "guarda erros padrão. Pesos devem ser números maiores que zero.");
}  // namespace Texts

// The item data of a weight choice: the column (-1 none) and whether it holds standard errors.
constexpr int kWeightColumnRole = Qt::UserRole;
// The two roles sit on every weight item, the "none" item included, so ReadWeightChoice can read
// the choice from the current item alone.
constexpr int kWeightStdErrorRole = Qt::UserRole + 1;

// Q and S convert between std::string, used by the engine and store, and QString, used by the
// widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string S(const QString& s) { return s.toStdString(); }

// Every '&' is removed, whether it escaped a '[' or '|' in a column list or was typed as part of a
// name.
QString WithoutAmpersands(QString text) { return text.remove('&'); }

// Empties the column menu, its sub-menus and its radio group.
void ClearColumnMenu(QMenu* menu) {
  // Each sub-menu is parented to the top column menu, whatever its depth, so this direct-children
  // search reaches all of them. clear() alone would leave them and the radio group behind, and
  // they would pile up with each profile chosen.
  for (QMenu* sub : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete sub;
  for (QActionGroup* group : menu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly)) delete group;
  menu->clear();
}

// The stored id at the front of a list item "id|...".
QString ItemId(const QString& item) { return item.section('|', 0, 0); }

// Each item carries its whole text as a tooltip, since the drawn card clips long lines. The items
// chosen before (by their ids) stay chosen while they are listed.
void FillList(QListWidget* list, const std::vector<std::string>& items, QString (*toolTip)(const QString&)) {
  // The selection and the current item are noted by id before clear() deletes the items, so a
  // refill keeps them even when item texts change after the id.
  QSet<QString> selected;
  for (const QListWidgetItem* item : list->selectedItems()) selected.insert(ItemId(item->text()));
  const QString current = list->currentItem() ? ItemId(list->currentItem()->text()) : QString();
  // Blocking signals keeps listeners from seeing the list empty and then refilled, with its
  // selection moving item by item.
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& text : items) {
    auto* item = new QListWidgetItem(Q(text), list);
    item->setToolTip(toolTip(item->text()));
    const QString id = ItemId(item->text());
    // NoUpdate makes the item current without changing which items are selected, so the selection
    // set below is the only one restored.
    if (id == current) list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    if (selected.contains(id)) item->setSelected(true);
  }
}

// The combo box lists items whose stored ids are ids (in the same order); the item chosen before
// stays chosen while its id is listed, otherwise nothing is chosen.
constexpr int kItemIdRole = Qt::UserRole + 7;

// The chosen item is found again by its id after the refill. findData gives -1 when that id is
// gone, and an item chosen before that had no id also ends as -1, so nothing is chosen in both
// cases. Signals are blocked so the refill fires no index change.
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, const std::vector<QString>& ids) {
  const QVariant chosen = combo->currentIndex() >= 0 ? combo->currentData(kItemIdRole) : QVariant();
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (size_t i = 0; i < items.size(); ++i) {
    combo->addItem(Q(items[i]));
    // Items beyond the ids given get no id, so they cannot be chosen again after a later refill.
    if (i < ids.size()) combo->setItemData(combo->count() - 1, ids[i], kItemIdRole);
  }
  combo->setCurrentIndex(chosen.isValid() ? combo->findData(chosen, kItemIdRole) : -1);
}

}  // namespace

// The column menu is made here, before any page builds its rows, because ChooseProfile, StartOver
// and the axis links all use it.
TModelPage::TModelPage(const char* objectName, const QSize& size, const TModelPageContext& context, QWidget* parent)
    : TPage(objectName, size, context.Host, parent),
      FStore(context.Store),
      FFitter(context.Fitter),
      FLibrary(context.Library),
      FProfiles(context.Profiles) {
  columnMenu = new QMenu(this);
  columnMenu->setObjectName("PopupMenu3");
}

// Item texts read "id|name|...". For "12|Secagem|x": first is 2 and second is 10, so mid(3, 7)
// gives "Secagem". With one '|', everything after it is returned. With none, first is -1 and the
// whole item is returned.
QString TModelPage::ProfileItemName(const QString& item) {
  const int first = item.indexOf('|');
  const int second = item.indexOf('|', first + 1);
  return second < 0 ? item.mid(first + 1) : item.mid(first + 1, second - first - 1);
}

// The combo's names and the ids taken from Items() are paired by position, so the library must
// give both lists in the same order.
void TModelPage::FillEquationNames(QComboBox* combo) {
  std::vector<QString> ids;
  for (const std::string& item : FLibrary.Items()) ids.push_back(ItemId(Q(item)));
  FillCombo(combo, FLibrary.Names(), ids);
}

void TModelPage::FillEquationList(QListWidget* list) { FillList(list, FLibrary.Items(), EquationItemToolTip); }

void TModelPage::FillProfileList(QListWidget* list) { FillList(list, FProfiles.Items(), ProfileItemToolTip); }

// Only the even entries of Params() are read as ids, so the source at position i gets the id at
// position 2i.
void TModelPage::FillSourceNames(QComboBox* combo) {
  std::vector<QString> ids;
  const std::vector<std::string>& params = FProfiles.Params();
  for (size_t k = 0; k < params.size(); k += 2) ids.push_back(Q(params[k]));
  FillCombo(combo, FProfiles.Sources(), ids);
}

// Nothing happens while the chosen profile's id is still listed. Otherwise the choice, mapping and
// axes are reset first, and then the weight choices, parameter table and chart are rebuilt from
// that empty set-up.
void TModelPage::ForgetProfileGone() {
  if (!FSetup.HasProfile()) return;
  for (const std::string& item : FProfiles.Items())
    if (ItemId(Q(item)) == QString::number(FSetup.ProfileId)) return;
  ChooseProfile(-1, QString());
  ShowProfileChoice(-1, QString());
  FillWeightChoices();
  RefreshParameters();
  PlotProfile();
}

// Shows nothing here; ChooseProfile has already recorded the choice in FSetup before calling it.
void TModelPage::ShowProfileChoice(std::int64_t, const QString&) {}

// --- building ------------------------------------------------------------------------------

// "Eixo X:" and "Eixo Y:" with their column links.
QHBoxLayout* TModelPage::AxisRow(const char* xName, const char* yName, QWidget* parent) {
  // xAxisLink and yAxisLink are kept as members because the column menu, ChooseProfile and
  // StartOver all set and read their texts, so this must run before any of them.
  auto* axes = new QHBoxLayout();
  axes->addWidget(Heading(Tr("Models", "Eixo X:"), parent));
  xAxisLink = NewLink(xName, Tr("Models", kNoColumn), parent);
  axes->addWidget(xAxisLink);
  axes->addSpacing(24);
  axes->addWidget(Heading(Tr("Models", "Eixo Y:"), parent));
  yAxisLink = NewLink(yName, Tr("Models", kNoColumn), parent);
  axes->addWidget(yAxisLink);
  axes->addStretch(1);
  MakeLinkLabel(xAxisLink);
  MakeLinkLabel(yAxisLink);
  OnClick(xAxisLink, [this] { onXAxisClicked(); });
  OnClick(yAxisLink, [this] { onYAxisClicked(); });
  return axes;
}

// The "Ajustar Modelo" and "Relatório Geral" links at the end of the page's last row.
void TModelPage::AddFitLinks(QHBoxLayout* row, const char* fitName, const char* reportName, QWidget* parent) {
  // Only the report link is connected here, re-emitting reportRequested. The fit link's click is
  // left to the page that builds it.
  fitLink = NewLink(fitName, Tr("Models", "Ajustar Modelo"), parent);
  reportLink = NewLink(reportName, Tr("Models", "Relatório Geral"), parent);
  row->addWidget(fitLink);
  row->addSpacing(20);
  row->addWidget(reportLink);
  MakeLinkLabel(fitLink);
  MakeLinkLabel(reportLink);
  connect(reportLink, &TClickLabel::clicked, this, &TModelPage::reportRequested);
}

QChartView* TModelPage::AddChart(const char* name, const QString& title, const std::vector<TSeriesSpec>& specs,
                                 const QString& rightAxisTitle) {
  // The residual chart has series 0 for the model's residuals and series 1 for the comparison's,
  // matching TFitTarget.ResidualChart. The stretch factors 2 and 1 give the fit chart two thirds
  // of the height.
  chartPanel = new QWidget(Content());
  auto* column = new QVBoxLayout(chartPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  chart = NewChart(name, title, specs, rightAxisTitle, chartPanel, &Host());
  residualChart = NewChart((QByteArray(name) + "Residuals").constData(), QString(),
                           {{QT_TRANSLATE_NOOP("Charts", "Resíduos"), QColor(220, 50, 47), true, true, false},
                            {QT_TRANSLATE_NOOP("Charts", "Resíduos (comparativo)"), QColor(46, 139, 87), true, false, false}},
                           QString(), chartPanel, &Host());
  residualChart->setObjectName(QString(name) + "Residuals");
  // Its legend at the bottom as the fit chart's, so that both plot areas have the same width.
  residualChart->setMinimumHeight(190);
  column->addWidget(chart, 2);
  column->addWidget(residualChart, 1);
  return chart;
}

void TModelPage::AddComparisonChart(QVBoxLayout* column, const char* chartName, const char* compareName,
                                    const char* compareListName, const char* fitName, const char* reportName) {
  QWidget* content = Content();
  // Series 0 holds the data, 1 the model and 2 the comparison, which are the defaults of
  // TFitTarget.ModelSeries and ComparisonSeries. PlotProfile draws the profile's points into
  // series 0.
  AddChart(chartName, QString(),
           {{QT_TRANSLATE_NOOP("Charts", "Dados"), QColor(0, 120, 190), true, true, false},
            {QT_TRANSLATE_NOOP("Charts", "Modelo"), QColor(220, 50, 47), false, true, false},
            {QT_TRANSLATE_NOOP("Charts", "Comparativo"), QColor(46, 139, 87), false, false, false}},
           QString());
  column->addWidget(chartPanel, 1);
  auto* run = new QHBoxLayout();
  runRow = run;
  compareBox = NewCheck(compareName, Tr("Models", "Comparar com"), content);
  compareEquationBox = NewCombo(compareListName, content);
  // The comparison combo stays disabled until "Comparar com" is ticked; onCompareToggled keeps the
  // two in step.
  compareEquationBox->setEnabled(false);
  run->addWidget(compareBox);
  run->addWidget(compareEquationBox);
  run->addStretch(1);
  AddFitLinks(run, fitName, reportName, content);
  column->addLayout(run);
}

// FillWeightChoices returns at once while weightBox is null, so it is called here, once the combo
// exists, to give the block its first choices.
QWidget* TModelPage::ParameterBlock(const char* tableName, const char* searchName) {
  auto* block = new QWidget(Content());
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* header = new QHBoxLayout();
  header->addWidget(Heading(Tr("Models", Texts::Parameters), block));
  header->addStretch(1);
  searchStartLink = NewLink(searchName, Tr("Models", Texts::SearchStart), block);
  searchStartLink->setToolTip(Tr("Models", Texts::SearchStartHint));
  MakeLinkLabel(searchStartLink);
  header->addWidget(searchStartLink);
  column->addLayout(header);
  parameterTable = new TParameterTable(tableName, block);
  parameterTable->setFixedHeight(122);
  column->addWidget(parameterTable);
  auto* weights = new QHBoxLayout();
  weights->addWidget(new QLabel(Tr("Models", Texts::Weight), block));
  weightBox = NewCombo((QByteArray(tableName) + "Weight").constData(), block);
  weightBox->setToolTip(Tr("Models", Texts::WeightHint));
  weights->addWidget(weightBox, 1);
  column->addLayout(weights);
  FillWeightChoices();
  OnClick(searchStartLink, [this] { onSearchStartClicked(); });
  return block;
}

// The weight texts are built with Tr when they are added, so a language change rebuilds them;
// FillWeightChoices keeps the chosen column and kind.
void TModelPage::changeEvent(QEvent* event) {
  TPage::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) FillWeightChoices();
}

// The items are "none" (column -1) and then, for each mapped column c, its weights item and its
// standard-error item. For example, three columns give seven items, and the standard errors of
// column 1 are item 4.
void TModelPage::FillWeightChoices() {
  if (weightBox == nullptr) return;
  // The column and kind chosen are read before clear(). On the first call the combo is empty, so
  // currentData is invalid and toInt gives 0, and the set-up's stored WeightCaption is used. A
  // caption no longer in the mapping leaves item 0.
  const QString caption = weightBox->currentData(kWeightColumnRole).toInt() >= 0 ? FSetup.WeightCaption : QString();
  const bool standardErrors = weightBox->currentData(kWeightStdErrorRole).toBool();
  weightBox->clear();
  weightBox->addItem(Tr("Models", Texts::WeightNone));
  weightBox->setItemData(0, -1, kWeightColumnRole);
  weightBox->setItemData(0, false, kWeightStdErrorRole);
  int chosen = 0;
  for (int c = 0; c < static_cast<int>(FSetup.Mapping.size()); ++c) {
    const QString column = FSetup.Mapping[static_cast<size_t>(c)].Column;
    for (bool se : {false, true}) {
      weightBox->addItem(Tr("Models", se ? Texts::WeightStdError : Texts::WeightColumn).arg(column));
      const int item = weightBox->count() - 1;
      weightBox->setItemData(item, c, kWeightColumnRole);
      weightBox->setItemData(item, se, kWeightStdErrorRole);
      if (!caption.isEmpty() && column == caption && se == standardErrors) chosen = item;
    }
  }
  // Setting the index is followed by ReadWeightChoice because the set-up's weight fields come only
  // from the combo's current item.
  weightBox->setCurrentIndex(chosen);
  ReadWeightChoice();
}

// The last item whose column caption and kind match is chosen, and "none" when nothing matches.
// The index is checked against the mapping first, since the combo may still list columns of an
// earlier mapping.
void TModelPage::ChooseWeight(const QString& caption, bool standardErrors) {
  if (weightBox == nullptr) return;
  int chosen = 0;
  for (int item = 1; item < weightBox->count(); ++item) {
    const int column = weightBox->itemData(item, kWeightColumnRole).toInt();
    if (column >= 0 && column < static_cast<int>(FSetup.Mapping.size()) &&
        FSetup.Mapping[static_cast<size_t>(column)].Column == caption &&
        weightBox->itemData(item, kWeightStdErrorRole).toBool() == standardErrors)
      chosen = item;
  }
  weightBox->setCurrentIndex(chosen);
  ReadWeightChoice();
}

// Column, kind and caption are all written back together. The kind is false and the caption empty
// whenever the column is -1, so a "none" choice never keeps an old caption.
void TModelPage::ReadWeightChoice() {
  if (weightBox == nullptr) return;
  int column = weightBox->currentIndex() < 0 ? -1 : weightBox->currentData(kWeightColumnRole).toInt();
  if (column >= static_cast<int>(FSetup.Mapping.size())) column = -1;  // no profile chosen now
  FSetup.WeightColumn = column;
  FSetup.WeightsAreStandardErrors = column >= 0 && weightBox->currentData(kWeightStdErrorRole).toBool();
  FSetup.WeightCaption = column >= 0 ? FSetup.Mapping[static_cast<size_t>(column)].Column : QString();
}

// The box, list and labels are handed back through the reference arguments. The id label is built
// but hidden.
QVBoxLayout* TModelPage::ProfileColumn(QWidget*& box, const char* listName, QListWidget*& list, const char* nameName,
                                       QLabel*& name, const char* idName, QLabel*& id) {
  box = new QWidget(Content());
  box->setFixedWidth(330);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(Heading(Tr("Models", "Perfis de dados"), box));
  list = NewItemList(listName, box);
  column->addWidget(list, 1);
  auto* profile = new QHBoxLayout();
  profile->addWidget(new QLabel(Tr("Models", "Perfil:"), box));
  name = NewLabel(nameName, "--", box);
  id = NewLabel(idName, "--", box);
  id->setVisible(false);
  profile->addWidget(name, 1);
  profile->addWidget(id);
  column->addLayout(profile);
  return column;
}

// --- column menu and axes ----------------------------------------------------------------

void TModelPage::BuildColumnMenu(QMenu* parent, int depth, int clickDepth, const QString& text) {
  // The text is a column list: names separated by unescaped '|', and a name followed by "[...]"
  // gets a sub-menu built from the bracketed text one depth lower. Only names at clickDepth become
  // tickable columns. For "A|B[C|D]" at depth and clickDepth 1, A gets data 0 and B gets data 1,
  // and B's sub-menu holds C and D at depth 2 with data -1.
  const int length = static_cast<int>(text.size());
  // 1-based positions; the character before position 1 counts as the first character itself.
  auto at = [&](int i) { return i >= 1 && i <= length ? text[i - 1] : QChar(); };
  auto unescaped = [&](int i, QChar c) { return at(i) == c && at(i > 1 ? i - 1 : 1) != '&'; };

  // i is the scan position and s the start of the current name, both 1-based as at() expects.
  int i = 1, s = 1;
  while (i <= length) {
    while (i <= length && !unescaped(i, '[') && !unescaped(i, '|')) ++i;
    // The name runs from s up to the '[' or '|' that stopped the scan, or to the end of the text.
    // It is trimmed before the ampersands are removed.
    const QString name = WithoutAmpersands(text.mid(s - 1, i - s).trimmed());

    QAction* item = nullptr;
    // Away from the click depth, an existing action with the same name is reused, so headings that
    // repeat merge and their sub-menus collect every entry given under them.
    if (depth != clickDepth) {
      for (QAction* existing : parent->actions())
        if (existing->text() == name) item = existing;
    }
    if (item == nullptr) {
      item = new QAction(name, parent);
      item->setData(-1);
      if (depth == clickDepth) {
        // The data is the item's position among the menu's actions before it is added, which is
        // the 0-based column index when every top-level item is a column; the axis links show this
        // value plus one.
        item->setData(static_cast<int>(parent->actions().size()));
        item->setCheckable(true);
        auto* group = parent->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
        // A single group per menu, exclusive by default, so ticking one column unticks the column
        // ticked before.
        if (group == nullptr) group = new QActionGroup(parent);
        group->addAction(item);
        // The lambda keeps a raw pointer to the action; ClearColumnMenu deletes the action and its
        // connection together, so the pointer is not used after the action is gone.
        connect(item, &QAction::triggered, this, [this, item] { RunAction([this, item] { OnColumnChosen(item); }); });
      }
      parent->addAction(item);
    }

    if (unescaped(i, '[')) {
      const int open = i;
      int nesting = 0;
      for (; i <= length; ++i) {
        if (at(i) == '[') ++nesting;
        if (at(i) == ']' && --nesting == 0) break;
      }
      // The sub-menu is parented to the top column menu rather than to this level's menu, so that
      // ClearColumnMenu finds it.
      if (item->menu() == nullptr) item->setMenu(new QMenu(columnMenu));
      // The bracket scan stops on the ']' that brings nesting back to zero. With none, i ends at
      // length + 1, and the min keeps the mid within the text. In "A|B[C|D]" open is 4 and i is 8,
      // so mid(4, 3) gives "C|D".
      BuildColumnMenu(item->menu(), depth + 1, clickDepth, text.mid(open, std::min(i, length + 1) - open - 1));
    }
    while (at(i) != '|' && i < length) ++i;
    ++i;
    s = i;
  }
}

// axisTarget is the link that opened the menu. Both links are copied into the set-up, and the
// chart is redrawn only when a profile is chosen.
void TModelPage::OnColumnChosen(QAction* item) {
  if (axisTarget == nullptr) return;
  axisTarget->setText(QString::number(item->data().toInt() + 1) + " - " + WithoutAmpersands(item->text()));
  FSetup.XAxis = xAxisLink->text();
  FSetup.YAxis = yAxisLink->text();
  if (!FSetup.HasProfile()) return;
  PlotProfile();
}

// Axis links read "<column number> - <column name>"; the menu's column items hold their index.
void TModelPage::PopUpColumnMenu(TClickLabel* target) {
  axisTarget = target;
  bool numbered = false;
  // For "2 - Temperatura" chosen is 1. For kNoColumn, or any text without a leading number,
  // numbered stays false and no item is ticked.
  const int chosen = target->text().section(" - ", 0, 0).toInt(&numbered) - 1;
  // Unticking first, so that the group's one ticked item is always the one ticked last.
  for (QAction* item : columnMenu->actions()) item->setChecked(false);
  for (QAction* item : columnMenu->actions())
    if (numbered && item->isCheckable() && item->data().toInt() == chosen) item->setChecked(true);
  // popup() does not wait; the choice arrives later through the action's triggered signal.
  columnMenu->popup(QCursor::pos());
}

void TModelPage::onXAxisClicked() { PopUpColumnMenu(xAxisLink); }

void TModelPage::onYAxisClicked() { PopUpColumnMenu(yAxisLink); }

void TModelPage::onCompareToggled() {
  // The comparison line is shown exactly when its equation can be chosen.
  compareEquationBox->setEnabled(compareBox->isChecked());
  SetSeriesShown(chart, ComparisonSeries(), compareEquationBox->isEnabled());
}

// --- profile -------------------------------------------------------------------------------

bool TModelPage::ChooseProfile(int index, const QString& name) {
  // The choice, axes and mapping are reset before the source is looked up, so a failed choice, or
  // an index of -1 as used by ForgetProfileGone, leaves a page with no profile rather than half of
  // the old one.
  ClearColumnMenu(columnMenu);
  xAxisLink->setText(Tr("Models", kNoColumn));
  yAxisLink->setText(Tr("Models", kNoColumn));
  FSetup.ProfileId = -1;
  FSetup.ProfileName.clear();
  FSetup.XAxis = xAxisLink->text();
  FSetup.YAxis = yAxisLink->text();
  FSetup.Mapping.clear();
  ShowMapping();
  std::int64_t pid = -1;
  std::string paramsText;
  if (!FProfiles.SourceAt(index, pid, paramsText)) return false;
  const QString params = Q(paramsText);

  // Depth and click depth are both 1, so each top-level name of the source's list is one data
  // column.
  BuildColumnMenu(columnMenu, 1, 1, params);
  const QList<QAction*> items = columnMenu->actions();
  if (items.size() < 2) {
    // Fitting needs an X and a Y column.
    ClearColumnMenu(columnMenu);
    ShowProfileChoice(-1, QString());
    Host().ShowMessage(S(Tr("Models", "O perfil de dados '%1' tem só uma coluna. Escolha um perfil com pelo menos "
                                      "duas colunas: uma para o eixo X e outra para o eixo Y.")
                             .arg(name)));
    return false;
  }

  FSetup.ProfileId = pid;
  FSetup.ProfileName = name;
  ShowProfileChoice(pid, name);
  // The first column becomes X and the second Y by default.
  xAxisLink->setText("1 - " + WithoutAmpersands(items[0]->text()));
  yAxisLink->setText("2 - " + WithoutAmpersands(items[1]->text()));
  FSetup.XAxis = xAxisLink->text();
  FSetup.YAxis = yAxisLink->text();

  // Columns past the 25th have no default symbol: the user types one in, or the column stays
  // out of the model.
  const std::vector<std::string> symbols = DefaultSymbolsFor(static_cast<int>(items.size()));
  // Each column gets one mapping row, with its caption and the symbol proposed at the same
  // position.
  for (int j = 0; j < static_cast<int>(items.size()); ++j)
    FSetup.Mapping.push_back({WithoutAmpersands(items[j]->text()), Q(symbols[static_cast<size_t>(j)])});
  ShowMapping();
  FillWeightChoices();
  RefreshParameters();
  PlotProfile();
  return true;
}

// The axis indices come from the links' "n - name" texts. Points are appended, so the caller
// passes an empty vector. One non-numeric cell stops the whole read with a message giving its
// 1-based row and column; a row too short for the column is read as an empty cell.
bool TModelPage::ProfilePoints(std::int64_t pid, std::vector<TChartPoint>& points) {
  int xIndex = 0, yIndex = 0;
  if (!AxisColumnIndex(S(xAxisLink->text()), xIndex) || !AxisColumnIndex(S(yAxisLink->text()), yIndex)) {
    Host().ShowMessage(S(Tr("Models", "Escolha as colunas dos eixos X e Y.")));
    return false;
  }
  const TProfileData data = FStore.LoadProfileData(pid);
  const int columns = static_cast<int>(data.Columns.size());
  if (xIndex >= columns || yIndex >= columns) {
    Host().ShowMessage(S(Tr("Models", "O perfil de dados '%1' tem %2 colunas; os eixos indicam as colunas %3 e %4.")
                             .arg(Q(data.Name))
                             .arg(columns)
                             .arg(xIndex + 1)
                             .arg(yIndex + 1)));
    return false;
  }
  for (size_t r = 0; r < data.Rows.size(); ++r) {
    double xy[2] = {0, 0};
    const int cols[2] = {xIndex, yIndex};
    for (int k = 0; k < 2; ++k) {
      const size_t c = static_cast<size_t>(cols[k]);
      const std::string cell = c < data.Rows[r].size() ? data.Rows[r][c] : std::string();
      try {
        xy[k] = static_cast<double>(TextToReal(cell));
      } catch (const ConversionError&) {
        Host().ShowMessage(S(Tr("Models", "Valor não numérico no perfil de dados '%1', linha %2, coluna %3 (%4): '%5'")
                                 .arg(Q(data.Name))
                                 .arg(static_cast<qlonglong>(r) + 1)
                                 .arg(cols[k] + 1)
                                 .arg(Q(data.Columns[c]), Q(cell))));
        return false;
      }
    }
    points.push_back({xy[0], xy[1], ""});
  }
  return true;
}

// All series of both charts are emptied, and the comparison's residuals are hidden until a
// comparison fit draws them. ProfileRedrawn is called before the profile check, so a page also
// hears of a chart cleared with no profile.
void TModelPage::PlotProfile() {
  // The fit drawn goes with the other lines, and so does what was predicted from it.
  if (predictionPanel) predictionPanel->DropTarget();
  const int count = static_cast<int>(chart->chart()->series().size());
  for (int index = 0; index < count; ++index) ClearSeries(chart, index);
  RescaleAxes(chart);
  const QString xTitle = FSetup.HasProfile() ? AxisCaption(xAxisLink->text()) : QString();
  const QString yTitle = FSetup.HasProfile() ? AxisCaption(yAxisLink->text()) : QString();
  SetAxisTitles(chart, xTitle, yTitle);
  if (residualChart) {
    for (int index : {0, 1}) ClearSeries(residualChart, index);
    SetSeriesShown(residualChart, 1, false);
    SetAxisTitles(residualChart, xTitle, yTitle.isEmpty() ? QString() : Tr("Models", "Resíduo"));
    RescaleAxes(residualChart);
  }
  ProfileRedrawn();
  if (!FSetup.HasProfile()) return;
  std::vector<TChartPoint> points;
  if (!ProfilePoints(FSetup.ProfileId, points)) return;
  AddPoints(chart, 0, points);
  RescaleAxes(chart);
  // The residual chart takes the fit chart's X axis, so residuals line up under their data points.
  if (residualChart) MatchXAxis(chart, residualChart);
}

// --- fitting -------------------------------------------------------------------------------

void TModelPage::RefreshParameters() {
  // An empty equation empties the table. An equation that TableNames cannot read leaves the table
  // as it was, so a typing pause does not lose the names.
  if (parameterTable == nullptr) return;
  if (FSetup.Equation.trimmed().isEmpty()) {
    parameterTable->ShowNames({});
    return;
  }
  if (const auto names = FFitter.TableNames(FSetup.Equation, FSetup.Mapping))
    parameterTable->ShowNames(*names, TModelFitter::IsDifferential(FSetup.Equation));
}

// The library's stored table is loaded first, and the refresh then fits its names to the current
// equation and mapping.
void TModelPage::LoadLibraryParameters(std::int64_t equationId) {
  if (parameterTable == nullptr) return;
  parameterTable->LoadStored(FLibrary.Parameters(equationId));
  RefreshParameters();
}

// FSetup is replaced before the links are reset and copied into it. The weight combo is put on
// "none" before FillWeightChoices, so no earlier column can be chosen again.
void TModelPage::StartOver() {
  ClearColumnMenu(columnMenu);
  FSetup = TModelSetup();
  xAxisLink->setText(Tr("Models", kNoColumn));
  yAxisLink->setText(Tr("Models", kNoColumn));
  FSetup.XAxis = xAxisLink->text();
  FSetup.YAxis = yAxisLink->text();
  ShowProfileChoice(-1, QString());
  ShowMapping();
  if (parameterTable) parameterTable->Reset();
  if (weightBox) weightBox->setCurrentIndex(0);
  FillWeightChoices();
  PlotProfile();
}

// The predictions were made from the fit lines, so they go with them.
void TModelPage::DropFitLines() {
  if (predictionPanel) predictionPanel->DropTarget();
  ClearFitLines(chart, residualChart, ModelSeries(), ComparisonSeries());
}

// A search is a fit with target.SearchOnly; FitSetup then puts the starts found into the table
// instead of reporting.
void TModelPage::onSearchStartClicked() {
  if (PrepareFit()) FitSetup(true);
}

// The table is refreshed before Problem() is asked, so the check and the parameters taken are
// those of the current equation and mapping. A problem is shown and stops the fit before anything
// in the set-up changes.
bool TModelPage::TakeFitSettings() {
  RefreshParameters();
  if (parameterTable) {
    if (const std::string problem = parameterTable->Problem(); !problem.empty()) {
      Host().ShowError(problem);
      return false;
    }
    FSetup.Parameters = parameterTable->Parameters();
    FSetup.KnownParameters = parameterTable->KnownNames();
  }
  ReadWeightChoice();
  return true;
}

// A search never compares. The comparison's equation and table are fetched from the library by the
// combo's index, which relies on FillEquationNames listing the library in its own order.
void TModelPage::FitSetup(bool searchStart) {
  if (!TakeFitSettings()) return;
  TFitTarget target;
  target.Chart = chart;
  target.ResidualChart = residualChart;
  target.ModelSeries = ModelSeries();
  target.ComparisonSeries = ComparisonSeries();
  target.SearchOnly = searchStart;
  target.Compare = !searchStart && compareBox->isChecked() && compareEquationBox->currentIndex() >= 0;
  if (target.Compare) {
    target.CompareEquation = FLibrary.EquationAt(compareEquationBox->currentIndex());
    target.CompareParameters = FLibrary.ParametersAt(compareEquationBox->currentIndex());
    target.CompareEquationName = compareEquationBox->currentText();
  }
  FSetup.EquationName = EquationName();
  const bool fitted = FFitter.Fit(FSetup, target);
  if (searchStart) {
    // Only a search that ended with a result changes the table; a cancelled or failed search
    // leaves the starts typed in.
    if (fitted) TakeFoundStart(FFitter.LastSearchResult().ParamNames, FFitter.LastSearchResult().Start);
    return;
  }
  if (predictionPanel) {
    // A fit that cleared the chart's model line took the old fit away from the predictions.
    const QXYSeries* model = SeriesAt(chart, ModelSeries());
    // A failed fit that returned before clearing the chart keeps the old predictions, because its
    // model line is still drawn.
    if (fitted)
      PredictFrom(FFitter.LastSource());
    else if (model != nullptr && model->count() == 0)
      predictionPanel->DropTarget();
  }
  if (!fitted) return;
  // The report page is asked for only after a fit that wrote a report.
  emit reportRequested();
}

// Names and starts are paired by position up to the shorter list, and fixed parameters keep their
// own value. For names {a, b}, starts {1.5, 0.2} and b fixed, only a is set, and the message lists
// "a = 1.5".
void TModelPage::TakeFoundStart(const std::vector<std::string>& names, const std::vector<double>& starts) {
  if (parameterTable == nullptr) return;
  std::set<std::string> fixed;
  for (const EquationParameter& p : FSetup.Parameters)
    if (p.Fixed) fixed.insert(p.Name);
  QStringList filled;
  for (size_t k = 0; k < names.size() && k < starts.size(); ++k) {
    if (fixed.count(names[k])) continue;
    parameterTable->SetStart(names[k], starts[k]);
    filled << QString("%1 = %2").arg(Q(names[k]), Q(RealToText(starts[k])));
  }
  Host().ShowMessage((filled.isEmpty() ? Tr("Models", Texts::NoStartFilled).arg(fitLink->text())
                                       : Tr("Models", Texts::StartFound).arg(filled.join(", "), fitLink->text()))
                         .toStdString());
}

// --- predictions ---------------------------------------------------------------------------

TPredictionPanel* TModelPage::PredictionBlock(const char* name, bool profileChoice) {
  // The panel draws on the fit chart and the residual chart, so AddChart must have run first. With
  // a profile choice, its source names follow the catalogue's sourcesChanged signal.
  predictionPanel = new TPredictionPanel(name, chart, residualChart, Host(), profileChoice, Content());
  if (profileChoice) {
    predictionPanel->SetSourceNames(FProfiles.Sources());
    connect(&FProfiles, &TProfileCatalog::sourcesChanged, predictionPanel,
            [this] { predictionPanel->SetSourceNames(FProfiles.Sources()); });
  }
  return predictionPanel;
}

namespace {

// The lowest and highest of the finite values; (0, 1) when there are none.
std::pair<double, double> Range(const std::vector<double>& values) {
  // Non-finite values are ignored: {3, NaN, -1} gives (-1, 3), a single 5 gives (5, 5), and an
  // empty list or one with no finite value gives (0, 1).
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (double v : values)
    if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
  return std::isfinite(low) ? std::make_pair(low, high) : std::make_pair(0.0, 1.0);
}

}  // namespace

std::function<std::optional<TDynamicProfileRequest>(int, std::string&)> TModelPage::OtherProfileLoader(
    const std::string& profileEquation, const std::vector<std::string>& symbols) {
  // The equation and symbols are copied into the loader, and the profile is looked up by index
  // only when the prediction asks. The loader also holds this page, so it must not outlive the
  // page.
  return [this, profileEquation, symbols](int index, std::string& error) -> std::optional<TDynamicProfileRequest> {
    std::int64_t pid = -1;
    std::string params;
    if (!FProfiles.SourceAt(index, pid, params)) {
      error = S(Tr("Models", "O perfil dinâmico escolhido para a previsão não está mais na lista."));
      return std::nullopt;
    }
    const TProfileData profile = FStore.LoadProfileData(pid);
    TDynamicProfileRequest request;
    // The loaded profile's columns and rows become the dynamic profile's data table unchanged.
    request.Data = TDataTable{profile.Columns, profile.Rows};
    request.ProfileEquation = profileEquation;
    request.Symbols = symbols;
    return request;
  };
}

void TModelPage::PredictFrom(const TPredictionSource& source) {
  if (predictionPanel == nullptr) return;
  TPredictionTarget target;
  // The source is copied into the closure, so a later fit does not change what this target
  // predicts from.
  target.Predict = [this, source](const TPredictionRequest& request) { return FFitter.Predict(source, request); };
  // The profile name is taken from the set-up as it is now, which is the one just fitted when
  // FitSetup calls this.
  target.Source = {{Tr("Report", "Perfil"), FSetup.ProfileName},
                   {Tr("Report", "Equação"), QString::fromStdString(source.Fit.Equation)}};
  target.Differential = source.Fit.IsDifferential;
  // The span offered first is that of the fitted x: a differential model's time is its first column.
  int column = source.Request.XColumn;
  if (!source.Request.XAxisCaption.empty()) AxisColumnIndex(source.Request.XAxisCaption, column);
  if (source.Fit.IsDifferential) column = 0;
  std::vector<double> xs;
  for (const std::vector<std::string>& row : source.Request.Data.Rows) {
    // Rows too short for the column and cells that do not read as numbers are skipped, so the
    // offered span covers only the readable x values.
    if (column < 0 || static_cast<size_t>(column) >= row.size()) continue;
    try {
      xs.push_back(static_cast<double>(TextToReal(row[static_cast<size_t>(column)])));
    } catch (const ConversionError&) {
    }
  }
  std::tie(target.DataFrom, target.DataTo) = Range(xs);
  // Another profile is rated by the fit's own profile equation, so only a fit that had one can take it.
  if (source.Fit.IsDifferential && !source.ProfileEquation.empty())
    target.OtherProfile = OtherProfileLoader(source.ProfileEquation, source.Request.Symbols);
  predictionPanel->SetTarget(std::move(target));
}

void TModelPage::PredictFromGlobal(const TGlobalFitRequest& fit, const TGlobalFitReport& report, int dataset,
                                   const std::vector<std::int64_t>& storedIds) {
  if (predictionPanel == nullptr) return;
  // A dataset outside the report takes the old target away rather than leaving one that predicts
  // from the wrong fit.
  if (dataset < 0 || static_cast<size_t>(dataset) >= report.Datasets.size()) {
    predictionPanel->DropTarget();
    return;
  }
  TPredictionTarget target;
  // The fit and report are copied into the closure, so a later global fit does not change this
  // target.
  target.Predict = [this, fit, report, dataset](const TPredictionRequest& request) {
    return FFitter.PredictGlobal(fit, report, dataset, request);
  };
  if (report.Datasets.size() > 1) {
    // Each dataset is named by the fit's own name where the fit lists it, otherwise by its 1-based
    // number.
    for (size_t d = 0; d < report.Datasets.size(); ++d)
      target.Datasets.push_back(d < fit.Datasets.size() ? fit.Datasets[d].Name : std::to_string(d + 1));
    target.Dataset = dataset;
    target.PredictDataset = [this, fit, report, storedIds](int chosen, const TPredictionRequest& request) {
      TPredictionResult refused;
      // A choice outside the report or the request is refused with a message, and nothing is
      // predicted.
      if (chosen < 0 || static_cast<size_t>(chosen) >= report.Datasets.size() || static_cast<size_t>(chosen) >= fit.Datasets.size()) {
        refused.Error = S(Tr("Models", "O conjunto de dados %1 não está no ajuste global: nada foi previsto.").arg(chosen + 1));
        return refused;
      }
      const std::string& name = fit.Datasets[static_cast<size_t>(chosen)].Name;
      // The check runs only for datasets that have a stored id. The profile counts as present when
      // any listed item's leading id reads as that stored id; otherwise the choice is refused.
      if (static_cast<size_t>(chosen) < storedIds.size()) {
        bool stored = false;
        for (const std::string& item : FProfiles.Items())
          stored = stored || StoredIdFromText(item.substr(0, item.find('|'))) == storedIds[static_cast<size_t>(chosen)];
        if (!stored) {
          refused.Error = S(Tr("Models", "O conjunto de dados '%1' não existe mais: foi apagado depois do ajuste global. "
                                         "Nada foi previsto; refaça o ajuste global.")
                                .arg(QString::fromStdString(name)));
          return refused;
        }
      }
      return FFitter.PredictGlobal(fit, report, chosen, request);
    };
  }
  // The dataset's name appears in the source table only when there is one dataset; with several,
  // the dataset choice names it.
  target.Source = {{Tr("Report", "Equação"), QString::fromStdString(fit.Equation)}};
  if (report.Datasets.size() == 1 && !fit.Datasets.empty())
    target.Source.insert(target.Source.begin(), {Tr("Report", "Conjunto de dados"), QString::fromStdString(fit.Datasets[0].Name)});
  target.Differential = report.IsDifferential;
  // The span offered first is that of the chosen dataset's x values, through Range, so non-finite
  // values are left out.
  std::tie(target.DataFrom, target.DataTo) = Range(report.Datasets[static_cast<size_t>(dataset)].X);
  if (report.IsDifferential && !fit.ProfileEquation.empty())
    target.OtherProfile = OtherProfileLoader(fit.ProfileEquation, fit.Symbols);
  predictionPanel->SetTarget(std::move(target));
}
