// Makes the program's ready-made objects and projects ("Vorlagen") while it
// is built:
//   qvn_make_templates <output folder> <program folder>
// Each object is made the way its dialog makes it, in a scratch project,
// and kept as a display-object archive NAME.zip with its canvas picture
// NAME.png in <output folder>/objects; each project template is a project
// folder in <output folder>/projects, laid out of the same objects. The
// pictures in them are drawn here too: no template holds a file made by
// hand. Their texts are placeholders.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/ZipArchive.h"
#include "fields/common/MediaObjects.h"
#include "fields/compo/CompofieldLogic.h"
#include "fields/qrcode/QrLogic.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/slideshow/SlideTransitions.h"
#include "fields/slideshow/SlideshowLogic.h"
#include "fields/text/TextfieldLogic.h"
#include "fields/ticker/TickerLogic.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/ScreenFormats.h"
#include "model/Surface.h"
#include "platform/ScriptedPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/OpenProject.h"

namespace {

// The project the tool works on.
TOpenProject& project() {
  // A function-local static, so main, makeProject and every maker share one open project. Each
  // maker adds its frames to whichever folder is loaded at the time.
  static TOpenProject open;
  return open;
}

// Goes through Document() on every call, so it follows whichever project was loaded last.
TSurface& Screen() { return project().Document()->Screen(); }

const QString fontFamily = QStringLiteral("DejaVu Sans");

// A picture of `size` in two colours running into each other, with a
// label: the stand-in a user replaces with a photo of their own.
QString drawPicture(const QString& folder, const QString& name, const QSize& size, const QColor& from, const QColor& to,
                    const QString& label) {
  // The gradient covers the whole rectangle, so every pixel is set. The label's pixel size is one
  // eighth of the height: 540 high gives 67.
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(picture.rect(), gradient);
  painter.setPen(Qt::white);
  QFont font(fontFamily);
  font.setPixelSize(size.height() / 8);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, label);
  painter.end();
  // folder must end in '/', as scratch does in main, because the name is appended directly.
  const QString path = folder + name;
  picture.save(path);
  return path;
}

// The font's file is chosen by its weight: bold is set before it is looked for.
template <class Logic>
void textStyle(Logic& field, int pixels, int color, int background, bool bold = false) {
  field.Font.Family = fontFamily;
  field.Font.Bold = bold;
  field.Font.Analyse();
  field.Font.PixelSize = pixels;
  field.Font.Color = color;
  // A negative background, such as the -1 that notice passes, leaves the field's background alone
  // so that a picture can be chosen afterwards.
  if (background >= 0) field.Background.PickColor(background);
}

void addText(TSurface& surface, const QString& text, const QSize& size, int pixels, int color, int background,
             bool bold = false) {
  TTextfieldLogic field(surface);
  // Every maker follows the same order: StartNew, LoadField(false), set the properties, then
  // Save(true). main counts one new frame on the surface for each maker.
  field.StartNew();
  field.LoadField(false);
  field.EditText = text;
  textStyle(field, pixels, color, background, bold);
  field.Size = size;
  field.ChangeTextfieldType();
  field.Save(true);
}

// Passes r, g, b to RgbColor and returns the result as the int the colour setters here take.
int bgr(int r, int g, int b) { return int(RgbColor(r, g, b)); }

void welcome(const QString&) {
  addText(Screen(), QStringLiteral("Herzlich willkommen!"), QSize(1200, 300), 96, bgr(255, 255, 255), bgr(20, 60, 120), true);
}

void openingHours(const QString&) {
  addText(Screen(), QStringLiteral("Öffnungszeiten\r\nMo - Fr  9:00 - 18:00\r\nSa  9:00 - 14:00\r\nSo  geschlossen"),
          QSize(700, 500), 48, bgr(30, 30, 30), bgr(245, 240, 225));
}

void menuBoard(const QString&) {
  addText(Screen(),
          QStringLiteral("Speisekarte\r\n\r\nTagessuppe  4,50 €\r\nHauptgericht  9,90 €\r\nDessert  3,90 €\r\n"
                         "(Gerichte und Preise hier eintragen)"),
          QSize(800, 900), 44, bgr(250, 250, 240), bgr(40, 50, 40));
}

void notice(const QString& scratch) {
  TTextfieldLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  field.EditText = QStringLiteral("Ihr Hinweis\r\nauf einem Bild Ihrer Wahl");
  textStyle(field, 64, bgr(255, 255, 255), -1, true);
  // The kind is switched to picture before the picture is picked. The empty label gives an
  // unlabelled gradient of exactly the field's 1280×720.
  field.Background.ChooseKind(TMediaFieldBg::tbPicture);
  field.Background.PickPicture(drawPicture(scratch, QStringLiteral("hintergrund.png"), QSize(1280, 720),
                                           QColor(200, 80, 40), QColor(60, 20, 90), QString()));
  field.Size = QSize(1280, 720);
  field.ChangeTextfieldType();
  field.Save(true);
}

