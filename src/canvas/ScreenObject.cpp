#include "canvas/ScreenObject.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSet>
#include <QToolTip>
#include <cmath>

#include "canvas/CanvasAids.h"
#include "canvas/GridLayer.h"
#include "canvas/PlaceReadout.h"
#include "canvas/ScheduleMarks.h"
#include "canvas/SizeControl.h"
#include "canvas/SoundIcon.h"
#include "common/ColorCodes.h"
#include "common/Rounding.h"
#include "common/TextCodes.h"
#include "common/TimeStamps.h"
#include "fields/common/MediaObjects.h"
#include "model/ListFiles.h"
#include "model/ScreenChange.h"
#include "model/Surface.h"
#include "projects/CanvasActions.h"
#include "projects/ObjectClipboard.h"
#include "projects/TemplateCatalogue.h"
#include "model/UndoHistory.h"

namespace {

// The cache key of the picture an image widget shows.
constexpr char shownPicture[] = "qvnShownPicture";

// Zoom as canvas pixels per display pixel: a step of the wheel or of
// Ctrl+Plus, and how far in it goes.
constexpr double zoomStep = 1.25;
constexpr double maximumZoom = 8.0;

// Zoomed far in, a frame's picture is drawn at most this large (64 MB) and
// stretched beyond: a full-screen picture of a 4K display at 800 % would
// take 2 GB.
constexpr qint64 largestPicture = 16'000'000;

QSize drawnSize(const QSize& shown) {
  const qint64 pixels = qint64(shown.width()) * shown.height();
  if (pixels <= largestPicture) return shown;
  const double shrink = std::sqrt(double(largestPicture) / double(pixels));
  return QSize(std::max(1, int(shown.width() * shrink)), std::max(1, int(shown.height() * shrink)));
}

}  // namespace

