/*
 * Paints every icon with QPainter on a fresh transparent pixmap, mostly 20 x 20 from canvas(), in
 * one shared ink colour. Nothing is cached: each call paints anew. FrameAlignIcon and
 * DistributeIcon describe only the horizontal layout and let drawTurned rotate it for the vertical
 * variants.
 */
#include "controls/SymbolIcons.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace {

// Edge length of the small icons; canvas() and the centring arithmetic below use it.
constexpr int side = 20;
const QColor ink(0x10, 0x2A, 0x5C);

QPixmap canvas() {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

namespace {

// A box with an arrow leaving it upwards (export) or coming down into it.
void drawTransfer(QPainter& p, bool out) {
  p.setPen(QPen(ink, 1.6));
  // The box is open at the top between x 6 and 14, leaving room for the arrow.
  p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(3, 9), QPointF(3, 17), QPointF(17, 17), QPointF(17, 9), QPointF(14, 9)}));
  p.setPen(QPen(QColor(0x1E, 0x7B, 0x34), 2));
  const QPointF top(10, 2), bottom(10, 13);
  p.drawLine(top, bottom);
  // The head sits at the top end for export and the bottom end for import; back flips the barbs so
  // they always point away from the tip, +4 below an upward tip, -4 above a downward one.
  const QPointF tip = out ? top : bottom;
  const double back = out ? 4 : -4;
  p.drawLine(tip, tip + QPointF(-3.5, back));
  p.drawLine(tip, tip + QPointF(3.5, back));
}

}  // namespace

QIcon MenuIcon(TMenuSymbol symbol) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A value not handled here leaves the icon blank.
  switch (symbol) {
    case TMenuSymbol::Edit:  // a pencil
      p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(16, 4), QPointF(6, 14));
      p.setPen(QPen(ink, 1.5));
      p.drawLine(QPointF(6, 14), QPointF(3, 17));
      break;
    case TMenuSymbol::Duplicate:  // two sheets
      p.setPen(QPen(ink, 1.5));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 2.5, 10, 12));
      p.drawRect(QRectF(7.5, 5.5, 10, 12));
      break;
    case TMenuSymbol::Export:
    case TMenuSymbol::Import:
      drawTransfer(p, symbol == TMenuSymbol::Export);
      break;
    case TMenuSymbol::Remove:  // a red cross
      p.setPen(QPen(QColor(0xC0, 0x1C, 0x28), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 5), QPointF(15, 15));
      p.drawLine(QPointF(15, 5), QPointF(5, 15));
      break;
    case TMenuSymbol::New:  // a green plus
      p.setPen(QPen(QColor(0x1E, 0x7B, 0x34), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(10, 4), QPointF(10, 16));
      p.drawLine(QPointF(4, 10), QPointF(16, 10));
      break;
    case TMenuSymbol::Cancel:  // a struck-through circle
      p.setPen(QPen(Qt::gray, 2));
      p.drawEllipse(QPointF(10, 10), 7, 7);
      p.drawLine(QPointF(5, 15), QPointF(15, 5));
      break;
  }
  return QIcon(pixmap);
}

QIcon HorizontalAlignIcon(int alignment) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  p.setPen(QPen(ink, 2));
  // Ragged line lengths for the left, centre and right pictures; justified draws all four at 16.
  const int widths[] = {16, 10, 14, 8};
  for (int i = 0; i < 4; ++i) {
    const int y = 3 + i * 4;
    const int w = alignment == 3 ? 16 : widths[i];
    // Example: right, width 10, gives x 8, a line from 8 to 18; centre, width 10, gives x 5. Any
    // value other than 0, 2 or 3 centres.
    const int x = alignment == 0 || alignment == 3 ? 2 : alignment == 2 ? 18 - w : (side - w) / 2;
    p.drawLine(x, y, x + w, y);
  }
  return QIcon(pixmap);
}

QIcon VerticalAlignIcon(int alignment) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::gray, 1));
  p.drawRect(1, 1, side - 3, side - 3);
  p.setPen(QPen(ink, 2));
  // The two bars start at y 4 for 0, 12 for 2, and 8 for any other value.
  const int top = alignment == 0 ? 4 : alignment == 2 ? 12 : 8;
  p.drawLine(5, top, 15, top);
  p.drawLine(5, top + 4, 15, top + 4);
  return QIcon(pixmap);
}

QIcon LockIcon(bool locked) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 2));
  p.setBrush(Qt::NoBrush);
  // The shackle: closed over the body, or swung open to the right.
  p.drawArc(QRectF(locked ? 5 : 9, 2, 10, 12), 0, 180 * 16);
  p.drawLine(QPointF(locked ? 5 : 9, 8), QPointF(locked ? 5 : 9, 10));
  p.drawLine(QPointF(locked ? 15 : 19, 8), QPointF(locked ? 15 : 19, locked ? 10 : 8));
  p.setBrush(ink);
  // The filled body is drawn last so it covers the legs' lower ends.
  p.drawRoundedRect(QRectF(3, 9, 14, 9), 2, 2);
  return QIcon(pixmap);
}

