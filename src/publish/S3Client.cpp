/*
 * Talks to one S3 bucket through a single libcurl handle that is created on first use and reset
 * before every request. request() checks the key and target, builds the address, lets libcurl sign
 * it with SigV4, streams a body from memory or from a stretch of a file, and turns curl failures
 * and HTTP refusals into FError and FErrorCode for the user. List walks the listing page by page
 * under limits on keys, pages, bytes and time. Put sends a file whole or as a multipart upload,
 * and Delete removes one key. The abort flag given at construction is polled through libcurl's
 * progress callback.
 */
#include "publish/S3Client.h"

#include <curl/curl.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QFileInfo>
#include <QUrl>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include "common/Download.h"
#include "common/TextCodes.h"

namespace {

// StallSeconds pairs with a low-speed limit of 1 byte per second: a transfer that moves less than
// that for 30 seconds is dropped.
constexpr long ConnectSeconds = 15;
constexpr long StallSeconds = 30;
// An answer (a listing page, an error) is read up to this size.
constexpr qsizetype AnswerBytes = 16 * 1024 * 1024;
// The hash S3 wants for a request without a body.
const QByteArray EmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// RFC 3986 as Signature Version 4 wants it: '/' kept in a key's path only.
QByteArray encodeKey(const QString& key) { return QUrl::toPercentEncoding(key, "/~"); }
// Unlike encodeKey, this also encodes '/'. It is used for query values such as continuation tokens
// and upload ids, so "a/b c" becomes "a%2Fb%20c".
QByteArray encodeValue(const QString& value) { return QUrl::toPercentEncoding(value, "~"); }

// Trims whitespace and removes one pair of surrounding double quotes, so ` "abc" ` becomes abc. A
// lone `"` is kept as it is.
QByteArray quotedText(const QByteArray& value) {
  QByteArray text = value.trimmed();
  if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
  return text;
}

}  // namespace

// A request's body: nothing, bytes in memory, or a stretch of a file.
struct TS3Client::TBody {
  // Used only when File is null.
  QByteArray Bytes;
  // Borrowed from the caller, who keeps it open during the request.
  QFile* File = nullptr;
  qint64 Offset = 0;
  qint64 Length = 0;
  // Offset is where the stretch starts in the file, Length is how many bytes to send, and Done is
  // how many have been handed to libcurl so far.
  qint64 Done = 0;
  const std::function<void(qint64, qint64)>* Progress = nullptr;
  // For a part of a multipart upload, the base is the part's offset, so progress counts through
  // the whole file instead of restarting at each part.
  qint64 ProgressBase = 0;
  qint64 ProgressTotal = 0;
  const std::atomic<bool>* Abort = nullptr;

  // Hands libcurl at most the room it offers, and no more than is left to send. For example, with
  // Length 10 and Done 8, a 16-byte buffer gets 2 bytes, and the next call returns 0, which ends
  // the body. It seeks to Offset + Done on every call, so the read does not depend on where the
  // file position was left. A failed seek or read aborts the transfer.
  static size_t read(char* buffer, size_t size, size_t count, void* self) {
    auto* body = static_cast<TBody*>(self);
    const qint64 wanted = std::min<qint64>(qint64(size * count), body->Length - body->Done);
    if (wanted <= 0) return 0;
    qint64 got = 0;
    if (body->File) {
      if (!body->File->seek(body->Offset + body->Done)) return CURL_READFUNC_ABORT;
      got = body->File->read(buffer, wanted);
      if (got < 0) return CURL_READFUNC_ABORT;
    } else {
      got = wanted;
      memcpy(buffer, body->Bytes.constData() + body->Done, size_t(got));
    }
    body->Done += got;
    return size_t(got);
  }
  // Reports base plus bytes uploaded so far against the file's total. A nonzero return makes
  // libcurl stop with CURLE_ABORTED_BY_CALLBACK, which request() turns into the cancel message.
  static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    auto* body = static_cast<TBody*>(self);
    if (body->Progress && *body->Progress) (*body->Progress)(body->ProgressBase + qint64(sent), body->ProgressTotal);
    return body->Abort && body->Abort->load() ? 1 : 0;
  }
};

