#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>
#include <memory>
#include <optional>

class QHttpServer;

// The open project served to the browser preview over HTTP: browsers
// refuse the player's reading of JSON files from disk, and a ticker's feed
// needs the web server's script. Bound to 127.0.0.1 on a free port, it
// answers GET and HEAD only, with files of the project's folder (the
// player's files lie there too) and nothing else; the fields' scripts are
// answered as the web server's script would answer them. It runs while
// the program runs.
class TPreviewServer {
 public:
  TPreviewServer();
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
    QByteArray body;
  };
  // The answer to a GET of `path` (decoded, with its leading '/') and
  // `query` for the project in `projectFolder`.
  static TAnswer Answer(const QString& projectFolder, const QString& path, const QUrlQuery& query);

 private:
  std::unique_ptr<QHttpServer> FServer;
  quint16 FPort = 0;
};

// The server of the desktop program's preview.
TPreviewServer& PreviewServer();
