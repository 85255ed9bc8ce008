#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "model/ProjectLock.h"
#include "model/ScreenChange.h"
#include "model/UndoHistory.h"

class TConfig;
class TProjMan;
class TProjectDoc;

// The project open for editing, owned by the desktop's window or by a
// command line run: its document with the four lists, from opening to
// closing, the lock that keeps other programs from writing it meanwhile,
// and the history of its actions, which outlives each reading of the
// lists. Everything that works on the project is handed the document by
// its owner, or reaches it through the surface it works on.
class TOpenProject {
 public:
  TOpenProject();
  ~TOpenProject();
  TOpenProject(const TOpenProject&) = delete;
  TOpenProject& operator=(const TOpenProject&) = delete;

  // Opens the project manager's current project: it becomes the
  // configuration's last project and the previous project's document makes
  // way for its own. With no current project nothing stays open.
  // The project is locked while it is open; when another program holds it
  // (waited for up to `lockWaitMs`), the user is told who, nothing is
  // opened and the result is false. The desktop renews every list's header
  // (the date of opening); a command leaves every list it does not change
  // as it is, so that nothing is rewritten, published or synced for
  // nothing.
  bool Open(TConfig* config, const TProjMan& projects, int lockWaitMs = 0, bool renewHeaders = true);
  // Reads the lists of the project whose "content" folder (trailing '/')
  // is given, renewing every header when `renewHeaders`; takes no lock.
  void Load(const QString& contentDir, bool renewHeaders);
  // Reads the lists anew as they stand, writing nothing: after undo.
  void Reload();
  // Reads anew only the lists among `projectPaths` (relative to the
  // project, as undo names what it put back), or all of them when the
  // document cannot read those alone.
  void ReloadListsAmong(const QStringList& projectPaths);
  void Close();

  // The open project's document; null while none is open.
  TProjectDoc* Document() const { return FDoc.get(); }
  TProjectLock& Lock() { return FLock; }
  // Begun by the desktop only: a command keeps no history.
  TUndoHistory& History() { return FHistory; }

  // Whether a project is open for editing (one another program held when
  // it was chosen is not); when none is, the user is told how to open one.
  bool Require() const;

  // Undoes the last step of the project's history, or redoes the next one,
  // and reads anew the lists it put back; a refusal is told to the user.
  // What the step changed of the screen's frames; none when the project
  // did not change.
  std::optional<TScreenChange> UndoStep(bool redo);

 private:
  TProjectLock FLock;
  TUndoHistory FHistory;
  std::unique_ptr<TProjectDoc> FDoc;
};
