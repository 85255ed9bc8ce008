#include "projects/ProjectCheck.h"

#include <QDir>
#include <QUrl>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <optional>

#include "common/JsonHelper.h"
#include "common/JsonMarshal.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TextFile.h"
#include "editor/MediaElement.h"
#include "fields/common/FieldType.h"
#include "fields/common/MediaFieldBase.h"
#include "model/DefListObjects.h"
#include "projects/ContainerRecord.h"

namespace {

// What every field record has: a record without it cannot be read.
struct TAnyFieldRecord : TMediaFieldBase {
  static constexpr const char* TypeName = "TMediaFieldBase";
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    BaseFields(s, f);
  }
};

// The stored keys that name files in any type's record, as the types
// declare them, lower-cased as records are read: a record is looked at for
// all of them, so a name that leads out is found whichever record it was
// put into. In the order of the types, so that findings come in one order.
const QStringList& fileKeys() {
  static const QStringList keys = [] {
    QStringList all;
    for (const auto& [type, described] : TFieldTypes::All())
      for (const QString& field : described->FileKeys)
        if (const QString key = qvn::json::KeyOf(field.toLatin1().constData()).toLower(); !all.contains(key))
          all.append(key);
    return all;
  }();
  return keys;
}

// The files the record names, in the order of the keys; none when one of
// the keys holds something other than a name.
std::optional<QStringList> namedFiles(const QString& recordText) {
  QMap<int, QString> files;
  const QJsonObject record = QJsonDocument::fromJson(recordText.toUtf8()).object();
  for (auto value = record.begin(); value != record.end(); ++value) {
    const qsizetype index = fileKeys().indexOf(value.key().toLower());
    if (index < 0) continue;
    if (!value->isString() && !value->isNull()) return std::nullopt;
    files.insert(int(index), value->toString());
  }
  return files.values();
}

bool isContainer(TQVMediaType type) {
  const TFieldType* described = TFieldTypes::Find(type);
  return described && described->Container;
}

class Checker {
 public:
  // Absolute folders: a relative projects directory gives the same answer.
  explicit Checker(const QString& project)
      : FContent(QDir(project).absoluteFilePath(QStringLiteral("content")) + QLatin1Char('/')),
        FMedia(QDir(project).absoluteFilePath(QStringLiteral("media")) + QLatin1Char('/')) {}

  QList<TCheckFinding> Run() {
    for (const QString& folder : {FContent, FMedia})
      if (QFileInfo(folder.chopped(1)).isSymLink())
        Find("folder-is-link", QStringLiteral("Verknüpfung statt Ordner: %1").arg(QFileInfo(folder.chopped(1)).fileName()));
    if (!FFindings.isEmpty()) return FFindings;
    CheckListsThere();
    TFrameListObj frames;
    TEventListObj events;
    const bool haveFrames = Load(QStringLiteral("_framelist.json"), frames);
    const bool haveEvents = Load(QStringLiteral("_eventlist.json"), events);
    TFrameListObjLegacy legacyFrames;
    TPlayListObj legacyPlayList;
    TEventListObj legacyEvents;
    Load(QStringLiteral("framelist.json"), legacyFrames);
    Load(QStringLiteral("playlist.json"), legacyPlayList);
    Load(QStringLiteral("eventlist.json"), legacyEvents);
    TFileListObj files;
    if (Load(QStringLiteral("filelist.json"), files)) CheckFileList(files);
    const QStringList playLists =
        QDir(FContent).entryList({QStringLiteral("_playlist*.json")}, QDir::Files, QDir::Name);
    CollectFrameFolders(playLists);
    for (const QString& name : playLists) CheckPlayList(name);
    if (haveFrames && haveEvents) {
      CheckFrames(frames, events);
      CheckOrphans(frames, events, playLists);
    }
    CheckUnlisted();
    return FFindings;
  }

 private:
  // A project never opened has no lists yet. Once it has any, each of
  // these must be there: the next opening would make it anew, empty, and
  // the frames, their order or the publishing record would be gone.
  void CheckListsThere() {
    const QStringList needed{QStringLiteral("_framelist.json"), QStringLiteral("_eventlist.json"),
                             QStringLiteral("filelist.json"), QStringLiteral("_playlist.json")};
    const QDir content(FContent);
    if (content.entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty()) return;
    for (const QString& name : needed)
      if (!QFileInfo::exists(FContent + name))
        Find("list-missing", QStringLiteral("Listendatei fehlt: content/%1").arg(name));
  }

  // A list that is not there is named above, or none are there yet.
  template <class T>
  bool Load(const QString& name, T& record) {
    if (!QFileInfo::exists(FContent + name)) return false;
    if (TMyJSON::TryLoadObject(FContent + name, record, jskFile, QStringLiteral("check"))) return true;
    Find("list-unreadable", QStringLiteral("Listendatei nicht lesbar: content/%1").arg(name));
    return false;
  }