void ticker(const QString&) {
  TTickerLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  field.EditText = QStringLiteral("+++ Hier läuft Ihre Nachricht - oder die Meldungen eines RSS-Feeds Ihrer Wahl +++");
  field.TickerType = ttNormal;
  field.ChangeTickerType();
  textStyle(field, 40, bgr(255, 255, 255), bgr(160, 0, 0));
  field.Size = QSize(1920, 80);
  field.Save(true);
}

void websiteCode(const QString&) {
  TQrLogic code(Screen());
  code.StartNew();
  code.LoadField(false);
  code.Text = QStringLiteral("https://www.example.org");
  code.Generate();
  code.Save(true);
}

void gallery(const QString& scratch) {
  TSlideshowLogic show(Screen());
  show.StartNew();
  show.LoadField(false);
  show.Size = QSize(960, 540);
  // The transition code is derived from the id just set, which keeps the two in step.
  show.Record.FTransAllId = QStringLiteral("003");
  show.Record.FTransAll = SlideTransitionCode(show.Record.FTransAllId);
  show.AddSlides({drawPicture(scratch, QStringLiteral("bild1.png"), QSize(960, 540), QColor(30, 110, 180),
                              QColor(120, 200, 230), QStringLiteral("Bild 1")),
                  drawPicture(scratch, QStringLiteral("bild2.png"), QSize(960, 540), QColor(40, 140, 60),
                              QColor(190, 220, 90), QStringLiteral("Bild 2")),
                  drawPicture(scratch, QStringLiteral("bild3.png"), QSize(960, 540), QColor(190, 90, 30),
                              QColor(240, 200, 80), QStringLiteral("Bild 3"))});
  // Set after AddSlides so that all three slides get the same Duration.
  for (auto& slide : show.Slides) slide.Duration = 5000;
  show.Save(true);
}

void offer(const QString& scratch) {
  TCompofieldLogic compo(Screen());
  compo.StartNew();
  compo.LoadField(false);
  compo.Size = QSize(800, 600);
  // Record width and height match Size. The three elements tile the field exactly: a 800×150
  // headline on top, then a 360×450 text and a 440×450 picture side by side (360+440 = 800,
  // 150+450 = 600).
  compo.Record.FWidth = 800;
  compo.Record.FHeight = 600;
  compo.Background.PickColor(bgr(255, 255, 255));
  // These fields go into the composite's own Elements surface, not Screen(). They become frames 1,
  // 2 and 3 there, in the order they are added, and PlaceFrameExactly below uses those numbers.
  addText(compo.Elements, QStringLiteral("Angebot der Woche"), QSize(800, 150), 64, bgr(255, 255, 255), bgr(200, 30, 30), true);
  addText(compo.Elements, QStringLiteral("Produkt\r\nnur 9,99 €"), QSize(360, 450), 52, bgr(200, 30, 30), bgr(255, 255, 255), true);
  TSinglefieldLogic picture(compo.Elements);
  picture.StartNew();
  picture.LoadField(false);
  picture.CurrentFile = drawPicture(scratch, QStringLiteral("produkt.png"), QSize(440, 450), QColor(180, 180, 180),
                                    QColor(120, 120, 120), QStringLiteral("Ihr Produktbild"));
  picture.ApplyChoices();
  picture.Save(true);
  PlaceFrameExactly(compo.Elements, 1, QRect(0, 0, 800, 150));
  PlaceFrameExactly(compo.Elements, 2, QRect(0, 150, 360, 450));
  PlaceFrameExactly(compo.Elements, 3, QRect(360, 150, 440, 450));
  // The composite is saved last, after its elements have been placed.
  compo.Save(true);
}

// name is the base name of both NAME.zip and NAME.png. make receives the scratch folder for its
// pictures, and place is the frame's rectangle on the canvas.
struct TTemplateMaker {
  const char* name;
  std::function<void(const QString&)> make;
  QRect place;
};

// A project template: its screen and its objects, each made by its maker at
// its place.
struct TProjectMaker {
  const char* name;
  QSize size;
  int rotation;  // quarter turns of the monitor
  // Objects are made in list order, so the first becomes frame 1, the second frame 2 and so on.
  QList<QPair<std::function<void(const QString&)>, QRect>> objects;
};

// Opens `folder` as the project the tool works on.
void openProject(const QString& folder) {
  // folder must end in '/'. Both subfolders are created first, and the project is loaded from its
  // content folder.
  for (const char* part : {"content/", "media/"}) QDir().mkpath(folder + QLatin1String(part));
  project().Load(folder + QStringLiteral("content/"), true);
}

void makeProject(const TProjectMaker& maker, const QString& folder, const QString& scratch) {
  openProject(folder);
  TProjectDoc& doc = *project().Document();
  // The current screen dimensions are kept, their size is replaced, and the rotation is applied
  // last. The rectangles of "Infosäule hoch" (one quarter turn) all fit within 1080 by 1920.
  TDisplay display = doc.Frames().ScreenDim();
  display = ScreenFormats::WithCustomSize(display, maker.size.width(), maker.size.height());
  doc.SetScreenDim(ScreenFormats::WithRotation(display, maker.rotation));
  int index = 0;
  for (const auto& [make, place] : maker.objects) {
    make(scratch);
    // The pre-increment pairs each maker with the frame it has just added, counting from 1.
    PlaceFrameExactly(Screen(), ++index, place);
  }
  // Closed before the next project is opened, because project() holds only one at a time.
  project().Close();
}