namespace {

// Collects the response body and the ETag header for one request.
struct TAnswer {
  QByteArray Body;
  QByteArray ETag;
};

size_t appendAnswer(char* bytes, size_t size, size_t count, void* target) {
  auto* answer = static_cast<TAnswer*>(target);
  // Returning less than the offered count makes libcurl fail the transfer, which caps any answer
  // at AnswerBytes.
  if (answer->Body.size() + qsizetype(size * count) > AnswerBytes) return 0;
  answer->Body.append(bytes, qsizetype(size * count));
  return size * count;
}

// libcurl calls this once per header line. The header name is matched without regard to case, and
// the value is stored without its quotes. The full count is always returned, so headers never stop
// a transfer.
size_t headerLine(char* bytes, size_t size, size_t count, void* target) {
  const QByteArray line(bytes, qsizetype(size * count));
  const qsizetype colon = line.indexOf(':');
  if (colon > 0 && line.left(colon).trimmed().toLower() == "etag")
    static_cast<TAnswer*>(target)->ETag = quotedText(line.mid(colon + 1));
  return size * count;
}

// The progress callback for requests without a body: it only checks the abort flag, which may be
// null.
int abortOnly(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(abort);
  return flag && flag->load() ? 1 : 0;
}

// The text of the first element named `name` in an S3 answer.
QString elementText(const QByteArray& xml, const QString& name) {
  // Returns an empty string when the element is missing, and also when the XML breaks before it,
  // because atEnd() turns true on a parse error.
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == name) return reader.readElementText();
  }
  return QString();
}

}  // namespace

TS3Client::TS3Client(const TS3Target& target, const std::atomic<bool>* abort) : FTarget(target), FAbort(abort) {
  // Trailing slashes are removed so that url() can append '/' without producing "//".
  EnsureCurlInitialised();
  while (FTarget.Endpoint.endsWith(QLatin1Char('/'))) FTarget.Endpoint.chop(1);
  if (FTarget.Region.isEmpty()) FTarget.Region = QStringLiteral("us-east-1");
}