QPixmap ContentKindPicture(int kind) {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Kind 2 is the feed and 1 the envelope; any other value, 0 included, draws the text band.
  if (kind == 2) {
    // The usual feed symbol: a dot and two arcs on an orange square.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0x8C, 0x28));
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14, 34), 4.5, 4.5);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Both arcs are centred on the dot at (14, 34), with radii 20 and 32, and span the quarter
    // from 0 to 90 degrees, i.e. up and to the right.
    p.drawArc(QRectF(-6, 14, 40, 40), 0, 90 * 16);
    p.drawArc(QRectF(-18, 2, 64, 64), 0, 90 * 16);
    return pixmap;
  }
  p.setPen(QPen(ink, 2));
  p.setBrush(Qt::white);
  if (kind == 1) {
    // An envelope.
    p.drawRect(QRectF(4, 12, 40, 26));
    p.drawPolyline(QPolygonF({QPointF(4, 12), QPointF(24, 28), QPointF(44, 12)}));
    return pixmap;
  }
  // A band of running text.
  p.drawRect(QRectF(2, 14, 44, 20));
  QFont font = p.font();
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(2, 14, 44, 20), Qt::AlignCenter, QStringLiteral("ABC"));
  return pixmap;
}

QPixmap SpeakerPicture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(9, 12), QPointF(17, 5), QPointF(17, 27), QPointF(9, 20), QPointF(3, 20)}));
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Two sound waves, each spanning -50 to +50 degrees to the right of the cone.
  p.drawArc(QRectF(12, 10, 10, 12), -50 * 16, 100 * 16);
  p.drawArc(QRectF(12, 5, 17, 22), -50 * 16, 100 * 16);
  return pixmap;
}

namespace {

const QColor boxFill(0xB8, 0xCF, 0xEA);

// Draws in the horizontal layout; `across` false turns it on its side.
void drawTurned(QPainter& p, bool across, const std::function<void(QPainter&)>& draw) {
  // Translating by side, then rotating 90 degrees, maps a point (x, y) to (side - y, x), so a
  // vertical line at x turns into a horizontal line at y = x.
  if (!across) {
    p.translate(side, 0);
    p.rotate(90);
  }
  draw(p);
}

}  // namespace

QIcon FrameAlignIcon(int alignment) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  const bool across = alignment < 3;
  // Example: alignment 3 gives across false and edge 0; the guide at x 2 becomes a horizontal line
  // at y 2, the top edge.
  const int edge = alignment % 3;  // start, centre, end
  drawTurned(p, across, [edge](QPainter& q) {
    q.setPen(QPen(ink, 1));
    q.setBrush(boxFill);
    for (const auto& [top, length] : {std::pair(3, 14), std::pair(11, 8)}) {
      // Example: edge 2 with the 8-long box gives left 9, ending at 17 beside the guide at 18.
      const int left = edge == 0 ? 3 : edge == 2 ? 17 - length : (side - length) / 2;
      q.drawRect(left, top, length, 5);
    }
    q.setPen(QPen(ink, 2));
    const int x = edge == 0 ? 2 : edge == 2 ? 18 : side / 2;
    q.drawLine(x, 1, x, side - 1);
  });
  return QIcon(pixmap);
}

QIcon DistributeIcon(bool across) {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  drawTurned(p, across, [](QPainter& q) {
    q.setPen(QPen(ink, 1));
    q.setBrush(boxFill);
    // Three equal bars, 4 wide and 6 apart.
    for (const int left : {2, 8, 14}) q.drawRect(left, 4, 4, 12);
  });
  return QIcon(pixmap);
}

QIcon SnapIcon() {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  p.setPen(QPen(ink, 1));
  p.setBrush(boxFill);
  p.drawRect(2, 3, 7, 7);
  p.drawRect(10, 9, 7, 8);
  // A coloured guide at x 10, where the first box's right edge (2 to 9) meets the second box's
  // left edge.
  p.setPen(QPen(QColor(230, 0, 126), 1));
  p.drawLine(10, 0, 10, side);
  return QIcon(pixmap);
}

QIcon GridIcon() {
  QPixmap pixmap = canvas();
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::gray, 1));
  // Grid lines at 2, 7, 12 and 17 in both directions.
  for (int at = 2; at < side; at += 5) {
    p.drawLine(at, 2, at, side - 3);
    p.drawLine(2, at, side - 3, at);
  }
  return QIcon(pixmap);
}
