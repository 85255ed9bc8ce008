/*
 * Parses option strings by trimming them and matching them against whole-string patterns. Each
 * parser returns nothing on a mismatch.
 */
#include "common/OptionValues.h"

#include <QRegularExpression>

#include "common/ColorCodes.h"

std::optional<QSize> ParseSize(const QString& text) {
  // Five digits at most keeps toInt within int range. "0x10" matches the pattern but is rejected
  // at the size check. " 800x600 " parses to 800 by 600.
  static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,5})[xX](\d{1,5})$)"));
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  return size.width() >= 1 && size.height() >= 1 ? std::optional<QSize>(size) : std::nullopt;
}

std::optional<QPoint> ParsePoint(const QString& text) {
  // A minus sign is allowed, as in "-5,10", but no spaces may surround the comma, so "5, 10"
  // fails.
  static const QRegularExpression pattern(QStringLiteral(R"(^(-?\d{1,5}),(-?\d{1,5})$)"));
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

std::optional<int> ParseColor(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(R"(^#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$)"));
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  // The three hex pairs are passed to RgbColor as its first, second and third arguments, in that
  // order.
  return int(RgbColor(match.captured(1).toInt(nullptr, 16), match.captured(2).toInt(nullptr, 16),
                      match.captured(3).toInt(nullptr, 16)));
}

std::optional<int> ParseNumber(const QString& text) {
  bool ok = false;
  // toInt fails on empty text, on non-digits and on values beyond int range.
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}
