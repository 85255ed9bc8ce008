#include "projects/ProjectCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "editor/MediaElement.h"
#include "fields/common/MediaFieldBase.h"
#include "model/DefListObjects.h"
#include "model/JsonHelper.h"

namespace {

// What field records have: whether it parses, and the files it names.
struct TAnyFieldRecord : TMediaFieldBase {
  static constexpr const char* TypeName = "TMediaFieldBase";
  QString FFontFile;
  QString FTextFile;
  QString FPhpFile;
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FFontFile", s.FFontFile);
    f("FTextFile", s.FTextFile);
    f("FPhpFile", s.FPhpFile);
    BaseFields(s, f);
  }
};

// What container records have: their inner objects with frame and medium.
struct TAnyElement : TMediaElement {
  static constexpr const char* TypeName = "TMediaElement";
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    ElementFields(s, f);
  }
};

struct TAnyContainerRecord : TMediaFieldBase {
  static constexpr const char* TypeName = "TMediaFieldBase";
  QList<TAnyElement> FElements;
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FElements", s.FElements);
    BaseFields(s, f);
  }
};

bool isContainer(TQVMediaType type) {
  return type == TQVMediaType::qvmtCompofield || type == TQVMediaType::qvmtSlideShowEx;
}

class Checker {
 public:
  explicit Checker(const QString& project)
      : FContent(project + QStringLiteral("/content/")), FMedia(project + QStringLiteral("/media/")) {}

  QStringList Run() {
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
    if (Load(QStringLiteral("filelist.json"), files))
      for (const TFileListSrv& server : files.FServer)
        for (const auto* list : {&server.FMedia, &server.FMailup})
          for (const TFileListFile& file : *list) FMentioned.insert(file.FName);
    for (const QString& name : QDir(FContent).entryList({QStringLiteral("_playlist*.json")}, QDir::Files, QDir::Name))
      CheckPlayList(name);
    if (haveFrames && haveEvents) CheckFrames(frames, events);
    CheckUnlisted();
    return FFindings;
  }

 private:
  // A list that is not there yet (a project never opened) is no finding.
  template <class T>
  bool Load(const QString& name, T& record) {
    if (!QFileInfo::exists(FContent + name)) return false;
    if (TMyJSON::TryLoadObject(FContent + name, record, jskFile, QStringLiteral("check"))) return true;
    FFindings.append(QStringLiteral("Listendatei nicht lesbar: content/%1").arg(name));
    return false;
  }

  void CheckPlayList(const QString& name) {
    TPlayListObj list;
    if (!Load(name, list)) return;
    FReadablePlayLists.insert(name.toLower());
    for (const TPlayListMedium& medium : list.FMedia) {
      for (const QString& file : medium.Files()) CheckMediumFile(name, file);
      CheckRecord(name, medium);
      CheckContainer(name, medium, list.FContent, 1);
    }
  }

  // The objects inside a combination field or object slideshow, and those
  // of containers inside it (only so deep: a page may name itself), are
  // checked as the list's own media.
  void CheckContainer(const QString& list, const TPlayListMedium& medium, TQVMediaType type, int depth) {
    if (!isContainer(type) || depth > 8) return;
    const QString page = PathInside(FMedia, medium.FLocal);
    TAnyContainerRecord record;
    if (page.isEmpty() || !QFileInfo(page).isFile() ||
        !TMyJSON::TryLoadObject(page, record, jskPage, QStringLiteral("check")))
      return;
    for (const TAnyElement& element : record.FElements) {
      const TPlayListMedium inner = element.Medium();
      for (const QString& file : inner.Files()) CheckMediumFile(list, file);
      CheckRecord(list, inner);
      CheckContainer(list, inner, element.FMediumType, depth + 1);
    }
  }

  void CheckMediumFile(const QString& list, const QString& file) {
    const QString path = PathInside(FMedia, file);
    if (path.isEmpty()) {
      FFindings.append(QStringLiteral("Pfad außerhalb des Projekts: %1 (%2)").arg(file, list));
      return;
    }
    FMentioned.insert(QDir(FMedia).relativeFilePath(path));
    if (!QFileInfo(path).isFile())
      FFindings.append(QStringLiteral("Datei fehlt: media/%1 (%2)").arg(SlashPath(file), list));
  }

  // A field page or property file in a field folder holds the record.
  void CheckRecord(const QString& list, const TPlayListMedium& medium) {
    for (const QString& file : {medium.FLocal, medium.FAppended}) {
      const QString path = PathInside(FMedia, file.section(QLatin1Char(';'), 0, 0));
      const bool record = file.contains(QLatin1Char('\\')) &&
                          (path.endsWith(QStringLiteral(".htm")) || path.endsWith(QStringLiteral(".prop")));
      if (path.isEmpty() || !record || !QFileInfo(path).isFile()) continue;
      TAnyFieldRecord parsed;
      const QString shown = SlashPath(file.section(QLatin1Char(';'), 0, 0));
      if (!TMyJSON::TryLoadObject(path, parsed, jskPage, QStringLiteral("check"))) {
        FFindings.append(QStringLiteral("Feldeintrag unlesbar: media/%1 (%2)").arg(shown, list));
        continue;
      }
      for (const QString& named : {parsed.FBgImage, parsed.FFontFile, parsed.FTextFile, parsed.FPhpFile})
        if (!named.isEmpty() && !IsPlainName(named))
          FFindings.append(
              QStringLiteral("Feldeintrag nennt eine Datei außerhalb seines Ordners: media/%1 (%2)").arg(shown, named));
    }
  }

  void CheckFrames(const TFrameListObj& frames, const TEventListObj& events) {
    for (qsizetype i = 1; i < frames.FFields.size(); ++i) {
      const QString& name = frames.FFields[i].FName;
      const auto event = std::find_if(events.FEvents.begin(), events.FEvents.end(),
                                      [&name](const TEventListEvent& e) { return e.FParam2 == name; });
      if (event == events.FEvents.end())
        FFindings.append(QStringLiteral("Rahmen ohne Ereignis: %1").arg(name));
      else if (!FReadablePlayLists.contains(event->FParam1.toLower()))
        FFindings.append(QStringLiteral("Rahmen ohne Wiedergabeliste: %1 (%2)").arg(name, event->FParam1));
    }
  }

  void CheckUnlisted() {
    const QDir media(FMedia);
    QDirIterator it(FMedia, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList unlisted;
    while (it.hasNext()) {
      const QString relative = media.relativeFilePath(it.next());
      if (it.fileName() == QStringLiteral("thumb.bmp") || FMentioned.contains(relative)) continue;
      unlisted.append(relative);
    }
    unlisted.sort();
    for (const QString& file : unlisted) FFindings.append(QStringLiteral("In keiner Liste: media/%1").arg(file));
  }

  QString FContent, FMedia;
  QStringList FFindings;
  QSet<QString> FMentioned;
  QSet<QString> FReadablePlayLists;
};

}  // namespace

QStringList CheckProject(const QString& projectFolder) { return Checker(projectFolder).Run(); }
