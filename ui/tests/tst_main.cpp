// Runs every test class of the main window; the program fails when any of them fails.
#include <QApplication>

#include "tst_suites.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failed = 0;
  failed += RunDrawingTests(argc, argv) != 0;
  failed += RunMainWindowTests(argc, argv) != 0;
  failed += RunHostTests(argc, argv) != 0;
  return failed;
}
