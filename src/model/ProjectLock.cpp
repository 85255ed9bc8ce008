#include "model/ProjectLock.h"

#include "common/FileOps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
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

// A lock file without its holder's details, older than a program needs to
// write them, is removed; true when it was.
bool emptyAndOld(QLockFile& lock, const QString& file) {
  qint64 pid = 0;
  QString host, program;
  const QFileInfo info(file);
  if (lock.getLockInfo(&pid, &host, &program) || !info.exists() ||
      info.lastModified().secsTo(QDateTime::currentDateTime()) < 10)
    return false;
  return lock.removeStaleLockFile() || QFile::remove(file);
}

}  // namespace

TProjectLock::TProjectLock() = default;

TProjectLock::~TProjectLock() { Release(); }

bool TProjectLock::Take(const QString& projectFolder, int waitMs, QString* refusal) {
  const QString folder = QFileInfo(projectFolder).absoluteFilePath();
  const QString file = QDir(folder).filePath(ProjectLockFileName());
  // A restored or renamed folder has lost the file: the lock is taken anew.
  if (FLock && FFolder == folder && QFileInfo::exists(file)) return true;
  Release();
  auto lock = std::make_unique<QLockFile>(file);
  // A holder that stopped answering is not given up by age: only a lock
  // whose process has gone is taken over, and a lock file left empty by a
  // crash between making and filling it.
  lock->setStaleLockTime(0);
  FTakenElsewhere = false;
  if (!lock->tryLock(waitMs) && (!emptyAndOld(*lock, file) || !lock->tryLock(0))) {
    FTakenElsewhere = lock->error() == QLockFile::LockFailedError;
    if (refusal) {
      if (lock->error() == QLockFile::LockFailedError)
        *refusal = QStringLiteral("Das Projekt \"%1\" wird gerade von %2 bearbeitet. Wenn kein anderes Programm "
                                  "es geöffnet hat, löschen Sie die Datei \"%3\".")
                       .arg(QFileInfo(folder).fileName(), holderOf(*lock), file);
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
  // A restore puts a folder in place without the lock file: an empty one
  // stands in, or letting go would wait half a second for a file that is
  // not there and then complain.
  if (FLock && !FFolder.isEmpty()) {
    const QString file = QDir(FFolder).filePath(ProjectLockFileName());
    if (!QFileInfo::exists(file)) QFile(file).open(QIODevice::WriteOnly);
  }
  FLock.reset();
  FFolder.clear();
  FLostFolder.clear();
}

bool TProjectLock::Held() const { return FLock != nullptr; }

QString TProjectLock::Confirm() {
  if (!FLock && FLostFolder.isEmpty()) return QString();
  if (FLock) {
    qint64 pid = 0;
    QString host, program;
    if (FLock->getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid()) return QString();
    // The object would remove whatever file stands at the lock's name now,
    // which is no longer this program's: it is let go without that.
    (void)FLock.release();
    FLostFolder = std::exchange(FFolder, QString());
  }
  // Until the lock is this program's again, every write is refused.
  const QString folder = FLostFolder;
  QString refusal;
  if (!Take(folder, 0, &refusal)) {
    FLostFolder = folder;
    return refusal;
  }
  return QStringLiteral("Die Sperrdatei des Projekts \"%1\" wurde entfernt, während es geöffnet war; ein anderes "
                        "Programm kann es inzwischen geändert haben. Ihre letzte Änderung wurde nicht gespeichert; das "
                        "Projekt wird neu gelesen.")
      .arg(QFileInfo(folder).fileName());
}
