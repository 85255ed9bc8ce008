/*
 * Builds the canvas toolbar in three groups split by separators. The first holds six alignment and
 * two distribution actions that forward to the canvas menu. The second holds the snap and grid
 * toggles and a grid-step box, all loaded from and written back to the stored canvas aids. The
 * third holds the zoom controls that drive the canvas. ShowCanvas is the only place that reads the
 * canvas back: it runs once here and again on every selection, zoom or frame change.
 */
#include "shell/LayoutToolBar.h"

#include "canvas/CanvasAids.h"
#include "canvas/CanvasMenu.h"
#include "canvas/ScreenObject.h"
#include "canvas/SizeControl.h"
#include "controls/SymbolIcons.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

TLayoutToolBar::TLayoutToolBar(TLMScreen* canvas, QWidget* parent) : QToolBar(parent), FCanvas(canvas) {
  setObjectName(QStringLiteral("layoutTools"));
  setIconSize(QSize(20, 20));
  BuildAlignment();
  addSeparator();
  BuildAids();
  addSeparator();
  BuildZoom();
  // Where the window is too narrow for every tool, the rest are behind
  // Qt's own button at the end, which has only an arrow to show.
  if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    more->setAccessibleName(QStringLiteral("Weitere Werkzeuge"));
    more->setToolTip(more->accessibleName());
  }
  connect(canvas->SizeCtrl, &TSizeCtrl::OnTargetChange, this, &TLayoutToolBar::ShowCanvas);
  connect(canvas, &TLMScreen::OnZoomChanged, this, &TLayoutToolBar::ShowCanvas);
  connect(canvas, &TLMScreen::OnFramesChanged, this, &TLayoutToolBar::ShowCanvas);
  ShowCanvas();
}

void TLayoutToolBar::BuildAlignment() {
  // Indexed by the alignment number 0 to 5 that goes to FrameAlignIcon and AlignSelected, so the
  // captions must stay in that order.
  const QString aligned[] = {QStringLiteral("links"), QStringLiteral("horizontal zentriert"), QStringLiteral("rechts"),
                             QStringLiteral("oben"), QStringLiteral("vertikal zentriert"), QStringLiteral("unten")};
  for (int alignment = 0; alignment < 6; ++alignment) {
    // The lambda captures the loop's alignment by value, so each action keeps its own number.
    Align[alignment] = addAction(FrameAlignIcon(alignment), QStringLiteral("Ausrichten: ") + aligned[alignment], this,
                                 [this, alignment] { FCanvas->Menu()->AlignSelected(alignment); });
  }
  Distribute[0] = addAction(DistributeIcon(true), QStringLiteral("Verteilen: waagerecht"), this,
                            [this] { FCanvas->Menu()->DistributeSelected(true); });
  Distribute[1] = addAction(DistributeIcon(false), QStringLiteral("Verteilen: senkrecht"), this,
                            [this] { FCanvas->Menu()->DistributeSelected(false); });
}

void TLayoutToolBar::BuildAids() {
  const TCanvasAids aids = LoadCanvasAids();
  Snap = addAction(SnapIcon(), QStringLiteral("Objekte ausrichten"));
  Snap->setToolTip(QStringLiteral("Objekte ausrichten: Kanten und Mitten rasten beim Ziehen an anderen Objekten ein "
                                  "(mit gedrückter Alt-Taste frei)"));
  Snap->setCheckable(true);
  Snap->setChecked(aids.SnapToObjects);
  Grid = addAction(GridIcon(), QStringLiteral("Raster"));
  Grid->setToolTip(QStringLiteral("Raster: Objekte rasten beim Ziehen am Raster ein"));
  Grid->setCheckable(true);
  Grid->setChecked(aids.GridShown);
  GridSize = new QSpinBox(this);
  GridSize->setRange(2, 1000);
  GridSize->setValue(aids.GridStep);
  GridSize->setSuffix(QStringLiteral(" px"));
  GridSize->setAccessibleName(QStringLiteral("Rasterweite"));
  GridSize->setToolTip(QStringLiteral("Rasterweite in Pixeln des Displays"));
  // Without keyboard tracking, a value typed into the box reaches SaveAids only on Enter or when
  // the box loses focus, not at each keystroke.
  GridSize->setKeyboardTracking(false);
  // The step box can be used only while the grid is on; SaveAids keeps this rule after each
  // toggle.
  GridSize->setEnabled(Grid->isChecked());
  addWidget(GridSize);
  // Any change of snap, grid or step saves all three values together and redraws the grid.
  for (QAction* aid : {Snap, Grid}) connect(aid, &QAction::toggled, this, &TLayoutToolBar::SaveAids);
  connect(GridSize, &QSpinBox::valueChanged, this, &TLayoutToolBar::SaveAids);
}

