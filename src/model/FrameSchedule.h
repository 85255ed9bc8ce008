#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// When a frame of the screen shows. A frame without a schedule shows all
// the time; one with a schedule shows on its weekdays, within one of its
// windows of the day, and within its date range when it has one. Times
// are the screen's wall clock, so a change to or from summer time needs
// nothing of its own.

// From and to, both as text: for a window of the day times "hh:mm", where
// an end may be "24:00" and an end before the start runs across midnight
// (the window then belongs to the day it starts); for the dates the first
// and the last day, "yyyy-mm-dd", both included.
struct TScheduleSpan {
  static constexpr const char* TypeName = "TScheduleSpan";
  QString FFrom;
  QString FTo;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FFrom", s.FFrom);
    f("FTo", s.FTo);
  }
  bool operator==(const TScheduleSpan&) const = default;
};

struct TFrameSchedule {
  static constexpr const char* TypeName = "TFrameSchedule";
  static constexpr bool LeavesOutEmpty = true;
  static constexpr int MaxWindows = 5;
  // Weekdays 1 (Monday) to 7 (Sunday).
  QList<int> FDays{1, 2, 3, 4, 5, 6, 7};
  // None: the whole day.
  QList<TScheduleSpan> FWindows;
  std::optional<TScheduleSpan> FDates;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FDays", s.FDays);
    f("FWindows", s.FWindows);
    f("FDates", s.FDates);
  }
  bool operator==(const TFrameSchedule&) const = default;
};

// Minutes since midnight of "hh:mm"; "24:00" only where `end`. None for
// anything else.
std::optional<int> ParseTimeOfDay(const QString& text, bool end);
// A time as people type it, "7:00" or "7.30", as the schedule keeps it:
// "07:00", "07:30"; anything else stays as it is, for the problem to name.
QString NormalTimeText(const QString& text);
// A day "yyyy-mm-dd"; an invalid date for anything else.
QDate ParseScheduleDate(const QString& text);

// What is wrong with a schedule, in words for the user; empty when it can
// be used.
QString ScheduleProblem(const TFrameSchedule& schedule);

// Whether a frame with this schedule shows at the wall-clock time `at`.
// A schedule that cannot be used shows all the time, as the player does:
// a screen that shows too much is noticed, a dark one in an empty shop not.
bool ScheduleShowsAt(const TFrameSchedule& schedule, const QDateTime& at);

// When the frame shows, in words: "Mo-Fr 07:00-11:00, 01.12.2026-24.12.2026".
QString DescribeSchedule(const TFrameSchedule& schedule);

// Weekdays as the user writes them: "Mo-Fr", "Sa,So", "Mo-Mi,Fr"; none
// when a part is no weekday or a day is named twice.
std::optional<QList<int>> ParseWeekdays(const QString& text);
QString WeekdaysText(const QList<int>& days);
