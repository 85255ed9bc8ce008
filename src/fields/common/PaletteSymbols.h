#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// What the field types' palette symbols share. A type draws its symbol into
// the inner area of the small screen that every palette icon shows, with
// the pen already set to the ink.
inline const QColor SymbolInk(0x10, 0x2A, 0x5C);
inline const QColor SymbolScreen(0xBF, 0xDF, 0xFF);

// Green hills under a sun: a picture.
void DrawPictureSymbol(QPainter& p, const QRectF& r);
// A play mark pointing right.
void DrawPlaySymbol(QPainter& p, const QPointF& centre, double size, const QColor& color);
