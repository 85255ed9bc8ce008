/*
 * Tests TEventListMan through a project fixture: one numbered event per frame, ids that come back
 * after a removal, renaming, the project date and comment, the update interval, and schedules kept
 * inside a frame's event. Every check reads the files back with Stored, so it sees what was
 * written to disk. Both the current _eventlist.json and the older eventlist.json are checked.
 */
#include "model/EventListManager.h"

#include "common/TimeStamps.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "projects/OpenProject.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

using EventListManagerTest = ProjectFixture;

// Short access to the fixture document's event list manager.
TEventListMan& events() { return Doc().Events(); }

// Collects the event ids in file order.
QList<int> ids(const TEventListObj& list) {
  QList<int> result;
  for (const TEventListEvent& e : list.FEvents) result.append(e.FId);
  return result;
}

// A fresh project has events 0 and 1, the first being GetFrameset, with an update of 300. Each
// added field appends an event naming its playlist and frame: the second field gives id 3 with
// _playlist002.json and Frame002. Removing frame 1 leaves ids 0,1,3, and the next field takes id 2
// again, so the list reads 0,1,2,3.
TEST_F(EventListManagerTest, FramesAddNumberedEventsAndRemovalLeavesAGapUntilTheNextInsert) {
  const TEventListObj fresh = Stored<TEventListObj>(QStringLiteral("_eventlist.json"));
  EXPECT_EQ(ids(fresh), (QList<int>{0, 1}));
  EXPECT_EQ(fresh.FEvents[0].FAction, QStringLiteral("GetFrameset"));
  EXPECT_EQ(fresh.FUpdate, 300);

  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("text2"));
  TEventListObj stored = Stored<TEventListObj>(QStringLiteral("_eventlist.json"));
  EXPECT_EQ(ids(stored), (QList<int>{0, 1, 2, 3}));
  EXPECT_EQ(stored.FEvents[3].FParam1, QStringLiteral("_playlist002.json"));
  EXPECT_EQ(stored.FEvents[3].FParam2, QStringLiteral("Frame002"));

  Screen().RemoveFrame(1);
  EXPECT_EQ(ids(Stored<TEventListObj>(QStringLiteral("_eventlist.json"))), (QList<int>{0, 1, 3}));
  AddField(QStringLiteral("text3"));
  EXPECT_EQ(ids(Stored<TEventListObj>(QStringLiteral("_eventlist.json"))), (QList<int>{0, 1, 2, 3}));
  // The older copy keeps the two events it was made with.
  EXPECT_EQ(Stored<TEventListObj>(QStringLiteral("eventlist.json")).FEvents.size(), 2);
}

// Renaming changes only param2; param1 keeps _playlist001.json. Asking to remove by the old name
// finds no event and returns an empty string.
TEST_F(EventListManagerTest, RenameTouchesOnlyTheFrameName) {
  AddField(QStringLiteral("text1"));
  events().RenameFrameInEvent(QStringLiteral("Frame001"), QStringLiteral("Neu"));
  const TEventListObj stored = Stored<TEventListObj>(QStringLiteral("_eventlist.json"));
  EXPECT_EQ(stored.FEvents[2].FParam2, QStringLiteral("Neu"));
  EXPECT_EQ(stored.FEvents[2].FParam1, QStringLiteral("_playlist001.json"));
  EXPECT_EQ(events().RemoveEventAndGetPlayListName(QStringLiteral("Frame001")), QString());
}

// The stored date 2019-05-01 14:03:27 is shown as "01.05.2019  14:03", with two spaces and no
// seconds. The comment is asked for with a multi-line input prompt and stored with its newline.
// Setting the update to its current value of 300 writes nothing, so the removed file stays gone;
// 60 writes both event list files.
TEST_F(EventListManagerTest, ProjectDateDescriptionAndInterval) {
  THeaderObj header;
  header.FDate = QStringLiteral("2019-05-01 14:03:27");
  events().UpdateHeader(header);
  EXPECT_EQ(events().GetProjectDate(), QStringLiteral("01.05.2019  14:03"));

  testPrompts().answerText(QStringLiteral("Schaufenster\nSüd"));
  events().SetProjectComment();
  EXPECT_EQ(testPrompts().records[0].kind, ScriptedPrompts::Kind::InputMemo);
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Projektbeschreibung"));
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Geben Sie eine kurze Beschreibung Ihres Projektes an:"));
  EXPECT_EQ(Stored<TEventListObj>(QStringLiteral("_eventlist.json")).FComment, QStringLiteral("Schaufenster\nSüd"));

  QFile::remove(content(QStringLiteral("_eventlist.json")));
  events().SetOnlUpdate(300);  // unchanged: nothing is written
  EXPECT_FALSE(QFile::exists(content(QStringLiteral("_eventlist.json"))));
  events().SetOnlUpdate(60);
  EXPECT_EQ(Stored<TEventListObj>(QStringLiteral("_eventlist.json")).FUpdate, 60);
  EXPECT_EQ(Stored<TEventListObj>(QStringLiteral("eventlist.json")).FUpdate, 60);
}

