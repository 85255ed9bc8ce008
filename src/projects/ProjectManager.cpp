/*
 * Keeps the projects directory and its list of projects. It picks and creates the directory, lists
 * the subfolders that hold both "media" and "content", and creates, renames, deletes and
 * duplicates project folders after asking the user through prompts(). Each change that alters the
 * list ends with Rescan, which rebuilds FProjects in case-insensitive name order and may create
 * the default project, and then ChangeProject, which picks the index and emits OnProjectChanged.
 * Rename and delete emit CurrentFolderLeaving before the folder is touched. The two free functions
 * at the end refuse copying a project with linked parts and give an opened copy an identity of its
 * own.
 */
#include "projects/ProjectManager.h"

#include "common/FileOps.h"
#include "model/FileListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "projects/ProjectNames.h"
#include "publish/MailUpdate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Strips every trailing slash but keeps a lone root: "/data/proj//" becomes "/data/proj", and "/"
// stays "/".
QString withoutTrailingSlash(QString dir) {
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

// These two subfolders are exactly what IsProject looks for; the && skips "content" when "media"
// could not be made.
bool makeProjectFolders(const QString& projectPath) {
  return QDir().mkpath(projectPath + QStringLiteral("/media")) &&
         QDir().mkpath(projectPath + QStringLiteral("/content"));
}

void error(const QString& title, const QString& text) { prompts().message(MsgType::Error, title, text); }

}  // namespace

QString TProjMan::StandardProjectDir() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Quorvan");
}

TProjMan::TProjMan(const QString& AProjDir, const QString& stdProjDir, QObject* parent, bool onlyLooking)
    : QObject(parent), FStdProjDir(withoutTrailingSlash(stdProjDir)), FOnlyLooking(onlyLooking) {
  const QString wanted = AProjDir.isEmpty() ? FStdProjDir : withoutTrailingSlash(AProjDir);
  // A failing standard directory is not retried or reported, and neither is the standard directory
  // after the fallback call.
  if (!UseProjectDir(wanted) && wanted != FStdProjDir) {
    prompts().message(MsgType::Warning, QStringLiteral("Projektverzeichnis"),
                      QStringLiteral("Das Projektverzeichnis \"%1\" ist nicht verfügbar.\r"
                                     "Es wird das Standard-Projektverzeichnis \"%2\" verwendet.")
                          .arg(wanted, FStdProjDir));
    UseProjectDir(FStdProjDir);
  }
}

bool TProjMan::UseProjectDir(const QString& dir) {
  // FProjectDir is set even when mkpath fails, so a failed call still leaves this directory
  // current until another one is used.
  FProjectDir = dir;
  const bool made = QDir().mkpath(dir);
  Rescan();
  // Looking at an empty folder is looking at no projects, not at another
  // folder's.
  return made && (FOnlyLooking || !FProjects.isEmpty());
}

bool TProjMan::IsProject(const QFileInfo& folder) const {
  const QString name = folder.fileName();
  // Links, hidden folders and the Backup and Export folders beside the projects are never listed,
  // even when they hold media and content.
  if (folder.isSymLink() || folder.isHidden()) return false;
  if (name == QStringLiteral("Backup") || name == QStringLiteral("Export")) return false;
  const QDir dir(folder.filePath());
  return QFileInfo(dir.filePath(QStringLiteral("media"))).isDir() &&
         QFileInfo(dir.filePath(QStringLiteral("content"))).isDir();
}

// FProjectIdx is not touched, so after a rescan it may point at another project or past the end
// until ChangeProject or RescanKeepingCurrent sets it.
bool TProjMan::Rescan() {
  FStdProjectDir = FProjectDir == FStdProjDir;
  FProjects.clear();
  const QFileInfoList folders =
      QDir(FProjectDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& folder : folders)
    if (IsProject(folder)) FProjects.append(folder.fileName());
  // True only when the default project was just created; a folder that already has projects, or
  // looking mode, returns false without creating anything.
  if (!FProjects.isEmpty() || FOnlyLooking) return false;
  const QString name = QString::fromLatin1(DefaultProject);
  if (!makeProjectFolders(ProjectPath(name))) return false;
  FProjects.append(name);
  return true;
}

void TProjMan::RescanKeepingCurrent() {
  Rescan();
  // A current project that has disappeared gives -1 here, while FCurrentProject keeps its name and
  // no signal is emitted.
  FProjectIdx = int(FProjects.indexOf(FCurrentProject));
}

