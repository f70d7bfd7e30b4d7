// The model development page.
#include "developmentpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include <limits>

#include "charts.h"
#include "datastore.h"
#include "clicklabel.h"
#include "equationcheck.h"
#include "equationlibrary.h"
#include "gridtable.h"
#include "listdrawing.h"
#include "parametertable.h"
#include "predictionpanel.h"
#include "pictures.h"
#include "profilecatalog.h"
#include "uihost.h"
#include "value.h"
#include "translations.h"
#include "messagetext.h"

namespace {

// Converts between Qt and standard strings, since the host and the library take std::string while
// the widgets hold QString.
std::string S(const QString& s) { return s.toStdString(); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The page's own texts beside the designed captions.
namespace Texts {
// These texts are only marked for translation here; each use looks them up in the "Development"
// context, and %1 and %2 are filled in afterwards with arg.
const char* const SaveAnyway = QT_TRANSLATE_NOOP("Development", "Salvar a equação assim mesmo?");
const char* const Confirmation = QT_TRANSLATE_NOOP("Development", "Confirmação");
const char* const FixTable = QT_TRANSLATE_NOOP("Development", " Corrija a tabela de parâmetros antes de salvar.");
const char* const Overwrite = QT_TRANSLATE_NOOP("Development", "Sobrescrever a equação '%1' (id %2)?");
const char* const NameTaken = QT_TRANSLATE_NOOP(
    "Development",
    "Já existe uma equação chamada '%1' (id %2). Escolha outro nome, ou carregue essa equação da biblioteca "
    "para sobrescrevê-la.");
}  // namespace Texts

}  // namespace

// The left column is fixed at 330 wide and holds the source, the mapping, the parameter block and
// the library list. The right column holds the equation, the chosen library entry, the axes, the
// comparison chart and the prediction. The last steps copy the starting equation text into FSetup
// and refresh the parameters, so the parameter table matches "y = a + b*x" before any signal has
// fired.
TDevelopmentPage::TDevelopmentPage(const TModelPageContext& context, const TListTheme& theme, QWidget* parent)
    : TModelPage("ScrollBox4", QSize(1100, 700), context, parent) {
  QWidget* content = Content();
  auto* page = PageColumns(content);

  auto* left = new QVBoxLayout();
  left->addWidget(Heading(Tr("Development", "Fonte de dados"), content));
  auto* source = new QHBoxLayout();
  dataSourceBox = NewCombo("DataSource", content);
  addSourceButton = NewPicture("Image18", Pictures::AddSource(), Tr("Development", "Adicionar uma fonte de dados"), content);
  source->addWidget(dataSourceBox, 1);
  source->addWidget(addSourceButton);
  left->addLayout(source);
  left->addSpacing(6);
  mappingHeading = NewLabel("Label12", Tr("Development", "Mapeamento"), content);
  mappingHeading->setProperty("heading", true);
  left->addWidget(mappingHeading);
  // It starts with two columns and no rows; ShowMapping gives it one row per mapping entry.
  mappingTable = NewGrid("Mapper", 2, 0, content);
  mappingTable->setHorizontalHeaderLabels({Tr("Development", "Parâmetro"), Tr("Development", "Variável")});
  mappingTable->setProperty("programTexts", true);  // its headers are captions, its cells data
  mappingTable->horizontalHeader()->setStretchLastSection(true);
  mappingTable->horizontalHeader()->setDefaultSectionSize(150);
  mappingTable->verticalHeader()->hide();
  mappingTable->setFixedHeight(150);
  left->addWidget(mappingTable);
  left->addSpacing(6);
  left->addWidget(ParameterBlock("ParamTable", "SearchStart"));
  left->addSpacing(6);
  libraryHeading = NewLabel("Label21", Tr("Development", "Equações"), content);
  libraryHeading->setProperty("heading", true);
  left->addWidget(libraryHeading);
  equationList = NewItemList("Eq01", content);
  left->addWidget(equationList, 1);
  auto* library = new QHBoxLayout();
  saveEquationLink = NewLink("Label25", Tr("Development", "Salvar Equação"), content);
  removeEquationLink = NewLink("Label26", Tr("Development", "Remover equação"), content);
  library->addWidget(saveEquationLink);
  library->addSpacing(16);
  library->addWidget(removeEquationLink);
  library->addStretch(1);
  left->addLayout(library);
  auto* leftBox = new QWidget(content);
  leftBox->setLayout(left);
  leftBox->setFixedWidth(330);
  left->setContentsMargins(0, 0, 0, 0);
  page->addWidget(leftBox);

  auto* right = new QVBoxLayout();
  equationHeading = NewLabel("Label30", Tr("Development", "Equações"), content);
  equationHeading->setProperty("heading", true);
  right->addWidget(equationHeading);
  auto* equationRow = new QHBoxLayout();
  equationEdit = new QLineEdit("y = a + b*x", content);
  equationEdit->setObjectName("Equation");
  // Qt's default cuts a text at 32,767 characters; equations of any length stay whole.
  equationEdit->setMaxLength(std::numeric_limits<int>::max());
  QFont mono("DejaVu Sans Mono");
  mono.setPointSize(11);
  equationEdit->setFont(mono);
  syntaxButton = NewPicture("Image22", Pictures::Syntax(), Tr("Development", "Sintaxe aceita"), content);
  equationRow->addWidget(equationEdit, 1);
  equationRow->addWidget(syntaxButton);
  right->addLayout(equationRow);
  auto* chosen = new QHBoxLayout();
  chosen->addWidget(new QLabel(Tr("Development", "Equação da biblioteca:"), content));
  libraryEquationNameLabel = NewLabel("Eq01Name", "--", content);
  libraryEquationIdLabel = NewLabel("Eq01ID", "--", content);
  // Hidden, but its text is what saving and removing compare: "--" when no library equation is
  // loaded, else the loaded id.
  libraryEquationIdLabel->setVisible(false);
  chosen->addWidget(libraryEquationNameLabel);
  chosen->addWidget(libraryEquationIdLabel);
  chosen->addStretch(1);
  right->addLayout(chosen);
  right->addWidget(Rule(content));

  right->addLayout(AxisRow("XAxis", "YAxis", content));

  AddComparisonChart(right, "Chart2", "CheckBox1", "ComboBox1", "Label27", "Label31");
  right->addWidget(PredictionBlock("Prediction1", false));
  page->addLayout(right, 1);

  equationList->setItemDelegate(new TEquationItemDelegate(theme, 34, equationList));
  SetOwnerDrawn(equationList);
  for (TClickLabel* link : {saveEquationLink, removeEquationLink}) MakeLinkLabel(link);

  OnClick(addSourceButton, [this] { emit dataEntryRequested(); });
  connect(syntaxButton, &TClickLabel::clicked, this, &TDevelopmentPage::syntaxRequested);
  OnClick(fitLink, [this] { onFitClicked(); });
  OnClick(saveEquationLink, [this] { onSaveEquationClicked(); });
  OnClick(removeEquationLink, [this] { onRemoveEquationClicked(); });
  // QComboBox::activated fires only on a choice by the user, so StartOver's setCurrentIndex(-1)
  // does not run onDataSourceChosen.
  connect(dataSourceBox, &QComboBox::activated, this, [this] { RunAction([this] { onDataSourceChosen(); }); });
  connect(equationList, &QListWidget::itemDoubleClicked, this,
          [this] { RunAction([this] { onEquationDoubleClicked(); }); });
  connect(compareBox, &QCheckBox::clicked, this, [this] { RunAction([this] { onCompareToggled(); }); });
  // textChanged also fires on setText, so loading from the library comes through here as well as
  // typing does.
  connect(equationEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    RunAction([this, text] {
      FSetup.Equation = text;
      // The curve drawn was fitted with the equation before.
      DropFitLines();
      RefreshParameters();
    });
  });
  // The signals of an edit come before the selection's: the flag still tells what was selected.
  connect(equationEdit, &QLineEdit::selectionChanged, this, [this] {
    // The flag is true only when the text is non-empty and all of it is selected; textEdited reads
    // it before this signal updates it for the new text.
    FWholeEquationSelected = !equationEdit->text().isEmpty() && equationEdit->selectedText() == equationEdit->text();
  });
  connect(equationEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Clearing the text, or typing over all of it, detaches the library equation, so the next save
    // asks for a new name. Smaller edits keep the labels, and EquationName returns empty once the
    // text's stamp differs.
    if (text.trimmed().isEmpty() || FWholeEquationSelected) ForgetLibraryEquation();
  });
  connect(mappingTable, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { RunAction([this, item] { OnMappingEdited(item); }); });
  // Changes to the library refill both the equation list and the comparison box.
  connect(&FLibrary, &TEquationLibrary::changed, this, &TDevelopmentPage::onLibraryChanged);
  FSetup.Equation = equationEdit->text();
  RefreshParameters();
  connect(&FProfiles, &TProfileCatalog::sourcesChanged, this, &TDevelopmentPage::onSourcesChanged);
}

