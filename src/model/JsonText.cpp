/*
 * Turns values into JSON text: a string becomes a quoted literal of ASCII only, and a double
 * becomes the shortest decimal text of its value rounded to 15 significant digits, written plainly
 * or in E notation at the extremes.
 */
#include "model/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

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
  // Negative zero compares equal to zero, so it also gives "0", as do infinities and NaN.
  if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
  // Digits and exponent of the value rounded to 15 significant digits
  // (to_chars gives the bytes of printf's "%.14e", much faster).
  char buf[40];
  const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14);
  *end.ptr = '\0';  // the exponent is read up to here
  const std::string_view text(buf, std::size_t(end.ptr - buf));
  const bool negative = text.front() == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  const int exponent = std::atoi(text.data() + e + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  const int count = int(digits.size());
  // E form from 1e15 up and below 1e-5: 1e20 gives digits "1" and exponent 20, so "1E20".
  if (exponent >= 15 || std::fabs(value) < 0.00001) {
    out += digits.substr(0, 1);
    if (count > 1) out += '.' + digits.substr(1);
    out += 'E' + std::to_string(exponent);
  } else if (exponent < 0) {
    // 0.001: digits "1", exponent -3, so "0." plus two zeros plus "1".
    out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    // 1500: digits "15" once the trailing zeros are gone, exponent 3, so two zeros are put back:
    // "1500".
    out += digits + std::string(std::size_t(exponent + 1 - count), '0');
  } else {
    // 1234.5: digits "12345", exponent 3, so the point goes after four digits.
    out += digits.substr(0, std::size_t(exponent + 1)) + '.' + digits.substr(std::size_t(exponent + 1));
  }
  return QString::fromLatin1(out.data(), qsizetype(out.size()));
}
