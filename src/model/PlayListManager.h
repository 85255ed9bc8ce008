#pragma once

#include <QHash>
#include <QList>
#include <QPair>

#include "common/Origin.h"
#include "model/ContainerLinks.h"
#include "model/DefListObjects.h"

// Keeps every playlist of the open project, one file per frame, plus the
// background playlist and the older-format copies. Most operations work on
// the current playlist, which callers select first.
class TPlayListMan {
 public:
  static constexpr const char* BackgroundList = "_playlist.json";

  explicit TPlayListMan(const QString& contentDir);

  int CurrentList() const { return FCurrentList; }
  void SetCurrentList(int value);
  int SetCurrentListByName(const QString& AName);
  // False when the frame has no playlist; the current list then stays.
  bool SetCurrentListByFrameIndex(int AFrameIdx, TOrigin AOrigin);
  QString CurrentListName() const;
  QString GetPlayListName(int AListIdx) const;
  int GetPlayListCount() const { return int(FPlayLists.size()); }
  const TPlayListObj& Current() const { return FPlayLists[FCurrentList].second; }

  TQVMediaType GetQVMediaTypeEx(int AFrameIndex, TOrigin AOrigin);
  int FindFirstmediumEx(TOrigin AOrigin, TPlayListMedium& AMedium, int AIdx);
  int FindNextmediumEx(TOrigin AOrigin, TPlayListMedium& AMedium, int AIdx);
  QString GetFirstMediumByFrameIndexEx(TOrigin AOrigin, int AFrameIdx);
  int AddNewPlayList(TOrigin AOrigin, TQVMediaType AQVMediaType);
  void AddNewMediumEx(TOrigin AOrigin, const TPlayListMedium& AMedium);
  int SaveMediumEx(TOrigin AOrigin, const TPlayListMedium& AMedium, int AFrameIdx);
  void ClearPlayListEx(TOrigin AOrigin);
  QStringList GetMediaNames() const;
  QString GenerateMediaName(TOrigin AOrigin, const QString& APrefix) const;
  bool PlayListIsEmpty(const QString& AName) const;
  QString CopyPlayList(TOrigin AOrigin, int AFrameIdx, const QString& NewFrameName);
  // Writes the frame with its field as a display-object archive the user names.
  bool ExportPlayList(TOrigin AOrigin, int AFrameIdx);
  void RemovePlayList(const QString& AListName);
  int GetMailFiles(QStringList& AMupdList, bool AGetAll);
  void SaveAllToFile();
  void UpdateHeader(const THeaderObj& AHeader);

  // The stored form of a medium's address: '\' turned into '/', the path
  // percent-encoded in Windows-1252 ('#' too, so it never starts a fragment).
  static QString AddressForm(const QString& uri);

  // A copy of a field folder under a new id, its files and pages re-keyed;
  // empty, with nothing left behind, when a step failed.
  QString CopyFieldFolder(const QString& folder, struct TIdChange& change);
  // The same for a field of any type: a container's inner objects are
  // copied too and its copied page names the copies; `change` then renames
  // them as well. Every copied file is registered as new. Empty, with
  // nothing left behind, when anything could not be copied.
  // True when a medium of a frame of the project (other than the one of the
  // list at `exceptList`), or an object inside one of its containers (other
  // than the container showing `exceptPage`), lies in the field folder
  // `folder`.
  bool FolderInUse(const QString& folder, int exceptList = -1, const QString& exceptPage = QString()) const;
  QString CopyObjectFolder(const QString& folder, TQVMediaType type, const TPlayListMedium& medium,
                           struct TIdChange& change);

 private:
  int _AddNewPlayListEx(TQVMediaType AQVMediaType, bool ABackground);
  void GetAllPlayLists();
  void SafePlayListMultiFiles();
  // Writes the current list and, unless it is the first save, playlist.json.
  bool SaveCurrentList(bool AFirst);
  bool SaveLegacyList();
  int IndexOf(const QString& name) const;
  QString MediaDir() const;

  QList<QPair<QString, TPlayListObj>> FPlayLists;
  mutable QHash<QString, int> FIndexByName;
  int FCurrentList = 0;
  TPlayListObj FPlayListLegacy;
  QString FPlayListLegacyFile;
  int FMediaPtr = -1;
  QString FContentDir;
};
