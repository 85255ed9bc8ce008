#pragma once

#include "common/FileChanges.h"
#include "common/FileOps.h"
#include "config/ConfigManager.h"
#include "projects/OpenProject.h"
#include "projects/ProjectManager.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class TProjectDoc;
class TSurface;

// The projects directory and, once chosen, one open project, set up the
// way the desktop program sets them up. The user's configuration is read
// but never written: the command line works on a private copy, so it does
// not change the desktop's last project or window. While a project is open
// the session hears from the file layer what the command is about to
// change, and keeps only that as it was.
class CliSession : private TChangeListener {
 public:
  // With `onlyLooking` an empty projects directory stays empty.
  explicit CliSession(const QString& projectsDir, bool onlyLooking = false);
  ~CliSession();

  TProjMan& Projects() { return *FProjects; }
  bool Exists(const QString& project) const;
  // Whether the project exists; a message when it does not.
  bool Require(const QString& project) const;
  // Makes the project current and opens its lists; false, with a message,
  // when there is no such project; another program changing it ends the
  // run (see Lock). With `renewHeaders` every list is rewritten with a
  // fresh header, as the desktop's opening does.
  bool Open(const QString& project, bool renewHeaders = false);
  // Opens the project's lists, as they stand, in a folder of their own for
  // looking only: nothing of the project is written, and no lock is waited
  // for. False, with a message, when there is no such project or its lists
  // cannot be reached.
  bool Look(const QString& project);
  // Takes the project's lock for this command without opening it; false,
  // with a message, when there is no such project or the lock cannot be
  // made. When another program holds it the run ends with its own status.
  bool Lock(const QString& project);
  // The index of a user frame of the open project; -1, with a message,
  // when there is none of that name.
  int FrameIndex(const QString& name) const;
  // The open project (or the one looked at), and its screen: the commands
  // reach the project through these alone.
  TProjectDoc& Document();
  TSurface& Screen();

  // Closes the project and puts its list files back as they were before it
  // was opened: a command that failed leaves no trace, not even a field
  // folder it made before its lists could not be saved.
  void UndoOpening();
  // The lists stay as they are now even when the command fails: a publish
  // run records in them what each destination received.
  void KeepLists() {
    StopListening();
    FContentDir.clear();
  }

 private:
  // How long a command waits for another program to let go of a project.
  static constexpr int LockWaitMs = 5000;

  void Changing(const QString& path) override;
  void StopListening();

  QTemporaryDir FConfigDir;
  std::unique_ptr<TConfig> FConfig;
  std::unique_ptr<TProjMan> FProjects;
  TOpenProject FOpen;
  QString FContentDir;
  QString FMediaDir;
  // A list's bytes before the command changed it; none: the list is new.
  QMap<QString, std::optional<QByteArray>> FListsBefore;
  // The entries of the media folder the command touched, and those of them
  // it made.
  QSet<QString> FMediaTouched;
  QSet<QString> FMediaMade;
  // What stood in the lists' and the media folder when the command noted
  // the whole folder: anything else there is its own.
  std::optional<QSet<QString>> FListsListed, FMediaListed;
  bool FListening = false;
  TChangeListener* FOuterListener = nullptr;
  // The copy of the lists a looking command reads; removed with the session.
  std::unique_ptr<TPrivateWorkDir> FLook;
};
