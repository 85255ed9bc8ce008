#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "model/ContainerLinks.h"
#include "model/DefListObjects.h"
#include "model/ListFiles.h"

class TFileListMan;
class TEventListMan;
class TPlayListMan;
class TFrameListMan;
class TScreenSurface;
class TSurface;
class TUndoHistory;

// The open project's lists. The four list managers each keep one kind of
// list and know nothing of each other; what spans lists (a frame with its
// event and playlist) is done by the screen surface, whose reads by frame
// look a frame's playlist up without moving the playlists' current-list
// cursor.
class TProjectDoc {
 public:
  TProjectDoc(const QString& contentDir, int onlUpdate);
  ~TProjectDoc();
  TProjectDoc(const TProjectDoc&) = delete;
  TProjectDoc& operator=(const TProjectDoc&) = delete;

  TFileListMan& Files() { return *FFiles; }
  TEventListMan& Events() { return *FEvents; }
  TPlayListMan& PlayLists() { return *FPlayLists; }
  TFrameListMan& Frames() { return *FFrames; }
  const TFileListMan& Files() const { return *FFiles; }
  const TEventListMan& Events() const { return *FEvents; }
  const TPlayListMan& PlayLists() const { return *FPlayLists; }
  const TFrameListMan& Frames() const { return *FFrames; }
  // The project's folders, with a trailing '/'.
  const QString& ContentDir() const { return FContentDir; }
  const QString& MediaDir() const { return FMediaDir; }
  // The project's own folder, absolute, without a trailing '/'.
  QString ProjectFolder() const;
  TProjectFolders Folders() const;

  // The file list read anew from disk, for the playlists too.
  void ReloadFileList();
  // Reads anew the lists named (file names in the content folder), which
  // undo or redo replaced with other versions. False, reading nothing, when
  // one of them is no list the document reads on its own (a playlist that
  // came or went, the background's): then the whole document is read anew.
  bool ReloadLists(const QStringList& names);
  // Renews the header of every list and saves them; `opening` keeps the
  // date of the project's last change.
  void UpdateAllHeaders(bool opening);
  void SetScreenDim(const TDisplay& display);

  // The screen, the surface of the project's own frames.
  TSurface& Screen();

  // The undo history of the project's actions, kept by the document's
  // owner across readings of the lists; none while the owner keeps none.
  TUndoHistory* History() const { return FHistory; }
  void SetHistory(TUndoHistory* history) { FHistory = history; }

 private:
  TWatchedListFolder FWatch;
  QString FContentDir;
  QString FMediaDir;
  std::unique_ptr<TFileListMan> FFiles;
  std::unique_ptr<TEventListMan> FEvents;
  std::unique_ptr<TPlayListMan> FPlayLists;
  std::unique_ptr<TFrameListMan> FFrames;
  std::unique_ptr<TScreenSurface> FScreen;
  TUndoHistory* FHistory = nullptr;
};
