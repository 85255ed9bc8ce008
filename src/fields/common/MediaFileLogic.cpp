/*
 * Copies a field's chosen media file into the project's media folder and registers it among the
 * project's files. Each step that fails is reported to the user, except a target path that cannot
 * be formed, which only gives false.
 */
#include "fields/common/MediaFileLogic.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "fields/common/FieldFiles.h"
#include "platform/UserPrompts.h"

#include <QFileInfo>

bool TMediaFileLogicBase::CopyMediaFile(const TProjectFolders& project, const QString& folder, const QString& name,
                                        QString& oldName, bool retrieve, int mailUpdate) {
  // With no name there is nothing to copy, which counts as success.
  if (name.isEmpty()) return true;
  // The lists separate folders with '\': such a name could not be found again.
  if (!IsPlainName(name)) {
    prompts().message(MsgType::Error, QStringLiteral("Fehler beim Kopieren"),
                      QStringLiteral("Der Dateiname \"%1\" enthält einen umgekehrten Schrägstrich. Bitte benennen Sie "
                                     "die Datei um.").arg(name));
    return false;
  }
  // An empty target means the path could not be formed inside the media folder; this fails without
  // a message.
  const QString target = MediaFile(project.MediaDir, folder + name);
  if (target.isEmpty()) return false;
  // Absolute paths are compared so that a file already in place is not copied onto itself.
  if (QFileInfo(CurrentFile).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
    QString error;
    if (!CopyFileWithProgress(CurrentFile, target, CopyProgress, &error)) {
      prompts().message(MsgType::Error, QStringLiteral("Fehler beim Kopieren"),
                        QStringLiteral("Die Datei \"%1\" wurde nicht in das Projekt übernommen.\r%2").arg(CurrentFile, error));
      return false;
    }
    // From here on the field works with its own copy.
    CurrentFile = target;
  }
  // Only a retrieved field drops its previous file, and only when that file had another name.
  if (retrieve && !oldName.isEmpty() && oldName != name) RemoveFromMedia(project, folder + oldName, mailUpdate == 1);
  oldName = name;
  RegisterRewritten(project.Files, folder + name, mailUpdate == 1);
  return true;
}
