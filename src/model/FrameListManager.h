#pragma once

#include "common/Origin.h"
#include "model/ContainerLinks.h"
#include "model/DefListObjects.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

// What the frame list needs to know of the main window's screen canvas.
class TFrameCanvas {
 public:
  virtual ~TFrameCanvas() = default;
  virtual QStringList DrawnFrameNames() const = 0;
  virtual QSize CanvasSize() const = 0;
  virtual QPoint MediaOrigin() const = 0;
};
void SetFrameCanvas(TFrameCanvas* canvas);

// Keeps the frame list of the open project: screen format, frames with their
// geometry as fractions of the screen, stacking order, colours, and the
// recently used colours. Operations for a container editor's surface are
// handed to that editor.
class TFrameListMan {
 public:
  static constexpr int NoPosition = -99999;
  static constexpr int MaxPixels = 16384;
  static constexpr int MaxWallCells = 16;

  explicit TFrameListMan(const QString& contentDir);

  bool SaveToFile(bool first);
  const TDisplay& ScreenDim() const { return FScreenDim; }
  TDisplay GetScreenDimEx(TOrigin AOrigin) const;
  void SetScreenDim(TDisplay ADisplay);
  int FrameCount() const { return int(FFrameList.FFields.size()); }
  const TFrameListObj& Record() const { return FFrameList; }

  bool GetFrameInfoEx(TOrigin AOrigin, int AFrameIdx, TFrameListFrame& AFrame) const;
  // Moves a new or moved frame on in steps of a fortieth of the screen
  // until no other frame of the surface (`self` is its own index, or -1)
  // has exactly its place and size, so nothing new hides an older object
  // completely; it stays on the screen.
  void StepOffExactCover(TOrigin AOrigin, TFrameListFrame& AFrame, int self) const;
  bool SetFrameInfoEx(TOrigin AOrigin, int AFrameIdx, const TFrameListFrame& AFrame);
  // Several frames at once, in one save.
  bool SetFramesInfoEx(TOrigin AOrigin, const QList<QPair<int, TFrameListFrame>>& AFrames);
  QString AddNewFrame(TOrigin AOrigin, const QSize& ASize, const QPoint& AUrsprung = QPoint(NoPosition, 0),
                      const QString& AColor = QString());
  // The name of the screen frame removed; empty when there was none, or
  // when a container editor removed its element.
  QString RemoveFrame(int AFrameIdx, TOrigin AOrigin);
  bool MoveFrame(int AFrameIdx, int ANewIndex, TOrigin AOrigin);
  bool ChangeFrameEx(int AFrameIdx, TOrigin AOrigin);
  // A copy of the screen frame `AFrameIdx` under a new name, a little
  // below and to the right, not yet in the list.
  TFrameListFrame CopyOfFrame(int AFrameIdx) const;
  void AppendFrame(const TFrameListFrame& AFrame);
  QString GetFrameNameEx(int AFrameIdx, TOrigin AOrigin) const;
  void RenameFrameEx(int AFrameIdx, const QString& AName, TOrigin AOrigin);
  QString GetFrameColorEx(int AFrameIdx, TOrigin AOrigin) const;
  void SetFrameColorEx(int AFrameIdx, const QString& c, TOrigin AOrigin);
  // The frame in screen pixels; right() + 1 and bottom() + 1 are the
  // frame's right and bottom edges.
  QRect GetFrameRectPixEx(int AFrameIdx, TOrigin AOrigin) const;
  bool FrameNameIsUniqueEx(const QString& AFrameName, TOrigin AOrigin) const;
  void NewUsedColor(const QString& AColor);
  QStringList GetUsedColor() const;
  void UpdateHeader(const THeaderObj& AHeader);

 private:
  bool Exists(int index) const { return index >= 0 && index < FFrameList.FFields.size(); }
  bool IsUserFrame(int index) const { return index >= 1 && index < FFrameList.FFields.size(); }
  void Renumber();
  void Repair();
  QString NextFrameName() const;

  TFrameListObj FFrameList;
  TFrameListObjLegacy FFrameListLegacy;
  QString FFrameListFile;
  QString FFrameListLegacyFile;
  QString FContentDir;
  TDisplay FScreenDim;
  QStringList FUsedColors;
};
