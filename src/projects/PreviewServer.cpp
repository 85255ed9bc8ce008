/*
 * Starts the preview's listener on a thread of its own at the first Serve and keeps it there until
 * stop; a later Serve or Forget only changes the shared folder under its lock, and each request
 * reads that folder anew. The listener is made here, moved to that thread, and afterwards touched
 * only through blocking queued calls, so it is made and deleted on the thread it runs on.
 */
#include "projects/PreviewServer.h"

#include "projects/PreviewConnection.h"

#include <QHostAddress>
#include <QThread>

TPreviewServer::TPreviewServer(const TPreviewLimits& limits)
    : FLimits(limits), FState(std::make_shared<TPreviewState>()) {}

TPreviewServer::~TPreviewServer() { stop(); }

void TPreviewServer::stop() {
  if (!FThread) return;
  // The listener and its connections go on their own thread, before it
  // ends; a feed still being fetched ends within its time limit.
  QMetaObject::invokeMethod(FListener, [listener = FListener] { delete listener; }, Qt::BlockingQueuedConnection);
  TPreviewListener::WaitForScripts();
  FThread->quit();
  FThread->wait();
  FThread.reset();
  FListener = nullptr;
  FPort = 0;
}

void TPreviewServer::Forget() {
  QMutexLocker locked(&FState->Lock);
  FState->Folder.clear();
}

quint16 TPreviewServer::Serve(const QString& projectFolder) {
  {
    QMutexLocker locked(&FState->Lock);
    FState->Folder = projectFolder;
  }
  if (FThread) return FPort;
  FThread = std::make_unique<QThread>();
  FThread->setObjectName(QStringLiteral("preview server"));
  FThread->start();
  FListener = new TPreviewListener(FState, FLimits);
  FListener->moveToThread(FThread.get());
  QMetaObject::invokeMethod(
      FListener, [this] { FPort = FListener->listen(QHostAddress::LocalHost, 0) ? FListener->serverPort() : 0; },
      Qt::BlockingQueuedConnection);
  // Connections check each Host header against this port, so it is published only once listen has
  // answered.
  FState->Port = FPort;
  // A failed listen ends the thread again, so the next Serve starts over and tries once more.
  if (FPort == 0) stop();
  return FPort;
}

TPreviewServer& PreviewServer() {
  static TPreviewServer server;
  return server;
}