TLMScreen::TLMScreen(QWidget* owner, const QString& name, TOrigin kind, std::function<TSurface*()> surface)
    : QGroupBox(owner), FKind(kind), FSurface(std::move(surface)) {
  setObjectName(name);
  setFlat(true);  // the light grey border is painted; a style sheet would restyle every frame image
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  FView = new QScrollArea(this);
  FView->setFrameShape(QFrame::NoFrame);
  FView->setFocusPolicy(Qt::NoFocus);
  FView->setAlignment(Qt::AlignCenter);
  FView->setGeometry(8, 8, FPanelSize.width(), FPanelSize.height());
  BaseFrame = new QWidget;
  BaseFrame->resize(FPanelSize);
  FView->setWidget(BaseFrame);
  BaseFrame->setAutoFillBackground(true);
  BaseFrame->installEventFilter(this);
  FView->viewport()->installEventFilter(this);
  SizeCtrl = new TSizeCtrl(this, BaseFrame);
  SizeCtrl->SetHandleArea(FView->viewport(), false);
  SizeCtrl->SetSnapSource([this](const QList<QWidget*>& moving) { return SnapLinesFor(moving); });
  FGridLayer = new TGridLayer(BaseFrame);
  ShowGrid();
  FMenu = new TCanvasMenu(this, this);

  connect(SizeCtrl, &TSizeCtrl::OnTargetChange, this, [this] {
    if (SizeCtrl->TargetCount() > 0) setFocus(Qt::MouseFocusReason);  // the keys go to the handles
    const int index = FrameIndexOf(SizeCtrl->Targets(0));
    if (TSurface* surface = Surface(); surface && index >= 1) surface->SetFramePlaylist(index);
  });
  connect(SizeCtrl, &TSizeCtrl::OnEndSizeMove, this, [this](TSCState state) {
    if (FReadout) FReadout->hide();
    if (!SizeCtrl->DragCancelled()) ApplyMoveOrSize(state);
  });
  connect(SizeCtrl, &TSizeCtrl::OnDuringSizeMove, this, &TLMScreen::ShowDraggedPlace);
  connect(SizeCtrl, &TSizeCtrl::OnDblClick, this, &TLMScreen::EditFrame);
  connect(SizeCtrl, &TSizeCtrl::OnContextPopup, this,
          [this](QWidget* target, const QPoint& at) { FMenu->Popup(target, at); });
  for (QScrollBar* bar : {FView->horizontalScrollBar(), FView->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, SizeCtrl, &TSizeCtrl::Update);
}


void TLMScreen::SetAspectRatio(double x) {
  if (FKind != oriBasic || x <= 0) return;
  FAspectRatio = x;
  LayOut();
}

QRect TLMScreen::FittedPanel() const {
  const int W = FMaxSize.width(), H = FMaxSize.height();
  const double x = FAspectRatio;
  if (x < double(W) / H) {
    const int width = RoundHalfEven(x * H);
    return QRect((W - width) / 2 + 20, 24, width, H).translated(FAreaOrigin);
  }
  const int height = RoundHalfEven(W / x);
  return QRect(12, (H - height) / 2 + 16, W, height).translated(FAreaOrigin);
}

// The canvas keeps its place and size at every zoom, so that nothing jumps
// under the pointer: a zoomed panel scrolls in it.
void TLMScreen::LayOut() {
  const QRect view = FittedPanel();
  const TSurface* surface = Surface();
  const TDisplay screen = surface ? surface->GetScreenDim() : TDisplay();
  FPanelSize = view.size();
  if (FZoom && screen.Width > 0 && screen.Height > 0)
    FPanelSize = QSize(std::max(1, RoundHalfEven(screen.Width * *FZoom)), std::max(1, RoundHalfEven(screen.Height * *FZoom)));
  FView->setGeometry(8, 8, view.width(), view.height());
  BaseFrame->resize(FPanelSize);
  // Zoomed, a handle half over a scroll bar would be taken for a part of it.
  SizeCtrl->SetHandleArea(FView->viewport(), FZoom.has_value());
  FBaseFrameSize = view.size() + QSize(16, 16);
  setGeometry(QRect(view.topLeft(), FBaseFrameSize));
}

double TLMScreen::Scale() const {
  if (FZoom) return *FZoom;
  const TSurface* surface = Surface();
  const int width = surface ? surface->GetScreenDim().Width : 0;
  return width > 0 ? double(FPanelSize.width()) / width : 1.0;
}

void TLMScreen::SetZoom(std::optional<double> zoom, std::optional<QPoint> anchor) {
  // A drag keeps the scale it started at: zooming draws every frame anew.
  if (FKind != oriBasic || !Surface() || SizeCtrl->State() != scsReady) return;
  const QSize before = FPanelSize;
  // The canvas itself moves as it grows: the anchor is held on the screen.
  const QPoint pointer = anchor ? mapToGlobal(*anchor) : FView->viewport()->mapToGlobal(FView->viewport()->rect().center());
  const QPoint onPanel = BaseFrame->mapFromGlobal(pointer);
  const double fitted = double(FittedPanel().width()) / std::max(1, Surface()->GetScreenDim().Width);
  // Zoomed out, the screen is never smaller than the canvas fits it: a
  // smaller one would only leave room around it, where nothing can be put.
  if (zoom) zoom = std::clamp(*zoom, fitted, std::max(fitted, maximumZoom));
  if (zoom && std::abs(*zoom - fitted) < 1e-9) zoom.reset();
  FZoom = zoom;
  const QStringList selected = SelectedFrameNames();
  LayOut();
  // A point of the panel before, where it lies on the panel now.
  const auto rescaled = [&](const QPoint& point) {
    return QPointF(double(point.x()) * FPanelSize.width() / std::max(1, before.width()),
                   double(point.y()) * FPanelSize.height() / std::max(1, before.height()));
  };
  FMediaOrigin = rescaled(FMediaOrigin).toPoint();
  DrawAllFrames();
  SelectFrames(selected);
  // The display point that was under the anchor is under it again.
  const QPoint inView = FView->viewport()->mapFromGlobal(pointer);
  const QPointF moved = rescaled(onPanel);
  FView->horizontalScrollBar()->setValue(int(std::lround(moved.x() - inView.x())));
  FView->verticalScrollBar()->setValue(int(std::lround(moved.y() - inView.y())));
  emit OnZoomChanged();
}

void TLMScreen::ZoomBy(int steps, std::optional<QPoint> anchor) {
  SetZoom(Scale() * std::pow(zoomStep, steps), anchor);
}

void TLMScreen::SetScreenSize(const QSize& size) {
  if (FKind == oriBasic || size.isEmpty()) return;
  FBaseFrameSize = size;
  FAspectRatio = double(size.width()) / size.height();
  QSize panel = size;
  if (panel.width() > FMaxSize.width() || panel.height() > FMaxSize.height()) {
    if (double(FMaxSize.width()) / std::max(1, FMaxSize.height()) > FAspectRatio)
      panel = QSize(RoundHalfEven(FAspectRatio * FMaxSize.height()), FMaxSize.height());
    else
      panel = QSize(FMaxSize.width(), RoundHalfEven(FMaxSize.width() / FAspectRatio));
  }
  FPanelSize = panel;
  FView->setGeometry(0, 0, panel.width(), panel.height());
  BaseFrame->resize(panel);
  if (FBackgroundLayer) FBackgroundLayer->setGeometry(BaseFrame->rect());
  const QPoint at = FKind == oriCompo ? QPoint(20, 24) : QPoint(0, 0);
  setGeometry(QRect(at, panel));
}

void TLMScreen::SetBackgroundLayer(const QImage& picture) {
  if (!FBackgroundLayer) {
    FBackgroundLayer = new QLabel(BaseFrame);
    FBackgroundLayer->setScaledContents(true);
    FBackgroundLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  FBackgroundLayer->setGeometry(BaseFrame->rect());
  FBackgroundLayer->setPixmap(QPixmap::fromImage(picture));
  FBackgroundLayer->setVisible(!picture.isNull());
  FBackgroundLayer->lower();
}

QPointF TLMScreen::InsertionPlace() const {
  if (FPanelSize.isEmpty()) return QPointF();
  return QPointF(double(FMediaOrigin.x()) / FPanelSize.width(), double(FMediaOrigin.y()) / FPanelSize.height());
}

QStringList TLMScreen::SelectedFrameNames() const {
  QStringList names;
  for (int i = 0; i < SizeCtrl->TargetCount(); ++i)
    if (const QWidget* target = SizeCtrl->Targets(i)) names.append(target->objectName());
  return names;
}

void TLMScreen::SelectFrames(const QStringList& names) {
  SizeCtrl->SetEnabled(true);
  for (QLabel* frame : std::as_const(FFrames))
    if (names.contains(frame->objectName())) SizeCtrl->AddTarget(frame);
  if (SizeCtrl->TargetCount() == 0) SizeCtrl->SetEnabled(false);
}

int TLMScreen::FrameIndexOf(const QWidget* control) const {
  if (control == BaseFrame) return 0;
  const qsizetype at = FFrames.indexOf(const_cast<QLabel*>(qobject_cast<const QLabel*>(control)));
  return at < 0 ? -1 : int(at + 1);
}

QPoint TLMScreen::ToDisplay(const QPoint& panelPoint) const {
  const TSurface* surface = Surface();
  const TDisplay screen = surface ? surface->GetScreenDim() : TDisplay();
  return QPoint(panelPoint.x() * screen.Width / std::max(1, FPanelSize.width()),
                panelPoint.y() * screen.Height / std::max(1, FPanelSize.height()));
}

void TLMScreen::DisableSizeCtrl() { SizeCtrl->SetEnabled(false); }

void TLMScreen::DrawAllFrames() {
  TSurface* surface = Surface();
  if (!surface) return;
  TFrameListFrame background;
  surface->GetFrameInfo(0, background);
  QPalette pal = BaseFrame->palette();
  const QColor color = ToQColor(HexToColor(background.FBgcolor));
  pal.setColor(QPalette::Window, color.isValid() ? color : palette().color(QPalette::Window));
  BaseFrame->setPalette(pal);
  BaseFrame->setToolTip(background.FName);

  SizeCtrl->UnRegisterAll();
  if (FSoundIcon) FSoundIcon->Forget();
  // The frame images of the last drawing are used again: a canvas of a few
  // hundred frames is redrawn after every change.
  FSpareFrames = std::exchange(FFrames, {});
  FRestack = SpareFramesOutOfOrder();
  TFrameListFrame frame;
  for (int index = 1; surface->GetFrameInfo(index, frame); ++index) DrawFrame(frame);
  qDeleteAll(FSpareFrames);
  FSpareFrames.clear();
  SizeCtrl->ClearTargets();
  PlaceGrid(FGridLayer->Step());
  emit OnFramesChanged();
}

// Raising a widget has it painted again, even where it already lies on top.
bool TLMScreen::SpareFramesOutOfOrder() const {
  const QObjectList& stacked = BaseFrame->children();
  if (stacked.size() < FSpareFrames.size()) return true;
  const qsizetype first = stacked.size() - FSpareFrames.size();
  for (qsizetype i = 0; i < FSpareFrames.size(); ++i)
    if (stacked[first + i] != FSpareFrames[i]) return true;
  return false;
}

void TLMScreen::RedrawFrames(const QList<int>& frameIdxs) {
  TSurface* surface = Surface();
  TFrameListFrame frame;
  for (const int index : frameIdxs) {
    if (!surface || index < 1 || index > FFrames.size() || !surface->GetFrameInfo(index, frame)) continue;
    KeepReachable(frame);
    FFrames[index - 1]->setGeometry(FrameImageRect(frame));
    RedrawThumbnail(index);
  }
  // Selected frames may have moved: their handles follow.
  SizeCtrl->Update();
}

// A frame that lies wholly left of or above the screen is shown at its
// edge, where it can be taken again.
void TLMScreen::KeepReachable(TFrameListFrame& frame) {
  if (-frame.FLeft > frame.FWidth) frame.FLeft = 0;
  if (-frame.FTop > frame.FHeight) frame.FTop = 0;
}

void TLMScreen::DrawFrame(TFrameListFrame& frame) {
  QLabel* image = FSpareFrames.isEmpty() ? nullptr : FSpareFrames.takeFirst();
  if (!image) {
    // A new child is stacked on top of its siblings.
    image = new QLabel(BaseFrame);
    image->setAlignment(Qt::AlignCenter);
    image->setAttribute(Qt::WA_TranslucentBackground);
    image->installEventFilter(this);
  } else if (FRestack) {
    image->raise();
  }
  image->setObjectName(frame.FName);
  KeepReachable(frame);
  FFrames.append(image);
  image->setGeometry(FrameImageRect(frame));
  image->show();
  RedrawThumbnail(int(FFrames.size()));
  SizeCtrl->RegisterControl(image);
  emit OnFrameDrawn(this);
}

void TLMScreen::RedrawThumbnail(int frameIdx) {
  TSurface* surface = Surface();
  if (!surface || frameIdx < 1 || frameIdx > FFrames.size()) return;
  QLabel* image = FFrames[frameIdx - 1];
  const std::optional<TFrameSchedule> schedule = surface->FrameSchedule(frameIdx);
  image->setToolTip(ScheduleToolTip(image->objectName(), schedule));
  QImage thumb(drawnSize(image->size()), QImage::Format_ARGB32_Premultiplied);
  image->setScaledContents(thumb.size() != image->size());
  thumb.fill(Qt::transparent);
  if (TQVMedia::GetFieldThumb(frameIdx, thumb, *surface)) {
    // A kept thumbnail comes back as the same shared picture: the image
    // already showing it with the same mark is not painted again.
    // The clock is asked only for a frame with a schedule: each asking
    // looks at the system's time zone file.
    const TScheduleMark mark = schedule ? ScheduleMarkAt(schedule, FViewTime.isValid() ? FViewTime : CurrentDateTime())
                                        : TScheduleMark::None;
    const QVariant shown = QVariant::fromValue(QStringLiteral("%1 %2").arg(thumb.cacheKey()).arg(int(mark)));
    if (image->property(shownPicture) == shown) return;
    image->setProperty(shownPicture, shown);
    PaintScheduleMark(thumb, mark);
    // Thumbnails mostly have transparent parts: looking for them in every
    // pixel of every frame at each redraw costs more than drawing them.
    image->setPixmap(QPixmap::fromImage(std::move(thumb), Qt::NoOpaqueDetection));
    return;
  }
  image->setProperty(shownPicture, QVariant());
  // A background sound has no place on the screen: the icon below stands for it.
  image->move(FPanelSize.width(), FPanelSize.height());
  if (FSoundIcon && surface->GetQVMediaType(frameIdx) == TQVMediaType::qvmtSound)
    FSoundIcon->ShowFor(frameIdx, LastPathPart(surface->GetFirstFrameMedium(frameIdx)),
                        QPoint(geometry().left() + 8, geometry().bottom() + 8));
}

void TLMScreen::SetViewTime(const QDateTime& at) {
  FViewTime = at;
  for (int index = 1; index <= FFrames.size(); ++index) RedrawThumbnail(index);
}

void TLMScreen::SetSoundIcon(TSoundIcon* icon) {
  FSoundIcon = icon;
  if (!icon) return;
  icon->SetSurface(FSurface);
  connect(icon, &TSoundIcon::SoundChanged, this, [this](bool removed) {
    if (removed) DisableSizeCtrl();
    DrawAllFrames();
  });
}

bool TLMScreen::HasBackgroundSound() const { return FSoundIcon && FSoundIcon->HasSound(); }

// Every target that a move or a key changed is stored, in one save; a
// drag that changed nothing (a click, Escape) stores nothing, so no size
// drifts through the canvas' rounding.
void TLMScreen::ApplyMoveOrSize(TSCState state) {
  TSurface* surface = Surface();
  if (!surface) return;
  const bool sizing = state == scsSizing || state == scsSizingProp;
  const TUndoAction action(DocumentOf(surface),
                           sizing ? QStringLiteral("Rahmengröße ändern") : QStringLiteral("Rahmen verschieben"));
  const TListChange change;
  QList<QPair<int, TFrameListFrame>> changed;
  for (int i = 0; i < SizeCtrl->TargetCount(); ++i) {
    QWidget* target = SizeCtrl->Targets(i);
    const int index = FrameIndexOf(target);
    TFrameListFrame frame;
    if (index < 1 || !surface->GetFrameInfo(index, frame)) continue;
    if (target->geometry() == FrameImageRect(frame)) continue;
    const QRect dropped = target->geometry();
    KeepOnPanel(target);
    // Kept on the panel along an axis, the frame is no longer where a met
    // line put it there.
    Qt::Orientations met;
    if (target->x() == dropped.x()) met |= Qt::Horizontal;
    if (target->y() == dropped.y()) met |= Qt::Vertical;
    frame = PlacedFrame(i, frame, target->geometry(), state, met);
    if (sizing) GiveFieldItsSize(index, frame);
    // The image shows what was stored, as the next redraw will.
    target->setGeometry(FrameImageRect(frame));
    if (sizing) RedrawThumbnail(index);
    changed.append({index, frame});
  }
  SizeCtrl->Update();
  if (!changed.isEmpty()) surface->SetFramesInfo(changed);
}

// At least 10 pixels of a frame stay on the panel.
void TLMScreen::KeepOnPanel(QWidget* target) const {
  const int W = FPanelSize.width(), H = FPanelSize.height();
  QRect r = target->geometry();
  r.moveLeft(std::min(r.left(), W - 10));
  if (r.left() + r.width() < 10) r.moveLeft(10 - r.width());
  r.moveTop(std::min(r.top(), H - 10));
  if (r.top() + r.height() < 10) r.moveTop(10 - r.height());
  target->setGeometry(r);
}

// The list keeps a frame in fractions of the screen, which is what a drag
// made of the panel's rectangle; the field measures itself in display
// pixels, made from those fractions. What the field stored of the frame
// comes back with the new place and size.
void TLMScreen::GiveFieldItsSize(int index, TFrameListFrame& frame) {
  const TDisplay screen = Surface()->GetScreenDim();
  ResizeFrameField(*Surface(), index, frame,
                   QSize(RoundHalfEven(screen.Width * frame.FWidth), RoundHalfEven(screen.Height * frame.FHeight)));
}

// The panel's pixels are coarser than the list's fractions: a side the
// drag did not move keeps its stored place, and so does the size a move
// does not change. An edge that met a line takes the line's own place, and
// in proportion the side that met a line decides the size.
TFrameListFrame TLMScreen::PlacedFrame(int target, const TFrameListFrame& frame, const QRect& r, TSCState state,
                                       Qt::Orientations met) const {
  const double W = FPanelSize.width(), H = FPanelSize.height();
  const bool sizing = state == scsSizing || state == scsSizingProp;
  const QRect before = FrameImageRect(frame);
  TFrameListFrame placed = frame;
  if (r.left() != before.left()) placed.FLeft = r.left() / W;
  if (r.top() != before.top()) placed.FTop = r.top() / H;
  if (sizing && r.width() != before.width()) placed.FWidth = r.width() / W;
  if (sizing && r.height() != before.height()) placed.FHeight = r.height() / H;
  PlaceSnappedEdges(target, frame, placed, sizing, met);
  if (state == scsSizingProp && frame.FHeight > 0) {
    const double aspect = frame.FWidth / frame.FHeight;
    if ((met & Qt::Horizontal) && SizeCtrl->SnappedEdge(target, Qt::Horizontal))
      placed.FHeight = placed.FWidth / aspect;
    else
      placed.FWidth = placed.FHeight * aspect;
  }
  return placed;
}

// Sizing keeps the side it did not move where it was stored; a move keeps
// the length.
void TLMScreen::PlaceSnappedEdges(int target, const TFrameListFrame& before, TFrameListFrame& frame, bool sizing,
                                  Qt::Orientations met) const {
  const auto hitAlong = [&](Qt::Orientation axis) {
    return (met & axis) ? SizeCtrl->SnappedEdge(target, axis) : std::nullopt;
  };
  if (const std::optional<TSnapHit> hit = hitAlong(Qt::Horizontal)) {
    if (sizing) frame.FLeft = before.FLeft, frame.FWidth = before.FWidth;
    PlaceEdgeExactly(frame.FLeft, frame.FWidth, hit->edge, hit->line.fraction, sizing);
  }
  if (const std::optional<TSnapHit> hit = hitAlong(Qt::Vertical)) {
    if (sizing) frame.FTop = before.FTop, frame.FHeight = before.FHeight;
    PlaceEdgeExactly(frame.FTop, frame.FHeight, hit->edge, hit->line.fraction, sizing);
  }
}

TSizeCtrl::TSnapLines TLMScreen::SnapLinesFor(const QList<QWidget*>& moving) const {
  TSizeCtrl::TSnapLines lines;
  const TSurface* surface = Surface();
  if (!surface || FPanelSize.isEmpty()) return lines;
  const TCanvasAids aids = LoadCanvasAids();
  const double W = FPanelSize.width(), H = FPanelSize.height();
  if (aids.SnapToObjects) {
    lines.x.AddSpan(0, 1, W, 0, H);
    lines.y.AddSpan(0, 1, H, 0, W);
    const QSet<QWidget*> dragged(moving.begin(), moving.end());
    TFrameListFrame frame;
    for (int index = 1; index <= FFrames.size() && surface->GetFrameInfo(index, frame); ++index) {
      // A background sound has no place on the screen.
      if (dragged.contains(FFrames[index - 1]) || surface->GetQVMediaType(index) == TQVMediaType::qvmtSound) continue;
      lines.x.AddSpan(frame.FLeft, frame.FWidth, W, frame.FTop * H, (frame.FTop + frame.FHeight) * H);
      lines.y.AddSpan(frame.FTop, frame.FHeight, H, frame.FLeft * W, (frame.FLeft + frame.FWidth) * W);
    }
    lines.x.Sort();
    lines.y.Sort();
  }
  if (const int step = aids.Grid()) {
    const TDisplay screen = surface->GetScreenDim();
    lines.gridX.AddEvery(step, screen.Width, W);
    lines.gridY.AddEvery(step, screen.Height, H);
  }
  return lines;
}

void TLMScreen::ShowGrid() { PlaceGrid(LoadCanvasAids().Grid()); }

void TLMScreen::PlaceGrid(int step) {
  const TSurface* surface = Surface();
  const TDisplay screen = surface ? surface->GetScreenDim() : TDisplay();
  FGridLayer->Show(step, QSize(screen.Width, screen.Height));
  if (FBackgroundLayer) FBackgroundLayer->lower();
}

void TLMScreen::SetTickerPosDefault(int index) {
  if (TSurface* surface = Surface()) PlaceAtBottomLeft(*surface, index);
  DrawAllFrames();
}

// The edges are rounded, not the sizes: frames that meet on the screen
// meet on the canvas, without a pixel between them.
QRect TLMScreen::FrameImageRect(const TFrameListFrame& frame) const {
  const int W = FPanelSize.width(), H = FPanelSize.height();
  const int left = RoundHalfEven(W * frame.FLeft), top = RoundHalfEven(H * frame.FTop);
  return QRect(left, top, std::max(10, RoundHalfEven(W * (frame.FLeft + frame.FWidth)) - left),
               std::max(10, RoundHalfEven(H * (frame.FTop + frame.FHeight)) - top));
}

void TLMScreen::ShowChangesSince(const TScreenState& before, const QList<int>& alsoFrames) {
  // The surface is asked again: an action that had the lists read anew
  // may have replaced it.
  const TSurface* surface = Surface();
  TScreenChange change = surface ? ScreenChangeBetween(before, ScreenStateOf(*surface), {}) : TScreenChange{true, {}};
  if (change.Everything) {
    DrawAllFrames();
    return;
  }
  for (const int index : alsoFrames)
    if (!change.Frames.contains(index)) change.Frames.append(index);
  RedrawFrames(change.Frames);
}

void TLMScreen::EditFrame(QWidget* target) {
  const int index = FrameIndexOf(target);
  TSurface* surface = Surface();
  if (index < 1 || !surface) return;
  const TUndoAction action(DocumentOf(surface), QStringLiteral("Objekt bearbeiten"));
  const TScreenState before = ScreenStateOf(*surface);
  surface->SetFramePlaylist(index);
  TQVMedia::EditField(surface->GetQVMediaType(index), index, *surface, [this, index] { SetTickerPosDefault(index); });
  ShowChangesSince(before, {index});
}

// While a frame is dragged, its place and size in display pixels follow the
// pointer, as the hint writes them.
void TLMScreen::ShowDraggedPlace() {
  const TSurface* surface = Surface();
  if (!surface || FPanelSize.isEmpty()) return;
  // The place the frame will be stored at, as it would be if dropped now.
  const int dragged = SizeCtrl->CapturedTarget();
  TFrameListFrame frame;
  if (!surface->GetFrameInfo(FrameIndexOf(SizeCtrl->Targets(dragged)), frame)) return;
  const TFrameListFrame at = PlacedFrame(dragged, frame, SizeCtrl->TargetOutline(dragged), SizeCtrl->DragState());
  const TDisplay screen = surface->GetScreenDim();
  if (!FReadout) FReadout = new TPlaceReadout(this);
  const auto number = [](double value) { return QString::number(RoundHalfEven(value)); };
  FReadout->ShowAt(SizeCtrl->DragPointer(), QStringLiteral("(x:") + number(at.FLeft * screen.Width) + QStringLiteral(" y:") +
                                number(at.FTop * screen.Height) + QStringLiteral(") (") +
                                number(at.FWidth * screen.Width) + QStringLiteral(" x ") +
                                number(at.FHeight * screen.Height) + QLatin1Char(')'));
}

QString TLMScreen::LayoutHint() const {
  QString hint = QStringLiteral("\n") + QString(30, QLatin1Char('-'));
  const TSurface* surface = Surface();
  if (!surface) return hint;
  const QLocale locale;
  TFrameListFrame f;
  for (int i = 0; surface->GetFrameInfo(i, f); ++i) {
    const QRect px = surface->GetFrameRectPix(i);
    const double ratio = px.height() == 0 ? 1.0 : double(px.width()) / px.height();
    hint += QStringLiteral("\n%1 (x:%2 y:%3) (%4 x %5) (a:%6)")
                .arg(f.FName)
                .arg(px.left())
                .arg(px.top())
                .arg(px.width())
                .arg(px.height())
                .arg(locale.toString(ratio, 'f', 3));
  }
  return hint;
}

void TLMScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(0xDD, 0xDD, 0xDD));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The hint of the panel and of every frame lists the whole layout.
bool TLMScreen::eventFilter(QObject* watched, QEvent* e) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Ctrl and the wheel zoom wherever on the canvas the pointer is.
  if (e->type() == QEvent::Wheel && FKind == oriBasic && widget && (widget == FView->viewport() || FrameIndexOf(widget) >= 0)) {
    auto* wheel = static_cast<QWheelEvent*>(e);
    // A touchpad turns in small parts of a notch: they add up.
    const int turned = wheel->angleDelta().y() ? wheel->angleDelta().y() : wheel->angleDelta().x();
    if (wheel->modifiers() & Qt::ControlModifier) {
      FWheelRest += turned;
      if (const int notches = FWheelRest / 120) {
        FWheelRest -= notches * 120;
        ZoomBy(notches, widget->mapTo(this, wheel->position().toPoint()));
      }
      return true;
    }
    // Shift turns the wheel sideways, as in most programs.
    if (wheel->modifiers() & Qt::ShiftModifier) {
      QScrollBar* bar = FView->horizontalScrollBar();
      bar->setValue(bar->value() - turned * bar->singleStep() * 3 / 120);
      return true;
    }
  }
  if (e->type() == QEvent::ToolTip && widget && FrameIndexOf(widget) >= 0) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), widget->toolTip() + LayoutHint(), widget, {},
                       widget->toolTipDuration());
    return true;
  }
  return QGroupBox::eventFilter(watched, e);
}