  // The field folder of each frame's medium, which the objects inside
  // containers must not name.
  void CollectFrameFolders(const QStringList& playLists) {
    for (const QString& name : playLists) {
      TPlayListObj list;
      if (!TMyJSON::TryLoadObject(FContent + name, list, jskFile, QStringLiteral("check"))) continue;
      for (const TPlayListMedium& medium : list.FMedia)
        if (!FirstPathPart(medium.FLocal).isEmpty()) FFrameFolders.insert(FirstPathPart(medium.FLocal));
    }
  }

  void CheckPlayList(const QString& name) {
    TPlayListObj list;
    if (!Load(name, list)) {
      FAllPlayListsRead = false;
      return;
    }
    FReadablePlayLists.insert(name.toLower());
    for (const TPlayListMedium& medium : list.FMedia) {
      for (const QString& file : medium.Files()) CheckMediumFile(name, file);
      CheckAddress(name, medium.FUri);
      CheckRecord(name, medium);
      CheckContainer(name, medium, list.FContent);
    }
  }

  // The objects inside a combination field or object slideshow, and those
  // of containers inside it (each page once: a page may name itself), are
  // checked as the list's own media.
  void CheckContainer(const QString& list, const TPlayListMedium& medium, TQVMediaType type) {
    if (!isContainer(type)) return;
    const QString page = PathInside(FMedia, medium.FLocal);
    TAnyContainerRecord record;
    if (page.isEmpty() || FWalkedPages.contains(page) || !QFileInfo(page).isFile() ||
        !TMyJSON::TryLoadObject(page, record, jskPage, QStringLiteral("check")))
      return;
    FWalkedPages.insert(page);
    for (const TAnyElement& element : record.FElements) {
      const TPlayListMedium inner = element.Medium();
      const QString folder = FirstPathPart(inner.FLocal);
      if (FFrameFolders.contains(folder) && folder != FirstPathPart(medium.FLocal))
        Find("object-in-frame-folder", QStringLiteral("Objekt nennt den Ordner eines anderen Rahmens: media/%1 (%2)").arg(folder, list));
      for (const QString& file : inner.Files()) CheckMediumFile(list, file);
      CheckRecord(list, inner);
      CheckContainer(list, inner, element.FMediumType);
    }
  }

  void CheckFileList(const TFileListObj& files) {
    for (const TFileListSrv& server : files.FServer)
      for (const auto* list : {&server.FMedia, &server.FMailup})
        for (const TFileListFile& file : *list) {
          FMentioned.insert(file.FName);
          if (PathInside(FMedia, file.FName).isEmpty())
            Find("path-outside", QStringLiteral("Pfad außerhalb des Projekts: %1 (filelist.json)").arg(file.FName));
        }
  }

  // The address the player loads a medium from: a web address, or a path
  // that must stay inside the project as its file does.
  void CheckAddress(const QString& list, const QString& uri) {
    if (uri.isEmpty() || QUrl(uri).scheme().size() > 1) return;
    const QString path = QUrl::fromPercentEncoding(uri.toUtf8());
    if (!IsStoredName(path))
      Find("address-outside", QStringLiteral("Adresse außerhalb des Projekts: %1 (%2)").arg(uri, list));
  }

  void CheckMediumFile(const QString& list, const QString& file) {
    const QString path = PathInside(FMedia, file);
    if (path.isEmpty()) {
      if (IsStoredName(file))
        Find("path-through-link", QStringLiteral("Pfad über eine Verknüpfung: %1 (%2)").arg(file, list));
      else
        Find("path-outside", QStringLiteral("Pfad außerhalb des Projekts: %1 (%2)").arg(file, list));
      return;
    }
    FUsedFolders.insert(FirstPathPart(file));
    FMentioned.insert(QDir(FMedia).relativeFilePath(path));
    if (!QFileInfo(path).isFile())
      Find("missing-file", QStringLiteral("Datei fehlt: media/%1 (%2)").arg(SlashPath(file), list));
  }

  // A field page or property file in a field folder holds the record.
  void CheckRecord(const QString& list, const TPlayListMedium& medium) {
    for (const QString& file : {medium.FLocal, medium.FAppended}) {
      const QString path = PathInside(FMedia, file.section(QLatin1Char(';'), 0, 0));
      const bool record = !FirstPathPart(file).isEmpty() &&
                          (path.endsWith(QStringLiteral(".htm")) || path.endsWith(QStringLiteral(".prop")));
      if (path.isEmpty() || !record || !QFileInfo(path).isFile()) continue;
      TAnyFieldRecord parsed;
      const QString shown = SlashPath(file.section(QLatin1Char(';'), 0, 0));
      QString text;
      std::optional<QStringList> named;
      if (TMyJSON::TryLoadObject(path, parsed, jskPage, QStringLiteral("check")) && ReadTextFile(path, text))
        named = namedFiles(TMyJSON::ExtractPageRecord(text));
      if (!named) {
        Find("record-unreadable", QStringLiteral("Feldeintrag unlesbar: media/%1 (%2)").arg(shown, list));
        continue;
      }
      for (const QString& name : *named)
        if (!name.isEmpty() && !IsPlainName(name))
          Find("record-names-outside",
               QStringLiteral("Feldeintrag nennt eine Datei außerhalb seines Ordners: media/%1 (%2)").arg(shown, name));
    }
  }

