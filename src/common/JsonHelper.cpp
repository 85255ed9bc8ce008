/*
 * Reads, checks, writes and reports the program's JSON records. ReadSource gets the text from a
 * string, a file or a page's embedded record. ParseObject turns that text into an object or a
 * German error. ReportParseFailure shows the error once per source and text and puts the text,
 * with its password masked, on the clipboard. WriteJsonFile skips rewriting an unchanged file, and
 * Format lays out a compact JSON string line by line.
 */
#include "common/JsonHelper.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include "common/TextFile.h"
#include "platform/UserPrompts.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

QString GermanParseError(const QJsonParseError& e) {
  QString what;
  switch (e.error) {
    case QJsonParseError::UnterminatedObject:
      what = QStringLiteral("Objekt nicht abgeschlossen");
      break;
    case QJsonParseError::MissingNameSeparator:
      what = QStringLiteral("Doppelpunkt fehlt");
      break;
    case QJsonParseError::UnterminatedArray:
      what = QStringLiteral("Array nicht abgeschlossen");
      break;
    case QJsonParseError::MissingValueSeparator:
      what = QStringLiteral("Komma fehlt");
      break;
    case QJsonParseError::IllegalValue:
      what = QStringLiteral("Ungültiger Wert");
      break;
    case QJsonParseError::TerminationByNumber:
      what = QStringLiteral("Eingabe endet mitten in einer Zahl");
      break;
    case QJsonParseError::IllegalNumber:
      what = QStringLiteral("Ungültige Zahl");
      break;
    case QJsonParseError::IllegalEscapeSequence:
      what = QStringLiteral("Ungültige Escape-Sequenz");
      break;
    case QJsonParseError::IllegalUTF8String:
      what = QStringLiteral("Ungültige Zeichenfolge");
      break;
    case QJsonParseError::UnterminatedString:
      what = QStringLiteral("Zeichenkette nicht abgeschlossen");
      break;
    case QJsonParseError::MissingObject:
      what = QStringLiteral("Objekt erwartet");
      break;
    case QJsonParseError::DeepNesting:
      what = QStringLiteral("Zu tief verschachtelt");
      break;
    case QJsonParseError::DocumentTooLarge:
      what = QStringLiteral("Dokument zu groß");
      break;
    case QJsonParseError::GarbageAtEnd:
      what = QStringLiteral("Überzählige Zeichen am Ende");
      break;
    default:
      what = QStringLiteral("Syntaxfehler");
      break;
  }
  // Gives, for example, "Komma fehlt an Position 17". The offset counts the UTF-8 bytes that
  // ParseObject hands to the parser, not characters.
  return QStringLiteral("%1 an Position %2").arg(what).arg(e.offset);
}

}  // namespace