void TLayoutToolBar::BuildZoom() {
  ZoomOut = addAction(QStringLiteral("−"), this, [this] { FCanvas->ZoomBy(-1); });
  ZoomOut->setToolTip(QStringLiteral("Verkleinern (Strg+Minus)"));
  ZoomBox = new QSpinBox(this);
  ZoomBox->setRange(5, 800);
  ZoomBox->setSuffix(QStringLiteral(" %"));
  ZoomBox->setAccessibleName(QStringLiteral("Zoom"));
  ZoomBox->setToolTip(QStringLiteral("Zoom: 100 % zeigt die Pixel des Displays 1:1 (Strg+Mausrad)"));
  ZoomBox->setKeyboardTracking(false);
  addWidget(ZoomBox);
  // The box shows percent, and the canvas takes a factor: 150 % becomes 1.5.
  connect(ZoomBox, &QSpinBox::valueChanged, this, [this](int percent) { FCanvas->SetZoom(percent / 100.0); });
  ZoomIn = addAction(QStringLiteral("+"), this, [this] { FCanvas->ZoomBy(1); });
  ZoomIn->setToolTip(QStringLiteral("Vergrößern (Strg+Plus)"));
  // An empty zoom means fitting the whole display; ShowCanvas checks this action while the canvas
  // reports no fixed zoom.
  ZoomFit = addAction(QStringLiteral("Einpassen"), this, [this] { FCanvas->SetZoom(std::nullopt); });
  ZoomFit->setToolTip(QStringLiteral("Das ganze Display zeigen (Strg+0)"));
  ZoomFit->setCheckable(true);
  ZoomOneToOne = addAction(QStringLiteral("1:1"), this, [this] { FCanvas->SetZoom(1.0); });
  ZoomOneToOne->setToolTip(QStringLiteral("Die Pixel des Displays 1:1 zeigen (Strg+1)"));
}

void TLayoutToolBar::ShowCanvas() {
  const int selected = FCanvas->SizeCtrl->TargetCount();
  // Aligning needs at least two selected frames and distributing at least three; with fewer, the
  // actions are disabled.
  for (QAction* align : Align) align->setEnabled(selected >= 2);
  for (QAction* distribute : Distribute) distribute->setEnabled(selected >= 3);
  // Without a surface there is nothing to zoom, so every zoom tool is disabled.
  const bool open = FCanvas->Surface() != nullptr;
  for (QAction* zoom : {ZoomOut, ZoomIn, ZoomFit, ZoomOneToOne}) zoom->setEnabled(open);
  ZoomBox->setEnabled(open);
  // The blocker keeps setValue from emitting valueChanged. Otherwise the rounded percent would go
  // back into SetZoom and turn a fitted zoom into a fixed one. A fitted scale of 0.347 just shows
  // as 35 %.
  const QSignalBlocker quiet(ZoomBox);
  ZoomBox->setValue(int(std::lround(FCanvas->Scale() * 100)));
  // Fit is checked exactly when the canvas's Zoom() tests false, the state the fit action asks for
  // with std::nullopt.
  ZoomFit->setChecked(!FCanvas->Zoom());
}

void TLayoutToolBar::SaveAids() {
  GridSize->setEnabled(Grid->isChecked());
  SaveCanvasAids({Snap->isChecked(), Grid->isChecked(), GridSize->value()});
  // The grid is redrawn only after the new settings have been stored.
  FCanvas->ShowGrid();
}
