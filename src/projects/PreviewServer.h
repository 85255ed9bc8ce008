#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>
#include <memory>

class QThread;
class TPreviewListener;
struct TPreviewState;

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

// The open project served to the browser preview over HTTP: browsers
// refuse the player's reading of JSON files from disk, and a ticker's feed
// needs the web server's script. Bound to 127.0.0.1 on a free port, it
// answers GET and HEAD only, with files of the project's folder (the
// player's files lie there too) and nothing else; the fields' scripts are
// answered as the web server's script would answer them. Files are sent in
// pieces from the disk, with ranges, so a video seeks. It runs on a thread
// of its own while the program runs; the scripts' answers, which may wait
// for a feed, are made on threads of their own.
class TPreviewServer {
 public:
  explicit TPreviewServer(const TPreviewLimits& limits = {});
  ~TPreviewServer();
  TPreviewServer(const TPreviewServer&) = delete;
  TPreviewServer& operator=(const TPreviewServer&) = delete;

  // Serves `projectFolder` from now on, listening first if it does not yet;
  // the port, 0 when it cannot listen.
  quint16 Serve(const QString& projectFolder);
  // Serves nothing until the next Serve: the project was closed.
  void Forget();

  struct TAnswer {
    int status = 404;
    QByteArray type;
    QByteArray body;  // a script's answer
    QString file;     // or the file to send
  };
  // The answer to a GET of `path` (decoded, with its leading '/') and
  // `query` for the project in `projectFolder`.
  static TAnswer Answer(const QString& projectFolder, const QString& path, const QUrlQuery& query);
  // Whether answering `path` runs a field's script, which may take seconds.
  static bool IsScript(const QString& path);

 private:
  void stop();

  TPreviewLimits FLimits;
  std::shared_ptr<TPreviewState> FState;
  std::unique_ptr<QThread> FThread;
  TPreviewListener* FListener = nullptr;
  quint16 FPort = 0;
};

// The server of the desktop program's preview.
TPreviewServer& PreviewServer();
