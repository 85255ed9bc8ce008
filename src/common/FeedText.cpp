/*
 * Turns a downloaded RSS or Atom document into the one-line running text the dialog previews.
 * readFeed walks the XML once with a stream reader and fills a TFeed with the feed's title and
 * each entry's title and description, using elementText to gather an element's text while refusing
 * markup nested too deep. FeedTickerText joins these pieces, then strips tags and decodes
 * character references, in that order. FetchFeed adds this file's size and time limits to the
 * shared download.
 */
#include "common/FeedText.h"

#include "common/Download.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

// Handed to DownloadToStream by FetchFeed: past 16 MiB or 10 seconds the download fails with a
// message.
constexpr qint64 MaxFeedBytes = 16 * 1024 * 1024;
constexpr int FeedTimeoutSeconds = 10;

struct TFeedEntry {
  QString Title;
  QString Description;
};

struct TFeed {
  QString Title;
  QList<TFeedEntry> Entries;
};

// No feed nests its markup this deep; a document that does is refused
// rather than walked.
constexpr int MaxNesting = 64;

// The text of the current element and of the elements inside it.
QString elementText(QXmlStreamReader& reader) {
  QString text;
  // depth counts open elements from the current one: a start adds one, an end takes one, and the
  // loop stops at the current element's own end. raiseError makes atEnd true, so a document nested
  // too deep ends this loop and the caller's at once, and the caller reports it.
  for (int depth = 1; depth > 0 && !reader.atEnd();) {
    reader.readNext();
    if (reader.isStartElement() && ++depth > MaxNesting)
      reader.raiseError(QStringLiteral("Die Elemente sind zu tief verschachtelt."));
    else if (reader.isEndElement())
      --depth;
    else if (reader.isCharacters())
      text += reader.text();
  }
  return text;
}

// Reads the feed's first title and, for each "item" (RSS) or "entry"
// (Atom), its title and description or summary.
std::optional<TFeed> readFeed(const QByteArray& xml, QString* error) {
  QXmlStreamReader reader(xml);
  TFeed feed;
  bool titled = false;
  QString entryTag, descrTag;
  TFeedEntry* entry = nullptr;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isEndElement() && reader.name() == entryTag) entry = nullptr;
    if (!reader.isStartElement()) continue;
    const QStringView name = reader.name();
    // The first root element of a known kind decides the dialect. name() is the local name, so
    // "rdf:RDF" counts as "RDF". Until such a root is seen, no entry is ever opened.
    if (entryTag.isEmpty() && (name == u"rss" || name == u"feed" || name == u"RDF")) {
      entryTag = name == u"feed" ? QStringLiteral("entry") : QStringLiteral("item");
      descrTag = name == u"feed" ? QStringLiteral("summary") : QStringLiteral("description");
    } else if (!entryTag.isEmpty() && name == entryTag) {
      feed.Entries.append(TFeedEntry());
      entry = &feed.Entries.last();
    } else if (name == u"title" && (!titled || (entry && entry->Title.isEmpty()))) {
      // The first title anywhere is the feed's. Later titles only fill an entry that has none yet,
      // so a channel's image title is skipped. A first title met inside an entry serves as both.
      const QString text = elementText(reader);
      if (!titled) feed.Title = text;
      titled = true;
      if (entry) entry->Title = text;
    } else if (entry && name == descrTag) {
      entry->Description = elementText(reader);
    } else if (entry && name == u"content" && entryTag == QStringLiteral("entry") && entry->Description.isEmpty()) {
      // An Atom entry without a summary shows its content.
      entry->Description = elementText(reader);
    }
  }
  if (reader.hasError() || entryTag.isEmpty()) {
    if (error)
      *error = reader.hasError() ? QStringLiteral("Der RSS-Feed ist fehlerhaft: %1").arg(reader.errorString())
                                 : QStringLiteral("Die Adresse liefert keinen RSS- oder Atom-Feed.");
    return std::nullopt;
  }
  return feed;
}

QString stripTags(QString text) {
  static const QRegularExpression tags(QStringLiteral("<[^>]*>?"));
  return text.remove(tags);
}

// Character references left in the text ("Caf&eacute;", "&#8364;") show
// as their characters on the screen, where the page renders the text.
QString decodeReferences(const QString& text) {
  static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});"));
  QString decoded;
  qsizetype from = 0;
  for (auto it = reference.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    decoded += QStringView(text).mid(from, match.capturedStart() - from);
    const QString character = QTextDocumentFragment::fromHtml(match.captured()).toPlainText();
    // A reference the parser does not know comes back unchanged and stays as written, "&bogus;"
    // for example, while "&amp;" becomes "&". Only the reference itself goes through the HTML
    // parser, so the text around it is never read as markup.
    decoded += character.isEmpty() || character == match.captured() ? match.captured() : character;
    from = match.capturedEnd();
  }
  decoded += QStringView(text).mid(from);
  return decoded;
}

}  // namespace

std::optional<QString> FeedTickerText(const QByteArray& xml, bool titleOnly, int count, QString* error) {
  const std::optional<TFeed> feed = readFeed(xml, error);
  if (!feed) return std::nullopt;
  const QString between = titleOnly ? QStringLiteral("  + + +  ") : QStringLiteral(": ");
  const qsizetype n = count <= 0 || count >= feed->Entries.size() ? feed->Entries.size() : count;
  QString text = QStringLiteral("  ***  ") + feed->Title + QStringLiteral("  ***  ");
  for (qsizetype i = 0; i < n; ++i) {
    text += feed->Entries[i].Title;
    // With titles only: "A  + + +  B  + + +  C", with nothing after the last. Otherwise: "A: a  +
    // + +  B: b".
    if (i < n - 1 || !titleOnly) text += between;
    if (titleOnly) continue;
    text += feed->Entries[i].Description;
    if (i < n - 1) text += QStringLiteral("  + + +  ");
  }
  // Tags go first: decoding first would turn "&lt;b&gt;" into "<b>", which stripTags would then
  // remove instead of showing.
  return decodeReferences(stripTags(text));
}

bool IsWebAddress(const QString& address) {
  return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

bool FetchFeed(const QString& address, QByteArray& xml, QString* error) {
  return DownloadToStream(address, xml, error, FeedTimeoutSeconds, MaxFeedBytes);
}
