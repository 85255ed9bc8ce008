#pragma once

#include "cli/CliArguments.h"
#include "cli/CliPrompts.h"
#include "cli/CliSession.h"

#include <QJsonObject>

class TProjectDoc;
struct TFrameSchedule;

// What every command gets: the projects, the prompts and the output.
struct CliContext {
  CliSession& session;
  CliPrompts& prompts;
  CliOutput out;
};

// Runs the command line (without the program name); the exit status.
int RunCli(const QStringList& arguments);

// The commands, each with the words after its name.
int ProjectsCommand(CliContext& cli, const QStringList& arguments);
int ProjectCommand(CliContext& cli, const QStringList& arguments);
int ScreenCommand(CliContext& cli, const QStringList& arguments);
int FramesCommand(CliContext& cli, const QStringList& arguments);
int FrameCommand(CliContext& cli, const QStringList& arguments);
// `frame schedule`, with the words after "schedule".
int FrameScheduleCommand(CliContext& cli, const QStringList& arguments);
int TextCommand(CliContext& cli, const QStringList& arguments);
int FieldCommand(CliContext& cli, const QStringList& arguments);
int ObjectCommand(CliContext& cli, const QStringList& arguments);
int CheckCommand(CliContext& cli, const QStringList& arguments);
int PublishCommand(CliContext& cli, const QStringList& arguments);
int TemplatesCommand(CliContext& cli, const QStringList& arguments);

// The options --at and --size, checked; false after a usage error.
bool PlaceOptions(const CliArguments& args, std::optional<QPoint>& at, std::optional<QSize>& size, const QString& command);
// Where a new field without --at goes: in the desktop palette's cascade,
// from a sixth of the screen inwards, on the first step where no frame
// starts yet.
QPoint NewFramePlace(TProjectDoc& doc);
// Prints the name of frame `index`, the result of the commands that make frames.
void PrintFrame(CliContext& cli, int index);
// A schedule as `frames --json` gives it: the object the event list keeps.
QJsonObject ScheduleJson(const TFrameSchedule& schedule);
// A help line for each kind of `field new`, as the field types offer them.
QString FieldKindHelp();

// The help of the program, or of one command; the usage status when asked
// for a command that does not exist.
int PrintHelp(const QString& command = QString());
// "quorvan-cli" and the program's version.
int PrintVersion();
