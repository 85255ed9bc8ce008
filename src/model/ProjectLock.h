#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One writer per project: the desktop program holds the lock of the project
// it has open, the command line holds it for one command, so neither
// rewrites lists from memory over the other's changes. A lock whose owner
// has died is taken over.
class TProjectLock {
 public:
  TProjectLock();
  ~TProjectLock();
  TProjectLock(const TProjectLock&) = delete;
  TProjectLock& operator=(const TProjectLock&) = delete;

  // Takes the lock of the project in `projectFolder`, waiting up to
  // `waitMs` for another holder to let go; false, with the German text that
  // names the holder in `refusal`, when it stays taken. A lock already
  // held for another folder is let go first.
  bool Take(const QString& projectFolder, int waitMs, QString* refusal);
  // Whether the last Take failed because another program holds the lock
  // (not because no lock file could be made).
  bool TakenElsewhere() const { return FTakenElsewhere; }
  void Release();
  bool Held() const;
  // Empty while the lock is still this program's. A lock file removed or
  // replaced meanwhile (someone followed the refusal's advice) is taken
  // anew if it can be; either way the project may have been changed by
  // another program, which the text says, or names who holds it now.
  QString Confirm();

 private:
  std::unique_ptr<QLockFile> FLock;
  QString FFolder;
  QString FLostFolder;  // the project whose lock was lost and is not this program's again yet
  bool FTakenElsewhere = false;
};
