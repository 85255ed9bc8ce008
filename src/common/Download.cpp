#include "common/Download.h"

#include <QFile>
#include <curl/curl.h>

namespace {

struct TReceived {
  QByteArray& data;
  qint64 maxBytes;
  bool tooLarge = false;
};

size_t appendChunk(char* bytes, size_t size, size_t count, void* target) {
  auto* received = static_cast<TReceived*>(target);
  if (received->maxBytes > 0 && received->data.size() + qint64(size * count) > received->maxBytes) {
    received->tooLarge = true;
    return 0;
  }
  received->data.append(bytes, qsizetype(size * count));
  return size * count;
}

}  // namespace

void EnsureCurlInitialised() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Q_UNUSED(done);
}

bool DownloadToStream(const QString& address, QByteArray& data, QString* error, int timeoutSeconds, qint64 maxBytes) {
  EnsureCurlInitialised();
  data.clear();
  CURL* curl = curl_easy_init();
  if (!curl) {
    if (error) *error = QStringLiteral("Keine Verbindung möglich");
    return false;
  }
  const QByteArray url = address.toUtf8();
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeoutSeconds, 15)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendChunk);
  TReceived received{data, maxBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  const CURLcode result = curl_easy_perform(curl);
  if (result != CURLE_OK && error)
    *error = received.tooLarge
                 ? QStringLiteral("Download von %1 abgebrochen: mehr als %2 MB.").arg(address).arg(maxBytes / (1024 * 1024))
                 : QStringLiteral("Download von %1 fehlgeschlagen: %2").arg(address, QString::fromUtf8(curl_easy_strerror(result)));
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}

bool PostForm(const QString& address, const QByteArray& body, QByteArray& answer, QString* error, int timeoutSeconds) {
  EnsureCurlInitialised();
  answer.clear();
  CURL* curl = curl_easy_init();
  if (!curl) {
    if (error) *error = QStringLiteral("Keine Verbindung möglich");
    return false;
  }
  const QByteArray url = address.toUtf8();
  curl_slist* headers =
      curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeoutSeconds, 15)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendChunk);
  TReceived received{answer, 0};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  const CURLcode result = curl_easy_perform(curl);
  if (result != CURLE_OK && error) *error = QString::fromUtf8(curl_easy_strerror(result));
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}

bool PostMultipart(const QString& address, const QList<TFormPart>& parts, QByteArray& answer, QString* error,
                   int timeoutSeconds) {
  EnsureCurlInitialised();
  answer.clear();
  CURL* curl = curl_easy_init();
  if (!curl) {
    if (error) *error = QStringLiteral("Keine Verbindung möglich");
    return false;
  }
  curl_mime* form = curl_mime_init(curl);
  for (const TFormPart& part : parts) {
    curl_mimepart* field = curl_mime_addpart(form);
    curl_mime_name(field, part.Name.constData());
    if (part.File.isEmpty())
      curl_mime_data(field, part.Value.constData(), size_t(part.Value.size()));
    else
      curl_mime_filedata(field, QFile::encodeName(part.File).constData());
  }
  const QByteArray url = address.toUtf8();
  curl_slist* headers = curl_slist_append(nullptr, "Accept: text/html, */*");
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library; Quorvan)");
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeoutSeconds, 15)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendChunk);
  TReceived received{answer, 0};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  const CURLcode result = curl_easy_perform(curl);
  if (result != CURLE_OK && error) *error = QString::fromUtf8(curl_easy_strerror(result));
  curl_slist_free_all(headers);
  curl_mime_free(form);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}
