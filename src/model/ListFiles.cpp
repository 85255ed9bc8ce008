#include "model/ListFiles.h"

#include "common/TextFile.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <exception>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {
thread_local int unstamped = 0;

// The open changes of this thread and what they hold, by file: the list's
// new text, or nothing for a list to delete.
struct THeldLists {
  int depth = 0;
  std::map<QString, std::optional<QString>> files;
};
thread_local THeldLists held;

QString& watchedFolder() {
  static QString folder;
  return folder;
}

std::function<void()>& changeHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<QString()>& writeGuard() {
  static std::function<QString()> guard;
  return guard;
}

std::function<void()>& reloadHook() {
  static std::function<void()> hook;
  return hook;
}

// A file as it stands on disk: a replaced file has another inode, one
// written into another time or size.
struct TDiskStamp {
  qint64 inode = -1;
  qint64 size = -1;
  qint64 modified = -1;
  bool operator==(const TDiskStamp&) const = default;
};

TDiskStamp diskStamp(const QString& file) {
  struct stat info {};
  if (::stat(QFile::encodeName(file).constData(), &info) != 0) return {};
  return {qint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

struct TSeenLists {
  QMutex lock;
  QHash<QString, TDiskStamp> stamps;
};

TSeenLists& seenLists() {
  static TSeenLists seen;
  return seen;
}
}  // namespace

namespace {
// Only the open project's lists are watched: a list elsewhere (an
// archive's, a copy being prepared) is the program's own business.
bool watched(const QString& path) {
  const QString& folder = watchedFolder();
  return !folder.isEmpty() && path.startsWith(folder);
}

void noteStamp(const QString& file, const TDiskStamp& stamp) {
  TSeenLists& seen = seenLists();
  QMutexLocker locked(&seen.lock);
  if (stamp.inode < 0)
    seen.stamps.remove(QDir::cleanPath(file));
  else
    seen.stamps.insert(QDir::cleanPath(file), stamp);
}

// Lists written in a batch stand on disk only once it is committed. The
// list's stamp is the written file's, taken before it has the name: a file
// another program puts there just after is not taken for ours.
void noteListPlaced(const QString& target, const QString& written) {
  if (watched(QDir::cleanPath(target))) noteStamp(target, diskStamp(written));
}
const bool noteBatchedLists = (SetBatchReplacedHook(noteListPlaced), true);
}  // namespace

void NoteListOnDisk(const QString& file) {
  if (watched(QDir::cleanPath(file))) noteStamp(file, diskStamp(file));
}

void SetListWriteGuard(std::function<QString()> guard) { writeGuard() = std::move(guard); }
void SetListsReloadHook(std::function<void()> hook) { reloadHook() = std::move(hook); }

bool ListWritesAllowed(const QStringList& files) {
  QStringList changed;
  {
    TSeenLists& seen = seenLists();
    QMutexLocker locked(&seen.lock);
    for (const QString& file : files) {
      // A list gone from the disk is made anew: nobody's change is lost.
      const auto known = seen.stamps.constFind(QDir::cleanPath(file));
      const TDiskStamp now = diskStamp(file);
      if (known != seen.stamps.cend() && now.inode >= 0 && *known != now) changed << QFileInfo(file).fileName();
    }
  }
  const QString refusal = writeGuard() ? writeGuard()() : QString();
  if (changed.isEmpty() && refusal.isEmpty()) return true;
  prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"),
                    !refusal.isEmpty()
                        ? refusal
                        : QStringLiteral("Das Projekt wurde außerhalb des Programms geändert (%1). Ihre letzte Änderung "
                                         "wurde nicht gespeichert; das Projekt wird neu gelesen.")
                              .arg(changed.join(QStringLiteral(", "))));
  RequestListsReload();
  return false;
}

void RequestListsReload() {
  if (reloadHook()) reloadHook()();
}

QString MediaFolderBeside(const QString& contentDir) {
  return QDir::cleanPath(contentDir + QStringLiteral("../media")) + QLatin1Char('/');
}

void SetListChangeHook(std::function<void()> hook) { changeHook() = std::move(hook); }

TListChange::TListChange() : FExceptions(std::uncaught_exceptions()) { ++held.depth; }

TListChange::~TListChange() {
  if (!FOpen) return;
  if (std::uncaught_exceptions() > FExceptions && held.depth == 1) {
    --held.depth;
    held.files.clear();
    return;
  }
  End();
}

bool TListChange::End() {
  FOpen = false;
  return --held.depth > 0 || WriteHeldLists();
}

