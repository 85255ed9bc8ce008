#include "model/UndoHistory.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "config/LogFile.h"
#include "model/ListFiles.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "model/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TState = TUndoHistory::TState;

std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString shown(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

TState stateOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return {TState::Folder, 0, 0, 0};
  if (!S_ISREG(st.st_mode)) return {};
  return {TState::File, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

TState stateAt(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return {};
  return stateOf(st);
}

// What a folder holds, read from the disk: files and folders by name.
// Links and other special files are not the program's and are left out, as
// are the lock of the open project and the temporaries of a save in
// progress.
std::vector<std::pair<std::string, TState>> readFolder(const std::string& root, const std::string& relative) {
  std::vector<std::pair<std::string, TState>> entries;
  DIR* dir = ::opendir((root + relative).c_str());
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (relative.empty() && QString::fromStdString(name) == ProjectLockFileName()) continue;
    if (IsSaveTemporary(QFile::decodeName(name.c_str()))) continue;
    const TState state = stateAt(root + relative + name);
    if (state.kind != TState::Absent) entries.emplace_back(name, state);
  }
  ::closedir(dir);
  return entries;
}

// Whether a file of the project can be kept by a link in the pool: not on
// file systems without links, nor when the history's folder lies on
// another one than the project.
bool linksWork(const std::string& project, const std::string& pool) {
  std::string probe = project + ".undo-probe.txt.XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  const std::string linked = pool + "probe";
  const bool works = ::link(probe.c_str(), linked.c_str()) == 0;
  ::unlink(linked.c_str());
  ::unlink(probe.c_str());
  return works;
}

bool sameBytes(const std::string& a, const std::string& b) {
  QFile one(shown(a)), two(shown(b));
  if (!one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly)) return false;
  while (!one.atEnd() || !two.atEnd())
    if (one.read(1 << 16) != two.read(1 << 16)) return false;
  return true;
}

}  // namespace

// The journal names every move of a step before the first is made, so that
// a step a crash interrupted is finished at the next start instead of
// leaving the project half old, half new.
struct TUndoHistory::TMove {
  char op = 'R';       // 'D' a folder made, 'P' a kept version put in place, 'R' removed
  std::string path;    // relative to the project
  std::string staged;  // 'P': the kept version's name in the pool
  TState state;        // 'P': what that version must be
};

namespace {

using TMove = TUndoHistory::TMove;

QByteArray journalBytes(const std::vector<TMove>& moves) {
  QByteArray bytes;
  for (const TMove& move : moves)
    for (const std::string& field : {std::string(1, move.op), move.path, move.staged, std::to_string(move.state.ino),
                                     std::to_string(move.state.size), std::to_string(move.state.mtime)})
      bytes += QByteArray::fromStdString(field) + '\0';
  return bytes;
}

std::vector<TMove> journalMoves(const QByteArray& bytes) {
  std::vector<TMove> moves;
  const QList<QByteArray> fields = bytes.split('\0');
  for (qsizetype i = 0; i + 6 < fields.size(); i += 6) {
    TMove move{fields[i].isEmpty() ? 'R' : fields[i][0], fields[i + 1].toStdString(), fields[i + 2].toStdString(), {}};
    move.state = {TState::File, fields[i + 3].toULongLong(), fields[i + 4].toLongLong(), fields[i + 5].toLongLong()};
    moves.push_back(move);
  }
  return moves;
}

// The journal is on the disk, under its name, before anything it names moves.
bool writeJournal(const std::string& journal, const QByteArray& bytes) {
  const std::string written = journal + ".new";
  const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(written.c_str(), journal.c_str()) != 0) {
    ::unlink(written.c_str());
    return false;
  }
  return SyncFolder(shown(journal.substr(0, journal.rfind('/'))));
}

// Makes one move, whether or not it was made before: a journal is finished
// by making all of its moves again. A path that would lead out of the
// project through a link planted in it is not touched.
bool makeMove(const std::string& project, const std::string& pool, const TMove& move) {
  if (PathInside(shown(project), shown(move.path)).isEmpty()) return false;
  const std::string full = project + move.path;
  const TState current = stateAt(full);
  switch (move.op) {
    case 'D':
      if (current.kind == TState::Folder) return true;
      if (current.kind == TState::File && ::unlink(full.c_str()) != 0) return false;
      return ::mkdir(full.c_str(), 0777) == 0;
    case 'P': {
      if (!IsPlainName(shown(move.staged))) return false;
      const std::string staged = pool + move.staged;
      const TState kept = stateAt(staged);
      // Made already, or the kept version is not the one the step kept.
      if (kept.kind != TState::File) return current.kind == TState::File && current.ino == move.state.ino;
      if (kept != move.state) return false;
      if (current.kind == TState::Folder && ::rmdir(full.c_str()) != 0) return false;
      return ::rename(staged.c_str(), full.c_str()) == 0;
    }
    default:
      if (current.kind == TState::File) return ::unlink(full.c_str()) == 0;
      if (current.kind == TState::Folder) return ::rmdir(full.c_str()) == 0;
      return true;
  }
}

