/*
 * Implements the commands that list, change, create or import frames, plus `templates` and
 * `check`. Each command first checks its words and placement options. It then opens the project
 * through the session and turns a frame name into its index, with frames counted from 1. From
 * there it drives the same logic objects and canvas actions the desktop uses. Where those actions
 * would ask the user something, the answer is handed to the prompts object beforehand.
 * PlaceOptions, NewFramePlace and PrintFrame are shared with the field commands.
 */
#include "cli/CliCommands.h"

#include "fields/text/TextfieldLogic.h"
#include "model/DefListTypes.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/ProjectCheck.h"
#include "projects/TemplateCatalogue.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

// These are the options both `text new` and `text set` accept.
const QStringList textOptions{QStringLiteral("--text"),      QStringLiteral("--at"),    QStringLiteral("--size"),
                              QStringLiteral("--font"),      QStringLiteral("--font-size"),
                              QStringLiteral("--color"),     QStringLiteral("--bgcolor")};

QString typeName(TQVMediaType type) {
  // The enum value indexes the JSON name table. The first four characters of that name are dropped
  // and the rest is lowercased.
  return QString::fromLatin1(JsonEnumNames(type)[std::size_t(type)]).mid(4).toLower();
}

// The options of a text field go into its logic as its dialog's controls
// would put them; false, with a message, for a value that cannot be used.
bool applyTextOptions(const CliArguments& args, TTextfieldLogic& field) {
  const QString command = QStringLiteral("text");
  // Options go in a fixed order: text, font, font size, then colors. The first bad one stops the
  // rest. The callers then return before Save, so nothing partial reaches the project.
  if (args.Has(QStringLiteral("--text"))) field.EditText = args.options.value(QStringLiteral("--text"));
  if (args.Has(QStringLiteral("--font"))) {
    field.Font.Family = args.options.value(QStringLiteral("--font"));
    // A family that fails Analyse is reported as a plain error, not a usage error, though the
    // caller still returns the usage status.
    if (!field.Font.Analyse()) {
      PrintError(QStringLiteral("Die Schriftart \"%1\" ist auf diesem System nicht installiert.").arg(field.Font.Family));
      return false;
    }
  }
  if (args.Has(QStringLiteral("--font-size"))) {
    const auto pixels = ParseNumber(args.options.value(QStringLiteral("--font-size")));
    // Font sizes from 1 to 2000 pixels are accepted. Zero, negative or unparsable values are usage
    // errors.
    if (!pixels || *pixels < 1 || *pixels > 2000) {
      UsageError(QStringLiteral("--font-size erwartet eine Pixelgröße von 1 bis 2000."), command);
      return false;
    }
    field.Font.PixelSize = *pixels;
  }
  for (const QString& option : {QStringLiteral("--color"), QStringLiteral("--bgcolor")}) {
    if (!args.Has(option)) continue;
    const auto color = ParseColor(args.options.value(option));
    if (!color) {
      UsageError(QStringLiteral("%1 erwartet eine Farbe #RRGGBB.").arg(option), command);
      return false;
    }
    // --color sets the font color, while --bgcolor goes to the background through PickColor.
    if (option == QStringLiteral("--color"))
      field.Font.Color = *color;
    else
      field.Background.PickColor(*color);
  }
  return true;
}

int textNew(CliContext& cli, const CliArguments& args) {
  std::optional<QPoint> at;
  std::optional<QSize> size;
  // Exactly one word, the project, plus valid placement options must be present before --text is
  // even looked at.
  if (!args.WordsAre(1, QStringLiteral("text")) || !PlaceOptions(args, at, size, QStringLiteral("text"))) return cliUsage;
  if (!args.Has(QStringLiteral("--text"))) return UsageError(QStringLiteral("Ein neues Textfeld braucht --text."), QStringLiteral("text"));
  if (!cli.session.Open(args.words[0])) return cliFailed;
  TTextfieldLogic field(cli.session.Screen());
  field.StartNew();
  field.LoadField(false);
  if (!applyTextOptions(args, field)) return cliUsage;
  if (size) field.Size = *size;
  field.ChangeTextfieldType();
  if (!field.Save(true)) return cliFailed;
  // Placed as "pixelgenau" places it: kept on the display.
  if (!PlaceFrameExactly(cli.session.Screen(), field.FrameIdx, QRect(at.value_or(NewFramePlace(cli.session.Document())), field.Size))) return cliFailed;
  PrintFrame(cli, field.FrameIdx);
  return cliDone;
}

