#include "platform/AppPaths.h"
#include "platform/QtUserPrompts.h"
#include "shell/QvnApplication.h"
#include "shell/SplashForm.h"


int main(int argc, char* argv[]) {
  QvnApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Quorvan"));
  app.setQuitOnLastWindowClosed(false);

  QtUserPrompts userPrompts;
  installPrompts(&userPrompts);
  InitProgramPaths(QCoreApplication::applicationDirPath());

  TMainForm splash;
  splash.show();
  return app.exec();
}
