/*
 * Starts the editor. It first answers the command-line modes that need no window system, then sets
 * up the Qt application with its icon, the prompt service, the program paths and the video-still
 * helper. Last it shows the first form and runs the event loop until the program quits.
 */
#include "common/AppPaths.h"
#include "QvnVersion.h"
#include "shell/QtUserPrompts.h"
#include "shell/QvnApplication.h"
#include "shell/SplashForm.h"
#include "shell/TerminationSignals.h"
#include "shell/VideoStill.h"

#include <QIcon>
#include <cstdio>
#include <cstring>

namespace {

// The text printed for --help and -h.
const char* const help = R"(quorvan - Quorvan Content Manager

Aufruf: quorvan [--help] [--version]

Das Autorenprogramm für Digital Signage: Projekte anlegen, das Bildformat
des Monitors wählen, Rahmen auf dem Bildschirm platzieren und mit Inhalten
füllen (Text, Laufschrift, QR-Code, Bilder und Dokumente, Videos, YouTube,
Webseiten, Hintergrundsound, Slideshows, Kombifelder) und das Projekt auf
einen USB-Stick oder per FTP auf einen Webserver veröffentlichen.

  --help      diese Hilfe
  --version   Version des Programms

Die Projekte liegen im Ordner "Quorvan" der Dokumente, die Einstellungen in
~/.config/Quorvan/qvnconfig.json. Für Skripte und Cron-Jobs gibt es
quorvan-cli (siehe "quorvan-cli --help").
)";

}  // namespace

// --video-still counts only as the first argument. --version and --help may stand anywhere, and
// whichever comes first ends the program.
int main(int argc, char* argv[]) {
  // The program started again to take a video's first picture.
  if (argc > 1 && std::strcmp(argv[1], "--video-still") == 0) return WriteVideoStill(argc, argv);
  // Answered before any window system is needed.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("quorvan " QVN_FILE_VERSION "\n", stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(help, stdout);
      return 0;
    }
  }
  QvnApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Quorvan"));
  app.setDesktopFileName(QStringLiteral("quorvan"));
  // Closing the last window does not end the event loop, so the program has to quit on its own.
  app.setQuitOnLastWindowClosed(false);
  QIcon icon;
  // The same icon comes in several pixel sizes from the resources, so the platform can take the
  // one that fits.
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/quorvan.png").arg(size), QSize(size, size));
  app.setWindowIcon(icon);

  QtUserPrompts userPrompts;
  // The prompts object lives on main's stack and so stays valid until main returns.
  installPrompts(&userPrompts);
  InitProgramPaths(QCoreApplication::applicationDirPath());
  // The still maker is tied to this executable's own path, which it starts again with
  // --video-still.
  SetVideoStillMaker(VideoStillMakerFor(QCoreApplication::applicationFilePath()));
  CloseWindowsOnTermination();

  TMainForm splash;
  splash.show();
  return app.exec();
}
