#include "platform/MediaInfoLibrary.h"

#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
QLibrary& library() {
  static QLibrary lib;
  return lib;
}

bool resolvesAll(QLibrary& lib) {
  for (const char* symbol : {"MediaInfo_New", "MediaInfo_Open", "MediaInfo_Count_Get", "MediaInfo_Get",
                             "MediaInfo_Close", "MediaInfo_Delete"})
    if (!lib.resolve(symbol)) return false;
  return true;
}
}  // namespace

bool MediaInfoLibrary::Load(const QString& scriptsDir, const QString& libraryName) {
  QLibrary& lib = library();
  if (lib.isLoaded()) lib.unload();
  const QString local = QDir(scriptsDir).filePath(libraryName);
  lib.setFileName(QFileInfo::exists(local) ? local : libraryName);
  if (!lib.load()) return false;
  if (resolvesAll(lib)) return true;
  lib.unload();
  return false;
}

bool MediaInfoLibrary::IsLoaded() { return library().isLoaded(); }

QString MediaInfoLibrary::MissingLibraryText(const QString& libraryName) {
  return QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r(%1)\r"
                        "Installieren Sie das Autorentool neu.")
      .arg(libraryName);
}

bool MediaInfoLibrary::CheckInstallation(const QString& scriptsDir, const QString& libraryName) {
  if (Load(scriptsDir, libraryName)) return true;
  prompts().message(MsgType::Error, QStringLiteral("Installationsfehler"), MissingLibraryText(libraryName));
  return false;
}
