/*
 * Carries out file and folder changes for the rest of the program. Each operation that changes
 * something first passes the affected path to NoteChanging, so the calling thread's listener hears
 * of it beforehand. Deletion looks at the entry itself through symlink_status, so a link is
 * removed and what it points to is left alone. Single files are copied through
 * CopyFileWithProgress, which writes via QSaveFile; copyTree uses it for folder copies. ShellOpen
 * checks for the desktop's default program before opening and reports failures through
 * ShellOpenErrorText.
 */
#include "common/FileOps.h"

#include "common/TextFile.h"
#include "platform/UserPrompts.h"

#include <QDesktopServices>
#include <QProcess>
#include <QMimeDatabase>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <filesystem>
#include <system_error>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& p) { return fs::path(p.toStdString()); }

// The path of an entry itself: without a trailing '/', which would make the
// system look through a link at that place instead of at the link.
fs::path entryOf(QString p) {
  while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
  // A lone "/" keeps its slash; "a/b//" becomes "a/b".
  return pathOf(p);
}

QString renamedCopyName(const QString& target) {
  const QFileInfo info(target);
  const QString base = info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  // "report.tar.gz" tries "report.tar (2).gz", then "(3)" and on; "notes" tries "notes (2)".
  for (int n = 2;; ++n) {
    const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    // exists() follows links, so a dangling link reports nothing there; isSymLink keeps its name
    // from being taken.
    if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
  }
}

// Copies folders and plain files. Links are not copied: a copy must never
// point outside itself, nor be written through later. Anything else (a
// pipe, a device) cannot be copied and fails the copy.
bool copyTree(const fs::path& from, const fs::path& to, QStringList* skippedLinks) {
  std::error_code ec;
  fs::create_directories(to, ec);
  // create_directories raises no error for a folder that is already there, so a copy into an
  // existing folder merges into it. A target that is a link is refused, because the copy would
  // land wherever it points.
  if (ec || fs::is_symlink(fs::symlink_status(to, ec))) return false;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return false;
    const fs::path target = to / it->path().filename();
    const QString name = QFile::decodeName(it->path().filename().c_str());
    // A skipped lock file or save temporary is not added to skippedLinks.
    if (name == ProjectLockFileName() || IsSaveTemporary(name)) continue;
    if (fs::is_symlink(status)) {
      if (skippedLinks) skippedLinks->append(QString::fromStdString(it->path().string()));
    } else if (fs::is_directory(status)) {
      if (!copyTree(it->path(), target, skippedLinks)) return false;
    } else if (!fs::is_regular_file(status) ||
               !CopyFileWithProgress(QString::fromStdString(it->path().string()),
                                     QString::fromStdString(target.string()), {})) {
      return false;
    }
  }
  // An iteration error ends the loop with ec set and fails the whole copy.
  return !ec;
}

}  // namespace

bool MakeFolder(const QString& path) {
  NoteChanging(path);
  // mkpath also answers true for a folder that is already there.
  return QDir().mkpath(path);
}

QString ProjectLockFileName() { return QStringLiteral(".quorvan.lock"); }

QString WithTrailingSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

bool ShellCopy(const QString& source, QString& target, bool renameOnConflict) {
  const QFileInfo info(source);
  if (!info.exists()) return false;
  QString dest = target;
  // Without renameOnConflict an existing target is replaced: a file atomically, a folder by
  // merging the source into it.
  if (QFileInfo::exists(dest) && renameOnConflict) dest = renamedCopyName(dest);
  NoteChanging(dest);
  if (info.isDir()) {
    if (!copyTree(pathOf(source), pathOf(dest), nullptr)) return false;
  } else if (!CopyFileWithProgress(source, dest, {})) {
    return false;
  }
  // target changes only on success, so after a failure the caller still holds the name it passed.
  target = dest;
  return true;
}

bool ShellDelete(const QString& path) {
  NoteChanging(path);
  std::error_code ec;
  // When nothing stands there, the answer is false; ClearPath answers true in that case.
  if (!fs::exists(fs::symlink_status(entryOf(path), ec))) return false;
  fs::remove_all(entryOf(path), ec);
  return !ec;
}

