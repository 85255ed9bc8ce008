/*
 * Starts the Qt application, sets the program paths, and returns RunCli's status for the arguments
 * after the program name.
 */
#include "cli/CliCommands.h"
#include "common/AppPaths.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Quorvan"));
  InitProgramPaths(QCoreApplication::applicationDirPath());
  return RunCli(QCoreApplication::arguments().mid(1));
}
