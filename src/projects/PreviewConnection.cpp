#include "projects/PreviewConnection.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

namespace {

QByteArray reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 414: return "URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    default: return "Service Unavailable";
  }
}

// A feed may take seconds: its answers wait here, never on the threads that
// send files or on those the rest of the program uses.
QThreadPool& scriptPool() {
  static QThreadPool* const pool = [] {
    auto* made = new QThreadPool;
    made->setMaxThreadCount(4);
    return made;
  }();
  return *pool;
}

// The one range of "bytes=FIRST-LAST", "bytes=FIRST-" or "bytes=-SUFFIX" in
// a file of `size` bytes: empty for a header the server ignores (no range,
// several ranges, another unit), {-1, -1} for one that cannot be satisfied.
std::optional<std::pair<qint64, qint64>> byteRange(const QByteArray& header, qint64 size) {
  if (!header.startsWith("bytes=") || header.contains(',')) return std::nullopt;
  const QByteArray spec = header.mid(6).trimmed();
  const qsizetype dash = spec.indexOf('-');
  if (dash < 0) return std::nullopt;
  bool firstOk = false, lastOk = false;
  const qint64 first = spec.left(dash).toLongLong(&firstOk);
  const qint64 last = spec.mid(dash + 1).toLongLong(&lastOk);
  const std::pair<qint64, qint64> unsatisfiable{-1, -1};
  if (dash == 0) {
    if (!lastOk || last <= 0 || size == 0) return lastOk ? std::optional(unsatisfiable) : std::nullopt;
    return std::pair{std::max<qint64>(0, size - last), size - 1};
  }
  if (!firstOk || first < 0 || (dash + 1 < spec.size() && (!lastOk || last < first))) return std::nullopt;
  if (first >= size) return unsatisfiable;
  return std::pair{first, dash + 1 < spec.size() ? std::min(last, size - 1) : size - 1};
}

}  // namespace

TPreviewListener::TPreviewListener(std::shared_ptr<TPreviewState> state, const TPreviewLimits& limits)
    : FState(std::move(state)), FLimits(limits) {}

void TPreviewListener::WaitForScripts() {
  scriptPool().clear();
  scriptPool().waitForDone();
}

// At the limit, the connection that has waited longest for a request
// makes room: connections that only wait (a flood of them, or a client
// that never finishes its request) cannot lock the browser out. Only when
// every one is answering a request is the new one refused.
void TPreviewListener::incomingConnection(qintptr descriptor) {
  if (FOpen.size() >= FLimits.Connections) {
    TPreviewConnection* longest = nullptr;
    for (TPreviewConnection* open : std::as_const(FOpen))
      if (open->WaitingMs() >= 0 && (!longest || open->WaitingMs() > longest->WaitingMs())) longest = open;
    if (!longest) {
      QTcpSocket refused;
      refused.setSocketDescriptor(descriptor);
      refused.abort();
      return;
    }
    FOpen.removeOne(longest);
    longest->Close();
  }
  auto* connection = new TPreviewConnection(descriptor, FState, FLimits, this);
  FOpen.append(connection);
  connect(connection, &QObject::destroyed, this, [this, connection] { FOpen.removeOne(connection); });
}

