#pragma once

#include <QByteArray>
#include <QString>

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
