// The primary models page.
#include "primarymodelspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include <algorithm>

#include "charts.h"
#include "clicklabel.h"
#include "equationlibrary.h"
#include "datastore.h"
#include "listdrawing.h"
#include "parametertable.h"
#include "predictionpanel.h"
#include "profilecatalog.h"
#include "uihost.h"
#include "translations.h"

namespace {

// The texts of the batch.
namespace BatchTexts {
// Each batch text is only marked here for extraction; it is translated where it is used, through
// Tr with the same "Batch" context. That is why ShowBatch can redraw the table in a new language
// from the same constants.
const char* const Link = QT_TRANSLATE_NOOP("Batch", "Ajustar em lote");
const char* const LinkHint = QT_TRANSLATE_NOOP("Batch", "Ajusta a equação, com a tabela de parâmetros e os pesos, a cada perfil selecionado na lista "
    "(Ctrl+clique ou Shift+clique seleciona vários)");
const char* const Heading = QT_TRANSLATE_NOOP("Batch", "Resultados do lote");
const char* const Open = QT_TRANSLATE_NOOP("Batch", "Abrir perfil");
const char* const OpenHint = QT_TRANSLATE_NOOP("Batch", "Mostra o gráfico e o relatório do perfil da linha escolhida (ou clique duas vezes na linha)");
const char* const Save = QT_TRANSLATE_NOOP("Batch", "Salvar resultados como perfil");
const char* const SaveHint = QT_TRANSLATE_NOOP("Batch", "Grava a tabela como um novo perfil de dados: uma linha por perfil ajustado, com o id do perfil, cada "
    "parâmetro e seu erro padrão");
const char* const Close = QT_TRANSLATE_NOOP("Batch", "Fechar");
const char* const NoProfiles = QT_TRANSLATE_NOOP("Batch", "Selecione na lista os perfis do lote (Ctrl+clique ou Shift+clique seleciona vários).");
const char* const NoEquation = QT_TRANSLATE_NOOP("Batch", "Selecione uma equação");
const char* const ProfileColumn = QT_TRANSLATE_NOOP("Batch", "Perfil");
const char* const IdColumn = QT_TRANSLATE_NOOP("Batch", "Id");
// The standard errors are named as the columns of a saved results profile, the same in every language.
const char* const StdErrorColumn = "EP %1";
const char* const StateColumn = QT_TRANSLATE_NOOP("Batch", "Situação");
const char* const Converged = QT_TRANSLATE_NOOP("Batch", "Convergiu");
const char* const NotConverged = QT_TRANSLATE_NOOP("Batch", "Não convergiu");
const char* const WarningsPrefix = QT_TRANSLATE_NOOP("Batch", "Avisos: ");
const char* const FailedPrefix = QT_TRANSLATE_NOOP("Batch", "Falhou: ");
const char* const Cancelled = QT_TRANSLATE_NOOP("Batch", "Cancelado");
const char* const Fixed = QT_TRANSLATE_NOOP("Batch", "fixo");
// %1 and %2 take the lower and upper bounds. ShowBatch sets this as the tooltip of a parameter
// value that was fitted rather than fixed.
const char* const Interval = QT_TRANSLATE_NOOP("Batch", "IC 95%: [%1; %2]");
const char* const NoInterval = QT_TRANSLATE_NOOP("Batch", "Sem intervalo de confiança");
// ShowBatch fills the four arguments in this order: row count, fitted rows, rows with warnings,
// failed rows.
const char* const Summary = QT_TRANSLATE_NOOP("Batch", "%1 perfis: %2 ajustados, %3 com avisos, %4 sem resultado");
const char* const SummaryCancelled = QT_TRANSLATE_NOOP("Batch", " (lote cancelado)");
const char* const NoRow = QT_TRANSLATE_NOOP("Batch", "Escolha uma linha da tabela de resultados.");
const char* const ProfileGone = QT_TRANSLATE_NOOP("Batch", "O perfil de dados '%1' (id %2) não está mais na lista de perfis.");
const char* const NothingToSave = QT_TRANSLATE_NOOP("Batch", "Nenhum perfil do lote foi ajustado: não há resultados para salvar.");
const char* const NoBatch = QT_TRANSLATE_NOOP("Batch", "Ajuste um lote antes de salvar os resultados.");
const char* const SaveCaption = QT_TRANSLATE_NOOP("Batch", "Salvar resultados como perfil");
const char* const SavePrompt = QT_TRANSLATE_NOOP("Batch", "Nome do novo perfil de dados:");
// %1 takes the batch's equation name. onSaveBatchClicked offers the result as the editable default
// name.
const char* const DefaultName = QT_TRANSLATE_NOOP("Batch", "Lote - %1");
const char* const Saved = QT_TRANSLATE_NOOP("Batch", "Os resultados foram salvos como o perfil de dados '%1' (id %2). Na entrada de dados acrescente a ele uma "
    "coluna, por exemplo a temperatura de cada perfil, e ajuste-o nas páginas de modelos.");
}  // namespace BatchTexts

// Six significant digits in 'g' form: 0.000123456789 shows as 0.000123457, and 1234567 shows as
// 1.23457e+06.
QString Number(double value) { return QString::number(value, 'g', 6); }

// Puts "; " only between texts, never before the first one. {"a", "b"} gives "a; b", and an empty
// vector gives an empty string.
QString Join(const std::vector<std::string>& texts) {
  QString out;
  for (const std::string& text : texts) out += (out.isEmpty() ? "" : "; ") + QString::fromStdString(text);
  return out;
}

// Leaving out Qt::ItemIsEditable makes every cell read-only by itself, alongside the table's
// NoEditTriggers. The caller hands the new item to setItem, and the table takes ownership of it.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// What the state column says of a row, and whether the row is marked.
enum class TRowMark { None, Warning, Failed };
// Returns the text and sets mark through the out parameter, so ShowBatch can colour and count a
// row in one pass. For an Ok row, no convergence is a warning, with any warnings appended after ":
// ". A converged row that has warnings is also a warning, and only a clean converged row is
// unmarked. Cancelled rows are failed and show their own message when there is one. Every other
// status is failed and shows the prefix followed by the message, which can be empty.
QString StateText(const TBatchRow& row, TRowMark& mark) {
  mark = TRowMark::None;
  switch (row.Status) {
    case TFitStatus::Ok:
      if (!row.Converged) {
        mark = TRowMark::Warning;
        return Tr("Batch", BatchTexts::NotConverged) + (row.Warnings.empty() ? "" : ": " + Join(row.Warnings));
      }
      if (!row.Warnings.empty()) {
        mark = TRowMark::Warning;
        return Tr("Batch", BatchTexts::WarningsPrefix) + Join(row.Warnings);
      }
      return Tr("Batch", BatchTexts::Converged);
    case TFitStatus::Cancelled:
      mark = TRowMark::Failed;
      return row.Message.empty() ? Tr("Batch", BatchTexts::Cancelled) : QString::fromStdString(row.Message);
    default:
      mark = TRowMark::Failed;
      return Tr("Batch", BatchTexts::FailedPrefix) + QString::fromStdString(row.Message);
  }
}

}  // namespace

