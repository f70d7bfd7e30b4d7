// The desktop dialog host: captions, prompts and buttons of the boxes it builds.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <new>
#include <stdexcept>

#include "csvformat.h"
#include "csvimportdialog.h"
#include "pagewidgets.h"
#include "qtuihost.h"
#include "support.h"
#include "translations.h"
#include "tst_suites.h"

// Qt test object whose private slots QTest::qExec runs one by one; each slot ending in _data fills
// a table, and the slot of the same name without it runs once for each row.
class TestHost : public QObject {
  Q_OBJECT

 private slots:
  void confirmationBox_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("overwrite") << QString::fromUtf8("Confirmação");
    QTest::newRow("delete") << QString::fromUtf8("Confirmação de exclusão");
  }
  // The caption is passed as the second argument and becomes the window title, and the prompt
  // becomes the text; the Yes and No labels are Portuguese because that language is in force
  // unless a test switches it.
  void confirmationBox() {
    QFETCH(QString, caption);
    TQtUiHost host;
    auto box = host.BuildConfirmBox("Deseja sobrescrever a equação?", caption.toStdString());
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->text(), QString::fromUtf8("Deseja sobrescrever a equação?"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->button(QMessageBox::Yes)->text(), QString("Sim"));
    QCOMPARE(box->button(QMessageBox::No)->text(), QString::fromUtf8("Não"));
    QCOMPARE(box->buttons().size(), qsizetype(2));
  }

  // A plain message gets the fixed caption "Parvela" and a single button, and an error box shows
  // the given text unchanged under the Critical icon.
  void messageAndErrorBoxes() {
    TQtUiHost host;
    auto message = host.BuildMessageBox("Dados inseridos com sucesso!");
    QCOMPARE(message->windowTitle(), QString("Parvela"));
    QCOMPARE(message->text(), QString("Dados inseridos com sucesso!"));
    QCOMPARE(message->buttons().size(), qsizetype(1));
    auto error = host.BuildErrorBox("no such table: perfis");
    QCOMPARE(error->icon(), QMessageBox::Critical);
    QCOMPARE(error->text(), QString("no such table: perfis"));
  }

  void saveChangesBox() {
    TQtUiHost host;
    auto box = host.BuildSaveChangesBox("Salvar?");
    QCOMPARE(box->windowTitle(), QString::fromUtf8("Confirmação"));
    QCOMPARE(box->text(), QString("Salvar?"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->button(QMessageBox::Save)->text(), QString("Salvar"));
    QCOMPARE(box->button(QMessageBox::Discard)->text(), QString("Descartar"));
    QCOMPARE(box->button(QMessageBox::Cancel)->text(), QString("Cancelar"));
    QCOMPARE(box->buttons().size(), qsizetype(3));
    // Escape presses Cancel, so closing the box with the key neither saves nor discards.
    QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
  }

  // The buttons and the caption of the boxes follow the language.
  void boxesInEnglish() {
    // UseLanguage returns whether the switch succeeded, and boxes built after it take their labels
    // from the new language.
    QVERIFY(UseLanguage(TLanguage::English));
    TQtUiHost host;
    auto confirm = host.BuildConfirmBox("Overwrite?", "Confirmation");
    QCOMPARE(confirm->button(QMessageBox::Yes)->text(), QString("Yes"));
    QCOMPARE(confirm->button(QMessageBox::No)->text(), QString("No"));
    auto changes = host.BuildSaveChangesBox("Save?");
    QCOMPARE(changes->windowTitle(), QString("Confirmation"));
    QCOMPARE(changes->button(QMessageBox::Save)->text(), QString("Save"));
    QCOMPARE(changes->button(QMessageBox::Discard)->text(), QString("Discard"));
    QCOMPARE(changes->button(QMessageBox::Cancel)->text(), QString("Cancel"));
    auto input = host.BuildInputBox("Rename column", "Type the name of the column", "");
    QCOMPARE(input->cancelButtonText(), QString("Cancel"));
    // Portuguese is set back because the other tests expect Portuguese labels.
    QVERIFY(UseLanguage(TLanguage::Portuguese));
    // The host was made while English was in force but still gives "Não" here, so labels are read
    // when each box is built, not when the host is made.
    QCOMPARE(host.BuildConfirmBox("?", "?")->button(QMessageBox::No)->text(), QString::fromUtf8("Não"));
  }

  // A page's action that runs out of memory reports a sentence in the program's language, with the
  // library's text after it; other errors keep their own text.
  void outOfMemoryIsASentence_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("expected");
    // The text of std::bad_alloc depends on the standard library, so the expected sentence embeds
    // it instead of a fixed string.
    const QString library = QString::fromUtf8(std::bad_alloc().what());
    QTest::newRow("pt") << false
                        << QString::fromUtf8("Faltou memória: a operação foi interrompida; feche outros programas ou use "
                                             "menos dados e tente de novo. (%1)")
                               .arg(library);
    QTest::newRow("en") << true
                        << QString("Memory ran out: the operation was stopped; close other programs or use less data "
                                   "and try again. (%1)")
                               .arg(library);
  }
  void outOfMemoryIsASentence() {
    QFETCH(bool, english);
    QFETCH(QString, expected);
    QVERIFY(UseLanguage(english ? TLanguage::English : TLanguage::Portuguese));
    // RunGuarded runs the action, catches what it throws and hands the message to the host, whose
    // Errors keeps the messages in order.
    TScriptedHost host;
    RunGuarded(host, [] { throw std::bad_alloc(); });
    RunGuarded(host, [] { throw std::runtime_error("O arquivo 'a.csv' está vazio."); });
    // The language is restored before the comparisons, because a failing QCOMPARE leaves the slot
    // at once and would leave English in force.
    QVERIFY(UseLanguage(TLanguage::Portuguese));
    QCOMPARE(host.Errors.size(), size_t(2));
    QCOMPARE(QString::fromStdString(host.Errors[0]), expected);
    QCOMPARE(QString::fromStdString(host.Errors[1]), QString::fromUtf8("O arquivo 'a.csv' está vazio."));
  }

  // The file dialogs open in the folder of the last import (open) or export (save), kept in the
  // settings file between runs; a folder that is gone is not offered, and no file keeps nothing.
  void lastFoldersAreRemembered() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("in");
    QDir(dir.path()).mkpath("out");
    // The settings file sits inside the temporary folder, so it is deleted with that folder when
    // the slot ends.
    const QString settings = dir.filePath("parvela.ini");
    {
      TQtUiHost host;
      QCOMPARE(host.StartFolder(true), QString());
      // KeepFolder is given a file path and keeps its folder, so "in/a.csv" is stored as the "in"
      // folder.
      host.KeepFolder(true, dir.filePath("in/a.csv"));  // nothing kept without a settings file
      host.SetSettingsFile(settings);
      // The folder kept before the settings file was set was not stored, so the result is still
      // empty.
      QCOMPARE(host.StartFolder(true), QString());
      host.KeepFolder(true, dir.filePath("in/a.csv"));
      host.KeepFolder(false, dir.filePath("out/b.xlsx"));
    }
    // The first host was destroyed at the closing brace, so these values can only come from the
    // settings file.
    TQtUiHost again;
    again.SetSettingsFile(settings);
    QCOMPARE(again.StartFolder(true), dir.filePath("in"));
    QCOMPARE(again.StartFolder(false), dir.filePath("out"));
    QVERIFY(QDir(dir.filePath("out")).removeRecursively());
    // The "out" folder was deleted, so no start folder is offered for saving.
    QCOMPARE(again.StartFolder(false), QString());
  }

  // The CSV form picked at an export is offered first at the next one, also after a restart.
  void csvExportFormIsRemembered() {
    QTemporaryDir dir;
    const QString settings = dir.filePath("parvela.ini");
    {
      TQtUiHost host;
      // With no settings file the semicolon-and-comma form is offered.
      QVERIFY(host.LastCsvExportForm() == kCsvSemicolonComma);
      host.SetSettingsFile(settings);
      QVERIFY(host.LastCsvExportForm() == kCsvSemicolonComma);
      host.KeepCsvExportForm(kCsvCommaPoint);
      QVERIFY(host.LastCsvExportForm() == kCsvCommaPoint);
    }
    TQtUiHost again;
    again.SetSettingsFile(settings);
    QVERIFY(again.LastCsvExportForm() == kCsvCommaPoint);
    again.KeepCsvExportForm(kCsvSemicolonComma);
    // A host given no settings file reports the semicolon-and-comma form.
    QVERIFY(TQtUiHost().LastCsvExportForm() == kCsvSemicolonComma);
    TQtUiHost third;
    third.SetSettingsFile(settings);
    QVERIFY(third.LastCsvExportForm() == kCsvSemicolonComma);
  }

  // The import preview shows the rows split in the form found, and again in each form chosen.
  void csvImportDialogShowsTheRowsAsTheyWillBeRead() {
    // Commas split the fields and points mark the decimals, and DetectCsvFormat finds ',' and '.'
    // in this text.
    const std::string head = "Tempo [h],Log N\n0,2.95\n1,3.5\n";
    int previews = 0;
    // The callback counts how often the dialog asks for a preview; building the dialog asks once
    // and each change of a combo box asks again, so the count reaches 3 at the end.
    TCsvImportDialog dialog("/tmp/lab.csv", DetectCsvFormat(head), [&](const CsvFormat& format) {
      ++previews;
      return PreviewCsv(head, format, 20, "lab.csv");
    }, nullptr);
    QCOMPARE(dialog.separatorBox->currentData().toChar(), QChar(','));
    QCOMPARE(dialog.decimalBox->currentData().toChar(), QChar('.'));
    // Row -1 reads the header, and a cell with no item is taken as empty, so the grid is flattened
    // to text with | between cells.
    auto shown = [&] {
      QStringList rows;
      for (int r = -1; r < dialog.previewGrid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < dialog.previewGrid->columnCount(); ++c)
          cells << (r < 0 ? dialog.previewGrid->horizontalHeaderItem(c)->text()
                          : dialog.previewGrid->item(r, c) ? dialog.previewGrid->item(r, c)->text() : QString());
        rows << cells.join('|');
      }
      return rows.join('\n');
    };
    QCOMPARE(shown(), QString("Tempo [h]|Log N\n0|2.95\n1|3.5"));
    QVERIFY(dialog.problemLabel->isHidden());
    dialog.separatorBox->setCurrentIndex(dialog.separatorBox->findData(QChar(';')));
    // The text has no semicolons, so with ';' as separator each line stays one cell, commas
    // included.
    QCOMPARE(shown(), QString("Tempo [h],Log N\n0,2.95\n1,3.5"));
    // Format follows the chosen separator, while the decimal mark is still the '.' that was found.
    QVERIFY(dialog.Format() == (CsvFormat{';', '.'}));
    dialog.decimalBox->setCurrentIndex(dialog.decimalBox->findData(QChar(',')));
    QVERIFY(dialog.Format() == kCsvSemicolonComma);
    QCOMPARE(previews, 3);

    // Text the reader refuses is said in the dialog.
    const std::string bad = "A;B\n\"aberto;1\n";
    TCsvImportDialog refused("/tmp/ruim.csv", DetectCsvFormat(bad),
                             [&](const CsvFormat& format) { return PreviewCsv(bad, format, 20, "ruim.csv"); }, nullptr);
    QVERIFY(!refused.problemLabel->isHidden());
    // The message shown names the file, and no rows are shown under it.
    QVERIFY(refused.problemLabel->text().contains("ruim.csv"));
    QCOMPARE(refused.previewGrid->rowCount(), 0);
  }

  void inputBoxKeepsDefault() {
    TQtUiHost host;
    auto box = host.BuildInputBox("Renomear coluna", "Digite o nome da coluna", "Tempo");
    QCOMPARE(box->windowTitle(), QString("Renomear coluna"));
    QCOMPARE(box->labelText(), QString("Digite o nome da coluna"));
    QCOMPARE(box->textValue(), QString("Tempo"));
    QCOMPARE(box->cancelButtonText(), QString("Cancelar"));
  }

  // The host's filter form is a description, then '|', then patterns split by ';'. The Qt form
  // puts the patterns, split by spaces, in brackets after the description. An empty pattern after
  // a trailing ';' is dropped, and text without '|' is passed through unchanged.
  void fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("trailing semicolon") << "Arquivos CSV|*.csv;" << "Arquivos CSV (*.csv)";
    QTest::newRow("two patterns") << "Arquivos do excel (.xls)|*.xls;*.xlsx" << "Arquivos do excel (.xls) (*.xls *.xlsx)";
    QTest::newRow("no patterns") << "Todos" << "Todos";
  }
  void fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(TQtUiHost::QtFileFilter(filter.toStdString()), qt);
  }
};

// Runs every test slot with the given command-line arguments and returns the result of
// QTest::qExec, which is nonzero when a test fails.
int RunHostTests(int argc, char** argv) {
  TestHost tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_host.moc"