TS3Client::~TS3Client() {
  // The handle exists only once request() has run at least once.
  if (FCurl) curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

// Path style gives Endpoint/bucket/key. Virtual-host style puts the bucket in front of the
// endpoint's host and drops the endpoint's path. For bucket "b" and key "p/x y", the first gives
// E/b/p/x%20y and the second gives the scheme, then b.<host>, then /p/x%20y.
QByteArray TS3Client::url(const QString& key, const QByteArray& query) const {
  const QUrl endpoint(FTarget.Endpoint);
  QByteArray address;
  if (FTarget.PathStyle) {
    address = FTarget.Endpoint.toUtf8() + '/' + encodeKey(FTarget.Bucket) + '/' + encodeKey(key);
  } else {
    QUrl host = endpoint;
    host.setHost(FTarget.Bucket + QLatin1Char('.') + endpoint.host());
    address = host.toString(QUrl::RemovePath | QUrl::StripTrailingSlash).toUtf8() + '/' + encodeKey(key);
  }
  return query.isEmpty() ? address : address + '?' + query;
}

std::optional<TS3Client::TReply> TS3Client::request(const char* method, const QString& key, const QByteArray& query,
                                                    const QList<QByteArray>& headers, TBody* body) {
  if (!FCurl) FCurl = curl_easy_init();
  CURL* curl = FCurl;
  // The handle is reused so its connection can be kept, but it is reset so that no option from the
  // previous request, such as NOBODY or UPLOAD, carries over.
  curl_easy_reset(curl);
  // A request rejected below for a bad key or target still counts.
  ++FRequests;
  FError.clear();
  FErrorCode.clear();
  const QString problem = TargetProblem(FTarget);
  // An empty key is allowed, as the bucket-level listing needs one; any other key must pass
  // IsPlainKey.
  if (!problem.isEmpty() || (!key.isEmpty() && !IsPlainKey(key))) {
    FError = !problem.isEmpty() ? problem
                                : QStringLiteral("\"%1\" ist kein gültiger Objektname und wird nicht verwendet.").arg(key);
    return std::nullopt;
  }
  const QByteArray address = url(key, query);
  // libcurl's SigV4 option names the provider, the region and the service, for example
  // "aws:amz:eu-central-1:s3".
  const QByteArray sigv4 = "aws:amz:" + FTarget.Region.toUtf8() + ":s3";
  const QByteArray access = FTarget.AccessKey.toUtf8();
  const QByteArray secret = FTarget.SecretKey.toUtf8();
  // libcurl signs the payload hash this header names; a file's body is
  // sent unsigned and checked by its Content-MD5 instead.
  QList<QByteArray> lines = headers;
  const bool fileBody = body && body->File;
  // Three cases: no body uses the fixed empty-body hash, a file body is unsigned, and bytes in
  // memory are signed with their SHA-256 in hex.
  const QByteArray hash = !body ? EmptyHash
                          : fileBody ? QByteArray("UNSIGNED-PAYLOAD")
                                     : QCryptographicHash::hash(body->Bytes, QCryptographicHash::Sha256).toHex();
  // The empty "Expect:" header stops libcurl from sending "Expect: 100-continue" and waiting for
  // the server's go-ahead before uploading.
  lines << "x-amz-content-sha256: " + hash << "Expect:";
  curl_slist* list = nullptr;
  // curl_slist_append copies each string, so the header list does not depend on `lines`.
  for (const QByteArray& line : std::as_const(lines)) list = curl_slist_append(list, line.constData());
  TAnswer answer;
  curl_easy_setopt(curl, CURLOPT_URL, address.constData());
  // A key's parts are plain, and the address is sent as it stands: never
  // folded into another object's by "." or ".." in it.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
  curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, sigv4.constData());
  curl_easy_setopt(curl, CURLOPT_USERNAME, access.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  // "*" makes every host bypass any proxy set in the environment.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // NOSIGNAL keeps libcurl from using signals for timeouts, which is needed because clients run on
  // several worker threads during a parallel send.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, StallSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, headerLine);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
  // The transfer-info callback set below runs only when progress is enabled; without it, abort
  // would never be checked.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  // A custom "HEAD" method alone would leave libcurl waiting for a body.
  if (qstrcmp(method, "HEAD") == 0) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (FDeadline > 0)
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, FDeadline - QDateTime::currentMSecsSinceEpoch())));
  if (body) {
    // A file body keeps the Length its caller set, while a memory body sends all of Bytes. Done is
    // reset so the body's reads start from the beginning.
    body->Length = body->File ? body->Length : body->Bytes.size();
    body->Done = 0;
    body->Abort = FAbort;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(body->Length));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &TBody::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, body);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TBody::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, body);
  } else {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortOnly);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, FAbort);
  }
  const CURLcode result = curl_easy_perform(curl);
  // List reads this to tell its own deadline apart from a stall.
  FTimedOut = result == CURLE_OPERATION_TIMEDOUT;
  // The handle keeps a pointer to the header list, so it is detached before the list is freed.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(list);
  if (result != CURLE_OK) {
    const QString host = QUrl(FTarget.Endpoint).host();
    switch (result) {
      case CURLE_ABORTED_BY_CALLBACK:
        FError = QStringLiteral("Operation vom Benutzer abgebrochen");
        break;
      case CURLE_COULDNT_RESOLVE_HOST:
        FError = QStringLiteral("Der Server \"%1\" wurde nicht gefunden.").arg(host);
        break;
      case CURLE_COULDNT_CONNECT:
        FError = QStringLiteral("Der Server \"%1\" ist nicht erreichbar.").arg(FTarget.Endpoint);
        break;
      case CURLE_OPERATION_TIMEDOUT:
        FError = QStringLiteral("Der Server \"%1\" antwortet nicht mehr.").arg(host);
        break;
      default:
        FError = QString::fromUtf8(curl_easy_strerror(result));
    }
    return std::nullopt;
  }
  TReply reply;
  // Redirects are not followed after the reset, so a 3xx status reaches the refusal branch below
  // like any other status of 300 or more.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.Status);
  reply.Body = std::move(answer.Body);
  reply.ETag = std::move(answer.ETag);
  if (reply.Status >= 300) {
    refused(reply);
    return std::nullopt;
  }
  return reply;
}

