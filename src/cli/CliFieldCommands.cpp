/*
 * Handles `field new`: it finds the registered field type whose command-line kind matches the kind
 * word, lets that kind check the options, then opens the project and builds the field through the
 * type's own logic object. The same kinds, sorted by Place, produce the help lines.
 */
#include "cli/CliCommands.h"

#include <algorithm>

#include "fields/common/FieldLogic.h"
#include "fields/common/FieldType.h"
#include "model/Surface.h"
#include "projects/CanvasActions.h"

namespace {

const QString command = QStringLiteral("field");

const QStringList fieldOptions{QStringLiteral("--text"), QStringLiteral("--feed"),   QStringLiteral("--link"),
                               QStringLiteral("--file"), QStringLiteral("--volume"), QStringLiteral("--at"),
                               QStringLiteral("--size")};

// The registered type that `field new` makes under the kind word `kind`.
const TFieldType* typeOfKind(const QString& kind) {
  // Only types with a Cli entry can match, and the first one whose kind has this name wins. An
  // unknown word yields nullptr.
  for (const auto& [type, described] : TFieldTypes::All())
    if (described->Cli && described->Cli->Name == kind) return described;
  return nullptr;
}

// The kinds the registered types offer, in the help's order.
std::vector<const TFieldCliKind*> offeredKinds() {
  std::vector<const TFieldCliKind*> kinds;
  for (const auto& [type, described] : TFieldTypes::All())
    if (described->Cli) kinds.push_back(&*described->Cli);
  // The help lists kinds in Place order, whatever order the registry iterates them in.
  std::sort(kinds.begin(), kinds.end(), [](const auto* a, const auto* b) { return a->Place < b->Place; });
  return kinds;
}

int refused(const TCliRefusal& refusal) {
  if (refusal.Usage) return UsageError(refusal.Text, command);
  PrintError(refusal.Text);
  return cliFailed;
}

TCliOptions optionsOf(const CliArguments& args) {
  TCliOptions options;
  // Each distinct option name appears once, with the single value options.value returns for it.
  for (const QString& name : args.options.uniqueKeys()) options.insert(name, args.options.value(name));
  return options;
}

// A new field of the type as its dialog makes it, filled from the options
// and placed as the kind places it.
int makeField(CliContext& cli, const TFieldType& type, const TCliOptions& options, std::optional<QPoint> at,
              std::optional<QSize> size) {
  const TFieldCliKind& kind = *type.Cli;
  // A kind that is not Placed ignores --at and --size even after they were checked.
  if (!kind.Placed) at.reset(), size.reset();
  TSurface& screen = cli.session.Screen();
  const std::unique_ptr<TFieldLogic> field = type.MakeLogic(screen);
  field->StartNew();
  field->LoadField(false);
  if (size) field->Size = *size;
  // Fill runs after the size is set and is told whether one was given. A refusal from Fill ends
  // the command before anything is saved.
  if (const TCliCheck refusal = kind.Fill(*field, options, size.has_value())) return refused(*refusal);
  field->ApplyChoices();
  if (!field->Save(true)) return cliFailed;
  // The saved frame keeps its size. Only its top-left moves: to --at if given, else to the cascade
  // for kinds placed like the desktop, else it stays where Save put it.
  const QRect now = screen.GetFrameRectPix(field->FrameIdx);
  const std::optional<QPoint> place = at ? at : (kind.PlacedLikeDesktop ? std::optional<QPoint>(NewFramePlace(cli.session.Document())) : std::nullopt);
  if (place && !PlaceFrameExactly(screen, field->FrameIdx, QRect(*place, now.size()))) return cliFailed;
  PrintFrame(cli, field->FrameIdx);
  return cliDone;
}

}  // namespace

QString FieldKindHelp() {
  QString help;
  QStringList unplaced;
  for (const TFieldCliKind* kind : offeredKinds()) {
    help += QStringLiteral("  ") + kind->Name.leftJustified(9) + kind->Help + QLatin1Char('\n');
    if (!kind->Placed) unplaced.append(kind->Name);
  }
  // The help ends with one line naming the kinds without placement, for example "Alle außer a, b:
  // --at X,Y  --size BxH". That line is left out when every kind is placed.
  if (!unplaced.isEmpty()) help += QStringLiteral("  Alle außer %1: --at X,Y  --size BxH\n").arg(unplaced.join(QStringLiteral(", ")));
  return help;
}

int FieldCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments, fieldOptions)) return cliUsage;
  if (args.words.size() < 3 || args.words[0] != QStringLiteral("new"))
    return UsageError(QStringLiteral("Aufruf: field new PROJEKT TYP [Optionen]"), command);
  const QString kind = args.words[2];
  // From here words holds only the project name, which later code reads as words[0].
  args.words = {args.words[1]};
  const TFieldType* type = typeOfKind(kind);
  // A kind with a NotSquare message accepts a single edge. "200" becomes "200x200", while a parsed
  // "300x200" is refused with that message.
  if (type && !type->Cli->NotSquare.isEmpty() && args.Has(QStringLiteral("--size"))) {
    const QString edge = args.options.value(QStringLiteral("--size"));
    const std::optional<QSize> both = ParseSize(edge);
    if (both && both->width() != both->height()) return UsageError(type->Cli->NotSquare, command);
    if (!both) args.options.replace(QStringLiteral("--size"), edge + QLatin1Char('x') + edge);
  }
  std::optional<QPoint> at;
  std::optional<QSize> size;
  if (!PlaceOptions(args, at, size, command)) return cliUsage;
  if (!type) return UsageError(QStringLiteral("Unbekannter Feldtyp: %1").arg(kind), command);
  const TCliOptions options = optionsOf(args);
  // The kind's Check runs before the project is opened, so a refused option never opens it.
  if (const TCliCheck refusal = type->Cli->Check ? type->Cli->Check(options) : std::nullopt) return refused(*refusal);
  if (!cli.session.Open(args.words[0])) return cliFailed;
  return makeField(cli, *type, options, at, size);
}