bool DeleteFileQuiet(const QString& file) {
  NoteChanging(file);
  std::error_code ec;
  const auto status = fs::symlink_status(entryOf(file), ec);
  if (ec || fs::is_directory(status)) return false;
  // A link to a folder has link status, not folder status, so it passes this check and only the
  // link is removed.
  return fs::remove(entryOf(file), ec) && !ec;
}

bool CopyFolder(const QString& source, const QString& dest, QStringList* skippedLinks) {
  if (!QFileInfo(source).isDir()) return false;
  NoteChanging(dest);
  return copyTree(pathOf(source), pathOf(dest), skippedLinks);
}

bool MoveFolder(const QString& source, const QString& dest) {
  if (!QFileInfo(source).isDir() || QFileInfo::exists(dest)) return false;
  // Both places change, so the listener hears of both. fs::rename only renames and never copies.
  NoteChanging(source);
  NoteChanging(dest);
  std::error_code ec;
  fs::rename(pathOf(source), pathOf(dest), ec);
  return !ec;
}

bool ClearPath(const QString& path) {
  NoteChanging(path);
  std::error_code ec;
  fs::remove_all(entryOf(path), ec);
  // ec is reused here, so only what remains decides: a path that never existed answers true.
  const fs::file_status left = fs::symlink_status(entryOf(path), ec);
  return left.type() == fs::file_type::not_found;
}

bool DeleteFolder(const QString& path) {
  std::error_code ec;
  const auto status = fs::symlink_status(entryOf(path), ec);
  if (ec || !fs::is_directory(status)) return false;
  // The change is noted only once the path is known to be a real folder; a link or a file is
  // refused untouched.
  NoteChanging(path);
  fs::remove_all(entryOf(path), ec);
  return !ec;
}

void ListFiles(const QString& folder, const QString& mask, QStringList& list, bool clear, bool recursive) {
  if (clear) list.clear();
  const QDir dir(folder);
  // "*.*" would miss names without a dot, so it is widened to "*".
  const QString filter = mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask;
  for (const QFileInfo& file : dir.entryInfoList({filter}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
    list.append(file.filePath());
  if (!recursive) return;
  // NoSymLinks keeps the walk out of linked folders, so it cannot loop or leave the tree. Hidden
  // folders are walked too.
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden,
                                                QDir::Name | QDir::IgnoreCase))
    ListFiles(sub.filePath(), mask, list, false, true);
}