// Builds two columns. The left one holds the profile list, the equation list, the chosen equation
// and the parameter block. The right one holds the title, the axes, the comparison chart, the
// prediction block and the hidden batch panel. runRow and fitLink are not created in this
// constructor, so the calls above must already have set them up.
TPrimaryModelsPage::TPrimaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent)
    : TModelPage("ScrollBox6", QSize(1100, 700), context, parent) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  QWidget* leftBox = nullptr;
  QVBoxLayout* left =
      ProfileColumn(leftBox, "ListBox3", profileList, "Label22", profileNameLabel, "Data02ID", profileIdLabel);
  left->addSpacing(6);
  equationHeading = NewLabel("Label61", Tr("Models", "Equações"), leftBox);
  equationHeading->setProperty("heading", true);
  left->addWidget(equationHeading);
  equationList = NewItemList("Eq02", leftBox);
  left->addWidget(equationList, 1);
  auto* equation = new QHBoxLayout();
  equation->addWidget(new QLabel(Tr("Models", "Equação:"), leftBox));
  equationNameLabel = NewLabel("EqNome2", "--", leftBox);
  equationIdLabel = NewLabel("EqID2", "--", leftBox);
  // The hidden id label is the page's record of the chosen equation, and "--" means none.
  // PrepareFit, onBatchClicked and onLibraryChanged all test for that text.
  equationIdLabel->setVisible(false);
  equation->addWidget(equationNameLabel, 1);
  equation->addWidget(equationIdLabel);
  left->addLayout(equation);
  left->addSpacing(6);
  left->addWidget(ParameterBlock("ParamTable2", "SearchStart2"));
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  right->addWidget(Title(Tr("Models", "Modelos Primários"), content));
  right->addLayout(AxisRow("Label59", "Label60", content));
  AddComparisonChart(right, "Chart1", "CheckBox3", "ComboBox5", "Label63", "Label68");
  batchLink = NewLink("BatchFit", Tr("Batch", BatchTexts::Link), content);
  batchLink->setToolTip(Tr("Batch", BatchTexts::LinkHint));
  MakeLinkLabel(batchLink);
  // Both inserts look up fitLink's index at the moment of the call. The batch link goes in front
  // of the fit link, which moves it one place right. The spacing is then inserted at that new
  // index, so it lands between the two links.
  runRow->insertWidget(runRow->indexOf(fitLink), batchLink);
  runRow->insertSpacing(runRow->indexOf(fitLink), 20);
  right->addWidget(PredictionBlock("Prediction2", false));
  batchPanel = BuildBatchPanel(content);
  right->addWidget(batchPanel);
  page->addLayout(right, 1);

  profileList->setItemDelegate(new TProfileItemDelegate(theme, 50, profileList));
  equationList->setItemDelegate(new TEquationItemDelegate(theme, 34, equationList));
  SetOwnerDrawn(profileList);
  SetOwnerDrawn(equationList);
  // Several profiles can be selected for a batch; a double click still chooses the one shown.
  profileList->setSelectionMode(QAbstractItemView::ExtendedSelection);

  OnClick(fitLink, [this] { onFitClicked(); });
  OnClick(batchLink, [this] { onBatchClicked(); });
  connect(profileList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onProfileDoubleClicked(); }); });
  connect(equationList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onEquationDoubleClicked(); }); });
  connect(compareBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onCompareToggled(); }); });
  // The catalog and library signals refill the lists whenever stored data is read again, including
  // after a batch is saved as a profile.
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TPrimaryModelsPage::onProfilesChanged);
  connect(&FLibrary, &TEquationLibrary::changed, this, &TPrimaryModelsPage::onLibraryChanged);
}

