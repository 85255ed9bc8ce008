#include "canvas/SizeControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int buttonSize = 5;
// A handle is drawn small but takes a press a little around it as well.
constexpr int hitSize = 9;
constexpr int hitMargin = (hitSize - buttonSize) / 2;
// Navy handles, grey ones that cannot size; the white rim keeps them seen
// on the navy the screen starts with.
const QColor enabledColor(Qt::darkBlue);
const QColor disabledColor(Qt::gray);

Qt::CursorShape cursorOf(TBtnPos pos) {
  switch (pos) {
    case bpLeft:
    case bpRight: return Qt::SizeHorCursor;
    case bpTop:
    case bpBottom: return Qt::SizeVerCursor;
    case bpTopLeft:
    case bpBottomRight: return Qt::SizeFDiagCursor;
    default: return Qt::SizeBDiagCursor;
  }
}

// The pixels an outline's dashes cover, with a pixel to spare each side.
QRegion outlineBorder(const QRect& outline) {
  return QRegion(outline.adjusted(-1, -1, 1, 1)).subtracted(QRegion(outline.adjusted(2, 2, -2, -2)));
}

// How near, in pixels of the canvas, an edge is drawn to a line.
constexpr double snapReach = 5;
const QColor guideColor(230, 0, 126);

// A guide where an edge met a line, from what the line belongs to (another
// frame, the screen) to the dragged outline: a short line to draw anew at
// every step, however many frames lie under the whole width.
QLine guideLine(Qt::Orientation axis, const TSnapLine& line, const QRect& outline, const QSize& surface) {
  const bool across = axis == Qt::Horizontal;
  const int at = std::clamp(int(std::lround(line.pixel)), 0, (across ? surface.width() : surface.height()) - 1);
  const int from = int(std::lround(std::min(line.crossFrom, double(across ? outline.top() : outline.left()))));
  const int to = int(std::lround(std::max(line.crossTo, double(across ? outline.bottom() : outline.right()))));
  return across ? QLine(at, from, at, to) : QLine(from, at, to, at);
}

// The pixels a guide covers, with one to spare each side.
QRect guideBand(const QLine& guide) { return QRect(guide.p1(), guide.p2()).normalized().adjusted(-1, -1, 1, 1); }

// The side a handle moves along one axis, if any.
std::optional<TSnapEdge> movedSide(TBtnPos button, Qt::Orientation axis) {
  if (axis == Qt::Horizontal) {
    if (button == bpLeft || button == bpTopLeft || button == bpBottomLeft) return TSnapEdge::Start;
    if (button == bpRight || button == bpTopRight || button == bpBottomRight) return TSnapEdge::End;
  } else {
    if (button == bpTop || button == bpTopLeft || button == bpTopRight) return TSnapEdge::Start;
    if (button == bpBottom || button == bpBottomLeft || button == bpBottomRight) return TSnapEdge::End;
  }
  return std::nullopt;
}

}  // namespace