std::string journalOf(const QString& projectFolder) {
  return local(TUndoHistory::StoreFolder(projectFolder) + QStringLiteral("/journal"));
}

QString keptChangedText(const std::string& path) {
  return QStringLiteral(
             "Die aufbewahrte Fassung von \"%1\" wurde außerhalb des Programms verändert. Der Schritt wird nicht "
             "rückgängig gemacht, und die Liste der Schritte wird geleert; am Projekt wurde nichts geändert.")
      .arg(shown(path));
}

QString changedText(const std::string& path) {
  return QStringLiteral(
             "\"%1\" wurde seit diesem Schritt außerhalb des Programms geändert. Der Schritt wird nicht "
             "rückgängig gemacht, und die Liste der Schritte wird geleert; es geht nichts verloren.")
      .arg(shown(path));
}

}  // namespace

TUndoHistory::TUndoHistory() = default;

TUndoHistory::~TUndoHistory() { End(); }

QString TUndoHistory::StoreFolder(const QString& projectFolder) {
  const QFileInfo project(QDir::cleanPath(projectFolder));
  // Not ".restoring": a backup restore prepares the project under that name.
  return project.absolutePath() + QStringLiteral("/.") + project.fileName() + QStringLiteral(".undo");
}

void TUndoHistory::RemoveLeftovers(const QString& projectsFolder) {
  const QDir folder(projectsFolder);
  const QStringList kept = folder.entryList({QStringLiteral(".*.undo")}, QDir::Dirs | QDir::Hidden);
  for (const QString& name : kept) {
    const QString project = folder.filePath(name.mid(1, name.size() - 1 - int(qstrlen(".undo"))));
    // Held while the folder goes, so no program opens the project meanwhile.
    TProjectLock probe;
    if (QFileInfo::exists(project) && !probe.Take(project, 0, nullptr)) continue;
    FinishInterruptedStep(project);
    ClearPath(folder.filePath(name));
  }
}

void TUndoHistory::FinishInterruptedStep(const QString& projectFolder) {
  const std::string journal = journalOf(projectFolder);
  // A history folder or pool that is a link was not made by the program.
  const QString store = StoreFolder(projectFolder);
  if (stateAt(local(store)).kind != TState::Folder || stateAt(local(store + QStringLiteral("/pool"))).kind != TState::Folder ||
      stateAt(journal).kind != TState::File)
    return;
  QFile file(shown(journal));
  if (!file.open(QIODevice::ReadOnly)) return;
  const std::string project = local(QDir::cleanPath(projectFolder) + QLatin1Char('/'));
  const std::string pool = local(StoreFolder(projectFolder) + QStringLiteral("/pool/"));
  bool finished = true;
  for (const TMove& move : journalMoves(file.readAll())) finished = makeMove(project, pool, move) && finished;
  if (!finished)
    AppendLog(QStringLiteral("Ein unterbrochener Schritt von Rückgängig konnte nicht vollständig beendet werden: ") +
                  projectFolder,
              true);
  ::unlink(journal.c_str());
}

bool TUndoHistory::Begin(const QString& projectFolder) {
  End();
  const QString store = StoreFolder(projectFolder);
  FinishInterruptedStep(projectFolder);
  // A link standing there goes, never what it points to.
  ClearPath(store);
  if (!QDir().mkpath(store + QStringLiteral("/pool")) || stateAt(local(store)).kind != TState::Folder ||
      stateAt(local(store + QStringLiteral("/pool"))).kind != TState::Folder)
    return false;
  const std::string project = local(QDir::cleanPath(projectFolder) + QLatin1Char('/'));
  const std::string pool = local(store + QStringLiteral("/pool/"));
  if (!linksWork(project, pool)) {
    AppendLog(QStringLiteral("Rückgängig ist für dieses Projekt nicht möglich: ") +
                  QString::fromLocal8Bit(std::strerror(errno)),
              true);
    DeleteFolder(store);
    return false;
  }
  ++FGeneration;
  FProject = project;
  FStore = pool;
  FOuterListener = SetChangeListener(this);
  Notify();
  return true;
}

