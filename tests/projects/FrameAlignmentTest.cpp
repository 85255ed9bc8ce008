/*
 * Checks that aligning and distributing frames moves them as expected. It adds text fields at
 * pixel sizes and places on the 1920 x 1080 display, then reads back the frame list saved in
 * "_framelist.json", where entry i is frame i with its place stored as fractions of the display.
 * Each alignment case first restores the saved starting places, so the cases do not build on each
 * other.
 */
#include "projects/FrameAlignment.h"

#include "support/ProjectFixture.h"

namespace {

using FrameAlignmentTest = ProjectFixture;

// Three frames of different sizes, apart; the places are stored fractions.
TEST_F(FrameAlignmentTest, AlignedFramesShareTheEdgeOrCentreExactly) {
  // The frames span x 100..400, 700..1200 and 1300..1500, and y 50..250, 400..500 and 700..1000,
  // so the group's outer edges are 100, 1500, 50 and 1000, and its centres are (100 + 1500) / 2 =
  // 800 and (50 + 1000) / 2 = 525, the values in the table below.
  AddField(QStringLiteral("text1"), TQVMediaType::qvmtTextField, QSize(300, 200), QPoint(100, 50));
  AddField(QStringLiteral("text2"), TQVMediaType::qvmtTextField, QSize(500, 100), QPoint(700, 400));
  AddField(QStringLiteral("text3"), TQVMediaType::qvmtTextField, QSize(200, 300), QPoint(1300, 700));
  // Re-reads the saved list on each call, so it shows what the last operation wrote.
  const auto stored = [this] { return Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields; };
  const QList<TFrameListFrame> before = stored();
  const struct {
    TAlignment alignment;
    double (*edge)(const TFrameListFrame&);
    double expected;
  } cases[] = {
      {TAlignment::Left, [](const TFrameListFrame& f) { return f.FLeft; }, 100.0 / 1920},
      {TAlignment::Right, [](const TFrameListFrame& f) { return f.FLeft + f.FWidth; }, 1500.0 / 1920},
      {TAlignment::HorizontalCentre, [](const TFrameListFrame& f) { return f.FLeft + f.FWidth / 2; }, 800.0 / 1920},
      {TAlignment::Top, [](const TFrameListFrame& f) { return f.FTop; }, 50.0 / 1080},
      {TAlignment::Bottom, [](const TFrameListFrame& f) { return f.FTop + f.FHeight; }, 1000.0 / 1080},
      {TAlignment::VerticalCentre, [](const TFrameListFrame& f) { return f.FTop + f.FHeight / 2; }, 525.0 / 1080},
  };
  for (const auto& c : cases) {
    // Resets all three frames to their first places; without this, each case would align the
    // previous case's result.
    ASSERT_TRUE(Screen().SetFramesInfo({{1, before[1]}, {2, before[2]}, {3, before[3]}}));
    ASSERT_TRUE(AlignFrames(Screen(), {1, 2, 3}, c.alignment));
    const QList<TFrameListFrame> now = stored();
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(c.edge(now[i]), c.expected, 1e-12) << int(c.alignment) << " frame " << i;
      // Aligning only moves frames, so each width stays as it was.
      EXPECT_EQ(now[i].FWidth, before[i].FWidth);
    }
    // Edges that meet are the same number, not merely close.
    if (c.alignment == TAlignment::Left || c.alignment == TAlignment::Top)
      EXPECT_TRUE(c.edge(now[1]) == c.edge(now[2]) && c.edge(now[2]) == c.edge(now[3]));
  }
  // A single frame has nothing to align with, so the call reports failure.
  EXPECT_FALSE(AlignFrames(Screen(), {2}, TAlignment::Left));
}

TEST_F(FrameAlignmentTest, DistributedFramesHaveEqualGapsAndTheOutermostStay) {
  AddField(QStringLiteral("text1"), TQVMediaType::qvmtTextField, QSize(200, 100), QPoint(0, 0));
  AddField(QStringLiteral("text2"), TQVMediaType::qvmtTextField, QSize(400, 100), QPoint(1000, 300));
  AddField(QStringLiteral("text3"), TQVMediaType::qvmtTextField, QSize(100, 100), QPoint(300, 900));
  AddField(QStringLiteral("text4"), TQVMediaType::qvmtTextField, QSize(200, 100), QPoint(1720, 500));
  ASSERT_TRUE(DistributeFrames(Screen(), {1, 2, 3, 4}, true));
  const QList<TFrameListFrame> now = Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields;
  // Left to right: 1, 3, 2, 4; 1920 - 900 pixels of frames leave three gaps of 340.
  const double gap = 340.0 / 1920;
  EXPECT_DOUBLE_EQ(now[1].FLeft, 0.0);
  EXPECT_NEAR(now[3].FLeft, now[1].FLeft + now[1].FWidth + gap, 1e-12);
  EXPECT_NEAR(now[2].FLeft, now[3].FLeft + now[3].FWidth + gap, 1e-12);
  EXPECT_DOUBLE_EQ(now[4].FLeft, 1720.0 / 1920);
  EXPECT_DOUBLE_EQ(now[2].FTop, 300.0 / 1080) << "across leaves the heights";
  // With only two frames, distributing is refused.
  EXPECT_FALSE(DistributeFrames(Screen(), {1, 2}, true));

  // Taller together than the room between the outermost: centres evenly
  // spaced, every frame still on the screen.
  for (const auto& [index, place] : {std::pair{1, QRect(0, 90, 200, 900)}, {2, QRect(400, 90, 200, 500)}, {3, QRect(800, 720, 200, 300)}}) {
    // Vertically the frames now span 90..990, 90..590 and 720..1020, which is 1700 pixels of
    // height between an outer top of 90 and an outer bottom of 1020, only 930 pixels of room, so
    // equal gaps would be negative.
    TFrameListFrame frame = now[index];
    frame.FTop = double(place.top()) / 1080;
    frame.FHeight = double(place.height()) / 1080;
    ASSERT_TRUE(Screen().SetFrameInfo(index, frame));
  }
  ASSERT_TRUE(DistributeFrames(Screen(), {1, 2, 3}, false));
  const QList<TFrameListFrame> packed = Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields;
  for (int i = 1; i <= 3; ++i) EXPECT_LE(packed[i].FTop + packed[i].FHeight, 1.0 + 1e-12) << i;
  // The bottommost frame, frame 3, keeps its top of 720.
  EXPECT_DOUBLE_EQ(packed[3].FTop, 720.0 / 1080);

  // Frames edge to edge already have equal gaps, of nothing: they stay.
  for (const auto& [index, place] : {std::pair{1, QRect(100, 100, 400, 300)}, {2, QRect(500, 100, 400, 300)}, {3, QRect(900, 0, 300, 250)}}) {
    // Horizontally the frames span 100..500, 500..900 and 900..1200 and touch edge to edge, so
    // both gaps are 0 and the middle frame must stay at 500.
    TFrameListFrame frame = packed[index];
    frame.FLeft = double(place.left()) / 1920;
    frame.FWidth = double(place.width()) / 1920;
    ASSERT_TRUE(Screen().SetFrameInfo(index, frame));
  }
  ASSERT_TRUE(DistributeFrames(Screen(), {1, 2, 3}, true));
  EXPECT_NEAR(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields[2].FLeft, 500.0 / 1920, 1e-12);
}

}  // namespace