// Tab walks through the frames before it leaves the canvas.
bool TLMScreen::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        SizeCtrl->HandleKey(key->key(), key->modifiers()))
      return true;
  }
  return QGroupBox::event(e);
}

void TLMScreen::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Delete && SizeCtrl->Enabled() && SizeCtrl->TargetCount() > 0) {
    FMenu->DeleteFrame();
    return;
  }
  const std::pair<QKeySequence::StandardKey, void (TLMScreen::*)()> clipboardKeys[] = {
      {QKeySequence::Copy, &TLMScreen::CopySelected},
      {QKeySequence::Cut, &TLMScreen::CutSelected},
      {QKeySequence::Paste, &TLMScreen::Paste}};
  for (const auto& [key, act] : clipboardKeys)
    if (e->matches(key)) {
      (this->*act)();
      return;
    }
  if (e->key() == Qt::Key_F2 && SizeCtrl->TargetCount() > 0) {
    FMenu->PrepareFor(SizeCtrl->Targets(0), QCursor::pos());
    FMenu->RenameFrame();
    return;
  }
  if (FKind == oriBasic && (e->modifiers() & Qt::ControlModifier)) {
    if (e->matches(QKeySequence::ZoomIn) || e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal) return ZoomBy(1);
    if (e->matches(QKeySequence::ZoomOut) || e->key() == Qt::Key_Minus) return ZoomBy(-1);
    if (e->key() == Qt::Key_0) return SetZoom(std::nullopt);
    if (e->key() == Qt::Key_1) return SetZoom(1.0);
  }
  if (!SizeCtrl->HandleKey(e->key(), e->modifiers())) QGroupBox::keyPressEvent(e);
}

