// The primary models page.
#include "primarymodelspage.h"

#include <QCheckBox>
#include <QComboBox>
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
#include "profilecatalog.h"
#include "uihost.h"

namespace {

// The texts of the batch.
namespace BatchTexts {
const char* const Link = "Ajustar em lote";
const char* const LinkHint =
    "Ajusta a equação, com a tabela de parâmetros e os pesos, a cada perfil selecionado na lista "
    "(Ctrl+clique ou Shift+clique seleciona vários)";
const char* const Heading = "Resultados do lote";
const char* const Open = "Abrir perfil";
const char* const OpenHint = "Mostra o gráfico e o relatório do perfil da linha escolhida (ou clique duas vezes na linha)";
const char* const Save = "Salvar resultados como perfil";
const char* const SaveHint =
    "Grava a tabela como um novo perfil de dados: uma linha por perfil ajustado, com o id do perfil, cada "
    "parâmetro e seu erro padrão";
const char* const Close = "Fechar";
const char* const NoProfiles =
    "Selecione na lista os perfis do lote (Ctrl+clique ou Shift+clique seleciona vários).";
const char* const NoEquation = "Selecione uma equação";
const char* const ProfileColumn = "Perfil";
const char* const IdColumn = "Id";
const char* const StdErrorColumn = "EP %1";
const char* const StateColumn = "Situação";
const char* const Converged = "Convergiu";
const char* const NotConverged = "Não convergiu";
const char* const WarningsPrefix = "Avisos: ";
const char* const FailedPrefix = "Falhou: ";
const char* const Cancelled = "Cancelado";
const char* const Fixed = "fixo";
const char* const Interval = "IC 95%: [%1; %2]";
const char* const NoInterval = "Sem intervalo de confiança";
const char* const Summary = "%1 perfis: %2 ajustados, %3 com avisos, %4 sem resultado";
const char* const SummaryCancelled = " (lote cancelado)";
const char* const NoRow = "Escolha uma linha da tabela de resultados.";
const char* const ProfileGone = "O perfil de dados '%1' (id %2) não está mais na lista de perfis.";
const char* const NothingToSave = "Nenhum perfil do lote foi ajustado: não há resultados para salvar.";
const char* const NoBatch = "Ajuste um lote antes de salvar os resultados.";
const char* const SaveCaption = "Salvar resultados como perfil";
const char* const SavePrompt = "Nome do novo perfil de dados:";
const char* const DefaultName = "Lote - %1";
const char* const Saved =
    "Os resultados foram salvos como o perfil de dados '%1' (id %2). Na entrada de dados acrescente a ele uma "
    "coluna, por exemplo a temperatura de cada perfil, e ajuste-o nas páginas de modelos.";
}  // namespace BatchTexts

QString Number(double value) { return QString::number(value, 'g', 6); }

QString Join(const std::vector<std::string>& texts) {
  QString out;
  for (const std::string& text : texts) out += (out.isEmpty() ? "" : "; ") + QString::fromStdString(text);
  return out;
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// What the state column says of a row, and whether the row is marked.
enum class TRowMark { None, Warning, Failed };
QString StateText(const TBatchRow& row, TRowMark& mark) {
  mark = TRowMark::None;
  switch (row.Status) {
    case TFitStatus::Ok:
      if (!row.Converged) {
        mark = TRowMark::Warning;
        return QString::fromUtf8(BatchTexts::NotConverged) + (row.Warnings.empty() ? "" : ": " + Join(row.Warnings));
      }
      if (!row.Warnings.empty()) {
        mark = TRowMark::Warning;
        return QString::fromUtf8(BatchTexts::WarningsPrefix) + Join(row.Warnings);
      }
      return QString::fromUtf8(BatchTexts::Converged);
    case TFitStatus::Cancelled:
      mark = TRowMark::Failed;
      return row.Message.empty() ? QString::fromUtf8(BatchTexts::Cancelled) : QString::fromStdString(row.Message);
    default:
      mark = TRowMark::Failed;
      return QString::fromUtf8(BatchTexts::FailedPrefix) + QString::fromStdString(row.Message);
  }
}

}  // namespace

TPrimaryModelsPage::TPrimaryModelsPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent)
    : TModelPage("ScrollBox6", QSize(1100, 700), context, parent) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  QWidget* leftBox = nullptr;
  QVBoxLayout* left =
      ProfileColumn(leftBox, "ListBox3", profileList, "Label22", profileNameLabel, "Data02ID", profileIdLabel);
  left->addSpacing(6);
  equationHeading = NewLabel("Label61", QString::fromUtf8("Equações"), leftBox);
  equationHeading->setProperty("heading", true);
  left->addWidget(equationHeading);
  equationList = NewItemList("Eq02", leftBox);
  left->addWidget(equationList, 1);
  auto* equation = new QHBoxLayout();
  equation->addWidget(new QLabel(QString::fromUtf8("Equação:"), leftBox));
  equationNameLabel = NewLabel("EqNome2", "--", leftBox);
  equationIdLabel = NewLabel("EqID2", "--", leftBox);
  equationIdLabel->setVisible(false);
  equation->addWidget(equationNameLabel, 1);
  equation->addWidget(equationIdLabel);
  left->addLayout(equation);
  left->addSpacing(6);
  left->addWidget(ParameterBlock("ParamTable2", "SearchStart2"));
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  right->addWidget(Title(QString::fromUtf8("Modelos Primários"), content));
  right->addLayout(AxisRow("Label59", "Label60", content));
  AddComparisonChart(right, "Chart1", "CheckBox3", "ComboBox5", "Label63", "Label68");
  batchLink = NewLink("BatchFit", QString::fromUtf8(BatchTexts::Link), content);
  batchLink->setToolTip(QString::fromUtf8(BatchTexts::LinkHint));
  MakeLinkLabel(batchLink);
  runRow->insertWidget(runRow->indexOf(fitLink), batchLink);
  runRow->insertSpacing(runRow->indexOf(fitLink), 20);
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
  connect(&FProfiles, &TProfileCatalog::listsChanged, this, &TPrimaryModelsPage::onProfilesChanged);
  connect(&FLibrary, &TEquationLibrary::changed, this, &TPrimaryModelsPage::onLibraryChanged);
}

