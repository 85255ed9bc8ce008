#include "projects/ProjectBackup.h"

#include "common/FileOps.h"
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

bool inside(const QString& path, const QString& folder) {
  const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) + QLatin1Char('/');
  const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
  return p.startsWith(f);
}

}  // namespace

bool ZipFolder(QString& name, const QString& folder, const QString& targetDir) {
  prompts().setCursor(AppCursor::Hourglass);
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
  name.remove(QRegularExpression(QStringLiteral(".[Zz][Ii][Pp]$")));
  return name.remove(QRegularExpression(QStringLiteral("_[0-9]{8}_[0-9]{4}$")));
}

bool TProjMan::SwapIn(const QString& prepared, const QString& name) {
  const QString target = ProjectPath(name);
  const QString aside = FProjectDir + QStringLiteral("/.") + name + QStringLiteral(".replaced");
  DeleteFolder(aside);
  const bool existed = QFileInfo::exists(target);
  if (existed && !MoveFolder(target, aside)) return false;
  if (!MoveFolder(prepared, target)) {
    if (existed) MoveFolder(aside, target);
    return false;
  }
  if (existed) DeleteFolder(aside);
  return true;
}

bool TProjMan::Backup() {
  const QString title = QStringLiteral("Backup");
  QDir().mkpath(BackupDir());
  QString name = FCurrentProject;
  if (name.isEmpty() || !isProjectFolder(ProjectPath(name))) {
    error(title, QStringLiteral("Das Projekt \"%1\" ist im Projektverzeichnis\r%2\rnicht mehr vorhanden.").arg(name, FProjectDir));
    return false;
  }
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
    if (!chosen || *chosen < 0) return false;
    archive = BackupDir() + QLatin1Char('/') + names[*chosen];
  }
  const QString fileName = QFileInfo(archive).fileName();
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
  if (QFileInfo::exists(ProjectPath(name)) && !overwriteConfirmed(title, name)) return false;

  // The archive goes into a hidden folder beside the project first, so a
  // broken archive never leaves a half-restored project.
  const QString prepared = FProjectDir + QStringLiteral("/.") + name + QStringLiteral(".restoring");
  DeleteFolder(prepared);
  bool ok = UnzipFile(archive, prepared);
  if (ok && !isProjectFolder(prepared)) {
    error(title, QStringLiteral("Das Archiv \"%1\" enthält kein Quorvan-Projekt.").arg(fileName));
    ok = false;
  }
  if (ok && !SwapIn(prepared, name)) {
    error(title, QStringLiteral("Das Projekt \"%1\" konnte nicht ersetzt werden.").arg(name));
    ok = false;
  }
  DeleteFolder(prepared);
  if (ok)
    prompts().message(MsgType::Information, title,
                      QStringLiteral("Das Projekt \"%1\" wurde erfolgreich wiederhergestellt.").arg(name));
  Rescan();
  ChangeProject(ok ? name : FCurrentProject);
  return ok;
}

bool TProjMan::Import() {
  const QString title = QStringLiteral("Projekt-Import");
  const QString source = QDir::cleanPath(SelectFolder(QStringLiteral("Wählen Sie den zu importierende Ordner aus:")));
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
  if (inside(source, ProjectPath(name)) || inside(ProjectPath(name), source)) {
    error(title, QStringLiteral("Der ausgewählte Ordner ist das Projekt \"%1\" selbst oder liegt darin.").arg(name));
    return false;
  }
  if (QFileInfo::exists(ProjectPath(name)) && !overwriteConfirmed(title, name)) return false;
  const QString prepared = FProjectDir + QStringLiteral("/.") + name + QStringLiteral(".importing");
  DeleteFolder(prepared);
  prompts().setCursor(AppCursor::Hourglass);
  bool ok = CopyFolder(source, prepared) && SwapIn(prepared, name);
  prompts().setCursor(AppCursor::Default);
  DeleteFolder(prepared);
  if (ok)
    prompts().message(MsgType::Information, title,
                      QStringLiteral("Das Projekt \"%1\" wurde erfolgreich importiert.").arg(name));
  else
    error(title, QStringLiteral("Das Projekt \"%1\" konnte nicht vollständig kopiert werden; es wurde nichts geändert.").arg(name));
  Rescan();
  ChangeProject(ok ? name : FCurrentProject);
  return ok;
}
