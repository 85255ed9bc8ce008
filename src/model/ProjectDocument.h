#pragma once

#include <QString>
#include <memory>

#include "common/Origin.h"
#include "model/DefListObjects.h"

class TFileListMan;
class TEventListMan;
class TPlayListMan;
class TFrameListMan;

// The open project's lists. The four list managers each keep one kind of
// list and know nothing of each other; what spans lists (a frame with its
// event and playlist) is done here. The frame-centric reads look a frame's
// playlist up without moving the playlists' current-list cursor.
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

  // The file list read anew from disk, for the playlists too.
  void ReloadFileList();
  // Renews the header of every list and saves them; `opening` keeps the
  // date of the project's last change.
  void UpdateAllHeaders(bool opening);
  void SetScreenDim(const TDisplay& display);

  // --- Reads by frame ---------------------------------------------------
  // The playlist file of a frame of the screen; empty for none.
  QString PlayListNameOf(int frameIdx) const;
  TQVMediaType MediaTypeOf(int frameIdx, TOrigin origin) const;
  QString GetFirstMediumByFrameIndexEx(TOrigin origin, int frameIdx) const;
  bool FrameIsEmptyEx(int frameIdx, TOrigin origin) const;

  // --- Changes across lists ---------------------------------------------
  // Makes the frame's playlist the current one, for editing its field;
  // false when the frame has none (the current list then stays).
  bool SetCurrentListByFrameIndex(int frameIdx, TOrigin origin);
  // Links a new frame of the screen to the current playlist.
  void AddNewPlayListEvent(TOrigin origin, const QString& frameName);
  void RemoveFrame(int frameIdx, TOrigin origin);
  // The new frame's name; empty when the field could not be copied, and
  // then nothing of the copy stays.
  QString DuplicateFrame(int frameIdx, TOrigin origin);
  void RenameFrameEx(int frameIdx, const QString& name, TOrigin origin);

 private:
  QString CopyPlayList(int frameIdx, const QString& newFrameName);

  QString FContentDir;
  std::unique_ptr<TFileListMan> FFiles;
  std::unique_ptr<TEventListMan> FEvents;
  std::unique_ptr<TPlayListMan> FPlayLists;
  std::unique_ptr<TFrameListMan> FFrames;
};
