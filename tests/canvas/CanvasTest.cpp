#include "canvas/CanvasAids.h"
#include "canvas/GridLayer.h"
#include "canvas/PlaceReadout.h"
#include "canvas/ScreenObject.h"

#include "canvas/CanvasMenu.h"
#include "canvas/SizeControl.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

namespace {

class CanvasTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    addTextField(QStringLiteral("Eins"));
    addTextField(QStringLiteral("Zwei"));
    host.resize(900, 700);
    screen = new TLMScreen(&host, QStringLiteral("BASICSCREEN"), oriBasic, [] { return &Screen(); });
    screen->SetMaxSize(QSize(800, 600));
    screen->SetAspectRatio(1920.0 / 1080.0);
    host.show();
    screen->DrawAllFrames();
  }
  void TearDown() override {
    delete screen;
    ProjectFixture::TearDown();
  }
  static void addTextField(const QString& text) {
    TTextfieldLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    field.EditText = text;
    field.ChangeTextfieldType();
    field.Save(true);
  }
  QLabel* frame(int index) const { return screen->ScreenFrames()[index - 1]; }
  QWidget* handle(TBtnPos pos) const {
    for (QWidget* w : screen->findChildren<QWidget*>())
      if (w->property("qvnBtnPos").isValid() && w->property("qvnBtnPos").toInt() == pos && w->isVisible()) return w;
    return nullptr;
  }
  // Presses a visible handle and moves the pointer by `delta`; what a real
  // pointer does next reaches the widget that holds the mouse.
  QWidget* pressHandleAndMove(TBtnPos pos, const QPoint& delta, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* pressed = handle(pos);
    EXPECT_NE(pressed, nullptr);
    if (!pressed) return nullptr;
    const QPoint global = pressed->mapToGlobal(QPoint(2, 2));
    QTest::mousePress(pressed, Qt::LeftButton, modifiers, QPoint(2, 2));
    EXPECT_FALSE(pressed->isVisible());
    QWidget* grabber = QWidget::mouseGrabber();
    EXPECT_NE(grabber, nullptr);
    if (grabber) QTest::mouseMove(grabber, grabber->mapFromGlobal(global + delta));
    return grabber;
  }
  // The second frame at the middle of the panel, then both selected by
  // click and Shift+click.
  void selectBothApart() {
    TFrameListFrame second = stored(2);
    second.FLeft = 0.5;
    Doc().Frames().SetFrameInfoEx(2, second);
    screen->DrawAllFrames();
    QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(frame(2), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  }
  TFrameListFrame stored(int index) const { return Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields[index]; }
  static void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(w, &event);
  }
  // Presses on `w` (at `from`), moves by `delta` and releases.
  static void drag(QWidget* w, const QPoint& from, const QPoint& delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    mouse(w, QEvent::MouseMove, from + delta, Qt::LeftButton, modifiers);
    mouse(w, QEvent::MouseButtonRelease, from + delta, Qt::NoButton, modifiers);
  }

  QWidget host;
  TLMScreen* screen = nullptr;
};

TEST_F(CanvasTest, FitsTheDisplayAndDrawsFramesToScale) {
  EXPECT_EQ(QRect(screen->BaseFrame->mapTo(screen, QPoint(0, 0)), screen->BaseFrame->size()), QRect(8, 8, 800, 450));
  EXPECT_EQ(screen->geometry(), QRect(12, 91, 816, 466));
  ASSERT_EQ(screen->ScreenFrames().size(), 2);
  // 450 x 300 at the start: 187.5 x 125 on the panel, the half going to the even neighbour.
  EXPECT_EQ(frame(1)->geometry(), QRect(0, 0, 188, 125));
  EXPECT_EQ(frame(1)->objectName(), QStringLiteral("Frame001"));
  EXPECT_FALSE(frame(1)->pixmap().isNull());
  EXPECT_TRUE(QFile::exists(media(QDir(media()).entryList({QStringLiteral("text*")}, QDir::Dirs)[0] + QStringLiteral("/thumb.bmp"))));
}