// The refilled list has nothing chosen: neither has the page.
// The lists read again: what the page chose stays while it is stored.
void TPrimaryModelsPage::onProfilesChanged() {
  FillProfileList(profileList);
  ForgetProfileGone();
}

// Refills both equation lists, then keeps the chosen equation only while its id is still in the
// library. Otherwise it clears the labels, the setup's equation and the parameter table, so that a
// removed equation cannot be fitted. With nothing chosen ("--"), it returns right after the
// refill.
void TPrimaryModelsPage::onLibraryChanged() {
  FillEquationList(equationList);
  FillEquationNames(compareEquationBox);
  if (equationIdLabel->text() == "--" || FLibrary.IndexOf(StoredIdFromText(equationIdLabel->text().toStdString())) >= 0)
    return;
  equationIdLabel->setText("--");
  equationNameLabel->setText("--");
  FSetup.Equation.clear();
  parameterTable->Reset();
}

void TPrimaryModelsPage::ShowProfileChoice(std::int64_t pid, const QString& name) {
  // A negative id means no profile: both labels show "--" and the name is ignored.
  profileIdLabel->setText(pid < 0 ? QString("--") : QString::number(pid));
  profileNameLabel->setText(pid < 0 ? QString("--") : name);
}

void TPrimaryModelsPage::onProfileDoubleClicked() {
  // With no selected row, SelectedRow gives a negative row. An empty name is then passed along
  // with it, and no list item is read.
  const int row = SelectedRow(profileList);
  ChooseProfile(row, row < 0 ? QString() : ProfileItemName(profileList->item(row)->text()));
}

void TPrimaryModelsPage::onEquationDoubleClicked() {
  QListWidgetItem* item = equationList->currentItem();
  // The current item can exist while unselected, for example after a Ctrl+click that deselects it.
  // In that case nothing is chosen.
  if (item == nullptr || !item->isSelected()) return;
  // The item text is split into id, name and equation text. The setup keeps the text, the labels
  // show the id and name, and the stored parameters for that id are loaded.
  const TEquationItemParts parts = SplitEquationItem(item->text());
  FSetup.Equation = parts.Text;
  equationIdLabel->setText(parts.Id);
  equationNameLabel->setText(parts.Name);
  LoadLibraryParameters(StoredIdFromText(parts.Id.toStdString()));
}