TPreviewConnection::TPreviewConnection(qintptr descriptor, std::shared_ptr<TPreviewState> state,
                                       const TPreviewLimits& limits, QObject* parent)
    : QObject(parent), FState(std::move(state)), FLimits(limits) {
  // Qt reads no more from the system than one request's head may be.
  FSocket.setReadBufferSize(FLimits.HeadBytes);
  FSocket.setSocketDescriptor(descriptor);
  FSinceProgress.start();
  FAge.start();
  // Waiting counts from the last answer: a request sent a byte at a time
  // is no progress.
  connect(&FSocket, &QTcpSocket::readyRead, this, &TPreviewConnection::readRequests);
  connect(&FSocket, &QTcpSocket::bytesWritten, this, [this] {
    FSinceProgress.restart();
    if (FFile)
      sendMore();
    else if (!FBusy)
      readRequests();
  });
  connect(&FSocket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  connect(&FSocket, &QTcpSocket::errorOccurred, this, &QObject::deleteLater);
  connect(&FTicks, &QTimer::timeout, this, &TPreviewConnection::tick);
  FTicks.start(1000);
}

void TPreviewConnection::tick() {
  const qint64 still = FSinceProgress.elapsed() / 1000;
  const bool sending = FBusy || FSocket.bytesToWrite() > 0;
  if (FAge.elapsed() / 1000 >= FLimits.ConnectionSeconds ||
      still >= (sending ? FLimits.StalledSeconds : FLimits.IdleSeconds))
    FSocket.abort();
}

// Requests are read while their answers are taken: a client that sends
// request after request and reads nothing stops being read, and then is
// dropped as stalled.
void TPreviewConnection::readRequests() {
  while (!FBusy && FSocket.state() == QAbstractSocket::ConnectedState && FSocket.bytesToWrite() < FLimits.PieceBytes) {
    FBuffer += FSocket.read(FLimits.HeadBytes - FBuffer.size() + 4);
    const qsizetype end = FBuffer.indexOf("\r\n\r\n");
    if (end < 0) {
      if (FBuffer.indexOf("\r\n") < 0 && FBuffer.size() > FLimits.RequestLineBytes) return refuse(414);
      if (FBuffer.size() > FLimits.HeadBytes) return refuse(431);
      return;
    }
    if (FBuffer.indexOf("\r\n") > FLimits.RequestLineBytes) return refuse(414);
    if (end > FLimits.HeadBytes) return refuse(431);
    const QByteArray head = FBuffer.left(end);
    FBuffer.remove(0, end + 4);
    const std::optional<TRequest> request = parsed(head);
    if (!request) return refuse(400);
    handle(*request);
  }
}

std::optional<TPreviewConnection::TRequest> TPreviewConnection::parsed(const QByteArray& head) {
  const QList<QByteArray> lines = head.split('\n');
  const QList<QByteArray> words = lines.first().trimmed().split(' ');
  if (words.size() != 3 || !words[2].startsWith("HTTP/1.") || !words[1].startsWith('/')) return std::nullopt;
  TRequest request{words[0], words[1], {}};
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) return std::nullopt;
    const QByteArray name = lines[i].left(colon).trimmed().toLower();
    if (!request.Headers.contains(name)) request.Headers.insert(name, lines[i].mid(colon + 1).trimmed());
  }
  const QByteArray connection = request.Headers.value("connection").toLower();
  FCloseAfter = words[2] == "HTTP/1.0" ? connection != "keep-alive" : connection == "close";
  return request;
}

void TPreviewConnection::handle(const TRequest& request) {
  const bool head = request.Method == "HEAD";
  // A body is never read: whatever sends one is answered and left.
  const bool body = request.Headers.value("content-length", "0") != "0" || request.Headers.contains("transfer-encoding");
  if (body || (!head && request.Method != "GET")) {
    FCloseAfter = true;
    return respond(head || request.Method == "GET" ? 400 : 405, {"Allow: GET, HEAD"}, QByteArray(), head);
  }
  // A web page elsewhere may make its own name point at 127.0.0.1; only
  // requests addressed to this server by its address are answered.
  const QByteArray port = QByteArray::number(FState->Port.load());
  const QByteArray host = request.Headers.value("host");
  if (host != "127.0.0.1:" + port && host != "localhost:" + port) return respond(403, {}, QByteArray(), head);
  const qsizetype question = request.Target.indexOf('?');
  const QString path = QUrl::fromPercentEncoding(question < 0 ? request.Target : request.Target.left(question));
  const QUrlQuery query(question < 0 ? QString() : QString::fromUtf8(request.Target.mid(question + 1)));
  const QString folder = FState->folder();
  if (IsPreviewScript(path)) return runScript(folder, path, query, head);
  const TPreviewAnswer answer = PreviewAnswer(folder, path, query);
  if (answer.status != 200 || answer.file.isEmpty()) return respond(404, {}, QByteArray(), head);
  sendFile(answer.file, answer.type, request.Headers.value("range"), head);
}

