/*
 * Draws the palette symbols that field types share: a picture and a play mark. Both scale with the
 * given rectangle or size, except the sun, whose radius is fixed.
 */
#include "fields/common/PaletteSymbols.h"

#include <QPainter>
#include <QPainterPath>

void DrawPictureSymbol(QPainter& p, const QRectF& r) {
  p.setBrush(QColor(0x3C, 0x8C, 0x3C));
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  // The outline runs from the bottom-left corner over peaks at 35%, 60% and 75% of the width, then
  // back to the bottom-right corner.
  hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4);
  hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7);
  hills.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.5);
  hills.lineTo(r.right(), r.bottom());
  hills.closeSubpath();
  p.drawPath(hills);
  p.setBrush(QColor(0xF2, 0xB7, 0x05));
  // The sun's radius stays 2.5 whatever the size of the rectangle.
  p.drawEllipse(QPointF(r.right() - r.width() * 0.22, r.top() + r.height() * 0.25), 2.5, 2.5);
}

void DrawPlaySymbol(QPainter& p, const QPointF& centre, double size, const QColor& color) {
  QPainterPath triangle;
  // With size 10 at the origin, the corners are (-5,-6), (6,0) and (-5,6): 11 wide and 12 high.
  triangle.moveTo(centre + QPointF(-size / 2, -size * 0.6));
  triangle.lineTo(centre + QPointF(size * 0.6, 0));
  triangle.lineTo(centre + QPointF(-size / 2, size * 0.6));
  triangle.closeSubpath();
  p.fillPath(triangle, color);
}
