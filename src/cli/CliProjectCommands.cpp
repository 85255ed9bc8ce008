/*
 * Carries out the command-line `projects`, `project` and `screen` commands by driving the project
 * manager and the session. The project manager's dialogs are answered in advance: names and
 * folders are queued with ProvideText and button choices with AnswerNextQuestion, so the manager
 * takes them instead of asking. After a manager call, success is often judged by checking the
 * session (Exists, Open) rather than by a return value. Actions that change an existing project
 * first lock it and make it current. Each command returns cliDone, cliFailed or cliUsage. With
 * JSON output it also writes a value describing the result.
 */
#include "cli/CliCommands.h"
#include "projects/TemplateCatalogue.h"

#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/ScreenFormats.h"
#include "projects/ProjectBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Writes the JSON `{"project": name}` only on success, so a failed run leaves stdout empty apart
// from anything already written.
int done(CliContext& cli, bool ok, const QString& project) {
  if (ok && cli.out.Json()) cli.out.Value(QJsonObject{{QStringLiteral("project"), project}});
  return ok ? cliDone : cliFailed;
}

// The archive that a backup just wrote: the newest one of the project.
QString newestBackup(const TProjMan& projects, const QString& name) {
  // QDir::Time sorts newest first, so the first archive whose name maps to the project is the
  // newest one. The result is empty when none matches.
  for (const QFileInfo& archive : QDir(projects.BackupDir()).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Time))
    if (ProjectNameOfArchive(archive.fileName()) == name) return archive.filePath();
  return QString();
}

// Returns cliFailed so callers can return its result directly.
int taken(const QString& name) {
  PrintError(QStringLiteral("Ein Projekt mit dem Namen \"%1\" ist bereits vorhanden.").arg(name));
  return cliFailed;
}

}  // namespace

int ProjectsCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  // Takes no options and no words besides the command itself.
  if (!args.Parse(arguments, {}) || !args.WordsAre(0, QStringLiteral("projects"))) return cliUsage;
  const QStringList names = cli.session.Projects().Projects();
  if (cli.out.Json())
    cli.out.Value(QJsonArray::fromStringList(names));
  else
    for (const QString& name : names) cli.out.Line(name);
  return cliDone;
}

