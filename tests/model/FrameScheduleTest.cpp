/*
 * Tests the rules that decide when a frame shows. ScheduleShowsAt is checked against weekday
 * lists, time windows and an optional date span, including windows that cross midnight and
 * summer-time changes. ScheduleProblem is checked for the German message it gives on invalid
 * input. ParseWeekdays, WeekdaysText, NormalTimeText and DescribeSchedule are checked for the text
 * forms of a schedule. Each case pairs a rule built by schedule with a moment parsed by at and the
 * expected answer.
 */
#include "model/FrameSchedule.h"

#include <gtest/gtest.h>

namespace {

// Days run from 1 for Monday to 7 for Sunday: 2026-12-14 is Monday, and day 6 is the Saturday
// 2026-12-19. Windows are "hh:mm" start/end pairs. Leaving dates out keeps FDates empty, and the
// breakfast cases show that such a rule is not limited to any dates.
TFrameSchedule schedule(const QList<int>& days, const QList<TScheduleSpan>& windows,
                        std::optional<TScheduleSpan> dates = std::nullopt) {
  TFrameSchedule made;
  made.FDays = days;
  made.FWindows = windows;
  made.FDates = std::move(dates);
  return made;
}

// The strings carry no offset, so Qt reads them as local time. The summer-time test depends on
// this.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

const QList<int> weekdays{1, 2, 3, 4, 5};

// 2026-12-14 is a Monday.
TEST(FrameScheduleTest, ShowsOnItsDaysWithinItsWindowsAndDates) {
  const TFrameSchedule breakfast = schedule(weekdays, {{"07:00", "11:00"}});
  // The end 06:00 is earlier than the start 22:00, so the window runs over midnight into the
  // following day.
  const TFrameSchedule evenings = schedule({5, 6}, {{"22:00", "06:00"}});
  // An end of 24:00 is accepted and means the end of the day.
  const TFrameSchedule meals = schedule(weekdays, {{"07:00", "11:00"}, {"17:00", "24:00"}});
  // With no windows the rule covers whole days. The date span includes both its ends.
  const TFrameSchedule advent = schedule({1, 2, 3, 4, 5, 6, 7}, {}, TScheduleSpan{"2026-12-01", "2026-12-24"});
  // Starts are inclusive and ends exclusive. Breakfast shows at 07:00:00 and 10:59:59 but not at
  // 11:00:00, and meals stops at 00:00 on the following day.
  const struct {
    const TFrameSchedule& rule;
    const char* when;
    bool shows;
  } cases[] = {
      {breakfast, "2026-12-14T06:59:59", false}, {breakfast, "2026-12-14T07:00:00", true},
      {breakfast, "2026-12-14T10:59:59", true},  {breakfast, "2026-12-14T11:00:00", false},
      {breakfast, "2026-12-19T08:00:00", false},  // Saturday
      // Across midnight, the window belongs to the day it starts.
      {evenings, "2026-12-18T21:59:00", false},  {evenings, "2026-12-18T22:00:00", true},
      {evenings, "2026-12-19T05:59:00", true},   {evenings, "2026-12-20T03:00:00", true},
      {evenings, "2026-12-21T03:00:00", false},  // Monday morning: Sunday has no window
      {evenings, "2026-12-18T03:00:00", false},  // Friday morning: Thursday has none
      {meals, "2026-12-14T12:00:00", false},     {meals, "2026-12-14T23:59:59", true},
      {meals, "2026-12-15T00:00:00", false},
      {advent, "2026-11-30T23:59:59", false},    {advent, "2026-12-01T00:00:00", true},
      {advent, "2026-12-24T23:59:59", true},     {advent, "2026-12-25T00:00:00", false},
  };
  // Streaming c.when names the failing moment in the test output.
  for (const auto& c : cases) EXPECT_EQ(ScheduleShowsAt(c.rule, at(c.when)), c.shows) << c.when;

  // A night window on the last day of a range runs out into the next day.
  const TFrameSchedule lastNight = schedule({1, 2, 3, 4, 5, 6, 7}, {{"22:00", "02:00"}}, TScheduleSpan{"2026-12-24", "2026-12-24"});
  // 01:00 on the 25th belongs to the window that starts at 22:00 on the 24th, so it shows even
  // though the 25th lies outside the span. 01:00 on the 24th belongs to the 23rd's window, which
  // lies outside the span.
  EXPECT_TRUE(ScheduleShowsAt(lastNight, at("2026-12-25T01:00:00")));
  EXPECT_FALSE(ScheduleShowsAt(lastNight, at("2026-12-24T01:00:00")));
}

// The screen's wall clock counts, not the hours since midnight: on the
// night of the autumn change 02:30 comes twice, and shows both times.
TEST(FrameScheduleTest, SummerTimeChangesFollowTheWallClock) {
  const TFrameSchedule small = schedule({1, 2, 3, 4, 5, 6, 7}, {{"02:00", "03:00"}});
  // addSecs counts elapsed seconds. In a zone that falls back that night, one hour after 01:30 is
  // the first 02:30, still in summer time. The ASSERTs stop the test where the machine's zone
  // behaves differently.
  const QDateTime first = QDateTime(QDate(2026, 10, 25), QTime(1, 30)).addSecs(3600);
  ASSERT_TRUE(first.isDaylightTime());
  ASSERT_EQ(first.time(), QTime(2, 30));
  // One more real hour gives the second 02:30, after the clocks have gone back.
  const QDateTime second = first.addSecs(3600);
  ASSERT_EQ(second.time(), QTime(2, 30));
  EXPECT_TRUE(ScheduleShowsAt(small, first));
  EXPECT_TRUE(ScheduleShowsAt(small, second));
  // This is 03:30 by the clock, and the window ends at 03:00.
  EXPECT_FALSE(ScheduleShowsAt(small, second.addSecs(3600)));

  // In spring 02:00 to 03:00 does not happen; 06:00 ends the night on time.
  const TFrameSchedule night = schedule({6}, {{"22:00", "06:00"}});
  // 2026-03-28 is a Saturday, matching day 6. Six real hours later the clock reads 05:00 because
  // the hour from 02:00 to 03:00 is skipped. Seven hours later it reads 06:00, which is the
  // exclusive end.
  const QDateTime evening(QDate(2026, 3, 28), QTime(22, 0));
  EXPECT_TRUE(ScheduleShowsAt(night, evening.addSecs(6 * 3600)));  // 05:00 by the clock
  EXPECT_FALSE(ScheduleShowsAt(night, evening.addSecs(7 * 3600)));
}

// Each bad rule gives exactly one message, numbered by window position where a window is at fault.
// Duplicate or out-of-range days count as invalid, and 24:00 is allowed only as an end.
TEST(FrameScheduleTest, ProblemsNameTheFieldAndBadSchedulesShowAlways) {
  const struct {
    TFrameSchedule rule;
    const char* problem;
  } cases[] = {
      {schedule({}, {}), "Es ist kein Wochentag gewählt."},
      {schedule({1, 1}, {}), "Die Wochentage sind ungültig."},
      {schedule({8}, {}), "Die Wochentage sind ungültig."},
      {schedule(weekdays, {{"7:00", "11:00"}}), "Zeitfenster 1: Der Beginn \"7:00\" ist keine Uhrzeit (hh:mm)."},
      {schedule(weekdays, {{"07:00", "11:00"}, {"12:00", "24:30"}}),
       "Zeitfenster 2: Das Ende \"24:30\" ist keine Uhrzeit (hh:mm)."},
      {schedule(weekdays, {{"24:00", "11:00"}}), "Zeitfenster 1: Der Beginn \"24:00\" ist keine Uhrzeit (hh:mm)."},
      {schedule(weekdays, {{"", "11:00"}}), "Zeitfenster 1: Es fehlt der Beginn (hh:mm)."},
      {schedule(weekdays, {{"00:00", "24:00"}, {"10:00", "10:00"}}), "Zeitfenster 2: Beginn und Ende sind gleich."},
      {schedule(weekdays, QList<TScheduleSpan>(6, {"07:00", "08:00"})), "Höchstens 5 Zeitfenster sind möglich."},
      {schedule(weekdays, {}, TScheduleSpan{"2026-12-24", "2026-12-01"}), "Zeitraum: Das Ende liegt vor dem Beginn."},
      {schedule(weekdays, {}, TScheduleSpan{"2026-02-30", "2026-12-01"}),
       "Zeitraum: Der Beginn \"2026-02-30\" ist kein Datum (JJJJ-MM-TT)."},
  };
  // For weekdays 07:00-11:00, Saturday 03:00 would be outside the rule. Here every rule with a
  // problem still shows at that moment.
  for (const auto& c : cases) {
    EXPECT_EQ(ScheduleProblem(c.rule), QString::fromUtf8(c.problem));
    EXPECT_TRUE(ScheduleShowsAt(c.rule, at("2026-12-19T03:00:00"))) << c.problem;
  }
  // A full day from 00:00 to 24:00 is valid, and validity is reported as a null QString.
  EXPECT_EQ(ScheduleProblem(schedule(weekdays, {{"00:00", "24:00"}})), QString());
}

TEST(FrameScheduleTest, WeekdaysAndDescriptionsInWords) {
  const struct {
    const char* text;
    std::optional<QList<int>> days;
    const char* written;
  } cases[] = {
      {"Mo-Fr", QList<int>{1, 2, 3, 4, 5}, "Mo-Fr"}, {"sa,so", QList<int>{6, 7}, "Sa,So"},
      {"Fr-Mo", QList<int>{1, 5, 6, 7}, "Mo,Fr-So"},  {"Mo-Mi,Fr", QList<int>{1, 2, 3, 5}, "Mo-Mi,Fr"},
      {"Mo,Mo", std::nullopt, ""},                    {"Mo-Xy", std::nullopt, ""},
      {"", std::nullopt, ""},                         {"Mo-Di-Mi", std::nullopt, ""},
  };
  // Parsing ignores case, and a range may wrap past Sunday: "Fr-Mo" gives 1,5,6,7 in ascending
  // order. Duplicates, unknown names, empty text and chained ranges give nullopt.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseWeekdays(QString::fromLatin1(c.text)), c.days) << c.text;
    // Runs of consecutive days are written back as ranges in Monday-first order, so {1,5,6,7}
    // reads "Mo,Fr-So".
    if (c.days) EXPECT_EQ(WeekdaysText(*c.days), QString::fromLatin1(c.written));
  }
  // Times as people type them become what the schedule keeps.
  for (const auto& [typed, kept] : {std::pair{"7:00", "07:00"}, {"7.30", "07:30"}, {" 07:00 ", "07:00"}, {"24:00", "24:00"},
                                    {"700", "700"}, {"7:0", "7:0"}})
    EXPECT_EQ(NormalTimeText(QString::fromLatin1(typed)), QString::fromLatin1(kept)) << typed;
  // The description joins the weekday text, the windows joined by "und", and the span as
  // dd.MM.yyyy after a comma. All seven days read "täglich", and no windows read "ganztags". Typed
  // times are padded and "." becomes ":", while forms NormalTimeText cannot read come back as
  // typed.
  EXPECT_EQ(DescribeSchedule(schedule(weekdays, {{"07:00", "11:00"}}, TScheduleSpan{"2026-12-01", "2026-12-24"})),
            QStringLiteral("Mo-Fr 07:00-11:00, 01.12.2026-24.12.2026"));
  EXPECT_EQ(DescribeSchedule(schedule({1, 2, 3, 4, 5, 6, 7}, {{"07:00", "11:00"}, {"17:00", "21:00"}})),
            QStringLiteral("täglich 07:00-11:00 und 17:00-21:00"));
  EXPECT_EQ(DescribeSchedule(schedule({6, 7}, {})), QStringLiteral("Sa,So ganztags"));
}

}  // namespace