void TDevelopmentPage::onLibraryChanged() {
  FillEquationList(equationList);
  FillEquationNames(compareEquationBox);
}

void TDevelopmentPage::onSourcesChanged() {
  // The names are refilled first, then any choice whose profile has gone is dropped.
  FillSourceNames(dataSourceBox);
  ForgetProfileGone();
}

void TDevelopmentPage::ShowMapping() {
  // Blocks itemChanged while the rows are rebuilt; otherwise each setItem would call
  // OnMappingEdited. Column 0 (the data column) is made read-only, and only the symbol in column 1
  // can be edited.
  const QSignalBlocker quiet(mappingTable);
  mappingTable->setRowCount(static_cast<int>(FSetup.Mapping.size()));
  for (int j = 0; j < static_cast<int>(FSetup.Mapping.size()); ++j) {
    auto* key = new QTableWidgetItem(FSetup.Mapping[static_cast<size_t>(j)].Column);
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    mappingTable->setItem(j, 0, key);
    mappingTable->setItem(j, 1, new QTableWidgetItem(FSetup.Mapping[static_cast<size_t>(j)].Symbol));
  }
}

void TDevelopmentPage::OnMappingEdited(QTableWidgetItem* item) {
  // Only edits to the symbol column are handled, and only for rows that FSetup.Mapping still has.
  if (item == nullptr || item->column() != 1) return;
  const size_t row = static_cast<size_t>(item->row());
  if (row >= FSetup.Mapping.size()) return;
  const QString typed = item->text().trimmed();
  // A rejected symbol is put back to the stored one with signals blocked, so the undo does not
  // come back here, and then the problem is shown.
  if (const std::string problem = MappingSymbolProblem(S(typed)); !problem.empty()) {
    {
      const QSignalBlocker quiet(mappingTable);
      item->setText(FSetup.Mapping[row].Symbol);
    }
    Host().ShowMessage(problem);
    return;
  }
  // The trimmed text is stored, though the cell keeps what was typed.
  FSetup.Mapping[row].Symbol = typed;
  RefreshParameters();
}

