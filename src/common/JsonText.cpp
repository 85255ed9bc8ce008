#include "common/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Whether a character cannot stand in the text as it is.
bool needsEscape(char16_t c) { return c < 32 || c > 127 || c == u'"' || c == u'\\' || c == u'/'; }

void appendEscape(QString& out, char16_t c) {
  static const char hex[] = "0123456789ABCDEF";
  switch (c) {
    case u'"': out += QLatin1String("\\\""); return;
    case u'\\': out += QLatin1String("\\\\"); return;
    case u'/': out += QLatin1String("\\/"); return;
    case u'\b': out += QLatin1String("\\b"); return;
    case u'\t': out += QLatin1String("\\t"); return;
    case u'\n': out += QLatin1String("\\n"); return;
    case u'\f': out += QLatin1String("\\f"); return;
    case u'\r': out += QLatin1String("\\r"); return;
    default: {
      const char code[] = {'\\', 'u', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
      out += QLatin1String(code, 6);
    }
  }
}

// Writes `value` in the lists' notation into `buf`; returns its length.
std::size_t formatReal(double value, char* buf) {
  if (value == 0 || !std::isfinite(value)) {
    buf[0] = '0';
    return 1;
  }
  // Whole numbers below 10^15 are their own 15 significant digits.
  if (std::fabs(value) < 1e15 && value == std::trunc(value))
    return std::size_t(std::to_chars(buf, buf + 32, static_cast<long long>(value)).ptr - buf);
  // Digits and exponent of the value rounded to 15 significant digits
  // (to_chars gives the bytes of printf's "%.14e", much faster).
  char sci[40];
  const char* end = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14).ptr;
  char digits[16];
  int count = 0;
  const char* p = sci;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  while (count > 1 && digits[count - 1] == '0') --count;

  char* out = buf;
  if (value < 0) *out++ = '-';
  const auto put = [&out](const char* from, int n) {
    std::memcpy(out, from, std::size_t(n));
    out += n;
  };
  if (exponent >= 15 || std::fabs(value) < 0.00001) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      put(digits + 1, count - 1);
    }
    *out++ = 'E';
    out = std::to_chars(out, out + 8, exponent).ptr;
  } else if (exponent < 0) {
    put("0.", 2);
    out = std::fill_n(out, -exponent - 1, '0');
    put(digits, count);
  } else if (count <= exponent + 1) {
    put(digits, count);
    out = std::fill_n(out, exponent + 1 - count, '0');
  } else {
    put(digits, exponent + 1);
    *out++ = '.';
    put(digits + exponent + 1, count - exponent - 1);
  }
  return std::size_t(out - buf);
}

}  // namespace

void AppendJsonString(QString& out, QStringView value) {
  out += QLatin1Char('"');
  // Runs that need no escape go over as they are.
  qsizetype run = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const char16_t c = value[i].unicode();
    if (!needsEscape(c)) continue;
    out += value.mid(run, i - run);
    appendEscape(out, c);
    run = i + 1;
  }
  out += value.mid(run);
  out += QLatin1Char('"');
}

void AppendJsonReal(QString& out, double value) {
  char buf[48];
  out += QLatin1String(buf, qsizetype(formatReal(value, buf)));
}
