#include "controls/StepScrollArea.h"

#include <QScrollBar>
#include <QWheelEvent>

TStepScrollArea::TStepScrollArea(int step, QWidget* body, QWidget* parent) : QScrollArea(parent), FStep(step) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  // Tab goes through the controls, and the body scrolls to the one reached.
  setFocusPolicy(Qt::NoFocus);
  setWidget(body);
}

void TStepScrollArea::wheelEvent(QWheelEvent* event) {
  QScrollBar* bar = verticalScrollBar();
  const int turned = event->angleDelta().y();
  if (!bar->isVisible() || turned == 0) {
    event->ignore();
    return;
  }
  bar->setValue(bar->value() + (turned < 0 ? FStep : -FStep));
  event->accept();
}