// Takes Code and Message from the XML error body. A missing bucket is reported when Code is
// NoSuchBucket, or when the status is 404 with no code. A 403 names the code, or the status when
// there is none; for example, a 403 with an empty body shows "(403)". Any other status shows the
// status with the message, or with the code when there is no message.
void TS3Client::refused(const TReply& reply) {
  FErrorCode = elementText(reply.Body, QStringLiteral("Code"));
  const QString message = elementText(reply.Body, QStringLiteral("Message"));
  if (FErrorCode == QStringLiteral("NoSuchBucket") || (reply.Status == 404 && FErrorCode.isEmpty()))
    FError = QStringLiteral("Den Bucket \"%1\" gibt es auf dem Server nicht.").arg(FTarget.Bucket);
  else if (reply.Status == 403)
    FError = QStringLiteral("Der Server verweigert den Zugang zum Bucket \"%1\". Bitte überprüfen Sie die Schlüssel "
                            "und die Region im Profil (%2).")
                 .arg(FTarget.Bucket, FErrorCode.isEmpty() ? QString::number(reply.Status) : FErrorCode);
  else
    FError = QStringLiteral("Der Server meldet: %1 %2").arg(reply.Status).arg(message.isEmpty() ? FErrorCode : message);
}

namespace {

// One page of a listing.
struct TListPage {
  // Key and object pairs, in the order the page lists them.
  QList<std::pair<QString, TS3Object>> Objects;
  bool Truncated = false;
  QString Next;
};

// Key, Size and ETag build up until a closing Contents element, which appends the object and
// clears the fields for the next one. IsTruncated counts only when its text is exactly "true". A
// page that is not well-formed XML yields no value.
std::optional<TListPage> parsedPage(const QByteArray& body) {
  TListPage page;
  QXmlStreamReader reader(body);
  QString key, etag;
  qint64 size = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isEndElement() && reader.name() == QStringLiteral("Contents")) {
      page.Objects.append({key, {size, etag}});
      key.clear();
      etag.clear();
      size = 0;
    }
    if (!reader.isStartElement()) continue;
    const auto name = reader.name();
    if (name == QStringLiteral("Key"))
      key = reader.readElementText();
    else if (name == QStringLiteral("Size"))
      size = reader.readElementText().toLongLong();
    else if (name == QStringLiteral("ETag"))
      etag = QString::fromUtf8(quotedText(reader.readElementText().toUtf8()));
    else if (name == QStringLiteral("IsTruncated"))
      page.Truncated = reader.readElementText() == QStringLiteral("true");
    else if (name == QStringLiteral("NextContinuationToken"))
      page.Next = reader.readElementText();
  }
  if (reader.hasError()) return std::nullopt;
  return page;
}

}  // namespace