// The refilled list has nothing chosen: neither has the page.
void TPrimaryModelsPage::onProfilesChanged() {
  profileIdLabel->setText("--");
  FSetup.ProfileId = -1;
  FillProfileList(profileList);
}

void TPrimaryModelsPage::onLibraryChanged() {
  equationIdLabel->setText("--");
  FSetup.Equation.clear();
  parameterTable->Reset();
  FillEquationList(equationList);
  FillEquationNames(compareEquationBox);
}

void TPrimaryModelsPage::ShowProfileChoice(std::int64_t pid, const QString& name) {
  profileIdLabel->setText(pid < 0 ? QString("--") : QString::number(pid));
  profileNameLabel->setText(pid < 0 ? QString("--") : name);
}

void TPrimaryModelsPage::onProfileDoubleClicked() {
  const int row = SelectedRow(profileList);
  ChooseProfile(row, row < 0 ? QString() : ProfileItemName(profileList->item(row)->text()));
}

void TPrimaryModelsPage::onEquationDoubleClicked() {
  QListWidgetItem* item = equationList->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  const TEquationItemParts parts = SplitEquationItem(item->text());
  FSetup.Equation = parts.Text;
  equationIdLabel->setText(parts.Id);
  equationNameLabel->setText(parts.Name);
  LoadLibraryParameters(StoredIdFromText(parts.Id.toStdString()));
}

