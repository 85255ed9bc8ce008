#pragma once

#include "projects/PreviewAnswers.h"

#include <QString>
#include <memory>

class QThread;
class TPreviewListener;
struct TPreviewState;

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