QList<int> TLMScreen::SelectedFrames() const {
  QList<int> frames;
  for (int i = 0; i < SizeCtrl->TargetCount(); ++i)
    if (const int index = FrameIndexOf(SizeCtrl->Targets(i)); index >= 1) frames.append(index);
  std::sort(frames.begin(), frames.end());
  return frames;
}

namespace {

// The frames on the system clipboard; false when there were none or they
// could not be copied (the user told).
bool copyToClipboard(TSurface* surface, const QList<int>& frames) {
  if (!surface || frames.isEmpty()) return false;
  std::unique_ptr<QMimeData> data = CopyFrameObjects(*surface, frames);
  if (!data) return false;
  QGuiApplication::clipboard()->setMimeData(data.release());
  return true;
}

}  // namespace

void TLMScreen::CopySelected() { copyToClipboard(Surface(), SelectedFrames()); }

void TLMScreen::CutSelected() {
  TSurface* surface = Surface();
  const QList<int> frames = SelectedFrames();
  if (!copyToClipboard(surface, frames)) return;
  const TUndoAction action(DocumentOf(Surface()), QStringLiteral("Ausschneiden"));
  DisableSizeCtrl();
  for (auto frame = frames.crbegin(); frame != frames.crend(); ++frame) surface->RemoveFrame(*frame);
  DrawAllFrames();
  FrameRemoved();
}