qint64 ModificationStamp(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  // Seconds and nanoseconds in one number: 12 s and 500 ns give 12000000500.
  return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

QString KeepBrokenFile(const QString& file) {
  const QString broken = file + QStringLiteral(".broken");
  // Replaced, not written into: an earlier copy may be a version undo keeps.
  return CopyFileWithProgress(file, broken, {}) ? broken : QString();
}

QString PrivateWorkDir() {
  QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/qvn-%1-XXXXXX").arg(getuid()));
  // mkdtemp replaces the X's in `name` with a fresh name and creates the folder; %1 is the user
  // id.
  if (!mkdtemp(name.data())) return QString();
  return QFile::decodeName(name) + QLatin1Char('/');
}

QString SelectFolder(const QString& title, const QString& startDir) {
  return prompts().selectFolder(title, startDir);
}

QString ShellOpenErrorText(int code, const QString& notFoundText) {
  switch (code) {
    case 0: return QStringLiteral("Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
    case 2: return notFoundText;
    case 3: return QStringLiteral("Verzeichnis wurde nicht gefunden.");
    case 5: return QStringLiteral("Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf eine gesperrte Datei im Netz.");
    case 6: return QStringLiteral("Bibliothek forderte separate Datensegmente für jede Task an.");
    case 8: return QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten.");
    case 10: return QStringLiteral("Falsche Windows-Version.");
    case 11: return QStringLiteral("Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei.");
    case 12: return QStringLiteral("Anwendung für ein anderes Betriebssystem.");
    case 13: return QStringLiteral("Anwendung für MS-DOS 4.0.");
    case 14: return QStringLiteral("Typ der ausführbaren Datei unbekannt.");
    case 15: return QStringLiteral("Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
    case 16: return QStringLiteral("Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten die nicht als nur lesbar gekennzeichnet waren, zu laden.");
    case 19: return QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden.\rDie Datei muss dekomprimiert werden, bevor sie geladen werden kann.");
    case 20: return QStringLiteral("Ungültige dynamische Linkbibliothek (DLL).\rEine der DLLs, die benötigt wurde, um die Anwendung auszuführen, war beschädigt.");
    default: return QStringLiteral("Ein Unbekannter Fehler ist aufgetreten. (Fehlercode: %1)").arg(code);
  }
}

namespace {

// Whether the desktop names a program for this kind of address or file.
// The system's opener starts and returns at once, so its success says
// nothing about that; without the desktop's tools nothing can be opened.
bool hasDefaultProgram(const QUrl& url) {
  const QString kind = url.isLocalFile()
                           ? QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()
                           : QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kind});
  // Waits at most five seconds. A missing xdg-mime, a crash or a non-zero exit all count as no
  // program; empty output means none is set.
  if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return false;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool ShellOpen(const QString& title, const QString& notFoundText, const QString& operation,
               const QString& parameters, const QString& file) {
  Q_UNUSED(operation);
  Q_UNUSED(parameters);
  const QUrl given(file);
  // A one-letter scheme is read as part of a path, and file: URLs count as local files.
  const bool isAddress = given.scheme().size() > 1 && !given.isLocalFile();
  // Codes follow ShellOpenErrorText: 3 for a missing folder, 2 for a missing file or no program,
  // 31 for an open that failed, which shows the unknown-error text with its number.
  int code = 0;
  if (!isAddress) {
    const QFileInfo info(file);
    if (!info.dir().exists())
      code = 3;  // the folder is missing
    else if (!info.exists())
      code = 2;  // the file is missing
  }
  if (code == 0) {
    const QUrl url = isAddress ? given : QUrl::fromLocalFile(file);
    // No program for it is told as the not-found text names it.
    if (!hasDefaultProgram(url)) code = 2;
    else if (QDesktopServices::openUrl(url)) return true;
    else code = 31;
  }
  prompts().message(MsgType::Error, title, ShellOpenErrorText(code, notFoundText));
  return false;
}

bool SameFileContent(const QString& first, const QString& second) {
  if (first.isEmpty() || second.isEmpty()) return false;
  QFile a(first), b(second);
  // Sizes are compared first, so files of different length are never read. Two missing files both
  // have size 0, but opening them fails, so they answer false.
  if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 chunk = 1 << 16;
  while (!a.atEnd())
    if (a.read(chunk) != b.read(chunk)) return false;
  return true;
}

bool CopyFileWithProgress(const QString& source, const QString& target,
                          const std::function<bool(qint64, qint64)>& progress, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(source));
  // A save would write through a link to wherever it points: the link is
  // replaced by the copy instead.
  if (QFileInfo(target).isSymLink() && !QFile::remove(target))
    return fail(QStringLiteral("Die Verknüpfung \"%1\" kann nicht ersetzt werden.").arg(target));
  NoteChanging(target);
  QSaveFile out(target);
  // Without the direct-write fallback, a target whose folder allows no temporary file fails to
  // open rather than being written in place.
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(target));
  const qint64 total = in.size();
  // Read in 4 MiB blocks: a 10 MiB file reports (4194304, 10485760), then (8388608, 10485760),
  // then (10485760, 10485760).
  QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
  qint64 done = 0;
  while (true) {
    const qint64 read = in.read(block.data(), block.size());
    // Each early return drops `out` without commit, so QSaveFile discards its temporary and the
    // target stays as it was.
    if (read < 0) return fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(source));
    if (read == 0) break;
    if (out.write(block.constData(), read) != read)
      return fail(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(target, out.errorString()));
    done += read;
    if (progress && !progress(done, total)) {
      out.cancelWriting();
      return fail(QStringLiteral("Das Kopieren wurde abgebrochen."));
    }
  }
  // commit renames the finished temporary over the target; only here does the target change.
  if (!out.commit()) return fail(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(target, out.errorString()));
  return true;
}
