#include "projects/PreviewServer.h"

#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "fields/common/MimeTypes.h"
#include "fields/ticker/FeedText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QMutex>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

using TAnswer = TPreviewServer::TAnswer;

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

// The program's own table knows the media of the lists; the player's
// scripts, lists and fonts are named here.
QByteArray contentType(const QString& file) {
  static const QHash<QString, QByteArray> web{
      {QStringLiteral("js"), "text/javascript"}, {QStringLiteral("json"), "application/json"},
      {QStringLiteral("ttf"), "font/ttf"},       {QStringLiteral("otf"), "font/otf"},
      {QStringLiteral("woff"), "font/woff"},     {QStringLiteral("woff2"), "font/woff2"},
      {QStringLiteral("svg"), "image/svg+xml"}};
  return web.value(QFileInfo(file).suffix().toLower(), MimeTypeOf(file).toLatin1());
}

struct TServed {
  QMutex lock;
  QString folder;
};

// The project the running server answers from; handlers read it on their
// own threads.
TServed& served() {
  static TServed project;
  return project;
}

}  // namespace

TPreviewServer::TPreviewServer() = default;
TPreviewServer::~TPreviewServer() = default;

TAnswer TPreviewServer::Answer(const QString& projectFolder, const QString& path, const QUrlQuery& query) {
  if (projectFolder.isEmpty()) return {};
  const QString stored = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
  // A backslash would become a separator on the way to the file.
  if (stored.contains(QLatin1Char('\\'))) return {};
  // Hidden names (the project's lock) are the program's, not the player's.
  for (const QString& part : stored.split(QLatin1Char('/')))
    if (part.startsWith(QLatin1Char('.'))) return {};
  const QString file = PathInside(projectFolder, stored);
  if (file.isEmpty()) return {};
  if (file.endsWith(QStringLiteral(".php"), Qt::CaseInsensitive)) {
    if (!QFileInfo(file).isFile()) return {};
    const QString mail = query.queryItemValue(QStringLiteral("mupd"));
    if (mail == QStringLiteral("0")) return feedText(query);
    if (mail == QStringLiteral("1")) return mailText(QFileInfo(file).absolutePath(), query);
    return text(QString());
  }
  QFile content(file);
  if (!QFileInfo(file).isFile() || !content.open(QIODevice::ReadOnly)) return {};
  // No character set, as a plain web server sends them: the pages name
  // their own.
  return {200, contentType(file), content.readAll()};
}

void TPreviewServer::Forget() {
  QMutexLocker locked(&served().lock);
  served().folder.clear();
}

quint16 TPreviewServer::Serve(const QString& projectFolder) {
  {
    QMutexLocker locked(&served().lock);
    served().folder = projectFolder;
  }
  if (FServer) return FPort;
  FServer = std::make_unique<QHttpServer>();
  // Feeds may take seconds: the answers are made on threads of the
  // server's own, never on those other work of the program waits for.
  static QThreadPool pool;
  FServer->route(QStringLiteral("/<arg>"), [this](const QUrl& path, const QHttpServerRequest& request) {
    const QUrlQuery query = request.query();
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    const bool get = head || request.method() == QHttpServerRequest::Method::Get;
    // A web page elsewhere may make its own name point at 127.0.0.1; only
    // requests addressed to this server by its address are answered.
    const QByteArray host = request.value("Host");
    const bool ours = host == "127.0.0.1:" + QByteArray::number(FPort) || host == "localhost:" + QByteArray::number(FPort);
    return QtConcurrent::run(&pool, [path, query, get, head, ours] {
      QString folder;
      {
        QMutexLocker locked(&served().lock);
        folder = served().folder;
      }
      if (!ours) return QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden);
      if (!get) return QHttpServerResponse(QHttpServerResponse::StatusCode::MethodNotAllowed);
      const TAnswer answer = Answer(folder, path.path(QUrl::FullyDecoded), query);
      if (answer.status != 200) return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
      // The player asks with HEAD whether a page is there before its frame
      // loads it.
      QHttpServerResponse response(answer.type, head ? QByteArray() : answer.body);
      // The preview shows each change at the next reload.
      response.setHeader("Cache-Control", "no-store");
      return response;
    });
  });
  FPort = FServer->listen(QHostAddress::LocalHost, 0);
  if (FPort == 0) FServer.reset();
  return FPort;
}

TPreviewServer& PreviewServer() {
  static TPreviewServer server;
  return server;
}
