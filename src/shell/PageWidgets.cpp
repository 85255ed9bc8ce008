/*
 * Builds the shared labels of the settings pages: a bold title bar in black on light grey, and a
 * fixed-width, word-wrapped explanatory text. PlaceTextLabel then moves such a label and refits
 * its height to the wrapped text at a given width.
 */
#include "shell/PageWidgets.h"

#include <QLabel>

QLabel* NewTitleLabel(const QString& text, QWidget* parent, int pixelSize) {
  auto* label = new QLabel(text, parent);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  label->setFont(font);
  label->setAutoFillBackground(true);
  label->setStyleSheet(QStringLiteral("QLabel { color: black; background-color: #DFDFDF; }"));
  return label;
}

QLabel* NewTextLabel(const QString& text, QWidget* parent, int width) {
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  auto* label = new QLabel(shown, parent);
  label->setWordWrap(true);
  label->setFixedWidth(width);
  label->adjustSize();
  return label;
}

void PlaceTextLabel(QLabel* label, int left, int top, int width) {
  label->setFixedWidth(width);
  label->setFixedHeight(label->heightForWidth(width));
  label->move(left, top);
}
