/*
 * Keeps undo copies of a project's object folders and file list for nested editors.
 * ShadowCopyBegin clears stale copies of the current depth, copies each object folder and the file
 * list under the depth suffix, and records the depth in a process-wide set only when every copy
 * succeeded. ShadowCopyEnd acts only for a depth in that set and takes it out. On OK it deletes
 * the copies; on cancel, restore moves each copy back over its folder, deletes folders without a
 * copy and puts the file list back. Both flush the held lists first.
 */
#include "fields/dialogs/ShadowCopy.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "model/ListFiles.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <filesystem>

namespace {

// Depths whose begin succeeded and whose end has not run yet; the static set lives as long as the
// process.
QSet<int>& begunDepths() {
  static QSet<int> depths;
  return depths;
}

// Depth 2 gives ".002" and depth 15 gives ".015": three digits, padded with zeros.
QString depthSuffix(int depth) { return QStringLiteral(".%1").arg(depth, 3, 10, QLatin1Char('0')); }

QString fileList(const TShadowFolders& project) {
  return PlainNameIn(project.ContentDir, QStringLiteral("filelist.json"));
}

// Object folders: sub-folders of the media folder whose names have no extension.
QStringList objectFolders(const TShadowFolders& project) {
  QStringList names;
  const QDir media(project.MediaDir);
  for (const QString& name : media.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
    if (!name.contains(QLatin1Char('.'))) names.append(name);
  return names;
}

// The copies of this depth; a link under such a name is never a copy.
QStringList shadowFolders(const TShadowFolders& project, const QString& suffix) {
  return QDir(project.MediaDir).entryList({QLatin1Char('*') + suffix}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

// Removes the copies of this depth and whatever else stands under their
// names (left-overs of a crash, planted links); false when one stays.
bool removeShadows(const TShadowFolders& project, const QString& suffix) {
  const QString media = project.MediaDir;
  bool ok = true;
  const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
  // Hidden and system entries are matched too, so that nothing under a copy name escapes. Once any
  // clear fails, ok stays false, but every entry is still tried.
  for (const QString& name : QDir(media).entryList({QLatin1Char('*') + suffix, QLatin1Char('*') + suffix + QStringLiteral(".discard")}, all))
    ok = ClearPath(media + name) && ok;
  return ClearPath(fileList(project) + suffix) && ok;
}

bool renameOver(const QString& from, const QString& to) {
  NoteChanging(from);
  NoteChanging(to);
  std::error_code ec;
  // std::filesystem::rename replaces an existing file at the target, so the copy of the list takes
  // the place of the current list.
  std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
  return !ec;
}

// Puts the copy back in place of the folder; the current folder is deleted
// only once the copy stands under its name.
bool restoreFolder(const TShadowFolders& project, const QString& name, const QString& suffix) {
  const QString media = project.MediaDir;
  const QString current = media + name;
  const QString aside = current + suffix + QStringLiteral(".discard");
  // For name "Obj" and suffix ".001", the current folder goes aside to "Obj.001.discard", so that
  // place must be free first.
  if (!ClearPath(aside)) return false;
  if (QFileInfo::exists(current) && !MoveFolder(current, aside)) return false;
  if (!MoveFolder(current + suffix, current)) {
    // The copy could not be moved in, so the current folder is brought back from its aside place
    // and the name is not left empty.
    if (QFileInfo::exists(aside)) MoveFolder(aside, current);
    return false;
  }
  // A failed delete here is ignored; removeShadows at this depth also matches the ".discard" names
  // later.
  if (QFileInfo::exists(aside)) DeleteFolder(aside);
  return true;
}

void restore(const TShadowFolders& project, const QString& suffix) {
  const QString media = project.MediaDir;
  QStringList failed;
  QSet<QString> restored;
  for (const QString& shadow : shadowFolders(project, suffix)) {
    // Strips the suffix: "Obj.001" gives "Obj".
    const QString name = shadow.left(shadow.size() - suffix.size());
    if (restoreFolder(project, name, suffix))
      restored.insert(name);
    else
      failed.append(name);
  }
  // Folders that came into being while the editor was open have no copy.
  for (const QString& name : objectFolders(project))
    if (!restored.contains(name) && !failed.contains(name)) DeleteFolder(media + name);

  const QString list = fileList(project);
  // A copy of the list exists only if the list existed at begin. Without one, the list written
  // during editing is deleted, which returns to having no list.
  if (QFileInfo::exists(list + suffix)) {
    if (!renameOver(list + suffix, list)) failed.append(QStringLiteral("filelist.json"));
  } else {
    DeleteFileQuiet(list);
  }
  if (!failed.isEmpty())
    prompts().message(MsgType::Error, QStringLiteral("Rückgängig machen unvollständig"),
                      QStringLiteral("Der vorherige Stand konnte nicht vollständig wiederhergestellt werden.\r"
                                     "Die Sicherungskopien dieser Objekte liegen noch im Ordner \"media\":\r%1")
                          .arg(failed.join(QStringLiteral(", "))));
}

}  // namespace

bool ShadowCopyBegin(const TShadowFolders& project) {
  const int depth = appContext().ShadowDepth;
  // Depth 0 or below means there is no editor level, so nothing is copied and false is returned.
  if (depth <= 0) return false;
  const QString suffix = depthSuffix(depth);
  prompts().setCursor(AppCursor::Hourglass);
  // The copies are made of the files as the lists stand now.
  WriteHeldLists();
  // The depth is taken out before copying, so a failed begin leaves ShadowCopyEnd at this depth
  // without effect.
  begunDepths().remove(depth);
  bool ok = removeShadows(project, suffix);
  if (!ok)
    prompts().message(MsgType::Error, QStringLiteral("Sicherungskopie"),
                      QStringLiteral("Alte Sicherungskopien im Ordner \"media\" konnten nicht entfernt werden. "
                                     "Änderungen in diesem Dialog lassen sich mit \"Abbrechen\" nicht rückgängig machen."));
  const QString media = project.MediaDir;
  for (const QString& name : objectFolders(project)) {
    // Stops at the first failure, and also when the old copies could not be removed.
    if (!ok) break;
    ok = CopyFolder(media + name, media + name + suffix);
  }
  if (const QString list = fileList(project); ok && QFileInfo::exists(list)) {
    QString target = list + suffix;
    ok = ShellCopy(list, target);
  }
  // On failure the partial copies are removed again, and the depth stays out of the set.
  if (ok)
    begunDepths().insert(depth);
  else
    removeShadows(project, suffix);
  prompts().setCursor(AppCursor::Default);
  return ok;
}

void ShadowCopyEnd(const TShadowFolders& project, bool ok) {
  const int depth = appContext().ShadowDepth;
  // remove returns false when this depth never began successfully or its end already ran, so a
  // second end does nothing.
  if (!begunDepths().remove(depth)) return;
  const QString suffix = depthSuffix(depth);
  prompts().setCursor(AppCursor::Hourglass);
  // Held lists are flushed before the list file is deleted, replaced or kept.
  WriteHeldLists();
  if (ok) {
    removeShadows(project, suffix);
  } else {
    restore(project, suffix);
  }
  prompts().setCursor(AppCursor::Default);
}