void TLMScreen::Paste() {
  TSurface* surface = Surface();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!surface || !HoldsFrameObjects(data)) return;
  TUndoAction action(DocumentOf(Surface()), QStringLiteral("Einfügen"));
  DisableSizeCtrl();
  QStringList pasted;
  if (!PasteFrameObjects(*surface, *data, pasted) && !pasted.isEmpty()) action.Abandon();
  DrawAllFrames();
  SelectFrames(pasted);
}

void TLMScreen::contextMenuEvent(QContextMenuEvent* e) {
  QWidget* under = childAt(e->pos());
  FMenu->Popup(under && FrameIndexOf(under) >= 1 ? under : BaseFrame, e->globalPos());
}

void TLMScreen::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() || e->mimeData()->hasFormat(QString::fromLatin1(TemplateMimeType))) e->acceptProposedAction();
}

// Of several dropped files only the first becomes an object, placed where
// it was dropped.
void TLMScreen::dropEvent(QDropEvent* e) {
  const QList<QUrl> urls = e->mimeData()->urls();
  e->acceptProposedAction();
  if (e->mimeData()->hasFormat(QString::fromLatin1(TemplateMimeType))) {
    const QString name = QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(TemplateMimeType)));
    emit OnAddTemplate(name, ToDisplay(BaseFrame->mapFrom(this, e->position().toPoint())));
    return;
  }
  if (urls.isEmpty()) return;
  const QPoint keep = FMediaOrigin;
  FMediaOrigin = BaseFrame->mapFrom(this, e->position().toPoint());
  RequestNewObject(TQVMediaType::qvmtDragDrop, urls.first().toLocalFile());
  FMediaOrigin = keep;
}

void TLMScreen::RequestNewObject(TQVMediaType type, const QString& droppedFile) { emit OnAddObject(type, droppedFile); }
