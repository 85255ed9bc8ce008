#pragma once

#include "editor/SizeGeometry.h"
#include "editor/SnapGuides.h"

#include <QList>
#include <QSet>
#include <QObject>
#include <QPoint>
#include <QLine>
#include <QRect>
#include <functional>

class QMouseEvent;
class QWidget;
class TOutlineLayer;
class QMenu;

// Editing handles for the frames of a canvas: selected controls (targets)
// get eight small handles; dragging a target moves it, dragging a handle
// resizes it (in proportion unless Alt is held). While dragging only a
// dotted outline follows the mouse; the targets change once, at the end.
// Without Alt the dragged frame's edges meet the lines its canvas offers
// (other frames, the screen, a grid), and a guide shows where they meet.
class TSizeCtrl : public QObject {
  Q_OBJECT
 public:
  // `surface` is the widget the targets lie on; handles and outlines are
  // drawn on `owner`, which contains the surface.
  TSizeCtrl(QWidget* owner, QWidget* surface);
  ~TSizeCtrl() override;

  void SetEnabled(bool enabled);
  bool Enabled() const { return FEnabled; }
  void SetMoveOnly(bool moveOnly) {
    FMoveOnly = moveOnly;
    ColourButtons();
  }
  // Whether a handle sizes several selected targets together; off, the
  // handles of a selection of more than one do not size.
  void SetMultiTargetResize(bool multi) {
    FMultiTargetResize = multi;
    ColourButtons();
  }
  // Handles show only where they lie over `area` (by default everywhere on
  // the owner): their middle, or with `whole` all of what is drawn (where
  // the area ends at scroll bars).
  void SetHandleArea(QWidget* area, bool whole) {
    FHandleArea = area;
    FWholeHandles = whole;
  }

  // The controls the size control handles; a redraw registers every frame
  // again, so looking one up costs the same however many there are. A
  // hidden control is not taken.
  void RegisterControl(QWidget* control);
  void UnRegisterControl(QWidget* control);
  void UnRegisterAll();

  int AddTarget(QWidget* control);
  void DeleteTarget(QWidget* control);
  void ClearTargets();
  int TargetIndex(QWidget* control) const;
  QWidget* Targets(int index) const;
  int TargetCount() const { return int(FTargets.size()); }
  TSCState State() const { return FState; }
  // The state a drag would end in now: sizing keeps the shape unless Alt
  // is held at this moment.
  TSCState DragState() const;
  // Where target `index` would go if the drag ended now, in its parent's
  // coordinates.
  QRect TargetOutline(int index) const;
  // The target under a point of the screen, or none.
  QWidget* TargetCtrlFromPt(const QPoint& globalPos) const;

  // Keys while enabled: Tab, Escape, arrows (with Shift: sizes). True when used.
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

  // Re-places the handles after targets changed from outside.
  void Update();

  // The lines a drag of the targets may meet, asked for as it starts:
  // `lines` snap within a few pixels, `grid` from anywhere.
  struct TSnapLines {
    TSnapAxis x, y, gridX, gridY;
  };
  using TSnapSource = std::function<TSnapLines(const QList<QWidget*>& targets)>;
  void SetSnapSource(TSnapSource source) { FSnapSource = std::move(source); }
  // The target whose frame or handle the drag took.
  int CapturedTarget() const { return FCapturedTarget; }
  // While `OnEndSizeMove` runs: whether the drag was cancelled (Escape, or
  // the frames drawn anew under it), so nothing is to be stored.
  bool DragCancelled() const { return FEndingCancelled; }
  // Where the running drag's pointer is on the screen, kept inside what
  // the drag may reach.
  QPoint DragPointer() const { return FDragPointer; }
  // Where the last drag's target `index` met a line along the axis, if it did.
  std::optional<TSnapHit> SnappedEdge(int index, Qt::Orientation axis) const;

 signals:
  void OnStartSizeMove(TSCState state);
  void OnEndSizeMove(TSCState state);
  // After every step of a drag, with how far the outlines moved from where
  // they started (`DragPointer` tells where the pointer is).
  void OnDuringSizeMove(int dx, int dy, TSCState state);
  void OnTargetChange();
  void OnDblClick(QWidget* target);
  void OnContextPopup(QWidget* target, const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Target {
    QWidget* control;
    QWidget* buttons[8];
    QRect startRect;
    QRect outline;
    double aspect;
  };

  bool MousePress(QWidget* control, QMouseEvent* event);
  bool HandlePress(QWidget* handle, QMouseEvent* event);
  void StartDrag(const QPoint& globalPos, TSCState state);
  void DragTo(const QPoint& globalPos, Qt::KeyboardModifiers modifiers);
  void EndDrag(bool cancelled);
  // Moves the pointer's offset so that the leading target meets a line.
  QPoint Snapped(const Target& leading, QPoint delta, Qt::KeyboardModifiers modifiers);
  void PlaceButtons(Target& target);
  void ShowButtons(bool visible);
  // Whether the handles size now, and their colours and cursors to say so.
  bool ButtonsSize() const { return !FMoveOnly && (FMultiTargetResize || FTargets.size() <= 1); }
  void ColourButtons();
  void ColourButtons(const Target& target);

  QWidget* FOwner;
  QWidget* FSurface;
  TOutlineLayer* FOutlines;
  QList<QWidget*> FRegistered;   // in the order Tab goes through them
  QSet<QWidget*> FIsRegistered;  // the same, to look one up
  QList<Target> FTargets;
  TSCState FState = scsReady;
  bool FEnabled = false;
  bool FMoveOnly = false;
  bool FMultiTargetResize = true;
  bool FEndingCancelled = false;
  QPoint FDragPointer;
  QPoint FStartPt;
  bool FKeepAspect = true;  // the running sizing keeps the shape
  int FCapturedTarget = 0;  // whose frame or handle the drag took
  TSnapSource FSnapSource;
  TSnapLines FSnapLines;
  struct TSnapped {
    TSnapHit hit;
    bool grid;  // a grid line: no guide is drawn for it
  };
  std::optional<TSnapped> FSnapX, FSnapY;
  QList<QLine> FGuides;  // where the dragged edges meet lines now
  QWidget* FHandleArea = nullptr;
  bool FWholeHandles = false;
  bool FButtonsShown = true;  // not while dragging
  TBtnPos FCapturedBtn = bpLeft;

  friend class TOutlineLayer;
};
