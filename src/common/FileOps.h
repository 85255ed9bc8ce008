#pragma once

#include "common/FileChanges.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// File and folder operations. None of them raises: each reports success as
// its result. Deleting never follows symbolic links.


// Makes a folder with whatever is missing above it.
bool MakeFolder(const QString& path);

// The folder path with one '/' at its end.
QString WithTrailingSlash(QString folder);

// Copies a file or folder to the full target name, replacing an existing
// target; each file is replaced atomically, as CopyFileWithProgress does. With `renameOnConflict` an existing target is kept instead and the
// copy gets the next free name "name (2).ext", "name (3).ext", ...; `target`
// is then set to the name used.
bool ShellCopy(const QString& source, QString& target, bool renameOnConflict = false);

// Whether two files both exist and hold the same bytes.
bool SameFileContent(const QString& first, const QString& second);

// Copies one file in blocks, reporting (bytes done, bytes in all) after
// each; the report answers false to cancel. The copy is written beside the
// target, flushed and renamed over it only when complete, so a cancelled or
// failed copy leaves the target as it was. A link at the target is replaced,
// never written through. `error` says what failed.
bool CopyFileWithProgress(const QString& source, const QString& target,
                          const std::function<bool(qint64, qint64)>& progress, QString* error = nullptr);

// Deletes a file or a folder with everything in it.
bool ShellDelete(const QString& path);
bool DeleteFileQuiet(const QString& file);

// The file in a project folder that tells who is changing the project; it
// belongs to the running program and is never copied or archived.
QString ProjectLockFileName();

// Copies a folder with its sub-folders and files into `dest`. Symbolic
// links are left out (their paths are added to `skippedLinks`), and so are
// a project's lock file and the temporaries of an interrupted save.
bool CopyFolder(const QString& source, const QString& dest, QStringList* skippedLinks = nullptr);
bool MoveFolder(const QString& source, const QString& dest);
bool DeleteFolder(const QString& path);
// Removes whatever stands at `path`: a file, a folder with its content, or
// a link (never what it points to). True when nothing stands there now.
bool ClearPath(const QString& path);

// Adds the full path of every file in `folder` matching `mask` ("*.*" and
// "*" match every file, letter case ignored), sorted by name; with
// `recursive` each sub-folder follows, depth first, after the folder's own
// files.
void ListFiles(const QString& folder, const QString& mask, QStringList& list, bool clear, bool recursive);

// The time a file was last modified, in nanoseconds; -1 when it does not
// exist. One system call, for caches that are checked very often.
qint64 ModificationStamp(const QString& path);

// Keeps a copy of a file that could not be read as "<file>.broken" before
// anything writes over it; returns the copy's path, or empty when no copy
// could be made.
QString KeepBrokenFile(const QString& file);

// A fresh, empty working folder below the temporary folder that only this
// user can enter (a new name every time, mode 0700), for preparing and
// unpacking archives; with a trailing '/', empty when none could be made.
// The caller removes it after use.
QString PrivateWorkDir();

// Such a folder that goes again with this object, also when a step between
// throws (a command line question left unanswered ends the run that way).
class TPrivateWorkDir {
 public:
  TPrivateWorkDir() : FPath(PrivateWorkDir()) {}
  ~TPrivateWorkDir() {
    if (!FPath.isEmpty()) DeleteFolder(FPath);
  }
  TPrivateWorkDir(const TPrivateWorkDir&) = delete;
  TPrivateWorkDir& operator=(const TPrivateWorkDir&) = delete;
  // With a trailing '/'; empty when none could be made.
  const QString& Path() const { return FPath; }
  // Hands the folder on: it stays when this object goes.
  QString Take() { return std::exchange(FPath, QString()); }

 private:
  QString FPath;
};

// The folder picker; empty when the user cancelled.
QString SelectFolder(const QString& title, const QString& startDir = QString());

// Opens a file, folder or web address with the desktop's default program.
// On failure shows an error with `title`: `notFoundText` for a missing file,
// the fixed texts otherwise.
bool ShellOpen(const QString& title, const QString& notFoundText, const QString& operation,
               const QString& parameters, const QString& file);

// The text ShellOpen shows for a failure code of the system's "open".
QString ShellOpenErrorText(int code, const QString& notFoundText);
