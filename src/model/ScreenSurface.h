/*
 * Declares the screen surface, which only holds references to the project document and the three
 * list managers it forwards to, so they must outlive it. It reports schedules and the basic
 * origin. FInsertionPlace is the one piece of editing state it owns: the canvas sets it and each
 * new frame is handed it.
 */
#pragma once

#include "model/Surface.h"

class TEventListMan;
class TPlayListMan;
class TFrameListMan;

// The project's screen as a surface: its frames are the frame list's, each
// with a playlist of its own that an event links to the frame's name.
class TScreenSurface final : public TSurface {
 public:
  TScreenSurface(TProjectDoc& doc, const QString& contentDir, TEventListMan& events, TPlayListMan& playLists,
                 TFrameListMan& frames);

  TOrigin Origin() const override { return oriBasic; }
  TProjectDoc& Document() override { return FDoc; }

  TDisplay GetScreenDim() const override;
  int FrameCount() const override;
  bool GetFrameInfo(int frameIdx, TFrameListFrame& frame) const override;
  bool SetFrameInfo(int frameIdx, const TFrameListFrame& frame) override;
  bool SetFramesInfo(const QList<QPair<int, TFrameListFrame>>& frames) override;
  void SetInsertionPlace(const QPointF& place) override { FInsertionPlace = place; }
  QString AddNewFrame(const QSize& size, const QPoint& at = QPoint(NoPosition, 0),
                      const QString& color = QString()) override;
  void RemoveFrame(int frameIdx) override;
  bool MoveFrame(int frameIdx, int newIndex) override;
  bool ChangeFrame(int frameIdx) override;
  QString DuplicateFrame(int frameIdx) override;
  void RenameFrame(int frameIdx, const QString& name) override;
  QString GetFrameColor(int frameIdx) const override;
  void SetFrameColor(int frameIdx, const QString& color) override;
  QRect GetFrameRectPix(int frameIdx) const override;
  bool FrameNameIsUnique(const QString& name) const override;

  bool HasPlayList(int frameIdx) const override;
  TQVMediaType GetQVMediaType(int frameIdx) const override;
  std::optional<TPlayListMedium> FirstMedium(int frameIdx) const override;
  bool FrameIsEmpty(int frameIdx) const override;
  bool SetFramePlaylist(int frameIdx) override;
  int FindFirstmedium(TPlayListMedium& medium, int frameIdx) override;
  void AddNewPlayList(TQVMediaType type) override;
  QString GenerateMediaName(const QString& prefix) const override;
  void AddNewMedium(const TPlayListMedium& medium) override;
  void AddNewPlayListEvent(const QString& frameName) override;
  int SaveMedium(const TPlayListMedium& medium, int frameIdx) override;
  // Screen frames have their showing times kept in the event list, unlike frames inside a
  // container.
  bool HasSchedules() const override { return true; }
  std::optional<TFrameSchedule> FrameSchedule(int frameIdx) const override;
  void SetFrameSchedules(const QList<int>& frameIdxs, const std::optional<TFrameSchedule>& schedule) override;

 private:
  // The playlist file of a frame; empty for none.
  QString PlayListNameOf(int frameIdx) const;
  // Makes the duplicate's playlist, current and holding the copied medium. Returns its name, or
  // empty when the field folder could not be copied.
  QString CopyPlayList(int frameIdx, const QString& newFrameName);

  TProjectDoc& FDoc;
  QString FContentDir;
  TEventListMan& FEvents;
  TPlayListMan& FPlayLists;
  TFrameListMan& FFrames;
  // Keeps its last value until set again, and every AddNewFrame passes it along.
  QPointF FInsertionPlace;
};