void TPrimaryModelsPage::StartOver() {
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

bool TPrimaryModelsPage::PrepareFit() {
  if (!FSetup.HasProfile()) {
    Host().ShowMessage("Selecione um perfil de dados");
    return false;
  }
  if (equationIdLabel->text() == "--") {
    Host().ShowMessage("Selecione uma equação");
    return false;
  }
  return true;
}

// --- batch ---------------------------------------------------------------------------------


QColor TPrimaryModelsPage::WarningRowColour() { return QColor(255, 236, 179); }

QColor TPrimaryModelsPage::FailedRowColour() { return QColor(255, 205, 210); }

QWidget* TPrimaryModelsPage::BuildBatchPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName("BatchPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(2);
  auto* header = new QHBoxLayout();
  header->addWidget(::Heading(QString::fromUtf8(BatchTexts::Heading), panel));
  header->addStretch(1);
  openBatchRowLink = NewLink("BatchOpen", QString::fromUtf8(BatchTexts::Open), panel);
  openBatchRowLink->setToolTip(QString::fromUtf8(BatchTexts::OpenHint));
  saveBatchLink = NewLink("BatchSave", QString::fromUtf8(BatchTexts::Save), panel);
  saveBatchLink->setToolTip(QString::fromUtf8(BatchTexts::SaveHint));
  closeBatchLink = NewLink("BatchClose", QString::fromUtf8(BatchTexts::Close), panel);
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
  batchTable->horizontalHeader()->setStretchLastSection(true);
  batchTable->setMinimumSize(200, 150);
  column->addWidget(batchTable, 1);
  batchSummary = NewLabel("BatchSummary", QString(), panel);
  column->addWidget(batchSummary);
  panel->setVisible(false);

  OnClick(openBatchRowLink, [this] {
    if (batchTable->currentRow() < 0 || batchTable->selectedItems().isEmpty()) {
      Host().ShowMessage(BatchTexts::NoRow);
      return;
    }
    onBatchRowOpened(batchTable->currentRow());
  });
  OnClick(saveBatchLink, [this] { onSaveBatchClicked(); });
  OnClick(closeBatchLink, [this] {
    batchPanel->setVisible(false);
    residualChart->setVisible(true);
    FBatch.reset();
  });
  connect(batchTable, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { RunAction([this, row] { onBatchRowOpened(row); }); });
  return panel;
}

int TPrimaryModelsPage::SourceIndexOf(std::int64_t pid) const {
  const std::vector<std::string>& params = FProfiles.Params();
  for (size_t k = 0; k + 1 < params.size(); k += 2)
    if (params[k] == std::to_string(pid)) return static_cast<int>(k / 2);
  return -1;
}

void TPrimaryModelsPage::onBatchClicked() {
  std::vector<TModelFitter::TBatchChoice> chosen;
  for (int i = 0; i < profileList->count(); ++i) {
    const QListWidgetItem* item = profileList->item(i);
    if (!item->isSelected()) continue;
    chosen.push_back({StoredIdFromText(item->text().section('|', 0, 0).toStdString()),
                      ProfileItemName(item->text()).toStdString()});
  }
  if (chosen.empty()) {
    Host().ShowMessage(BatchTexts::NoProfiles);
    return;
  }
  if (equationIdLabel->text() == "--") {
    Host().ShowMessage(BatchTexts::NoEquation);
    return;
  }
  // The axes and the mapping come from the profile the page shows; with none, from the first one
  // of the batch.
  if (!FSetup.HasProfile() && !ChooseProfile(SourceIndexOf(chosen.front().Id), QString::fromStdString(chosen.front().Name)))
    return;
  RefreshParameters();
  if (const std::string problem = parameterTable->Problem(); !problem.empty()) {
    Host().ShowError(problem);
    return;
  }
  FSetup.Parameters = parameterTable->Parameters();
  FSetup.KnownParameters = parameterTable->KnownNames();
  ReadWeightChoice();
  std::optional<TBatchResult> result = FFitter.FitBatch(FSetup, chosen);
  if (!result) return;
  FBatchSetup = FSetup;
  FBatchEquationName = equationNameLabel->text();
  FBatchEquationId = equationIdLabel->text();
  ShowBatch(*result);
  FBatch = std::move(result);
}

void TPrimaryModelsPage::ShowBatch(const TBatchResult& result) {
  // The parameter columns follow the first row with values: every row fits the same equation.
  std::vector<std::string> names;
  for (const TBatchRow& row : result.Rows)
    if (row.Status == TFitStatus::Ok) {
      names = row.ParamNames;
      break;
    }
  // The state comes right after the profile, where a marked row says at once what went wrong.
  QStringList headers{QString::fromUtf8(BatchTexts::ProfileColumn), QString::fromUtf8(BatchTexts::IdColumn),
                      QString::fromUtf8(BatchTexts::StateColumn)};
  for (const std::string& name : names)
    headers << QString::fromStdString(name) << QString::fromUtf8(BatchTexts::StdErrorColumn).arg(QString::fromStdString(name));
  headers << QString::fromUtf8("R²") << "RMSE" << "AICc";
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
      const auto at = std::find(row.ParamNames.begin(), row.ParamNames.end(), name);
      const size_t k = static_cast<size_t>(at - row.ParamNames.begin());
      QTableWidgetItem* value = ReadOnlyItem(at == row.ParamNames.end() ? QString() : Number(row.ParamValues[k]));
      QTableWidgetItem* error = ReadOnlyItem(QString());
      if (at != row.ParamNames.end()) {
        if (row.ParamFixed[k]) {
          error->setText(QString::fromUtf8(BatchTexts::Fixed));
        } else {
          if (row.StdError[k]) error->setText(Number(*row.StdError[k]));
          value->setToolTip(row.Ci95[k] ? QString::fromUtf8(BatchTexts::Interval)
                                               .arg(Number(row.Ci95[k]->first), Number(row.Ci95[k]->second))
                                        : QString::fromUtf8(BatchTexts::NoInterval));
        }
      }
      batchTable->setItem(r, c++, value);
      batchTable->setItem(r, c++, error);
    }
    for (const std::optional<double>& figure : {row.R2, row.Rmse, row.Aicc})
      batchTable->setItem(r, c++, ReadOnlyItem(figure ? Number(*figure) : QString()));
    if (row.Status == TFitStatus::Ok) ++fitted;
    if (mark == TRowMark::Warning) ++warned;
    if (mark == TRowMark::Failed) ++failed;
    if (mark != TRowMark::None)
      for (int k = 0; k < batchTable->columnCount(); ++k)
        batchTable->item(r, k)->setBackground(mark == TRowMark::Warning ? WarningRowColour() : FailedRowColour());
  }
  batchTable->resizeColumnsToContents();
  for (int k = 0; k + 1 < batchTable->columnCount(); ++k)
    batchTable->setColumnWidth(k, std::min(batchTable->columnWidth(k), 180));
  batchSummary->setText(QString::fromUtf8(BatchTexts::Summary)
                            .arg(result.Rows.size())
                            .arg(fitted)
                            .arg(warned)
                            .arg(failed) +
                        (result.Cancelled ? QString::fromUtf8(BatchTexts::SummaryCancelled) : QString()));
  // The residual chart gives its room to the table while it is shown, so that the page keeps its
  // designed size; the residuals of an opened row are on its report.
  residualChart->setVisible(false);
  batchPanel->setVisible(true);
}

