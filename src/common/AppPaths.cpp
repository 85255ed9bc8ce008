/*
 * Works out the program's folders from the executable's folder and stores them in the application
 * context. InitProgramPaths calls the others in order, because the folder name is taken from the
 * program folder it has just set.
 */
#include "common/AppPaths.h"

#include "common/AppContext.h"
#include "common/FileOps.h"

#include <QDir>
#include <QFileInfo>

QString ProgramDirOf(const QString& executableDir) {
  QString dir = WithTrailingSlash(QDir::fromNativeSeparators(executableDir));
  // Only the first sub-path found is removed: C:/app/build/Debug becomes C:/app/build/Debug/ and
  // then C:/app/.
  for (const QString sub : {QStringLiteral("/build/Debug"), QStringLiteral("/build/Release")}) {
    const qsizetype at = dir.indexOf(sub);
    if (at >= 0) {
      dir.remove(at, sub.size());
      break;
    }
  }
  return WithTrailingSlash(dir);
}

QString ProgramDirNameOf(const QString& programDir) {
  QString dir = programDir;
  if (dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir.section(QLatin1Char('/'), -1);
}

QString SystemTempDir() { return WithTrailingSlash(QDir::tempPath()); }

QString InstalledProgramDir(const QString& executableDir) {
  const QString beside = ProgramDirOf(executableDir);
  // A scripts folder beside the program wins. The data folder named by QVN_DATA_FROM_BIN, relative
  // to the executable folder, is tried next. When neither has scripts, the folder beside is used.
  if (QFileInfo(beside + QStringLiteral("scripts")).isDir()) return beside;
  const QString shared = QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(QVN_DATA_FROM_BIN)));
  return QFileInfo(shared + QStringLiteral("/scripts")).isDir() ? WithTrailingSlash(shared) : beside;
}

void InitProgramPaths(const QString& executableDir) {
  AppContext& app = appContext();
  app.ProgramDir = InstalledProgramDir(executableDir);
  app.ProgramDirName = ProgramDirNameOf(app.ProgramDir);
  app.TempDir = SystemTempDir();
}
