// The yardstick of the start benchmarks: the least a Qt Widgets program
// does to show a main window with some text.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel(QStringLiteral("Word Jargonix")));
  window.show();
  return QApplication::exec();
}