// A listing comes in pages of up to 1,000 keys, each naming the next.
std::optional<QMap<QString, TS3Object>> TS3Client::List(const QString& prefix) {
  QMap<QString, TS3Object> objects;
  QSet<QString> tokens;
  QString token;
  qint64 bytes = 0;
  // A single deadline covers all pages together, and request() applies what is left of it to each
  // page.
  FDeadline = QDateTime::currentMSecsSinceEpoch() + qint64(ListSeconds) * 1000;
  // Clears the deadline so that later Put and Delete calls run without one. An empty `why` keeps
  // the error request() already set.
  const auto giveUp = [this](const QString& why) -> std::optional<QMap<QString, TS3Object>> {
    FDeadline = 0;
    if (!why.isEmpty()) FError = why;
    return std::nullopt;
  };
  const QLocale german(QLocale::German);
  const QString tooLong = QStringLiteral("Die Liste der Objekte im Bucket ist zu lang (mehr als %1 Objekte, %2 Seiten "
                                         "oder %3 MB); sie wird nicht weiter gelesen.")
                              .arg(german.toString(ListKeys), german.toString(ListPages), german.toString(ListBytes >> 20));
  for (int page = 0; page < ListPages; ++page) {
    QByteArray query;
    // Every page after the first carries the token the previous page named.
    if (!token.isEmpty()) query += "continuation-token=" + encodeValue(token) + '&';
    query += "list-type=2&prefix=" + encodeValue(prefix);
    const std::optional<TReply> reply = request("GET", QString(), query, {}, nullptr);
    // Out of time at the listing's end, not stalled before it.
    if (!reply && FTimedOut && QDateTime::currentMSecsSinceEpoch() >= FDeadline - 1000)
      return giveUp(QStringLiteral("Der Server hat die Liste der Objekte nicht in %1 Sekunden geliefert.").arg(ListSeconds));
    if (!reply) return giveUp(QString());
    bytes += reply->Body.size();
    const std::optional<TListPage> parsed = parsedPage(reply->Body);
    if (!parsed) return giveUp(QStringLiteral("Der Server hat eine unverständliche Antwort gegeben."));
    for (const auto& [key, object] : parsed->Objects)
      if (key.startsWith(prefix)) objects.insert(key, object);
    // The limits are checked after each page, so at most one page's worth of objects or bytes goes
    // past them.
    if (objects.size() > ListKeys || bytes > ListBytes) return giveUp(tooLong);
    // The listing ends on a page that is not truncated, or on one that names no next token.
    if (!parsed->Truncated || parsed->Next.isEmpty()) {
      FDeadline = 0;
      return objects;
    }
    // A token seen before would lead the loop back to a page already read.
    if (tokens.contains(parsed->Next))
      return giveUp(QStringLiteral("Der Server liefert die Liste der Objekte ohne Ende: eine Seite kommt wieder."));
    tokens.insert(parsed->Next);
    token = parsed->Next;
  }
  // ListPages pages were read and the listing still went on.
  return giveUp(tooLong);
}

// Examples: "media/a.jpg" passes; "media//a.jpg", "a/" and "./a" each fail because of an empty
// part or a "." part.
bool TS3Client::IsPlainKey(const QString& key) {
  if (key.isEmpty() || HasControlCharacter(key)) return false;
  const QStringList parts = key.split(QLatin1Char('/'));
  return std::none_of(parts.cbegin(), parts.cend(), [](const QString& part) {
    return part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral("..");
  });
}

// The bucket name must start with a letter or digit and may then hold letters, digits, '.', '_'
// and '-', but not "..". So "my.bucket" passes and "a..b" fails.
QString TS3Client::TargetProblem(const TS3Target& target) {
  const QUrl endpoint(target.Endpoint);
  if (!endpoint.userInfo().isEmpty())
    return QStringLiteral("Die Adresse \"%1\" enthält Zugangsdaten. Die Schlüssel gehören nicht in die Adresse, sondern "
                          "ins Profil (oder nach AWS_ACCESS_KEY_ID und AWS_SECRET_ACCESS_KEY).")
        .arg(endpoint.toString(QUrl::RemoveUserInfo));
  static const QRegularExpression bucketName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
  if (!bucketName.match(target.Bucket).hasMatch() || target.Bucket.contains(QStringLiteral("..")))
    return QStringLiteral("\"%1\" ist kein gültiger Bucket-Name: erlaubt sind Buchstaben, Ziffern, Punkt, Binde- und "
                          "Unterstrich.")
        .arg(target.Bucket);
  return QString();
}

QString TS3Client::FileMd5(const QString& localFile) {
  QFile file(localFile);
  // An unreadable file gives an empty string, which no ETag equals.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QCryptographicHash md5(QCryptographicHash::Md5);
  md5.addData(&file);
  return QString::fromLatin1(md5.result().toHex());
}

// A file of exactly MultipartBytes goes in parts. A missing file has size 0, so it goes to
// putWhole, which reports that it could not be read.
bool TS3Client::Put(const QString& localFile, const QString& key, const QByteArray& contentType,
                    const QByteArray& cacheControl, const std::function<void(qint64, qint64)>& progress) {
  const QList<QByteArray> headers{"Content-Type: " + contentType, "Cache-Control: " + cacheControl};
  if (QFileInfo(localFile).size() >= MultipartBytes) return putInParts(localFile, key, headers, progress);
  return putWhole(localFile, key, headers, progress);
}

