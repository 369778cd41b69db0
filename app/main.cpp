#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VORTELL");
  QWidget window;
  window.setWindowTitle("VORTELL");
  window.show();
  return app.exec();
}
