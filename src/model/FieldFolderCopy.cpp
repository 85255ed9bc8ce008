#include "model/FieldFolderCopy.h"

#include <QFileInfo>

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TimeStamps.h"
#include "model/ContainerLinks.h"
#include "platform/UserPrompts.h"
#include "model/ObjectIds.h"

QString CopyFieldFolder(const QString& mediaDir, const QString& folder, TIdChange& change) {
  const QString oldId = FolderId(folder);
  const QString stem = folder.left(folder.size() - oldId.size());
  QString newId, newFolder;
  // Ids never repeat and never name a folder that is already there.
  do {
    newId = NewTimeId();
    newFolder = stem + newId;
  } while (QFileInfo::exists(mediaDir + newFolder) || QFileInfo(mediaDir + newFolder).isSymLink());
  // The new name is made from a stored one: both become paths the one way.
  const QString source = PathInside(mediaDir, folder);
  const QString target = PathInside(mediaDir, newFolder);
  change = IdChangeOf(source, newFolder, newId);
  if (!source.isEmpty() && !target.isEmpty() && CopyFolder(source, target) && RenameFilesId(target, change) &&
      ReplaceIdInPages(target, change))
    return newFolder;
  DeleteFolder(target);
  prompts().message(
      MsgType::Error, QStringLiteral("Duplizieren"),
      QStringLiteral("Der Ordner \"%1\" konnte nicht kopiert werden. Das Objekt wurde nicht dupliziert.").arg(folder));
  return QString();
}

QString CopyObjectFolder(const TProjectFolders& project, const QString& folder, TQVMediaType type,
                         const TPlayListMedium& medium, TIdChange& change) {
  const QString& mediaDir = project.MediaDir;
  const QString copy = CopyFieldFolder(mediaDir, folder, change);
  if (copy.isEmpty()) return QString();
  if (TContainerField* container = ContainerField(type)) {
    // A copy that would share an object with the original is no copy: when
    // one inner object cannot be copied, nothing of the copy stays.
    QList<TIdChange> inner;
    if (!container->DuplicateAllFrames(project, medium, inner)) {
      DeleteFolder(PathInside(mediaDir, copy));
      return QString();
    }
    for (const TIdChange& element : std::as_const(inner)) {
      ReplaceIdInPages(PathInside(mediaDir, copy), element);
      change.Include(element);
    }
  }
  RegisterFolderFilesNew(project.Files, mediaDir, copy);
  return copy;
}
