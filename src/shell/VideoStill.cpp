#include "shell/VideoStill.h"

#include <QGuiApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// How long a video may take to show its first picture.
constexpr int stillTimeoutMs = 8000;

}  // namespace

TVideoStillMaker VideoStillMakerFor(const QString& program) {
  return [program](const QString& file) {
    QTemporaryDir dir;
    if (!dir.isValid()) return QImage();
    const QString png = dir.filePath(QStringLiteral("still.png"));
    QProcess maker;
    maker.start(program, {QStringLiteral("--video-still"), file, png});
    if (!maker.waitForFinished(stillTimeoutMs + 2000)) {
      maker.kill();
      maker.waitForFinished();
      return QImage();
    }
    return maker.exitCode() == 0 ? QImage(png) : QImage();
  };
}

int WriteVideoStill(int& argc, char** argv) {
  // No window is shown, and Qt's own decoder needs no plugins of its own.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QGuiApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() != 4) return 2;
  QMediaPlayer player;
  QVideoSink sink;
  player.setVideoSink(&sink);
  QImage still;
  QObject::connect(&sink, &QVideoSink::videoFrameChanged, &app, [&still, &app](const QVideoFrame& frame) {
    if (!still.isNull() || !frame.isValid()) return;
    still = frame.toImage();
    if (!still.isNull()) app.quit();
  });
  QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, &QCoreApplication::quit);
  QTimer::singleShot(stillTimeoutMs, &app, &QCoreApplication::quit);
  player.setSource(QUrl::fromLocalFile(arguments[2]));
  player.play();
  app.exec();
  return !still.isNull() && still.save(arguments[3], "PNG") ? 0 : 1;
}