QString TPrimaryModelsPage::EquationName() const {
  // Maps the "--" placeholder to an empty string, so callers see no equation rather than the
  // placeholder text.
  return equationNameLabel->text() == "--" ? QString() : equationNameLabel->text();
}

void TPrimaryModelsPage::StartOver() {
  // After the base reset, drops the batch as the Close link does, and clears the equation labels
  // so PrepareFit asks for an equation again.
  TModelPage::StartOver();
  // The rows name profiles of the database that was in use.
  batchPanel->setVisible(false);
  residualChart->setVisible(true);
  FBatch.reset();
  equationIdLabel->setText("--");
  equationNameLabel->setText("--");
}

void TPrimaryModelsPage::onFitClicked() {
  if (PrepareFit()) FitSetup();
}

// Checks the profile first and then the equation. Only the first missing choice is reported.
bool TPrimaryModelsPage::PrepareFit() {
  if (!FSetup.HasProfile()) {
    Host().ShowMessage(Tr("Models", "Selecione um perfil de dados").toStdString());
    return false;
  }
  if (equationIdLabel->text() == "--") {
    Host().ShowMessage(Tr("Models", "Selecione uma equação").toStdString());
    return false;
  }
  return true;
}

// --- batch ---------------------------------------------------------------------------------


QColor TPrimaryModelsPage::WarningRowColour() { return QColor(255, 236, 179); }

// The two static colours are shared by every marked row. Warning rows use a light yellow and
// failed rows a light red.
QColor TPrimaryModelsPage::FailedRowColour() { return QColor(255, 205, 210); }

// The header holds the heading, a stretch, then three links, each preceded by 16 px of spacing.
// The table selects one whole row and cannot be edited. The panel starts hidden until ShowBatch
// shows it.
QWidget* TPrimaryModelsPage::BuildBatchPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName("BatchPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(2);
  auto* header = new QHBoxLayout();
  header->addWidget(::Heading(Tr("Batch", BatchTexts::Heading), panel));
  header->addStretch(1);
  openBatchRowLink = NewLink("BatchOpen", Tr("Batch", BatchTexts::Open), panel);
  openBatchRowLink->setToolTip(Tr("Batch", BatchTexts::OpenHint));
  saveBatchLink = NewLink("BatchSave", Tr("Batch", BatchTexts::Save), panel);
  saveBatchLink->setToolTip(Tr("Batch", BatchTexts::SaveHint));
  closeBatchLink = NewLink("BatchClose", Tr("Batch", BatchTexts::Close), panel);
  for (TClickLabel* link : {openBatchRowLink, saveBatchLink, closeBatchLink}) {
    MakeLinkLabel(link);
    header->addSpacing(16);
    header->addWidget(link);
  }
  column->addLayout(header);
  batchTable = new QTableWidget(panel);
  batchTable->setObjectName("BatchTable");
  batchTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  batchTable->setSelectionMode(QAbstractItemView::SingleSelection);
  batchTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  batchTable->setAlternatingRowColors(false);
  batchTable->setWordWrap(false);
  batchTable->verticalHeader()->setDefaultSectionSize(24);
  batchTable->verticalHeader()->setVisible(false);
  // The last column stretches to fill the width; ShowBatch caps the width of every other column.
  batchTable->horizontalHeader()->setStretchLastSection(true);
  batchTable->setMinimumSize(200, 150);
  column->addWidget(batchTable, 1);
  batchSummary = NewLabel("BatchSummary", QString(), panel);
  column->addWidget(batchSummary);
  panel->setVisible(false);

  OnClick(openBatchRowLink, [this] {
    // currentRow can still point at a row while no item is selected, so both conditions are
    // checked before a row is opened.
    if (batchTable->currentRow() < 0 || batchTable->selectedItems().isEmpty()) {
      Host().ShowMessage(Tr("Batch", BatchTexts::NoRow).toStdString());
      return;
    }
    onBatchRowOpened(batchTable->currentRow());
  });
  OnClick(saveBatchLink, [this] { onSaveBatchClicked(); });
  // Dropping FBatch here means saving reports NoBatch afterwards, and a language change no longer
  // redraws the table.
  OnClick(closeBatchLink, [this] {
    batchPanel->setVisible(false);
    residualChart->setVisible(true);
    FBatch.reset();
  });
  // A double click passes its row straight through; onBatchRowOpened itself rejects rows outside
  // the batch.
  connect(batchTable, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { RunAction([this, row] { onBatchRowOpened(row); }); });
  return panel;
}

