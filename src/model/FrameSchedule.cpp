/*
 * Checks and evaluates frame schedules: allowed weekdays, up to MaxWindows daily time windows and
 * an optional date range. ScheduleProblem returns the first problem as a German message, and
 * ScheduleShowsAt checks it first, so its time parsing only ever sees valid text. The text helpers
 * turn weekday sets and whole schedules into short German descriptions, and ParseWeekdays reads
 * weekday lists back.
 */
#include "model/FrameSchedule.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// Index day - 1 matches QDate::dayOfWeek, where Monday is 1.
const QStringList weekdayNames{QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                               QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};

int weekdayOf(const QString& name) {
  for (int day = 1; day <= 7; ++day)
    if (name.trimmed().compare(weekdayNames[day - 1], Qt::CaseInsensitive) == 0) return day;
  return 0;
}

bool daysAreValid(const QList<int>& days) {
  for (qsizetype i = 0; i < days.size(); ++i)
    if (days[i] < 1 || days[i] > 7 || days.indexOf(days[i]) != i) return false;
  return true;
}

QString dateText(const QString& stored) { return ParseScheduleDate(stored).toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

std::optional<int> ParseTimeOfDay(const QString& text, bool end) {
  static const QRegularExpression form(QStringLiteral("^([01][0-9]|2[0-4]):([0-5][0-9])$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int hour = match.captured(1).toInt(), minute = match.captured(2).toInt();
  // Hour 24 is accepted only as the end time 24:00, which gives 1440; "07:30" gives 450.
  if (hour == 24 && (!end || minute != 0)) return std::nullopt;
  return hour * 60 + minute;
}

QString NormalTimeText(const QString& text) {
  static const QRegularExpression loose(QStringLiteral("^([0-9]{1,2})[:.]([0-9]{2})$"));
  const QRegularExpressionMatch match = loose.match(text.trimmed());
  // Example: " 7.30 " becomes "07:30"; text in any other form is only trimmed, and ParseTimeOfDay
  // rejects it later.
  if (!match.hasMatch()) return text.trimmed();
  return match.captured(1).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + match.captured(2);
}

QDate ParseScheduleDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
  // The pattern admits only yyyy-MM-dd; an impossible day written in that form still gives an
  // invalid QDate.
  return form.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
}

QString ScheduleProblem(const TFrameSchedule& schedule) {
  if (schedule.FDays.isEmpty()) return QStringLiteral("Es ist kein Wochentag gewählt.");
  if (!daysAreValid(schedule.FDays)) return QStringLiteral("Die Wochentage sind ungültig.");
  if (schedule.FWindows.size() > TFrameSchedule::MaxWindows)
    return QStringLiteral("Höchstens %1 Zeitfenster sind möglich.").arg(TFrameSchedule::MaxWindows);
  for (qsizetype i = 0; i < schedule.FWindows.size(); ++i) {
    const TScheduleSpan& window = schedule.FWindows[i];
    const QString label = QStringLiteral("Zeitfenster %1: ").arg(i + 1);
    if (window.FFrom.isEmpty()) return label + QStringLiteral("Es fehlt der Beginn (hh:mm).");
    if (window.FTo.isEmpty()) return label + QStringLiteral("Es fehlt das Ende (hh:mm).");
    const auto from = ParseTimeOfDay(window.FFrom, false);
    if (!from) return label + QStringLiteral("Der Beginn \"%1\" ist keine Uhrzeit (hh:mm).").arg(window.FFrom);
    const auto to = ParseTimeOfDay(window.FTo, true);
    if (!to) return label + QStringLiteral("Das Ende \"%1\" ist keine Uhrzeit (hh:mm).").arg(window.FTo);
    if (*from == *to) return label + QStringLiteral("Beginn und Ende sind gleich.");
  }
  if (const auto& dates = schedule.FDates) {
    const QDate from = ParseScheduleDate(dates->FFrom), to = ParseScheduleDate(dates->FTo);
    if (!from.isValid()) return QStringLiteral("Zeitraum: Der Beginn \"%1\" ist kein Datum (JJJJ-MM-TT).").arg(dates->FFrom);
    if (!to.isValid()) return QStringLiteral("Zeitraum: Das Ende \"%1\" ist kein Datum (JJJJ-MM-TT).").arg(dates->FTo);
    if (to < from) return QStringLiteral("Zeitraum: Das Ende liegt vor dem Beginn.");
  }
  return QString();
}

bool ScheduleShowsAt(const TFrameSchedule& schedule, const QDateTime& at) {
  // A schedule with a problem never hides its frame. Past this check every time parses, so the
  // dereferences below hold.
  if (!ScheduleProblem(schedule).isEmpty()) return true;
  const QDate today = at.date();
  const int minute = at.time().hour() * 60 + at.time().minute();
  const auto dayCounts = [&schedule](const QDate& day) {
    if (!schedule.FDays.contains(day.dayOfWeek())) return false;
    const auto& dates = schedule.FDates;
    return !dates || (ParseScheduleDate(dates->FFrom) <= day && day <= ParseScheduleDate(dates->FTo));
  };
  // With no windows, a counted day is shown all day.
  if (schedule.FWindows.isEmpty()) return dayCounts(today);
  for (const TScheduleSpan& window : schedule.FWindows) {
    const int from = *ParseTimeOfDay(window.FFrom, false), to = *ParseTimeOfDay(window.FTo, true);
    // A window with from > to crosses midnight: for 22:00-06:00, 23:00 counts when today is
    // allowed, and 03:00 counts when the previous day is allowed.
    if (from < to ? dayCounts(today) && from <= minute && minute < to
                  : (dayCounts(today) && minute >= from) || (dayCounts(today.addDays(-1)) && minute < to))
      return true;
  }
  return false;
}

QString WeekdaysText(const QList<int>& days) {
  QStringList parts;
  for (int day = 1; day <= 7; ++day) {
    if (!days.contains(day)) continue;
    int last = day;
    while (last < 7 && days.contains(last + 1)) ++last;
    // Runs of three or more days become a range and shorter runs single names: {1,2,3,4,5,7} gives
    // "Mo-Fr,So" and {6,7} gives "Sa,So". Runs do not wrap past Sunday.
    if (last - day >= 2)
      parts << weekdayNames[day - 1] + QLatin1Char('-') + weekdayNames[last - 1];
    else
      for (int d = day; d <= last; ++d) parts << weekdayNames[d - 1];
    day = last;
  }
  return parts.join(QLatin1Char(','));
}

std::optional<QList<int>> ParseWeekdays(const QString& text) {
  QList<int> days;
  for (const QString& part : text.split(QLatin1Char(','))) {
    const QStringList ends = part.split(QLatin1Char('-'));
    const int first = weekdayOf(ends.value(0)), last = weekdayOf(ends.value(ends.size() - 1));
    // Empty parts, unknown names and more than one dash give nullopt; "Mo" alone is a run from
    // Monday to Monday.
    if (ends.size() > 2 || !first || !last) return std::nullopt;
    // "Fr-Mo" runs over the weekend.
    for (int day = first;; day = day % 7 + 1) {
      // A day named twice, as in "Mo,Mo-Mi", rejects the whole text.
      if (days.contains(day)) return std::nullopt;
      days << day;
      if (day == last) break;
    }
  }
  // Sorted, so "Fr-Mo" gives {1,5,6,7}.
  std::sort(days.begin(), days.end());
  return days;
}

QString DescribeSchedule(const TFrameSchedule& schedule) {
  // All seven days read "täglich", no window reads "ganztags", and a date range is appended in
  // dd.MM.yyyy form.
  QString text = schedule.FDays.size() == 7 ? QStringLiteral("täglich") : WeekdaysText(schedule.FDays);
  QStringList windows;
  for (const TScheduleSpan& window : schedule.FWindows) windows << window.FFrom + QLatin1Char('-') + window.FTo;
  text += QLatin1Char(' ') + (windows.isEmpty() ? QStringLiteral("ganztags") : windows.join(QStringLiteral(" und ")));
  if (const auto& dates = schedule.FDates)
    text += QStringLiteral(", ") + dateText(dates->FFrom) + QLatin1Char('-') + dateText(dates->FTo);
  return text;
}