// Returns the labels and the identity to "no library equation", so a save asks for a new name
// instead of offering an overwrite.
void TDevelopmentPage::ForgetLibraryEquation() {
  libraryEquationIdLabel->setText("--");
  libraryEquationNameLabel->setText("--");
  FLoadedEquation = StoredIdentity();
}

// The base class resets first. After that the source choice is cleared, and the equation is
// re-read from the edit, whose text is left as it is.
void TDevelopmentPage::StartOver() {
  TModelPage::StartOver();
  ForgetLibraryEquation();
  dataSourceBox->setCurrentIndex(-1);
  FSetup.Equation = equationEdit->text();
  RefreshParameters();
}

// Rebuilds the mapping from the grid in row order: the data column from cell 0 and the symbol from
// cell 1.
void TDevelopmentPage::ReadTypedSetup() {
  FSetup.Equation = equationEdit->text();
  FSetup.Mapping.clear();
  for (int row = 0; row < mappingTable->rowCount(); ++row)
    FSetup.Mapping.push_back({GridCell(mappingTable, 0, row), GridCell(mappingTable, 1, row)});
}

void TDevelopmentPage::onDataSourceChosen() {
  // The item reads "name - n parâmetros / m linhas", and the cut is made at the last " - ". For
  // "Ensaio - A - 3 parâmetros / 10 linhas" this gives "Ensaio - A". With no item chosen (index
  // -1) the text is empty.
  const int index = dataSourceBox->currentIndex();
  QString name = dataSourceBox->itemText(index);
  name = name.left(name.lastIndexOf(" - "));
  ChooseProfile(index, name);
}

void TDevelopmentPage::onEquationDoubleClicked() {
  QListWidgetItem* item = equationList->currentItem();
  // Only an item that is still selected is loaded. Its text "id|name|equation" is split, and an id
  // that is not a whole number throws from StoredIdFromText.
  if (item == nullptr || !item->isSelected()) return;
  const TEquationItemParts parts = SplitEquationItem(item->text());
  // The stored table first, so that the rows of the new text show its values.
  parameterTable->LoadStored(FLibrary.Parameters(StoredIdFromText(S(parts.Id))));
  equationEdit->setText(parts.Text);
  FSetup.Equation = parts.Text;
  RefreshParameters();
  libraryEquationIdLabel->setText(parts.Id);
  libraryEquationNameLabel->setText(parts.Name);
  // What an overwrite must find still stored under this id: this name and this text.
  FLoadedEquation = {StoredIdFromText(S(parts.Id)), S(parts.Name), EquationStamp(S(parts.Text))};
}

