/*
 * Lists, finds, places, saves, renames and deletes object and project templates. Object templates
 * are zip archives with a picture of the same base name beside them. Project templates are folders
 * that hold content/_framelist.json, with the picture beside the folder. Every listing is rebuilt
 * on each call: first the built-in folder under the program directory, then the user's folder
 * under the generic data location. A lookup by name therefore returns the first case-insensitive
 * match, built-in first. Failures are reported to the user through tell, and the functions then
 * return false or an empty result.
 */
#include "projects/TemplateCatalogue.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/ZipArchive.h"
#include "model/ListFiles.h"
#include "model/Surface.h"
#include "platform/UserPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/ObjectArchive.h"
#include "projects/ProjectManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString title = QStringLiteral("Vorlagen");

// Ends with a slash, so callers append names directly; the kinds passed here are "objects" and
// "projects".
QString builtinFolder(const QString& kind) { return appContext().ProgramDir + QStringLiteral("templates/") + kind + QLatin1Char('/'); }

QString ownFolder(const QString& kind = QStringLiteral("objects")) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quorvan/templates/") +
         kind + QLatin1Char('/');
}

// A missing folder yields an empty list. The name is the part before the last suffix, so "a.b.zip"
// is listed as "a.b". The picture path is set whether or not that png exists.
QList<TTemplate> objectsIn(const QString& folder, bool builtin) {
  QList<TTemplate> found;
  for (const QFileInfo& archive : QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name))
    found.append({archive.completeBaseName(), builtin, false, archive.filePath(),
                  archive.dir().filePath(archive.completeBaseName() + QStringLiteral(".png"))});
  return found;
}

// A project template is a folder with the lists a project has.
QList<TTemplate> projectsIn(const QString& folder, bool builtin) {
  QList<TTemplate> found;
  // Subfolders without a frame list are skipped silently. The picture sits beside the folder, so
  // "projects/Shop" looks for "projects/Shop.png".
  for (const QFileInfo& project : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (QFileInfo::exists(project.filePath() + QStringLiteral("/content/_framelist.json")))
      found.append({project.fileName(), builtin, true, project.filePath(), project.filePath() + QStringLiteral(".png")});
  return found;
}

// Because built-in templates are listed first, a built-in one wins over a user's one whose name
// differs only in case.
std::optional<TTemplate> named(const QList<TTemplate>& all, const QString& name) {
  for (const TTemplate& entry : all)
    if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return std::nullopt;
}

void tell(const QString& text) { prompts().message(MsgType::Error, title, text); }

}  // namespace

bool TemplateNameFree(const QString& name) {
  // Refused are blank names, names with leading or trailing spaces (" Shop" differs from its
  // trimmed form), names IsPlainName rejects, and names starting with a dot.
  if (name.trimmed().isEmpty() || name != name.trimmed() || !IsPlainName(name) || name.startsWith(QLatin1Char('.'))) {
    tell(QStringLiteral("\"%1\" kann nicht der Name einer Vorlage sein.").arg(name));
    return false;
  }
  // Both kinds are searched, built-in ones included. As a result, no new object template and
  // project template share a name, compared case-insensitively.
  if (FindObjectTemplate(name) || FindProjectTemplate(name)) {
    tell(QStringLiteral("Eine Vorlage \"%1\" gibt es schon. Wählen Sie einen anderen Namen.").arg(name));
    return false;
  }
  return true;
}

QList<TTemplate> ObjectTemplates() {
  return objectsIn(builtinFolder(QStringLiteral("objects")), true) + objectsIn(ownFolder(), false);
}

std::optional<TTemplate> FindObjectTemplate(const QString& name) { return named(ObjectTemplates(), name); }

QList<TTemplate> ProjectTemplates() {
  return projectsIn(builtinFolder(QStringLiteral("projects")), true) + projectsIn(ownFolder(QStringLiteral("projects")), false);
}

std::optional<TTemplate> FindProjectTemplate(const QString& name) { return named(ProjectTemplates(), name); }

QString PlaceObjectTemplate(TSurface& surface, const TTemplate& entry, const std::optional<QPoint>& displayTopLeft) {
  const TPrivateWorkDir work;
  // The message for a work folder that could not be made; UnzipInto may replace it with its own
  // reason.
  QString error = QStringLiteral("Im temporären Ordner konnte kein Arbeitsordner angelegt werden.");
  // The archive must unpack with exportlist.json at the work folder's top level, or it counts as
  // unreadable.
  if (work.Path().isEmpty() || !UnzipInto(entry.Archive, work.Path(), &error) ||
      !QFileInfo::exists(work.Path() + QStringLiteral("exportlist.json"))) {
    // trimmed drops the trailing space left when the error text is empty.
    tell(QStringLiteral("Die Vorlage \"%1\" kann nicht gelesen werden. %2").arg(entry.Name, error).trimmed());
    return QString();
  }
  // A refusal from AdoptObjectFolder returns an empty name without a message here.
  if (!AdoptObjectFolder(surface.Document(), work.Path())) return QString();
  return PlaceAdoptedObject(surface, work.Path(), displayTopLeft);
}

