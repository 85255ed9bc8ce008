#include "projects/TemplateCatalogue.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/ZipArchive.h"
#include "platform/UserPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/ObjectArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString title = QStringLiteral("Vorlagen");

QString builtinFolder() { return appContext().ProgramDir + QStringLiteral("templates/objects/"); }

QString ownFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/quorvan/templates/objects/");
}

QList<TObjectTemplate> templatesIn(const QString& folder, bool builtin) {
  QList<TObjectTemplate> found;
  for (const QFileInfo& archive : QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name))
    found.append({archive.completeBaseName(), builtin, archive.filePath(),
                  archive.path() + QLatin1Char('/') + archive.completeBaseName() + QStringLiteral(".png")});
  return found;
}

void tell(const QString& text) { prompts().message(MsgType::Error, title, text); }

// Whether `name` can name a new template of the user's; the user is told
// why not.
bool freeName(const QString& name) {
  if (name.trimmed().isEmpty() || name != name.trimmed() || !IsPlainName(name) || name.startsWith(QLatin1Char('.'))) {
    tell(QStringLiteral("\"%1\" kann nicht der Name einer Vorlage sein.").arg(name));
    return false;
  }
  if (FindObjectTemplate(name)) {
    tell(QStringLiteral("Eine Vorlage \"%1\" gibt es schon. Wählen Sie einen anderen Namen.").arg(name));
    return false;
  }
  return true;
}

}  // namespace

QList<TObjectTemplate> ObjectTemplates() { return templatesIn(builtinFolder(), true) + templatesIn(ownFolder(), false); }

std::optional<TObjectTemplate> FindObjectTemplate(const QString& name) {
  for (const TObjectTemplate& entry : ObjectTemplates())
    if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return std::nullopt;
}

QString PlaceObjectTemplate(TSurface& surface, const TObjectTemplate& entry, const std::optional<QPoint>& displayTopLeft) {
  const TPrivateWorkDir work;
  QString error = QStringLiteral("Im temporären Ordner konnte kein Arbeitsordner angelegt werden.");
  if (work.Path().isEmpty() || !UnzipInto(entry.Archive, work.Path(), &error) ||
      !QFileInfo::exists(work.Path() + QStringLiteral("exportlist.json"))) {
    tell(QStringLiteral("Die Vorlage \"%1\" kann nicht gelesen werden. %2").arg(entry.Name, error).trimmed());
    return QString();
  }
  if (!AdoptObjectFolder(work.Path())) return QString();
  return PlaceAdoptedObject(surface, work.Path(), displayTopLeft);
}

bool SaveObjectTemplate(TSurface& surface, int frameIdx, const QString& name, const QImage& picture) {
  if (!freeName(name)) return false;
  const TPrivateWorkDir work;
  const QString folder = ownFolder();
  QString error = QStringLiteral("Der Ordner für eigene Vorlagen kann nicht angelegt werden: ") + folder;
  const bool saved = !work.Path().isEmpty() && QDir().mkpath(folder) && WriteFrameObject(surface, frameIdx, work.Path()) &&
                     ZipFolderContents(work.Path(), folder + name + QStringLiteral(".zip"), &error);
  if (!saved) {
    tell(QStringLiteral("Die Vorlage \"%1\" wurde nicht gespeichert. %2").arg(name, error));
    return false;
  }
  // Without its picture a template is still whole: the catalogue shows its name.
  if (!picture.isNull()) picture.save(folder + name + QStringLiteral(".png"));
  return true;
}

bool RenameObjectTemplate(const TObjectTemplate& entry, const QString& name) {
  if (entry.Builtin || !freeName(name)) return false;
  const QString folder = QFileInfo(entry.Archive).path() + QLatin1Char('/');
  if (!QFile::rename(entry.Archive, folder + name + QStringLiteral(".zip"))) {
    tell(QStringLiteral("Die Vorlage \"%1\" konnte nicht umbenannt werden.").arg(entry.Name));
    return false;
  }
  if (QFileInfo::exists(entry.Picture)) QFile::rename(entry.Picture, folder + name + QStringLiteral(".png"));
  return true;
}

bool DeleteObjectTemplate(const TObjectTemplate& entry) {
  if (entry.Builtin) return false;
  if (QFileInfo::exists(entry.Picture)) DeleteFileQuiet(entry.Picture);
  return DeleteFileQuiet(entry.Archive);
}
