#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// libcurl's global set-up, done once before the first transfer of any kind.
void EnsureCurlInitialised();

// Fetches an address into `data`, bypassing caches. On failure `data` holds
// what arrived so far and `error` (when given) says why. Gives up after
// `timeoutSeconds` so a dead server never hangs the program, and, when
// `maxBytes` is given, as soon as more than that arrives.
bool DownloadToStream(const QString& address, QByteArray& data, QString* error = nullptr,
                      int timeoutSeconds = 30, qint64 maxBytes = 0);

// Sends a URL-encoded form (`body`, already encoded) by POST and gives the
// answer's body; the same time limit and failure report as above.
bool PostForm(const QString& address, const QByteArray& body, QByteArray& answer, QString* error = nullptr,
              int timeoutSeconds = 30);

// One part of a multipart form: a text value, or a file sent under its own name.
struct TFormPart {
  QByteArray Name;
  QByteArray Value;
  QString File;
};

// Sends a multipart form by POST, with cookies on; the same time limit and
// failure report as above.
// The cookies a server sets, sent back by every later request that shares
// the jar, as a browser does within one visit. For one thread at a time.
class TCookieJar {
 public:
  TCookieJar();
  ~TCookieJar();
  TCookieJar(const TCookieJar&) = delete;
  TCookieJar& operator=(const TCookieJar&) = delete;
  void* Share() const { return FShare; }

 private:
  void* FShare;
};

bool PostMultipart(const QString& address, const QList<TFormPart>& parts, QByteArray& answer, QString* error = nullptr,
                   int timeoutSeconds = 120, const TCookieJar* cookies = nullptr);
