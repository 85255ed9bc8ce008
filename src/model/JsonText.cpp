#include "model/JsonText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

void AppendJsonString(QString& out, const QString& value) {
  static const char hex[] = "0123456789ABCDEF";
  out += QLatin1Char('"');
  for (const QChar ch : value) {
    const char16_t c = ch.unicode();
    switch (c) {
      case u'"': out += QLatin1String("\\\""); break;
      case u'\\': out += QLatin1String("\\\\"); break;
      case u'/': out += QLatin1String("\\/"); break;
      case u'\b': out += QLatin1String("\\b"); break;
      case u'\t': out += QLatin1String("\\t"); break;
      case u'\n': out += QLatin1String("\\n"); break;
      case u'\f': out += QLatin1String("\\f"); break;
      case u'\r': out += QLatin1String("\\r"); break;
      default:
        if (c < 32 || c > 127) {
          out += QLatin1String("\\u");
          out += QLatin1Char(hex[(c >> 12) & 0xF]);
          out += QLatin1Char(hex[(c >> 8) & 0xF]);
          out += QLatin1Char(hex[(c >> 4) & 0xF]);
          out += QLatin1Char(hex[c & 0xF]);
        } else {
          out += ch;
        }
    }
  }
  out += QLatin1Char('"');
}

QString JsonReal(double value) {
  if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
  // Digits and exponent of the value rounded to 15 significant digits.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  const char* p = buf;
  QString sign;
  if (*p == '-') {
    sign = QStringLiteral("-");
    ++p;
  }
  QString digits;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += QLatin1Char(*p);
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);

  const bool fixed = exponent < 15 && std::fabs(value) >= 0.00001;
  if (!fixed) {
    QString mantissa = digits.left(1);
    if (digits.size() > 1) mantissa += QLatin1Char('.') + digits.mid(1);
    return sign + mantissa + QLatin1Char('E') + QString::number(exponent);
  }
  if (exponent < 0) return sign + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
  if (digits.size() <= exponent + 1) return sign + digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
  return sign + digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
}
