#include "shell/VideoStill.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>

namespace {

// How long a video may take to show its first picture.
constexpr int stillTimeoutMs = 8000;

QImage takeStill(const QString& program, const QString& file) {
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
}

}  // namespace

// Each video is asked once while its file stays the same; one that gives no
// picture is not asked again either.
TVideoStillMaker VideoStillMakerFor(const QString& program) {
  struct Kept {
    QDateTime modified;
    QImage still;
  };
  auto kept = std::make_shared<QHash<QString, Kept>>();
  return [program, kept](const QString& file) {
    const QDateTime modified = QFileInfo(file).lastModified();
    if (const auto it = kept->constFind(file); it != kept->constEnd() && it->modified == modified) return it->still;
    if (kept->size() > 200) kept->clear();
    const QImage still = takeStill(program, file);
    kept->insert(file, {modified, still});
    return still;
  };
}

int WriteVideoStill(int& argc, char** argv) {
  if (argc != 4) return 2;
  const QString video = QString::fromLocal8Bit(argv[2]);
  const QString png = QString::fromLocal8Bit(argv[3]);
  // No window is shown, and Qt's own decoder needs no plugins of its own.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  // The file names are no options of Qt's.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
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
  // A file without pictures (only sound, or none the decoder reads) ends
  // without one.
  QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&app, &player](QMediaPlayer::MediaStatus status) {
    const bool loaded = status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
    if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia || (loaded && !player.hasVideo()))
      app.quit();
  });
  QTimer::singleShot(stillTimeoutMs, &app, &QCoreApplication::quit);
  player.setSource(QUrl::fromLocalFile(video));
  player.play();
  app.exec();
  return !still.isNull() && still.save(png, "PNG") ? 0 : 1;
}