TEST_F(CanvasTest, HintListsEveryFrameInDisplayPixels) {
  const QStringList lines = screen->LayoutHint().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[1], QString(30, QLatin1Char('-')));
  EXPECT_EQ(lines[2], QStringLiteral("BasicFrame (x:0 y:0) (1920 x 1080) (a:1.778)"));
  EXPECT_EQ(lines[3], QStringLiteral("Frame001 (x:0 y:0) (450 x 300) (a:1.500)"));
}

TEST_F(CanvasTest, MouseSelectsThenMovesAndKeysNudge) {
  QLabel* first = frame(1);
  mouse(first, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);  // the first press only selects
  mouse(first, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
  EXPECT_EQ(screen->SizeCtrl->TargetCount(), 1);
  EXPECT_EQ(first->pos(), QPoint(0, 0));
  drag(first, QPoint(5, 5), QPoint(80, 45));
  EXPECT_EQ(first->pos(), QPoint(80, 45));
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 0.1);
  EXPECT_DOUBLE_EQ(stored(1).FTop, 0.1);

  EXPECT_EQ(host.focusWidget(), screen);
  QTest::keyClick(screen, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 81.0 / 800);
  auto* after = new QLineEdit(&host);
  after->show();
  QTest::keyClick(screen, Qt::Key_Tab);  // on to the next frame
  EXPECT_EQ(screen->SizeCtrl->Targets(0), frame(2));
  // After the last frame Tab leaves the canvas, and Shift+Tab comes back
  // to the last frame.
  QTest::keyClick(screen, Qt::Key_Tab);
  EXPECT_EQ(screen->SizeCtrl->TargetCount(), 0);
  EXPECT_EQ(host.focusWidget(), after);
  QTest::keyClick(after, Qt::Key_Backtab);
  EXPECT_EQ(host.focusWidget(), screen);
  QTest::keyClick(screen, Qt::Key_Backtab);
  EXPECT_EQ(screen->SizeCtrl->Targets(0), frame(2));
  // After a click on the free canvas, Tab still begins with the first frame.
  QTest::mouseClick(screen->BaseFrame, Qt::LeftButton, {}, QPoint(screen->BaseFrame->width() - 5, screen->BaseFrame->height() - 5));
  QTest::keyClick(screen, Qt::Key_Tab);
  EXPECT_EQ(screen->SizeCtrl->Targets(0), first);
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));

  // Dragged nearly out: 10 pixels stay on the panel.
  drag(first, QPoint(5, 5), QPoint(2000, 0));
  EXPECT_EQ(first->x(), 790);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 790.0 / 800);
}

