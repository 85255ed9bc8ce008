/*
 * Wraps libcurl for three requests: a download with an optional size limit, a URL-encoded form
 * post, and a multipart post that can share cookies through a TCookieJar. Each builds its own easy
 * handle and headers, then hands it to perform. Perform sets what all requests share: HTTP errors
 * fail, time limits apply, and chunks collect into a TReceived. An unfollowed redirect counts as a
 * failure. Answers to posts are capped at MaxAnswerBytes, and a failure's reason is put into words
 * for the caller's error text.
 */
#include "common/Download.h"

#include <curl/curl.h>

#include <QFile>

namespace {

// Collects into the caller's buffer. A maxBytes of zero or less means no limit; tooLarge and
// redirect let the message say why a transfer stopped.
struct TReceived {
  QByteArray& data;
  qint64 maxBytes;
  bool tooLarge = false;
  long redirect = 0;  // the 3xx code of an answer that was not followed
};

// The answers to form posts are a few words: more is no answer.
constexpr qint64 MaxAnswerBytes = 1024 * 1024;

// Returning 0, fewer bytes than curl passed, makes curl abort with a write error. With a 1 MiB
// cap, 1,000,000 bytes held and a 100,000-byte chunk, 1,100,000 exceeds 1,048,576 and the transfer
// stops.
size_t appendChunk(char* bytes, size_t size, size_t count, void* target) {
  auto* received = static_cast<TReceived*>(target);
  if (received->maxBytes > 0 && received->data.size() + qint64(size * count) > received->maxBytes) {
    received->tooLarge = true;
    return 0;
  }
  received->data.append(bytes, qsizetype(size * count));
  return size * count;
}

// A new transfer, or null with the reason in `error`.
CURL* newTransfer(QString* error) {
  // Global initialisation must come before the first easy handle.
  EnsureCurlInitialised();
  CURL* curl = curl_easy_init();
  if (!curl && error) *error = QStringLiteral("Keine Verbindung möglich");
  return curl;
}

// Runs a transfer the caller has set up, with what every request here
// shares: HTTP errors fail it, the time limits hold, the answer is
// collected into `received`.
CURLcode perform(CURL* curl, TReceived& received, int timeoutSeconds) {
  // HTTP answers of 400 and above become CURLE_HTTP_RETURNED_ERROR, and the error page is not
  // collected as the answer.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The connect limit is at most 15 seconds: a limit of 60 gives 15 to connect and 60 overall,
  // while a limit of 5 gives 5 for both.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeoutSeconds, 15)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendChunk);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  const CURLcode result = curl_easy_perform(curl);
  // A redirection that was not followed carries no answer of the script.
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  // Curl reports success for a 3xx it did not follow, such as any redirect on a post, which does
  // not follow redirects; this turns it into a failure.
  if (result == CURLE_OK && code >= 300 && code < 400) {
    received.redirect = code;
    return CURLE_HTTP_RETURNED_ERROR;
  }
  return result;
}

// Why a form post failed, in words.
QString postFailure(CURLcode result, const TReceived& received) {
  // Checked first because curl then reports only a generic write error.
  if (received.tooLarge) return QStringLiteral("Die Antwort des Servers ist zu lang.");
  if (received.redirect) return QStringLiteral("Der Server leitet die Anfrage um (HTTP %1).").arg(received.redirect);
  return QString::fromUtf8(curl_easy_strerror(result));
}

}  // namespace

void EnsureCurlInitialised() {
  // A function-local static runs curl_global_init once; its result is not used.
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Q_UNUSED(done);
}

bool DownloadToStream(const QString& address, QByteArray& data, QString* error, int timeoutSeconds, qint64 maxBytes) {
  // Cleared first, so a failed download leaves no old bytes behind.
  data.clear();
  CURL* curl = newTransfer(error);
  if (!curl) return false;
  const QByteArray url = address.toUtf8();
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  // The header list must outlive the transfer; it is freed only after perform.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  TReceived received{data, maxBytes};
  const CURLcode result = perform(curl, received, timeoutSeconds);
  // The size in MB uses integer division: a 5 MiB limit reads 5, and a limit under 1 MiB reads 0.
  if (result != CURLE_OK && error)
    *error =
        received.tooLarge
            ? QStringLiteral("Download von %1 abgebrochen: mehr als %2 MB.").arg(address).arg(maxBytes / (1024 * 1024))
            : QStringLiteral("Download von %1 fehlgeschlagen: %2")
                  .arg(address, QString::fromUtf8(curl_easy_strerror(result)));
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}

bool PostForm(const QString& address, const QByteArray& body, QByteArray& answer, QString* error, int timeoutSeconds) {
  answer.clear();
  CURL* curl = newTransfer(error);
  if (!curl) return false;
  const QByteArray url = address.toUtf8();
  curl_slist* headers =
      curl_slist_append(nullptr, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
  // Curl does not copy the post fields, so body must stay alive until perform returns, which it
  // does as a parameter.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
  // An asterisk turns off any proxy for every host.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  TReceived received{answer, MaxAnswerBytes};
  const CURLcode result = perform(curl, received, timeoutSeconds);
  if (result != CURLE_OK && error) *error = postFailure(result, received);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}

// The share handle lets every transfer given this jar use the same cookies. If curl_share_init
// fails, the jar holds null and posts run without sharing.
TCookieJar::TCookieJar() : FShare(curl_share_init()) {
  if (FShare) curl_share_setopt(static_cast<CURLSH*>(FShare), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

TCookieJar::~TCookieJar() {
  if (FShare) curl_share_cleanup(static_cast<CURLSH*>(FShare));
}

bool PostMultipart(const QString& address, const QList<TFormPart>& parts, QByteArray& answer, QString* error,
                   int timeoutSeconds, const TCookieJar* cookies) {
  answer.clear();
  CURL* curl = newTransfer(error);
  if (!curl) return false;
  curl_mime* form = curl_mime_init(curl);
  for (const TFormPart& part : parts) {
    curl_mimepart* field = curl_mime_addpart(form);
    curl_mime_name(field, part.Name.constData());
    // A part with an empty File sends Value as its data; otherwise curl reads the named file when
    // the transfer runs.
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
  // An empty cookie file switches on curl's cookie engine without reading any file.
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  if (cookies && cookies->Share()) curl_easy_setopt(curl, CURLOPT_SHARE, cookies->Share());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  TReceived received{answer, MaxAnswerBytes};
  const CURLcode result = perform(curl, received, timeoutSeconds);
  if (result != CURLE_OK && error) *error = postFailure(result, received);
  curl_slist_free_all(headers);
  curl_mime_free(form);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}
