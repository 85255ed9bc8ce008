/*
 * Draws a fixed-height bar of PanelCount panels side by side. The setters store widths or texts
 * and ask for a repaint, and paintEvent lays the panels out from the left.
 */
#include "shell/StatusPanels.h"

#include <QPainter>

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {
  setFixedHeight(22);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(10);
  setFont(f);
}

void StatusPanels::SetPanelWidths(const QList<int>& widths) {
  FWidths = widths;
  update();
}

void StatusPanels::SetPanelText(int index, const QString& text) {
  if (index < 0 || index >= PanelCount || FTexts[index] == text) return;
  FTexts[index] = text;
  update();
}

void StatusPanels::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  int left = 0;
  for (int i = 0; i < PanelCount; ++i) {
    // Only the last panel grows. With the default widths in an 800-pixel bar, left reaches 690, so
    // that panel gets max(38, 110) = 110; a missing width reads as 0.
    const int width = i == PanelCount - 1 ? std::max(FWidths.value(i), this->width() - left) : FWidths.value(i);
    const QRect panel(left, 0, width, height());
    p.setPen(palette().mid().color());
    p.drawLine(panel.topRight(), panel.bottomRight());
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(panel.adjusted(3, 3, -3, 0), Qt::AlignLeft | Qt::AlignTop, FTexts[i]);
    left += width;
  }
}