TEST_F(CanvasTest, HandleResizesFrameAndField) {
  QLabel* first = frame(1);
  mouse(first, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
  mouse(first, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
  QWidget* rightHandle = nullptr;
  for (QWidget* w : screen->findChildren<QWidget*>())
    if (w->property("qvnBtnPos").toInt() == bpRight && w->property("qvnBtnPos").isValid()) rightHandle = w;
  ASSERT_NE(rightHandle, nullptr);
  drag(rightHandle, QPoint(2, 2), QPoint(212, 0), Qt::AltModifier);  // 188 -> 400 wide, height kept
  EXPECT_EQ(first->width(), 400);
  EXPECT_DOUBLE_EQ(stored(1).FWidth, 0.5);
  EXPECT_DOUBLE_EQ(stored(1).FHeight, 125.0 / 450);
  int w = 0, h = 0;
  const QString page = media(Screen().GetFirstFrameMedium(1).replace(QLatin1Char('\\'), QLatin1Char('/')));
  ASSERT_TRUE(GetTextfieldSize(page, w, h));
  EXPECT_EQ(QSize(w, h), QSize(960, 300));
}

// The pressed handle hides while it is dragged: the moves and the release
// reach the canvas, which holds the mouse, as they do under a real pointer.
TEST_F(CanvasTest, HandlesResizeUnderARealPointerAndTheCanvasAnswersAfterwards) {
  QLabel* first = frame(1);
  QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = pressHandleAndMove(bpRight, QPoint(212, 0));
  ASSERT_NE(grabber, nullptr);
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(QCursor::pos()));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_NEAR(first->width(), 400, 3);
  EXPECT_NEAR(first->height(), first->width() * 125.0 / 187.5, 1);  // in proportion to the stored 450 x 300
  ASSERT_NE(handle(bpRight), nullptr);
  QTest::mouseClick(frame(2), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(screen->SizeCtrl->Targets(0), frame(2));
}

// Escape ends the drag with nothing changed and nothing written.
TEST_F(CanvasTest, EscapeDuringADragWritesNothing) {
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  const QString page = media(Screen().GetFirstFrameMedium(1).replace(QLatin1Char('\\'), QLatin1Char('/')));
  const QByteArray pageBefore = ReadBytes(page), listBefore = ReadBytes(content(QStringLiteral("_framelist.json")));
  QWidget* grabber = pressHandleAndMove(bpBottomRight, QPoint(40, 40));
  ASSERT_NE(grabber, nullptr);
  QTest::keyClick(screen, Qt::Key_Escape);
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(QCursor::pos()));
  EXPECT_EQ(frame(1)->geometry(), QRect(0, 0, 188, 125));
  EXPECT_EQ(ReadBytes(page), pageBefore);
  EXPECT_EQ(ReadBytes(content(QStringLiteral("_framelist.json"))), listBefore);
}

// Dragging the bottom-right handle leaves the left and top sides exactly
// where they were stored, whatever the panel's pixels round them to.
TEST_F(CanvasTest, TheSidesADragDoesNotMoveKeepTheirStoredPlace) {
  TFrameListFrame placed = stored(1);
  placed.FLeft = 0.2501;
  placed.FTop = 0.1001;
  Doc().Frames().SetFrameInfoEx(1, placed);
  screen->DrawAllFrames();
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = pressHandleAndMove(bpBottomRight, QPoint(40, 40));
  ASSERT_NE(grabber, nullptr);
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(QCursor::pos()));
  EXPECT_GT(stored(1).FWidth, placed.FWidth);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 0.2501);
  EXPECT_DOUBLE_EQ(stored(1).FTop, 0.1001);

  // A move along one axis keeps the other, and the size, as stored.
  const TFrameListFrame sized = stored(1);
  drag(frame(1), QPoint(5, 5), QPoint(40, 0), Qt::AltModifier);
  EXPECT_DOUBLE_EQ(stored(1).FTop, 0.1001);
  EXPECT_DOUBLE_EQ(stored(1).FWidth, sized.FWidth);
  EXPECT_DOUBLE_EQ(stored(1).FHeight, sized.FHeight);
}

// Frames that meet on the screen meet on the canvas: the edges are rounded,
// not the sizes, so no pixel of the panel shows between them.
TEST_F(CanvasTest, FramesThatMeetLeaveNoPixelBetweenThem) {
  TFrameListFrame upper = stored(1), lower = stored(2);
  upper.FTop = 100.0 / 1080;  // 41.7 on the panel
  upper.FHeight = 301.5 / 1080;  // 125.6
  lower.FTop = 401.5 / 1080;  // 167.3
  Doc().Frames().SetFramesInfoEx({{1, upper}, {2, lower}});
  screen->DrawAllFrames();
  EXPECT_EQ(frame(1)->geometry().bottom() + 1, frame(2)->y());
}

// Del with several frames selected deletes them all after one question
// that counts them.
TEST_F(CanvasTest, DeleteTakesEverySelectedFrameAfterOneQuestion) {
  selectBothApart();
  testPrompts().answerButton(mbYes);
  QTest::keyClick(screen, Qt::Key_Delete);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Wollen Sie diese 2 Bildelemente wirklich löschen?"));
  EXPECT_TRUE(screen->ScreenFrames().isEmpty());
}

