#include "controls/PaletteIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor ink(0x10, 0x2A, 0x5C);
const QColor screenColor(0xBF, 0xDF, 0xFF);
const QRectF screen(2, 5, 36, 28);

void drawPicture(QPainter& p, const QRectF& r) {
  p.setBrush(QColor(0x3C, 0x8C, 0x3C));
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4);
  hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7);
  hills.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.5);
  hills.lineTo(r.right(), r.bottom());
  hills.closeSubpath();
  p.drawPath(hills);
  p.setBrush(QColor(0xF2, 0xB7, 0x05));
  p.drawEllipse(QPointF(r.right() - r.width() * 0.22, r.top() + r.height() * 0.25), 2.5, 2.5);
}

void drawPlay(QPainter& p, const QPointF& centre, double size, const QColor& color) {
  QPainterPath triangle;
  triangle.moveTo(centre + QPointF(-size / 2, -size * 0.6));
  triangle.lineTo(centre + QPointF(size * 0.6, 0));
  triangle.lineTo(centre + QPointF(-size / 2, size * 0.6));
  triangle.closeSubpath();
  p.fillPath(triangle, color);
}

void drawSymbol(QPainter& p, TQVMediaType type) {
  const QRectF in = screen.adjusted(5, 4, -5, -4);
  p.setPen(QPen(ink, 1.6));
  switch (type) {
    case TQVMediaType::qvmtTextField:
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(in.left(), in.top() + 3 + i * 5), QPointF(in.right() - (i % 2) * 6, in.top() + 3 + i * 5));
      break;
    case TQVMediaType::qvmtTicker:
      p.drawLine(QPointF(in.left(), in.bottom() - 3), QPointF(in.right(), in.bottom() - 3));
      p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right() - 6, in.center().y()));
      drawPlay(p, QPointF(in.right() - 3, in.center().y()), 7, ink);
      break;
    case TQVMediaType::qvmtQrCode:
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
          if ((x * 7 + y * 3 + x * y) % 3 != 1 || (x + y) % 4 == 0) p.fillRect(QRectF(13 + x * 3, 9 + y * 3, 3, 3), ink);
      break;
    case TQVMediaType::qvmtSingleDoc:
      drawPicture(p, in);
      break;
    case TQVMediaType::qvmtVideo:
      drawPlay(p, in.center(), 11, ink);
      break;
    case TQVMediaType::qvmtVidColl:
      // Clips one after another: a strip of frames with the play mark.
      p.setBrush(Qt::NoBrush);
      p.drawRect(in.adjusted(0, 3, 0, -3));
      for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(in.left() + i * in.width() / 3, in.top() + 3), QPointF(in.left() + i * in.width() / 3, in.bottom() - 3));
      drawPlay(p, in.center(), 6, ink);
      break;
    case TQVMediaType::qvmtYouTube:
      p.setBrush(QColor(0xE0, 0x20, 0x20));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(in.adjusted(1, 1, -1, -1), 4, 4);
      drawPlay(p, in.center(), 8, Qt::white);
      break;
    case TQVMediaType::qvmtHtml:
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(in.center(), 8, 8);
      p.drawEllipse(in.center(), 3.5, 8);
      p.drawLine(QPointF(in.center().x() - 8, in.center().y()), QPointF(in.center().x() + 8, in.center().y()));
      break;
    case TQVMediaType::qvmtSound:
      p.setBrush(ink);
      p.drawEllipse(QPointF(in.center().x() - 3, in.bottom() - 3), 3, 2.5);
      p.drawLine(QPointF(in.center().x(), in.bottom() - 3), QPointF(in.center().x(), in.top() + 1));
      p.drawLine(QPointF(in.center().x(), in.top() + 1), QPointF(in.center().x() + 6, in.top() + 4));
      break;
    case TQVMediaType::qvmtCompofield:
      p.setBrush(Qt::NoBrush);
      p.drawRect(in);
      p.drawLine(QPointF(in.center().x(), in.top()), QPointF(in.center().x(), in.bottom()));
      p.drawLine(QPointF(in.center().x(), in.center().y()), QPointF(in.right(), in.center().y()));
      break;
    case TQVMediaType::qvmtSlideShow:
    case TQVMediaType::qvmtSlideShowEx: {
      p.setBrush(screenColor.lighter(110));
      p.drawRect(in.adjusted(5, -1, 1, -7));
      const QRectF front = in.adjusted(0, 5, -6, 0);
      p.drawRect(front);
      if (type == TQVMediaType::qvmtSlideShow) {
        p.setPen(Qt::NoPen);
        drawPicture(p, front.adjusted(1, 1, -1, -1));
      } else {
        p.drawLine(QPointF(front.left() + 3, front.center().y()), QPointF(front.right() - 3, front.center().y()));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

QIcon PaletteIcon(TQVMediaType type) {
  QPixmap pixmap(40, 40);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 2));
  p.setBrush(screenColor);
  p.drawRoundedRect(screen, 4, 4);
  p.drawLine(QPointF(15, 36), QPointF(25, 36));
  drawSymbol(p, type);
  return QIcon(pixmap);
}
