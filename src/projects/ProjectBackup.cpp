/*
 * Backs up the open project as a zip named by project and time, restores a project from such an
 * archive, and imports a project folder. Restore and Import work alike: the name passes
 * ProjectNameProblem and the overwrite question, the new contents are built in a hidden folder
 * beside the projects, and SwapIn moves the old project aside and the built one into its place.
 * Every failure is shown to the user. Each restore or import ends with Rescan and a change to the
 * new project on success, or back to the current one otherwise.
 */
#include "projects/ProjectBackup.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TimeStamps.h"
#include "common/ZipArchive.h"
#include "platform/UserPrompts.h"
#include "projects/ProjectManager.h"
#include "projects/ProjectNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QRegularExpression& archivePattern() {
  // Matches only the suffix: "Demo_12345678_1234.zip" or "Demo_12345678_1234.ZIP" match, while
  // "Demo.zip" and "Demo_1234_12.zip" do not.
  static const QRegularExpression pattern(QStringLiteral("_[0-9]{8}_[0-9]{4}.[Zz][Ii][Pp]$"));
  return pattern;
}

void error(const QString& title, const QString& text) { prompts().message(MsgType::Error, title, text); }

bool isProjectFolder(const QString& path) {
  return QFileInfo(path + QStringLiteral("/media")).isDir() && QFileInfo(path + QStringLiteral("/content")).isDir();
}

bool overwriteConfirmed(const QString& title, const QString& name) {
  return prompts().message(MsgType::Warning, title,
                           QStringLiteral("Ein Projekt mit dem Namen \"%1\" ist bereits vorhanden. Wollen Sie dieses "
                                          "überschreiben?")
                               .arg(name),
                           mbYes | mbNo, mbNo) == mbYes;
}

// Links are never imported: they could lead out of the project.
QString skippedLinksNote(const QStringList& links, const QString& source) {
  if (links.isEmpty()) return QString();
  QStringList names;
  for (const QString& link : links) names.append(QDir(source).relativeFilePath(link));
  return QStringLiteral("\r\rDiese Verknüpfungen wurden nicht übernommen:\r%1").arg(names.join(QStringLiteral("\r")));
}

bool inside(const QString& path, const QString& folder) {
  // Both paths get a trailing slash so that a folder ".../Demo2" is not taken to lie inside
  // ".../Demo".
  const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/');
  const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
  return p.startsWith(f);
}

}  // namespace

bool ZipFolder(QString& name, const QString& folder, const QString& targetDir) {
  prompts().setCursor(AppCursor::Hourglass);
  // The caller's `name` grows into the archive's file name; the time has minutes only, so two
  // backups of one project in the same minute get the same name.
  name += QLatin1Char('_') + CurrentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".zip");
  QString message;
  const bool ok = ZipFolderContents(folder, targetDir + QLatin1Char('/') + name, &message);
  prompts().setCursor(AppCursor::Default);
  if (!ok) error(QStringLiteral("Backup"), message);
  return ok;
}

bool UnzipFile(const QString& archive, const QString& targetDir) {
  prompts().setCursor(AppCursor::Hourglass);
  QString message;
  const bool ok = UnzipInto(archive, targetDir, &message);
  prompts().setCursor(AppCursor::Default);
  if (!ok) error(QStringLiteral("Restore"), message);
  return ok;
}

bool IsBackupArchiveName(const QString& fileName) { return archivePattern().match(fileName).hasMatch(); }

QString ProjectNameOfArchive(const QString& fileName) {
  QString name = fileName;
  // The zip ending goes first so the time suffix stands at the end: "Demo_12345678_1234.zip" gives
  // "Demo", and a name without that suffix keeps its whole stem.
  name.remove(QRegularExpression(QStringLiteral(".[Zz][Ii][Pp]$")));
  return name.remove(QRegularExpression(QStringLiteral("_[0-9]{8}_[0-9]{4}$")));
}