// A password is masked up to its closing quote, or to the end of a text
// that breaks off inside it.
QString MaskSecrets(const QString& jsonText) {
  // Group 1 keeps the key, colon and opening quote; group 2 keeps the closing quote, or nothing at
  // the end of the text. Everything between becomes "***", so "ftpPwd": "a\"b" turns into
  // "ftpPwd": "***". Case is ignored, so "FTPPWD" is masked too.
  static const QRegularExpression password(QStringLiteral(R"re(("ftpPwd"\s*:\s*")(?:[^"\\]|\\.)*\\?("|$))re"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString masked = jsonText;
  masked.replace(password, QStringLiteral("\\1***\\2"));
  return masked;
}

QString TMyJSON::ExtractPageRecord(const QString& page) {
  // The record is written as the page's last line. Taking the last "}-->" and
  // the first "<!--{" on its line keeps a page readable even when the field's
  // own text contains those markers.
  const QString open = QStringLiteral("<!--{");
  const qsizetype q = page.lastIndexOf(QStringLiteral("}-->"));
  if (q < 0) return QString();
  const qsizetype lineStart = page.lastIndexOf(QLatin1Char('\n'), q) + 1;
  qsizetype p = page.indexOf(open, lineStart);
  // When the last line has no opening marker after its start, the first marker in the page is
  // used.
  if (p < 0 || p > q) p = page.indexOf(open);
  if (p < 0 || p > q) return QString();
  // "<!--" is four characters, so p + 4 is the '{' and q - p - 3 characters reach the '}'. For
  // "<!--{"a":1}-->", p is 0 and q is 10, giving the seven characters {"a":1}.
  return page.mid(p + 4, q - p - 3);
}

bool TMyJSON::ReadSource(const QString& source, int kind, bool reportReadError, QString& text) {
  text.clear();
  if (kind == jskText) {
    text = source;
    return true;
  }
  QString error;
  if (!ReadTextFile(source, text, &error)) {
    if (reportReadError)
      prompts().message(MsgType::Error, QStringLiteral("Achtung! NOEX"),
                        QStringLiteral("Fehler beim Laden der Datei ") + QFileInfo(source).fileName() +
                            QStringLiteral("\r\r(") + error + QLatin1Char(')'));
    text.clear();
    return false;
  }
  // A page without a record still answers true with empty text, which ParseObject then refuses as
  // "Leere Eingabe".
  if (kind == jskPage) text = ExtractPageRecord(text);
  return true;
}

std::optional<QJsonObject> TMyJSON::ParseObject(const QString& text, QString& error) {
  if (text.trimmed().isEmpty()) {
    error = QStringLiteral("Leere Eingabe");
    return std::nullopt;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    error = GermanParseError(parseError);
    return std::nullopt;
  }
  // Valid JSON that is not an object, such as "[1]" or "42", is refused here.
  if (!document.isObject()) {
    error = QStringLiteral("Der Eingabewert ist kein gültiges Objekt");
    return std::nullopt;
  }
  return document.object();
}

void TMyJSON::ReportParseFailure(const QString& source, int kind, const QString& text, const QString& typeName,
                                 const QString& error, bool tryVariant) {
  // A broken file is read again at every redraw of the canvas that shows
  // it: it is told once, until its text changes.
  static QSet<QString> told;
  // Text given directly is reported every time; only file and page sources are held back.
  if (kind != jskText) {
    // The zero characters keep the parts apart, so different sources and type names cannot run
    // together into the same key.
    const QString key = source + QChar(0) + typeName + QChar(0) + text;
    if (told.contains(key)) return;
    // Past 1000 entries the set starts over, so failures already told may be told again.
    if (told.size() > 1000) told.clear();
    told.insert(key);
  }
  prompts().setClipboard(text.isEmpty() ? QStringLiteral("[leerer String!]") : MaskSecrets(text));
  const QString title =
      QStringLiteral("JSON Parsing Error") + (tryVariant ? QStringLiteral(" EX!") : QStringLiteral(" NOEX"));
  const bool clipboard = prompts().hasClipboard();
  QString message;
  if (kind == jskText) {
    message = QStringLiteral(
                  "Der JSON-String \"%1\" enthält Syntax-Fehler und konnte nicht in ein Objekt "
                  "vom Typ \"%2\" eingelesen werden")
                  .arg(MaskSecrets(text.left(10)) + QStringLiteral("..."), typeName) +
              (clipboard ? QStringLiteral("\r(Der komplette String wurde in die Zwischenablage kopiert)") : QString());
  } else {
    message = QStringLiteral(
                  "Datei \"%1\" enthält JSON-Syntax-Fehler und konnte nicht in ein Objekt vom "
                  "Typ \"%2\" eingelesen werden.")
                  .arg(QFileInfo(source).fileName(), typeName) +
              (clipboard ? QStringLiteral(" Der verursachende String wurde in die Zwischenablage kopiert.\r")
                         : QStringLiteral("\r")) +
              QStringLiteral("\r(") + error + QLatin1Char(')');
  }
  prompts().message(MsgType::Error, title, message);
}

bool TMyJSON::FileHoldsJson(const QString& fileName, const QString& json) {
  const QByteArray bytes = (json + crlf).toLatin1();
  // A different size answers false without reading. A missing file has size 0, and a text ending
  // in CRLF is never that short.
  if (QFileInfo(fileName).size() != bytes.size()) return false;
  QFile existing(fileName);
  return existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes;
}

// A list that is saved again with the very same bytes is left alone: a
// frame move rewrites the older-format list with nothing changed in it.
bool TMyJSON::WriteJsonFile(const QString& fileName, const QString& json, QString* error,
                            std::optional<QFileDevice::Permissions> permissions, bool* written) {
  if (written) *written = false;
  // A requested mode forces the write, so the permissions reach even an unchanged file. A skipped
  // write leaves *written false.
  if (!permissions && FileHoldsJson(fileName, json)) return true;
  const bool ok = WriteFileAtomic(fileName, (json + crlf).toLatin1(), error, permissions);
  if (written) *written = ok;
  return ok;
}

QString TMyJSON::Format(const QString& jsonString) {
  QString out;
  QString indent;
  bool inString = false, escaped = false;
  bool afterComma = false, atLineStart = true, afterClose = false, afterOpen = false;
  // A single character pass with no parsing. Outside strings, each opening bracket starts an
  // indented block, each comma ends its line and each closing bracket stands on its own line.
  // {"a":1} becomes the lines "{", "  "a":1" and "}", each ending in CRLF.
  for (const QChar c : jsonString) {
    if (!inString && (c == u'{' || c == u'[')) {
      // After a comma the output ends in CRLF plus indent; removing them keeps a blank line from
      // coming before the bracket.
      if (afterComma) out.chop(indent.size() + 2);
      if (!atLineStart) out += crlf;
      if (afterOpen)
        out += c + crlf;
      else
        out += indent + c + crlf;
      indent += QStringLiteral("  ");
      out += indent;
      afterOpen = atLineStart = true;
      afterComma = afterClose = false;
    } else if (!inString && c == u',') {
      // Removes the CRLF behind a closing bracket so the comma joins it as "},".
      if (afterClose) out.chop(2);
      out += QLatin1Char(',') + crlf + indent;
      afterComma = true;
      atLineStart = afterClose = afterOpen = false;
    } else if (!inString && (c == u'}' || c == u']')) {
      indent.chop(2);
      if (!atLineStart) out += crlf;
      out += indent + c + crlf;
      afterClose = atLineStart = true;
      afterComma = afterOpen = false;
    } else {
      out += c;
      afterComma = atLineStart = afterClose = afterOpen = false;
    }
    if (c == u'"' && !escaped) inString = !inString;
    // A backslash escapes only the next character: in "\\" the second one escapes nothing, so a
    // quote after it ends the string.
    escaped = c == u'\\' && !escaped;
  }
  return out;
}

void ReportSaveFailure(const QString& file, const QString& error) {
  prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"),
                    QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\r(%2)").arg(file, error));
}
