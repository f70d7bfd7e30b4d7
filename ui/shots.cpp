// Renders the start page and every page window to PNG files, for looking at the program without
// a display: QT_QPA_PLATFORM=offscreen parvela-shots [--language pt|en] OUTDIR [DATABASE]
// No box is ever opened: messages go to standard error, and a database that cannot be used ends
// the run with a non-zero status.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QInputDialog>
#include <QScrollArea>

#include <cstdio>
#include <functional>

#include "clicklabel.h"
#include "databasestore.h"
#include "qtuihost.h"
#include "dataentrypage.h"
#include "datafile.h"
#include "developmentpage.h"
#include "languages.h"
#include "mainwindow.h"
#include "pagewidgets.h"
#include "predictionpanel.h"
#include "primarymodelspage.h"
#include "reportpage.h"
#include "secondarymodelspage.h"

namespace {

// Nobody is there to answer a box: messages and errors go to standard error, questions and file
// dialogs are cancelled. Errors are counted, since each one means a page was not drawn as meant.
class TConsoleHost : public TQtUiHost {
 public:
  int Errors = 0;
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "parvela-shots: %s\n", text.c_str()); }
  void ShowError(const std::string& text) override {
    ++Errors;
    std::fprintf(stderr, "parvela-shots: error: %s\n", text.c_str());
  }
  bool InputQuery(const std::string&, const std::string& prompt, std::string&) override {
    std::fprintf(stderr, "parvela-shots: question left unanswered: %s\n", prompt.c_str());
    return false;
  }
  bool ConfirmYesNo(const std::string& message, const std::string&) override {
    std::fprintf(stderr, "parvela-shots: question answered No: %s\n", message.c_str());
    return false;
  }
  TSaveChoice AskSaveChanges(const std::string& message) override {
    std::fprintf(stderr, "parvela-shots: question answered Descartar: %s\n", message.c_str());
    return TSaveChoice::Discard;
  }
  bool OpenFileDialog(const std::string&, std::string&) override { return false; }
  bool SaveFileDialog(const std::string&, std::string&) override { return false; }
};