namespace {
bool holdingChanges = false;

void watchListFolder(const QString& folder) {
  watchedFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QLatin1Char('/');
  holdingChanges = false;
  TSeenLists& seen = seenLists();
  QMutexLocker locked(&seen.lock);
  seen.stamps.clear();
}
}  // namespace

TWatchedListFolder::TWatchedListFolder(const QString& folder) { watchListFolder(folder); }
TWatchedListFolder::~TWatchedListFolder() { watchListFolder(QString()); }
void TWatchedListFolder::HoldChanges() { holdingChanges = true; }

namespace {
// The held path of a list of the project's content folder while a change
// is open; empty otherwise.
QString heldPath(const QString& file) {
  const QString path = QDir::cleanPath(file);
  return held.depth > 0 && holdingChanges && watched(path) ? path : QString();
}
}  // namespace

bool HoldListWrite(const QString& file, const QString& json, bool& differs) {
  const QString path = heldPath(file);
  if (path.isEmpty()) return false;
  const auto before = held.files.find(path);
  differs = before != held.files.end() && before->second ? *before->second != json
                                                         : !TMyJSON::FileHoldsJson(file, json);
  held.files[path] = json;
  return true;
}

bool WriteHeldLists() {
  if (held.files.empty()) return true;
  const auto files = std::exchange(held.files, {});
  QStringList names;
  for (const auto& [file, json] : files) names << file;
  if (!ListWritesAllowed(names)) return false;
  std::optional<TWriteBatch> batch;
  if (!TWriteBatch::Open()) batch.emplace();
  for (const auto& [file, json] : files) {
    QString error;
    if (json && !TMyJSON::WriteJsonFile(file, *json, &error, std::nullopt, nullptr)) {
      // The batch's written files go with it: every list stays as it was.
      ReportSaveFailure(file, error);
      return false;
    }
  }
  if (QString error; batch && !batch->Commit(&error)) {
    prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"), error);
    return false;
  }
  // The written lists were noted as they took their place.
  for (const auto& [file, json] : files) {
    if (json) continue;
    DeleteFileQuiet(file);
    NoteListOnDisk(file);
  }
  return true;
}

void RemoveListFile(const QString& file) {
  if (const QString path = heldPath(file); !path.isEmpty())
    held.files[path] = std::nullopt;
  else
    DeleteFileQuiet(file);
}

void RemoveWallCellLists(const QString& folder, const QString& stem) {
  const QString inFolder = QDir::cleanPath(folder) + QLatin1Char('/');
  constexpr int mostCells = 16;  // a wall's columns or rows
  for (int column = 1; column <= mostCells; ++column) {
    for (int row = 1; row <= mostCells; ++row) {
      const QString file = inFolder + stem + QStringLiteral("_%1_%2.json").arg(column).arg(row);
      if (const auto kept = held.files.find(file); kept != held.files.end())
        kept->second = std::nullopt;
      else if (QFileInfo::exists(file))
        RemoveListFile(file);
    }
  }
}

TUnstampedWrites::TUnstampedWrites() { ++unstamped; }
TUnstampedWrites::~TUnstampedWrites() { --unstamped; }

void NoteListChanged(const QString& file) {
  // A list written elsewhere (an exported object's) changes no project.
  if (unstamped > 0 || !watched(QDir::cleanPath(file))) return;
  if (const auto& hook = changeHook()) hook();
}

namespace {
struct TLookedAt {
  QString looked;
  QString project;
};

TLookedAt& listsLookedAt() {
  static TLookedAt lookedAt;
  return lookedAt;
}
}  // namespace

void SetListsLookedAt(const QString& looked, const QString& project) { listsLookedAt() = {looked, project}; }

void KeepBrokenList(const QString& file) {
  const QString title = QStringLiteral("Listendatei unlesbar");
  if (const TLookedAt& at = listsLookedAt(); !at.looked.isEmpty() && file.startsWith(at.looked)) {
    prompts().message(MsgType::Warning, title,
                      QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                          .arg(at.project + file.mid(at.looked.size())));
    return;
  }
  const QString keptAs = KeepBrokenFile(file);
  prompts().message(MsgType::Warning, title,
                    keptAs.isEmpty()
                        ? QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden und wird neu angelegt.").arg(file)
                        : QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden und wird neu angelegt.\r"
                                         "Ihr bisheriger Inhalt wurde in \"%2\" gesichert.")
                              .arg(file, keptAs));
}