// The loaded equation's name while the text is still the one loaded.
QString TDevelopmentPage::EquationName() const {
  // A name is given only while a library equation is loaded and the edit's stamp still matches the
  // stamp taken when it was loaded.
  if (FLoadedEquation.Id < 0 || EquationStamp(S(equationEdit->text())) != FLoadedEquation.Stamp) return {};
  return QString::fromStdString(FLoadedEquation.Name);
}

void TDevelopmentPage::onFitClicked() {
  if (PrepareFit()) FitSetup();
}

bool TDevelopmentPage::PrepareFit() {
  // Fitting needs a chosen profile. The typed equation and mapping are read into FSetup only after
  // that check passes.
  if (!FSetup.HasProfile()) {
    Host().ShowMessage(S(Tr("Development", "Selecione um perfil de dados")));
    return false;
  }
  ReadTypedSetup();
  return true;
}

void TDevelopmentPage::onSaveEquationClicked() {
  // A text that does not read is saved only when the user says so.
  const TEquationReview review = FFitter.Review(equationEdit->text(), FSetup.Mapping);
  if (!review.SyntaxError.empty() &&
      !Host().ConfirmYesNo(review.SyntaxError + "\n\n" + TranslateText("Development", Texts::SaveAnyway), TranslateText("Development", Texts::Confirmation)))
    return;
  if (const std::string problem = parameterTable->Problem(); !problem.empty()) {
    Host().ShowError(problem + TranslateText("Development", Texts::FixTable));
    return;
  }
  std::string name = S(libraryEquationNameLabel->text());
  const std::string id = S(libraryEquationIdLabel->text());
  StoredIdentity replaced;
  // Overwriting happens only when a library equation is shown and the user agrees. Saying no falls
  // through to saving under a new name.
  if (id != "--" && Host().ConfirmYesNo(S(Tr("Development", Texts::Overwrite).arg(Q(name), Q(id))),
                                        TranslateText("Development", Texts::Confirmation))) {
    replaced = FLoadedEquation;
  } else {
    std::string answer;
    // A cancelled or blank answer gives an empty name and ends the save.
    name = Host().InputQuery(S(Tr("Development", "Informe um título para a equação")), S(Tr("Development", "Nome da equação")), answer)
               ? S(QString::fromStdString(answer).trimmed())
               : std::string();
    if (name.empty()) return;
    // Every name of the library names one equation: the lists and the comparisons choose by name.
    if (const StoredIdentity taken = FLibrary.Named(name); taken.Id >= 0) {
      Host().ShowMessage(S(Tr("Development", Texts::NameTaken).arg(Q(taken.Name)).arg(taken.Id)));
      return;
    }
  }
  // Covers the overwrite path, whose name comes from the label.
  if (name.empty()) return;
  // replaced keeps its default, empty identity unless an overwrite was confirmed.
  const StoredIdentity saved = FLibrary.Save(name, S(equationEdit->text()), replaced, parameterTable->Parameters());
  // The loaded equation now lives under its new id: a second overwrite replaces this one.
  if (replaced.Id >= 0) {
    FLoadedEquation = saved;
    libraryEquationIdLabel->setText(QString::number(saved.Id));
  }
  Host().ShowMessage(S(Tr("Development", "Equação cadastrada com sucesso!")));
}

void TDevelopmentPage::onRemoveEquationClicked() {
  // A row must be selected. The id and name come from the item text, not from the labels.
  const int row = SelectedRow(equationList);
  if (row < 0) {
    Host().ShowMessage(S(Tr("Development", "Selecione uma equação antes de excluir.")));
    return;
  }
  const TEquationItemParts parts = SplitEquationItem(equationList->item(row)->text());
  if (!Host().ConfirmYesNo(S(Tr("Development", "Deseja excluir a equação '%1'? Não será possível recuperá-la.").arg(parts.Name)),
                           S(Tr("Development", "Confirmação de exclusão"))))
    return;
  FLibrary.Remove(StoredIdFromText(S(parts.Id)));
  // If the removed equation is the one shown as loaded, it is forgotten, so a later save cannot
  // offer to overwrite an id that is gone.
  if (libraryEquationIdLabel->text() == parts.Id) ForgetLibraryEquation();
  Host().ShowMessage(S(Tr("Development", "Equação excluida com sucesso!")));
}
