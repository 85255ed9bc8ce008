#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <memory>

#include "projects/PreviewAnswers.h"

// What the preview server's thread shares with the program.
struct TPreviewState {
  QMutex Lock;
  QString Folder;  // the project served; empty: none
  std::atomic<quint16> Port{0};
  std::atomic<int> ScriptJobs{0};

  QString folder() {
    QMutexLocker locked(&Lock);
    return Folder;
  }
};

class TPreviewConnection;

// Takes the connections of the preview server, up to its limit.
class TPreviewListener : public QTcpServer {
 public:
  TPreviewListener(std::shared_ptr<TPreviewState> state, const TPreviewLimits& limits);
  // Drops the script answers not begun and waits for those running.
  static void WaitForScripts();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  std::shared_ptr<TPreviewState> FState;
  TPreviewLimits FLimits;
  QList<TPreviewConnection*> FOpen;
};

// One client of the preview server: HTTP/1.1 requests one after another,
// each head read within the limits, each answer sent before the next
// request is read. It removes itself when the connection ends.
class TPreviewConnection : public QObject {
 public:
  TPreviewConnection(qintptr descriptor, std::shared_ptr<TPreviewState> state, const TPreviewLimits& limits,
                     QObject* parent);
  // How long it has waited for its next request; -1 while it answers one.
  qint64 WaitingMs() const { return FBusy ? -1 : FSinceProgress.elapsed(); }
  void Close() { FSocket.abort(); }

 private:
  struct TRequest {
    QByteArray Method;
    QByteArray Target;
    QHash<QByteArray, QByteArray> Headers;  // names in lower case
  };

  void readRequests();
  std::optional<TRequest> parsed(const QByteArray& head);
  void handle(const TRequest& request);
  void runScript(const QString& folder, const QString& path, const QUrlQuery& query, bool head);
  void sendFile(const QString& file, const QByteArray& type, const QByteArray& range, bool head);
  void sendMore();
  void respond(int status, const QList<QByteArray>& headers, const QByteArray& body, bool head);
  void writeHead(int status, QList<QByteArray> headers, qint64 length);
  void finishAnswer();
  void refuse(int status);
  void tick();

  std::shared_ptr<TPreviewState> FState;
  TPreviewLimits FLimits;
  QTcpSocket FSocket;
  QTimer FTicks;
  QElapsedTimer FSinceProgress;
  QElapsedTimer FAge;
  QByteArray FBuffer;
  bool FBusy = false;
  bool FCloseAfter = false;
  std::unique_ptr<QFile> FFile;
  qint64 FLeft = 0;
};
