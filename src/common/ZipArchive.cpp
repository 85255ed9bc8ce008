/*
 * Packs a folder into a ZIP archive and unpacks one into a folder through libzip. Packing walks
 * the tree and adds folders and files under their relative paths, stored or deflated by suffix.
 * zip_close writes everything at once, and the handle is discarded on any failure. Unpacking has
 * listEntries check every path and the declared total before anything is written, then creates
 * folders and streams each file through extractEntry.
 */
#include "common/ZipArchive.h"

#include "common/FileOps.h"
#include "common/TextFile.h"


#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <zip.h>

namespace {

// The reasons libzip gives, in the program's language.
QString reasonOf(int code) {
  // Related codes share one message; any other code is shown with its number.
  switch (code) {
    case ZIP_ER_NOENT: return QStringLiteral("Die Datei existiert nicht.");
    case ZIP_ER_NOZIP: return QStringLiteral("Die Datei ist kein ZIP-Archiv.");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("Das Archiv ist beschädigt oder unvollständig.");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return QStringLiteral("Die Datei kann nicht gelesen werden.");
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME: return QStringLiteral("Die Datei kann nicht geschrieben werden (ist der Datenträger voll?).");
    case ZIP_ER_MEMORY: return QStringLiteral("Nicht genügend Arbeitsspeicher.");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("Verschlüsselte Archive werden nicht unterstützt.");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("Das Kompressionsverfahren wird nicht unterstützt.");
    default: return QStringLiteral("Unbekannter Fehler (libzip %1).").arg(code);
  }
}

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

// The entry's path below the target, or empty when it would leave it.
QString safeRelativePath(const QString& entry) {
  QString path = entry;
  // Backslashes become slashes first, so "a\..\b" is caught as well.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Refuses absolute paths and a drive letter such as "C:x". The empty result is the refusal
  // listEntries checks for.
  if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path[1] == u':')) return QString();
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part == QStringLiteral("..")) return QString();
  return path;
}

// Media that are compressed already gain nothing from Deflate but time.
bool alreadyCompressed(const QString& fileName) {
  static const QStringList suffixes{
      QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp"),
      QStringLiteral("mp4"), QStringLiteral("m4v"),  QStringLiteral("mov"), QStringLiteral("avi"), QStringLiteral("mkv"),
      QStringLiteral("webm"), QStringLiteral("wmv"), QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("mp3"),
      QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("zip"),
      QStringLiteral("gz"), QStringLiteral("woff"), QStringLiteral("woff2")};
  return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

// Taken together, a 1 MB archive may unpack to 500 MB plus 64 MB, that is 564 MB. The allowance
// lets small archives of very compressible text through.
constexpr zip_uint64_t MaxPackingRatio = 500;
constexpr zip_uint64_t RatioAllowanceBytes = 64ULL * 1024 * 1024;

struct Entry {
  QString name;  // as the archive names it
  QString path;  // below the target
  // This is the declared uncompressed size. It is 0 when libzip reports none, and extractEntry
  // then accepts no data for the entry.
  zip_uint64_t size = 0;
};

// Every entry with its declared size; refuses entries that would leave the
// target and archives that would not fit.
bool listEntries(zip_t* zip, qint64 archiveBytes, const QString& targetFolder, QList<Entry>& entries, QString* error) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  zip_uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Entries are read by index in archive order, so entries[i] later matches archive index i. One
    // unreadable entry refuses the whole archive.
    if (zip_stat_index(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      setError(error, QStringLiteral("Der %1. Eintrag des Archivs kann nicht gelesen werden. Es wurde nichts entpackt.").arg(i + 1));
      return false;
    }
    Entry entry{QString::fromUtf8(stat.name), safeRelativePath(QString::fromUtf8(stat.name)),
                (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0};
    if (entry.path.isEmpty()) {
      setError(error, QStringLiteral("Das Archiv enthält den Eintrag \"%1\", der außerhalb des Zielordners liegen würde. "
                                     "Es wurde nichts entpackt.")
                          .arg(entry.name));
      return false;
    }
    total += entry.size;
    entries.append(entry);
  }
  // Even a picture of one colour packs only a few hundred times smaller;
  // far more than that is an archive made to fill the disk.
  const zip_uint64_t packed = zip_uint64_t(std::max<qint64>(archiveBytes, 0));
  if (total > packed * MaxPackingRatio + RatioAllowanceBytes) {
    setError(error, QStringLiteral("Das Archiv würde entpackt %1 MB belegen, mehr als das %2fache seiner Größe. So "
                                   "stark lassen sich Projektdateien nicht packen; es wurde nichts entpackt.")
                        .arg(total / (1024 * 1024))
                        .arg(MaxPackingRatio));
    return false;
  }
  // Free space is asked of the target's parent path, since the target may not exist yet. When it
  // cannot be asked, available is -1 and only MaxUnpackedBytes limits the total.
  QStorageInfo storage(QFileInfo(targetFolder).absolutePath());
  const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
  if (total > MaxUnpackedBytes || (available >= 0 && total > zip_uint64_t(available))) {
    setError(error, QStringLiteral("Das Archiv würde entpackt %1 MB belegen; dafür ist nicht genug Platz. Es wurde nichts "
                                   "entpackt.")
                        .arg(total / (1024 * 1024)));
    return false;
  }
  return true;
}

// Streams one entry to its file, never more than it declares.
bool extractEntry(zip_t* zip, zip_uint64_t index, const Entry& entry, const QString& out, QString* error) {
  const QString damaged = QStringLiteral("Der Eintrag \"%1\" des Archivs ist beschädigt und wurde nicht entpackt.").arg(entry.name);
  zip_file_t* file = zip_fopen_index(zip, index, 0);
  if (!file) {
    setError(error, QStringLiteral("Der Eintrag \"%1\" des Archivs kann nicht gelesen werden: %2")
                        .arg(entry.name, reasonOf(zip_error_code_zip(zip_get_error(zip)))));
    return false;
  }
  QSaveFile target(out);
  // QSaveFile writes to a temporary file and replaces `out` only on commit, so an entry that fails
  // midway leaves an older file of that name untouched.
  bool ok = target.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  if (!ok) setError(error, QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(out, target.errorString()));
  zip_uint64_t written = 0;
  char buffer[65536];
  zip_int64_t read = 0;
  // The loop ends at the first chunk that would pass the declared size, and that chunk is not
  // written, so no file grows beyond what the archive declares.
  while (ok && (read = zip_fread(file, buffer, sizeof buffer)) > 0) {
    written += zip_uint64_t(read);
    if (written > entry.size) {
      setError(error, damaged);
      ok = false;
    } else if (target.write(buffer, read) != read) {
      setError(error, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(out, target.errorString()));
      ok = false;
    }
  }
  // A read below zero is a read error, and a short total means the entry holds less than it
  // declared. Each check runs only while ok holds, so the first message set is kept.
  if (ok && (read < 0 || written != entry.size)) {
    setError(error, damaged);
    ok = false;
  }
  // The entry is closed on every path, even when the target could not be opened; a failure on
  // closing also marks it damaged.
  if (zip_fclose(file) != 0 && ok) {
    setError(error, damaged);
    ok = false;
  }
  if (!ok) {
    target.cancelWriting();
    return false;
  }
  if (!target.commit()) {
    setError(error, QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(out, target.errorString()));
    return false;
  }
  return true;
}

}  // namespace

