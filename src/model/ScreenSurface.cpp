/*
 * Implements the project screen's surface. It keeps no frames or playlists itself: it passes frame
 * work to the frame list manager and playlist work to the playlist manager, and the event list
 * manager links each frame's name to its playlist's name. Any call about a frame's field first
 * finds that playlist through PlayListNameOf, going from frame index to frame name to playlist
 * name. Removing, duplicating and renaming a frame change several lists, each inside one
 * TListChange. Several playlist calls act on the playlist manager's current list, so the order in
 * which a list is made current and then edited matters.
 */
#include "model/ScreenSurface.h"

#include <QFileInfo>

#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "model/FieldFolderCopy.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "model/ObjectIds.h"

TScreenSurface::TScreenSurface(TProjectDoc& doc, const QString& contentDir, TEventListMan& events,
                               TPlayListMan& playLists, TFrameListMan& frames)
    : FDoc(doc), FContentDir(contentDir), FEvents(events), FPlayLists(playLists), FFrames(frames) {}

QString TScreenSurface::PlayListNameOf(int frameIdx) const {
  return FEvents.GetPlayListNameByFrameName(FFrames.GetFrameNameEx(frameIdx));
}

TDisplay TScreenSurface::GetScreenDim() const { return FFrames.ScreenDim(); }

int TScreenSurface::FrameCount() const { return FFrames.FrameCount(); }

bool TScreenSurface::GetFrameInfo(int frameIdx, TFrameListFrame& frame) const {
  return FFrames.GetFrameInfoEx(frameIdx, frame);
}

bool TScreenSurface::SetFrameInfo(int frameIdx, const TFrameListFrame& frame) {
  return FFrames.SetFrameInfoEx(frameIdx, frame);
}

bool TScreenSurface::SetFramesInfo(const QList<QPair<int, TFrameListFrame>>& frames) {
  return FFrames.SetFramesInfoEx(frames);
}

// FInsertionPlace is the last place SetInsertionPlace stored. It goes along with every new frame,
// and is a zero point until the canvas first sets one.
QString TScreenSurface::AddNewFrame(const QSize& size, const QPoint& at, const QString& color) {
  return FFrames.AddNewFrame(size, at, color, FInsertionPlace);
}

void TScreenSurface::RemoveFrame(int frameIdx) {
  // Frame, event and playlist go in one list change. The frame goes first because its name is what
  // finds the event. An empty name means nothing was removed, so events and playlists stay as they
  // are.
  const TListChange change;
  const QString name = FFrames.RemoveFrame(frameIdx);
  if (name.isEmpty()) return;
  // A frame whose event names no playlist leaves the playlist list untouched.
  const QString playList = FEvents.RemoveEventAndGetPlayListName(name);
  if (!playList.isEmpty()) FPlayLists.RemovePlayList(playList);
}

bool TScreenSurface::MoveFrame(int frameIdx, int newIndex) { return FFrames.MoveFrame(frameIdx, newIndex); }

bool TScreenSurface::ChangeFrame(int frameIdx) { return FFrames.ChangeFrameEx(frameIdx); }

QString TScreenSurface::DuplicateFrame(int frameIdx) {
  // Index 0 is the background and is never copied. An index past the last frame gives an empty
  // name before any list is touched.
  if (frameIdx < 1 || frameIdx >= FFrames.FrameCount()) return QString();
  const TListChange change;
  // The copy's data, including the name that later goes into the event, is taken before any list
  // changes.
  const TFrameListFrame copy = FFrames.CopyOfFrame(frameIdx);
  // The field is copied first: a copy that fails leaves no frame behind.
  // A frame without a playlist of its own has no field to copy.
  if (FPlayLists.SetCurrentListByName(PlayListNameOf(frameIdx)) < 0) return QString();
  if (CopyPlayList(frameIdx, copy.FName).isEmpty()) return QString();
  // The frame goes in only after the field was copied. It is added at the end of the stacking
  // order, which is why the schedule below goes to index FrameCount() - 1.
  FFrames.AppendFrame(copy);
  // Links the copy's name to the playlist that CopyPlayList left current.
  AddNewPlayListEvent(copy.FName);
  // The copy gets the source frame's schedule, or none when the source shows all the time.
  SetFrameSchedules({FFrames.FrameCount() - 1}, FrameSchedule(frameIdx));
  return copy.FName;
}

