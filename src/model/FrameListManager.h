#pragma once

#include "model/DefListObjects.h"
#include "model/Surface.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>

// Keeps the frame list of the open project: screen format, frames with their
// geometry as fractions of the screen, stacking order, colours, and the
// recently used colours.
class TFrameListMan {
 public:
  static constexpr int NoPosition = TSurface::NoPosition;
  static constexpr int MaxPixels = 16384;
  static constexpr int MaxWallCells = 16;

  explicit TFrameListMan(const QString& contentDir);

  bool SaveToFile(bool first);
  const TDisplay& ScreenDim() const { return FScreenDim; }
  void SetScreenDim(TDisplay ADisplay);
  int FrameCount() const { return int(FFrameList.FFields.size()); }
  const TFrameListObj& Record() const { return FFrameList; }

  bool GetFrameInfoEx(int AFrameIdx, TFrameListFrame& AFrame) const;
  bool SetFrameInfoEx(int AFrameIdx, const TFrameListFrame& AFrame);
  // Several frames at once, in one save.
  bool SetFramesInfoEx(const QList<QPair<int, TFrameListFrame>>& AFrames);
  // A new frame at `AUrsprung` in display pixels; without one at `APlace`,
  // fractions of the screen (the top left corner when not given either).
  QString AddNewFrame(const QSize& ASize, const QPoint& AUrsprung = QPoint(NoPosition, 0),
                      const QString& AColor = QString(), const QPointF& APlace = QPointF());
  // The name of the frame removed; empty when there was none.
  QString RemoveFrame(int AFrameIdx);
  bool MoveFrame(int AFrameIdx, int ANewIndex);
  bool ChangeFrameEx(int AFrameIdx);
  // A copy of frame `AFrameIdx` under a new name, a little below and to
  // the right, not yet in the list.
  TFrameListFrame CopyOfFrame(int AFrameIdx) const;
  void AppendFrame(const TFrameListFrame& AFrame);
  QString GetFrameNameEx(int AFrameIdx) const;
  void RenameFrameEx(int AFrameIdx, const QString& AName);
  QString GetFrameColorEx(int AFrameIdx) const;
  void SetFrameColorEx(int AFrameIdx, const QString& c);
  // The frame in screen pixels; right() + 1 and bottom() + 1 are the
  // frame's right and bottom edges.
  QRect GetFrameRectPixEx(int AFrameIdx) const;
  bool FrameNameIsUniqueEx(const QString& AFrameName) const;
  void NewUsedColor(const QString& AColor);
  QStringList GetUsedColor() const;
  void UpdateHeader(const THeaderObj& AHeader);

 private:
  bool Exists(int index) const { return index >= 0 && index < FFrameList.FFields.size(); }
  bool IsUserFrame(int index) const { return index >= 1 && index < FFrameList.FFields.size(); }
  void Renumber();
  void Repair();
  QString NextFrameName() const;
  void StepOffExactCover(TFrameListFrame& AFrame) const;

  TFrameListObj FFrameList;
  TFrameListObjLegacy FFrameListLegacy;
  QString FFrameListFile;
  QString FFrameListLegacyFile;
  QString FContentDir;
  TDisplay FScreenDim;
  QStringList FUsedColors;
};