// A side's handle stops at the opposite side: the frame never flips over.
TEST_F(CanvasTest, AHandleCannotPassTheOppositeSide) {
  TFrameListFrame placed = stored(1);
  placed.FLeft = 0.375;
  Doc().Frames().SetFrameInfoEx(1, placed);
  screen->DrawAllFrames();
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = pressHandleAndMove(bpRight, QPoint(-500, 0), Qt::AltModifier);
  ASSERT_NE(grabber, nullptr);
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(QCursor::pos()));
  EXPECT_EQ(frame(1)->x(), 300);
  EXPECT_LE(frame(1)->width(), 10);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 0.375);
}

// Every selected frame that moves is stored.
TEST_F(CanvasTest, SeveralSelectedFramesMoveAndAreAllStored) {
  selectBothApart();
  ASSERT_EQ(screen->SizeCtrl->TargetCount(), 2);
  QTest::keyClick(screen, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 1.0 / 800);
  EXPECT_DOUBLE_EQ(stored(2).FLeft, 401.0 / 800);
  screen->DrawAllFrames();
  EXPECT_EQ(frame(2)->x(), 401);
}

// While a frame is dragged, its place and size in display pixels follow the
// pointer; the target under a point is found by its place.
TEST_F(CanvasTest, ADragShowsThePlaceInDisplayPixels) {
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(screen->SizeCtrl->TargetCtrlFromPt(frame(1)->mapToGlobal(QPoint(5, 5))), frame(1));
  EXPECT_EQ(screen->SizeCtrl->TargetCtrlFromPt(frame(2)->mapToGlobal(QPoint(frame(2)->width() - 3, frame(2)->height() - 3))),
            nullptr);
  const QPoint start = frame(1)->mapToGlobal(QPoint(5, 5));
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(80, 45)));
  // 800 x 450 on the panel is 1920 x 1080 on the display.
  const auto* readout = host.findChild<TPlaceReadout*>(QStringLiteral("placeReadout"));
  ASSERT_NE(readout, nullptr);
  EXPECT_TRUE(readout->isVisible());
  // A move keeps the stored size, whatever the panel's pixels round it to.
  EXPECT_EQ(readout->Text(), QStringLiteral("(x:192 y:108) (450 x 300)"));
  EXPECT_TRUE(readout->geometry().contains(start + QPoint(80 + 20, 45 + 20))) << "beside the pointer";
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(80, 45)));
  EXPECT_FALSE(readout->isVisible());
}

// A frame dropped a few pixels off another's edge meets it exactly: its
// stored place is the other's stored edge, not the panel pixel. A guide
// shows the meeting while the pointer is down; with Alt nothing snaps.
TEST_F(CanvasTest, ADraggedEdgeMeetsTheEdgeOfAnotherFrame) {
  TFrameListFrame second = stored(2);
  second.FLeft = 0.3;  // right edge at 0.534375: 427.5 on the panel
  second.FTop = 0.4;
  Doc().Frames().SetFrameInfoEx(2, second);
  screen->DrawAllFrames();
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));

  const QPoint start = frame(1)->mapToGlobal(QPoint(5, 5));
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(431, 20)));
  // Between the two frames: the guide runs from the met frame to the dragged one.
  const auto guideAt = [this](int x) { return screen->BaseFrame->grab().toImage().pixelColor(x, 160); };
  EXPECT_EQ(guideAt(428), QColor(230, 0, 126)) << "the guide on the edge that is met";
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(431, 20)));
  EXPECT_NE(guideAt(428), QColor(230, 0, 126)) << "gone on release";
  EXPECT_DOUBLE_EQ(stored(1).FLeft, second.FLeft + second.FWidth);
  EXPECT_NEAR(stored(1).FTop, 20.0 / 450, 1e-14);  // the lists keep 15 digits
  EXPECT_EQ(frame(1)->x(), 428);

  drag(frame(1), QPoint(5, 5), QPoint(3, 0), Qt::AltModifier);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 431.0 / 800);

  // What a drag met counts for that drag only: the arrow keys after it move.
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(frame(1)->mapToGlobal(QPoint(5, 5)) - QPoint(2, 0)));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(frame(1)->mapToGlobal(QPoint(3, 5))));
  ASSERT_DOUBLE_EQ(stored(1).FLeft, second.FLeft + second.FWidth);
  QTest::keyClick(screen, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 429.0 / 800);
}

