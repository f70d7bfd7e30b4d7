// Entry point of the desktop program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window("Parvela");
  window.setWindowTitle("Parvela");
  window.resize(640, 400);
  window.show();
  return app.exec();
}
