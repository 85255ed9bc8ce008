// Writes a project for the player's browser tests through the program's own
// list managers, the way the editors do:
//   qvn_player_fixture <projects folder> <project name> <program folder>
//                      [names | fields <feed address> | media <media folder> <page address>
//                       | publish <ftp port> | slideshow | compo | serve]
// Frames are added, moved, reordered and one is removed again. With "names"
// the project holds one frame whose pictures have names with umlauts, "#"
// and letters outside Windows-1252; with "fields" a ticker of its own text,
// a ticker of the feed at the given address, a QR code and a YouTube clip,
// each made by its field logic as its dialog does, and a page played from
// an absolute (mail-update) address beside the feed; with "media" a picture
// with letters outside Windows-1252 in its name, a PDF document, a video, a
// background sound (clip.webm, doc.pdf, "Grüße łódź.png", tone.mp3 of the
// media folder), an HTML page field showing a cut-out of the page and a
// video collection of eins.webm and zwei.webm. "publish" uploads the
// existing project to the test FTP server on that loopback port;
// "slideshow" makes an image slideshow of three pictures; "compo" a
// combination field holding a text field and a picture, and a slideshow of
// two combination fields. "serve" serves the existing project with the
// desktop program's preview server, prints the port and runs until ended.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "common/AppContext.h"
#include "fields/compo/CompofieldLogic.h"
#include "fields/html/HtmlLogic.h"
#include "fields/qrcode/QrLogic.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/slideshow/SlideTransitions.h"
#include "fields/slideshow/SlideshowLogic.h"
#include "fields/sound/AudioLogic.h"
#include "fields/text/TextfieldLogic.h"
#include "fields/ticker/TickerLogic.h"
#include "fields/vidcoll/VideoCollectionLogic.h"
#include "fields/video/VideoLogic.h"
#include "fields/youtube/YouTubeLogic.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "platform/ScriptedPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/OpenProject.h"
#include "projects/PreviewServer.h"
#include "publish/FtpUpload.h"

