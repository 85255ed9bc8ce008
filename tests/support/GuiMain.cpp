/*
 * Runs every test in a temporary home inside the program's application object.
 */
#include "shell/QvnApplication.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

int main(int argc, char** argv) {
  QTemporaryDir home;
  PrepareTestEnvironment(home);
  QvnApplication app(argc, argv);
  return RunAllTests(argc, argv);
}