// The canvas picture of frame `index`, 320 pixels on its longer side.
QImage pictureOf(int index) {
  // The frame's size is fitted into 320×320 with truncation. For example, the 1920×80 ticker gives
  // 320×13 and the 960×540 gallery gives 320×180.
  const QSize size = Screen().GetFrameRectPix(index).size().scaled(320, 320, Qt::KeepAspectRatio);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  // The transparent fill keeps whatever the thumbnail does not cover clear in the PNG.
  picture.fill(Qt::transparent);
  TQVMedia::GetFieldThumb(index, picture, Screen());
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvn_make_templates <output folder> <program folder>\n");
    return 2;
  }
  // With scripted prompts installed, any question or message a maker raises is recorded instead of
  // shown. The recorded messages are printed at the end and turn the exit code to 1.
  ScriptedPrompts prompts;
  installPrompts(&prompts);
  // Resolves to <output folder>/objects/ with a trailing slash, the form the file names below are
  // appended to.
  const QString out = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("objects")) + QLatin1Char('/');
  QTemporaryDir scratchDir;
  const QString scratch = scratchDir.path() + QLatin1Char('/');
  AppContext& context = appContext();
  context.ProgramDir = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
  // The temp folder sits inside scratch, so it goes away with scratchDir when main returns.
  context.TempDir = scratch + QStringLiteral("tmp/");
  for (const QString& folder : {context.TempDir, out}) QDir().mkpath(folder);
  // All object templates are made in one scratch project, so frames accumulate there and index
  // keeps counting across makers.
  openProject(scratch + QStringLiteral("Vorlagen/"));
  const TTemplateMaker makers[] = {
      {"Willkommen", welcome, QRect(360, 390, 1200, 300)},
      {"Angebot der Woche", offer, QRect(560, 240, 800, 600)},
      {"Laufschrift", ticker, QRect(0, 1000, 1920, 80)},
      {"Bildergalerie", gallery, QRect(480, 270, 960, 540)},
      {"QR-Code zur Webseite", websiteCode, QRect(1560, 720, 300, 300)},
      {"Öffnungszeiten", openingHours, QRect(100, 100, 700, 500)},
      {"Speisekarte", menuBoard, QRect(1020, 90, 800, 900)},
      {"Hinweis mit Hintergrundbild", notice, QRect(320, 180, 1280, 720)},
  };
  int index = 0;
  bool made = true;
  for (const TTemplateMaker& maker : makers) {
    maker.make(scratch);
    ++index;
    PlaceFrameExactly(Screen(), index, maker.place);
    // A fresh work folder for each template holds the written frame object until it is zipped.
    const TPrivateWorkDir work;
    QString error;
    const QString name = QString::fromUtf8(maker.name);
    // error is filled only by ZipFolderContents, so a failed write or a failed picture save prints
    // the name with an empty reason.
    if (!WriteFrameObject(Screen(), index, work.Path()) ||
        !ZipFolderContents(work.Path(), out + name + QStringLiteral(".zip"), &error) ||
        !pictureOf(index).save(out + name + QStringLiteral(".png"))) {
      std::fprintf(stderr, "%s: %s\n", maker.name, qPrintable(error));
      // A failure does not stop the loop: the remaining templates are still written, and the exit
      // code becomes 1.
      made = false;
    }
  }
  // The scratch project is closed before the project templates are laid out.
  project().Close();

  const TProjectMaker projects[] = {
      {"Schaufenster quer", QSize(1920, 1080), 0,
       {{welcome, QRect(360, 40, 1200, 300)}, {offer, QRect(1060, 380, 800, 600)}, {gallery, QRect(60, 400, 960, 540)},
        {ticker, QRect(0, 1000, 1920, 80)}}},
      {"Infosäule hoch", QSize(1920, 1080), 1,
       {{welcome, QRect(0, 0, 1080, 300)}, {openingHours, QRect(190, 360, 700, 500)},
        {notice, QRect(0, 920, 1080, 608)}, {websiteCode, QRect(390, 1580, 300, 300)}}},
      {"Menütafel", QSize(1920, 1080), 0,
       {{menuBoard, QRect(60, 90, 800, 900)}, {openingHours, QRect(960, 90, 700, 500)},
        {websiteCode, QRect(1560, 720, 300, 300)}}},
  };
  const QString projectsOut = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("projects")) + QLatin1Char('/');
  // Each project goes to <output folder>/projects/NAME/, and its pictures are drawn into the same
  // scratch folder.
  for (const TProjectMaker& maker : projects) makeProject(maker, projectsOut + QString::fromUtf8(maker.name) + QLatin1Char('/'), scratch);
  for (const auto& m : prompts.messages()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
  // Exits with 0 only when every object template was written and no prompt was raised; a usage
  // error returns 2 instead.
  return made && prompts.messages().isEmpty() ? 0 : 1;
}
