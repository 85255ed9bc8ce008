/*
 * Prepares and applies the renaming that gives an object folder a new id. IdChangeOf gathers
 * old-to-new name pairs, namely the folder name and every file whose name holds the old id as its
 * own digit run, sorted longest first. RenameFilesId renames the files, and ReplaceIdInPages
 * rewrites .htm and .prop text through TIdChange::Apply.
 */
#include "projects/ObjectIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/TextFile.h"
#include "model/FileListManager.h"

namespace {

// A name stands on its own when no name character touches it.
QRegularExpression wholeName(const QString& name) {
  // '/' and '"' are no name characters, so "text12" is found in "text12/a.jpg" but not in
  // "text123" or "text12.htm".
  return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9._-])") + QRegularExpression::escape(name) +
                            QStringLiteral("(?![A-Za-z0-9._-])"));
}

QRegularExpression idNumber(const QString& id) {
  // Id "12" matches in "pic12a.jpg" but not in "pic123.jpg" or "pic412.jpg".
  return QRegularExpression(QStringLiteral("(?<![0-9])") + QRegularExpression::escape(id) +
                            QStringLiteral("(?![0-9])"));
}

}  // namespace

QString FolderId(const QString& folderName) {
  // "text123" gives "123"; "text" gives an empty string, since a failed match captures nothing.
  static const QRegularExpression trailingDigits(QStringLiteral("([0-9]+)$"));
  return trailingDigits.match(folderName).captured(1);
}

QString TIdChange::Apply(const QString& text) const {
  QString result = text;
  // Longest names come first, so a longer name is replaced before a shorter one inside it can cut
  // it apart.
  for (const auto& [from, to] : Names) result.replace(wholeName(from), to);
  if (!OldId.isEmpty())
    result.replace(QStringLiteral("\"fileId\":\"%1\"").arg(OldId), QStringLiteral("\"fileId\":\"%1\"").arg(NewId));
  return result;
}

void TIdChange::Include(const TIdChange& other) {
  Names += other.Names;
  // Sorted again so the merged pairs keep the longest-first order Apply relies on.
  std::sort(Names.begin(), Names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

TIdChange IdChangeOf(const QString& folderPath, const QString& newFolderName, const QString& newId) {
  TIdChange change;
  const QString folderName = QFileInfo(folderPath).fileName();
  change.OldId = FolderId(folderName);
  change.NewId = newId;
  change.NewFolder = newFolderName;
  if (folderName != newFolderName) change.Names.append({folderName, newFolderName});
  if (!change.OldId.isEmpty()) {
    const QRegularExpression id = idNumber(change.OldId);
    for (const QString& name : QDir(folderPath).entryList(QDir::Files))
      if (name.contains(id)) change.Names.append({name, QString(name).replace(id, newId)});
  }
  std::sort(change.Names.begin(), change.Names.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  return change;
}

bool RenameFilesId(const QString& folder, const TIdChange& change) {
  bool ok = true;
  QDir dir(folder);
  for (const auto& [from, to] : change.Names)
    if (QFileInfo(dir.filePath(from)).isFile()) ok = dir.rename(from, to) && ok;
  return ok;
}

bool ReplaceIdInPages(const QString& folder, const TIdChange& change) {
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
    // A UTF-8 BOM decides the encoding; without one the text is read as ANSI, and either way it is
    // written back in the same encoding.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = utf8 ? QString::fromUtf8(bytes.mid(3)) : FromAnsi(bytes);
    const QString changed = change.Apply(text);
    // Files without a change are not rewritten.
    if (changed == text) continue;
    ok = WriteFileAtomic(file.fileName(), utf8 ? "\xEF\xBB\xBF" + changed.toUtf8() : ToAnsiPage(changed)) && ok;
  }
  return ok;
}

void RegisterFolderFilesNew(TFileListMan* files, const QString& mediaDir, const QString& folderName) {
  if (!files) return;
  const QDir media(mediaDir);
  QDir folder(media.filePath(folderName));
  // The thumbnail is skipped; the rest are registered in name order.
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
    if (name != QStringLiteral("thumb.bmp")) files->SetNew(folderName + QLatin1Char('/') + name, false);
}