// Params holds flat pairs of id text and params text, so the id of source i sits at entry 2i. For
// {"7", p, "12", q} and pid 12, k is 2 and the result is 1. The match is by exact text against
// std::to_string(pid). The bound k + 1 < size ignores an unpaired last entry.
int TPrimaryModelsPage::SourceIndexOf(std::int64_t pid) const {
  const std::vector<std::string>& params = FProfiles.Params();
  for (size_t k = 0; k + 1 < params.size(); k += 2)
    if (params[k] == std::to_string(pid)) return static_cast<int>(k / 2);
  return -1;
}

void TPrimaryModelsPage::onBatchClicked() {
  // Collects every selected profile in list order. The id comes from the text before the first
  // '|', and the name comes from ProfileItemName.
  std::vector<TModelFitter::TBatchChoice> chosen;
  for (int i = 0; i < profileList->count(); ++i) {
    const QListWidgetItem* item = profileList->item(i);
    if (!item->isSelected()) continue;
    chosen.push_back({StoredIdFromText(item->text().section('|', 0, 0).toStdString()),
                      ProfileItemName(item->text()).toStdString()});
  }
  if (chosen.empty()) {
    Host().ShowMessage(Tr("Batch", BatchTexts::NoProfiles).toStdString());
    return;
  }
  if (equationIdLabel->text() == "--") {
    Host().ShowMessage(Tr("Batch", BatchTexts::NoEquation).toStdString());
    return;
  }
  // The axes and the mapping come from the profile the page shows; with none, from the first one
  // of the batch.
  if (!FSetup.HasProfile() && !ChooseProfile(SourceIndexOf(chosen.front().Id), QString::fromStdString(chosen.front().Name)))
    return;
  if (!TakeFitSettings()) return;
  // A nullopt result leaves everything unchanged, including any batch already shown.
  std::optional<TBatchResult> result = FFitter.FitBatch(FSetup, chosen);
  if (!result) return;
  // Snapshots the setup, the per-row requests and the equation labels right after the fit. A row
  // opened later then uses the batch's settings even if the page's choices have changed since.
  FBatchSetup = FSetup;
  FBatchRequests = FFitter.LastBatchRequests();
  FBatchEquationName = equationNameLabel->text();
  FBatchEquationId = equationIdLabel->text();
  // ShowBatch reads the result through the optional before it is moved into FBatch.
  ShowBatch(*result);
  FBatch = std::move(result);
}

