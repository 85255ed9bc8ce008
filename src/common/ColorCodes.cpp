/*
 * Converts the program's colour values, with red in the low byte, then green, then blue, to and
 * from QColor and hex text. clNone maps to an invalid QColor or to empty text, and back.
 */
#include "common/ColorCodes.h"

namespace {
// Prints red first although it is the lowest byte, so 0x996633 becomes 336699, in upper case.
QString hexDigits(TColor color) {
  return QStringLiteral("%1%2%3")
      .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}
}  // namespace

TColor RgbColor(int red, int green, int blue) {
  return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}

QColor ToQColor(TColor color) {
  if (color == clNone) return QColor();
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) {
  // Alpha is dropped; only red, green and blue are kept.
  if (!color.isValid()) return clNone;
  return RgbColor(color.red(), color.green(), color.blue());
}

QString ColorToHex0x(TColor color) {
  return color == clNone ? QString() : QStringLiteral("0x") + hexDigits(color);
}

QString ColorToHtml(TColor color) {
  return color == clNone ? QString() : QLatin1Char('#') + hexDigits(color);
}

// Only text of length 8 or 10 with a 0x prefix is read. The text carries red in its high byte, so
// 0x336699 gives red 0x33 and the stored value 0x996633.
TColor HexToColor(const QString& text) {
  QString digits;
  if (text.size() == 8 && text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
    digits = text.mid(2);
  else if (text.size() == 10 && text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
    digits = text.mid(4);
  else
    return clNone;
  bool ok = false;
  const uint rgb = digits.toUInt(&ok, 16);
  if (!ok) return clNone;
  return RgbColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}
