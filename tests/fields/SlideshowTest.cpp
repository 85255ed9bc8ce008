/*
 * Tests the picture slideshow: its record defaults, the transition table, the page built by
 * TLMSlideshow, the JavaScript lists that size and place each slide, and TSlideshowLogic and
 * TSlideshowForm working on a project on disk. slide() builds an element shaped like a saved
 * picture slide. SlideshowListsTest fixes the clock, writes two pictures to a temporary media
 * folder and cuts JSON objects out of the script text. SlideshowLogicTest writes red 400 x 200
 * pictures, two of them named a.png in different folders, and made() saves a three-slide slideshow
 * from them. The dialog tests use clicks, drags, menus and keys, then read the saved page.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "common/AppContext.h"
#include "common/JsonHelper.h"
#include "common/TimeStamps.h"
#include "controls/BackgroundSelect.h"
#include "fields/common/MediaObjects.h"
#include "controls/SlideTempo.h"
#include "controls/SlideTransition.h"
#include "fields/slideshow/SlidePreview.h"
#include "fields/slideshow/SlideTransitions.h"
#include "fields/slideshow/SlideshowEditor.h"
#include "fields/slideshow/SlideshowHtml.h"
#include "fields/slideshow/SlideshowLogic.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

namespace {

// FMName is the name plus ~001, and FUri is the file with its backslashes turned into slashes. The
// transition id "000" is the one whose code the transition test expects to be {}.
TSlideshowElement slide(const QString& name, const QString& file, const QString& duration, const QString& code) {
  TSlideshowElement element;
  element.FName = name;
  element.FMName = name + QStringLiteral("~001");
  element.FMediumType = TQVMediaType::qvmtSlideShowIm;
  element.FSlide = file;
  element.FLocal = file;
  element.FUri = QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
  element.FMimetype = QStringLiteral("image/png");
  element.FDurationS = duration;
  element.FTransition = code;
  element.FTransId = QStringLiteral("000");
  return element;
}

TEST(Slideshow, ANewRecordAndItsTransitions) {
  const TSlideshowObj record = NewSlideshowRecord(QStringLiteral("42"), TSlideShowKind::skNormal);
  // The JSON keeps a fixed key order. A new slideshow is 640 x 360 with a transparent background,
  // 5000 ms for all slides and transition 001 for all.
  EXPECT_EQ(TMyJSON::ToJson(record),
            QStringLiteral(
                "{\"elements\":[],\"mailUpdate\":0,\"oldHeight\":-1,\"oldWidth\":-1,\"jsFile\":\"slide42.js\","
                "\"kind\":\"skNormal\",\"fillMode\":1,\"sizeFit\":1,\"tempoForAll\":1,\"tempoAll\":5000,"
                "\"transForAll\":1,\"transAll\":\"{$Duration:1100,$Easing:$JssorEasing$.$EaseLinear,$Opacity:2,"
                "$Brother:{$Duration:1100,$Easing:$JssorEasing$.$EaseLinear,$Opacity:1.8}}\",\"transAllId\":\"001\","
                "\"hourGlass\":\"\",\"fileId\":\"42\",\"height\":360,\"width\":640,\"bgType\":\"tbTransparent\","
                "\"bgColor\":10526880,\"bgOldColor\":10526880,\"bgImage\":\"\"}"));
  const auto transitions = SlideTransitions();
  // There are 22 transitions, from index 0, the custom one, to index 21. An id beyond the table
  // gives an empty code.
  ASSERT_EQ(transitions.size(), 22u);
  EXPECT_EQ(QString::fromUtf16(transitions[0].Name), QStringLiteral("benutzerdefiniert"));
  EXPECT_EQ(SlideTransitionCode(QStringLiteral("000")), QStringLiteral("{}"));
  EXPECT_EQ(QString::fromUtf16(transitions[21].Name), QStringLiteral("Ausdrehen"));
  EXPECT_TRUE(SlideTransitionCode(QStringLiteral("099")).isEmpty());
}

TEST(Slideshow, ThePageIsTheTemplateFilledIn) {
  TSlideshowObj record = NewSlideshowRecord(QStringLiteral("42"), TSlideShowKind::skNormal);
  record.FBgType = TMediaFieldBg::tbColor;
  // FBgColor 0x0000FF comes out as #FF0000 in the CSS, so the stored value keeps red in its low
  // byte.
  record.FBgColor = 0x0000FF;
  record.FTransAll = QStringLiteral("{A}");
  record.FElements = {
      slide(QStringLiteral("SL001"), QStringLiteral("slide42\\a.png"), QStringLiteral("3000"), QStringLiteral("{B}")),
      slide(QStringLiteral("SL002"), QStringLiteral("slide42\\b.png"), QStringLiteral("4000"), QStringLiteral("{C}"))};
  // With one transition for all slides, FTransAll {A} alone fills the transition array. The inner
  // lists text, here INNER, is placed unchanged in its own script tag.
  TLMSlideshow page(record, QStringLiteral("INNER"));
  page.Build();
  // The page has two lines: the HTML, then the record as JSON inside an HTML comment, which
  // TryLoadObject reads back in the tests below.
  ASSERT_EQ(page.Lines().size(), 2);
  EXPECT_EQ(page.Lines()[0],
            QStringLiteral(
                "<!DOCTYPE html><html><head><title>QVN-SlideShow</title><meta http-equiv=\"content-type\" "
                "content=\"text/html; charset=utf-8\"><style type=\"text/css\" media=\"screen\">*{margin:0;padding:0}"
                "#slider_container{position:relative;background-color:#FF0000;background-repeat:no-repeat;"
                "width:640px;height:360px;overflow:hidden;}.loading{position:absolute;top:0px;left:0px;}"
                ".loading_div1{opacity:0.7;position:absolute;display:block;background-color:#000;top:0px;left:0px;"
                "width:100%;height:100%;}.loading_div2{position:absolute;display:block;background:url(loading.gif) "
                "no-repeat center center;top:0px;left:0px;width:100%;height:100%;}.slides{cursor:move;position:"
                "absolute;left:0px;top:0px;width:640px;height:360px;overflow:hidden;}.frame {background-size:contain;"
                "background-position:center;background-repeat:no-repeat;border-style:none;position:absolute;"
                "overflow:hidden;display:table-cell;vertical-align:middle;text-align:center;}</style>"
                "<script src=\"../../content/jquery.min.js\"></script><script src=\"../../content/"
                "jquery.schedule.min.js\"></script><script>INNER</script><script src=\"../../content/"
                "basic_frame.min.js\"></script><script src=\"slide42.js\"></script><script>jssor_slider_starter="
                "function(containerId){var _SlideshowTransitions=[{A}];var options={$FillMode:1,$DragOrientation:3,"
                "$AutoPlay:true,$AutoPlayInterval:2500,$PauseOnHover:0,$SlideshowOptions:{$Class:"
                "$JssorSlideshowRunner$,$Transitions:_SlideshowTransitions,$TransitionsOrder:1,$ShowLink:true}};"
                "var jssor_slider=new $JssorSlider$(containerId,options);};</script></head><body>"
                "<div id=\"slider_container\"><div data-u=\"loading\" class=\"loading\"><div class=\"loading_div1\">"
                "</div><div class=\"loading_div2\"></div></div><div data-u=\"slides\" class=\"slides\" id=\"box\">"
                "</div></div></body></html>"));
  EXPECT_EQ(page.Lines()[1], QStringLiteral("<!--") + TMyJSON::ToJson(record) + QStringLiteral("-->"));

  // Each slide its own transition; an object slideshow has none.
  record.FTransForAll = 0;
  TLMSlideshow perSlide(record, QString());
  perSlide.Build();
  // With FTransForAll at 0, each element's own code is listed in slide order.
  EXPECT_TRUE(perSlide.Lines()[0].contains(QStringLiteral("var _SlideshowTransitions=[{B},{C}];")));
  record.FKind = TSlideShowKind::skCompo;
  TLMSlideshow objects(record, QString());
  objects.Build();
  EXPECT_FALSE(objects.Lines()[0].contains(QStringLiteral("_SlideshowTransitions")));
  EXPECT_FALSE(objects.Lines()[0].contains(QStringLiteral("$SlideshowOptions")));
  // For skCompo the options object closes right after $PauseOnHover, with no slideshow runner.
  EXPECT_TRUE(objects.Lines()[0].contains(QStringLiteral("$PauseOnHover:0};")));
}

// The lists the page carries, read back as the player reads them.
class SlideshowListsTest : public testing::Test {
 protected:
  void SetUp() override {
    // SetClock replaces the clock with a fixed time, and TearDown passes nullptr to undo it.
    SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); });
    QDir().mkpath(media.filePath(QStringLiteral("slide42")));
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // breit.png is 400 x 200 (2:1) and klein.png is 64 x 48 (4:3). Both lie in slide42, matching
    // the slides' paths.
    wide.save(media.filePath(QStringLiteral("slide42/breit.png")));
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::blue);
    small.save(media.filePath(QStringLiteral("slide42/klein.png")));
  }
  void TearDown() override { SetClock(nullptr); }
  // The media path is handed to SlideshowInnerLists with a trailing slash.
  QString mediaDir() const { return media.path() + QLatin1Char('/'); }
  // The JSON object that follows `start` in the script text.
  static QJsonObject part(const QString& lists, const QString& start) {
    // Scanning starts just after start and counts braces outside string literals, skipping the
    // character after a backslash inside them. It stops at the brace that brings the depth back to
    // zero. For example, in ={"a":"}"} the quoted brace is not counted.
    const qsizetype from = lists.indexOf(start) + start.size();
    int depth = 0;
    bool inString = false;
    qsizetype to = from;
    for (; to < lists.size(); ++to) {
      const QChar c = lists[to];
      if (inString) {
        if (c == QLatin1Char('\\'))
          ++to;
        else if (c == QLatin1Char('"'))
          inString = false;
      } else if (c == QLatin1Char('"')) {
        inString = true;
      } else if (c == QLatin1Char('{')) {
        ++depth;
      } else if (c == QLatin1Char('}') && --depth == 0) {
        break;
      }
    }
    // to is the index of the closing brace, so the length to - from + 1 includes it. A span that
    // cannot be parsed gives an empty object.
    return QJsonDocument::fromJson(lists.mid(from, to - from + 1).toUtf8()).object();
  }

  QTemporaryDir media;
};

TEST_F(SlideshowListsTest, SlidesPlayForTheirDurationsAtTheirPlaces) {
  TSlideshowObj record = NewSlideshowRecord(QStringLiteral("42"), TSlideShowKind::skNormal);
  record.FElements = {slide(QStringLiteral("SL001"), QStringLiteral("slide42\\breit.png"), QStringLiteral("7000"),
                            QStringLiteral("{}")),
                      slide(QStringLiteral("SL002"), QStringLiteral("slide42\\klein.png"), QStringLiteral("3000"),
                            QStringLiteral("{}"))};
  // The value 120 is passed through as the update value of the event list.
  QString lists = SlideshowInnerLists(record, 120, mediaDir());
  EXPECT_TRUE(lists.startsWith(QStringLiteral("var sld_mode=true;var playlists=new Array();playlists[\"SL001\"]=")));

  // Each slide's playlist carries its content type and one medium: the name with ~001, the
  // duration in ms as a number and the URI with slashes.
  const QJsonObject first = part(lists, QStringLiteral("playlists[\"SL001\"]="));
  EXPECT_EQ(first[QStringLiteral("content")].toString(), QStringLiteral("qvmtSlideShowIm"));
  const QJsonObject medium = first[QStringLiteral("media")].toArray()[0].toObject();
  EXPECT_EQ(medium[QStringLiteral("name")].toString(), QStringLiteral("SL001~001"));
  EXPECT_EQ(medium[QStringLiteral("duration")].toInt(), 7000);
  EXPECT_EQ(medium[QStringLiteral("uri")].toString(), QStringLiteral("slide42/breit.png"));

  const QJsonObject events = part(lists, QStringLiteral("var eventlist="));
  EXPECT_EQ(events[QStringLiteral("update")].toInt(), 120);
  const QJsonArray eventArray = events[QStringLiteral("events")].toArray();
  ASSERT_EQ(eventArray.size(), 4);
  EXPECT_EQ(eventArray[3].toObject()[QStringLiteral("id")].toInt(), 3);
  EXPECT_EQ(eventArray[3].toObject()[QStringLiteral("param2")].toString(), QStringLiteral("SL002"));

  // A 2:1 slide fills the width of the 640 x 360 field, centred; with fill
  // mode 5 the small slide keeps its size.
  const QJsonArray fields = part(lists, QStringLiteral("var framelist="))[QStringLiteral("fields")].toArray();
  // After a first entry there is one field per slide, at indices 1 and 2.
  ASSERT_EQ(fields.size(), 3);
  const QJsonObject wide = fields[1].toObject();
  EXPECT_EQ(wide[QStringLiteral("name")].toString(), QStringLiteral("SL001"));
  EXPECT_DOUBLE_EQ(wide[QStringLiteral("width")].toDouble(), 1.0);
  // 400 x 200 scaled to a width of 640 is 640 x 320. That gives a height of 320 / 360 of the field
  // and a top of (360 - 320) / 2 / 360 = 0.0556.
  EXPECT_DOUBLE_EQ(wide[QStringLiteral("height")].toDouble(), 320.0 / 360);
  EXPECT_NEAR(wide[QStringLiteral("top")].toDouble(), 0.0555555, 1e-6);
  EXPECT_DOUBLE_EQ(fields[2].toObject()[QStringLiteral("height")].toDouble(), 1.0) << "fitted: 480 x 360";

  // With fill mode 5 the width is 64 / 640 = 0.1 and the left edge is (1 - 0.1) / 2 = 0.45, so the
  // slide is centred at its own size.
  record.FFillMode = 5;
  lists = SlideshowInnerLists(record, 120, mediaDir());
  const QJsonObject small =
      part(lists, QStringLiteral("var framelist="))[QStringLiteral("fields")].toArray()[2].toObject();
  EXPECT_DOUBLE_EQ(small[QStringLiteral("width")].toDouble(), 64.0 / 640);
  EXPECT_DOUBLE_EQ(small[QStringLiteral("left")].toDouble(), (1 - 64.0 / 640) / 2);

  // A slide named outside the media folder is not measured; it fills the field.
  record.FElements[0].FSlide = QStringLiteral("..\\..\\etc\\passwd");
  lists = SlideshowInnerLists(record, 120, mediaDir());
  EXPECT_DOUBLE_EQ(part(lists, QStringLiteral("var framelist="))[QStringLiteral("fields")]
                       .toArray()[1]
                       .toObject()[QStringLiteral("width")]
                       .toDouble(),
                   1.0);
}

// A slideshow made and edited the way its dialog does it, on disk.
class SlideshowLogicTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // Every picture is red and 400 x 200. other/a.png shares its name with a.png, so that a name
    // clash in the field folder can be seen.
    for (const char* name : {"a.png", "b.png", "c.png", "other/a.png"}) {
      QDir().mkpath(pictures.filePath(QStringLiteral("other")));
      QImage picture(400, 200, QImage::Format_RGB32);
      picture.fill(Qt::red);
      picture.save(pictures.filePath(QString::fromLatin1(name)));
    }
  }
  QString picture(const char* name) const { return pictures.filePath(QString::fromLatin1(name)); }
  // Saves a new 640 x 360 slideshow of a.png, b.png and other/a.png, and returns its folder name:
  // "slide" followed by the FileId.
  QString made() {
    TSlideshowLogic logic(Screen());
    logic.StartNew();
    logic.LoadField(false);
    logic.Size = QSize(640, 360);
    logic.AddSlides({picture("a.png"), picture("b.png"), picture("other/a.png")});
    EXPECT_TRUE(logic.Save(true));
    return QStringLiteral("slide") + logic.FileId;
  }

  QTemporaryDir pictures;
};

TEST_F(SlideshowLogicTest, ANewSlideshowCopiesItsPicturesAndNamesThemInItsMedium) {
  const QString folder = made();
  // mid(5) strips the leading "slide".
  const QString id = folder.mid(5);
  // The clashing second a.png is stored as "a (2).png". The folder also holds the copied script,
  // loading.gif and the page.
  for (const QString& file :
       {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("a (2).png"), folder + QStringLiteral(".js"),
        QStringLiteral("loading.gif"), folder + QStringLiteral(".htm")})
    EXPECT_TRUE(QFile::exists(media(folder + QLatin1Char('/') + file))) << file.toStdString();
  // The .js file is a byte copy of scripts/slideshow.comp.min.js from the program folder.
  EXPECT_EQ(ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".js"))),
            ReadBytes(appContext().ProgramDir + QStringLiteral("scripts/slideshow.comp.min.js")));

  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtSlideShow);
  const TPlayListMedium& medium = list.FMedia[0];
  EXPECT_EQ(medium.FLocal, folder + QStringLiteral("\\") + folder + QStringLiteral(".htm"));
  // FAppended lists the script and loading.gif, and FContext lists the pictures in slide order,
  // each list separated by semicolons.
  EXPECT_EQ(medium.FAppended,
            folder + QStringLiteral("\\") + folder + QStringLiteral(".js;") + folder + QStringLiteral("\\loading.gif"));
  EXPECT_EQ(medium.FContext, folder + QStringLiteral("\\a.png;") + folder + QStringLiteral("\\b.png;") + folder +
                                 QStringLiteral("\\a (2).png"));

  TSlideshowObj record;
  ASSERT_TRUE(TMyJSON::TryLoadObject(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), record,
                                     jskPage, QString()));
  ASSERT_EQ(record.FElements.size(), 3);
  EXPECT_EQ(record.FElements[2].FName, QStringLiteral("SL003"));
  EXPECT_EQ(record.FElements[2].FMName, QStringLiteral("SL003~001"));
  // The space in a (2).png is percent-encoded in FUri.
  EXPECT_EQ(record.FElements[2].FUri, folder + QStringLiteral("/a%20(2).png"));
  EXPECT_EQ(record.FElements[0].FDurationS, QStringLiteral("5000"));
  EXPECT_EQ(record.FJsFile, QStringLiteral("slide") + id + QStringLiteral(".js"));
}

// A duration that is no number plays and is saved as the standard five
// seconds, never as none.
// A new slide stands 5 seconds and cross-fades; only a duration or a
// transition set for all slides replaces that, not one left from before.
TEST_F(SlideshowLogicTest, NewSlidesTakeTheSettingsForAllOnlyWhenTheyAreOn) {
  TSlideshowLogic logic(Screen());
  logic.StartNew();
  logic.LoadField(false);
  // The values for all slides are set once, then a slide is added in each of two rounds. Both
  // for-all flags are switched together, and the slide's transition code always matches its chosen
  // id.
  logic.Record.FTempoAll = 3000;
  logic.Record.FTransAllId = QStringLiteral("005");
  logic.Record.FTransAll = SlideTransitionCode(QStringLiteral("005"));
  for (const bool forAll : {false, true}) {
    logic.Record.FTempoForAll = logic.Record.FTransForAll = forAll ? 1 : 0;
    logic.AddSlides({picture("a.png")});
    const TSlideshowLogic::TSlide& slide = logic.Slides.last();
    EXPECT_EQ(slide.Duration, forAll ? 3000 : 5000) << forAll;
    EXPECT_EQ(slide.TransId, forAll ? QStringLiteral("005") : QStringLiteral("001")) << forAll;
    EXPECT_EQ(slide.Transition, SlideTransitionCode(slide.TransId)) << forAll;
  }
}

TEST_F(SlideshowLogicTest, ADurationThatIsNoNumberBecomesFiveSeconds) {
  const QString folder = made();
  const QString page = media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"));
  const QByteArray stored = ReadBytes(page);
  // Each round starts again from the original bytes, so only one value is damaged at a time. A
  // negative "-3" is treated like text or an empty value: loading gives 5000 ms, and saving writes
  // "5000" back.
  for (const char* damaged : {"abc", "", "-3"}) {
    QByteArray bytes = stored;
    const qsizetype at = bytes.indexOf("\"durationS\":\"5000\"");
    ASSERT_GE(at, 0);
    bytes.replace(at, qstrlen("\"durationS\":\"5000\""), QByteArray("\"durationS\":\"") + damaged + '"');
    WriteBytes(page, bytes);
    TSlideshowLogic logic(Screen());
    ASSERT_TRUE(logic.StartEdit(1));
    ASSERT_TRUE(logic.LoadField(false));
    ASSERT_FALSE(logic.Slides.isEmpty());
    EXPECT_EQ(logic.Slides[0].Duration, 5000) << damaged;
    ASSERT_TRUE(logic.Save(true));
    EXPECT_TRUE(ReadBytes(page).contains("\"durationS\":\"5000\"")) << damaged;
  }
}

TEST_F(SlideshowLogicTest, EditingRemovesOnlyPicturesOfTheFieldFolder) {
  const QString folder = made();
  TSlideshowLogic logic(Screen());
  ASSERT_TRUE(logic.StartEdit(1));
  ASSERT_TRUE(logic.LoadField(false));
  ASSERT_EQ(logic.Slides.size(), 3);
  // Removing slide 0 drops a.png, and c.png is added and removed again without being saved.
  logic.Slides.removeAt(0);
  // A picture from elsewhere, added and removed again before saving.
  logic.AddSlides({picture("c.png")});
  logic.Slides.removeLast();
  ASSERT_TRUE(logic.Save(true));
  // Saving deletes a.png from the field folder and keeps b.png. The source c.png is left alone,
  // and no copy of it appears in the field folder.
  EXPECT_FALSE(QFile::exists(media(folder + QStringLiteral("/a.png"))));
  EXPECT_TRUE(QFile::exists(media(folder + QStringLiteral("/b.png"))));
  EXPECT_TRUE(QFile::exists(picture("c.png")));
  EXPECT_FALSE(QFile::exists(media(folder + QStringLiteral("/c.png"))));
}

// A picture deleted behind the program's back: its slide is left out, the
// dialog says which, and the others play on.
TEST_F(SlideshowLogicTest, AMissingPictureIsSkippedWithAMessage) {
  const QString folder = made();
  // b.png is deleted directly from the field folder.
  ASSERT_TRUE(QFile::remove(media(folder + QStringLiteral("/b.png"))));
  TSlideshowForm form(Screen());
  ASSERT_TRUE(form.Field().StartEdit(1));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.lbSlides->count(), 2);
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Slideshow"));
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Diese Bilder der Slideshow fehlen und werden übersprungen:\n") + folder +
                QStringLiteral("/b.png"));
  QTest::mouseClick(form.btnOk, Qt::LeftButton);
  TSlideshowObj record;
  ASSERT_TRUE(TMyJSON::TryLoadObject(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), record,
                                     jskPage, QString()));
  ASSERT_EQ(record.FElements.size(), 2);
  // After saving, the second element is the former third slide, a (2).png.
  EXPECT_EQ(record.FElements[1].FSlide, folder + QStringLiteral("\\a (2).png"));
}

// Without the dialog nobody is told, so nothing is left out: a frame
// resized on the canvas keeps the slide whose picture is gone.
TEST_F(SlideshowLogicTest, AResizeOnTheCanvasKeepsASlideWhosePictureIsMissing) {
  const QString folder = made();
  ASSERT_TRUE(QFile::remove(media(folder + QStringLiteral("/b.png"))));
  TFrameListFrame frame;
  Doc().Frames().GetFrameInfoEx(1, frame);
  ASSERT_TRUE(ResizeFrameField(Screen(), 1, frame, QSize(800, 450)));
  TSlideshowObj record;
  ASSERT_TRUE(TMyJSON::TryLoadObject(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), record,
                                     jskPage, QString()));
  EXPECT_EQ(record.FWidth, 800);
  EXPECT_EQ(record.FSizeFit, 0) << "the canvas' size is no longer refitted to the slides";
  // All three elements remain, the one for b.png included.
  ASSERT_EQ(record.FElements.size(), 3);
  EXPECT_EQ(record.FElements[1].FSlide, folder + QStringLiteral("\\b.png"));
}

TEST_F(SlideshowLogicTest, WithoutTheSliderScriptNothingIsAddedToTheProject) {
  QTemporaryDir emptyProgram;
  const QString program = appContext().ProgramDir;
  // Pointing ProgramDir at an empty folder hides the program's scripts. It is restored before any
  // assertion, because a failing ASSERT would return early and leave it changed.
  appContext().ProgramDir = emptyProgram.path() + QLatin1Char('/');
  TSlideshowLogic logic(Screen());
  logic.StartNew();
  logic.LoadField(false);
  logic.AddSlides({picture("a.png")});
  EXPECT_FALSE(logic.Save(true));
  appContext().ProgramDir = program;
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Installationsfehler"));
  // The message lists the missing files between \r line breaks.
  EXPECT_EQ(
      testPrompts().messages().last().text,
      QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r(slide%1.js, loading.gif)\r"
                     "Installieren Sie das Autorentool neu.")
          .arg(logic.FileId));
  // The failed save added no frame.
  EXPECT_EQ(Doc().Frames().Record().FFields.size(), 1) << "only the background frame";
}

// The dialog driven as a person does: pictures added, moved and removed by
// clicks, the durations' question answered, the field saved.
TEST_F(SlideshowLogicTest, TheDialogBuildsASlideshowByClicks) {
  TSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Each click presses near the left edge of the widget, at half its height.
  const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); };

  // OK with no slides shows the incomplete-input message and keeps the dialog open.
  click(form.btnOk);
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Unvollständige Angaben!"));
  EXPECT_TRUE(form.isVisible());

  for (const char* name : {"a.png", "b.png", "c.png"}) {
    // Each Add answers the file prompt with one picture. The last prompt record shows the prompt's
    // title and a filter string in Qt's format.
    testPrompts().answerText(picture(name));
    click(form.btnAdd);
  }
  ASSERT_EQ(form.lbSlides->count(), 3);
  EXPECT_EQ(testPrompts().records.last().title, QStringLiteral("Mediendateien auswählen"));
  EXPECT_TRUE(testPrompts().records.last().text.startsWith(
      QStringLiteral("unterstützte Mediendateien (*.jpg *.jpeg *.jpe *.jfif *.png *.gif *.bmp *.bm *.pdf);;")))
      << "a filter the file dialog understands";
  EXPECT_EQ(form.SlideTempo->Tempo(), 5000);
  EXPECT_EQ(form.SlideTransition->cbTransitions->currentText(), QStringLiteral("Kreuzblende"));
  EXPECT_TRUE(form.SlideTempo->isVisible());

  form.lbSlides->setCurrentRow(0);
  // Up on the first row changes nothing. Down then moves a.png to row 1 and keeps it current.
  click(form.btnUp);
  EXPECT_EQ(form.lbSlides->item(0)->text(), QStringLiteral("a.png")) << "the first slide stays first";
  click(form.btnDown);
  EXPECT_EQ(form.lbSlides->item(1)->text(), QStringLiteral("a.png"));
  EXPECT_EQ(form.lbSlides->currentRow(), 1);
  click(form.btnRemove);
  EXPECT_EQ(form.lbSlides->count(), 2);
  EXPECT_EQ(form.lbSlides->currentRow(), 1) << "the slide now at that place";
  EXPECT_EQ(form.lbSlides->item(1)->text(), QStringLiteral("c.png"));

  // Each slide its own duration; all alike again only after the question.
  click(form.SlideTempo->cbAll);
  EXPECT_FALSE(form.SlideTempo->ForAll());
  form.SlideTempo->seTempo->setFocus();
  // Key Up raises the duration of the current slide, row 1, by 1000 ms to 6000 and leaves slide 0
  // at 5000.
  QTest::keyClick(form.SlideTempo->seTempo, Qt::Key_Up);
  EXPECT_EQ(form.Field().Slides[1].Duration, 6000);
  EXPECT_EQ(form.Field().Slides[0].Duration, 5000);
  // The queued No refuses the question, so the box stays off and the durations stay different.
  testPrompts().answerButton(mbNo);
  click(form.SlideTempo->cbAll);
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Dauer für alle gleich"));
  EXPECT_FALSE(form.SlideTempo->cbAll->isChecked());
  EXPECT_EQ(form.Field().Slides[0].Duration, 5000);

  // Two fields now exist, the one already there and this slideshow. a.png was removed before
  // saving, so it is not in the folder.
  click(form.btnOk);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Doc().Frames().Record().FFields.size(), 2);
  const QString folder = QStringLiteral("slide") + form.Field().FileId;
  EXPECT_TRUE(QFile::exists(media(folder + QStringLiteral("/b.png"))));
  EXPECT_TRUE(QFile::exists(media(folder + QStringLiteral("/c.png"))));
  EXPECT_FALSE(QFile::exists(media(folder + QStringLiteral("/a.png"))));
  TSlideshowObj record;
  ASSERT_TRUE(TMyJSON::TryLoadObject(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), record,
                                     jskPage, QString()));
  // FTempoForAll 0 and the 6000 ms duration are saved with the slides.
  EXPECT_EQ(record.FTempoForAll, 0);
  EXPECT_EQ(record.FElements[1].FDurationS, QStringLiteral("6000"));
}

TEST_F(SlideshowLogicTest, ASlideDraggedOntoAnotherTakesItsPlace) {
  TSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    testPrompts().answerText(picture(name));
    QTest::mouseClick(form.btnAdd, Qt::LeftButton);
  }
  QWidget* list = form.lbSlides->viewport();
  const auto at = [&form](int row) { return form.lbSlides->visualItemRect(form.lbSlides->item(row)).center(); };
  // Press, a move to the halfway point, a move to the target, then release, so the list sees a
  // drag and not a click.
  const auto drag = [list](const QPoint& from, const QPoint& to) {
    QTest::mousePress(list, Qt::LeftButton, {}, from);
    QTest::mouseMove(list, (from + to) / 2);
    QTest::mouseMove(list, to);
    QTest::mouseRelease(list, Qt::LeftButton, {}, to);
  };
  const auto names = [&form] {
    QStringList shown;
    for (int i = 0; i < form.lbSlides->count(); ++i) shown << form.lbSlides->item(i)->text();
    return shown.join(QLatin1Char(' '));
  };

  // Dragging row 0 onto row 2 puts a.png at index 2 and moves the others up. The logic's Slides
  // move with it.
  drag(at(0), at(2));
  EXPECT_EQ(names(), QStringLiteral("b.png c.png a.png"));
  EXPECT_EQ(form.lbSlides->currentRow(), 2);
  EXPECT_TRUE(form.Field().Slides[2].File.endsWith(QStringLiteral("a.png"))) << "the slides themselves moved";

  // Dropping in the empty space below the last row changes nothing.
  drag(at(2), QPoint(at(2).x(), list->height() - 2));
  EXPECT_EQ(names(), QStringLiteral("b.png c.png a.png")) << "dropped beside every slide";
  // A plain click only selects row 0.
  QTest::mouseClick(list, Qt::LeftButton, {}, at(0));
  EXPECT_EQ(names(), QStringLiteral("b.png c.png a.png")) << "a click is no drag";
  EXPECT_EQ(form.lbSlides->currentRow(), 0);
}

// Receives the URLs that QDesktopServices hands to the slot named open, so a help link is recorded
// instead of opening a browser.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

// On the canvas a slideshow shows its first slide on its own background:
// the screen through a transparent one, the picture of a picture one; the
// stripes beside a fitted slide show which.
TEST_F(SlideshowLogicTest, TheCanvasPictureShowsTheSlideOnTheFieldsBackground) {
  QImage blue(64, 32, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(pictures.filePath(QStringLiteral("blue.png"))));
  struct Case {
    TMediaFieldBg kind;
    int stripeAlpha;
    QColor stripe;
  };
  // Transparent background: the stripes have alpha 0. Picture background: the stripes show blue
  // from blue.png. Colour background: the stripes show green from 0x00FF00.
  const Case cases[] = {{TMediaFieldBg::tbTransparent, 0, QColor()},
                        {TMediaFieldBg::tbPicture, 255, QColor(Qt::blue)},
                        {TMediaFieldBg::tbColor, 255, QColor(Qt::green)}};
  // Each case saves a new field, so frames 1, 2 and 3 are read in turn.
  int frame = 0;
  for (const Case& c : cases) {
    TSlideshowLogic logic(Screen());
    logic.StartNew();
    logic.LoadField(false);
    logic.Size = QSize(640, 360);
    logic.Background.ChooseKind(c.kind);
    if (c.kind == TMediaFieldBg::tbPicture) logic.Background.PickPicture(pictures.filePath(QStringLiteral("blue.png")));
    if (c.kind == TMediaFieldBg::tbColor) logic.Background.PickColor(0x00FF00);
    logic.AddSlides({picture("a.png")});  // 400 x 200: fitted, 20 pixels above and below
    ASSERT_TRUE(logic.Save(true));
    ++frame;
    // The thumbnail is drawn twice per frame, the second round labelled cached, and both rounds
    // must look the same.
    for (const char* drawing : {"drawn", "cached"}) {
      QImage thumb(320, 180, QImage::Format_ARGB32_Premultiplied);
      thumb.fill(Qt::transparent);
      ASSERT_TRUE(TQVMedia::GetFieldThumb(frame, thumb, Screen()));
      // The thumbnail halves the 640 x 360 field. The slide, fitted to 640 x 320 on the field,
      // becomes 320 x 160, with 10-pixel stripes above and below. y 4 lies in the top stripe and y
      // 90 in the slide.
      const QColor stripe = thumb.pixelColor(160, 4), slide = thumb.pixelColor(160, 90);
      EXPECT_EQ(stripe.alpha(), c.stripeAlpha) << int(c.kind) << drawing;
      if (c.stripe.isValid()) EXPECT_EQ(stripe, c.stripe) << int(c.kind) << drawing;
      EXPECT_EQ(slide, QColor(Qt::red)) << int(c.kind) << drawing;
    }
  }
}

// The layout preview: the background picture under the slides, stacked one
// by one when the user clicks it or presses Ctrl+L; F1 opens the help.
TEST_F(SlideshowLogicTest, TheLayoutPreviewShowsTheBackgroundAndStacksOnRequest) {
  TSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QImage blue(64, 32, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(pictures.filePath(QStringLiteral("blue.png"))));
  // The third kind button followed by a picture choice puts blue.png under the preview. Its centre
  // is blue before any slide is added.
  QTest::mouseClick(form.BackgroundSelect->rbKind[2], Qt::LeftButton, {}, QPoint(6, 6));
  testPrompts().answerText(pictures.filePath(QStringLiteral("blue.png")));
  QTest::mouseClick(form.BackgroundSelect->btnPicture, Qt::LeftButton);
  const QImage& shown = form.BatchPreview->Picture();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));

  testPrompts().answerText(picture("a.png"));
  QTest::mouseClick(form.btnAdd, Qt::LeftButton);
  // Adding a slide redraws at once and leaves the stacking timer off. Ctrl+L starts it, a click on
  // the fill-mode box stops it, and a click on the preview image starts it again.
  EXPECT_FALSE(form.BatchPreview->Timer->isActive()) << "a change redraws at once";
  QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(form.BatchPreview->Timer->isActive());
  QTest::mouseClick(form.cbFillMode, Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_FALSE(form.BatchPreview->Timer->isActive());
  QTest::mouseClick(form.BatchPreview->pnImage, Qt::LeftButton);
  EXPECT_TRUE(form.BatchPreview->Timer->isActive());

  UrlRecorder browser;
  // The https handler is replaced by the recorder only for the F1 key press, so the help link is
  // recorded instead of opened.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  QTest::keyClick(&form, Qt::Key_F1);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.quorvan.de/hilfe/slideshow"))});

  // A picture slideshow takes pictures, and says so instead of importing.
  PickFromMenu(form.lbSlides->viewport(), QPoint(4, form.lbSlides->viewport()->height() - 4),
               QStringLiteral("Importieren"));
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Importieren"));
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Eine Bilder-Slideshow nimmt ihre Bilder mit \"Hinzufügen\" auf. Anzeige-Objekte können "
                           "nur in eine Objekt-Slideshow importiert werden."));
  EXPECT_EQ(form.lbSlides->count(), 1);
}

// A duplicate plays its own copies: every path in its page, its inner lists
// and its medium names the new folder.
TEST_F(SlideshowLogicTest, ADuplicateNamesItsOwnFolderEverywhere) {
  const QString folder = made();
  const QString copy = Screen().DuplicateFrame(1);
  ASSERT_FALSE(copy.isEmpty());
  const TPlayListMedium medium = Stored<TPlayListObj>(QStringLiteral("_playlist002.json")).FMedia.value(0);
  const QString newFolder = medium.FLocal.section(QLatin1Char('\\'), 0, 0);
  ASSERT_NE(newFolder, folder);
  const QString page =
      QString::fromLatin1(ReadBytes(media(newFolder + QLatin1Char('/') + newFolder + QStringLiteral(".htm"))));
  // The negative look-ahead keeps a longer folder name from counting. For example, if the old
  // folder is slide4, the text slide41 is not flagged.
  EXPECT_FALSE(page.contains(QRegularExpression(QRegularExpression::escape(folder) + QStringLiteral("(?![0-9])"))))
      << "no path into the original";
  EXPECT_TRUE(page.contains(QStringLiteral("playlists[\"SL001\"]")));
  EXPECT_TRUE(QFile::exists(media(newFolder + QLatin1Char('/') + newFolder + QStringLiteral(".js"))));
  EXPECT_TRUE(QFile::exists(media(newFolder + QStringLiteral("/a (2).png"))));
  // The copy's script and loading.gif are named under the new folder.
  EXPECT_EQ(medium.FAppended, newFolder + QStringLiteral("\\") + newFolder + QStringLiteral(".js;") + newFolder +
                                  QStringLiteral("\\loading.gif"));
}

}  // namespace

#include "SlideshowTest.moc"
