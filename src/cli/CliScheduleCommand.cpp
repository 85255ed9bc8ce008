/*
 * Handles the frame command. It turns the schedule options into a TFrameSchedule, or into none for
 * --always. It then opens the project named by the first word, finds the frame named by the
 * second, and sets that frame's schedule on the project's screen. The options are checked before
 * the project is opened, so a usage error leaves the project untouched. The result is written
 * either as a JSON object or as one tab-separated line, and the return value is cliUsage,
 * cliFailed or cliDone.
 */
#include "cli/CliCommands.h"

#include "common/JsonMarshal.h"
#include "model/FrameSchedule.h"
#include "model/Surface.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The command's name, given to each usage error and to the check of the positional words.
const QString command = QStringLiteral("frame");

// Reports the usage error and gives false, so a check in scheduleOptions can end with return
// refused(...).
bool refused(const QString& reason) {
  UsageError(reason, command);
  return false;
}

// The schedule the options describe, or none for --always; false after a
// usage error that names the value.
bool scheduleOptions(const CliArguments& args, std::optional<TFrameSchedule>& schedule) {
  const QStringList parts{QStringLiteral("--days"), QStringLiteral("--from"), QStringLiteral("--to"),
                          QStringLiteral("--dates")};
  // True when any option that describes a schedule is given; --always must stand without all four.
  const bool described = std::any_of(parts.begin(), parts.end(), [&args](const QString& part) { return args.Has(part); });
  if (args.Has(QStringLiteral("--always"))) {
    if (described) return refused(QStringLiteral("--always steht allein, ohne --days, --from, --to und --dates."));
    schedule.reset();
    return true;
  }
  if (!described)
    return refused(QStringLiteral("Es fehlt der Zeitplan: --days, --from und --to, --dates oder --always."));
  TFrameSchedule made;
  if (args.Has(QStringLiteral("--days"))) {
    const QString days = args.options.value(QStringLiteral("--days"));
    const auto parsed = ParseWeekdays(days);
    if (!parsed) return refused(QStringLiteral("--days erwartet Wochentage wie Mo-Fr oder Sa,So, nicht \"%1\".").arg(days));
    made.FDays = *parsed;
  }
  // Each --from pairs with the --to at the same position: --from 08:00 --from 14:00 --to 12:00
  // --to 18:00 gives the windows 08:00 to 12:00 and 14:00 to 18:00. Unequal counts are refused
  // before any window is made.
  const QStringList from = args.All(QStringLiteral("--from")), to = args.All(QStringLiteral("--to"));
  if (from.size() != to.size()) return refused(QStringLiteral("Zu jedem --from gehört ein --to."));
  for (qsizetype i = 0; i < from.size(); ++i) made.FWindows.append({NormalTimeText(from[i]), NormalTimeText(to[i])});
  if (args.Has(QStringLiteral("--dates"))) {
    const QString dates = args.options.value(QStringLiteral("--dates"));
    // One day alone is a range of that day.
    QStringList ends = dates.split(QStringLiteral(".."));
    // A value without .. splits into one part, which becomes both start and end. A value with two
    // or more .. splits into three or more parts and is refused next.
    if (ends.size() == 1) ends.append(ends[0]);
    if (ends.size() != 2)
      return refused(QStringLiteral("--dates erwartet JJJJ-MM-TT..JJJJ-MM-TT, nicht \"%1\".").arg(dates));
    made.FDates = TScheduleSpan{ends[0], ends[1]};
  }
  // The parts above are checked one by one; ScheduleProblem judges the whole schedule, and its
  // non-empty text becomes the usage error.
  if (const QString problem = ScheduleProblem(made); !problem.isEmpty()) return refused(problem);
  schedule = made;
  return true;
}

}  // namespace

// Writes the schedule with the JSON writer and parses the text back, so the schedule can sit as a
// nested object in the command's JSON result.
QJsonObject ScheduleJson(const TFrameSchedule& schedule) {
  QString text;
  qvn::json::WriteValue(text, schedule);
  return QJsonDocument::fromJson(text.toUtf8()).object();
}

int FrameScheduleCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, {QStringLiteral("--days"), QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--dates")},
                  {QStringLiteral("--always")}) ||
      !args.WordsAre(2, command))
    return cliUsage;
  std::optional<TFrameSchedule> schedule;
  if (!scheduleOptions(args, schedule)) return cliUsage;
  if (!cli.session.Open(args.words[0])) return cliFailed;
  const int index = cli.session.FrameIndex(args.words[1]);
  // FrameIndex searches from index 1 and gives -1, with a message, when no frame has the name.
  if (index < 1) return cliFailed;
  cli.session.Screen().SetFrameSchedules({index}, schedule);
  if (cli.out.Json()) {
    QJsonObject result{{QStringLiteral("frame"), args.words[1]}};
    // Under --always the result has no schedule key.
    if (schedule) result.insert(QStringLiteral("schedule"), ScheduleJson(*schedule));
    cli.out.Value(result);
  } else {
    cli.out.Line(args.words[1] + QLatin1Char('\t') + (schedule ? DescribeSchedule(*schedule) : QStringLiteral("immer")));
  }
  return cliDone;
}
