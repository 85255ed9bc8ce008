#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

// The tests of the core run without widgets: a widget include there is a
// link error, not a working test.
int main(int argc, char** argv) {
  QTemporaryDir home;
  PrepareTestEnvironment(home);
  QGuiApplication app(argc, argv);
  return RunAllTests(argc, argv);
}