bool SaveObjectTemplate(TSurface& surface, int frameIdx, const QString& name, const QImage& picture) {
  if (!TemplateNameFree(name)) return false;
  const TPrivateWorkDir work;
  const QString folder = ownFolder();
  // Preset for a failing mkpath; ZipFolderContents may overwrite it with its own reason.
  QString error = QStringLiteral("Der Ordner für eigene Vorlagen kann nicht angelegt werden: ") + folder;
  // Short-circuit order: a work folder, then the user's folder, then the frame written out, and
  // only then the zip into the user's folder.
  const bool saved = !work.Path().isEmpty() && QDir().mkpath(folder) && WriteFrameObject(surface, frameIdx, work.Path()) &&
                     ZipFolderContents(work.Path(), PlainNameIn(folder, name + QStringLiteral(".zip")), &error);
  if (!saved) {
    tell(QStringLiteral("Die Vorlage \"%1\" wurde nicht gespeichert. %2").arg(name, error));
    return false;
  }
  // Without its picture a template is still whole: the catalogue shows its name.
  if (!picture.isNull()) picture.save(PlainNameIn(folder, name + QStringLiteral(".png")));
  return true;
}

bool SaveProjectTemplate(const QString& projectFolder, const QString& name) {
  if (!TemplateNameFree(name)) return false;
  // The target is computed before its parent folder is created.
  const QString target = PlainNameIn(ownFolder(QStringLiteral("projects")), name);
  if (!QDir().mkpath(ownFolder(QStringLiteral("projects"))) || !CopyFolder(projectFolder, target)) {
    // Removes whatever CopyFolder left, so a half-copied template does not show up in the next
    // listing.
    DeleteFolder(target);
    tell(QStringLiteral("Die Projektvorlage \"%1\" wurde nicht gespeichert.").arg(name));
    return false;
  }
  return true;
}

void NewProjectChoosingTemplate(TProjMan& projects) {
  const QList<TTemplate> templates = ProjectTemplates();
  // With no project templates the question is skipped and an empty project is made.
  if (templates.isEmpty()) {
    projects.NewProject();
    return;
  }
  // Item 0 is the empty project; item i stands for templates[i - 1].
  QStringList items{QStringLiteral("Leeres Projekt")};
  for (const TTemplate& entry : templates)
    items << entry.Name + (entry.Builtin ? QStringLiteral(" (Vorlage)") : QStringLiteral(" (eigene Vorlage)"));
  const auto chosen = prompts().inputCombo(QStringLiteral("Neues Projekt"),
                                           QStringLiteral("Womit soll das neue Projekt beginnen?"), items);
  // Cancel or an out-of-range index creates nothing. With 3 templates, indices 0 to 3 are accepted
  // and 4 is not.
  if (!chosen || *chosen < 0 || *chosen > templates.size()) return;
  // For a project template, Archive holds its folder, which the new project starts as a copy of.
  projects.NewProject(*chosen == 0 ? QString() : templates[*chosen - 1].Archive);
}

std::optional<QString> AskTemplateName(const QString& prompt, const QString& proposal) {
  std::optional<QString> name = proposal;
  // Each retry proposes the text the user last typed. A cancel yields no value and ends the loop.
  do name = prompts().inputString(QStringLiteral("Als Vorlage speichern"), prompt, *name);
  while (name && !TemplateNameFree(*name));
  return name;
}

void SaveProjectAsTemplate(TProjMan& projects) {
  if (projects.CurrentProject().isEmpty()) return;
  const auto name = AskTemplateName(QStringLiteral("Unter welchem Namen soll das Projekt \"%1\" als Vorlage für neue "
                                                   "Projekte bereitstehen?")
                                        .arg(projects.CurrentProject()),
                                    projects.CurrentProject());
  if (!name) return;
  // Held lists are written first, so the copy has the project's current state.
  WriteHeldLists();
  if (SaveProjectTemplate(projects.ProjectPath(projects.CurrentProject()), *name))
    prompts().message(MsgType::Information, QStringLiteral("Als Vorlage speichern"),
                      QStringLiteral("\"Neues Projekt\" bietet jetzt die Vorlage \"%1\" an.").arg(*name));
}

bool RenameObjectTemplate(const TTemplate& entry, const QString& name) {
  // Built-in templates are refused without a message; a taken or invalid name is told by
  // TemplateNameFree.
  if (entry.Builtin || !TemplateNameFree(name)) return false;
  const QString folder = QFileInfo(entry.Archive).path();
  // Only the archive's rename is checked; the picture follows it, and its own failure goes
  // unreported.
  if (!QFile::rename(entry.Archive, PlainNameIn(folder, name + QStringLiteral(".zip")))) {
    tell(QStringLiteral("Die Vorlage \"%1\" konnte nicht umbenannt werden.").arg(entry.Name));
    return false;
  }
  if (QFileInfo::exists(entry.Picture)) QFile::rename(entry.Picture, PlainNameIn(folder, name + QStringLiteral(".png")));
  return true;
}

bool DeleteObjectTemplate(const TTemplate& entry) {
  if (entry.Builtin) return false;
  // The picture goes first; the result reports only whether the archive was deleted.
  if (QFileInfo::exists(entry.Picture)) DeleteFileQuiet(entry.Picture);
  return DeleteFileQuiet(entry.Archive);
}
