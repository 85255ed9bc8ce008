/*
 * Scrolls its body vertically by FStep pixels per full wheel notch of 120 units. The constructor
 * installs the area as event filter on the body's spin boxes and combo boxes and makes them take
 * focus only by click or Tab. An unfocused control's wheel event is diverted to the area's own
 * wheelEvent, which carries leftover touchpad amounts in FTurned between events.
 */
#include "controls/StepScrollArea.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

TStepScrollArea::TStepScrollArea(int step, QWidget* body, QWidget* parent) : QScrollArea(parent), FStep(step) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  // Tab goes through the controls, and the body scrolls to the one reached.
  setFocusPolicy(Qt::NoFocus);
  setWidget(body);
  QList<QWidget*> turnable;
  // Only controls already in the body at construction get the filter.
  for (QAbstractSpinBox* box : body->findChildren<QAbstractSpinBox*>()) turnable.append(box);
  for (QComboBox* box : body->findChildren<QComboBox*>()) turnable.append(box);
  for (QWidget* control : turnable) {
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(this);
  }
}

bool TStepScrollArea::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  // A focused control keeps its wheel; all non-wheel events pass on unchanged.
  if (event->type() != QEvent::Wheel || !control || control->hasFocus()) return QScrollArea::eventFilter(watched, event);
  wheelEvent(static_cast<QWheelEvent*>(event));
  return true;
}

void TStepScrollArea::wheelEvent(QWheelEvent* event) {
  QScrollBar* bar = verticalScrollBar();
  const int turned = event->angleDelta().y();
  // Without a visible bar, or with no vertical turn, the event is ignored so it can propagate to
  // the parent.
  if (!bar->isVisible() || turned == 0) {
    event->ignore();
    return;
  }
  // A touchpad turns in small parts of a wheel's step: they add up to steps.
  FTurned += turned;
  // Example: three touchpad events of -40 bring FTurned to -120, giving one step down; a remaining
  // -30 waits for the next event.
  for (; FTurned <= -120; FTurned += 120) bar->setValue(bar->value() + FStep);
  for (; FTurned >= 120; FTurned -= 120) bar->setValue(bar->value() - FStep);
  event->accept();
}