// Draws the dotted outlines of a running drag over the surface. It is
// opaque: it shows a picture of the surface taken when the drag started,
// so a step paints only the pixels its dashes leave and cover, not every
// frame picture that lies under them (thousands, where frames pile up).
class TOutlineLayer : public QWidget {
 public:
  TOutlineLayer(QWidget* parent, TSizeCtrl* ctrl) : QWidget(parent), FCtrl(ctrl) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
  }

  // Covers the surface with its picture as it is now. Only the part in
  // sight is taken: a zoomed surface can be far larger than the screen.
  void Cover() {
    QWidget* surface = parentWidget();
    hide();
    FShown = surface->visibleRegion().boundingRect();
    FBackdrop = FShown.isEmpty() ? QPixmap() : surface->grab(FShown);
    setGeometry(surface->rect());
    show();
    raise();
  }

  void Uncover() {
    hide();
    FBackdrop = QPixmap();
  }

 protected:
  // White under black dashes: the outline shows on any background.
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    // Piece by piece: the pieces are thin, and the whole picture clipped to
    // them would be blended in threads at every step.
    const qreal ratio = FBackdrop.devicePixelRatio();
    for (const QRect& piece : event->region()) {
      const QRect shown = piece.intersected(FShown);
      if (shown != piece) p.fillRect(piece, palette().window());
      if (!shown.isEmpty())
        p.drawPixmap(shown, FBackdrop,
                     QRectF(QPointF(shown.topLeft() - FShown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
    }
    p.setPen(QPen(guideColor, 1));
    for (const QLine& guide : FCtrl->FGuides) p.drawLine(guide);
    for (const auto& t : FCtrl->FTargets) {
      const QRect r = t.outline.adjusted(0, 0, -1, -1);
      p.setPen(QPen(Qt::white, 1));
      p.drawRect(r);
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.drawRect(r);
    }
  }

 private:
  TSizeCtrl* FCtrl;
  QPixmap FBackdrop;
  QRect FShown;
};

TSizeCtrl::TSizeCtrl(QWidget* owner, QWidget* surface) : QObject(owner), FOwner(owner), FSurface(surface) {
  FOutlines = new TOutlineLayer(surface, this);
  surface->installEventFilter(this);
}

TSizeCtrl::~TSizeCtrl() = default;

void TSizeCtrl::SetEnabled(bool enabled) {
  ClearTargets();
  FEnabled = enabled;
}

void TSizeCtrl::RegisterControl(QWidget* control) {
  if (!control || control->isHidden() || FIsRegistered.contains(control)) return;
  FIsRegistered.insert(control);
  FRegistered.append(control);
  control->installEventFilter(this);
  control->setCursor(Qt::PointingHandCursor);
}

void TSizeCtrl::UnRegisterControl(QWidget* control) {
  DeleteTarget(control);
  if (FIsRegistered.remove(control)) {
    FRegistered.removeOne(control);
    control->removeEventFilter(this);
  }
}

void TSizeCtrl::UnRegisterAll() {
  ClearTargets();
  for (QWidget* control : FRegistered) control->removeEventFilter(this);
  FRegistered.clear();
  FIsRegistered.clear();
}

int TSizeCtrl::TargetIndex(QWidget* control) const {
  for (qsizetype i = 0; i < FTargets.size(); ++i)
    if (FTargets[i].control == control) return int(i);
  return -1;
}

QWidget* TSizeCtrl::Targets(int index) const {
  return index >= 0 && index < FTargets.size() ? FTargets[index].control : nullptr;
}

int TSizeCtrl::AddTarget(QWidget* control) {
  if (FState != scsReady || !control || !control->isVisible()) return -1;
  if (const int index = TargetIndex(control); index >= 0) return index;
  Target target{control, {}, QRect(), QRect(), 1.0};
  for (int pos = bpLeft; pos <= bpBottomLeft; ++pos) {
    auto* button = new QWidget(FOwner);
    button->setFixedSize(hitSize, hitSize);
    button->setProperty("qvnBtnPos", pos);
    button->installEventFilter(this);
    target.buttons[pos] = button;
  }
  const bool sized = ButtonsSize();
  FTargets.append(target);
  // A second target can take the sizing away from every handle; otherwise
  // only the new ones need their colours.
  if (ButtonsSize() != sized)
    ColourButtons();
  else
    ColourButtons(FTargets.last());
  RegisterControl(control);
  control->setCursor(Qt::SizeAllCursor);
  PlaceButtons(FTargets.last());
  for (QWidget* b : FTargets.last().buttons) b->raise();
  emit OnTargetChange();
  return int(FTargets.size() - 1);
}

void TSizeCtrl::DeleteTarget(QWidget* control) {
  const int index = TargetIndex(control);
  if (index < 0) return;
  for (QWidget* b : FTargets[index].buttons) delete b;
  control->setCursor(Qt::PointingHandCursor);
  const bool sized = ButtonsSize();
  FTargets.removeAt(index);
  if (ButtonsSize() != sized) ColourButtons();
  emit OnTargetChange();
}

void TSizeCtrl::ColourButtons() {
  for (const Target& t : std::as_const(FTargets)) ColourButtons(t);
}

void TSizeCtrl::ColourButtons(const Target& target) {
  const bool sizing = ButtonsSize();
  for (int pos = bpLeft; pos <= bpBottomLeft; ++pos) {
    target.buttons[pos]->setProperty("qvnBtnColor", sizing ? enabledColor : disabledColor);
    target.buttons[pos]->setCursor(sizing ? cursorOf(TBtnPos(pos)) : Qt::ArrowCursor);
    target.buttons[pos]->update();
  }
}

void TSizeCtrl::ClearTargets() {
  // Frames drawn anew under a running drag end it as Escape does: the
  // pointer is let go and the frames stay where they were.
  if (FState != scsReady) EndDrag(true);
  if (FTargets.isEmpty()) return;
  for (Target& t : FTargets) {
    for (QWidget* b : t.buttons) delete b;
    if (t.control) t.control->setCursor(Qt::PointingHandCursor);
  }
  FTargets.clear();
  emit OnTargetChange();
}

QRect TSizeCtrl::TargetOutline(int index) const {
  return index >= 0 && index < FTargets.size() ? FTargets[index].outline.normalized() : QRect();
}

QWidget* TSizeCtrl::TargetCtrlFromPt(const QPoint& globalPos) const {
  for (const Target& t : FTargets)
    if (QRect(t.control->mapToGlobal(QPoint(0, 0)), t.control->size()).contains(globalPos)) return t.control;
  return nullptr;
}

// A handle shows only over the area the frames can be seen in: scrolled
// out of it, it would lie over the scroll bars.
void TSizeCtrl::PlaceButtons(Target& target) {
  const QRect rect(target.control->mapTo(FOwner, QPoint(0, 0)), target.control->size());
  const QRect seen = FHandleArea ? QRect(FHandleArea->mapTo(FOwner, QPoint(0, 0)), FHandleArea->size()) : FOwner->rect();
  for (int pos = bpLeft; pos <= bpBottomLeft; ++pos) {
    const QPoint at = HandlePosition(rect, TBtnPos(pos));
    target.buttons[pos]->move(at - QPoint(hitMargin, hitMargin));
    const QRect drawn = QRect(at, QSize(buttonSize, buttonSize)).adjusted(-1, -1, 1, 1);  // with its white rim
    target.buttons[pos]->setVisible(FButtonsShown && (FWholeHandles ? seen.contains(drawn) : seen.contains(drawn.center())));
  }
}

void TSizeCtrl::Update() {
  for (Target& t : FTargets) PlaceButtons(t);
}

void TSizeCtrl::ShowButtons(bool visible) {
  FButtonsShown = visible;
  for (Target& t : FTargets) {
    PlaceButtons(t);
    if (visible)
      for (QWidget* b : t.buttons) b->raise();
  }
}

bool TSizeCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched->property("qvnBtnPos").isValid()) {
    auto* handle = static_cast<QWidget*>(watched);
    QPainter painter(handle);
    painter.fillRect(QRect(hitMargin - 1, hitMargin - 1, buttonSize + 2, buttonSize + 2), Qt::white);
    painter.fillRect(QRect(hitMargin, hitMargin, buttonSize, buttonSize), handle->property("qvnBtnColor").value<QColor>());
    return true;
  }
  // Scrolled or zoomed during a drag: the picture under the outlines is
  // taken again.
  if (watched == FSurface && FState != scsReady &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    FOutlines->Cover();
  if (!FEnabled && watched != FSurface) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((press || doubleClick) && FIsRegistered.contains(widget) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      SetEnabled(true);
      AddTarget(widget);
      // A double click opens the frame however the window system reports
      // it, also without a press before it.
      if (doubleClick) emit OnDblClick(widget);
      return true;
    }
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton && TargetIndex(widget) >= 0 && FIsRegistered.contains(widget)) {
        emit OnContextPopup(widget, mouse->globalPosition().toPoint());
        return true;
      }
      if (mouse->button() != Qt::LeftButton) return false;
      if (widget && widget->property("qvnBtnPos").isValid()) return HandlePress(widget, mouse);
      if (watched == FSurface) {
        // A click on the panel itself switches the handles off.
        if (!(mouse->modifiers() & Qt::ShiftModifier)) SetEnabled(false);
        return false;
      }
      return FIsRegistered.contains(widget) && MousePress(widget, mouse);
    }
    // During a drag the surface holds the mouse: the pressed handle is
    // hidden, and the pointer may be over anything.
    case QEvent::MouseMove:
      if (FState != scsReady) {
        DragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), static_cast<QMouseEvent*>(event)->modifiers());
        return true;
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (FState != scsReady && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        EndDrag(false);
        return true;
      }
      return false;
    case QEvent::MouseButtonDblClick:
      if (FIsRegistered.contains(widget)) {
        emit OnDblClick(widget);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool TSizeCtrl::MousePress(QWidget* control, QMouseEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool isTarget = TargetIndex(control) >= 0;
  if (!shift && !isTarget) ClearTargets();
  if (!isTarget) {
    AddTarget(control);  // the first press only selects
    return true;
  }
  if (shift) {
    DeleteTarget(control);
    return true;
  }
  FCapturedTarget = TargetIndex(control);
  StartDrag(event->globalPosition().toPoint(), scsMoving);
  return true;
}

// With several frames selected, a handle of any of them sizes them all by
// the same amount; the one whose handle was taken decides how far.
bool TSizeCtrl::HandlePress(QWidget* handle, QMouseEvent* event) {
  if (!ButtonsSize()) return true;
  FCapturedBtn = TBtnPos(handle->property("qvnBtnPos").toInt());
  FCapturedTarget = 0;
  for (int i = 0; i < FTargets.size(); ++i)
    if (std::find(std::begin(FTargets[i].buttons), std::end(FTargets[i].buttons), handle) != std::end(FTargets[i].buttons))
      FCapturedTarget = i;
  StartDrag(event->globalPosition().toPoint(), (event->modifiers() & Qt::AltModifier) ? scsSizing : scsSizingProp);
  return true;
}

void TSizeCtrl::StartDrag(const QPoint& globalPos, TSCState state) {
  FStartPt = globalPos;
  for (Target& t : FTargets) {
    t.startRect = t.control->geometry();
    t.outline = t.startRect;
    t.aspect = t.startRect.height() > 0 ? double(t.startRect.width()) / t.startRect.height() : 1.0;
  }
  FState = state;
  FKeepAspect = state == scsSizingProp;
  QList<QWidget*> moving;
  for (const Target& t : FTargets) moving.append(t.control);
  FSnapLines = FSnapSource ? FSnapSource(moving) : TSnapLines();
  FSnapX.reset();
  FSnapY.reset();
  emit OnStartSizeMove(state);
  ShowButtons(false);
  FOutlines->Cover();
  FSurface->grabMouse();
}

void TSizeCtrl::DragTo(const QPoint& globalPos, Qt::KeyboardModifiers modifiers) {
  const QRect surface(FSurface->mapToGlobal(QPoint(0, 0)), FSurface->size());
  const Target* leading = FTargets.isEmpty() ? nullptr : &FTargets[std::clamp<qsizetype>(FCapturedTarget, 0, FTargets.size() - 1)];
  const QWidget* parent = leading ? leading->control->parentWidget() : FSurface;
  const QRect start = leading ? QRect(parent->mapToGlobal(leading->startRect.topLeft()), leading->startRect.size()) : surface;
  const QRect bounds = DragClip(start, surface, FCapturedBtn, FState == scsMoving);
  const QPoint at(std::clamp(globalPos.x(), bounds.left(), bounds.right()),
                  std::clamp(globalPos.y(), bounds.top(), bounds.bottom()));
  // In proportion unless Alt is held now; what is stored follows the outline.
  FKeepAspect = !(modifiers & Qt::AltModifier);
  const QPoint delta = leading ? Snapped(*leading, at - FStartPt, modifiers) : at - FStartPt;
  const int dx = delta.x(), dy = delta.y();
  // Only the dashes and guides that go and come are drawn anew, not every
  // frame picture under the whole layer.
  QRegion dirty;
  QRegion guidesBefore;
  for (const QLine& guide : std::as_const(FGuides)) guidesBefore += guideBand(guide);
  for (Target& t : FTargets) {
    dirty += outlineBorder(t.outline);
    if (FState == scsMoving)
      t.outline = t.startRect.translated(dx, dy);
    else
      t.outline = SizedOutline(t.startRect, FCapturedBtn, dx, dy, FKeepAspect, t.aspect);
    dirty += outlineBorder(t.outline);
  }
  FGuides.clear();
  if (leading) {
    const QRect outline = leading->outline.normalized();
    if (FSnapX && !FSnapX->grid) FGuides.append(guideLine(Qt::Horizontal, FSnapX->hit.line, outline, FSurface->size()));
    if (FSnapY && !FSnapY->grid) FGuides.append(guideLine(Qt::Vertical, FSnapY->hit.line, outline, FSurface->size()));
  }
  QRegion guidesNow;
  for (const QLine& guide : std::as_const(FGuides)) guidesNow += guideBand(guide);
  // A guide that stays where it is needs no drawing: every frame under it
  // would be painted again.
  dirty += guidesBefore.xored(guidesNow);
  FOutlines->update(dirty);
  FDragPointer = at;
  emit OnDuringSizeMove(dx, dy, FState);
}

void TSizeCtrl::EndDrag(bool cancelled) {
  FSurface->releaseMouse();
  FOutlines->Uncover();
  FGuides.clear();
  const TSCState state = DragState();
  if (!cancelled) {
    for (Target& t : FTargets) {
      QRect r = t.outline.normalized();
      r.setWidth(std::max(1, r.width()));
      r.setHeight(std::max(1, r.height()));
      t.control->setGeometry(r);
    }
  }
  Update();
  FState = scsReady;
  FEndingCancelled = cancelled;
  emit OnEndSizeMove(state);
  FEndingCancelled = false;
  // What the drag met is for storing this drag only, not the keys or menu
  // entries that come after it.
  FSnapX.reset();
  FSnapY.reset();
  ShowButtons(true);
}

TSCState TSizeCtrl::DragState() const {
  if (FState != scsSizing && FState != scsSizingProp) return FState;
  return FKeepAspect ? scsSizingProp : scsSizing;
}

std::optional<TSnapHit> TSizeCtrl::SnappedEdge(int index, Qt::Orientation axis) const {
  if (index != FCapturedTarget) return std::nullopt;
  const std::optional<TSnapped>& hit = axis == Qt::Horizontal ? FSnapX : FSnapY;
  return hit ? std::optional<TSnapHit>(hit->hit) : std::nullopt;
}

// A move lets any edge or the centre meet a line, and the start edge the
// grid. Sizing lets the sides the handle moves meet them; in proportion only
// the side that decides the size, as the other follows it.
QPoint TSizeCtrl::Snapped(const Target& leading, QPoint delta, Qt::KeyboardModifiers modifiers) {
  FSnapX.reset();
  FSnapY.reset();
  if (modifiers & Qt::AltModifier) return delta;
  const auto snap = [this](Qt::Orientation axis, int start, int length, const QList<TSnapEdge>& edges,
                           const QList<TSnapEdge>& gridEdges) -> std::optional<TSnapped> {
    const bool across = axis == Qt::Horizontal;
    if (auto hit = SnapSpan(across ? FSnapLines.x : FSnapLines.y, start, length, edges, snapReach)) return TSnapped{*hit, false};
    if (auto hit = SnapSpan(across ? FSnapLines.gridX : FSnapLines.gridY, start, length, gridEdges, 1e9))
      return TSnapped{*hit, true};
    return std::nullopt;
  };
  const QRect start = leading.startRect;
  if (FState == scsMoving) {
    const QList<TSnapEdge> any{TSnapEdge::Start, TSnapEdge::Centre, TSnapEdge::End};
    FSnapX = snap(Qt::Horizontal, start.left() + delta.x(), start.width(), any, {TSnapEdge::Start});
    FSnapY = snap(Qt::Vertical, start.top() + delta.y(), start.height(), any, {TSnapEdge::Start});
  } else {
    const QRect raw = SizedOutline(start, FCapturedBtn, delta.x(), delta.y(), false, leading.aspect);
    const bool sideDecidesWidth = FCapturedBtn == bpLeft || FCapturedBtn == bpRight;
    for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
      const std::optional<TSnapEdge> side = movedSide(FCapturedBtn, axis);
      if (!side || (FKeepAspect && sideDecidesWidth != (axis == Qt::Horizontal))) continue;
      const bool across = axis == Qt::Horizontal;
      (across ? FSnapX : FSnapY) =
          snap(axis, across ? raw.left() : raw.top(), across ? raw.width() : raw.height(), {*side}, {*side});
    }
  }
  if (FSnapX) delta.rx() += FSnapX->hit.shift;
  if (FSnapY) delta.ry() += FSnapY->hit.shift;
  return delta;
}