void TPrimaryModelsPage::ShowBatch(const TBatchResult& result) {
  // The parameter columns follow the first row with values: every row fits the same equation.
  std::vector<std::string> names;
  // When no row is Ok, names stays empty and the table shows only the fixed columns.
  for (const TBatchRow& row : result.Rows)
    if (row.Status == TFitStatus::Ok) {
      names = row.ParamNames;
      break;
    }
  // The state comes right after the profile, where a marked row says at once what went wrong.
  QStringList headers{Tr("Batch", BatchTexts::ProfileColumn), Tr("Batch", BatchTexts::IdColumn),
                      Tr("Batch", BatchTexts::StateColumn)};
  for (const std::string& name : names)
    headers << QString::fromStdString(name) << QString::fromUtf8(BatchTexts::StdErrorColumn).arg(QString::fromStdString(name));
  // Column order is Profile, Id, State, then a value and standard-error pair for each parameter,
  // then R², RMSE and AICc. Two parameters give 3 + 4 + 3 = 10 columns.
  headers << QString::fromUtf8("R²") << "RMSE" << "AICc";
  // clear() drops the old items and headers, so a redraw on a language change starts from an empty
  // table.
  batchTable->clear();
  batchTable->setColumnCount(static_cast<int>(headers.size()));
  batchTable->setHorizontalHeaderLabels(headers);
  batchTable->setRowCount(static_cast<int>(result.Rows.size()));
  int fitted = 0, warned = 0, failed = 0;
  for (int r = 0; r < static_cast<int>(result.Rows.size()); ++r) {
    const TBatchRow& row = result.Rows[static_cast<size_t>(r)];
    int c = 0;
    batchTable->setItem(r, c++, ReadOnlyItem(QString::fromStdString(row.Name)));
    batchTable->setItem(r, c++, ReadOnlyItem(QString::number(row.Id)));
    TRowMark mark = TRowMark::None;
    QTableWidgetItem* state = ReadOnlyItem(StateText(row, mark));
    state->setToolTip(state->text());
    batchTable->setItem(r, c++, state);
    for (const std::string& name : names) {
      // Parameters are matched by name rather than position, so a row that lists them in another
      // order still fills the right columns. A name the row lacks leaves both cells empty, and k
      // is read only when the name is found.
      const auto at = std::find(row.ParamNames.begin(), row.ParamNames.end(), name);
      const size_t k = static_cast<size_t>(at - row.ParamNames.begin());
      QTableWidgetItem* value = ReadOnlyItem(at == row.ParamNames.end() ? QString() : Number(row.ParamValues[k]));
      QTableWidgetItem* error = ReadOnlyItem(QString());
      if (at != row.ParamNames.end()) {
        // A fixed parameter shows the fixed word in its error cell and gets no interval tooltip.
        if (row.ParamFixed[k]) {
          error->setText(Tr("Batch", BatchTexts::Fixed));
        } else {
          if (row.StdError[k]) error->setText(Number(*row.StdError[k]));
          value->setToolTip(row.Ci95[k] ? Tr("Batch", BatchTexts::Interval)
                                               .arg(Number(row.Ci95[k]->first), Number(row.Ci95[k]->second))
                                        : Tr("Batch", BatchTexts::NoInterval));
        }
      }
      batchTable->setItem(r, c++, value);
      batchTable->setItem(r, c++, error);
    }
    // A missing figure leaves an empty cell.
    for (const std::optional<double>& figure : {row.R2, row.Rmse, row.Aicc})
      batchTable->setItem(r, c++, ReadOnlyItem(figure ? Number(*figure) : QString()));
    // fitted counts every Ok row, including warned ones, so the counts overlap. For example, 5
    // rows where 3 are Ok (one of them unconverged) and 2 failed give 5, 3, 1, 2.
    if (row.Status == TFitStatus::Ok) ++fitted;
    if (mark == TRowMark::Warning) ++warned;
    if (mark == TRowMark::Failed) ++failed;
    // By this point every column of row r has an item, so item(r, k) is never null in the
    // colouring loop.
    if (mark != TRowMark::None)
      for (int k = 0; k < batchTable->columnCount(); ++k)
        batchTable->item(r, k)->setBackground(mark == TRowMark::Warning ? WarningRowColour() : FailedRowColour());
  }
  batchTable->resizeColumnsToContents();
  // Each column is sized to its contents, then every column but the last is capped at 180 px,
  // since the last one stretches.
  for (int k = 0; k + 1 < batchTable->columnCount(); ++k)
    batchTable->setColumnWidth(k, std::min(batchTable->columnWidth(k), 180));
  batchSummary->setText(Tr("Batch", BatchTexts::Summary)
                            .arg(result.Rows.size())
                            .arg(fitted)
                            .arg(warned)
                            .arg(failed) +
                        (result.Cancelled ? Tr("Batch", BatchTexts::SummaryCancelled) : QString()));
  // The residual chart gives its room to the table while it is shown, so that the page keeps its
  // designed size; the residuals of an opened row are on its report.
  residualChart->setVisible(false);
  batchPanel->setVisible(true);
}

void TPrimaryModelsPage::changeEvent(QEvent* event) {
  TModelPage::changeEvent(event);
  // The results table's headers, state words and summary are drawn again in the new language.
  if (event->type() == QEvent::LanguageChange && FBatch) {
    // ShowBatch clears the table, so the current row is read before the redraw and selected again
    // afterwards.
    const int row = batchTable->currentRow();
    ShowBatch(*FBatch);
    if (row >= 0) batchTable->selectRow(row);
  }
}

