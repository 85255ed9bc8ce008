#include "projects/ObjectArchive.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/JsonHelper.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TimeStamps.h"
#include "common/ZipArchive.h"
#include "model/ObjectIds.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "projects/ContainerRecord.h"
#include "projects/ProjectManager.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString filter = QStringLiteral("Archivdatei (*.zip)");

// "Export" in the projects folder: the project manager's, or else the
// folder the open project lies in.
QString exportFolder(const TProjectDoc& doc) {
  const TProjMan* projects = appContext().ProjMan;
  const QString dir = projects ? projects->ProjectDir() : QFileInfo(doc.ProjectFolder()).path();
  return PlainNameIn(dir, QStringLiteral("Export"));
}

// A new id whose folder name is free in the media folder and the work
// folder and not given yet in this import; empty when the archive's prefix
// cannot name a folder there.
QString freshId(const QString& mediaDir, const QString& prefix, const QString& work, const QSet<QString>& given) {
  for (;;) {
    const QString id = NewTimeId();
    const QString inMedia = MediaPath(mediaDir, prefix + id), inWork = PathInside(work, prefix + id);
    if (inMedia.isEmpty() || inWork.isEmpty()) return QString();
    if (!given.contains(prefix + id) && !QFileInfo::exists(inMedia) && !QFileInfo::exists(inWork)) return id;
  }
}

// Every folder of the archive gets a fresh id, and its files, every page
// and the medium in the export list follow, in one pass over the pages
// however deeply the archive's objects are nested. Names the folder that
// could not be re-keyed, or is empty.
QString rekeyFolders(const QString& mediaDir, const QString& work) {
  TIdChange all;
  QList<QPair<QString, QString>> renames;
  QSet<QString> given;
  const QStringList folders = QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& folder : folders) {
    const QString oldId = FolderId(folder);
    if (oldId.isEmpty()) continue;
    const QString prefix = folder.left(folder.size() - oldId.size());
    const QString newId = freshId(mediaDir, prefix, work, given);
    if (newId.isEmpty()) return folder;
    const TIdChange change = IdChangeOf(work + folder, prefix + newId, newId);
    if (!RenameFilesId(work + folder, change)) return folder;
    all.Include(change);
    given.insert(prefix + newId);
    renames.append({folder, prefix + newId});
  }
  for (const QString& folder : folders)
    if (!ReplaceIdInPages(work + folder, all)) return folder;
  const QString listFile = work + QStringLiteral("exportlist.json");
  TExportListObj list;
  if (TMyJSON::TryLoadObject(listFile, list, jskFile, QStringLiteral("ImportObjectArchive"))) {
    TPlayListMedium& m = list.FPlayProps;
    for (QString* text : {&m.FUri, &m.FLocal, &m.FAppended, &m.FContext}) *text = all.Apply(*text);
    if (!TMyJSON::SaveObject(listFile, list, jskFile, true)) return QStringLiteral("exportlist.json");
  }
  for (const auto& [from, to] : std::as_const(renames))
    if (!QDir(work).rename(from, to)) return from;
  return QString();
}

// The objects inside a container of the archive must lie in the archive's
// own folders too: an object naming a folder the project already has would
// take that folder with it when it is removed.
bool innerObjectsStayInside(const QString& work) {
  const QStringList folders = QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& folder : folders) {
    for (const QString& page : QDir(work + folder).entryList({QStringLiteral("*.htm")}, QDir::Files)) {
      TAnyContainerRecord record;
      if (!TMyJSON::TryLoadObject(work + folder + QLatin1Char('/') + page, record, jskPage, QStringLiteral("ImportObjectArchive")))
        continue;
      for (const TAnyElement& element : std::as_const(record.FElements))
        if (PathInside(work, element.FLocal).isEmpty() || !folders.contains(FirstPathPart(element.FLocal))) {
          ReportRefusedPath(element.FLocal, folder + QLatin1Char('/') + page);
          return false;
        }
    }
  }
  return true;
}