void TProjMan::ChangeProject(const QString& ACurrenProject) {
  FProjectIdx = int(FProjects.indexOf(ACurrenProject));
  // A missing name falls back to the first project; an empty list gives -1 and an empty current
  // name. The signal is emitted even when nothing changed.
  if (FProjectIdx < 0 && !FProjects.isEmpty()) FProjectIdx = 0;
  FCurrentProject = FProjectIdx < 0 ? QString() : FProjects[FProjectIdx];
  emit OnProjectChanged(this, FProjectIdx);
}

void TProjMan::ChangeProjectDir() {
  QString dir = withoutTrailingSlash(prompts().selectFolder(
      QStringLiteral("Wählen Sie einen Ordner aus, in dem Ihre Projekte gespeichert werden sollen:"), FProjectDir));
  if (dir.isEmpty()) return;
  // The test is case-sensitive and applies to the whole path: "/home/u/Docs" becomes
  // "/home/u/Docs/Quorvan", while "/home/u/Quorvan-old" is used as it is.
  if (!dir.contains(QStringLiteral("Quorvan"))) dir += QStringLiteral("/Quorvan");
  if (!QDir().mkpath(dir)) {
    error(QStringLiteral("Projektverzeichnis"),
          QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.\rDas Projektverzeichnis bleibt unverändert.")
              .arg(dir));
    return;
  }
  // Unlike UseProjectDir, the directory changes only after mkpath succeeds, so a failure keeps the
  // old one.
  FProjectDir = dir;
  Rescan();
  emit OnDirChanged(this);
}

void TProjMan::SetStdProjectDir() {
  const MsgButton answer = prompts().message(
      MsgType::Confirmation, QStringLiteral("Standard Projektverzeichnis"),
      QStringLiteral("Ihr Projektverzeichnis wird auf den empfohlenen Standardwert\r%1\rzurück gesetzt.").arg(FStdProjDir),
      mbOk | mbCancel, mbOk);
  if (answer != mbOk) return;
  UseProjectDir(FStdProjDir);
  emit OnDirChanged(this);
}

QString TProjMan::AskName(const QString& caption, const QString& prompt, const QString& checkTitle, QString text) {
  for (;;) {
    const auto answer = prompts().inputString(caption, prompt, text);
    if (!answer) return QString();
    // A rejected name becomes the default text of the next prompt, so the user edits it rather
    // than retyping it. Names already in use are not checked here.
    text = *answer;
    const QString problem = ProjectNameProblem(text);
    if (problem.isEmpty()) return text;
    error(checkTitle, problem);
  }
}

bool TProjMan::NameTaken(const QString& name) const {
  // QFileInfo::exists follows links and is false for a dangling one; isSymLink catches that case,
  // so a broken link also blocks the name.
  return FProjects.contains(name) || QFileInfo::exists(ProjectPath(name)) || QFileInfo(ProjectPath(name)).isSymLink();
}

void TProjMan::NewProject(const QString& templateFolder) {
  const QString title = QStringLiteral("Neues Projekt");
  const QString name = AskName(title, QStringLiteral("Geben Sie einen Projektnamen ein"), title, QString());
  if (name.isEmpty()) return;
  if (NameTaken(name)) {
    error(title, QStringLiteral("Projekt kann nicht angelegt werden. Der Name \"%1\" ist bereits vorhanden").arg(name));
    return;
  }
  const bool made = templateFolder.isEmpty() ? makeProjectFolders(ProjectPath(name))
                                             : CopyFolder(templateFolder, ProjectPath(name));
  // NameTaken was checked just before, so the folder deleted here is only the partial one this
  // call started.
  if (!made) {
    DeleteFolder(ProjectPath(name));
    error(title, QStringLiteral("Das Projekt \"%1\" konnte im Projektverzeichnis\r%2\rnicht angelegt werden.")
                     .arg(name, FProjectDir));
    return;
  }
  Rescan();
  ChangeProject(name);
}

void TProjMan::RenameProject() {
  const QString title = QStringLiteral("Umbenennen");
  const QString old = FCurrentProject;
  const QString name = AskName(title, QStringLiteral("Geben Sie einen neuen Projektnamen ein"), title, old);
  if (name.isEmpty() || name == old) return;
  // A rename never replaces another folder.
  if (NameTaken(name)) {
    error(title, QStringLiteral("Das Projekt kann nicht umbenannt werden. Der Name \"%1\" ist bereits vorhanden.").arg(name));
    return;
  }
  // The lock is taken again at the new place.
  emit CurrentFolderLeaving();
  const bool moved = MoveFolder(ProjectPath(old), ProjectPath(name));
  if (!moved) error(title, QStringLiteral("Das Projekt \"%1\" konnte nicht umbenannt werden.").arg(old));
  Rescan();
  // After a failed move the list is re-read and the old name is chosen again.
  ChangeProject(moved ? name : old);
}