void TUndoHistory::End() {
  if (!Active()) return;
  ++FGeneration;
  // Another history that began since keeps listening.
  if (CurrentChangeListener() == this) SetChangeListener(FOuterListener);
  DeleteFolder(StoreFolder(shown(FProject)));
  FProject.clear();
  FStore.clear();
  FBefore.clear();
  FNoted.clear();
  FNoting = false;
  FKeepFailed = false;
  FHolds.clear();
  FSteps.clear();
  FDone = 0;
  Notify();
}

void TUndoHistory::Clear() {
  DropSteps(0, FSteps.size());
  FDone = 0;
  Notify();
}

std::string TUndoHistory::PoolFile(const TState& state) const { return FStore + std::to_string(state.ino); }

// Folders that do not exist yet are noted from the first one missing, so
// that undo removes what a deep new path made. A path below one noted
// before is known already: its state before the action was recorded then.
void TUndoHistory::Changing(const QString& path) {
  if (!FNoting) return;
  const std::string full = local(QDir::cleanPath(path));
  if (full + '/' != FProject && full.rfind(FProject, 0) != 0) return;
  std::string relative = full.size() > FProject.size() ? full.substr(FProject.size()) : std::string();
  for (size_t slash; (slash = relative.rfind('/')) != std::string::npos;) {
    if (stateAt(FProject + relative.substr(0, slash)).kind != TState::Absent) break;
    relative.resize(slash);
  }
  if (FNoted.count(std::string()) || FNoted.count(relative)) return;
  for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
    if (FNoted.count(relative.substr(0, slash))) return;
  FNoted.insert(relative);
  Record(relative);
}

// Keeps the state of `relative` and of everything below it as it stands
// before the action changes it. A path recorded earlier in the action had
// everything below it recorded then (or was not there): what the action
// made there since is new, not what stood there before.
void TUndoHistory::Record(const std::string& relative) {
  if (!relative.empty()) {
    const TState state = stateAt(FProject + relative);
    if (!FBefore.emplace(relative, state).second) return;
    if (!Keep(relative, state)) FKeepFailed = true;
    if (state.kind != TState::Folder) return;
  }
  const std::string folder = relative.empty() ? relative : relative + '/';
  for (const auto& [name, state] : readFolder(FProject, folder)) Record(folder + name);
}

// What stands now at every path the running action noted, and below them.
std::map<std::string, TState> TUndoHistory::StatesNow() const {
  std::map<std::string, TState> now;
  const std::function<void(const std::string&)> look = [&](const std::string& relative) {
    if (!relative.empty()) {
      const TState state = stateAt(FProject + relative);
      now[relative] = state;
      if (state.kind != TState::Folder) return;
    }
    const std::string folder = relative.empty() ? relative : relative + '/';
    for (const auto& [name, state] : readFolder(FProject, folder)) look(folder + name);
  };
  for (const std::string& noted : FNoted) look(noted);
  return now;
}

// Lets go of the versions the running action kept and of its notes.
void TUndoHistory::ForgetNotes() {
  for (const auto& [path, before] : FBefore) Drop(before);
  FBefore.clear();
  FNoted.clear();
  FNoting = false;
  FKeepFailed = false;
}

void TUndoHistory::Hold(const TState& state) {
  if (state.kind == TState::File) ++FHolds[state.ino];
}

void TUndoHistory::Drop(const TState& state) {
  if (state.kind != TState::File) return;
  const auto held = FHolds.find(state.ino);
  if (held == FHolds.end() || --held->second > 0) return;
  ::unlink(PoolFile(state).c_str());
  FHolds.erase(held);
}

// Holds the version of the project's file at `path`, linking it into the
// pool when it is not kept yet.
bool TUndoHistory::Keep(const std::string& path, const TState& state) {
  if (state.kind == TState::File && !FHolds.count(state.ino)) {
    const std::string pool = PoolFile(state);
    ::unlink(pool.c_str());
    // The file may have been replaced since it was looked at: only the very
    // version that was seen is kept under its number.
    if (::link((FProject + path).c_str(), pool.c_str()) != 0) return false;
    const TState kept = stateAt(pool);
    if (kept.ino != state.ino || kept.size != state.size) {
      ::unlink(pool.c_str());
      return false;
    }
  }
  Hold(state);
  return true;
}

