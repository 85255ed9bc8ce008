/*
 * Shows one line of text in a frameless tooltip-style window that lets mouse events through and
 * takes no focus. Its size is fixed once, so ShowAt only stores the text, moves the window and
 * repaints.
 */
#include "canvas/PlaceReadout.h"

#include <QPainter>

namespace {
constexpr int padding = 3;
}

TPlaceReadout::TPlaceReadout(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("placeReadout"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // paintEvent fills every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // As wide as the widest place there can be: nothing is measured again
  // while it follows the pointer.
  const QString widest = QStringLiteral("(x:-16384 y:-16384) (16384 x 16384)");
  setFixedSize(fontMetrics().horizontalAdvance(widest) + 2 * padding, fontMetrics().height() + 2 * padding);
}

void TPlaceReadout::ShowAt(const QPoint& globalPos, const QString& text) {
  FText = text;
  move(globalPos + QPoint(16, 16));
  update();
  if (!isVisible()) show();
}

void TPlaceReadout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
  p.setPen(palette().color(QPalette::ToolTipText));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  // The baseline lies one ascent below the top padding, so the text starts padding pixels inside
  // the border.
  p.drawText(QPointF(padding, padding + fontMetrics().ascent()), FText);
}