// The medium's files must lie in the archive's own folders.
bool mediumStaysInside(const QString& work) {
  TExportListObj list;
  if (!TMyJSON::TryLoadObject(work + QStringLiteral("exportlist.json"), list, jskFile, QStringLiteral("ImportObjectArchive")))
    return true;
  for (const QString& part : list.FPlayProps.Files())
    if (PathInside(work, part).isEmpty() || !part.contains(QLatin1Char('\\'))) {
      ReportRefusedPath(part, QStringLiteral("exportlist.json"));
      return false;
    }
  return innerObjectsStayInside(work);
}

}  // namespace

QString ObjectArchiveName(TQVMediaType type) {
  return QStringLiteral("Export-") + QString::fromLatin1(MediaTypeNames[std::size_t(type)]) + QLatin1Char('_') +
         CurrentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".zip");
}

bool PackObjectArchive(const TProjectDoc& doc, const QString& folder, TQVMediaType type) {
  const QString target = exportFolder(doc);
  QDir().mkpath(target);
  const QString archive =
      prompts().saveFile(QStringLiteral("Anzeige-Objekt exportieren"), target + QLatin1Char('/') + ObjectArchiveName(type), filter);
  if (archive.isEmpty()) return false;
  QString error;
  if (ZipFolderContents(folder, archive, &error)) return true;
  prompts().message(MsgType::Error, QStringLiteral("Export"), error);
  return false;
}

bool UnpackObjectArchive(const TProjectDoc& doc, const QString& targetFolder) {
  const QString archive = prompts().openFile(QStringLiteral("Anzeige-Objekt importieren"), exportFolder(doc), filter);
  if (archive.isEmpty()) return false;
  QString error;
  if (!UnzipInto(archive, targetFolder, &error)) {
    prompts().message(MsgType::Error, QStringLiteral("Export"), error);
    return false;
  }
  if (!QFileInfo::exists(targetFolder + QStringLiteral("/exportlist.json"))) {
    prompts().message(MsgType::Error, QStringLiteral("Importieren"),
                      QStringLiteral("Das ausgewählte ZIP-Archiv enthält kein gültiges Anzeige-Objekt!"));
    return false;
  }
  return true;
}

namespace {

}  // namespace

bool ObjectStaysInside(const QString& work) { return mediumStaysInside(work); }

bool AdoptObjectFolder(TProjectDoc& doc, const QString& work) {
  if (!mediumStaysInside(work)) return false;
  const QString notRekeyed = rekeyFolders(doc.MediaDir(), work);
  if (!notRekeyed.isEmpty()) {
    prompts().message(MsgType::Error, QStringLiteral("Importieren"),
                      QStringLiteral("Der Ordner \"%1\" des Anzeige-Objekts konnte nicht umbenannt werden. Das "
                                     "Anzeige-Objekt wurde nicht importiert.")
                          .arg(notRekeyed));
    return false;
  }
  // Every folder goes in, or none: a folder of the same name would be
  // merged with the archive's, and a failed copy takes the others back out.
  const QStringList folders = QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QStringList failed, copied;
  for (const QString& folder : folders) {
    const QString target = MediaPath(doc.MediaDir(), folder);
    if (target.isEmpty() || QFileInfo::exists(target) || !CopyFolder(work + folder, target))
      failed.append(folder);
    else
      copied.append(folder);
  }
  if (!failed.isEmpty()) {
    for (const QString& folder : copied) DeleteFolder(MediaPath(doc.MediaDir(), folder));
    prompts().message(MsgType::Error, QStringLiteral("Importieren"),
                      QStringLiteral("Diese Ordner des Anzeige-Objekts konnten nicht in das Projekt kopiert werden:\r%1")
                          .arg(failed.join(QStringLiteral(", "))));
    return false;
  }
  for (const QString& folder : copied)
    for (const QString& name : QDir(work + folder).entryList(QDir::Files))
      if (!name.contains(QStringLiteral("thumb.bmp"))) doc.Files().SetNew(folder + QLatin1Char('/') + name, false);
  return true;
}

QString ImportObjectArchive(TProjectDoc& doc) {
  TPrivateWorkDir work;
  if (work.Path().isEmpty()) {
    prompts().message(MsgType::Error, QStringLiteral("Importieren"),
                      QStringLiteral("Im temporären Ordner konnte kein Arbeitsordner angelegt werden."));
    return QString();
  }
  return UnpackObjectArchive(doc, work.Path()) && AdoptObjectFolder(doc, work.Path()) ? work.Take() : QString();
}