int textSet(CliContext& cli, const CliArguments& args) {
  std::optional<QPoint> at;
  std::optional<QSize> size;
  if (!args.WordsAre(2, QStringLiteral("text")) || !PlaceOptions(args, at, size, QStringLiteral("text"))) return cliUsage;
  if (!cli.session.Open(args.words[0])) return cliFailed;
  // An index below 1 means the frame could not be resolved, so frame 0 is never edited.
  const int index = cli.session.FrameIndex(args.words[1]);
  if (index < 1) return cliFailed;
  // Only frames whose media type is a text field can be changed here.
  if (cli.session.Screen().GetQVMediaType(index) != TQVMediaType::qvmtTextField) {
    PrintError(QStringLiteral("Der Rahmen \"%1\" zeigt kein Textfeld.").arg(args.words[1]));
    return cliFailed;
  }
  TTextfieldLogic field(cli.session.Screen());
  if (!field.StartEdit(index)) return cliFailed;
  field.LoadField(false);
  if (!applyTextOptions(args, field)) return cliUsage;
  field.ChangeTextfieldType();
  if (!field.Save(true)) return cliFailed;
  // The frame moves or resizes only after a successful save, and only when asked. A missing --at
  // or --size keeps the current top-left or size. For example, passing only --size 400x100 keeps
  // the position and changes the size.
  if (at || size) {
    const QRect now = cli.session.Screen().GetFrameRectPix(index);
    if (!PlaceFrameExactly(cli.session.Screen(), index, QRect(at.value_or(now.topLeft()), size.value_or(now.size())))) return cliFailed;
  }
  PrintFrame(cli, index);
  return cliDone;
}

// `object import PROJECT --template NAME [--at X,Y]`.
int templateImport(CliContext& cli, const CliArguments& args) {
  const QString command = QStringLiteral("object");
  std::optional<QPoint> at;
  std::optional<QSize> none;
  // Templates take --at only; the size slot exists just so PlaceOptions can be reused.
  if (!args.WordsAre(1, command) || !PlaceOptions(args, at, none, command)) return cliUsage;
  const QString name = args.options.value(QStringLiteral("--template"));
  // The template is looked up before the project is opened, so an unknown name fails without
  // opening it.
  const std::optional<TTemplate> entry = FindObjectTemplate(name);
  if (!entry) {
    PrintError(QStringLiteral("Eine Vorlage \"%1\" gibt es nicht; quorvan-cli templates nennt sie.").arg(name));
    return cliFailed;
  }
  if (!cli.session.Open(args.words[0])) return cliFailed;
  const QString frame = PlaceObjectTemplate(cli.session.Screen(), *entry, at);
  // The returned frame name is empty when placing the template failed.
  if (frame.isEmpty()) return cliFailed;
  PrintFrame(cli, cli.session.FrameIndex(frame));
  return cliDone;
}

}  // namespace

int TemplatesCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, {}) || !args.WordsAre(0, QStringLiteral("templates"))) return cliUsage;
  QJsonArray all;
  // Object templates come first, then project templates. Each becomes a JSON object, or a
  // tab-separated line such as "name<TAB>object<TAB>own".
  for (const TTemplate& entry : ObjectTemplates() + ProjectTemplates()) {
    const QString kind = entry.Project ? QStringLiteral("project") : QStringLiteral("object");
    if (cli.out.Json())
      all.append(QJsonObject{{QStringLiteral("name"), entry.Name}, {QStringLiteral("kind"), kind},
                             {QStringLiteral("builtin"), entry.Builtin}});
    else
      cli.out.Line(entry.Name + QLatin1Char('\t') + kind + QLatin1Char('\t') +
                   (entry.Builtin ? QStringLiteral("builtin") : QStringLiteral("own")));
  }
  if (cli.out.Json()) cli.out.Value(all);
  return cliDone;
}

bool PlaceOptions(const CliArguments& args, std::optional<QPoint>& at, std::optional<QSize>& size, const QString& command) {
  // The parsed point is assigned inside the test. A valid --at therefore lands in `at`, while an
  // invalid one leaves it empty and prints usage.
  if (args.Has(QStringLiteral("--at")) && !(at = ParsePoint(args.options.value(QStringLiteral("--at"))))) {
    UsageError(QStringLiteral("--at erwartet X,Y in Pixeln, zum Beispiel 100,50."), command);
    return false;
  }
  // --size fails when it does not parse or when either side exceeds TFrameListMan::MaxPixels.
  if (args.Has(QStringLiteral("--size")) &&
      (!(size = ParseSize(args.options.value(QStringLiteral("--size")))) || size->width() > TFrameListMan::MaxPixels ||
       size->height() > TFrameListMan::MaxPixels)) {
    UsageError(QStringLiteral("--size erwartet BreitexHöhe in Pixeln, zum Beispiel 800x200."), command);
    return false;
  }
  return true;
}

QPoint NewFramePlace(TProjectDoc& doc) {
  const TFrameListMan* frames = &doc.Frames();
  const TDisplay screen = frames->ScreenDim();
  // Candidates start at a sixth of each screen side and step diagonally by a fortieth while x
  // stays within a third of the width. On 1920x1080 that gives (320,180), (368,207) and so on up
  // to (608,342), seven places in all.
  const QPoint first(screen.Width / 6, screen.Height / 6), step(screen.Width / 40, screen.Height / 40);
  QSet<QPoint> taken;
  // A candidate is taken only when some frame has exactly that top-left. A frame starting one
  // pixel off does not block it.
  for (int i = 1; i < frames->FrameCount(); ++i) taken.insert(frames->GetFrameRectPixEx(i).topLeft());
  for (QPoint place = first; place.x() <= screen.Width / 3; place += step)
    if (!taken.contains(place)) return place;
  // When all candidates are taken, the first is reused, so new frames may then lie on top of each
  // other.
  return first;
}

void PrintFrame(CliContext& cli, int index) {
  const QString name = cli.session.Screen().GetFrameName(index);
  if (cli.out.Json())
    cli.out.Value(QJsonObject{{QStringLiteral("frame"), name}});
  else
    cli.out.Line(name);
}

int FramesCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, {}) || !args.WordsAre(1, QStringLiteral("frames"))) return cliUsage;
  if (!cli.session.Look(args.words[0])) return cliFailed;
  TProjectDoc& doc = cli.session.Document();
  QJsonArray all;
  for (int i = 1; i < doc.Frames().FrameCount(); ++i) {
    const QString name = doc.Frames().GetFrameNameEx(i);
    const QRect r = doc.Frames().GetFrameRectPixEx(i);
    // The type comes from the content of the playlist that the events assign to the frame. Without
    // a matching playlist the type is empty.
    const QString playList = doc.Events().GetPlayListNameByFrameName(name);
    const TPlayListObj* list = doc.PlayLists().ListByName(playList);
    const QString type = list ? typeName(list->FContent) : QString();
    const std::optional<TFrameSchedule> schedule = doc.Events().GetFrameSchedule(name);
    if (cli.out.Json()) {
      QJsonObject frame{{QStringLiteral("name"), name},      {QStringLiteral("type"), type},
                        {QStringLiteral("x"), r.x()},         {QStringLiteral("y"), r.y()},
                        {QStringLiteral("width"), r.width()}, {QStringLiteral("height"), r.height()},
                        {QStringLiteral("playlist"), playList}};
      // A frame with a schedule gains a "schedule" key in JSON, or a sixth tab column after name,
      // type, x,y, WxH and playlist.
      if (schedule) frame.insert(QStringLiteral("schedule"), ScheduleJson(*schedule));
      all.append(frame);
    } else {
      QString line = QStringLiteral("%1\t%2\t%3,%4\t%5x%6\t%7").arg(name, type).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(playList);
      if (schedule) line += QLatin1Char('\t') + DescribeSchedule(*schedule);
      cli.out.Line(line);
    }
  }
  if (cli.out.Json()) cli.out.Value(all);
  return cliDone;
}

