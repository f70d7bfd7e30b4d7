// Entry point of the desktop program.
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "databasestore.h"
#include "errortext.h"
#include "languages.h"
#include "messagetext.h"
#include "qtuihost.h"
#include "mainwindow.h"

namespace {

// With --time-first-window the program prints how long it took from main() to the end of the
// main window's first paint, in milliseconds, and quits: a start-up figure for benchmarks.
class TFirstPaintProbe : public QObject {
 public:
  explicit TFirstPaintProbe(const QElapsedTimer& clock) : FClock(clock) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !FSeen) {
      FSeen = true;
      // Queued, so that the paint itself has ended when the time is taken.
      QTimer::singleShot(0, [this] {
        std::printf("first window painted after %lld ms\n", static_cast<long long>(FClock.elapsed()));
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& FClock;
  bool FSeen = false;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Parvela");
  const QStringList arguments = QCoreApplication::arguments();
  const bool timeFirstWindow = arguments.contains("--time-first-window");
  // What the program remembers between runs, the language first: the window is built in it.
  const QString settingsFile = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/parvela.ini";
  // --db FILE, or the file last chosen on the settings page, instead of the usual database.
  const QString databasePath = DatabasePathToUse(arguments, settingsFile);
  UseLanguage(LanguageFromCode(QSettings(settingsFile, QSettings::IniFormat).value("Language").toString()));
  TQtUiHost host;
  host.SetSettingsFile(settingsFile);
  try {
    TDatabaseStore store;
    TMainWindow form(host, store, databasePath);
    if (form.StartupFailed()) return 1;
    form.SetSettingsFile(settingsFile);
    host.SetParent(&form);
    TFirstPaintProbe probe(clock);
    // The window's own paint may be left to its children: the first paint of any widget counts.
    if (timeFirstWindow) app.installEventFilter(&probe);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    host.SetParent(nullptr);
    host.ShowError(ExceptionText(e));
    return 1;
  }
}
