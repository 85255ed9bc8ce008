#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

// What one connection and the whole server may take. A browser on this
// computer is the only expected client, but any program of any user can
// connect to a loopback port: nothing it sends may cost the editor more
// than these.
struct TPreviewLimits {
  int RequestLineBytes = 8 * 1024;
  int HeadBytes = 32 * 1024;           // request line and headers together
  int Connections = 64;                // open at once; more are closed at once
  int IdleSeconds = 15;                // waiting for a request or its headers
  int StalledSeconds = 60;             // an answer the client does not take
  int ConnectionSeconds = 30 * 60;     // one connection at most, however busy
  int ScriptJobs = 16;                 // feed and mail-update answers waiting or running
  qint64 PieceBytes = 256 * 1024;      // a file is read and sent in pieces of this size
};

// What the preview answers a GET of `path` (decoded, with its leading '/')
// and `query` for the project in `projectFolder`: a file of the project's
// folder, or what the web server's script would answer for a field.
struct TPreviewAnswer {
  int status = 404;
  QByteArray type;
  QByteArray body;  // a script's answer
  QString file;     // or the file to send
};
TPreviewAnswer PreviewAnswer(const QString& projectFolder, const QString& path, const QUrlQuery& query);
// Whether answering `path` runs a field's script, which may take seconds.
bool IsPreviewScript(const QString& path);