void TProjMan::DeleteProject() {
  const QString title = QStringLiteral("Quorvan-Projekt löschen");
  const QString doomed = FCurrentProject;
  if (doomed.isEmpty()) return;
  const MsgButton answer = prompts().message(
      MsgType::Confirmation, title,
      QStringLiteral("Wollen Sie das Projekt \"%1\" komplett löschen?\rBeachten Sie, dass sämtliche dem Projekt "
                     "hinzugefügten Dateien unwiderruflich verloren gehen!")
          .arg(doomed),
      mbYes | mbAbort, mbAbort);
  if (answer != mbYes) return;
  emit CurrentFolderLeaving();
  DeleteFolder(ProjectPath(doomed));
  if (QFileInfo::exists(ProjectPath(doomed)))
    error(title, QStringLiteral("Das Projekt \"%1\" konnte nicht vollständig gelöscht werden.").arg(doomed));
  // True only when this delete removed the last project and Rescan made the default one.
  if (Rescan())
    prompts().message(MsgType::Information, title,
                      QStringLiteral("Sie haben das letzte vorhandene Projekt (\"%1\") gelöscht.\rEs wurde daraufhin "
                                     "automatisch ein neues, leeres Standard-Projekt mit dem Namen \"%2\" angelegt.")
                          .arg(doomed, QString::fromLatin1(DefaultProject)));
  // FProjectIdx still holds the deleted project's position. With five projects, deleting index 2
  // selects index 1. Deleting index 0 keeps 0, which now names the next project. The min gives -1
  // when the list is empty.
  if (FProjectIdx > 0) --FProjectIdx;
  FProjectIdx = std::min(FProjectIdx, int(FProjects.size()) - 1);
  ChangeProject(FProjectIdx < 0 ? QString() : FProjects[FProjectIdx]);
}

bool TProjMan::DuplicateProject() {
  const QString title = QStringLiteral("Projekt duplizieren");
  const QString source = FCurrentProject;
  if (source.isEmpty()) return false;
  const QString name = AskName(title, QStringLiteral("Passen Sie den Projektnamen ggf. an"),
                               QStringLiteral("Neues Projekt"), source + QStringLiteral(" - Kopie"));
  if (name.isEmpty()) return false;
  if (NameTaken(name)) {
    error(title, QStringLiteral("Es kann keine Kopie des Projektes unter dem Name \"%1\" angelegt werden. Der Name "
                                "wurde bereits für ein anderes Projekt vergeben.")
                     .arg(name));
    return false;
  }
  // A project whose content or media is a link is refused before any folder is created.
  if (const QString linked = LinkedProjectPart(ProjectPath(source)); !linked.isEmpty()) {
    error(title, QStringLiteral("Im Projekt \"%1\" ist \"%2\" eine Verknüpfung und kein Ordner. Das Projekt wird nicht "
                                "kopiert.")
                     .arg(source, linked));
    return false;
  }
  // The hourglass covers only the copy; the cursor is reset before any message is shown.
  prompts().setCursor(AppCursor::Hourglass);
  const bool copied = CopyFolder(ProjectPath(source), ProjectPath(name));
  prompts().setCursor(AppCursor::Default);
  if (!copied) {
    DeleteFolder(ProjectPath(name));
    error(title, QStringLiteral("Der Kopiervorgang war aufgrund eines Systemfehlers NICHT erfolgreich!"));
    return false;
  }
  prompts().message(MsgType::Information, title,
                    QStringLiteral("Es wurde erfolgreich eine Kopie des Projektes unter dem Namen \"%1\" angelegt").arg(name));
  Rescan();
  ChangeProject(name);
  return true;
}

QString LinkedProjectPart(const QString& projectFolder) {
  // "content" is tested first, so it is the part reported when both are links.
  for (const QString part : {QStringLiteral("content"), QStringLiteral("media")})
    if (QFileInfo(projectFolder + QLatin1Char('/') + part).isSymLink()) return part;
  return QString();
}

void SeparateCopiedProject(TProjectDoc& copy) {
  TFileListMan& files = copy.Files();
  // Project id and e-mail are cleared and the file list is saved before the headers are rewritten
  // and mail files registered.
  files.SetProjId(QString());
  files.SetEmail(QString());
  files.SaveToFile();
  copy.UpdateAllHeaders(false);
  // Every mail-update file of the copy gets a registration of its own.
  QStringList mailFiles;
  copy.PlayLists().GetMailFiles(mailFiles, false);
  for (QString file : std::as_const(mailFiles)) RegisterMailFile(copy, file);
}