void TPreviewConnection::runScript(const QString& folder, const QString& path, const QUrlQuery& query, bool head) {
  if (FState->ScriptJobs.fetch_add(1) >= FLimits.ScriptJobs) {
    --FState->ScriptJobs;
    return respond(503, {"Retry-After: 10"}, QByteArray(), head);
  }
  FBusy = true;
  auto* watcher = new QFutureWatcher<TPreviewAnswer>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, head] {
    const TPreviewAnswer answer = watcher->result();
    watcher->deleteLater();
    if (answer.status != 200) return respond(404, {}, QByteArray(), head);
    respond(200, {"Content-Type: " + answer.type}, answer.body, head);
  });
  watcher->setFuture(QtConcurrent::run(&scriptPool(), [state = FState, folder, path, query] {
    const TPreviewAnswer answer = PreviewAnswer(folder, path, query);
    --state->ScriptJobs;
    return answer;
  }));
}

void TPreviewConnection::sendFile(const QString& file, const QByteArray& type, const QByteArray& range, bool head) {
  auto opened = std::make_unique<QFile>(file);
  if (!opened->open(QIODevice::ReadOnly)) return respond(404, {}, QByteArray(), head);
  const qint64 size = opened->size();
  const QByteArray total = QByteArray::number(size);
  const std::optional<std::pair<qint64, qint64>> part = range.isEmpty() ? std::nullopt : byteRange(range, size);
  if (part && part->first < 0) return respond(416, {"Content-Range: bytes */" + total}, QByteArray(), head);
  const qint64 first = part ? part->first : 0;
  const qint64 length = part ? part->second - first + 1 : size;
  QList<QByteArray> headers{"Content-Type: " + type, "Accept-Ranges: bytes"};
  if (part)
    headers << "Content-Range: bytes " + QByteArray::number(first) + '-' + QByteArray::number(part->second) + '/' + total;
  writeHead(part ? 206 : 200, headers, length);
  if (head || length == 0 || !opened->seek(first)) return finishAnswer();
  FFile = std::move(opened);
  FLeft = length;
  FBusy = true;
  sendMore();
}

// The next pieces, while the client takes them: never more than two
// pieces wait in memory, however large the file.
void TPreviewConnection::sendMore() {
  while (FFile && FLeft > 0 && FSocket.bytesToWrite() < FLimits.PieceBytes) {
    const QByteArray piece = FFile->read(std::min(FLeft, FLimits.PieceBytes));
    if (piece.isEmpty()) {
      FSocket.abort();
      return;
    }
    FSocket.write(piece);
    FLeft -= piece.size();
  }
  if (FFile && FLeft == 0) {
    FFile.reset();
    finishAnswer();
  }
}

void TPreviewConnection::respond(int status, const QList<QByteArray>& headers, const QByteArray& body, bool head) {
  writeHead(status, headers, body.size());
  if (!head) FSocket.write(body);
  finishAnswer();
}

void TPreviewConnection::writeHead(int status, QList<QByteArray> headers, qint64 length) {
  // The preview shows each change at the next reload.
  headers << "Cache-Control: no-store" << "Content-Length: " + QByteArray::number(length);
  if (FCloseAfter) headers << "Connection: close";
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
  for (const QByteArray& header : std::as_const(headers)) head += header + "\r\n";
  FSocket.write(head + "\r\n");
}

void TPreviewConnection::finishAnswer() {
  FBusy = false;
  if (FCloseAfter) {
    FSocket.disconnectFromHost();
    return;
  }
  // A request that came while this one was answered is waiting.
  QTimer::singleShot(0, this, &TPreviewConnection::readRequests);
}

void TPreviewConnection::refuse(int status) {
  FCloseAfter = true;
  respond(status, {}, QByteArray(), false);
}
