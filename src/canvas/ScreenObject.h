#pragma once

#include <QDateTime>
#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <functional>

#include "canvas/CanvasMenu.h"
#include "canvas/SizeControl.h"
#include "common/Origin.h"
#include "editor/SizeGeometry.h"
#include "model/DefListObjects.h"
#include "model/FrameListManager.h"

class QLabel;
class QScrollArea;
class TGridLayer;
class TSoundIcon;
class TPlaceReadout;

// The scaled picture of a surface on which frames are arranged: the
// background frame is the panel, every other frame an image with its
// field's thumbnail, selected, moved and sized with the handles. Every
// change goes to the surface at once. The main window's canvas shows the
// project's screen, a combination field's dialog the field's inside.
class TLMScreen : public QGroupBox, public TMenuCanvas {
  Q_OBJECT
 public:
  // `kind` places the canvas (oriBasic: the main window's, oriCompo: a
  // combination field's dialog); `surface` names what it shows, or null
  // while there is nothing to show.
  TLMScreen(QWidget* owner, const QString& name, TOrigin kind, std::function<TSurface*()> surface);

  QWidget* BaseFrame;
  TSizeCtrl* SizeCtrl;

  // Fits the main canvas into its maximum size for a display ratio; the
  // room for it begins at `origin` of the canvas' parent.
  void SetMaxSize(const QSize& size, const QPoint& origin = QPoint()) {
    FMaxSize = size;
    FAreaOrigin = origin;
  }
  void SetAspectRatio(double ratio);

  // The main canvas' zoom, as canvas pixels per display pixel; without one
  // the screen fits the canvas. A zoomed screen larger than the canvas is
  // scrolled. Zooming keeps the display point at `anchor` (a point of the
  // canvas widget) where it is; without an anchor, the middle of the view.
  std::optional<double> Zoom() const { return FZoom; }
  double Scale() const;
  void SetZoom(std::optional<double> zoom, std::optional<QPoint> anchor = std::nullopt);
  // A step in (positive) or out, as the wheel and Ctrl+Plus/Minus take.
  void ZoomBy(int steps, std::optional<QPoint> anchor = std::nullopt);
  QScrollArea* View() const { return FView; }
  // The canvas menu, whose actions the page's tools share.
  TCanvasMenu* Menu() const { return FMenu; }
  double AspectRatio() const { return FAspectRatio; }
  QSize ScreenSize() const { return FBaseFrameSize; }
  // Fits a container's canvas: its pixel size, shrunk into the maximum
  // size keeping its shape.
  void SetScreenSize(const QSize& size);
  // A container's background under its frames; a null image shows the
  // panel's own colour.
  void SetBackgroundLayer(const QImage& picture);

  void DrawAllFrames() override;
  void ShowChangesSince(const TScreenState& before, const QList<int>& alsoFrames) override;
  // The field's dialog; then only what the edit changed is drawn again.
  void EditFrame(QWidget* target) override;
  // After a ticker's standard values: back to the bottom-left corner.
  void SetTickerPosDefault(int index) override;
  void DrawFrame(TFrameListFrame& frame);
  // Draws the frames (1..) anew in their places, as the lists have them
  // now; the others and the frames' order stay as they are.
  void RedrawFrames(const QList<int>& frameIdxs);
  void DisableSizeCtrl() override;
  const QList<QLabel*>& ScreenFrames() const { return FFrames; }
  // The names of the selected frames, and a selection by names again after
  // a redraw (names no frame has any more are left out).
  QStringList SelectedFrameNames() const override;
  void SelectFrames(const QStringList& names) override;
  TOrigin Origin() const override { return FKind; }
  TSurface* Surface() const override { return FSurface(); }

  // Stores the first target's place (state 1) or place and size (2, 3).
  void ApplyMoveOrSize(TSCState state) override;
  int FrameIndexOf(const QWidget* control) const override;
  QPoint ToDisplay(const QPoint& panelPoint) const override;
  void RedrawThumbnail(int frameIdx) override;
  // The lines the hint adds: every frame with its place and size in pixels.
  QString LayoutHint() const;

  // Draws the grid of the layout aids anew, after the user changed it.
  void ShowGrid();

  // The time the frames are shown at: a frame whose schedule does not
  // show it then is faint. An invalid time is the clock's.
  void SetViewTime(const QDateTime& at);