bool TS3Client::putWhole(const QString& localFile, const QString& key, const QList<QByteArray>& headers,
                         const std::function<void(qint64, qint64)>& progress) {
  QFile file(localFile);
  if (!file.open(QIODevice::ReadOnly)) {
    FError = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(localFile);
    return false;
  }
  QCryptographicHash md5(QCryptographicHash::Md5);
  // Reading the whole file for the hash leaves its position at the end; TBody::read seeks before
  // every read, so this does not matter. Content-MD5 is the Base64 of the raw digest.
  md5.addData(&file);
  TBody body;
  body.File = &file;
  body.Length = file.size();
  body.Progress = &progress;
  body.ProgressTotal = file.size();
  QList<QByteArray> lines = headers;
  lines << "Content-MD5: " + md5.result().toBase64();
  return request("PUT", key, QByteArray(), lines, &body).has_value();
}

// Parts of one upload; a failed part ends it, and the store is told to
// forget the parts that came.
bool TS3Client::putInParts(const QString& localFile, const QString& key, const QList<QByteArray>& headers,
                           const std::function<void(qint64, qint64)>& progress) {
  QFile file(localFile);
  if (!file.open(QIODevice::ReadOnly)) {
    FError = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(localFile);
    return false;
  }
  // The content type and cache rule go with this initiating request; the parts below carry no
  // headers of their own.
  const std::optional<TReply> started = request("POST", key, "uploads=", headers, nullptr);
  const QString uploadId = started ? elementText(started->Body, QStringLiteral("UploadId")) : QString();
  if (uploadId.isEmpty()) {
    if (started) FError = QStringLiteral("Der Server hat eine unverständliche Antwort gegeben.");
    return false;
  }
  const QByteArray id = encodeValue(uploadId);
  QByteArray done = "<CompleteMultipartUpload>";
  int number = 0;
  // Part numbers start at 1. For example, a 100 MiB file with 16 MiB parts is sent as parts 1 to
  // 7, and the last part is 4 MiB.
  for (qint64 offset = 0; offset < file.size(); offset += PartBytes) {
    TBody part;
    part.File = &file;
    part.Offset = offset;
    part.Length = std::min(PartBytes, file.size() - offset);
    part.Progress = &progress;
    part.ProgressBase = offset;
    part.ProgressTotal = file.size();
    ++number;
    const std::optional<TReply> sent =
        request("PUT", key, "partNumber=" + QByteArray::number(number) + "&uploadId=" + id, {}, &part);
    // Completing the upload needs every part's ETag, so a part answered without one fails the
    // upload.
    if (!sent || sent->ETag.isEmpty()) {
      const QString error = sent ? QStringLiteral("Der Server hat eine unverständliche Antwort gegeben.") : FError;
      // The abort request overwrites FError, so the part's error is saved first and put back
      // afterwards.
      request("DELETE", key, "uploadId=" + id, {}, nullptr);
      FError = error;
      return false;
    }
    // The ETag is wrapped in quotes again inside the completion XML.
    done += "<Part><PartNumber>" + QByteArray::number(number) + "</PartNumber><ETag>\"" + sent->ETag +
            "\"</ETag></Part>";
  }
  done += "</CompleteMultipartUpload>";
  TBody finish;
  finish.Bytes = done;
  // This body is held in memory, so it is signed with its SHA-256.
  const std::optional<TReply> completed = request("POST", key, "uploadId=" + id, {"Content-Type: application/xml"}, &finish);
  // The store may refuse after its 200 by an error in the body.
  if (completed && !elementText(completed->Body, QStringLiteral("Code")).isEmpty()) {
    // Passing 500 sends the refusal to the generic message, unless the code is NoSuchBucket.
    refused({500, completed->Body, {}});
    return false;
  }
  if (!completed) {
    const QString error = FError;
    request("DELETE", key, "uploadId=" + id, {}, nullptr);
    FError = error;
  }
  return completed.has_value();
}

bool TS3Client::Delete(const QString& key) {
  // A key that is already gone counts as deleted.
  return request("DELETE", key, QByteArray(), {}, nullptr).has_value() || FErrorCode == QStringLiteral("NoSuchKey");
}