int FrameCommand(CliContext& cli, const QStringList& arguments) {
  const QString command = QStringLiteral("frame");
  // `frame schedule` is dispatched before parsing, so its own options are not checked against --at
  // and --size.
  if (arguments.value(0) == QStringLiteral("schedule")) return FrameScheduleCommand(cli, arguments.mid(1));
  CliArguments args;
  if (!args.Parse(arguments, {QStringLiteral("--at"), QStringLiteral("--size")})) return cliUsage;
  if (args.words.isEmpty()) return UsageError(QStringLiteral("Es fehlt, was mit dem Rahmen geschehen soll."), command);
  const QString action = args.words.takeFirst();
  const QStringList actions{QStringLiteral("rename"), QStringLiteral("delete"), QStringLiteral("front"),
                            QStringLiteral("back"), QStringLiteral("place")};
  if (!actions.contains(action)) return UsageError(QStringLiteral("Unbekannte Rahmenaktion: %1").arg(action), command);
  std::optional<QPoint> at;
  std::optional<QSize> size;
  // rename needs project, frame and new name; every other action needs project and frame.
  if (!args.WordsAre(action == QStringLiteral("rename") ? 3 : 2, command) || !PlaceOptions(args, at, size, command))
    return cliUsage;
  if (action == QStringLiteral("place") && !at) return UsageError(QStringLiteral("place braucht --at X,Y."), command);
  if (!cli.session.Open(args.words[0])) return cliFailed;
  const int index = cli.session.FrameIndex(args.words[1]);
  if (index < 1) return cliFailed;
  bool ok = true;
  QString name = args.words[1];
  if (action == QStringLiteral("rename")) {
    // The new name is queued as the prompt's text answer before RenameFrameAsked runs. An empty
    // result counts as failure.
    cli.prompts.ProvideText(args.words[2]);
    name = RenameFrameAsked(cli.session.Screen(), index);
    ok = !name.isEmpty();
  } else if (action == QStringLiteral("delete")) {
    ok = DeleteFrameAsked(cli.session.Screen(), index);
  } else if (action == QStringLiteral("place")) {
    // place keeps the frame's current size unless --size is given.
    ok = PlaceFrameExactly(cli.session.Screen(), index, QRect(*at, size.value_or(cli.session.Screen().GetFrameRectPix(index).size())));
  } else {
    // front and back pass different codes to OrderFrame along with the last frame index,
    // FrameCount minus one. ok stays true for these two actions.
    OrderFrame(cli.session.Screen(), index, action == QStringLiteral("front") ? 3 : 2, cli.session.Document().Frames().FrameCount() - 1);
  }
  // On success JSON mode reports the frame's name, which after rename is the new name. Text mode
  // prints nothing.
  if (ok && cli.out.Json()) cli.out.Value(QJsonObject{{QStringLiteral("frame"), name}});
  return ok ? cliDone : cliFailed;
}

int TextCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, textOptions)) return cliUsage;
  if (args.words.isEmpty()) return UsageError(QStringLiteral("Es fehlt new oder set."), QStringLiteral("text"));
  const QString action = args.words.takeFirst();
  if (action == QStringLiteral("new")) return textNew(cli, args);
  if (action == QStringLiteral("set")) return textSet(cli, args);
  return UsageError(QStringLiteral("Unbekannte Textaktion: %1").arg(action), QStringLiteral("text"));
}

int ObjectCommand(CliContext& cli, const QStringList& arguments) {
  const QString command = QStringLiteral("object");
  CliArguments args;
  if (!args.Parse(arguments, {QStringLiteral("--at"), QStringLiteral("--template")})) return cliUsage;
  if (args.words.isEmpty()) return UsageError(QStringLiteral("Es fehlt export oder import."), command);
  const QString action = args.words.takeFirst();
  if (action == QStringLiteral("export")) {
    if (!args.WordsAre(3, command)) return cliUsage;
    // A blank archive name is refused before the project opens. The name is then made absolute and
    // queued as the prompt's answer for ExportFrame.
    if (args.words[2].trimmed().isEmpty()) return UsageError(QStringLiteral("Es fehlt der Name der Archivdatei."), command);
    if (!cli.session.Open(args.words[0])) return cliFailed;
    const int index = cli.session.FrameIndex(args.words[1]);
    if (index < 1) return cliFailed;
    const QString archive = QFileInfo(args.words[2]).absoluteFilePath();
    cli.prompts.ProvideText(archive);
    if (!ExportFrame(cli.session.Screen(), index)) return cliFailed;
    if (cli.out.Json()) cli.out.Value(QJsonObject{{QStringLiteral("archive"), archive}});
    return cliDone;
  }
  if (action == QStringLiteral("import") && args.Has(QStringLiteral("--template"))) return templateImport(cli, args);
  if (action == QStringLiteral("import")) {
    std::optional<QPoint> at;
    std::optional<QSize> none;
    if (!args.WordsAre(2, command) || !PlaceOptions(args, at, none, command)) return cliUsage;
    if (!cli.session.Open(args.words[0])) return cliFailed;
    cli.prompts.ProvideText(QFileInfo(args.words[1]).absoluteFilePath());
    // Comparing the printed-error count before and after the import shows whether the import
    // already gave its own reason.
    const qsizetype told = PrintedErrors().size();
    // The object is imported at the origin and then, if --at was given, moved there with its size
    // kept.
    const QString frame = ImportDisplayObject(cli.session.Screen(), QPoint(0, 0));
    if (frame.isEmpty()) {
      // Every refusal names its reason; one that did not is still told.
      if (PrintedErrors().size() == told)
        PrintError(QStringLiteral("Das Anzeige-Objekt aus \"%1\" wurde nicht importiert.").arg(args.words[1]));
      return cliFailed;
    }
    const int index = cli.session.FrameIndex(frame);
    if (at && !PlaceFrameExactly(cli.session.Screen(), index, QRect(*at, cli.session.Screen().GetFrameRectPix(index).size())))
      return cliFailed;
    PrintFrame(cli, index);
    return cliDone;
  }
  return UsageError(QStringLiteral("Unbekannte Objektaktion: %1").arg(action), command);
}

int CheckCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, {}) || !args.WordsAre(1, QStringLiteral("check"))) return cliUsage;
  if (!cli.session.Require(args.words[0])) return cliFailed;
  // Read as it lies on disk: opening would repair and rewrite the lists.
  const QList<TCheckFinding> findings = CheckProjectFindings(cli.session.Projects().ProjectPath(args.words[0]));
  QJsonArray all;
  for (const TCheckFinding& finding : findings) {
    if (cli.out.Json())
      all.append(QJsonObject{{QStringLiteral("code"), finding.Code}, {QStringLiteral("text"), finding.Text}});
    else
      cli.out.Line(finding.Text);
  }
  if (cli.out.Json()) cli.out.Value(all);
  // Any finding makes the exit status a failure, and an empty list means success.
  return findings.isEmpty() ? cliDone : cliFailed;
}
