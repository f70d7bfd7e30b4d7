// The primary models page's batch, timed from the click on "Ajustar em lote" to the filled results
// table: 50 growth curves of 20 rows in a database file, the example library's Gompertz model with
// its stored starts and bounds, the desktop's own progress window. Timings are printed, never
// asserted.
//
//   batch_page_bench [RUNS] [PROFILES] [ROWS]     (defaults: 15 50 20; run with QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "clicklabel.h"
#include "databasestore.h"
#include "mainwindow.h"
#include "primarymodelspage.h"
#include "uihost.h"

namespace {

// Shows nothing; every question is answered with cancel.
class TQuietUiHost : public TUiHost {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
  void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
  bool OpenFileDialog(const std::string&, std::string&) override { return false; }
  bool SaveFileDialog(const std::string&, std::string&) override { return false; }
  TSaveChoice AskSaveChanges(const std::string&) override { return TSaveChoice::Cancel; }
  std::string GetClipboardText() override { return {}; }
  void SetClipboardText(const std::string&) override {}
};

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  char* error = nullptr;
  if (sqlite3_exec(db, ("BEGIN;" + sql + ";COMMIT;").c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "sqlite error";
    sqlite3_free(error);
    sqlite3_close(db);
    throw std::runtime_error(message);
  }
  sqlite3_close(db);
}

// Curve p: rate 0.1 + 0.02 p log/h, lag 1 + p mod 10 h, sampled up to the lag plus twice the growth
// time, with a deterministic ±0.1 log wobble (the curves of the command-line batch benchmark).
std::string Curves(int profiles, int rows) {
  std::string sql;
  long long rowId = 100000;
  for (int p = 0; p < profiles; ++p) {
    const int pid = 1000 + p;
    sql += "INSERT INTO perfis VALUES(" + std::to_string(pid) + "," + std::to_string(rows) + ",2,'Curva " +
           std::to_string(p + 1) + "','Tempo (h)|Log N');";
    const double mu = 0.1 + 0.02 * p, lag = 1 + p % 10, end = lag + 2 * 5 / mu;
    for (int i = 0; i < rows; ++i) {
      const double x = end * i / (rows - 1);
      const double y = 2 + 5 * std::exp(-std::exp(mu * std::exp(1.0) / 5 * (lag - x) + 1)) + 0.1 * std::sin(7.3 * i + p);
      sql += "INSERT INTO dados(pid,rid,fid,c01,c02) VALUES(" + std::to_string(++rowId) + "," + std::to_string(i + 1) +
             "," + std::to_string(pid) + "," + std::to_string(x) + "," + std::to_string(y) + ");";
    }
  }
  return sql;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int profiles = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  const int rows = argc > 3 ? std::max(5, std::atoi(argv[3])) : 20;

  QTemporaryDir folder;
  const std::string path = (folder.path() + "/bench.s3db").toStdString();
  Exec(path, ReadFile(PARVELA_SCHEMA_SQL));
  Exec(path, ReadFile(PARVELA_EXAMPLES_SQL));
  Exec(path, Curves(profiles, rows));

  TQuietUiHost host;
  TDatabaseStore store;
  TMainWindow window(host, store, QString::fromStdString(path));
  if (window.StartupFailed()) return 1;
  TPrimaryModelsPage* page = window.primaryPage;
  // The library's Gompertz model, then every curve selected.
  page->equationList->setCurrentRow(1);
  emit page->equationList->itemDoubleClicked(page->equationList->item(1));
  for (int i = 0; i < page->profileList->count(); ++i)
    page->profileList->item(i)->setSelected(page->profileList->item(i)->text().section('|', 0, 0).toInt() >= 1000);

  std::vector<double> times;
  int fitted = 0;
  for (int run = 0; run < runs; ++run) {
    page->batchTable->setRowCount(0);
    const auto start = std::chrono::steady_clock::now();
    emit page->batchLink->clicked();
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    fitted = 0;
    for (const TBatchRow& row : page->LastBatch()->Rows) fitted += row.Status == TFitStatus::Ok;
  }
  std::sort(times.begin(), times.end());
  std::printf("batch of %d profiles x %d rows, Gompertz (4 parameters): %d fitted, table of %d rows\n", profiles, rows,
              fitted, page->batchTable->rowCount());
  std::printf("click to table: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", times[times.size() / 2],
              times.front(), times.back(), runs);
  return 0;
}
