#pragma once

#include <QHash>
#include <QIcon>
#include <QListWidget>

class TLMScreen;

// "Objekte": the frames of the screen in their stacking order, the topmost
// first, each with its type's symbol and its name. A selection here selects
// on the canvas and the other way round. Dragging an entry moves its frame
// up or down the stack; F2 renames it and Del deletes it, as the canvas
// menu does.
class TObjectList : public QListWidget {
 public:
  TObjectList(TLMScreen* canvas, QWidget* parent);

  // The frames as the canvas shows them now.
  void ShowFrames();
  // What dropping the entry of row `from` before row `before` (the count:
  // after the last) does: its frame takes that place in the stack, as one
  // undo step. False when nothing moved.
  bool MoveEntry(int from, int before);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The frame an entry stands for.
  int FrameIndex(int row) const { return count() - row; }
  QWidget* FrameImage(int row) const;
  void SelectOnCanvas();
  void ShowCanvasSelection();
  // The canvas menu's entry for the current frame.
  void ActOnCurrent(void (*act)(TLMScreen&));

  TLMScreen* FCanvas;
  QHash<int, QIcon> FIcons;
  bool FSyncing = false;
};
