#pragma once

#include <QToolBar>

class QAction;
class QSpinBox;
class TLMScreen;

// The tools above the screen's canvas: lining up and spacing the selected
// frames, the aids while dragging (frames meeting each other's edges, the
// grid) and the zoom, whose box shows it in percent of display pixels.
class TLayoutToolBar : public QToolBar {
 public:
  TLayoutToolBar(TLMScreen* canvas, QWidget* parent);

  QAction* Align[6];
  QAction* Distribute[2];
  QAction* Snap;
  QAction* Grid;
  QSpinBox* GridSize;
  QAction* ZoomOut;
  QAction* ZoomIn;
  QAction* ZoomFit;
  QAction* ZoomOneToOne;
  QSpinBox* ZoomBox;

  // The zoom box and the enabled tools as the canvas is now.
  void ShowCanvas();

 private:
  void BuildAlignment();
  void BuildAids();
  void BuildZoom();
  void SaveAids();

  TLMScreen* FCanvas;
};