// Whether the project's file at `path`, seen as `current`, is the version
// `expected`: the same file, or one rewritten since with the same bytes.
bool TUndoHistory::SameVersion(const std::string& path, const TState& current, const TState& expected) const {
  if (current == expected) return true;
  return current.kind == TState::File && expected.kind == TState::File && current.size == expected.size &&
         sameBytes(PoolFile(expected), FProject + path);
}

void TUndoHistory::ActionBegin() {
  if (FDepth++ > 0 || !Active()) return;
  FActionGeneration = FGeneration;
  // A change of the lists held open around the action was made before it.
  WriteHeldLists();
  ForgetNotes();
  FNoting = true;
}

void TUndoHistory::ActionEnd(const QString& name, bool saved) {
  if (--FDepth > 0) {
    FFailed = FFailed || !saved;
    return;
  }
  saved = saved && !std::exchange(FFailed, false);
  if (!Active() || FActionGeneration != FGeneration) return;
  WriteHeldLists();
  FNoting = false;
  TStep step{name, StepChanges(), 0};
  const bool keepFailed = FKeepFailed;
  ForgetNotes();
  if (!saved) {
    TakeBack(std::move(step));
    return;
  }
  // A version that could not be kept, or a file written into rather than
  // replaced (by another program), has no old version left: no step can
  // bring it back, and older steps that name it would restore wrong bytes.
  const bool inPlace = std::any_of(step.changes.cbegin(), step.changes.cend(), [](const TChange& change) {
    return change.before.kind == TState::File && change.after.kind == TState::File && change.before.ino == change.after.ino;
  });
  const bool keepable = !keepFailed && !inPlace;
  size_t keptAfter = 0;
  while (keepable && keptAfter < step.changes.size() &&
         Keep(step.changes[keptAfter].path, step.changes[keptAfter].after))
    ++keptAfter;
  if (!keepable || keptAfter < step.changes.size()) {
    for (size_t i = 0; i < step.changes.size(); ++i) {
      Drop(step.changes[i].before);
      if (i < keptAfter) Drop(step.changes[i].after);
    }
    Clear();
    return;
  }
  for (const TChange& change : step.changes)
    for (const TState* state : {&change.before, &change.after})
      if (state->kind == TState::File) step.bytes += state->size;
  if (step.changes.empty()) return;
  DropSteps(FDone, FSteps.size());
  FSteps.push_back(std::move(step));
  FDone = int(FSteps.size());
  Trim();
  Notify();
}

// What an action whose lists could not be saved made goes again: nothing
// half done stays. Only the old versions are needed for that, so nothing
// new is kept (on a full disk even a link may fail), and the step goes
// with it whether or not every file could be put back.
void TUndoHistory::TakeBack(TStep step) {
  if (step.changes.empty()) return;
  DropSteps(FDone, FSteps.size());
  FSteps.push_back(std::move(step));
  FDone = int(FSteps.size());
  QString message;
  const Result result = Apply(true, &message, true);
  if (result != Result::Done)
    prompts().message(MsgType::Error, QStringLiteral("Rückgängig"),
                      QStringLiteral("Was die nicht gespeicherte Aktion angelegt hat, konnte nicht entfernt werden. ") +
                          message);
  if (!FSteps.empty() && result != Result::Refused) {
    // The step holds its old versions only; its new ones were never kept.
    for (const TChange& change : FSteps.back().changes) Drop(change.before);
    FSteps.pop_back();
    FDone = std::min(FDone, int(FSteps.size()));
  }
  Notify();
}

// What the running action changed at the paths it noted. A file rewritten
// with the same bytes is no change. The step takes over the notes' holds on
// the old versions it names; ForgetNotes lets go of the others.
std::vector<TUndoHistory::TChange> TUndoHistory::StepChanges() {
  const std::map<std::string, TState> now = StatesNow();
  std::vector<TChange> changes;
  for (const auto& [path, after] : now)
    if (after.kind != TState::Absent && !FBefore.count(path)) changes.push_back({path, {}, after});
  for (auto before = FBefore.begin(); before != FBefore.end();) {
    const auto found = now.find(before->first);
    const TState after = found == now.end() ? TState{} : found->second;
    const TState& was = before->second;
    const bool same = was == after || (was.kind == TState::File && after.kind == TState::File && was.size == after.size &&
                                       was.ino != after.ino && sameBytes(PoolFile(was), FProject + before->first));
    if (same) {
      ++before;
      continue;
    }
    changes.push_back({before->first, was, after});
    before = FBefore.erase(before);
  }
  return changes;
}

