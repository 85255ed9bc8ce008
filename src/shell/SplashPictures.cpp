/*
 * Draws the splash monitor and the banner on transparent pixmaps of any requested size. Every
 * coordinate is a fraction of that size, so the pictures scale with it. Parts left unpainted stay
 * transparent and show the background of the label or widget behind them.
 */
#include "shell/SplashPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor navy(0x10, 0x2A, 0x5C);
const QColor accent(0xF2, 0x8C, 0x28);

// Filled explicitly so the pixmap starts see-through instead of with undefined content.
QPixmap transparentPixmap(const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}
}  // namespace

QPixmap MonitorPicture(const QSize& size) {
  QPixmap pixmap = transparentPixmap(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  // The bezel takes the top 74% of the height (a 4% margin plus 70%). The stand below takes 12%
  // for the neck and 6% for the foot, ending at 92%. For 200 x 188 the bezel is 184 x 131.6 from
  // (8, 7.52).
  const QRectF bezel(0.04 * w, 0.04 * h, 0.92 * w, 0.70 * h);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2B, 0x2F, 0x36));
  p.drawRoundedRect(bezel, 0.04 * w, 0.04 * w);

  // The screen shows three frames, as a signage layout would.
  const QRectF screen = bezel.adjusted(0.04 * w, 0.05 * h, -0.04 * w, -0.05 * h);
  // The screen sits 4% of the width and 5% of the height inside the bezel, shaded from light at
  // the top to dark at the bottom.
  QLinearGradient sky(screen.topLeft(), screen.bottomLeft());
  sky.setColorAt(0, QColor(0x5E, 0xA8, 0xF0));
  sky.setColorAt(1, QColor(0x1C, 0x5D, 0xB0));
  p.setBrush(sky);
  p.drawRect(screen);
  p.setBrush(QColor(255, 255, 255, 210));
  p.drawRect(QRectF(screen.left() + 0.06 * screen.width(), screen.top() + 0.1 * screen.height(),
                    0.55 * screen.width(), 0.55 * screen.height()));
  p.setBrush(accent);
  p.drawRect(QRectF(screen.left() + 0.66 * screen.width(), screen.top() + 0.1 * screen.height(),
                    0.28 * screen.width(), 0.55 * screen.height()));
  p.setBrush(QColor(0x10, 0x2A, 0x5C, 200));
  p.drawRect(QRectF(screen.left(), screen.top() + 0.78 * screen.height(), screen.width(), 0.14 * screen.height()));

  // Stand.
  p.setBrush(QColor(0x44, 0x4A, 0x55));
  QPainterPath neck;
  neck.addRect(QRectF(0.45 * w, bezel.bottom(), 0.10 * w, 0.12 * h));
  p.drawPath(neck);
  p.drawRoundedRect(QRectF(0.30 * w, bezel.bottom() + 0.12 * h, 0.40 * w, 0.06 * h), 0.02 * w, 0.02 * w);
  return pixmap;
}

QPixmap BannerPicture(const QSize& size) {
  QPixmap pixmap = transparentPixmap(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal h = size.height();

  // A "Q" mark: a ring with an accent tail.
  const QRectF ring(0.14 * h, 0.14 * h, 0.7 * h, 0.7 * h);
  // Banner sizes follow only the height: for 60 px the ring box spans 8.4 to 50.4 with an 8.4 px
  // stroke, and the name starts at 63 px in a 37 px font.
  p.setPen(QPen(navy, 0.14 * h));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(ring);
  p.setPen(QPen(accent, 0.14 * h, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(ring.center().x() + 0.12 * h, ring.center().y() + 0.12 * h),
             QPointF(ring.right() + 0.04 * h, ring.bottom() + 0.04 * h));

  QFont font(QStringLiteral("Tahoma"));
  font.setBold(true);
  font.setPixelSize(qRound(0.62 * h));
  p.setFont(font);
  p.setPen(navy);
  // The name takes the width right of the mark, vertically centred.
  p.drawText(QRectF(1.05 * h, 0, size.width() - 1.05 * h, h), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Quorvan"));
  return pixmap;
}