// The prepared folder takes the project's place. The old project waits
// under a hidden name of its own until then; an earlier hidden copy (the
// user's data after a failed swap) is never touched.
bool TProjMan::SwapIn(const QString& prepared, const QString& name, QString& problem) {
  const QString target = ProjectPath(name);
  QString aside = PlainNameIn(FProjectDir, QStringLiteral(".%1.replaced").arg(name));
  // Tries ".name.replaced", then "-2", "-3" and on until nothing stands under the name; isSymLink
  // also catches a dangling link, which exists does not see. An empty name from PlainNameIn ends
  // the loop.
  for (int n = 2; !aside.isEmpty() && (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()); ++n)
    aside = PlainNameIn(FProjectDir, QStringLiteral(".%1.replaced-%2").arg(name).arg(n));
  const bool existed = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
  problem = QStringLiteral("Das Projekt \"%1\" konnte nicht ersetzt werden.").arg(name);
  // With no hidden name, or when the old project cannot be moved aside, nothing has changed yet
  // and the swap fails.
  if (aside.isEmpty() || (existed && !MoveFolder(target, aside))) return false;
  if (!MoveFolder(prepared, target)) {
    // The old project is moved back; only if that also fails does the message name the hidden
    // folder that holds it.
    if (existed && !MoveFolder(aside, target))
      problem += QStringLiteral(" Die bisherige Fassung liegt im versteckten Ordner \"%1\".").arg(aside);
    return false;
  }
  // The old copy is removed only once the new project stands at its place.
  if (existed) ClearPath(aside);
  return true;
}

// The hidden folder in which a restore or import is prepared; empty, with
// a message, when something stands under its name and cannot be removed.
QString TProjMan::PreparationFolder(const QString& name, const QString& kind, const QString& title) {
  const QString prepared = PlainNameIn(FProjectDir, QLatin1Char('.') + name + kind);
  // A leftover from an earlier attempt under this name must be removed before the folder is used.
  if (!prepared.isEmpty() && ClearPath(prepared)) return prepared;
  error(title, QStringLiteral("Der Arbeitsordner \"%1\" ist im Weg und konnte nicht entfernt werden.").arg(prepared));
  return QString();
}

bool TProjMan::Backup() {
  const QString title = QStringLiteral("Backup");
  QDir().mkpath(BackupDir());
  QString name = FCurrentProject;
  // A project counts only while its folder still has both its media and content folders.
  if (name.isEmpty() || !isProjectFolder(ProjectPath(name))) {
    error(title, QStringLiteral("Das Projekt \"%1\" ist im Projektverzeichnis\r%2\rnicht mehr vorhanden.").arg(name, FProjectDir));
    return false;
  }
  // `name` comes back as the archive's file name, which the message below shows.
  if (!ZipFolder(name, ProjectPath(FCurrentProject), BackupDir())) return false;
  const MsgButton open = prompts().message(
      MsgType::Confirmation, title,
      QStringLiteral("Es wurde erfolgreich eine Sicherungskopie des aktuellen Projektes angelegt. \nDateiname: %1\n"
                     "Speicherort: %2\n\nMöchten Sie das Backup-Verzeichnis öffnen?")
          .arg(name, BackupDir()),
      mbYes | mbNo, mbNo);
  if (open == mbYes)
    ShellOpen(QStringLiteral("Backup-Verzeichnis öffnen"), QStringLiteral("Dateiexplorer wurde nicht gefunden!"),
              QStringLiteral("explore"), QString(), BackupDir());
  return true;
}

void TProjMan::OpenBack() {
  QDir().mkpath(BackupDir());
  ShellOpen(QStringLiteral("Backup-Verzeichnis öffnen"), QStringLiteral("Dateiexplorer wurde nicht gefunden!"),
            QStringLiteral("open"), QString(), BackupDir());
}

