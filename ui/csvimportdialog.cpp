// The CSV import dialog.
#include "csvimportdialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "gridtable.h"
#include "translations.h"

namespace {

// Selects the item whose data is `value` (the first one when none is).
void SelectChar(QComboBox* box, char value) { box->setCurrentIndex(std::max(0, box->findData(QChar(value)))); }

// Reads back the character stored as the item's data by addItem below; toLatin1 turns it into the
// char CsvFormat holds, so each listed choice gives back the same character.
char ChosenChar(const QComboBox* box) { return box->currentData().toChar().toLatin1(); }

}  // namespace

TCsvImportDialog::TCsvImportDialog(const std::string& fileName, const CsvFormat& format,
                                   std::function<CsvPreview(const CsvFormat&)> preview, QWidget* parent)
    : QDialog(parent), FPreview(std::move(preview)) {
  setObjectName("CsvImportDialog");
  setWindowTitle(Tr("CsvImport", "Importar CSV"));
  auto* layout = new QVBoxLayout(this);
  auto* file = new QLabel(Tr("CsvImport", "Arquivo: %1").arg(QFileInfo(QString::fromStdString(fileName)).fileName()), this);
  file->setObjectName("CsvFileLabel");
  layout->addWidget(file);

  auto* choices = new QFormLayout();
  separatorBox = new QComboBox(this);
  separatorBox->setObjectName("CsvSeparator");
  separatorBox->addItem(Tr("CsvImport", "Ponto e vírgula (;)"), QChar(';'));
  separatorBox->addItem(Tr("CsvImport", "Vírgula (,)"), QChar(','));
  separatorBox->addItem(Tr("CsvImport", "Tabulação"), QChar('\t'));
  decimalBox = new QComboBox(this);
  decimalBox->setObjectName("CsvDecimal");
  decimalBox->addItem(Tr("CsvImport", "Vírgula (,)"), QChar(','));
  decimalBox->addItem(Tr("CsvImport", "Ponto (.)"), QChar('.'));
  // A separator outside the three listed, such as '|', shows as the semicolon item.
  SelectChar(separatorBox, format.Separator);
  // A decimal mark of 0 in the given form matches no item's data, so it is shown as the point
  // choice.
  SelectChar(decimalBox, format.Decimal == 0 ? '.' : format.Decimal);
  choices->addRow(Tr("CsvImport", "Separador de campos:"), separatorBox);
  choices->addRow(Tr("CsvImport", "Separador decimal:"), decimalBox);
  layout->addLayout(choices);

  auto* heading = new QLabel(Tr("CsvImport", "Primeiras linhas, como serão lidas:"), this);
  layout->addWidget(heading);
  previewGrid = new QTableWidget(this);
  previewGrid->setObjectName("CsvPreview");
  UseFrozenHeaders(previewGrid);
  previewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  previewGrid->setMinimumSize(560, 260);
  layout->addWidget(previewGrid, 1);
  problemLabel = new QLabel(this);
  problemLabel->setObjectName("CsvProblem");
  problemLabel->setWordWrap(true);
  problemLabel->setStyleSheet("color: #B00020;");
  layout->addWidget(problemLabel);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(Tr("CsvImport", "Importar"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Dialogs", "Cancelar"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Both boxes are connected only after their starting items are set, so the selections above run
  // no preview; the explicit call below fills the grid once with the starting form.
  connect(separatorBox, &QComboBox::currentIndexChanged, this, &TCsvImportDialog::onFormatChanged);
  connect(decimalBox, &QComboBox::currentIndexChanged, this, &TCsvImportDialog::onFormatChanged);
  onFormatChanged();
}

// The braces follow CsvFormat's member order: separator first, decimal mark second.
CsvFormat TCsvImportDialog::Format() const { return {ChosenChar(separatorBox), ChosenChar(decimalBox)}; }

// Each call splits the file again through the callback given to the constructor, replaces the
// whole preview grid and resizes its columns. The red label shows the callback's error text and is
// hidden when that text is empty, so a form that splits cleanly shows no message left over from an
// earlier choice.
void TCsvImportDialog::onFormatChanged() {
  const CsvPreview preview = FPreview(Format());
  ShowGridTable(previewGrid, preview.Rows);
  AutoSizeColumns(previewGrid);
  problemLabel->setText(QString::fromStdString(preview.Error));
  problemLabel->setVisible(!preview.Error.empty());
}
