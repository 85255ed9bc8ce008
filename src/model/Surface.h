#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "common/Origin.h"
#include "model/DefListObjects.h"

class TProjectDoc;

// What frames are placed on: the project's screen, or the inside of a
// container field (combination field, object slideshow) while its editor
// is open. Frame index 0 is the surface's background, 1.. its frames in
// stacking order. The canvas, the field logic and the editing actions are
// given the surface they work on, so nothing asks which one is meant.
class TSurface {
 public:
  static constexpr int NoPosition = -99999;

  virtual ~TSurface() = default;

  // How the surface names its frames (the names go into the lists).
  virtual TOrigin Origin() const = 0;
  // The project the surface belongs to.
  virtual TProjectDoc& Document() = 0;

  // --- Frames -------------------------------------------------------------
  virtual TDisplay GetScreenDim() const = 0;
  // Background included.
  virtual int FrameCount() const = 0;
  virtual bool GetFrameInfo(int frameIdx, TFrameListFrame& frame) const = 0;
  virtual bool SetFrameInfo(int frameIdx, const TFrameListFrame& frame) = 0;
  // Several frames at once, in one save.
  virtual bool SetFramesInfo(const QList<QPair<int, TFrameListFrame>>& frames);
  // A new frame of `size` display pixels at `at` (NoPosition: where new
  // objects go); its name.
  // Where a new frame lands when no place is given, as fractions of the
  // screen: the screen's canvas sets it before it makes an object (the
  // cascade of new objects, the point of a drop). Inner surfaces keep an
  // insertion point of their own.
  virtual void SetInsertionPlace(const QPointF& place) { Q_UNUSED(place); }
  virtual QString AddNewFrame(const QSize& size, const QPoint& at = QPoint(NoPosition, 0),
                              const QString& color = QString()) = 0;
  // A whole new object in one change of the lists: a frame of `size` at
  // `at` (NoPosition: where new objects go), a playlist of `type` with
  // `medium` (given a name after the frame's unless `keepName`) and the
  // event that plays it there. The frame's name.
  QString AddFrameWithField(const QSize& size, const QPoint& at, const QString& color, TQVMediaType type,
                            TPlayListMedium& medium, bool keepName = false);
  // Removes the frame with its field.
  virtual void RemoveFrame(int frameIdx) = 0;
  virtual bool MoveFrame(int frameIdx, int newIndex) = 0;
  // Swaps the frame with the one above it.
  virtual bool ChangeFrame(int frameIdx) = 0;
  // The copy's name; empty when the field could not be copied, and then
  // nothing of the copy stays.
  virtual QString DuplicateFrame(int frameIdx) = 0;
  QString GetFrameName(int frameIdx) const;
  virtual void RenameFrame(int frameIdx, const QString& name) = 0;
  virtual QString GetFrameColor(int frameIdx) const = 0;
  virtual void SetFrameColor(int frameIdx, const QString& color) = 0;
  // The frame in display pixels; right() + 1 and bottom() + 1 are its
  // right and bottom edges.
  virtual QRect GetFrameRectPix(int frameIdx) const = 0;
  virtual bool FrameNameIsUnique(const QString& name) const = 0;
  // Moves a new or moved frame on in steps of a fortieth of the surface
  // until no other frame (`self` is its own index, or -1) has exactly its
  // place and size, so nothing new hides an older object completely.
  void StepOffExactCover(TFrameListFrame& frame, int self) const;

  // --- The field of a frame ------------------------------------------------
  // Whether the frame has a playlist (an element always has its medium).
  virtual bool HasPlayList(int frameIdx) const = 0;
  virtual TQVMediaType GetQVMediaType(int frameIdx) const = 0;
  // The frame's first medium as stored; none when it has none.
  virtual std::optional<TPlayListMedium> FirstMedium(int frameIdx) const = 0;
  // Its file as the list names it; empty for none.
  QString GetFirstFrameMedium(int frameIdx) const;
  // No field, or a pause.
  virtual bool FrameIsEmpty(int frameIdx) const = 0;
  // The frame of the background sound, or -1 when the surface has none.
  int BackgroundSoundFrame() const;
  // Makes the frame's playlist the one edited; false when it has none.
  virtual bool SetFramePlaylist(int frameIdx) = 0;
  // The edited playlist's media, from the first on (0: found, -1: no more).
  virtual int FindFirstmedium(TPlayListMedium& medium, int frameIdx) = 0;
  // The medium of a new frame: its playlist of `type` becomes the edited
  // one, the medium is added under a name made from the frame's, and the
  // frame is linked to it.
  virtual void AddNewPlayList(TQVMediaType type) = 0;
  virtual QString GenerateMediaName(const QString& prefix) const = 0;
  virtual void AddNewMedium(const TPlayListMedium& medium) = 0;
  virtual void AddNewPlayListEvent(const QString& frameName) = 0;
  // Replaces the medium of the frame's field; -1 when it has no playlist.
  virtual int SaveMedium(const TPlayListMedium& medium, int frameIdx) = 0;

  // --- When a frame shows --------------------------------------------------
  // Only the screen's frames have schedules: an object inside a container
  // plays with its container.
  virtual bool HasSchedules() const { return false; }
  // None: the frame shows all the time.
  virtual std::optional<TFrameSchedule> FrameSchedule(int frameIdx) const {
    Q_UNUSED(frameIdx);
    return std::nullopt;
  }
  virtual void SetFrameSchedules(const QList<int>& frameIdxs, const std::optional<TFrameSchedule>& schedule) {
    Q_UNUSED(frameIdxs);
    Q_UNUSED(schedule);
  }
};

// The project of a surface; none without a surface.
inline TProjectDoc* DocumentOf(TSurface* surface) { return surface ? &surface->Document() : nullptr; }

// The step-off of TSurface::StepOffExactCover for any frame source.
void StepOffExactCover(const TDisplay& screen, const std::function<bool(int, TFrameListFrame&)>& frameAt,
                       TFrameListFrame& frame, int self);
