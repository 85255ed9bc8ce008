/*
 * Draws the main window's top strip: a horizontal gradient from dark to lighter blue, a bold white
 * title at the left, a banner picture on a light rounded plate, and three round white symbol
 * buttons at the right. The constructor only creates the children. Their places depend on the
 * band's width, so resizeEvent calls LayoutButtons. LayoutButtons places the buttons from the
 * right edge inward, then puts the logo left of whichever of help or info is the leftmost visible
 * button.
 */
#include "shell/HeaderBand.h"

#include "shell/SplashPictures.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace {
// Side of each square button and of the pixmap its icon is drawn on; the ring inset, the cross's
// end points and the font size are measured to fit inside it.
constexpr int buttonSize = 32;

// White line icons on the band: "?" for help, "i" for info, a cross for exit.
QIcon bandIcon(QChar symbol) {
  QPixmap pixmap(buttonSize, buttonSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2.5));
  p.setBrush(Qt::NoBrush);
  // The 3-pixel inset on every side keeps the 2.5-pixel pen of the ring inside the pixmap instead
  // of clipped at its edges.
  p.drawEllipse(QRectF(3, 3, buttonSize - 6, buttonSize - 6));
  // Only 'x' is drawn as two strokes; any other character is written as text, centred in the ring.
  if (symbol == u'x') {
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  } else {
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(17);
    p.setFont(font);
    p.drawText(QRect(0, 0, buttonSize, buttonSize), Qt::AlignCenter, QString(symbol));
  }
  return QIcon(pixmap);
}

QToolButton* bandButton(QWidget* parent, QChar symbol, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setIcon(bandIcon(symbol));
  button->setIconSize(QSize(buttonSize, buttonSize));
  button->setFixedSize(buttonSize, buttonSize);
  button->setToolTip(hint);
  button->setAccessibleName(hint);  // the symbol alone says nothing to a screen reader
  button->setCursor(Qt::PointingHandCursor);
  // White symbols: the hover shows as a light veil, never as a white face.
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                       "QToolButton:hover { background: rgba(255, 255, 255, 60); border-radius: 16px; }"
                                       "QToolButton:pressed { background: rgba(255, 255, 255, 110); border-radius: 16px; }"));
  return button;
}
}  // namespace

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent) {
  setFixedHeight(BandHeight);

  TopHeader = new QLabel(this);
  QFont font(QStringLiteral("Tahoma"));
  font.setBold(true);
  font.setPixelSize(20);
  TopHeader->setFont(font);
  TopHeader->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  TopHeader->setGeometry(24, 0, 420, BandHeight);

  TopLogo = new QLabel(this);
  TopLogo->setPixmap(BannerPicture(QSize(190, 44)));
  TopLogo->setFixedSize(190, 44);
  TopLogo->setStyleSheet(QStringLiteral("background: rgba(255,255,255,225); border-radius: 6px;"));

  btnHelp = bandButton(this, u'?', QStringLiteral("Hilfe"));
  btnInfo = bandButton(this, u'i', QStringLiteral("Info über Quorvan"));
  btnExit = bandButton(this, u'x', QStringLiteral("Programm beenden"));
}

void HeaderBand::LayoutButtons() {
  // With the fixed band height this is (75 - 32) / 2 = 21, so every button sits 21 pixels below
  // the top.
  const int top = (height() - buttonSize) / 2;
  btnExit->move(width() - 25 - buttonSize, top);
  btnInfo->move(btnExit->x() - 15 - buttonSize, top);
  btnHelp->move(btnInfo->x() - 15 - buttonSize, top);
  // When help is hidden the logo moves up to the info button, keeping a 30-pixel gap either way.
  // At width 1000: exit at 943, info at 896, help at 849, logo right edge at 819, logo x at 629.
  const int logoRight = (btnHelp->isVisible() ? btnHelp->x() : btnInfo->x()) - 30;
  TopLogo->move(logoRight - TopLogo->width(), (height() - TopLogo->height()) / 2);
}

void HeaderBand::resizeEvent(QResizeEvent*) { LayoutButtons(); }

void HeaderBand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient band(0, 0, width(), 0);
  band.setColorAt(0, QColor(0x10, 0x2A, 0x5C));
  band.setColorAt(1, QColor(0x2F, 0x7B, 0xD6));
  p.fillRect(rect(), band);
}
