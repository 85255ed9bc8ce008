#include "canvas/GridLayer.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Lines closer than this many canvas pixels would cover the canvas in grey:
// then only every second, fourth, ... line is drawn.
constexpr double minimumSpacing = 6;

}  // namespace

TGridLayer::TGridLayer(QWidget* panel) : QWidget(panel) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

// A canvas is redrawn after every change: an unchanged grid is left as it is.
void TGridLayer::Show(int step, const QSize& display) {
  const bool shown = step > 0 && !display.isEmpty();
  if (shown == !isHidden() && step == FStep && display == FDisplay && geometry() == parentWidget()->rect()) return;
  FStep = step;
  FDisplay = display;
  setVisible(shown);
  if (!shown) return;
  setGeometry(parentWidget()->rect());
  lower();
  update();
}

void TGridLayer::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRegion(event->region());
  p.setPen(QColor(128, 128, 128, 70));
  const double sx = double(width()) / FDisplay.width(), sy = double(height()) / FDisplay.height();
  int every = 1;
  while (FStep * every * std::min(sx, sy) < minimumSpacing) every *= 2;
  const int step = FStep * every;
  for (int at = step; at < FDisplay.width(); at += step) {
    const int x = int(std::lround(at * sx));
    p.drawLine(x, 0, x, height());
  }
  for (int at = step; at < FDisplay.height(); at += step) {
    const int y = int(std::lround(at * sy));
    p.drawLine(0, y, width(), y);
  }
}
