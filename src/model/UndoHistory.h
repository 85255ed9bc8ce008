#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/FileChanges.h"
#include "model/ListFiles.h"

class TProjectDoc;

// Undo and redo of the user's changes to the open project, exact to the
// byte. The program writes every project file by replacing it (a new file
// renamed over the old one), so an old version lives on as long as a hard
// link to it does. The history keeps such links in a hidden sibling of the
// project, ".<name>.undo": one for every version of a file that the
// project or a kept step still needs, named by its inode. Nothing is copied,
// and the folder is outside the project, so no backup, export or publish
// ever sees it.
//
// A step is what an action changed. The file layer tells the history the
// path of everything an action is about to change; the history keeps the
// version standing there then, and at the action's end compares those
// paths alone with what stands there now, so a step costs what the action
// touched, whatever the project's size. Undo puts the files and folders of
// the step back as they were; redo as they became. A file of the step that
// was replaced or changed since by anyone else refuses the undo and ends
// the history.
class TUndoHistory : private TChangeListener {
 public:
  static constexpr int MaxSteps = 100;
  static constexpr qint64 MaxKeptBytes = qint64(2) << 30;

  TUndoHistory();
  ~TUndoHistory();
  TUndoHistory(const TUndoHistory&) = delete;
  TUndoHistory& operator=(const TUndoHistory&) = delete;

  // Starts an empty history for the project folder, replacing what a
  // crashed run left beside it. False (and no history) when the file
  // system cannot keep links there.
  bool Begin(const QString& projectFolder);
  // Ends the history and removes what it kept.
  void End();
  bool Active() const { return !FProject.empty(); }
  // Forgets every step; the project stays as it is.
  void Clear();

  // Brackets a user action; a nested action is part of the outer one. The
  // end records a step named `name` when the action changed anything. An
  // action whose lists could not be saved (`saved` false) is taken back at
  // once, files and folders it made included, and leaves no step.
  void ActionBegin();
  void ActionEnd(const QString& name, bool saved = true);

  bool CanUndo() const { return FDone > 0; }
  bool CanRedo() const { return FDone < int(FSteps.size()); }
  QString UndoName() const;
  QString RedoName() const;

  enum class Result { Done, Nothing, Failed, Refused };
  // Undoes the last step or redoes the next one. Failed: a file could not
  // be put back (a full disk); the project and the history stay as they
  // were. Refused: a file of the step was changed since; the history is
  // cleared without touching the project. `message` says why.
  Result Undo(QString* message = nullptr);
  Result Redo(QString* message = nullptr);
  // The paths (relative to the project, '/' between folders) that the last
  // undo or redo put back.
  QStringList LastPaths() const;

  // Told after every change of what undo and redo would do.
  std::function<void()> OnChanged;

  // The sibling folder that keeps a project's history.
  static QString StoreFolder(const QString& projectFolder);
  // Removes kept history folders in `projectsFolder` whose project is not
  // held open by a running program (left by a crash), after finishing the
  // step a crash interrupted.
  static void RemoveLeftovers(const QString& projectsFolder);
  // Makes the moves of an undo or redo that a crash interrupted, as its
  // journal names them; nothing when there is no journal.
  static void FinishInterruptedStep(const QString& projectFolder);

  struct TState {
    enum Kind : char { Absent, File, Folder } kind = Absent;
    unsigned long long ino = 0;
    long long size = 0;
    long long mtime = 0;
    bool operator==(const TState&) const = default;
  };
  // One move of an undo or redo, as its journal names it.
  struct TMove;

 private:
  struct TChange {
    std::string path;
    TState before, after;
  };
  struct TStep {
    QString name;
    std::vector<TChange> changes;
    qint64 bytes = 0;
  };

  // The file layer's word that `path` is about to change.
  void Changing(const QString& path) override;
  void Record(const std::string& relative);
  std::map<std::string, TState> StatesNow() const;
  std::vector<TChange> StepChanges();
  void TakeBack(TStep step);
  void ForgetNotes();
  // `withoutJournal`: a step taken back at once may go even where no
  // journal can be written (a full disk), which is when it is needed most.
  Result Apply(bool undo, QString* message, bool withoutJournal = false);
  bool Prepare(const std::vector<const TChange*>& order, bool undo, std::map<const TChange*, std::string>& staged,
               QString* message);
  bool FoldersHoldOnlyTheStep(const std::vector<const TChange*>& order, bool undo, QString* message) const;
  bool StaysInside(const std::vector<const TChange*>& order, QString* message) const;
  std::vector<TMove> Moves(const std::vector<const TChange*>& order, bool undo,
                                  std::map<const TChange*, TState>& current,
                                  std::map<const TChange*, std::string>& staged) const;
  bool SameVersion(const std::string& path, const TState& current, const TState& expected) const;
  bool Keep(const std::string& path, const TState& state);
  void Hold(const TState& state);
  void Drop(const TState& state);
  void DropSteps(size_t from, size_t to);
  void Trim();
  void Notify();
  std::string PoolFile(const TState& state) const;

  std::string FProject;  // with a trailing '/'
  std::string FStore;    // the pool of kept versions, trailing '/'
  std::map<unsigned long long, int> FHolds;  // references to each kept inode
  // While an action runs: every path it is about to change, with the
  // state before it, everything below the noted folders included.
  std::map<std::string, TState> FBefore;
  std::set<std::string> FNoted;  // the paths noted themselves
  bool FNoting = false;
  bool FKeepFailed = false;  // a version the running action replaces could not be kept
  TChangeListener* FOuterListener = nullptr;
  std::vector<TStep> FSteps;
  int FDone = 0;  // steps in effect
  std::vector<std::string> FLastPaths;  // what the last undo or redo put back
  int FDepth = 0;
  bool FFailed = false;  // a nested action of the running one was not saved
  // Begin and End start a new generation; an action that began in another
  // one records nothing.
  int FGeneration = 0;
  int FActionGeneration = 0;
};

// "Rückgängig: <Aktion>" or "Wiederholen: <Aktion>" for the history's next
// step, the bare word when there is none (or no history).
QString UndoCaption(const TUndoHistory* history, bool redo);

// One user action on the project `doc` (none while no project is open):
// one step of its history, when it keeps one, and one change of its lists,
// so each list the action touches is written once, at its end, in one
// sync, however many steps the action takes.
class TUndoAction {
 public:
  TUndoAction(const TProjectDoc* doc, QString name);
  // The step is taken once the action's lists are written; an action
  // broken off by an exception, or whose lists could not be written (a full
  // disk), writes none of them and is taken back.
  ~TUndoAction() {
    const bool saved = !FAbandoned && std::uncaught_exceptions() == FExceptions && FChange->End();
    FChange.reset();
    if (FHistory) FHistory->ActionEnd(FName, saved);
    if (!saved) RequestListsReload();
  }
  TUndoAction(const TUndoAction&) = delete;
  TUndoAction& operator=(const TUndoAction&) = delete;
  // The action could not be done whole: what it changed so far is taken
  // back when it ends.
  void Abandon() { FAbandoned = true; }

 private:
  TUndoHistory* FHistory;
  QString FName;
  bool FAbandoned = false;
  int FExceptions = std::uncaught_exceptions();
  std::optional<TListChange> FChange;
};
