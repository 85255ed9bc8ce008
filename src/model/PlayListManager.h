#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <optional>

#include "model/ContainerLinks.h"
#include "model/DefListObjects.h"

class TFileListMan;

// Keeps every playlist of the open project, one file per frame, plus the
// background playlist and the older-format copies. Most operations work on
// the current playlist, which callers select first.
class TPlayListMan {
 public:
  static constexpr const char* BackgroundList = "_playlist.json";

  // `files` registers the media the playlists gain and lose.
  TPlayListMan(const QString& contentDir, TFileListMan* files);

  // The screen whose wall cells get playlists of their own.
  void AttachScreen(const TDisplay* screen) { FScreen = screen; }
  void AttachFiles(TFileListMan* files) { FFiles = files; }

  int CurrentList() const { return FCurrentList; }
  int SetCurrentListByName(const QString& AName);
  QString CurrentListName() const;
  int GetPlayListCount() const { return int(FPlayLists.size()); }
  const TPlayListObj& Current() const { return Entry(FCurrentList); }
  // The list of the file `AName`, without making it the current one.
  const TPlayListObj* ListByName(const QString& AName) const;

  int FindFirstmediumEx(TPlayListMedium& AMedium, int AIdx);
  int FindNextmediumEx(TPlayListMedium& AMedium, int AIdx);
  int AddNewPlayList(TQVMediaType AQVMediaType);
  void AddNewMediumEx(const TPlayListMedium& AMedium);
  // The file list learns of the files of a medium added to a field.
  void RegisterMediumFiles(const TPlayListMedium& AMedium);
  int SaveMediumEx(const TPlayListMedium& AMedium, int AFrameIdx);
  void ClearPlayListEx();
  QStringList GetMediaNames() const;
  QString GenerateMediaName(const QString& APrefix) const;
  bool PlayListIsEmpty(const QString& AName) const;
  void RemovePlayList(const QString& AListName);
  int GetMailFiles(QStringList& AMupdList, bool AGetAll);
  void SaveAllToFile();
  // Whether the list file `name` is one of the frames' lists that Reload
  // can read anew on its own: known, and still on disk.
  bool CanReload(const QString& name) const;
  void Reload(const QString& name);
  void UpdateHeader(const THeaderObj& AHeader);

  // The stored form of a medium's address: '\' turned into '/', the path
  // percent-encoded in Windows-1252 ('#' too, so it never starts a fragment).
  static QString AddressForm(const QString& uri);

  // True when a medium of a frame of the project (other than the one of the
  // list at `exceptList`), or an object inside one of its containers (other
  // than the container showing `exceptPage`), lies in the field folder
  // `folder`.
  bool FolderInUse(const QString& folder, int exceptList = -1, const QString& exceptPage = QString()) const;
  // The project's media folder with the file list and these playlists.
  TProjectFolders Folders() const;

 private:
  int _AddNewPlayListEx(TQVMediaType AQVMediaType, bool ABackground);
  void GetAllPlayLists();
  void SafePlayListMultiFiles();
  // Writes the current list and, unless it is the first save, playlist.json.
  bool SaveCurrentList(bool AFirst);
  bool SaveLegacyList();
  int IndexOf(const QString& name) const;
  // The path of a list file of the content folder, or empty when the name
  // leaves the folder or is a link.
  QString ListFile(const QString& name) const;
  TDisplay Screen() const { return FScreen ? *FScreen : TDisplay(); }

  // A playlist by its file name. A list is read from its file when first
  // used: a command that changes one frame of thousands reads one playlist.
  struct TListEntry {
    QString name;  // the file's name in the content folder
    // Nothing until read: an empty list would still cost a stamped header.
    std::optional<TPlayListObj> list;
  };
  TPlayListObj& Entry(int index) const;
  // Lists are added and removed only through these, which keep the index
  // by name without case.
  void AppendEntry(TListEntry entry);
  void IndexEntries();

  mutable QList<TListEntry> FPlayLists;
  QHash<QString, int> FIndexByName;
  int FCurrentList = 0;
  TPlayListObj FPlayListLegacy;
  QString FPlayListLegacyFile;
  int FMediaPtr = -1;
  QString FContentDir;
  TFileListMan* FFiles;
  const TDisplay* FScreen = nullptr;
};