void TPrimaryModelsPage::onBatchRowOpened(int row) {
  if (!FBatch || row < 0 || row >= static_cast<int>(FBatch->Rows.size())) return;
  const TBatchRow& line = FBatch->Rows[static_cast<size_t>(row)];
  const int index = SourceIndexOf(line.Id);
  if (index < 0) {
    Host().ShowMessage(
        QString::fromUtf8(BatchTexts::ProfileGone).arg(QString::fromStdString(line.Name)).arg(line.Id).toStdString());
    return;
  }
  // The page takes the batch's equation, parameter table, axes and weights, and fits this profile
  // as a single fit does: its curve on the chart, its report on the report page.
  FSetup.Equation = FBatchSetup.Equation;
  equationIdLabel->setText(FBatchEquationId);
  equationNameLabel->setText(FBatchEquationName);
  parameterTable->LoadStored(FBatchSetup.Parameters);
  if (!ChooseProfile(index, QString::fromStdString(line.Name))) return;
  int x = 0, y = 0;
  if (AxisColumnIndex(FBatchSetup.XAxis.toStdString(), x) && AxisColumnIndex(FBatchSetup.YAxis.toStdString(), y) &&
      x < static_cast<int>(FSetup.Mapping.size()) && y < static_cast<int>(FSetup.Mapping.size())) {
    xAxisLink->setText(FBatchSetup.XAxis);
    yAxisLink->setText(FBatchSetup.YAxis);
    FSetup.XAxis = FBatchSetup.XAxis;
    FSetup.YAxis = FBatchSetup.YAxis;
    PlotProfile();
  }
  ChooseWeight(FBatchSetup.WeightColumn >= 0 ? FBatchSetup.WeightCaption : QString(),
               FBatchSetup.WeightsAreStandardErrors);
  batchTable->selectRow(row);
  FitSetup();
}

void TPrimaryModelsPage::onSaveBatchClicked() {
  if (!FBatch) {
    Host().ShowMessage(BatchTexts::NoBatch);
    return;
  }
  const TDataTable table = BatchResultsTable(*FBatch);
  if (table.Rows.empty()) {
    Host().ShowMessage(BatchTexts::NothingToSave);
    return;
  }
  std::string name = QString::fromUtf8(BatchTexts::DefaultName).arg(FBatchEquationName).toStdString();
  if (!Host().InputQuery(BatchTexts::SaveCaption, BatchTexts::SavePrompt, name)) return;
  TProfileData profile;
  profile.Name = QString::fromStdString(name).trimmed().toStdString();
  profile.Columns = table.Columns;
  profile.Rows = table.Rows;
  const StoredIdentity saved = FStore.SaveProfile(profile, StoredIdentity{});
  FProfiles.ReloadLists();
  FProfiles.ReloadSources();
  Host().ShowMessage(QString::fromUtf8(BatchTexts::Saved)
                         .arg(QString::fromStdString(saved.Name.empty() ? profile.Name : saved.Name))
                         .arg(saved.Id)
                         .toStdString());
}