bool TSizeCtrl::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
  // Tab reaches the frames also when a click on the free canvas switched
  // the handles off.
  if (!FEnabled && tab && !FRegistered.isEmpty()) SetEnabled(true);
  if (!FEnabled) return false;
  const bool shift = modifiers & Qt::ShiftModifier;
  if (key == Qt::Key_Escape) {
    if (FState != scsReady) {
      EndDrag(true);
      return true;
    }
    if (FTargets.isEmpty()) return false;
    // Out of a frame inside another, Escape selects the one around it.
    QWidget* around = FTargets.first().control->parentWidget();
    ClearTargets();
    if (FIsRegistered.contains(around)) AddTarget(around);
    return true;
  }
  if (tab) {
    if (FRegistered.isEmpty()) return false;
    const bool back = key == Qt::Key_Backtab;
    const int current = FTargets.isEmpty() ? -1 : int(FRegistered.indexOf(FTargets.first().control));
    const int next = current < 0 ? (back ? int(FRegistered.size()) - 1 : 0) : current + (back ? -1 : 1);
    ClearTargets();
    // Past the last frame (the first, going back) the keys go on to the
    // next control, as from any other: the canvas is no trap.
    if (next < 0 || next >= FRegistered.size()) return false;
    AddTarget(FRegistered[next]);
    return true;
  }
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
  }
  if (FTargets.isEmpty()) return false;
  if (shift && !ButtonsSize()) return true;
  for (Target& t : FTargets) {
    QRect r = t.control->geometry();
    if (shift)
      r.setSize(QSize(std::max(1, r.width() + dx), std::max(1, r.height() + dy)));
    else
      r.translate(dx, dy);
    t.control->setGeometry(r);
  }
  Update();
  emit OnEndSizeMove(shift ? scsSizing : scsMoving);
  return true;
}
