#include "projects/ProjectLock.h"

#include "common/FileOps.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

// Who holds a lock, in words: the program and where it runs.
QString holderOf(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, program;
  if (!lock.getLockInfo(&pid, &host, &program)) return QStringLiteral("einem anderen Programm");
  if (program.isEmpty()) program = QStringLiteral("einem anderen Programm");
  return QStringLiteral("%1 (Prozess %2 auf %3)").arg(program).arg(pid).arg(host);
}

}  // namespace

TProjectLock::TProjectLock() = default;

TProjectLock::~TProjectLock() { Release(); }

bool TProjectLock::Take(const QString& projectFolder, int waitMs, QString* refusal) {
  const QString folder = QFileInfo(projectFolder).absoluteFilePath();
  if (FLock && FFolder == folder) return true;
  Release();
  auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(ProjectLockFileName()));
  // A holder that stopped answering is not given up by age: only a lock
  // whose process has gone is taken over.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(waitMs)) {
    if (refusal) {
      if (lock->error() == QLockFile::LockFailedError)
        *refusal = QStringLiteral("Das Projekt \"%1\" wird gerade von %2 bearbeitet.")
                       .arg(QFileInfo(folder).fileName(), holderOf(*lock));
      else
        *refusal = QStringLiteral("Das Projekt \"%1\" kann nicht gesperrt werden: Im Projektordner kann keine "
                                  "Datei angelegt werden.")
                       .arg(QFileInfo(folder).fileName());
    }
    return false;
  }
  FLock = std::move(lock);
  FFolder = folder;
  return true;
}

void TProjectLock::Release() {
  FLock.reset();
  FFolder.clear();
}

bool TProjectLock::Held() const { return FLock != nullptr; }