// A new playlist, made current, with a copy of the current list's medium
// and of its field folder.
QString TScreenSurface::CopyPlayList(int frameIdx, const QString& newFrameName) {
  // The type is read from the source frame's list, which DuplicateFrame made current, before
  // anything here changes which list is current.
  const TQVMediaType type = FPlayLists.Current().FContent;
  TPlayListMedium medium;
  // A result of 0 means the source list has a first medium. Without one, the folder copy is given
  // an unknown type and no medium goes into the new list.
  const bool hasMedium = FPlayLists.FindFirstmediumEx(medium, 0) == 0;
  // The field folder is taken from the first part of the path of the source frame's first local
  // file.
  const QString folder = FirstPathPart(GetFirstFrameMedium(frameIdx));
  TIdChange change;
  const TProjectFolders project = FPlayLists.Folders();
  // A folder is copied only when that part is a plain name of an existing folder in the media
  // folder. When that copy fails, the function returns empty before any playlist is made, so
  // nothing of the duplicate stays.
  if (IsPlainName(folder) && QFileInfo(PathInside(project.MediaDir, folder)).isDir() &&
      CopyObjectFolder(project, folder, hasMedium ? type : TQVMediaType::qvmtUnknown, medium, change).isEmpty())
    return QString();

  // The new list becomes the current one, which is the name returned at the end.
  FPlayLists.AddNewPlayList(type);
  if (hasMedium) {
    // The copied medium is renamed after the new frame. Its four text fields are then rewritten
    // through the change the folder copy recorded.
    medium.FName = FPlayLists.GenerateMediaName(newFrameName);
    for (QString* text : {&medium.FUri, &medium.FLocal, &medium.FAppended, &medium.FContext})
      *text = change.Apply(*text);
    FPlayLists.AddNewMediumEx(medium);
  }
  return FPlayLists.CurrentListName();
}

std::optional<TFrameSchedule> TScreenSurface::FrameSchedule(int frameIdx) const {
  // Index 0, the background, has no schedule.
  return frameIdx < 1 ? std::nullopt : FEvents.GetFrameSchedule(FFrames.GetFrameNameEx(frameIdx));
}

void TScreenSurface::SetFrameSchedules(const QList<int>& frameIdxs, const std::optional<TFrameSchedule>& schedule) {
  QStringList names;
  // The background and indices outside the list are dropped without notice, so the event list only
  // ever receives names of existing frames.
  for (const int index : frameIdxs)
    if (index >= 1 && index < FFrames.FrameCount()) names << FFrames.GetFrameNameEx(index);
  FEvents.SetFrameSchedules(names, schedule);
}

void TScreenSurface::RenameFrame(int frameIdx, const QString& name) {
  const TListChange change;
  // The old name is read before the rename because it is the key the events hold. An empty one,
  // meaning no such frame, leaves the events alone.
  const QString old = FFrames.GetFrameNameEx(frameIdx);
  FFrames.RenameFrameEx(frameIdx, name);
  if (!old.isEmpty()) FEvents.RenameFrameInEvent(old, name);
}

QString TScreenSurface::GetFrameColor(int frameIdx) const { return FFrames.GetFrameColorEx(frameIdx); }

void TScreenSurface::SetFrameColor(int frameIdx, const QString& color) { FFrames.SetFrameColorEx(frameIdx, color); }

QRect TScreenSurface::GetFrameRectPix(int frameIdx) const { return FFrames.GetFrameRectPixEx(frameIdx); }

bool TScreenSurface::FrameNameIsUnique(const QString& name) const { return FFrames.FrameNameIsUniqueEx(name); }

bool TScreenSurface::HasPlayList(int frameIdx) const {
  return FPlayLists.ListByName(PlayListNameOf(frameIdx)) != nullptr;
}

TQVMediaType TScreenSurface::GetQVMediaType(int frameIdx) const {
  // The background has no playlist of its own here.
  if (frameIdx == 0) return TQVMediaType::qvmtUnknown;
  const TPlayListObj* list = FPlayLists.ListByName(PlayListNameOf(frameIdx));
  return list ? list->FContent : TQVMediaType::qvmtUnknown;
}

std::optional<TPlayListMedium> TScreenSurface::FirstMedium(int frameIdx) const {
  const TPlayListObj* list = FPlayLists.ListByName(PlayListNameOf(frameIdx));
  if (!list || list->FMedia.isEmpty()) return std::nullopt;
  TPlayListMedium medium = list->FMedia[0];
  // Only the URI is decoded; the other fields come back as the list stores them.
  medium.FUri = UrlDecodeAnsi(medium.FUri);
  return medium;
}

bool TScreenSurface::FrameIsEmpty(int frameIdx) const { return FPlayLists.PlayListIsEmpty(PlayListNameOf(frameIdx)); }

bool TScreenSurface::SetFramePlaylist(int frameIdx) {
  return FPlayLists.SetCurrentListByName(PlayListNameOf(frameIdx)) >= 0;
}

int TScreenSurface::FindFirstmedium(TPlayListMedium& medium, int frameIdx) {
  return FPlayLists.FindFirstmediumEx(medium, frameIdx);
}

void TScreenSurface::AddNewPlayList(TQVMediaType type) { FPlayLists.AddNewPlayList(type); }

QString TScreenSurface::GenerateMediaName(const QString& prefix) const { return FPlayLists.GenerateMediaName(prefix); }

void TScreenSurface::AddNewMedium(const TPlayListMedium& medium) { FPlayLists.AddNewMediumEx(medium); }

void TScreenSurface::AddNewPlayListEvent(const QString& frameName) {
  FEvents.AddNewPlayListEvent(frameName, FPlayLists.CurrentListName());
}

// The frame's own playlist is taken again: the canvas draws thumbnails while
// an editor is open (the clock redraws them every half minute), and each
// drawing makes its frame's playlist the current one.
int TScreenSurface::SaveMedium(const TPlayListMedium& medium, int frameIdx) {
  if (FPlayLists.SetCurrentListByName(PlayListNameOf(frameIdx)) < 0) return -1;
  return FPlayLists.SaveMediumEx(medium, frameIdx);
}