// With a grid of 100 display pixels (41.67 on the panel) a drag lands on
// the grid line nearest to where it was dropped.
TEST_F(CanvasTest, WithTheGridOnADragLandsOnTheGrid) {
  SaveCanvasAids({true, true, 100});
  screen->ShowGrid();
  const auto* grid = screen->BaseFrame->findChild<TGridLayer*>();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  drag(frame(1), QPoint(5, 5), QPoint(123, 30));
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 300.0 / 1920);
  EXPECT_DOUBLE_EQ(stored(1).FTop, 100.0 / 1080);
  SaveCanvasAids({true, false, 100});
  EXPECT_EQ(LoadCanvasAids().GridStep, 100) << "the step is kept while the grid is off";
  screen->ShowGrid();
  EXPECT_FALSE(grid->isVisible());
}

// Ctrl and the wheel zoom around the pointer: the display point under it
// stays under it, and the frames' pictures are drawn at the zoomed size.
// Ctrl+1 shows display pixels 1:1, Ctrl+0 fits the screen again.
TEST_F(CanvasTest, ZoomKeepsThePointUnderThePointerAndFitsAgain) {
  const QRect fitted = screen->geometry();
  const QPoint pointer = frame(1)->mapToGlobal(QPoint(150, 100));
  const auto displayUnder = [this](const QPoint& global) { return screen->ToDisplay(screen->BaseFrame->mapFromGlobal(global)); };
  const QPoint before = displayUnder(pointer);
  for (int notch = 0; notch < 3; ++notch) TurnWheelAt(pointer, 1, Qt::ControlModifier);
  EXPECT_NEAR(screen->Scale(), 800.0 / 1920 * 1.25 * 1.25 * 1.25, 1e-9);
  EXPECT_LE((displayUnder(pointer) - before).manhattanLength(), 4);
  EXPECT_EQ(frame(1)->pixmap().size(), frame(1)->size()) << "drawn anew, not stretched";

  QTest::keyClick(screen, Qt::Key_1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(screen->Scale(), 1.0);
  EXPECT_EQ(screen->BaseFrame->size(), QSize(1920, 1080));
  // Shift turns the wheel sideways.
  QScrollBar* across = screen->View()->horizontalScrollBar();
  const int left = across->value();
  TurnWheelAt(screen->View()->viewport()->mapToGlobal(QPoint(50, 50)), -1, Qt::ShiftModifier);
  EXPECT_GT(across->value(), left);
  QTest::keyClick(screen, Qt::Key_0, Qt::ControlModifier);
  EXPECT_FALSE(screen->Zoom());
  EXPECT_EQ(screen->geometry(), fitted);
  EXPECT_EQ(frame(1)->geometry(), QRect(0, 0, 188, 125));
}

// Zooming waits while a frame is dragged, and the drag goes on; frames
// drawn anew under a drag (an undo, a new object) end it as Escape does,
// with the pointer let go, never half running.
TEST_F(CanvasTest, ADragOutlivesAZoomAndEndsWhenTheFramesAreDrawnAnew) {
  const double left = stored(1).FLeft;
  const double scale = screen->Scale();
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  const QPoint start = frame(1)->mapToGlobal(QPoint(5, 5));
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(10, 0)));
  TurnWheelAt(start + QPoint(10, 0), 1, Qt::ControlModifier);
  QTest::keyClick(screen, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(screen->Scale(), scale);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(40, 0)));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(40, 0)));
  EXPECT_DOUBLE_EQ(stored(1).FLeft, left + 40.0 / 800);

  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(frame(1)->mapToGlobal(QPoint(25, 5))));
  screen->DrawAllFrames();
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(screen->SizeCtrl->State(), scsReady);
  const auto* readout = host.findChild<TPlaceReadout*>(QStringLiteral("placeReadout"));
  EXPECT_TRUE(!readout || !readout->isVisible());
  EXPECT_DOUBLE_EQ(stored(1).FLeft, left + 40.0 / 800) << "the frame stays where it was";
}

