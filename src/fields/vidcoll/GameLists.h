#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The catalogue of advertising clips shared by all projects ("GAMES"
// folder) and the play list each of the four terminals reads.

// The game names of "gamelist.xsd", in catalogue order; none, with the
// reason, when the schema is missing or unreadable.
std::optional<QStringList> LoadGameCatalogue(const QString& gamesFolder, QString* error = nullptr);

// The clips of the catalogue: four per game, "<game>_1.mp4" to "<game>_4.mp4".
QStringList GameClips(const QString& gamesFolder, const QStringList& games);

// A terminal's play list as it is written and read again.
struct TGameList {
  QStringList Games;
  QList<qint64> Durations;  // milliseconds, one per game
  int Sync0 = 0;            // the screen format's MultiInit
  int Sync1 = 0;            // the collection's normalised duration in seconds
};

// Each clip counts with 100 ms more, rounded up to whole seconds.
int NormalisedSeconds(const QList<qint64>& durations);

// Writes "<xmlFolder>/<i>/gamelist.xml" for the terminals 1 to 4; false,
// with the reason, when one cannot be written.
bool WriteGameLists(const QString& xmlFolder, const TGameList& list, QString* error = nullptr);
// Terminal 1's play list; none, with the reason, when it cannot be read.
std::optional<TGameList> ReadGameList(const QString& xmlFolder, QString* error = nullptr);

// The check line of one game: its first clip's name in lower case, the
// four durations, and "X" when they differ ("tiger_1.mp4 - 30000 30000 30040 30000 X").
QString ClipCheckLine(const QString& firstClip, const QList<qint64>& durations);