// Shows a window, lets it lay out and paint, and saves what it shows.
bool Save(QWidget& window, const QString& file) {
  window.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const bool ok = window.grab().save(file);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  TLanguage language = TLanguage::Portuguese;
  if (args.size() >= 2 && args[0] == "--language") {
    if (args[1] != "pt" && args[1] != "en") {
      std::fprintf(stderr, "parvela-shots: --language takes pt or en\n");
      return 2;
    }
    language = LanguageFromCode(args[1]);
    args = args.mid(2);
  }
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: parvela-shots [--language pt|en] OUTDIR [DATABASE]\n");
    return 2;
  }
  const QString outDir = args[0];
  QDir().mkpath(outDir);
  const QString database = args.size() > 1 ? args[1] : QString();
  // A missing file is named before SQLite could create an empty one in its place.
  if (!database.isEmpty() && !QFileInfo(database).isFile()) {
    std::fprintf(stderr, "parvela-shots: %s: no such database file\n", qPrintable(database));
    return 1;
  }

  TConsoleHost host;
  TDatabaseStore store;
  TMainWindow form(host, store, database);
  if (form.StartupFailed()) return 1;
  host.SetParent(&form);
  // The language is switched as the settings page does, on the running program.
  if (language != TLanguage::Portuguese && !SwitchLanguage(language)) {
    std::fprintf(stderr, "parvela-shots: the English texts could not be loaded\n");
    return 1;
  }

  bool ok = Save(form, outDir + "/00-start.png");

  // A selected item and a report make the owner-drawn cards visible in the pictures.
  for (QListWidget* list : {form.dataEntryPage->profileList, form.primaryPage->profileList, form.secondaryPage->profileList,
                            form.developmentPage->equationList, form.primaryPage->equationList})
    if (list->count() > 0) list->setCurrentRow(0);
  // The first profile loaded into the data grid, as after a double click on it.
  form.RunAction([&] { form.dataEntryPage->onProfileDoubleClicked(); });
  form.reportPage->parameterList->addItems({"y = a + b*x", "@a = 1.0234", "@b = 0.4987", QString::fromUtf8("@R² = 0.9981"),
                             QString::fromUtf8("@R² (Ajustado) = 0.9978"), "@Erro Medio = 0.0412"});

  int number = 1;
  form.SetModalRunner([&](QDialog& window, QScrollArea* panel) {
    if (auto* page = dynamic_cast<TPage*>(panel)) window.resize(page->DesignedSize());
    const QString file = QString("%1/%2-%3.png").arg(outDir).arg(number++, 2, 10, QChar('0')).arg(panel->objectName());
    ok = Save(window, file) && ok;
    window.hide();
  });
  for (auto handler : {&TMainWindow::showDataEntry, &TMainWindow::showPrimaryModels, &TMainWindow::showSecondaryModels,
                       &TMainWindow::showDevelopment, &TMainWindow::showSettings, &TMainWindow::showHelp,
                       &TMainWindow::showSyntax, &TMainWindow::showReport})
    form.RunAction([&] { (form.*handler)(); });

  // Real fits of the example library: each model page is set up and fitted while its window is
  // open, so its picture shows the model line, and the report page that the fit opens follows it.
  std::function<void()> setUp;
  form.SetModalRunner([&](QDialog& window, QScrollArea* panel) {
    // The pictures show each page at its designed size, whatever the offscreen screen's size.
    if (auto* page = dynamic_cast<TPage*>(panel)) window.resize(page->DesignedSize());
    if (setUp) {
      std::function<void()> steps = std::move(setUp);
      setUp = nullptr;
      window.show();
      steps();
    }
    const QString file = QString("%1/%2-%3.png").arg(outDir).arg(number++, 2, 10, QChar('0')).arg(panel->objectName());
    ok = Save(window, file) && ok;
    window.hide();
  });
  auto pick = [](QListWidget* list, int row) {
    if (row >= list->count()) return;
    list->setCurrentRow(row);
    emit list->itemDoubleClicked(list->item(row));
  };
  auto choose = [](QComboBox* combo, int index) {
    if (index >= combo->count()) return;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  };
  form.reportPage->parameterList->clear();
  // Primary page: the Gompertz example on the growth profile, compared with the logistic model.
  setUp = [&] {
    pick(form.primaryPage->profileList, 0);
    pick(form.primaryPage->equationList, 1);
    form.primaryPage->compareBox->setChecked(true);
    emit form.primaryPage->compareBox->clicked(true);
    form.primaryPage->compareEquationBox->setCurrentIndex(2);
    emit form.primaryPage->fitLink->clicked();
    // A prediction past the data with both bands, drawn beneath the points.
    TPredictionPanel* prediction = form.primaryPage->predictionPanel;
    prediction->toEdit->setText("36");
    prediction->predictionBandBox->setChecked(true);
    emit prediction->predictLink->clicked();
  };
  form.RunAction([&] { form.showPrimaryModels(); });
  // Primary page again: a batch of every profile with the Gompertz model, its results under the chart.
  setUp = [&] {
    QListWidget* profiles = form.primaryPage->profileList;
    for (int i = 0; i < profiles->count(); ++i) profiles->item(i)->setSelected(true);
    pick(form.primaryPage->equationList, 1);
    emit form.primaryPage->batchLink->clicked();
  };
  form.RunAction([&] { form.showPrimaryModels(); });
  // Secondary page before a fit: the temperature history rated by the Ratkowsky equation with the
  // parameter table's start values, drawn as steps.
  setUp = [&] {
    pick(form.secondaryPage->profileList, 0);
    choose(form.secondaryPage->modelBox, 10);
    choose(form.secondaryPage->dynamicSourceBox, 1);
    form.secondaryPage->dynamicProfileBox->setChecked(true);
    emit form.secondaryPage->dynamicProfileBox->clicked(true);
    choose(form.secondaryPage->dynamicEquationBox, 11);
  };
  form.RunAction([&] { form.showSecondaryModels(); });
  // Secondary page: the differential growth model with the temperature history as dynamic profile.
  setUp = [&] {
    pick(form.secondaryPage->profileList, 0);
    choose(form.secondaryPage->modelBox, 6);
    choose(form.secondaryPage->dynamicSourceBox, 1);
    form.secondaryPage->dynamicProfileBox->setChecked(true);
    emit form.secondaryPage->dynamicProfileBox->clicked(true);
    choose(form.secondaryPage->dynamicEquationBox, 7);
    emit form.secondaryPage->fitLink->clicked();
  };
  form.RunAction([&] { form.showSecondaryModels(); });
  // Development page: the growth profile as data source with the logistic model typed in.
  setUp = [&] {
    choose(form.developmentPage->dataSourceBox, 0);
    pick(form.developmentPage->equationList, 2);
  };
  form.RunAction([&] { form.showDevelopment(); });
  // The axis menu of the development page, as the Y axis label opens it, with its column ticked.
  form.RunAction([&] { form.developmentPage->onYAxisClicked(); });
  ok = Save(*form.developmentPage->columnMenu, QString("%1/%2-PopupMenu3.png").arg(outDir).arg(number++, 2, 10, QChar('0'))) && ok;
  form.developmentPage->columnMenu->hide();

  // The menus of the data grid and of the charts, and the dialog boxes, as the program builds them.
  for (QMenu* menu : form.dataEntryPage->findChildren<QMenu*>())
    ok = Save(*menu, QString("%1/%2-%3.png").arg(outDir).arg(number++, 2, 10, QChar('0')).arg(menu->objectName())) && ok;
  if (auto* chartMenu = form.primaryPage->findChild<QMenu*>("ChartMenu"))
    ok = Save(*chartMenu, QString("%1/%2-ChartMenu.png").arg(outDir).arg(number++, 2, 10, QChar('0'))) && ok;
  const auto saveBox = [&](QWidget& box, const char* name) {
    ok = Save(box, QString("%1/%2-%3.png").arg(outDir).arg(number++, 2, 10, QChar('0')).arg(name)) && ok;
    box.hide();
  };
  auto confirm = host.BuildConfirmBox(Tr("DataEntry", "Sobrescrever o perfil '%1' (id %2)?").arg("Curva 1").arg(1).toStdString(),
                                      Tr("DataEntry", "Confirmação").toStdString());
  saveBox(*confirm, "ConfirmBox");
  auto changes = host.BuildSaveChangesBox(
      Tr("DataEntry", "Os dados da tabela foram alterados e não foram salvos. Deseja salvá-los como perfil?").toStdString());
  saveBox(*changes, "SaveChangesBox");
  auto input = host.BuildInputBox(Tr("DataEntry", "Informe um título para o Perfil de dados").toStdString(),
                                  Tr("DataEntry", "Nome do perfil").toStdString(), "");
  saveBox(*input, "InputBox");
  auto message = host.BuildMessageBox(TranslateText("Data", kMsgFileSaved));
  saveBox(*message, "MessageBox");
  return ok && host.Errors == 0 ? 0 : 1;
}