// At 400 % a pointer's 40 pixels are 10 display pixels.
TEST_F(CanvasTest, AtFourHundredPercentADragMovesAQuarterOfThePointersWay) {
  screen->SetZoom(4.0, QPoint(8, 8));
  EXPECT_EQ(frame(1)->mapTo(screen, QPoint(0, 0)), QPoint(8, 8)) << "the anchored corner stays";
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(20, 20));
  const QPoint start = frame(1)->mapToGlobal(QPoint(20, 20));
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(20, 20));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(40, 80)));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(40, 80)));
  EXPECT_DOUBLE_EQ(stored(1).FLeft, 10.0 / 1920);
  EXPECT_NEAR(stored(1).FTop, 20.0 / 1080, 1e-14);
  EXPECT_EQ(screen->Handles()->TargetCount(), 1);
}

// A redraw paints again only the frames whose picture changed; after a
// drag, whose outlines lie over the panel, the frames are on top again.
TEST_F(CanvasTest, ARedrawPaintsOnlyWhatChangedAndKeepsFramesOnTop) {
  TFrameListFrame second = stored(2);
  second.FLeft = 0.5;  // apart: a translucent frame over another has both painted
  Doc().Frames().SetFrameInfoEx(2, second);
  screen->DrawAllFrames();
  QApplication::processEvents();
  struct PaintCounter : QObject {
    QHash<QObject*, int> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++painted[watched];
      return false;
    }
  } counter;
  frame(1)->installEventFilter(&counter);
  frame(2)->installEventFilter(&counter);
  screen->DrawAllFrames();
  QApplication::processEvents();
  EXPECT_TRUE(counter.painted.isEmpty());

  const QImage before = frame(2)->pixmap().toImage();
  TTextfieldLogic edit(Screen());
  ASSERT_TRUE(edit.StartEdit(2));
  edit.LoadField(false);
  edit.EditText = QStringLiteral("Drei Worte hier");
  edit.ChangeTextfieldType();
  ASSERT_TRUE(edit.Save(true));
  screen->DrawAllFrames();
  QApplication::processEvents();
  EXPECT_NE(frame(2)->pixmap().toImage(), before);
  EXPECT_EQ(counter.painted.value(frame(1)), 0);
  EXPECT_GT(counter.painted.value(frame(2)), 0);

  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(frame(1)->mapToGlobal(QPoint(40, 25))));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(frame(1)->mapToGlobal(QPoint(40, 25))));
  screen->DrawAllFrames();
  const QObjectList stacked = screen->BaseFrame->children();
  ASSERT_GE(stacked.size(), 2);
  EXPECT_EQ(stacked.mid(stacked.size() - 2), (QObjectList{frame(1), frame(2)}));
}

// Frames under a dragged outline are not painted again at each step: the
// canvas shows as it was when the drag started, with the outline over it.
TEST_F(CanvasTest, ADragStepPaintsNoFrameUnderTheOutline) {
  QApplication::processEvents();
  const double left = stored(1).FLeft;
  const QPoint inSecond = frame(2)->mapTo(&host, QPoint(frame(2)->width() / 2, frame(2)->height() - 4));
  const QRgb seen = host.grab().toImage().pixel(inSecond);
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  const QPoint start = frame(1)->mapToGlobal(QPoint(5, 5));
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(3, 3)));
  QApplication::processEvents();
  struct PaintCounter : QObject {
    int painted = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      painted += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  for (QLabel* f : screen->ScreenFrames()) f->installEventFilter(&counter);
  for (int step = 1; step <= 5; ++step) {
    QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(3 + 7 * step, 3 + 4 * step)));
    QApplication::processEvents();
  }
  EXPECT_EQ(counter.painted, 0);
  EXPECT_EQ(host.grab().toImage().pixel(inSecond), seen) << "the frames still show under the outline";
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(38, 23)));
  EXPECT_DOUBLE_EQ(stored(1).FLeft, left + 38.0 / 800) << "and the drag is stored as before";
}

