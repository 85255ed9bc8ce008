/*
 * Lists every file below `projectFolder/folder`, recursively, and returns each path relative to
 * that folder. Names ending in "thumb.bmp", temporaries of an interrupted save, and symbolic links
 * are left out. A skipped link is written to `log` when a log is given.
 */
#include "publish/PublishedFiles.h"

#include <QDir>
#include <QFileInfo>

#include "common/FileOps.h"
#include "common/TextFile.h"

QStringList PublishedFiles(const QString& projectFolder, const QString& folder,
                           const std::function<void(const QString&)>& log) {
  const QString root = QDir(projectFolder).filePath(folder) + QLatin1Char('/');
  QStringList paths;
  ListFiles(root, QStringLiteral("*"), paths, true, true);
  QStringList names;
  for (const QString& path : std::as_const(paths)) {
    // The test matches any name ending in "thumb.bmp", for example "bigthumb.bmp" as well as
    // "thumb.bmp".
    if (path.endsWith(QStringLiteral("thumb.bmp")) || IsSaveTemporary(QFileInfo(path).fileName())) continue;
    if (QFileInfo(path).isSymLink()) {
      // The line names the link as `folder/relative`, for example "media/sub/link.jpg".
      if (log) log(QStringLiteral("*** übersprungen (Verknüpfung): ") + folder + QLatin1Char('/') + QDir(root).relativeFilePath(path));
      continue;
    }
    names.append(QDir(root).relativeFilePath(path));
  }
  return names;
}