void TUndoHistory::DropSteps(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    for (const TChange& change : FSteps[i].changes) {
      Drop(change.before);
      Drop(change.after);
    }
  FSteps.erase(FSteps.begin() + from, FSteps.begin() + to);
}

// The oldest steps go when there are too many or they keep too much; the
// newest one always stays.
void TUndoHistory::Trim() {
  qint64 bytes = 0;
  for (const TStep& step : FSteps) bytes += step.bytes;
  while (FSteps.size() > 1 && (FSteps.size() > size_t(MaxSteps) || bytes > MaxKeptBytes)) {
    bytes -= FSteps.front().bytes;
    DropSteps(0, 1);
    FDone = std::max(0, FDone - 1);
  }
}

QStringList TUndoHistory::LastPaths() const {
  QStringList paths;
  for (const std::string& path : FLastPaths) paths.append(shown(path));
  return paths;
}

QString TUndoHistory::UndoName() const { return CanUndo() ? FSteps[FDone - 1].name : QString(); }
QString TUndoHistory::RedoName() const { return CanRedo() ? FSteps[FDone].name : QString(); }

TUndoHistory::Result TUndoHistory::Undo(QString* message) {
  return CanUndo() ? Apply(true, message) : Result::Nothing;
}

TUndoHistory::Result TUndoHistory::Redo(QString* message) {
  return CanRedo() ? Apply(false, message) : Result::Nothing;
}

