#include "common/ZipArchive.h"

#include "common/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {

QString zipError(zip_t* archive) { return QString::fromLocal8Bit(zip_strerror(archive)); }

QString openError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// The entry's path below the target, or empty when it would leave it.
QString safeRelativePath(const QString& entry) {
  QString path = entry;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path[1] == u':')) return QString();
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part == QStringLiteral("..")) return QString();
  return path;
}

}  // namespace

bool ZipFolderContents(const QString& folder, const QString& archive, QString* error) {
  int code = 0;
  zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    if (error) *error = openError(code);
    return false;
  }
  const QDir base(folder);
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  bool ok = true;
  while (ok && it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    if (info.isSymLink()) continue;
    const QByteArray name = base.relativeFilePath(path).toUtf8();
    if (info.isDir()) {
      ok = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8) >= 0;
      continue;
    }
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(path).constData(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      ok = false;
    } else {
      ok = zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) == 0;
    }
  }
  if (!ok || zip_close(zip) != 0) {
    if (error) *error = zipError(zip);
    zip_discard(zip);
    return false;
  }
  return true;
}

bool UnzipInto(const QString& archive, const QString& targetFolder, QString* error) {
  int code = 0;
  zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    if (error) *error = openError(code);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  QStringList paths;
  for (zip_int64_t i = 0; i < count; ++i) {
    const QString entry = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    const QString path = safeRelativePath(entry);
    if (path.isEmpty()) {
      if (error)
        *error = QStringLiteral("Das Archiv enthält den Eintrag \"%1\", der außerhalb des Zielordners liegen würde. "
                                "Es wurde nichts entpackt.")
                     .arg(entry);
      zip_discard(zip);
      return false;
    }
    paths.append(path);
  }
  const QDir target(targetFolder);
  bool ok = target.mkpath(QStringLiteral("."));
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    const QString out = target.filePath(paths[i]);
    if (paths[i].endsWith(QLatin1Char('/'))) {
      ok = QDir().mkpath(out);
      continue;
    }
    ok = QDir().mkpath(QFileInfo(out).path());
    zip_file_t* file = ok ? zip_fopen_index(zip, zip_uint64_t(i), 0) : nullptr;
    if (!file) {
      ok = false;
      break;
    }
    QByteArray bytes;
    char buffer[65536];
    zip_int64_t read = 0;
    while ((read = zip_fread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, qsizetype(read));
    ok = read == 0 && zip_fclose(file) == 0;
    if (ok) ok = WriteFileAtomic(out, bytes, error);
  }
  if (!ok && error && error->isEmpty()) *error = zipError(zip);
  zip_discard(zip);
  return ok;
}