int ProjectCommand(CliContext& cli, const QStringList& arguments) {
  const QString command = QStringLiteral("project");
  CliArguments args;
  if (!args.Parse(arguments, {QStringLiteral("--template")})) return cliUsage;
  if (args.words.isEmpty()) return UsageError(QStringLiteral("Es fehlt, was mit dem Projekt geschehen soll."), command);
  const QString action = args.words.takeFirst();
  TProjMan& projects = cli.session.Projects();
  // Locks before switching, so a project held by another program stops the action before the
  // manager's current project changes.
  const auto current = [&](const QString& name) {
    if (!cli.session.Lock(name)) return false;
    projects.ChangeProject(name);
    return true;
  };
  if (action == QStringLiteral("new")) {
    if (!args.WordsAre(1, command)) return cliUsage;
    // The name is refused before NewProject runs, so the manager's own naming question never sees
    // an existing name.
    if (cli.session.Exists(args.words[0])) return taken(args.words[0]);
    std::optional<TTemplate> start;
    // `start` stays empty without --template. With --template it is set by the lookup, and an
    // unknown name fails the command.
    if (args.Has(QStringLiteral("--template")) &&
        !(start = FindProjectTemplate(args.options.value(QStringLiteral("--template"))))) {
      PrintError(QStringLiteral("Eine Projektvorlage \"%1\" gibt es nicht; quorvan-cli templates nennt sie.")
                     .arg(args.options.value(QStringLiteral("--template"))));
      return cliFailed;
    }
    // Queued as the answer to the name question that NewProject asks through the prompts.
    cli.prompts.ProvideText(args.words[0]);
    projects.NewProject(start ? start->Archive : QString());
    // A project made from a template carries its own name and author from the start.
    if (start && cli.session.Exists(args.words[0]) && cli.session.Open(args.words[0]))
      cli.session.Document().UpdateAllHeaders(false);
    // Success means a project of that name exists now. NewProject's own outcome is not consulted.
    return done(cli, cli.session.Exists(args.words[0]), args.words[0]);
  }
  if (action == QStringLiteral("delete")) {
    if (!args.WordsAre(1, command)) return cliUsage;
    if (!current(args.words[0])) return cliFailed;
    projects.DeleteProject();
    // Deletion counts as done only when the name no longer exists.
    return done(cli, !cli.session.Exists(args.words[0]), args.words[0]);
  }
  if (action == QStringLiteral("backup")) {
    if (!args.WordsAre(1, command)) return cliUsage;
    if (!current(args.words[0])) return cliFailed;
    cli.prompts.AnswerNextQuestion(mbNo);  // no file manager to open
    if (!projects.Backup()) return cliFailed;
    // Goes to stderr so that stdout carries only the archive path or the JSON.
    PrintError(QStringLiteral("Backup: Es wurde erfolgreich eine Sicherungskopie des aktuellen Projektes angelegt."));
    // Backup reports only success, so the archive's path is found afterwards. It is empty if no
    // archive of the project is found.
    const QString archive = newestBackup(projects, args.words[0]);
    if (cli.out.Json())
      cli.out.Value(QJsonObject{{QStringLiteral("project"), args.words[0]}, {QStringLiteral("archive"), archive}});
    else
      cli.out.Line(archive);
    return cliDone;
  }
  if (action == QStringLiteral("rename") || action == QStringLiteral("duplicate")) {
    if (!args.WordsAre(2, command)) return cliUsage;
    if (!current(args.words[0])) return cliFailed;
    // The new name is checked after the source is locked. An existing target fails before any
    // prompt is queued.
    if (cli.session.Exists(args.words[1])) return taken(args.words[1]);
    // Queued as the answer to the new-name question of RenameProject or DuplicateProject.
    cli.prompts.ProvideText(args.words[1]);
    const bool copied = action == QStringLiteral("duplicate");
    bool made = true;
    if (copied)
      made = projects.DuplicateProject();
    else
      projects.RenameProject();
    // A rename needs the new name present and the old one gone. For example, renaming A to B fails
    // if A still exists. A duplicate needs only B to exist.
    made = made && cli.session.Exists(args.words[1]) && (copied || !cli.session.Exists(args.words[0]));
    if (!made) return cliFailed;
    // Every list's header names the project, as the desktop's opening of
    // the new name writes it; a renamed project that cannot be opened (the
    // opening says why) is renamed all the same. A copy is a project of its
    // own at the mail-update server, which renews the headers as well.
    const bool opened = cli.session.Open(args.words[1], !copied);
    if (copied && opened) SeparateCopiedProject(cli.session.Document());
    // A rename succeeds even when opening fails. A copy fails unless it opened and was separated.
    return done(cli, opened || !copied, args.words[1]);
  }
  if (action == QStringLiteral("restore")) {
    if (!args.WordsAre(2, command)) return cliUsage;
    // Made absolute so the name check and Restore see the same file whatever the working directory
    // is.
    const QString archive = QFileInfo(args.words[1]).absoluteFilePath();
    // The archive's file name must map back to the named project. Otherwise nothing is restored
    // and a usage error is returned.
    if (ProjectNameOfArchive(QFileInfo(archive).fileName()) != args.words[0])
      return UsageError(QStringLiteral("Das Archiv \"%1\" ist keine Sicherung des Projekts \"%2\".").arg(args.words[1], args.words[0]),
                        command);
    // A project that is there is replaced: only when no other program has it.
    if (cli.session.Exists(args.words[0]) && !cli.session.Lock(args.words[0])) return cliFailed;
    return done(cli, projects.Restore(archive), args.words[0]);
  }
  if (action == QStringLiteral("import")) {
    if (!args.WordsAre(1, command)) return cliUsage;
    const QString folder = QFileInfo(args.words[0]).absoluteFilePath();
    // Queued as the answer to Import's folder question. The result names the project after the
    // folder's last path component.
    cli.prompts.ProvideText(folder);
    return done(cli, projects.Import(), QFileInfo(folder).fileName());
  }
  // Reached only when the action matches none of new, delete, backup, rename, duplicate, restore
  // or import.
  return UsageError(QStringLiteral("Unbekannte Projektaktion: %1").arg(action), command);
}

