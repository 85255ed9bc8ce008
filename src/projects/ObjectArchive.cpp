#include "projects/ObjectArchive.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/TimeStamps.h"
#include "common/ZipArchive.h"
#include "model/FileListManager.h"
#include "model/JsonHelper.h"
#include "platform/UserPrompts.h"
#include "projects/ObjectIds.h"
#include "projects/ProjectManager.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString filter = QStringLiteral("Archivdatei (*.zip)");

QString exportFolder() {
  const TProjMan* projects = appContext().ProjMan;
  const QString dir = projects ? projects->ProjectDir() : QDir::cleanPath(appContext().MediaDir + QStringLiteral("../.."));
  return dir + QStringLiteral("/Export");
}

// A new id whose folder name is free in the media folder and the work folder.
QString freshId(const QString& prefix, const QString& work) {
  for (;;) {
    const QString id = NewTimeId();
    if (!QFileInfo::exists(appContext().MediaDir + prefix + id) && !QFileInfo::exists(work + prefix + id)) return id;
  }
}

bool rekeyFolder(const QString& work, const QString& folder) {
  const QString oldId = FolderId(folder);
  if (oldId.isEmpty()) return true;
  const QString prefix = folder.left(folder.size() - oldId.size());
  const QString newId = freshId(prefix, work);
  RenameFilesId(work + folder, oldId, newId);
  for (const QString& sub : QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    ReplaceIdInPages(work + sub, oldId, newId);
  // Only the medium's file names change: the list's time stamp may well be
  // the same number as the id of a field created in the same second.
  const QString listFile = work + QStringLiteral("exportlist.json");
  TExportListObj list;
  if (TMyJSON::TryLoadObject(listFile, list, jskFile, QStringLiteral("ImportObjectArchive"))) {
    TPlayListMedium& m = list.FPlayProps;
    for (QString* text : {&m.FUri, &m.FLocal, &m.FAppended, &m.FContext}) text->replace(oldId, newId);
    TMyJSON::SaveObject(listFile, list, jskFile, true);
  }
  return QDir(work).rename(folder, prefix + newId);
}

}  // namespace

QString ObjectArchiveName(TQVMediaType type) {
  return QStringLiteral("Export-") + QString::fromLatin1(MediaTypeNames[std::size_t(type)]) + QLatin1Char('_') +
         CurrentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".zip");
}

bool PackObjectArchive(const QString& folder, TQVMediaType type) {
  const QString target = exportFolder();
  QDir().mkpath(target);
  const QString archive =
      prompts().saveFile(QStringLiteral("Anzeige-Objekt exportieren"), target + QLatin1Char('/') + ObjectArchiveName(type), filter);
  if (archive.isEmpty()) return false;
  QString error;
  if (ZipFolderContents(folder, archive, &error)) return true;
  prompts().message(MsgType::Error, QStringLiteral("Export"), error);
  return false;
}

bool UnpackObjectArchive(const QString& targetFolder) {
  const QString archive = prompts().openFile(QStringLiteral("Anzeige-Objekt importieren"), exportFolder(), filter);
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

QString ImportObjectArchive() {
  const QString work = PrivateWorkDir();
  if (!UnpackObjectArchive(work)) return QString();
  const QStringList folders = QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& folder : folders) rekeyFolder(work, folder);

  TFileListMan* files = appContext().FileListMan;
  QStringList failed;
  for (const QString& folder : QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (!CopyFolder(work + folder, appContext().MediaDir + folder)) {
      failed.append(folder);
      continue;
    }
    if (files)
      for (const QString& name : QDir(work + folder).entryList(QDir::Files))
        if (!name.contains(QStringLiteral("thumb.bmp"))) files->SetNew(folder + QLatin1Char('/') + name, false);
  }
  if (!failed.isEmpty()) {
    prompts().message(MsgType::Error, QStringLiteral("Importieren"),
                      QStringLiteral("Diese Ordner des Anzeige-Objekts konnten nicht in das Projekt kopiert werden:\r%1")
                          .arg(failed.join(QStringLiteral(", "))));
    return QString();
  }
  return work;
}