// A handle is drawn 5 pixels wide but takes a press within 9 x 9 pixels.
TEST_F(CanvasTest, AHandleTakesAPressAroundWhatIsDrawn) {
  QTest::mouseClick(frame(1), Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* corner = handle(bpBottomRight);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->size(), QSize(9, 9));
  const QImage drawn = corner->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(4, 4), QColor(Qt::darkBlue));
  EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::white)) << "a rim that shows on the navy screen";
  EXPECT_NE(drawn.pixelColor(0, 0), QColor(Qt::darkBlue));
  const QSize before = frame(1)->size();
  const QPoint start = corner->mapToGlobal(QPoint(0, 0));
  QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(0, 0));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr) << "a press two pixels off the drawn handle still takes it";
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(30, 20)));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(30, 20)));
  EXPECT_GT(frame(1)->height(), before.height());
}

// A handle of any selected frame sizes every selected frame by as much.
TEST_F(CanvasTest, SeveralSelectedFramesAreSizedTogether) {
  selectBothApart();
  ASSERT_EQ(screen->SizeCtrl->TargetCount(), 2);
  const QSize first = frame(1)->size(), other = frame(2)->size();
  // The second frame's bottom-right handle: the one nearest its corner.
  QWidget* corner = nullptr;
  const QPoint at = frame(2)->mapToGlobal(QPoint(frame(2)->width(), frame(2)->height()));
  for (QWidget* w : screen->findChildren<QWidget*>())
    if (w->isVisible() && w->property("qvnBtnPos").toInt() == bpBottomRight && w->property("qvnBtnPos").isValid() &&
        (!corner || (w->mapToGlobal(w->rect().center()) - at).manhattanLength() <
                        (corner->mapToGlobal(corner->rect().center()) - at).manhattanLength()))
      corner = w;
  ASSERT_NE(corner, nullptr);
  const QPoint start = corner->mapToGlobal(QPoint(2, 2));
  QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(2, 2));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr) << "the handle took the drag";
  QTest::mouseMove(grabber, grabber->mapFromGlobal(start + QPoint(40, 20)));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(start + QPoint(40, 20)));
  screen->DrawAllFrames();
  // Sized in their proportions: 20 pixels higher, 30 wider (give or take
  // the pixel the stored fractions round to).
  for (const auto& [image, before] : {std::pair{frame(1), first}, std::pair{frame(2), other}}) {
    EXPECT_EQ(image->height(), before.height() + 20);
    EXPECT_NEAR(image->width(), before.width() + 30, 1);
  }
  EXPECT_DOUBLE_EQ(stored(2).FLeft, 0.5) << "the left side stays";
}

TEST_F(CanvasTest, MenuOrdersRenamesAndGuardsTheBackground) {
  TCanvasMenu* menu = screen->findChild<TCanvasMenu*>();
  ASSERT_NE(menu, nullptr);
  menu->PrepareFor(frame(1), screen->BaseFrame->mapToGlobal(QPoint(10, 10)));
  EXPECT_EQ(menu->PopCaption->text(), QStringLiteral("« Frame001 »"));
  EXPECT_FALSE(menu->PopBgColor->menuAction()->isEnabled());  // a text field has no frame colour
  EXPECT_TRUE(menu->PopRemove->isEnabled());
  menu->Order(3);
  QStringList names;
  for (const TFrameListFrame& f : Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields) names.append(f.FName);
  EXPECT_EQ(names, (QStringList{QStringLiteral("BasicFrame"), QStringLiteral("Frame002"), QStringLiteral("Frame001")}));

  menu->PrepareFor(frame(1), QPoint());
  testPrompts().answerText(QStringLiteral("Frame001"));
  testPrompts().answerText(QStringLiteral("Angebot"));
  menu->RenameFrame();
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Name des Anzeigerahmens"));
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Geben Sie für \"Frame002\" einen neuen Namen ein:"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Name Frame001 ist bereits vorhanden - wählen Sie einen anderen!"));
  EXPECT_EQ(stored(1).FName, QStringLiteral("Angebot"));

  menu->PrepareFor(screen->BaseFrame, QPoint());
  EXPECT_FALSE(menu->PopRemove->isEnabled());
  EXPECT_TRUE(menu->PopImport->isEnabled());
  EXPECT_TRUE(menu->PopBgColor->menuAction()->isEnabled());
}

