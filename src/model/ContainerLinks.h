#pragma once

#include <QSet>

#include "model/DefListObjects.h"

struct TIdChange;
class TFileListMan;
class TPlayListMan;

// The project whose media folder the field folders lie in: the folder, the
// file list that learns of added and removed files, and the playlists that
// tell which folders frames still show (either may be null).
struct TProjectFolders {
  QString MediaDir;
  TFileListMan* Files = nullptr;
  const TPlayListMan* PlayLists = nullptr;
};

// What a container field type does with the elements inside its frame when
// the frame's playlist is removed, copied or scanned for mail-update files.
class TContainerField {
 public:
  virtual ~TContainerField() = default;

  // Removes the inner objects of the container `medium` shows, with the
  // folders nothing else in the project names; the objects of the
  // container at `removedPage` (the one whose removal began it) count as
  // going.
  virtual void DeleteAllFrames(const TProjectFolders& project, const TPlayListMedium& medium,
                               const QString& removedPage) = 0;
  void DeleteAllFrames(const TProjectFolders& project, const TPlayListMedium& medium) {
    DeleteAllFrames(project, medium, medium.FLocal);
  }
  // Copies every element's folder under a new id; the changes say how the
  // copied container page must name the copies. False, with no copy left,
  // when one could not be copied.
  virtual bool DuplicateAllFrames(const TProjectFolders& project, const TPlayListMedium& medium,
                                  QList<TIdChange>& copies) = 0;
  // The pages are read from the project's `mediaDir`.
  virtual QStringList MailFiles(const QString& mediaDir, const TPlayListMedium& medium, bool getAll) = 0;
  // Copies every element's folder into `dest`, nested containers first.
  virtual void ExportAllFrames(const QString& mediaDir, const TPlayListMedium& medium, const QString& dest) = 0;
  // Adds the field folder of every element, nested containers' too; each
  // page once (`pages` are those read so far).
  virtual void CollectInnerFolders(const QString& mediaDir, const TPlayListMedium& medium, QSet<QString>& folders,
                                   QSet<QString>& pages) = 0;
};

// What the lists must know of a field type, answered by the registered
// field types (fields/common/FieldTypeRegistry.cpp), which lie above the
// lists: the element handling of a container type, or none;
TContainerField* ContainerField(TQVMediaType type);
// whether a field updated by e-mail keeps its mail files in its medium's
// `context` (its text) rather than its `local` (the page itself).
bool MailFilesInContext(TQVMediaType type);
