/*
 * Escapes text for a page's double-quoted script strings and attributes. ScriptString escapes
 * quotes, backslashes and line breaks, then hands the result to ScriptSafe.
 */
#include "fields/common/PageEscapes.h"

#include "common/TextFile.h"

namespace {

// A character counts as present when it encodes to one byte and decodes back to itself; ASCII
// always passes.
bool inCodePage(QChar c) {
  if (c.unicode() < 0x80) return true;
  const QString one(c);
  const QByteArray encoded = ToAnsi(one);
  return encoded.size() == 1 && FromAnsi(encoded) == one;
}

}  // namespace

QString ScriptSafe(const QString& escaped) {
  QString safe;
  safe.reserve(escaped.size());
  for (const QChar c : escaped) {
    // Escaping '<' keeps a "</script>" inside a string from ending the script.
    if (c == QLatin1Char('<'))
      safe += QLatin1String("\\x3c");
    else if (inCodePage(c) && c != QChar(0x2028) && c != QChar(0x2029))
      safe += c;
    else
      safe += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  return safe;
}

QString ScriptString(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': escaped += QLatin1String("\\\\"); break;
      case '"': escaped += QLatin1String("\\\""); break;
      case '\'': escaped += QLatin1String("\\'"); break;
      case '\r': escaped += QLatin1String("\\r"); break;
      case '\n': escaped += QLatin1String("\\n"); break;
      default: escaped += c;
    }
  }
  // The order matters: escaping after ScriptSafe would double the backslash of its \x3c.
  return ScriptSafe(escaped);
}

QString AttributeValue(const QString& text) { return text.toHtmlEscaped(); }
