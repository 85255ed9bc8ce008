#pragma once

#include <QMenu>
#include <QPoint>

#include "common/Origin.h"
#include "editor/SizeGeometry.h"
#include "model/DefListTypes.h"

struct TScreenState;
class TSizeCtrl;
class TSurface;

// What the menu needs of the canvas it belongs to.
class TMenuCanvas {
 public:
  virtual ~TMenuCanvas() = default;
  // Where the canvas is (the main window's offers undo and redo).
  virtual TOrigin Origin() const = 0;
  // What it shows; null while nothing is open.
  virtual TSurface* Surface() const = 0;
  // The panel the frame images lie on, and the handles over them.
  virtual QWidget* Panel() const = 0;
  virtual TSizeCtrl* Handles() const = 0;
  virtual int FrameImageCount() const = 0;
  // The frame index of a frame image, 0 for the panel, -1 for anything else.
  virtual int FrameIndexOf(const QWidget* control) const = 0;
  // A panel point in display pixels.
  virtual QPoint ToDisplay(const QPoint& panelPoint) const = 0;
  virtual void DrawAllFrames() = 0;
  // Draws again what an action changed since `before`, and the frames
  // `alsoFrames` (a field's own files change no list); every frame when
  // frames came, went or changed their order.
  virtual void ShowChangesSince(const TScreenState& before, const QList<int>& alsoFrames) = 0;
  // Opens the dialog of the field a frame image shows.
  virtual void EditFrame(QWidget* target) = 0;
  virtual void DisableSizeCtrl() = 0;
  virtual void RedrawThumbnail(int frameIdx) = 0;
  virtual void ApplyMoveOrSize(TSCState state) = 0;
  virtual void SetTickerPosDefault(int index) = 0;
  virtual void RequestNewObject(TQVMediaType type, const QString& droppedFile = QString()) = 0;
  virtual void RequestUndo(bool redo) = 0;
  virtual void BackgroundColorChosen(int color) = 0;
  virtual void FrameRemoved() = 0;
  virtual void FrameRenamed() = 0;
  // The clipboard: the selected frames copied, or cut, and objects pasted.
  virtual void CopySelected() = 0;
  virtual void CutSelected() = 0;
  virtual void Paste() = 0;
  virtual QStringList SelectedFrameNames() const = 0;
  // The selected frames' indexes in their stacking order.
  virtual QList<int> SelectedFrames() const = 0;
  virtual void SelectFrames(const QStringList& names) = 0;
};

// The context menu of a canvas' frames and background panel.
class TCanvasMenu : public QMenu {
  Q_OBJECT
 public:
  TCanvasMenu(TMenuCanvas* canvas, QWidget* parent);

  // Opens the menu for a frame image or the panel.
  void Popup(QWidget* target, const QPoint& globalPos);
  // Prepares the items for a frame image or the panel (also for tests).
  void PrepareFor(QWidget* target, const QPoint& globalPos);

  void RenameFrame();
  void ChooseColor();
  void ToggleTransparent();
  void Order(int tag);
  void Layout(int tag);
  void PixelExact();
  void EditFrame();
  void DeleteFrame();
  void DuplicateFrame();
  void ExportFrame();
  void ImportFrame();
  void NewEmptyFrame();
  void NewField(int type);
  // "Zeitplan ..." for the frame, or for every selected frame when it is one of them.
  void ScheduleFrames();
  // "Als Vorlage speichern ...": the frame as a template of the user's own.
  void SaveAsTemplate();
  // "Ausrichten" and "Verteilen" for the selected frames.
  void AlignSelected(int alignment);
  void DistributeSelected(bool across);

  QAction* PopUndo;
  QAction* PopRedo;
  QAction* PopCaption;
  QAction* PopName;
  QMenu* PopBgColor;
  QAction* PopSubColor;
  QAction* PopSubTrans;
  QMenu* PopOrder;
  QMenu* PopSize;
  QMenu* PopAspect;
  QMenu* PopJustify;
  QAction* PopBearbeiten;
  QAction* PopCopy;
  QAction* PopExport;
  QAction* PopImport;
  QAction* PopRemove;
  QAction* PopSchedule;
  QAction* PopCopyClip;
  QAction* PopCut;
  QAction* PopPaste;
  QAction* PopTemplate;
  QMenu* PopAlign;
  QMenu* PopDistribute;

 private:
  int Index() const;
  bool Confirm(const QString& title, const QString& text);

  TMenuCanvas* FScreen;
  QWidget* FTarget = nullptr;
  QPoint FMousePos;  // where the menu opened, on the panel
};
