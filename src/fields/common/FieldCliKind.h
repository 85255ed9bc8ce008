#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TFieldLogic;

// The options of `quorvan-cli field new` as given: "--text" and its value.
using TCliOptions = QMap<QString, QString>;

// Why `field new` makes no field: the call does not fit (a usage error),
// or the field cannot be made of what the options name.
struct TCliRefusal {
  bool Usage = true;
  QString Text;
};
using TCliCheck = std::optional<TCliRefusal>;

// How `quorvan-cli field new` makes a field of a type: its kind word, the
// help line after it, and what its options set.
struct TFieldCliKind {
  QString Name;
  QString Help;
  // The order of the kinds in the help.
  int Place = 0;
  // The kind takes --at and --size; without --at its frame goes where the
  // desktop puts the next object, or where the type puts new frames.
  bool Placed = true;
  bool PlacedLikeDesktop = true;
  // For a square field, whose --size is one edge length ("300" or
  // "300x300"): what a size of two different edges is told.
  QString NotSquare;
  // Checks the type's own options before the project is opened.
  std::function<TCliCheck(const TCliOptions& options)> Check;
  // Fills the new field, made by its type with its defaults; `sized`: the
  // call gave --size.
  std::function<TCliCheck(TFieldLogic& field, const TCliOptions& options, bool sized)> Fill;
};

// The filling of a kind written for its own logic `Logic`, which the
// command line makes of the kind's type: the one place the logic is taken
// as its type's.
template <class Logic, class Fill>
auto CliFillOf(Fill fill) {
  return [fill = std::move(fill)](TFieldLogic& field, const TCliOptions& options, bool sized) -> TCliCheck {
    return fill(static_cast<Logic&>(field), options, sized);
  };
}

// What several kinds take.
TCliCheck CliNeeds(const TCliOptions& options, const QString& name, const QString& what);
// --volume: 0 to 100, 60 when not given.
TCliCheck CliVolumeCheck(const TCliOptions& options);
int CliVolume(const TCliOptions& options);
// --file names a media file that must be there.
TCliCheck CliFileCheck(const TCliOptions& options);
TCliCheck CliFileExists(const TCliOptions& options);
QString CliFile(const TCliOptions& options);
// A media file's kinds: --file that is there, and --volume.
TCliCheck CliMediaFileCheck(const TCliOptions& options);