int ScreenCommand(CliContext& cli, const QStringList& arguments) {
  const QString command = QStringLiteral("screen");
  CliArguments args;
  if (!args.Parse(arguments, {QStringLiteral("--size"), QStringLiteral("--rotation"), QStringLiteral("--wall")}) ||
      !args.WordsAre(1, command))
    return cliUsage;
  // Empty both when --size is absent and when it does not parse. The Has check below tells the two
  // apart.
  const auto size = args.Has(QStringLiteral("--size")) ? ParseSize(args.options.value(QStringLiteral("--size"))) : std::nullopt;
  const auto wall = args.Has(QStringLiteral("--wall")) ? ParseSize(args.options.value(QStringLiteral("--wall"))) : std::nullopt;
  const QStringList angles{QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};
  // Maps the angle text to a quarter-turn index: "0" gives 0 and "270" gives 3. Any other text,
  // such as "45", gives -1.
  const qsizetype rotation = angles.indexOf(args.options.value(QStringLiteral("--rotation"), QStringLiteral("0")));
  const int maxCells = TFrameListMan::MaxWallCells;
  if (args.Has(QStringLiteral("--size")) && (!size || size->width() > TFrameListMan::MaxPixels || size->height() > TFrameListMan::MaxPixels))
    return UsageError(QStringLiteral("--size erwartet BreitexHöhe eines Monitors, höchstens %1 Pixel.").arg(TFrameListMan::MaxPixels), command);
  if (rotation < 0) return UsageError(QStringLiteral("--rotation erwartet 0, 90, 180 oder 270."), command);
  if (args.Has(QStringLiteral("--wall")) && (!wall || wall->width() > maxCells || wall->height() > maxCells))
    return UsageError(QStringLiteral("--wall erwartet SpaltenxZeilen, höchstens %1x%1.").arg(maxCells), command);
  // Without a change the screen is only looked at: a broken list is then
  // kept aside and made anew where the command looks, not in the project.
  const bool change = size || wall || args.Has(QStringLiteral("--rotation"));
  // Only a change opens the project for writing. Otherwise Look reads it without touching the
  // project's lists.
  if (!(change ? cli.session.Open(args.words[0]) : cli.session.Look(args.words[0]))) return cliFailed;
  TProjectDoc& doc = cli.session.Document();
  TDisplay display = doc.Frames().ScreenDim();
  if (change) {
    // The wall first, then one monitor's size in its normal position, then its turn.
    const int turn = args.Has(QStringLiteral("--rotation")) ? int(rotation) : int(display.Rotation);
    if (wall) display = ScreenFormats::WithWall(display, wall->width(), wall->height());
    if (size) display = ScreenFormats::WithCustomSize(display, size->width(), size->height());
    display = ScreenFormats::WithRotation(display, turn);
    // Each monitor was checked alone above, but the combined wall can still exceed the limit, and
    // nothing is stored then.
    if (display.Width > TFrameListMan::MaxPixels || display.Height > TFrameListMan::MaxPixels)
      return UsageError(QStringLiteral("Die ganze Wand wäre größer als %1 Pixel.").arg(TFrameListMan::MaxPixels), command);
    doc.SetScreenDim(display);
  }
  // After a change the values are read back from the document, so the output shows what
  // SetScreenDim actually stored.
  const TDisplay now = change ? doc.Frames().ScreenDim() : display;
  // Rotation is stored in quarter turns. For example, 2 is printed as 180.
  const int angle = int(now.Rotation) * 90;
  if (cli.out.Json())
    cli.out.Value(QJsonObject{{QStringLiteral("width"), now.Width},     {QStringLiteral("height"), now.Height},
                              {QStringLiteral("rotation"), angle},      {QStringLiteral("wallColumns"), now.MultiHor},
                              {QStringLiteral("wallRows"), now.MultiVer}});
  else
    cli.out.Line(QStringLiteral("%1x%2 rotation %3 wall %4x%5").arg(now.Width).arg(now.Height).arg(angle).arg(now.MultiHor).arg(now.MultiVer));
  return cliDone;
}
