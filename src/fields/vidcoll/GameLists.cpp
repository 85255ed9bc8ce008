/*
 * Reads the game catalogue from the games folder's schema, derives each game's four clip paths,
 * and writes and reads the per-terminal play lists as XML. The write path builds one document per
 * terminal from a shared TGameList; the documents differ only in their terminalid attribute.
 * ReadGameList reads terminal 1's copy alone back into a TGameList. NormalisedSeconds and
 * ClipCheckLine are pure helpers over lists of millisecond durations.
 */
#include "fields/vidcoll/GameLists.h"

#include "common/FileOps.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The number of terminals, which fixes both the clips per game and how many play lists are
// written.
constexpr int terminals = 4;

QString gameListFile(const QString& xmlFolder, int terminal) {
  // Terminal 2 in folder "xml" gives "xml/2/gamelist.xml".
  return QDir(xmlFolder).filePath(QString::number(terminal) + QStringLiteral("/gamelist.xml"));
}

QByteArray gameListXml(const TGameList& list, int terminal) {
  QByteArray xml;
  QXmlStreamWriter w(&xml);
  w.setAutoFormatting(true);
  w.writeStartDocument(QStringLiteral("1.0"));
  w.writeStartElement(QStringLiteral("VideoClipsConfig"));
  w.writeAttribute(QStringLiteral("terminalid"), QString::number(terminal));
  w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
  w.writeAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("gamelist.xsd"));
  w.writeStartElement(QStringLiteral("GAMES"));
  for (qsizetype i = 0; i < list.Games.size(); ++i) {
    w.writeStartElement(QStringLiteral("GAMEID"));
    // value() yields 0 where Durations is shorter than Games, so every game still gets a duration
    // attribute.
    w.writeAttribute(QStringLiteral("duration"), QString::number(list.Durations.value(i)));
    w.writeCharacters(list.Games[i]);
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("SYNC"));
  w.writeTextElement(QStringLiteral("SYNC0"), QString::number(list.Sync0));
  w.writeTextElement(QStringLiteral("SYNC1"), QString::number(list.Sync1));
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return xml;
}

}  // namespace

std::optional<QStringList> LoadGameCatalogue(const QString& gamesFolder, QString* error) {
  QFile file(QDir(gamesFolder).filePath(QStringLiteral("gamelist.xsd")));
  const QString missing = QStringLiteral("Datei gamelist.xsd in %1 nicht vorhanden").arg(gamesFolder);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = missing;
    return std::nullopt;
  }
  // The names are the values of the first "xs:simpleType" named
  // "GameNamesType" below the document element: its restriction's children.
  QXmlStreamReader xml(&file);
  QStringList games;
  // depth counts open elements, with the document element at 1. typeDepth is the depth of the
  // matched type and drops to -1 once that type closes, which ends the loop together with found.
  int depth = 0, typeDepth = -1;
  bool found = false;
  while (!xml.atEnd() && !(found && typeDepth < 0)) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++depth;
      if (!found && depth == 2 && xml.qualifiedName() == u"xs:simpleType" &&
          xml.attributes().value(QStringLiteral("name")) == u"GameNamesType") {
        found = true;
        typeDepth = depth;
      } else if (found && typeDepth > 0 && depth == typeDepth + 2) {
        games.append(xml.attributes().value(QStringLiteral("value")).toString());
      }
    } else if (xml.isEndElement()) {
      // This is checked before the decrement, so depth still equals the closing element's own
      // depth.
      if (found && depth == typeDepth) typeDepth = -1;
      --depth;
    }
  }
  // A readable file without the named type counts as missing, just like a file that cannot be
  // opened.
  if (xml.hasError() || !found) {
    if (error) *error = missing;
    return std::nullopt;
  }
  return games;
}

QStringList GameClips(const QString& gamesFolder, const QStringList& games) {
  QStringList clips;
  for (const QString& game : games)
    for (int k = 1; k <= terminals; ++k)
      clips.append(QDir(gamesFolder).filePath(QStringLiteral("%1_%2.mp4").arg(game).arg(k)));
  return clips;
}

int NormalisedSeconds(const QList<qint64>& durations) {
  qint64 sum = 0;
  // A clip of 30000 ms counts as 31 s (30100 / 1000, rounded up), and one of 29900 ms counts as
  // exactly 30 s; both together give 61.
  for (const qint64 d : durations) sum += qint64(std::ceil((d + 100) / 1000.0)) * 1000;
  return int(sum / 1000);
}

bool WriteGameLists(const QString& xmlFolder, const TGameList& list, QString* error) {
  for (int terminal = 1; terminal <= terminals; ++terminal) {
    const QString file = gameListFile(xmlFolder, terminal);
    MakeFolder(QFileInfo(file).absolutePath());
    // Stops at the first failure, and the files of earlier terminals stay written.
    if (!WriteFileAtomic(file, gameListXml(list, terminal), error)) return false;
  }
  return true;
}

std::optional<TGameList> ReadGameList(const QString& xmlFolder, QString* error) {
  QFile file(gameListFile(xmlFolder, 1));
  TGameList list;
  if (file.open(QIODevice::ReadOnly)) {
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
      // Elements are matched by local name at any depth; all other elements are skipped.
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const QStringView name = xml.name();
      if (name == u"GAMEID") {
        // The attribute is read before readElementText, because that call moves the reader on to
        // the element's end.
        list.Durations.append(xml.attributes().value(QStringLiteral("duration")).toLongLong());
        list.Games.append(xml.readElementText());
      } else if (name == u"SYNC0") {
        list.Sync0 = xml.readElementText().toInt();
      } else if (name == u"SYNC1") {
        list.Sync1 = xml.readElementText().toInt();
      }
    }
    // A parse error falls through to the same message as a missing file.
    if (!xml.hasError()) return list;
  }
  if (error) *error = QStringLiteral("Datei gamelist.xml in %1 nicht vorhanden").arg(QDir(xmlFolder).filePath(QStringLiteral("1/")));
  return std::nullopt;
}

QString ClipCheckLine(const QString& firstClip, const QList<qint64>& durations) {
  QString line = QFileInfo(firstClip).fileName().toLower() + QStringLiteral(" - ");
  for (const qint64 d : durations) line += QString::number(d) + QLatin1Char(' ');
  // adjacent_find with not_equal_to finds the first neighbouring pair that differs; no such pair
  // exists when all values are equal or the list has fewer than two.
  if (std::adjacent_find(durations.begin(), durations.end(), std::not_equal_to<>()) != durations.end())
    line += QLatin1Char('X');
  return line;
}
