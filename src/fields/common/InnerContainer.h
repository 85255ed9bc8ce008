#pragma once

#include <QFileInfo>
#include <QSet>
#include <optional>

#include "common/FileOps.h"
#include "common/JsonHelper.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/common/FieldFiles.h"
#include "model/FieldFolderCopy.h"
#include "model/ObjectIds.h"
#include "model/ContainerLinks.h"
#include "model/PlayListManager.h"

// A walk through nested containers visits each record once and goes only
// so deep: a record that names itself, or names one object many times,
// would otherwise be walked for ever or exponentially often.
class TNestedWalk {
 public:
  TNestedWalk() { ++Depth(); }
  ~TNestedWalk() {
    if (--Depth() == 0) Visited().clear();
  }
  TNestedWalk(const TNestedWalk&) = delete;
  TNestedWalk& operator=(const TNestedWalk&) = delete;
  bool TooDeep() const { return Depth() > 8; }
  // False when the walk is too deep or has been at `record` (a stored page
  // name) before.
  bool Enter(const QString& record) const {
    if (TooDeep() || Visited().contains(record)) return false;
    Visited().insert(record);
    return true;
  }

 private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
  static QSet<QString>& Visited() {
    static QSet<QString> visited;
    return visited;
  }
};

// An element's field folder, when it is a plain folder of the media folder.
inline QString InnerFolderOf(const QString& mediaDir, const QString& local) {
  const QString folder = FirstPathPart(local);
  return IsPlainName(folder) && QFileInfo(MediaPath(mediaDir, folder)).isDir() ? folder : QString();
}

// The element's folder when removing the element may remove it: never a
// folder that a frame of the project shows, nor one that an object of
// another container names (the container at `removedPage` and what it
// holds are going).
inline QString OwnedInnerFolder(const TProjectFolders& project, const QString& local,
                                const QString& removedPage = QString()) {
  const QString folder = InnerFolderOf(project.MediaDir, local);
  return project.PlayLists && project.PlayLists->FolderInUse(folder, -1, removedPage) ? QString() : folder;
}

// What happens to the inner objects of a container field (a combination
// field or an object slideshow, by its record type) when its frame is
// removed, copied, exported or searched for mail-update files.
template <class Record>
class TInnerContainer : public TContainerField {
 public:
  // Inner objects first, so a nested container takes its own along.
  using TContainerField::DeleteAllFrames;
  void DeleteAllFrames(const TProjectFolders& project, const TPlayListMedium& medium,
                       const QString& removedPage) override {
    const TNestedWalk walk;
    const std::optional<Record> record = RecordOf(project.MediaDir, medium, walk);
    if (!record) return;
    for (const auto& element : record->FElements) {
      if (TContainerField* inner = ContainerField(element.FMediumType))
        inner->DeleteAllFrames(project, element.Medium(), removedPage);
      RemoveFieldFolder(project, OwnedInnerFolder(project, element.FLocal, removedPage), element.FMupd == 1);
    }
  }

  void CollectInnerFolders(const QString& mediaDir, const TPlayListMedium& medium, QSet<QString>& folders,
                           QSet<QString>& pages) override {
    const QString page = MediaPath(mediaDir, medium.FLocal);
    if (page.isEmpty() || pages.contains(page)) return;
    pages.insert(page);
    const std::optional<Record> record = LoadRecord(page);
    if (!record) return;
    for (const auto& element : record->FElements) {
      folders.insert(FirstPathPart(element.FLocal));
      if (TContainerField* inner = ContainerField(element.FMediumType))
        inner->CollectInnerFolders(mediaDir, element.Medium(), folders, pages);
    }
  }

  bool DuplicateAllFrames(const TProjectFolders& project, const TPlayListMedium& medium,
                          QList<TIdChange>& copies) override {
    const TNestedWalk walk;
    const std::optional<Record> record = RecordOf(project.MediaDir, medium, walk);
    if (!record) return true;
    QList<QPair<TQVMediaType, TPlayListMedium>> made;
    for (const auto& element : record->FElements) {
      const QString folder = InnerFolderOf(project.MediaDir, element.FLocal);
      if (folder.isEmpty()) continue;
      TIdChange change;
      if (CopyObjectFolder(project, folder, element.FMediumType, element.Medium(), change).isEmpty()) {
        // The copies made so far go again, with their own objects.
        for (const auto& [type, copied] : made) {
          if (TContainerField* inner = ContainerField(type)) inner->DeleteAllFrames(project, copied);
          RemoveFieldFolder(project, InnerFolderOf(project.MediaDir, copied.FLocal), false);
        }
        copies.clear();
        return false;
      }
      TPlayListMedium copied = element.Medium();
      copied.FLocal = change.Apply(copied.FLocal);
      made.append({element.FMediumType, copied});
      copies.append(change);
    }
    return true;
  }

  QStringList MailFiles(const QString& mediaDir, const TPlayListMedium& medium, bool getAll) override {
    QStringList files;
    const TNestedWalk walk;
    const std::optional<Record> record = RecordOf(mediaDir, medium, walk);
    if (!record) return files;
    for (const auto& element : record->FElements) {
      if (TContainerField* inner = ContainerField(element.FMediumType)) {
        files += inner->MailFiles(mediaDir, element.Medium(), getAll);
      } else if (element.FMupd == 1 && getAll) {
        files += element.FAppended.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!element.FContext.isEmpty()) files.append(element.FContext);
        files.append(element.FLocal);
      } else if (element.FMupd == 1) {
        const bool inContext = MailFilesInContext(element.FMediumType) && !element.FContext.isEmpty();
        files.append(inContext ? element.FContext : element.FLocal);
      }
    }
    return files;
  }

  void ExportAllFrames(const QString& mediaDir, const TPlayListMedium& medium, const QString& dest) override {
    const TNestedWalk walk;
    const std::optional<Record> record = RecordOf(mediaDir, medium, walk);
    if (!record) return;
    for (const auto& element : record->FElements) {
      if (TContainerField* inner = ContainerField(element.FMediumType)) inner->ExportAllFrames(mediaDir, element.Medium(), dest);
      const QString folder = InnerFolderOf(mediaDir, element.FLocal);
      if (!folder.isEmpty()) CopyFolder(MediaPath(mediaDir, folder), dest + folder);
    }
  }

 private:
  // The container's record from the page the medium shows, or nothing
  // (also when the walk has gone too deep).
  static std::optional<Record> RecordOf(const QString& mediaDir, const TPlayListMedium& medium,
                                        const TNestedWalk& walk) {
    const QString page = MediaPath(mediaDir, medium.FLocal);
    if (page.isEmpty() || !walk.Enter(page)) return std::nullopt;
    return LoadRecord(page);
  }
  static std::optional<Record> LoadRecord(const QString& page) {
    Record record;
    if (!TMyJSON::TryLoadObject(page, record, jskPage, QString::fromLatin1(Record::TypeName))) return std::nullopt;
    return record;
  }
};
