#include "projects/ObjectIds.h"

#include "common/AppContext.h"
#include "common/TextFile.h"
#include "model/FileListManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QString FolderId(const QString& folderName) {
  static const QRegularExpression trailingDigits(QStringLiteral("([0-9]+)$"));
  return trailingDigits.match(folderName).captured(1);
}

bool RenameFilesId(const QString& folder, const QString& oldId, const QString& newId) {
  if (oldId.isEmpty()) return true;
  bool ok = true;
  QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (!name.contains(oldId)) continue;
    QString renamed = name;
    renamed.replace(oldId, newId);
    ok = dir.rename(name, renamed) && ok;
  }
  return ok;
}

bool ReplaceIdInPages(const QString& folder, const QString& oldId, const QString& newId) {
  if (oldId.isEmpty()) return true;
  bool ok = true;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.prop")}, QDir::Files)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      ok = false;
      continue;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    QString text = utf8 ? QString::fromUtf8(bytes.mid(3)) : FromAnsi(bytes);
    if (!text.contains(oldId)) continue;
    text.replace(oldId, newId);
    ok = WriteFileAtomic(file.fileName(), utf8 ? "\xEF\xBB\xBF" + text.toUtf8() : ToAnsiPage(text)) && ok;
  }
  return ok;
}

void RegisterFolderFilesNew(const QString& mediaDir, const QString& folderName) {
  TFileListMan* files = appContext().FileListMan;
  if (!files) return;
  const QDir media(mediaDir);
  QDir folder(media.filePath(folderName));
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
    if (name != QStringLiteral("thumb.bmp")) files->SetNew(folderName + QLatin1Char('/') + name, false);
}
