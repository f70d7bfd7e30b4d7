// Entry point of the desktop program.
#include <QApplication>

#include <exception>

#include "databasestore.h"
#include "qtuihost.h"
#include "mainwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Parvela");
  TQtUiHost host;
  try {
    TDatabaseStore store;
    TMainWindow form(host, store);
    if (form.StartupFailed()) return 1;
    host.SetParent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    host.SetParent(nullptr);
    host.ShowError(e.what());
    return 1;
  }
}
