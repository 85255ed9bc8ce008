/*
 * Lists the plain files of one folder in a single readdir pass. `wanted` is asked about each name
 * first, and lstat is called only when the directory entry leaves the file's kind unknown.
 */
#include "common/FolderNames.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

QStringList PlainFileNames(const QString& folder, const std::function<bool(const QString&)>& wanted) {
  QStringList names;
  const QByteArray path = QFile::encodeName(folder + QLatin1Char('/'));
  DIR* dir = ::opendir(path.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    if (!wanted(name)) continue;
    struct stat info {};
    // Some file systems do not tell the kind while listing.
    if (entry->d_type == DT_UNKNOWN &&
        (::lstat((path + entry->d_name).constData(), &info) != 0 || !S_ISREG(info.st_mode)))
      continue;
    names << name;
  }
  ::closedir(dir);
  names.sort();
  return names;
}