namespace {

// The project the fixture writes, and its folders.
struct TFixtureProject {
  TOpenProject open;
  QString content, media;
};

TFixtureProject& fixture() {
  static TFixtureProject project;
  return project;
}

TOpenProject& TestProject() { return fixture().open; }
TProjectDoc& Doc() { return *TestProject().Document(); }
TSurface& Screen() { return Doc().Screen(); }
void openLists() { TestProject().Load(fixture().content, true); }

TPlayListMedium medium(const QString& name, const QString& local, const char* mime, int duration) {
  TPlayListMedium m;
  m.FName = name;
  m.FLocal = local;
  m.FUri = local;
  m.FMimetype = QString::fromLatin1(mime);
  m.FDuration = duration;
  return m;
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

// A new field: its playlist with the media, the frame and the event.
QString addField(TQVMediaType type, const QRect& pixels, const QString& color, const QList<TPlayListMedium>& media) {
  Doc().PlayLists().AddNewPlayList(type);
  const QString frame = Doc().Frames().AddNewFrame(pixels.size(), pixels.topLeft(), color);
  for (const TPlayListMedium& m : media) Doc().PlayLists().AddNewMediumEx(m);
  Screen().AddNewPlayListEvent(frame);
  return frame;
}

void writeNamesProject() {
  QDir().mkpath(fixture().media + QStringLiteral("pics"));
  QList<TPlayListMedium> media;
  for (const QString& name : {QStringLiteral("Grüße #1"), QStringLiteral("łódź")}) {
    writePicture(fixture().media + QStringLiteral("pics/") + name + QStringLiteral(".png"), Qt::green);
    media.append(medium(name, QStringLiteral("pics\\") + name + QStringLiteral(".png"), "image/png", 1000));
  }
  openLists();
  addField(TQVMediaType::qvmtSlideShow, QRect(0, 0, 960, 540), QString(), media);
  TestProject().Close();
}

void addTicker(TTickerType type, const QString& text, const QString& feed, int speed) {
  TTickerLogic ticker(Screen());
  ticker.StartNew();
  ticker.LoadField(false);
  ticker.EditText = text;
  ticker.TickerType = type;
  ticker.ChangeTickerType();
  ticker.Record.FRSSurl = feed;
  ticker.Record.FSpeed = speed;
  ticker.Font.Family = QStringLiteral("DejaVu Sans");
  ticker.Font.Analyse();
  ticker.Save(true);
}

void writeFieldsProject(const QString& feed) {
  openLists();
  addTicker(ttNormal, QStringLiteral("Heute \"frisch\" im Angebot"), QString(), 10);
  addTicker(ttRss, QString(), feed, 20);
  PlaceFrameExactly(Screen(), 2, QRect(0, 900, 1920, 60));
  TQrLogic code(Screen());
  code.StartNew();
  code.LoadField(false);
  code.Text = QStringLiteral("Grüße");
  code.Generate();
  code.Save(true);
  TYouTubeLogic clip(Screen());
  clip.StartNew();
  clip.LoadField(false);
  clip.TakeLink(ParseYouTubeLink(QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), false));
  clip.Volume = 40;
  clip.ChangeYtFieldType();
  clip.Save(true);
  PlaceFrameExactly(Screen(), 4, QRect(1000, 100, 800, 450));
  // A medium registered with the mail-update server plays from the
  // server's address: here a page beside the feed.
  TPlayListMedium registered =
      medium(QStringLiteral("Frame005~001"), QStringLiteral("text9\\text9.htm"), "text/html", 0);
  registered.FUri = QString(feed).replace(QStringLiteral("news.rss"), QStringLiteral("page.html"));
  registered.FMupd = 1;
  addField(TQVMediaType::qvmtTextField, QRect(1000, 600, 400, 300), QString(), {registered});
  TestProject().Close();
}

template <class Logic>
void addMediaFile(const QString& file, const QRect& place, const std::function<void(Logic&)>& choose = {}) {
  Logic field(Screen());
  field.StartNew();
  field.LoadField(false);
  field.CurrentFile = file;
  if (choose) choose(field);
  field.ApplyChoices();
  field.Save(true);
  if (!place.isEmpty()) PlaceFrameExactly(Screen(), Doc().Frames().FrameCount() - 1, place);
}

void writeMediaProject(const QString& folder, const QString& page) {
  openLists();
  addMediaFile<TSinglefieldLogic>(folder + QStringLiteral("/Grüße łódź.png"), QRect(0, 0, 640, 360));
  addMediaFile<TSinglefieldLogic>(folder + QStringLiteral("/doc.pdf"), QRect(0, 540, 640, 540));
  addMediaFile<TVideoLogic>(folder + QStringLiteral("/clip.webm"), QRect(1280, 0, 640, 360),
                            [](TVideoLogic& video) { video.Volume = 40; });
  addMediaFile<TAudioLogic>(folder + QStringLiteral("/tone.mp3"), QRect());
  THtmlLogic html(Screen());
  html.StartNew();
  html.LoadField(false);
  html.CurrentLink = page;
  html.Clip = QPoint(100, 50);
  html.Size = QSize(400, 300);
  html.ChangeHtmlFieldType();
  html.Save(true);
  PlaceFrameExactly(Screen(), 5, QRect(1280, 540, 400, 300));
  TVideoCollectionLogic collection(Screen(), TVCollectionKind::vcNormal);
  collection.StartNew();
  collection.LoadField(false);
  collection.AddVideos({folder + QStringLiteral("/eins.webm"), folder + QStringLiteral("/zwei.webm")});
  collection.Size = QSize(320, 180);
  collection.Save(true);
  PlaceFrameExactly(Screen(), 6, QRect(700, 700, 320, 180));
  TestProject().Close();
}

// An image slideshow in a 640 x 360 field at 320, 180 that cuts from one
// picture to the next: red for 1 s, green for 2 s, blue for 1 s.
void writeSlideshowProject() {
  openLists();
  QTemporaryDir source;
  const QStringList pictures{source.filePath(QStringLiteral("rot.png")), source.filePath(QStringLiteral("gruen.png")),
                             source.filePath(QStringLiteral("blau.png"))};
  writePicture(pictures[0], Qt::red);
  writePicture(pictures[1], Qt::green);
  writePicture(pictures[2], Qt::blue);
  TSlideshowLogic show(Screen());
  show.StartNew();
  show.LoadField(false);
  show.Size = QSize(640, 360);
  show.Record.FTransAllId = QStringLiteral("003");
  show.Record.FTransAll = SlideTransitionCode(show.Record.FTransAllId);
  show.AddSlides(pictures);
  show.Slides[0].Duration = 1000;
  show.Slides[1].Duration = 2000;
  show.Slides[2].Duration = 1000;
  show.Save(true);
  PlaceFrameExactly(Screen(), 1, QRect(320, 180, 640, 360));
  TestProject().Close();
}

// A new container field of the given size; the size is the record's at
// once, as the dialog's size selector makes it, so that the objects placed
// inside are measured against it.
template <class Logic>
void startContainer(Logic& field, const QSize& size) {
  field.StartNew();
  field.LoadField(false);
  field.Size = size;
  field.Record.FWidth = size.width();
  field.Record.FHeight = size.height();
}

// A slideshow of two empty combination fields in a 480 x 270 field in the
// top-left corner: red for 1 s, then blue for 2 s.
void writeObjectSlideshow() {
  TObjectSlideshowLogic show(Screen());
  startContainer(show, QSize(480, 270));
  for (const TColor color : {RgbColor(255, 0, 0), RgbColor(0, 0, 255)}) {
    TCompofieldLogic compo(show.Elements);
    startContainer(compo, QSize(480, 270));
    compo.Background.PickColor(int(color));
    compo.Save(true);
    show.AddObjectSlide();
  }
  show.Slides[0].Duration = 1000;
  show.Slides[1].Duration = 2000;
  show.Save(true);
  PlaceFrameExactly(Screen(), 2, QRect(0, 0, 480, 270));
}

// A combination field of 960 x 540 at 480, 270 on a grey background: a
// yellow text on green in its left half, a red picture in its right half.
void writeCompoProject() {
  openLists();
  TCompofieldLogic compo(Screen());
  startContainer(compo, QSize(960, 540));
  TTextfieldLogic text(compo.Elements);
  text.StartNew();
  text.LoadField(false);
  text.EditText = QStringLiteral("Innen");
  text.Font.Color = int(RgbColor(255, 255, 0));
  text.Background.PickColor(int(RgbColor(0, 128, 0)));
  text.Size = QSize(480, 540);
  text.ChangeTextfieldType();
  text.Save(true);
  QTemporaryDir source;
  const QString picture = source.filePath(QStringLiteral("rot.png"));
  writePicture(picture, Qt::red);
  TSinglefieldLogic single(compo.Elements);
  single.StartNew();
  single.LoadField(false);
  single.CurrentFile = picture;
  single.ApplyChoices();
  single.Save(true);
  PlaceFrameExactly(compo.Elements, 1, QRect(0, 0, 480, 540));
  PlaceFrameExactly(compo.Elements, 2, QRect(480, 0, 480, 540));
  compo.Save(true);
  PlaceFrameExactly(Screen(), 1, QRect(480, 270, 960, 540));
  writeObjectSlideshow();
  TestProject().Close();
}

// Uploads an existing project to the test FTP server on loopback into "web",
// answering every question with its default.
int publishProject(const char* projects, const char* name, int port, ScriptedPrompts& prompts) {
  openLists();
  TFtpUpload upload;
  upload.FtpHost = QStringLiteral("127.0.0.1");
  upload.FtpPort = port;
  upload.FtpRemoteDir = QStringLiteral("web");
  upload.HttpPath = QStringLiteral("127.0.0.1/web");
  upload.User = QStringLiteral("qvn");
  upload.Pwd = QStringLiteral("geheim");
  upload.Document = [] { return TestProject().Document(); };
  upload.Project = QString::fromLocal8Bit(name);
  upload.ProjectDir = QString::fromLocal8Bit(projects);
  upload.Progress = {[](const QString&) {}, [](int) {}, [](int) {}, [] {}};
  const TXportResult result = UploadByFtp(upload);
  TestProject().Close();
  if (result == TXportResult::xrOk) return 0;
  for (const auto& m : prompts.messages()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool names = argc == 5 && QByteArray(argv[4]) == "names";
  const bool fields = argc == 6 && QByteArray(argv[4]) == "fields";
  const bool mediaFiles = argc == 7 && QByteArray(argv[4]) == "media";
  const bool publish = argc == 6 && QByteArray(argv[4]) == "publish";
  const bool slideshow = argc == 5 && QByteArray(argv[4]) == "slideshow";
  const bool compo = argc == 5 && QByteArray(argv[4]) == "compo";
  const bool serve = argc == 5 && QByteArray(argv[4]) == "serve";
  if (argc != 4 && !names && !fields && !mediaFiles && !publish && !slideshow && !compo && !serve) {
    std::fprintf(stderr,
                 "usage: qvn_player_fixture <projects folder> <project name> <program folder> [names | fields <feed> | "
                 "media <folder> <page> | publish <ftp port> | slideshow | compo | serve]\n");
    return 2;
  }
  ScriptedPrompts prompts;
  installPrompts(&prompts);
  const QString project = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QString::fromLocal8Bit(argv[2]);
  AppContext& context = appContext();
  context.ProgramDir = QString::fromLocal8Bit(argv[3]) + QLatin1Char('/');
  fixture().content = project + QStringLiteral("/content/");
  fixture().media = project + QStringLiteral("/media/");
  if (publish) return publishProject(argv[1], argv[2], QString::fromLocal8Bit(argv[5]).toInt(), prompts);
  if (serve) {
    std::printf("%d\n", PreviewServer().Serve(project));
    std::fflush(stdout);
    return app.exec();
  }
  if (names || fields || mediaFiles || slideshow || compo) {
    QDir().mkpath(fixture().content);
    QDir().mkpath(fixture().media);
    if (names)
      writeNamesProject();
    else if (fields)
      writeFieldsProject(QString::fromLocal8Bit(argv[5]));
    else if (slideshow)
      writeSlideshowProject();
    else if (compo)
      writeCompoProject();
    else
      writeMediaProject(QString::fromLocal8Bit(argv[5]), QString::fromLocal8Bit(argv[6]));
    for (const auto& m : prompts.messages()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
    return prompts.messages().isEmpty() ? 0 : 1;
  }
  for (const char* folder : {"content", "media/text1", "media/text2", "media/text4", "media/pics"})
    QDir().mkpath(project + QLatin1Char('/') + QString::fromLatin1(folder));
  writePage(fixture().media + QStringLiteral("text1/text1.htm"), QStringLiteral("Hallo Welt"));
  writePage(fixture().media + QStringLiteral("text2/text2.htm"), QStringLiteral("Zweite Seite"));
  writePage(fixture().media + QStringLiteral("text4/text4.htm"), QStringLiteral("Wieder weg"));
  writePicture(fixture().media + QStringLiteral("pics/red.png"), Qt::red);
  writePicture(fixture().media + QStringLiteral("pics/blue.png"), Qt::blue);

  openLists();
  Doc().Events().SetOnlUpdate(1);
  TFrameListMan& frames = Doc().Frames();

  addField(TQVMediaType::qvmtTextField, QRect(192, 108, 768, 540), QStringLiteral("0xFF0000"),
           {medium(QStringLiteral("Frame001~001"), QStringLiteral("text1\\text1.htm"), "text/html", 0)});
  addField(TQVMediaType::qvmtSlideShow, QRect(0, 0, 768, 432), QString(),
           {medium(QStringLiteral("missing"), QStringLiteral("pics\\missing.png"), "image/png", 1000),
            medium(QStringLiteral("red"), QStringLiteral("pics\\red.png"), "image/png", 1000),
            medium(QStringLiteral("blue"), QStringLiteral("pics\\blue.png"), "image/png", 1000)});
  addField(TQVMediaType::qvmtUnknown, QRect(0, 864, 1920, 216), QStringLiteral("0x00FF00"),
           {medium(QStringLiteral("Frame003~001"), QString(), "kest/PauseObject", 0)});
  addField(TQVMediaType::qvmtTextField, QRect(100, 100, 300, 300), QStringLiteral("0x0000FF"),
           {medium(QStringLiteral("Frame004~001"), QStringLiteral("text4\\text4.htm"), "text/html", 0)});

  // Move Frame002 to the right, bring the ticker band behind the others and
  // drop Frame004 again.
  TFrameListFrame moved;
  frames.GetFrameInfoEx(2, moved);
  moved.FLeft = 0.5;
  moved.FTop = 0.1;
  frames.SetFrameInfoEx(2, moved);
  frames.MoveFrame(3, 1);
  Screen().RemoveFrame(4);

  // A text field as its dialog makes it, then moved into place.
  TTextfieldLogic text(Screen());
  text.StartNew();
  text.LoadField(false);
  text.EditText = QStringLiteral("Angebot der Woche");
  text.Font.Family = QStringLiteral("DejaVu Serif");
  text.Font.Analyse();
  text.Font.PixelSize = 80;
  text.Font.Color = int(RgbColor(255, 255, 0));
  text.Background.PickColor(int(RgbColor(0, 0, 128)));
  text.Size = QSize(960, 216);
  text.ChangeTextfieldType();
  text.Save(true);
  TFrameListFrame placed;
  frames.GetFrameInfoEx(4, placed);
  placed.FLeft = 0.25;
  placed.FTop = 0.6;
  frames.SetFrameInfoEx(4, placed);

  // The text field exported as a display object and imported twice.
  const QString archive = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Angebot.zip");
  prompts.answerText(archive);
  ExportFrame(Screen(), 4);
  prompts.answerText(archive);
  ImportDisplayObject(Screen(), QPoint(0, 0));
  prompts.answerText(archive);
  ImportDisplayObject(Screen(), QPoint(960, 0));
  TestProject().Close();

  if (!prompts.messages().isEmpty()) {
    for (const auto& m : prompts.messages()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
    return 1;
  }
  return 0;
}
