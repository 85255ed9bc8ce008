// Writes a small project for the player's browser tests with the program's
// own records and writers:
//   qvn_player_fixture <projects folder> <project name> <scripts folder>
#include "model/DefListObjects.h"
#include "model/JsonHelper.h"
#include "platform/ScriptedPrompts.h"
#include "player/ZuvoPlayer.h"

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <cstdio>

namespace {

TFrameListFrame frame(const char* name, const char* color, double l, double t, double w, double h, int z) {
  return {QString::fromLatin1(name), QString::fromLatin1(color), l, t, w, h, z};
}

TPlayListMedium medium(const char* name, const char* local, const char* mime, int duration) {
  TPlayListMedium m;
  m.FName = QString::fromLatin1(name);
  m.FLocal = QString::fromLatin1(local);
  m.FUri = m.FLocal;
  m.FUri.replace(QLatin1Char('\\'), QLatin1Char('/'));
  m.FMimetype = QString::fromLatin1(mime);
  m.FDuration = duration;
  return m;
}

bool savePlaylist(const QString& content, const char* file, TQVMediaType type, QList<TPlayListMedium> media) {
  TPlayListObj list;
  list.FContent = type;
  list.FMedia = std::move(media);
  return TMyJSON::SaveObject(content + QString::fromLatin1(file), list, jskFile, true);
}

void writePage(const QString& path, const QString& text) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(("<html><body style=\"margin:0\"><p>" + text + "</p></body></html>\r\n").toLatin1());
}

void writePicture(const QString& path, Qt::GlobalColor color) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(color);
  image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: qvn_player_fixture <projects folder> <project name> <scripts folder>\n");
    return 2;
  }
  ScriptedPrompts prompts;
  installPrompts(&prompts);
  const QString project = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QString::fromLocal8Bit(argv[2]);
  const QString content = project + QStringLiteral("/content/");
  const QString media = project + QStringLiteral("/media/");
  QDir().mkpath(content);
  for (const char* folder : {"text1", "text2", "pics"}) QDir().mkpath(media + QString::fromLatin1(folder));

  writePage(media + QStringLiteral("text1/text1.htm"), QStringLiteral("Hallo Welt"));
  writePage(media + QStringLiteral("text2/text2.htm"), QStringLiteral("Zweite Seite"));
  writePicture(media + QStringLiteral("pics/red.png"), Qt::red);
  writePicture(media + QStringLiteral("pics/blue.png"), Qt::blue);

  TFrameListObj frames;
  frames.FFields = {frame("BasicFrame", "0x000080", 0, 0, 1, 1, 0), frame("Frame001", "0xFF0000", 0.1, 0.1, 0.4, 0.5, 1),
                    frame("Frame002", "", 0.5, 0.1, 0.4, 0.4, 2), frame("Frame003", "0x00FF00", 0, 0.8, 1, 0.2, 3)};
  TEventListObj events;
  events.FUpdate = 1;
  for (int i = 1; i <= 3; ++i) {
    TEventListEvent e;
    e.FId = i + 1;
    e.FParam1 = QStringLiteral("_playlist%1.json").arg(i, 3, 10, QLatin1Char('0'));
    e.FParam2 = QStringLiteral("Frame%1").arg(i, 3, 10, QLatin1Char('0'));
    events.FEvents.append(e);
  }

  const QString page = TZuvoBase::WriteNewZuvoBase(QString::fromLocal8Bit(argv[3]), content, media, true);
  const bool ok =
      TMyJSON::SaveObject(content + QStringLiteral("_framelist.json"), frames, jskFile, true) &&
      TMyJSON::SaveObject(content + QStringLiteral("_eventlist.json"), events, jskFile, true) &&
      savePlaylist(content, "_playlist.json", TQVMediaType::qvmtUnknown,
                   {medium("Hintergrund", page.toLatin1().constData(), "text/html", 0)}) &&
      savePlaylist(content, "_playlist001.json", TQVMediaType::qvmtTextField,
                   {medium("Frame001~001", "text1\\text1.htm", "text/html", 0)}) &&
      savePlaylist(content, "_playlist002.json", TQVMediaType::qvmtSlideShow,
                   {medium("missing", "pics\\missing.png", "image/png", 1), medium("red", "pics\\red.png", "image/png", 1),
                    medium("blue", "pics\\blue.png", "image/png", 1)}) &&
      savePlaylist(content, "_playlist003.json", TQVMediaType::qvmtUnknown,
                   {medium("Frame003~001", "", "kest/PauseObject", 0)});
  if (!ok || !prompts.messages().isEmpty()) {
    for (const auto& m : prompts.messages()) std::fprintf(stderr, "%s\n", qPrintable(m.text));
    return 1;
  }
  return 0;
}