// A schedule is kept in its frame's event, after the keys it always had;
// an unscheduled event keeps its bytes, and a duplicate takes the schedule.
TEST_F(EventListManagerTest, AScheduleLivesInItsFramesEventAndGoesWithACopy) {
  // A fixed clock keeps the header dates in the stored bytes predictable.
  SetClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
  AddField(QStringLiteral("text1"));
  const QByteArray before = ReadBytes(content(QStringLiteral("_eventlist.json")));
  TFrameSchedule breakfast;
  breakfast.FDays = {1, 2, 3, 4, 5};
  breakfast.FWindows = {{QStringLiteral("07:00"), QStringLiteral("11:00")}};
  breakfast.FDates = TScheduleSpan{QStringLiteral("2026-12-01"), QStringLiteral("2026-12-24")};
  Screen().SetFrameSchedules({1}, breakfast);
  // The expected tail: the event keeps id, start, action and both params, and the schedule key
  // comes after them, with days, windows and dates in that order, followed by the list's closing
  // brackets and CRLF.
  const QByteArray event =
      R"({"id":2,"start":"0000000000000000000","action":"GetPlaylist","param1":"_playlist001.json","param2":"Frame001",)"
      R"("schedule":{"days":[1,2,3,4,5],"windows":[{"from":"07:00","to":"11:00"}],)"
      R"("dates":{"from":"2026-12-01","to":"2026-12-24"}}}]})" "\r\n";
  const QByteArray stored = ReadBytes(content(QStringLiteral("_eventlist.json")));
  EXPECT_TRUE(stored.endsWith(event)) << stored.right(event.size()).toStdString();
  EXPECT_EQ(Screen().FrameSchedule(1), breakfast);

  // The duplicate, frame 2, carries the same schedule. After it is removed and the schedule of
  // frame 1 is cleared with nullopt, the file matches the bytes from before, so no empty schedule
  // key is left behind.
  const QString copy = Screen().DuplicateFrame(1);
  EXPECT_EQ(Screen().FrameSchedule(2), breakfast) << copy.toStdString();
  Screen().RemoveFrame(2);
  Screen().SetFrameSchedules({1}, std::nullopt);
  EXPECT_EQ(ReadBytes(content(QStringLiteral("_eventlist.json"))), before);
  SetClock({});
}

// The project's date is its last change: what the project page, the
// information sheet and the player's start box show.
TEST_F(EventListManagerTest, TheProjectDateIsTheLastChangeNotTheLastOpening) {
  // The clock returns a captured variable, so moving now changes every later reading.
  QDateTime now(QDate(2026, 3, 2), QTime(9, 15, 0));
  SetClock([&now] { return now; });
  AddField(QStringLiteral("text1"));
  EXPECT_EQ(events().GetProjectDate(), QStringLiteral("02.03.2026  09:15"));

  // Reloading 25 minutes later leaves the project date at 09:15, while the frame list's own date
  // is rewritten to 09:40 by the load.
  now = now.addSecs(25 * 60);
  TestProject().Load(content(), true);
  EXPECT_EQ(events().GetProjectDate(), QStringLiteral("02.03.2026  09:15"));
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FDate, QStringLiteral("2026-03-02 09:40:00"));

  // A real change one minute later moves the project date to 09:41 in both event list files.
  now = now.addSecs(60);
  Screen().RemoveFrame(1);
  EXPECT_EQ(events().GetProjectDate(), QStringLiteral("02.03.2026  09:41"));
  for (const QString& file : {QStringLiteral("_eventlist.json"), QStringLiteral("eventlist.json")})
    EXPECT_EQ(Stored<TEventListObj>(file).FDate, QStringLiteral("2026-03-02 09:41:00")) << file.toStdString();
  SetClock({});
}

}  // namespace