void TPrimaryModelsPage::onBatchRowOpened(int row) {
  // Does nothing when there is no batch or the row lies outside it.
  if (!FBatch || row < 0 || row >= static_cast<int>(FBatch->Rows.size())) return;
  const TBatchRow& line = FBatch->Rows[static_cast<size_t>(row)];
  // The profile is looked up by id in the current catalog. If it was deleted after the batch ran,
  // a message names it and nothing else changes.
  const int index = SourceIndexOf(line.Id);
  if (index < 0) {
    Host().ShowMessage(
        Tr("Batch", BatchTexts::ProfileGone).arg(QString::fromStdString(line.Name)).arg(line.Id).toStdString());
    return;
  }
  // The page takes the batch's equation, parameter table, axes and weights, and fits this profile
  // as a single fit does: its curve on the chart, its report on the report page.
  FSetup.Equation = FBatchSetup.Equation;
  equationIdLabel->setText(FBatchEquationId);
  equationNameLabel->setText(FBatchEquationName);
  // The equation and the parameter table are restored before ChooseProfile, so the profile is
  // taken with the batch's equation already in place.
  parameterTable->LoadStored(FBatchSetup.Parameters);
  if (!ChooseProfile(index, QString::fromStdString(line.Name))) return;
  int x = 0, y = 0;
  // The batch's axes are applied only when both names resolve to columns inside this profile's
  // mapping. Otherwise the axes ChooseProfile set stay in place, and there is no replot here.
  if (AxisColumnIndex(FBatchSetup.XAxis.toStdString(), x) && AxisColumnIndex(FBatchSetup.YAxis.toStdString(), y) &&
      x < static_cast<int>(FSetup.Mapping.size()) && y < static_cast<int>(FSetup.Mapping.size())) {
    xAxisLink->setText(FBatchSetup.XAxis);
    yAxisLink->setText(FBatchSetup.YAxis);
    FSetup.XAxis = FBatchSetup.XAxis;
    FSetup.YAxis = FBatchSetup.YAxis;
    PlotProfile();
  }
  // A weight caption is passed only when the batch had a weight column; otherwise an empty caption
  // is passed.
  ChooseWeight(FBatchSetup.WeightColumn >= 0 ? FBatchSetup.WeightCaption : QString(),
               FBatchSetup.WeightsAreStandardErrors);
  batchTable->selectRow(row);
  FitSetup();
  // Predictions are made from the row's own fit and the request it was fitted with, whatever the
  // page's fit of the profile gave.
  const size_t at = static_cast<size_t>(row);
  // Predictions run only for an Ok row that has a stored request at the same index; rows refused
  // before their fit have none.
  if (line.Status == TFitStatus::Ok && at < FBatchRequests.size() && FBatchRequests[at])
    PredictFrom(TPredictionSource{*FBatchRequests[at], line.Report.Main, FBatchSetup.DynamicRates,
                                  FBatchSetup.DynamicEquation.toStdString(), FBatchSetup.LinearRates});
}

// Needs a batch and at least one result row. The default name is built from the equation name and
// is offered for editing, and cancelling the prompt saves nothing. An empty StoredIdentity is
// passed to SaveProfile. The message uses the name the store returns, or the trimmed name when the
// store returns none.
void TPrimaryModelsPage::onSaveBatchClicked() {
  if (!FBatch) {
    Host().ShowMessage(Tr("Batch", BatchTexts::NoBatch).toStdString());
    return;
  }
  const TDataTable table = BatchResultsTable(*FBatch);
  if (table.Rows.empty()) {
    Host().ShowMessage(Tr("Batch", BatchTexts::NothingToSave).toStdString());
    return;
  }
  std::string name = Tr("Batch", BatchTexts::DefaultName).arg(FBatchEquationName).toStdString();
  if (!Host().InputQuery(Tr("Batch", BatchTexts::SaveCaption).toStdString(), Tr("Batch", BatchTexts::SavePrompt).toStdString(), name)) return;
  TProfileData profile;
  profile.Name = QString::fromStdString(name).trimmed().toStdString();
  profile.Columns = table.Columns;
  profile.Rows = table.Rows;
  const StoredIdentity saved = FStore.SaveProfile(profile, StoredIdentity{});
  // Reloading the lists refills the profile lists through listsChanged. Reloading the sources
  // refreshes Params, so SourceIndexOf can find the new profile.
  FProfiles.ReloadLists();
  FProfiles.ReloadSources();
  Host().ShowMessage(Tr("Batch", BatchTexts::Saved)
                         .arg(QString::fromStdString(saved.Name.empty() ? profile.Name : saved.Name))
                         .arg(saved.Id)
                         .toStdString());
}
