#include "projects/PreviewAnswers.h"

#include "common/MimeTypes.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "common/FeedText.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

using TAnswer = TPreviewAnswer;

TAnswer text(const QString& body) { return {200, "text/html; charset=utf-8", body.toUtf8()}; }

// What the feed script of a ticker answers: the running text of its feed.
TAnswer feedText(const QUrlQuery& query) {
  const QString address = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
  QByteArray xml;
  if (!IsWebAddress(address) || !FetchFeed(address, xml)) return text(QString());
  const int count = query.queryItemValue(QStringLiteral("count")).toInt();
  const bool titleOnly = query.queryItemValue(QStringLiteral("title")) == QStringLiteral("1");
  return text(FeedTickerText(xml, titleOnly, count).value_or(QString()));
}

// What the script answers for a field updated by e-mail: its text file
// from the script's own folder, lines joined as the script joins them.
TAnswer mailText(const QString& folder, const QUrlQuery& query) {
  const QString name = query.queryItemValue(QStringLiteral("textfile"), QUrl::FullyDecoded);
  static const QRegularExpression plain(QStringLiteral("^[a-z]+[0-9]+\\.txt$"));
  QString content;
  if (!plain.match(name).hasMatch() || !ReadTextFile(PathInside(folder, name), content)) return text(QString());
  // Each line with its line break, as PHP's file() gives them.
  QStringList lines;
  for (qsizetype from = 0; from < content.size();) {
    const qsizetype end = content.indexOf(QLatin1Char('\n'), from);
    const qsizetype next = end < 0 ? content.size() : end + 1;
    lines.append(content.mid(from, next - from));
    from = next;
  }
  const bool textField = name.startsWith(QStringLiteral("text"));
  QString joined = lines.join(textField ? QStringLiteral("<br>") : QStringLiteral(" "));
  if (textField) joined.replace(QStringLiteral("  "), QStringLiteral("&nbsp;&nbsp;"));
  return text(joined + QLatin1Char(' '));
}

}  // namespace

bool IsPreviewScript(const QString& path) { return path.endsWith(QStringLiteral(".php"), Qt::CaseInsensitive); }

TPreviewAnswer PreviewAnswer(const QString& projectFolder, const QString& path, const QUrlQuery& query) {
  if (projectFolder.isEmpty()) return {};
  const QString stored = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
  // A backslash would become a separator on the way to the file.
  if (stored.contains(QLatin1Char('\\'))) return {};
  // Hidden names (the project's lock) are the program's, not the player's.
  for (const QString& part : stored.split(QLatin1Char('/')))
    if (part.startsWith(QLatin1Char('.'))) return {};
  const QString file = PathInside(projectFolder, stored);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return {};
  if (IsPreviewScript(file)) {
    const QString mail = query.queryItemValue(QStringLiteral("mupd"));
    if (mail == QStringLiteral("0")) return feedText(query);
    if (mail == QStringLiteral("1")) return mailText(QFileInfo(file).absolutePath(), query);
    return text(QString());
  }
  // No character set, as a plain web server sends them: the pages name
  // their own.
  return {200, WebContentType(file), QByteArray(), file};
}
