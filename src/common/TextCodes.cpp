/*
 * Small text helpers: line-break conversions, a control-character test, percent-encoding over
 * Windows-1252 bytes through ToAnsi and FromAnsi, the self-inverse password scrambler, and
 * splitting relative paths at '\' or '/'. The URL encoder and decoder work on one character or one
 * escape at a time, and characters that have no single byte pass through unchanged.
 */
#include "common/TextCodes.h"

#include <algorithm>

#include "common/TextFile.h"

namespace {

bool keptByUrlEncode(char c) {
  // Subtracting 32 upper-cases ASCII letters only; every other byte, including bytes above 127, is
  // left for the punctuation list.
  const char u = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
  return QByteArrayView("$-_@.&+!*\"'(),;/#?:").contains(c);
}

int hexValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  return -1;
}

qsizetype firstSeparator(const QString& path) {
  const qsizetype back = path.indexOf(QLatin1Char('\\'));
  const qsizetype slash = path.indexOf(QLatin1Char('/'));
  if (back < 0) return slash;
  if (slash < 0) return back;
  return std::min(back, slash);
}

}  // namespace

QString DisplayLineBreaks(QString text) {
  // CR LF is replaced first, so "a\r\nb" gets one LF rather than two.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Normalizing first keeps an existing CR LF from turning into CR CR LF.
QString CrLfLineBreaks(const QString& text) { return DisplayLineBreaks(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")); }

QString SlashPath(const QString& text) {
  QString result = text;
  return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A character that the code page lacks has no byte to encode: it stays as
// it is (the lists store it as \uXXXX), so no name loses a character.
bool HasControlCharacter(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

QString UrlEncodeAnsi(const QString& text) {
  static const char hex[] = "0123456789ABCDEF";
  QString out;
  for (const uint codePoint : text.toUcs4()) {
    const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
    const QByteArray bytes = ToAnsi(ch);
    // Only a character that encodes to exactly one byte and decodes back to itself is escaped; '€'
    // becomes 0x80 and is escaped, while 'α' has no byte and is copied as it is.
    if (bytes.size() != 1 || FromAnsi(bytes) != ch) {
      out += ch;
      continue;
    }
    const char c = bytes[0];
    if (keptByUrlEncode(c)) {
      out += QLatin1Char(c);
    } else {
      const auto b = static_cast<unsigned char>(c);
      out += QLatin1Char('%');
      out += QLatin1Char(hex[b >> 4]);
      out += QLatin1Char(hex[b & 0xF]);
    }
  }
  return out;
}

QString UrlDecodeAnsi(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A '%' that is not followed by two hex digits is copied as an ordinary character.
    if (text[i] == u'%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // "%FC" gives the byte 0xFC, which decodes to "ü".
      out += FromAnsi(QByteArray(1, char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]))));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

QString ScramblePwd(const QString& text) {
  // Printable ASCII (32..126) is mapped by x -> (k - x) mod 95 with a key
  // that depends on the position; applying it twice gives x back.
  constexpr int first = 32, range = 95;
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const int c = out[i].unicode();
    if (c < first || c >= first + range) continue;
    // At position 0 the key is 61: 'A' (65) is 33 above 32, 61 - 33 = 28 gives '<' (60), and '<'
    // maps back to 33, which is 'A' again.
    const int key = int((i * 37 + 61) % range);
    // Adding range before the second modulo keeps the result within 0..94 when key minus offset is
    // negative.
    out[i] = QChar(first + ((key - (c - first)) % range + range) % range);
  }
  return out;
}

QString FirstPathPart(const QString& path) {
  const qsizetype at = firstSeparator(path);
  // "a\b/c" gives "a" here and "b/c" from RestPathPart.
  return at < 0 ? QString() : path.left(at);
}

QString RestPathPart(const QString& path) {
  const qsizetype at = firstSeparator(path);
  return at < 0 ? path : path.mid(at + 1);
}

// A path that ends in a separator yields an empty name.
QString LastPathPart(const QString& path) { return SlashPath(path).section(QLatin1Char('/'), -1); }
