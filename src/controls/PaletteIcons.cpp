/*
 * Draws a 40 x 40 add-object icon: a rounded screen outline above a stand line, then, if the field
 * type registry knows the type and offers a symbol painter, that painter draws into the screen
 * inset by 5 and 4 pixels. An unknown type, or one without a symbol, gives the empty screen.
 */
#include "controls/PaletteIcons.h"

#include <QPainter>
#include <QPixmap>

#include "fields/common/FieldType.h"
#include "fields/common/PaletteSymbols.h"

QIcon PaletteIcon(TQVMediaType type) {
  const QRectF screen(2, 5, 36, 28);
  QPixmap pixmap(40, 40);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(SymbolInk, 2));
  p.setBrush(SymbolScreen);
  p.drawRoundedRect(screen, 4, 4);
  p.drawLine(QPointF(15, 36), QPointF(25, 36));
  const TFieldType* described = TFieldTypes::Find(type);
  if (described && described->Offer.Symbol) {
    p.setPen(QPen(SymbolInk, 1.6));
    described->Offer.Symbol(p, screen.adjusted(5, 4, -5, -4));
  }
  return QIcon(pixmap);
}
