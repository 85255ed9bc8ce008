/*
 * Tests the slideshow controls TQVSlideTempo, TQVSlideTransition and TQVSlidePreview on a shown
 * window, since focus, clicks and painting need an exposed widget. Signal spies tell changes made
 * through setters from changes made by hand: the tempo setters emit nothing, while SetTransCode
 * does emit OnEdited. The preview tests write two solid-colour 960x540 pictures into a temporary
 * media folder and judge the drawing by pixel colours read from Picture().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/SlideTempo.h"
#include "controls/SlideTransition.h"
#include "fields/slideshow/SlidePreview.h"
#include "support/TestSupport.h"

namespace {

// A control on a shown window, as on the slideshow dialog.
template <class Control, class... Args>
struct Shown {
  // Declared before control so that it is built first; the control is its child, and the window
  // deletes it.
  QWidget window;
  Control* control;
  // The test's arguments come first and the window is passed last as the parent.
  explicit Shown(Args... args) : control(new Control(args..., &window)) {
    window.resize(400, 300);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
};

TEST(SlideTempo, WrittenValuesAreWholeSecondsAndNotReported) {
  Shown<TQVSlideTempo> shown;
  TQVSlideTempo& tempo = *shown.control;
  QSignalSpy changed(&tempo, &TQVSlideTempo::OnChanged);
  EXPECT_EQ(tempo.Tempo(), 4000);
  EXPECT_LE(QFontMetrics(tempo.lbTempo->font()).horizontalAdvance(tempo.lbTempo->text()), tempo.lbTempo->width())
      << "the label is not cut off";
  // The value is shown in whole seconds: 2500 shows 2, 0 is raised to 1, 5000000 is capped at
  // 3600, and 7000 shows 7. Tempo() reads back the shown seconds times 1000, not the written
  // value.
  const struct { int written, shown; } cases[] = {{2500, 2}, {0, 1}, {5000000, 3600}, {7000, 7}};
  for (const auto& c : cases) {
    tempo.SetTempo(c.written);
    EXPECT_EQ(tempo.seTempo->value(), c.shown) << c.written;
    EXPECT_EQ(tempo.Tempo(), c.shown * 1000);
  }
  EXPECT_EQ(changed.count(), 0);

  // The same value written again, then a change by hand: reported.
  tempo.SetTempo(7000);
  // The click gives the spin box focus; Up then steps 7 to 8, and this change by hand is reported
  // once.
  QTest::mouseClick(tempo.seTempo, Qt::LeftButton);
  QTest::keyClick(tempo.seTempo, Qt::Key_Up);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(tempo.Tempo(), 8000);

  // 0 cannot be typed in: nothing reported.
  tempo.seTempo->selectAll();
  // A typed 0 lies below the minimum of 1 and is refused, so no change is reported.
  QTest::keyClicks(tempo.seTempo, QStringLiteral("0"));
  EXPECT_EQ(changed.count(), 1);

  QSignalSpy forAll(&tempo, &TQVSlideTempo::OnForAll);
  // Clicked at x 6, vertically centred, to hit the box itself. The click emits OnForAll once and
  // leaves ForAll() false; SetForAll(true) then checks the box without emitting.
  QTest::mouseClick(tempo.cbAll, Qt::LeftButton, {}, QPoint(6, tempo.cbAll->height() / 2));
  EXPECT_EQ(forAll.count(), 1);
  EXPECT_FALSE(tempo.ForAll());
  tempo.SetForAll(true);
  EXPECT_TRUE(tempo.cbAll->isChecked());
  EXPECT_EQ(forAll.count(), 1);
}

TEST(SlideTransition, OnlyTheUsersOwnTransitionCanBeTyped) {
  Shown<TQVSlideTransition> shown;
  TQVSlideTransition& transition = *shown.control;
  QStringList items{QStringLiteral("benutzerdefiniert")};
  // The user's own entry at index 0 plus 21 effects makes 22 items.
  for (int i = 1; i < 22; ++i) items.append(QStringLiteral("Effekt %1").arg(i));
  transition.SetTransItems(items);
  EXPECT_EQ(transition.TransIndex(), 0);

  transition.SetTransIndex(5);
  EXPECT_TRUE(transition.edUser->isReadOnly());
  // Index 30 is past the last item and falls back to 0, where the user's own code is editable
  // again.
  transition.SetTransIndex(30);
  EXPECT_EQ(transition.TransIndex(), 0);
  EXPECT_EQ(transition.cbTransitions->currentIndex(), 0);
  EXPECT_FALSE(transition.edUser->isReadOnly());

  QSignalSpy edited(&transition, &TQVSlideTransition::OnEdited);
  transition.SetTransCode(QStringLiteral("{$Duration:800}"));
  EXPECT_EQ(edited.count(), 1);
  EXPECT_EQ(transition.TransCode(), QStringLiteral("{$Duration:800}"));
  // A double click must select the whole code, so typing replaces all of it.
  QTest::mouseDClick(transition.edUser, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(transition.edUser->selectedText(), QStringLiteral("{$Duration:800}"));
  QTest::keyClicks(transition.edUser, QStringLiteral("x"));
  EXPECT_EQ(transition.TransCode(), QStringLiteral("x"));
  EXPECT_EQ(edited.count(), 2);

  QSignalSpy changed(&transition, &TQVSlideTransition::OnChanged);
  transition.cbTransitions->setFocus();
  // Down on the focused combo moves to index 1, emits OnChanged once and makes the user's code
  // read-only.
  QTest::keyClick(transition.cbTransitions, Qt::Key_Down);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(transition.TransIndex(), 1);
  EXPECT_TRUE(transition.edUser->isReadOnly());
}

class SlidePreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    // Writes a red and a blue picture; slides lists the blue one first.
    for (const auto& [name, color] : {std::pair{"rot.png", Qt::red}, std::pair{"blau.png", Qt::blue}}) {
      QImage picture(960, 540, QImage::Format_RGB32);
      picture.fill(color);
      picture.save(media.filePath(QString::fromLatin1(name)));
    }
  }

  QTemporaryDir media;
  QStringList slides{QStringLiteral("blau.png"), QStringLiteral("rot.png")};
};

TEST_F(SlidePreviewTest, TheLayoutTakesTheFieldsShape) {
  Shown<TQVSlidePreview, TSlidePreviewMode> shown(TSlidePreviewMode::spBatch);
  TQVSlidePreview& preview = *shown.control;
  EXPECT_EQ(preview.title(), QStringLiteral("Layout"));
  // The longer side of the field becomes 169 px and the shorter one is scaled to match:
  // 169*1080/1920 = 95.06 gives 95, and 169*600/800 = 126.75 gives 127.
  preview.SetSize(QSize(1920, 1080));
  EXPECT_EQ(preview.pnGround->geometry(), QRect(12, 57, 169, 95));
  EXPECT_DOUBLE_EQ(preview.ThumbZoom(), 169.0 / 1920);
  preview.SetSize(QSize(600, 800));
  EXPECT_EQ(preview.pnGround->geometry(), QRect(33, 20, 127, 169));
}

TEST_F(SlidePreviewTest, TheStackIsDrawnFromTheLastSlideToTheFirstEachStepFaster) {
  Shown<TQVSlidePreview, TSlidePreviewMode> shown(TSlidePreviewMode::spBatch);
  TQVSlidePreview& preview = *shown.control;
  preview.SetSize(QSize(1920, 1080));
  preview.SetImages(&slides, media.path() + QLatin1Char('/'));
  preview.SetFillMode(5);

  // At once: the first slide, half the field's size, ends on top.
  preview.SetAnimation(false);
  preview.SetBgType(TMediaFieldBg::tbColor);
  preview.SetBgColor(Qt::green);
  preview.Execute();
  // Pixel (84, 47) is the middle of the 169x95 ground. The first slide is drawn last and ends on
  // top, while the corner shows the green background around a slide drawn at half size.
  EXPECT_EQ(preview.Picture().pixelColor(84, 47), QColor(Qt::blue));
  EXPECT_EQ(preview.Picture().pixelColor(3, 3), QColor(Qt::green));

  // Animated, by a click on the picture.
  preview.SetAnimation(true);
  QList<int> intervals;
  // Records the interval in force at each timeout, to check how the steps speed up.
  QObject::connect(preview.Timer, &QTimer::timeout, [&] { intervals.append(preview.Timer->interval()); });
  QTest::mouseClick(preview.pnImage, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(preview.Timer->interval(), 400);
  EXPECT_EQ(preview.Picture().pixelColor(84, 47), QColor(Qt::green)) << "the background first";
  EXPECT_TRUE(QTest::qWaitFor([&] { return intervals.size() == 3; }, 3000));
  // Each step takes about 0.93 of the one before: 400*0.93 = 372, 372*0.93 = 345.96 gives 346, and
  // 346*0.93 = 321.78 gives 322.
  EXPECT_EQ(intervals, (QList<int>{372, 346, 322}));
  EXPECT_EQ(preview.Picture().pixelColor(84, 47), QColor(Qt::blue));
}

TEST_F(SlidePreviewTest, TheSinglePreviewFitsOneSlide) {
  Shown<TQVSlidePreview, TSlidePreviewMode> shown(TSlidePreviewMode::spSingle);
  TQVSlidePreview& preview = *shown.control;
  EXPECT_EQ(preview.title(), QStringLiteral("Vorschau"));
  preview.SetImages(&slides, media.path() + QLatin1Char('/'));
  // Index 1 is rot.png; pixel (84, 84) lies inside the picture, and the 16:9 slide leaves grey
  // bands above and below it.
  preview.SetImageIdx(1);
  EXPECT_EQ(preview.Picture().pixelColor(84, 84), QColor(Qt::red));
  EXPECT_EQ(preview.Picture().pixelColor(84, 5), QColor(0xDD, 0xDD, 0xDD)) << "a 16:9 slide leaves bands";
  // Index -1 shows no slide, only the grey ground.
  preview.SetImageIdx(-1);
  EXPECT_EQ(preview.Picture().pixelColor(84, 84), QColor(0xDD, 0xDD, 0xDD));
  // A slide outside the media folder is not read.
  slides = {QStringLiteral("../rot.png")};
  preview.SetImageIdx(0);
  EXPECT_EQ(preview.Picture().pixelColor(84, 84), QColor(0xDD, 0xDD, 0xDD));
}

}  // namespace
