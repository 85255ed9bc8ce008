/*
 * Checks ScreenChangeBetween, which compares two TScreenState snapshots taken with ScreenStateOf,
 * together with a list of changed project file paths. It reports either the frame numbers to
 * redraw or Everything. Each case takes a snapshot, makes its change, takes a second snapshot and
 * compares the two. The second test gets the same kind of result from TestProject().UndoStep,
 * inside an undo history opened with Begin and closed with End.
 */
#include "model/ScreenChange.h"

#include "model/FrameListManager.h"
#include "model/FrameSchedule.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "model/UndoHistory.h"
#include "projects/OpenProject.h"
#include "support/ProjectFixture.h"

#include <functional>

namespace {

using ScreenChangeTest = ProjectFixture;

// Each change of the screen between two states, with the files the step
// put back: which frames must be drawn anew, or all of them.
TEST_F(ScreenChangeTest, ChangesAreTracedToTheirFrames) {
  // Three fields give frames 1 to 3, and the third field's page lies under media/text3.
  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("text2"));
  AddField(QStringLiteral("text3"));
  // Each case pairs a change made to the live screen with the paths handed over as changed. Frames
  // is checked only when everything is false, since a full redraw lists no frames.
  struct Case {
    const char* what;
    std::function<void()> change;
    QStringList paths;
    bool everything;
    QList<int> frames;
  };
  // The changed frame list names only the frame that moved, and text3's page names frame 3. A path
  // that belongs to no frame, such as cmp9, forces Everything, as do a rename, a reorder and a
  // removal; a colour and a schedule name frames 1 and 3 in ascending order.
  const Case cases[] = {
      {"nothing", [] {}, {}, false, {}},
      {"a frame moved",
       [] {
         TFrameListFrame f;
         Screen().GetFrameInfo(2, f);
         f.FLeft += 0.1;
         Screen().SetFrameInfo(2, f);
       },
       {QStringLiteral("content/_framelist.json")}, false, {2}},
      {"a field's page rewritten", [] {}, {QStringLiteral("media/text3/text3.htm")}, false, {3}},
      {"a colour and a schedule",
       [] {
         Screen().SetFrameColor(1, QStringLiteral("0x00FF00"));
         TFrameSchedule weekdays;
         weekdays.FDays = {1, 2, 3, 4, 5};
         Screen().SetFrameSchedules({3}, weekdays);
       },
       {}, false, {1, 3}},
      {"a file of no frame", [] {}, {QStringLiteral("media/cmp9/cmp9.htm")}, true, {}},
      {"a frame renamed", [] { Screen().RenameFrame(1, QStringLiteral("Angebot")); }, {}, true, {}},
      {"the order changed", [] { Screen().MoveFrame(1, 3); }, {}, true, {}},
      {"a frame removed", [] { Screen().RemoveFrame(2); }, {}, true, {}},
  };
  // All cases run in turn on one screen, so each case meets the frames as the earlier ones left
  // them. The before snapshot is taken anew for every case.
  for (const Case& c : cases) {
    const TScreenState before = ScreenStateOf(Screen());
    c.change();
    const TScreenChange change = ScreenChangeBetween(before, ScreenStateOf(Screen()), c.paths);
    EXPECT_EQ(change.Everything, c.everything) << c.what;
    if (!c.everything) EXPECT_EQ(change.Frames, c.frames) << c.what;
  }
  // Turning the display is checked outside the table, with no paths: a rotated screen must yield
  // Everything.
  const TScreenState before = ScreenStateOf(Screen());
  TDisplay turned = Doc().Frames().ScreenDim();
  turned.Rotation = TRotation::rt90;
  Doc().SetScreenDim(turned);
  EXPECT_TRUE(ScreenChangeBetween(before, ScreenStateOf(Screen()), {}).Everything) << "the screen turned";
}

// An undo and a redo of a move tell the frame that moved, which then stands
// where the lists put it back.
TEST_F(ScreenChangeTest, AnUndoneMoveNamesItsFrame) {
  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("text2"));
  ASSERT_TRUE(TestProject().History().Begin(Doc().ProjectFolder()));
  TFrameListFrame placed;
  Screen().GetFrameInfo(2, placed);
  {
    // The move is made while action lives, and the block ends it before any UndoStep runs.
    const TUndoAction action(&Doc(), QStringLiteral("Rahmen verschieben"));
    TFrameListFrame moved = placed;
    moved.FLeft += 0.1;
    Screen().SetFrameInfo(2, moved);
  }
  // Undo (redo false) and then redo (true) must each name only frame 2. After both, the frame
  // stands where the move put it, at placed.FLeft plus 0.1.
  for (const bool redo : {false, true}) {
    const std::optional<TScreenChange> change = TestProject().UndoStep(redo);
    ASSERT_TRUE(change) << redo;
    EXPECT_FALSE(change->Everything);
    EXPECT_EQ(change->Frames, QList<int>{2});
  }
  TFrameListFrame now;
  Screen().GetFrameInfo(2, now);
  EXPECT_DOUBLE_EQ(now.FLeft, placed.FLeft + 0.1);
  // End closes the history opened by Begin above.
  TestProject().History().End();
}

}  // namespace
