/*
 * Works out where the program lives and where temporary files go, and stores both in the shared
 * application context. A build output folder is cut from the executable's path so that a
 * development build finds the same files as an installed one, and every folder is returned with a
 * trailing '/'.
 */
#include "platform/AppPaths.h"

#include "common/AppContext.h"

#include <QDir>

namespace {
QString withSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}
}  // namespace

// For example "C:\\app\\build\\Release" becomes "C:/app/build/Release/" and then "C:/app/", since
// only the first of the two build suffixes found is cut.
QString ProgramDirOf(const QString& executableDir) {
  QString dir = withSlash(QDir::fromNativeSeparators(executableDir));
  for (const QString sub : {QStringLiteral("/build/Debug"), QStringLiteral("/build/Release")}) {
    const qsizetype at = dir.indexOf(sub);
    if (at >= 0) {
      dir.remove(at, sub.size());
      break;
    }
  }
  return withSlash(dir);
}

QString ProgramDirNameOf(const QString& programDir) {
  QString dir = programDir;
  if (dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir.section(QLatin1Char('/'), -1);
}

QString SystemTempDir() { return withSlash(QDir::tempPath()); }

// ProgramDirName is derived from ProgramDir, so ProgramDir must be set first.
void InitProgramPaths(const QString& executableDir) {
  AppContext& app = appContext();
  app.ProgramDir = ProgramDirOf(executableDir);
  app.ProgramDirName = ProgramDirNameOf(app.ProgramDir);
  app.TempDir = SystemTempDir();
}