bool ZipFolderContents(const QString& folder, const QString& archive, QString* error) {
  int code = 0;
  // ZIP_TRUNCATE starts an empty archive even when a file of that name exists. libzip writes
  // nothing to disk until zip_close.
  zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    setError(error, QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden: %2").arg(archive, reasonOf(code)));
    return false;
  }
  const QDir base(folder);
  // Hidden files are included. Symbolic links, to files and to folders alike, are skipped below,
  // so no link is packed or followed.
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  bool ok = true;
  while (ok && it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    if (info.isSymLink() || (info.isFile() && (IsSaveTemporary(info.fileName()) ||
                                               info.fileName() == ProjectLockFileName())))
      continue;
    const QByteArray name = base.relativeFilePath(path).toUtf8();
    if (info.isDir()) {
      // Folders get entries of their own, so empty ones survive unpacking.
      ok = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8) >= 0;
      continue;
    }
    // A length of -1 takes the whole file; libzip reads it only when zip_close writes the archive.
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(path).constData(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      // libzip takes ownership of the source only when zip_file_add succeeds, so it is freed here
      // otherwise.
      if (source) zip_source_free(source);
      ok = false;
    } else {
      const zip_int32_t method = alreadyCompressed(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
      ok = zip_set_file_compression(zip, zip_uint64_t(index), method, method == ZIP_CM_STORE ? 0 : 6) == 0;
    }
  }
  // When ok is false, zip_close is skipped and zip_discard drops every added entry. After a failed
  // zip_close the handle is still open and is discarded too.
  if (!ok || zip_close(zip) != 0) {
    setError(error, QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2")
                        .arg(archive, reasonOf(zip_error_code_zip(zip_get_error(zip)))));
    zip_discard(zip);
    return false;
  }
  return true;
}

bool UnzipInto(const QString& archive, const QString& targetFolder, QString* error) {
  int code = 0;
  zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    setError(error, QStringLiteral("Das Archiv \"%1\" kann nicht geöffnet werden: %2").arg(archive, reasonOf(code)));
    return false;
  }
  QList<Entry> entries;
  bool ok = listEntries(zip, QFileInfo(archive).size(), targetFolder, entries, error);
  const QDir target(targetFolder);
  // Called only once all checks have passed, before the first folder is made.
  if (ok) NoteChanging(targetFolder);
  if (ok && !target.mkpath(QStringLiteral("."))) {
    setError(error, QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(targetFolder));
    ok = false;
  }
  for (qsizetype i = 0; ok && i < entries.size(); ++i) {
    const QString out = target.filePath(entries[i].path);
    const bool folder = entries[i].path.endsWith(QLatin1Char('/'));
    // A folder entry creates its own folder. A file entry creates its parent, because an archive
    // need not list a file's folders before it.
    if (!QDir().mkpath(folder ? out : QFileInfo(out).path())) {
      setError(error, QStringLiteral("Der Ordner für \"%1\" kann nicht angelegt werden.").arg(entries[i].name));
      ok = false;
    } else if (!folder) {
      // The loop index doubles as the archive index. Files extracted before a failure stay on
      // disk.
      ok = extractEntry(zip, zip_uint64_t(i), entries[i], out, error);
    }
  }
  zip_discard(zip);
  return ok;
}