  // The icon that stands for the background sound, shown below the canvas.
  void SetSoundIcon(TSoundIcon* icon);
  bool HasBackgroundSound() const;

  // Where new objects go, in the canvas's pixels, and the same as
  // fractions of the screen, for the surface that makes them.
  QPoint MediaOrigin() const { return FMediaOrigin; }
  void SetMediaOrigin(const QPoint& origin) { FMediaOrigin = origin; }
  QPointF InsertionPlace() const;
  QSize CanvasSize() const { return FPanelSize; }

  // Asks the window that owns the canvas to add an object: the canvas
  // menu's "Neu" entries and files dropped on the canvas.
  void RequestNewObject(TQVMediaType type, const QString& droppedFile = QString()) override;

  // TMenuCanvas
  QWidget* Panel() const override { return BaseFrame; }
  TSizeCtrl* Handles() const override { return SizeCtrl; }
  int FrameImageCount() const override { return int(FFrames.size()); }
  void RequestUndo(bool redo) override { emit OnUndo(redo); }
  void BackgroundColorChosen(int color) override { emit OnBgColorChanged(this, color); }
  void FrameRemoved() override { emit OnFrameDrawn(this); }
  void FrameRenamed() override { emit OnFramesChanged(); }
  void CopySelected() override;
  void CutSelected() override;
  void Paste() override;
  QList<int> SelectedFrames() const override;

 signals:
  void OnFrameDrawn(QObject* sender);
  // The zoom changed (the scale box shows it).
  void OnZoomChanged();
  // The frames were drawn anew or one was renamed.
  void OnFramesChanged();
  void OnAddObject(TQVMediaType type, const QString& droppedFile);
  // A template of the catalogue dropped at a point of the display.
  void OnAddTemplate(const QString& name, const QPoint& displayPoint);
  void OnBgColorChanged(QObject* sender, int color);
  // The canvas menu's undo (false) and redo (true) entries.
  void OnUndo(bool redo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  static void KeepReachable(TFrameListFrame& frame);
  // Beside the pointer, where the dragged frame would be stored now.
  void ShowDraggedPlace();
  void KeepOnPanel(QWidget* target) const;
  // Frame `index`'s new size, given to its field; `frame` comes back as stored.
  void GiveFieldItsSize(int index, TFrameListFrame& frame);
  // What `frame` becomes when target `target` lies at `r` on the panel
  // after a move or sizing; the lines it met count along the axes `met`.
  TFrameListFrame PlacedFrame(int target, const TFrameListFrame& frame, const QRect& r, TSCState state,
                              Qt::Orientations met = Qt::Horizontal | Qt::Vertical) const;
  void PlaceGrid(int step);
  // Places the panel for the display ratio and the zoom.
  void LayOut();
  // The panel fitted into the maximum size, where the canvas then goes.
  QRect FittedPanel() const;
  // The lines a drag may meet: the other frames', the screen's, the grid's.
  TSizeCtrl::TSnapLines SnapLinesFor(const QList<QWidget*>& moving) const;
  // Stores an edge that met a line in a drag as the line's own fraction.
  void PlaceSnappedEdges(int target, const TFrameListFrame& before, TFrameListFrame& frame, bool sizing,
                         Qt::Orientations met) const;
  // Where a frame's image lies on the panel.
  QRect FrameImageRect(const TFrameListFrame& frame) const;

  // Whether the images of the last drawing no longer lie on top in their
  // order, so each must be raised again as it is drawn.
  bool SpareFramesOutOfOrder() const;

  QList<QLabel*> FFrames;
  QList<QLabel*> FSpareFrames;
  bool FRestack = true;
  QLabel* FBackgroundLayer = nullptr;
  TGridLayer* FGridLayer = nullptr;
  TSoundIcon* FSoundIcon = nullptr;
  QPointer<TPlaceReadout> FReadout;
  TCanvasMenu* FMenu;
  TOrigin FKind;
  std::function<TSurface*()> FSurface;
  QScrollArea* FView;
  std::optional<double> FZoom;
  int FWheelRest = 0;  // a part of a wheel's notch turned with Ctrl
  QSize FMaxSize{200, 200};
  QPoint FAreaOrigin;
  QSize FPanelSize{200, 200};
  QSize FBaseFrameSize;
  double FAspectRatio = 1.0;
  QPoint FMediaOrigin;
  QDateTime FViewTime;
};