// Links the kept version of every file the step puts back into the pool
// under a name of its own, ready to be renamed into the project. This is
// all that can fail for want of room or rights; when it does, nothing of
// the project has changed yet.
bool TUndoHistory::Prepare(const std::vector<const TChange*>& order, bool undo,
                           std::map<const TChange*, std::string>& staged, QString* message) {
  for (const TChange* change : order) {
    const TState& target = undo ? change->before : change->after;
    const TState& current = undo ? change->after : change->before;
    if (target.kind != TState::File || target == current) continue;
    const std::string ready = FStore + "put" + std::to_string(staged.size());
    ::unlink(ready.c_str());
    if (::link(PoolFile(target).c_str(), ready.c_str()) == 0) {
      staged[change] = ready;
      continue;
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    for (const auto& [unused, file] : staged) ::unlink(file.c_str());
    if (message)
      *message = QStringLiteral("\"%1\" kann nicht zurückgeschrieben werden (%2). Am Projekt wurde nichts geändert; "
                                "der Schritt bleibt erhalten.")
                     .arg(shown(change->path), reason);
    return false;
  }
  return true;
}

TUndoHistory::Result TUndoHistory::Apply(bool undo, QString* message, bool withoutJournal) {
  TStep& step = FSteps[undo ? FDone - 1 : FDone];
  std::map<const TChange*, TState> current;
  for (const TChange& change : step.changes) {
    current[&change] = stateAt(FProject + change.path);
    if (!SameVersion(change.path, current[&change], undo ? change.after : change.before)) {
      if (message) *message = changedText(change.path);
      Clear();
      return Result::Refused;
    }
    const TState& target = undo ? change.before : change.after;
    if (target.kind == TState::File && stateAt(PoolFile(target)) != target) {
      if (message) *message = keptChangedText(change.path);
      Clear();
      return Result::Refused;
    }
  }
  std::vector<const TChange*> order;
  for (const TChange& change : step.changes) order.push_back(&change);
  std::sort(order.begin(), order.end(), [](const TChange* a, const TChange* b) { return a->path > b->path; });
  if (!StaysInside(order, message) || !FoldersHoldOnlyTheStep(order, undo, message)) return Result::Failed;
  std::map<const TChange*, std::string> staged;
  if (!Prepare(order, undo, staged, message)) return Result::Failed;
  const std::vector<TMove> moves = Moves(order, undo, current, staged);
  const std::string journal = journalOf(shown(FProject));
  if (!writeJournal(journal, journalBytes(moves)) && !withoutJournal) {
    for (const auto& [unused, file] : staged) ::unlink(file.c_str());
    if (message)
      *message = QStringLiteral("Der Schritt kann nicht vorbereitet werden (%1). Am Projekt wurde nichts geändert; der "
                                "Schritt bleibt erhalten.")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return Result::Failed;
  }
  bool placed = true;
  for (const TMove& move : moves) placed = makeMove(FProject, FStore, move) && placed;
  ::unlink(journal.c_str());
  for (const auto& [unused, file] : staged) ::unlink(file.c_str());
  if (!placed) {
    if (message)
      *message = QStringLiteral("Der Schritt konnte nicht vollständig zurückgesetzt werden. Die Liste der Schritte "
                                "wird geleert.");
    Clear();
    return Result::Refused;
  }
  FLastPaths.clear();
  for (const TChange& change : step.changes) FLastPaths.push_back(change.path);
  FDone += undo ? -1 : 1;
  Notify();
  return Result::Done;
}

// The moves of a step in the order that keeps the project playable at every
// moment: folders first, then the files, media before the lists that name
// them, and what goes last, deepest first. `order` is deepest first.
std::vector<TMove> TUndoHistory::Moves(const std::vector<const TChange*>& order, bool undo,
                                       std::map<const TChange*, TState>& current,
                                       std::map<const TChange*, std::string>& staged) const {
  std::vector<TMove> moves;
  for (auto change = order.rbegin(); change != order.rend(); ++change)
    if ((undo ? (*change)->before : (*change)->after).kind == TState::Folder && current[*change].kind != TState::Folder)
      moves.push_back({'D', (*change)->path, {}, {}});
  for (const bool lists : {false, true})
    for (auto change = order.rbegin(); change != order.rend(); ++change) {
      const TState& target = undo ? (*change)->before : (*change)->after;
      if (target.kind != TState::File || target == current[*change] || ((*change)->path.rfind("content/", 0) == 0) != lists)
        continue;
      const std::string& ready = staged[*change];
      moves.push_back({'P', (*change)->path, ready.substr(FStore.size()), target});
    }
  for (const TChange* change : order)
    if ((undo ? change->before : change->after).kind == TState::Absent) moves.push_back({'R', change->path, {}, {}});
  return moves;
}

// Every path of the step stays inside the project: a link planted at a
// field folder would take a put-back file, or a removal, elsewhere.
bool TUndoHistory::StaysInside(const std::vector<const TChange*>& order, QString* message) const {
  for (const TChange* change : order)
    if (PathInside(shown(FProject), shown(change->path)).isEmpty()) {
      if (message)
        *message = QStringLiteral("\"%1\" führt über eine Verknüpfung aus dem Projekt hinaus. Am Projekt wurde nichts "
                                  "geändert; der Schritt bleibt erhalten.")
                       .arg(shown(change->path));
      return false;
    }
  return true;
}

// A folder the step removes must hold nothing but what the step removes
// with it (another program may have put a file or a link there): otherwise
// nothing is touched.
bool TUndoHistory::FoldersHoldOnlyTheStep(const std::vector<const TChange*>& order, bool undo, QString* message) const {
  std::set<std::string> going;
  for (const TChange* change : order)
    if ((undo ? change->before : change->after).kind == TState::Absent) going.insert(change->path);
  for (const TChange* change : order) {
    const TState& target = undo ? change->before : change->after;
    if (target.kind == TState::Folder || stateAt(FProject + change->path).kind != TState::Folder) continue;
    const QDir folder(shown(FProject + change->path));
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (going.count(change->path + '/' + local(name))) continue;
      if (message)
        *message = QStringLiteral("Im Ordner \"%1\" liegt \"%2\", das nicht zu diesem Schritt gehört. Am Projekt "
                                  "wurde nichts geändert; der Schritt bleibt erhalten.")
                       .arg(shown(change->path), name);
      return false;
    }
  }
  return true;
}

void TUndoHistory::Notify() {
  if (OnChanged) OnChanged();
}

TUndoAction::TUndoAction(const TProjectDoc* doc, QString name)
    : FHistory(doc ? doc->History() : nullptr), FName(std::move(name)) {
  if (FHistory) FHistory->ActionBegin();
  FChange.emplace();
}

QString UndoCaption(const TUndoHistory* history, bool redo) {
  const QString word = redo ? QStringLiteral("Wiederholen") : QStringLiteral("Rückgängig");
  const QString name = !history ? QString() : redo ? history->RedoName() : history->UndoName();
  return name.isEmpty() ? word : word + QStringLiteral(": ") + name;
}