// The entries that carry an icon: the object actions, the new objects with
// their palette pictures, and Abbrechen; the ordering and sizing ones none.
TEST_F(CanvasTest, MenuEntriesCarryTheirIcons) {
  TCanvasMenu* menu = screen->findChild<TCanvasMenu*>();
  QStringList withIcon, without;
  const std::function<void(QMenu*)> collect = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      (a->icon().isNull() ? without : withIcon) << a->text();
      if (a->menu()) collect(a->menu());
    }
  };
  collect(menu);
  for (const char* entry : {"Bearbeiten", "Duplizieren", "Exportieren", "Importieren", "Entfernen", "Neu", "Einzelmedium",
                            "Slideshow", "Hintergrundsound", "Abbrechen"})
    EXPECT_TRUE(withIcon.contains(QString::fromUtf8(entry))) << entry;
  for (const char* entry : {"Umbenennen", "Farbe", "In den Vordergrund", "Vollbild", "16 : 9", "Bildschirmmitte",
                            "Neues Anzeigefenster"})
    EXPECT_TRUE(without.contains(QString::fromUtf8(entry))) << entry;
}

TEST_F(CanvasTest, MenuDuplicatesDeletesAndPlacesToThePixel) {
  TCanvasMenu* menu = screen->findChild<TCanvasMenu*>();
  menu->PrepareFor(frame(2), QPoint());
  testPrompts().answerButton(mbYes);
  menu->DuplicateFrame();
  ASSERT_EQ(screen->ScreenFrames().size(), 3);
  EXPECT_EQ(QDir(media()).entryList({QStringLiteral("text*")}, QDir::Dirs).size(), 3);

  menu->PrepareFor(frame(3), QPoint());
  testPrompts().answerRect(QRect(1915, 100, 200, 100));
  menu->PixelExact();
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Pixelgenaue Positionierung"));
  const QRect px = Doc().Frames().GetFrameRectPixEx(3);
  EXPECT_EQ(px, QRect(1720, 100, 200, 100));
  EXPECT_EQ(screen->SelectedFrameNames(), QStringList{Screen().GetFrameName(3)}) << "the placed frame stays selected";

  menu->PrepareFor(frame(3), QPoint());
  testPrompts().answerButton(mbNo);
  menu->DeleteFrame();
  EXPECT_EQ(screen->ScreenFrames().size(), 3);
  testPrompts().answerButton(mbYes);
  menu->DeleteFrame();
  EXPECT_EQ(screen->ScreenFrames().size(), 2);
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields.size(), 3);
  EXPECT_EQ(QDir(media()).entryList({QStringLiteral("text*")}, QDir::Dirs).size(), 2);
}

TEST_F(CanvasTest, ADropAsksForOneObjectWithTheFirstFileAtTheDropPoint) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"))});
  QList<std::tuple<TQVMediaType, QString, QPoint>> requests;
  QObject::connect(screen, &TLMScreen::OnAddObject, [&](TQVMediaType type, const QString& file) {
    requests.append({type, file, screen->MediaOrigin()});
  });
  const QPoint keep = screen->MediaOrigin();
  const QPoint at = screen->BaseFrame->mapTo(screen, QPoint(40, 30));
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(screen)->event(&drop);
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0], std::make_tuple(TQVMediaType::qvmtDragDrop, QStringLiteral("/tmp/a.png"), QPoint(40, 30)));
  EXPECT_EQ(screen->MediaOrigin(), keep);
}

}  // namespace