bool TProjMan::Restore(const QString& file) {
  const QString title = QStringLiteral("Restore");
  QString archive = file;
  if (archive.isEmpty()) {
    const QStringList names = QDir(BackupDir()).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
      error(title, QStringLiteral("Es wurde keine Sichrungsdateien von Ihren Projekten gefunden."));
      return false;
    }
    const auto chosen = prompts().inputCombo(
        title, QStringLiteral("Wählen Sie das Projektarchiv aus, dass Sie zurücksichern möchten:"), names);
    // A cancelled dialog or no choice ends the restore without changes.
    if (!chosen || *chosen < 0) return false;
    archive = BackupDir() + QLatin1Char('/') + names[*chosen];
  }
  const QString fileName = QFileInfo(archive).fileName();
  // A file without the backup suffix may still be restored after confirmation; its project name is
  // then its whole stem.
  if (!IsBackupArchiveName(fileName) &&
      prompts().message(MsgType::Warning, title,
                        QStringLiteral("Die ausgewählte Datei \"%1\" ist kein gültiges Quorvan Archiv. Wollen Sie "
                                       "dennoch fortfahren?")
                            .arg(fileName),
                        mbYes | mbNo, mbNo) != mbYes)
    return false;
  const QString name = ProjectNameOfArchive(fileName);
  if (const QString problem = ProjectNameProblem(name); !problem.isEmpty()) {
    error(title, problem);
    return false;
  }
  // The overwrite question comes before any file is touched.
  if (QFileInfo::exists(ProjectPath(name)) && !overwriteConfirmed(title, name)) return false;

  // The archive goes into a hidden folder beside the project first, so a
  // broken archive never leaves a half-restored project.
  const QString prepared = PreparationFolder(name, QStringLiteral(".restoring"), title);
  if (prepared.isEmpty()) return false;
  bool ok = UnzipFile(archive, prepared);
  // An archive that unpacks without media and content folders is refused, and the project stays as
  // it was.
  if (ok && !isProjectFolder(prepared)) {
    error(title, QStringLiteral("Das Archiv \"%1\" enthält kein Quorvan-Projekt.").arg(fileName));
    ok = false;
  }
  QString problem;
  if (ok && !SwapIn(prepared, name, problem)) {
    error(title, problem);
    ok = false;
  }
  // The hidden folder is cleared whatever the outcome, so a failed unzip leaves nothing behind.
  ClearPath(prepared);
  if (ok)
    prompts().message(MsgType::Information, title,
                      QStringLiteral("Das Projekt \"%1\" wurde erfolgreich wiederhergestellt.").arg(name));
  // Rescan runs first so the project list already holds a restored project when it is chosen.
  Rescan();
  ChangeProject(ok ? name : FCurrentProject);
  return ok;
}

bool TProjMan::Import() {
  const QString title = QStringLiteral("Projekt-Import");
  const QString source = QDir::cleanPath(SelectFolder(QStringLiteral("Wählen Sie den zu importierende Ordner aus:")));
  // A cancelled folder choice ends here.
  if (source.isEmpty() || source == QStringLiteral(".")) return false;
  if (!isProjectFolder(source)) {
    error(title, QStringLiteral("Der ausgewählte Ordner enthält kein gültiges Quorvan-Projekt!"));
    return false;
  }
  const QString name = QFileInfo(source).fileName();
  if (const QString problem = ProjectNameProblem(name); !problem.isEmpty()) {
    error(title, problem);
    return false;
  }
  // A chosen folder that is a link is imported with what it points to.
  const QString real = QFileInfo(source).canonicalFilePath();
  // Refused when the chosen folder is the target or either lies inside the other: the copy would
  // then read from what it replaces, or copy into itself.
  if (inside(real, ProjectPath(name)) || inside(ProjectPath(name), real)) {
    error(title, QStringLiteral("Der ausgewählte Ordner ist das Projekt \"%1\" selbst oder liegt darin.").arg(name));
    return false;
  }
  if (QFileInfo::exists(ProjectPath(name)) && !overwriteConfirmed(title, name)) return false;
  const QString prepared = PreparationFolder(name, QStringLiteral(".importing"), title);
  if (prepared.isEmpty()) return false;
  prompts().setCursor(AppCursor::Hourglass);
  QStringList links;
  // Preset for a failed copy; a failing SwapIn overwrites it with its own message.
  QString problem = QStringLiteral("Das Projekt \"%1\" konnte nicht vollständig kopiert werden; es wurde nichts geändert.").arg(name);
  // SwapIn runs only after a complete copy, so a partial copy never replaces the project.
  bool ok = CopyFolder(real, prepared, &links) && SwapIn(prepared, name, problem);
  prompts().setCursor(AppCursor::Default);
  ClearPath(prepared);
  if (ok)
    prompts().message(MsgType::Information, title,
                      QStringLiteral("Das Projekt \"%1\" wurde erfolgreich importiert.").arg(name) + skippedLinksNote(links, real));
  else
    error(title, problem);
  Rescan();
  ChangeProject(ok ? name : FCurrentProject);
  return ok;
}
