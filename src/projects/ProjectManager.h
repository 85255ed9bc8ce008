#pragma once

#include <QObject>
#include <QStringList>

class TProjectDoc;

// Knows the projects directory, the projects in it and the current project;
// creates, renames, deletes and duplicates projects. It never opens a
// project itself: it announces a changed directory or current project and
// the main window reacts.
class TProjMan : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* DefaultProject = "MyQvnProject";

  // The documents folder + "/Quorvan".
  static QString StandardProjectDir();

  // Opens `AProjDir`, or the standard directory when it is empty, creating
  // it when missing. A directory that cannot be made is reported and the
  // standard one is used instead. An empty directory gets the standard
  // project unless `onlyLooking`.
  explicit TProjMan(const QString& AProjDir, const QString& stdProjDir = StandardProjectDir(),
                    QObject* parent = nullptr, bool onlyLooking = false);

  const QString& ProjectDir() const { return FProjectDir; }
  const QString& StdProjDir() const { return FStdProjDir; }
  bool StdProjectDir() const { return FStdProjectDir; }
  const QStringList& Projects() const { return FProjects; }
  int ProjectIdx() const { return FProjectIdx; }
  const QString& CurrentProject() const { return FCurrentProject; }
  QString ProjectPath(const QString& name) const { return FProjectDir + QLatin1Char('/') + name; }

  // Makes the named project current, or the first one when it is missing.
  void ChangeProject(const QString& ACurrenProject);

  void ChangeProjectDir();
  void SetStdProjectDir();
  // Asks for the name of a new project, empty or a copy of the project
  // template in `templateFolder`, and makes it current.
  void NewProject(const QString& templateFolder = QString());
  void RenameProject();
  void DeleteProject();
  // Copies the current project under a name asked for and makes the copy
  // current; true when it did. The opened copy then needs
  // SeparateCopiedProject.
  bool DuplicateProject();

  // Backups (ZIP archives in the "Backup" folder), restore and import.
  static constexpr const char* BackupFolderName = "Backup";
  QString BackupDir() const { return FProjectDir + QLatin1Char('/') + QString::fromLatin1(BackupFolderName); }
  bool Backup();
  // From `file`, or with an empty name from an archive chosen in the backup folder.
  bool Restore(const QString& file = QString());
  void OpenBack();
  bool Import();

  // Re-reads the project list; creates the default project when there is
  // none. True when it had to create it.
  bool Rescan();
  // The projects folder as it is now: projects made or removed by another
  // program (quorvan-cli) appear and go, the current project stays.
  void RescanKeepingCurrent();

 signals:
  void OnDirChanged(QObject* sender);
  void OnProjectChanged(QObject* sender, int index);
  // The current project's folder is about to be renamed or deleted: its
  // lock file goes with it, so whoever holds the lock lets it go.
  void CurrentFolderLeaving();

 private:
  bool UseProjectDir(const QString& dir);
  bool IsProject(const class QFileInfo& folder) const;
  // Asks for a name until it is valid; empty when the user cancelled.
  QString AskName(const QString& caption, const QString& prompt, const QString& checkTitle, QString text);
  bool NameTaken(const QString& name) const;
  // Replaces (or creates) the project `name` with the folder `prepared`,
  // which lies beside it; the old project goes only once the new one stands.
  bool SwapIn(const QString& prepared, const QString& name, QString& problem);
  QString PreparationFolder(const QString& name, const QString& kind, const QString& title);

  QString FProjectDir;
  QString FStdProjDir;
  bool FStdProjectDir = false;
  bool FOnlyLooking = false;
  QStringList FProjects;
  int FProjectIdx = -1;
  QString FCurrentProject;
};

// A copied project just opened becomes a project of its own at the
// mail-update server: no id or address of the original, and every
// mail-update file registered anew.
void SeparateCopiedProject(TProjectDoc& copy);

// "content" or "media" when that part of the project folder is a link and
// not a folder (lists and media written there would land anywhere, a copy
// would leave it out); empty when both are folders or absent.
QString LinkedProjectPart(const QString& projectFolder);
