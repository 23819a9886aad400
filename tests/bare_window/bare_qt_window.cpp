// The bare Qt widgets program the start-up benchmark measures the program
// against: one empty window of the size given, ended by the same probe once
// it is shown and idle.
//   bare_qt_window WIDTH HEIGHT
#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "platform/startup_probe.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  drelk::InstallStartupProbe(drelk::StartupProbe::kMainWindow);
  QWidget window;
  window.setProperty(drelk::kMainWindowProperty, true);
  window.resize(argc > 2 ? std::atoi(argv[1]) : 872, argc > 2 ? std::atoi(argv[2]) : 600);
  window.show();
  return application.exec();
}