  void CheckFrames(const TFrameListObj& frames, const TEventListObj& events) {
    for (qsizetype i = 1; i < frames.FFields.size(); ++i) {
      const QString& name = frames.FFields[i].FName;
      const auto event = std::find_if(events.FEvents.begin(), events.FEvents.end(),
                                      [&name](const TEventListEvent& e) { return e.FParam2 == name; });
      if (event == events.FEvents.end())
        Find("frame-without-event", QStringLiteral("Rahmen ohne Ereignis: %1").arg(name));
      else if (!FReadablePlayLists.contains(event->FParam1.toLower()))
        Find("frame-without-playlist", QStringLiteral("Rahmen ohne Wiedergabeliste: %1 (%2)").arg(name, event->FParam1));
    }
    for (const TEventListEvent& event : events.FEvents)
      if (event.FSchedule)
        if (const QString problem = ScheduleProblem(*event.FSchedule); !problem.isEmpty())
          Find("bad-schedule", QStringLiteral("Zeitplan von %1 unbrauchbar, der Rahmen wird immer gezeigt: %2")
                                   .arg(event.FParam2, problem));
  }

  // Events of frames that are gone, playlists that no event plays, and
  // field folders that no list names: left behind by a change that did not
  // finish. The background list plays without an event. A folder counts as
  // left behind only when every playlist could be read.
  void CheckOrphans(const TFrameListObj& frames, const TEventListObj& events, const QStringList& playLists) {
    QSet<QString> frameNames, played;
    for (const TFrameListFrame& frame : frames.FFields) frameNames.insert(frame.FName);
    for (const TEventListEvent& event : events.FEvents) {
      played.insert(event.FParam1.toLower());
      if (!event.FParam2.isEmpty() && !frameNames.contains(event.FParam2))
        Find("event-without-frame", QStringLiteral("Ereignis ohne Rahmen: %1 (%2)").arg(event.FParam2, event.FParam1));
    }
    for (const QString& name : playLists)
      if (name != QStringLiteral("_playlist.json") && !played.contains(name.toLower()))
        Find("playlist-without-frame", QStringLiteral("Wiedergabeliste ohne Rahmen: content/%1").arg(name));
    if (!FAllPlayListsRead) return;
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
    for (const QString& folder : QDir(FMedia).entryList(folders, QDir::Name))
      if (!FUsedFolders.contains(folder)) Find("folder-without-frame", QStringLiteral("Ordner ohne Rahmen: media/%1").arg(folder));
  }

  // Files in "media" that no list mentions, links (never published) and
  // player scripts left empty by an interrupted copy.
  void CheckUnlisted() {
    QStringList unlisted, links, empty;
    for (const QString& folder : {FMedia, FContent}) {
      QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString shown = QDir(FMedia + QStringLiteral("..")).relativeFilePath(it.next());
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
          links.append(shown);
        else if (info.size() == 0 && (info.suffix() == QStringLiteral("js") || info.fileName() == QStringLiteral("loading.gif")))
          empty.append(shown);
        if (folder == FMedia && info.fileName() != QStringLiteral("thumb.bmp") &&
            !FMentioned.contains(QDir(FMedia).relativeFilePath(info.filePath())))
          unlisted.append(shown);
      }
    }
    // Folders that are links: their content is never walked.
    for (const QString& folder : {FMedia, FContent})
      for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.isSymLink()) links.append(QDir(FMedia + QStringLiteral("..")).relativeFilePath(entry.filePath()));
    for (QStringList* found : {&unlisted, &links, &empty}) found->sort();
    for (const QString& file : unlisted) Find("unlisted-file", QStringLiteral("In keiner Liste: %1").arg(file));
    for (const QString& file : links) Find("link", QStringLiteral("Verknüpfung, wird nicht veröffentlicht: %1").arg(file));
    for (const QString& file : empty) Find("empty-player-file", QStringLiteral("Leere Player-Datei: %1").arg(file));
  }

  // Each finding once, in the order found.
  void Find(const char* code, const QString& text) {
    if (FFound.contains(text)) return;
    FFound.insert(text);
    FFindings.append({QString::fromLatin1(code), text});
  }

  QString FContent, FMedia;
  QList<TCheckFinding> FFindings;
  QSet<QString> FFound;
  QSet<QString> FMentioned;
  QSet<QString> FReadablePlayLists;
  QSet<QString> FFrameFolders, FUsedFolders, FWalkedPages;
  bool FAllPlayListsRead = true;
};

}  // namespace

QList<TCheckFinding> CheckProjectFindings(const QString& projectFolder) { return Checker(projectFolder).Run(); }

QStringList CheckProject(const QString& projectFolder) {
  QStringList texts;
  for (const TCheckFinding& finding : CheckProjectFindings(projectFolder)) texts.append(finding.Text);
  return texts;
}
