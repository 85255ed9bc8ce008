/*
 * Keeps the screen's playlists in memory and writes each one back to its JSON list file through
 * SaveListFile. Entry 0 is the background list, which the constructor adds first and
 * RemovePlayList never removes. The other lists are only named at start and are read by Entry on
 * first use, so const methods may still read from disk. A case-folded index maps file names to
 * positions and is rebuilt whenever positions shift. The legacy playlist.json, and one copy of it
 * per cell of a monitor wall, carry the screen's sync settings in the first medium's query.
 */
#include "model/PlayListManager.h"

#include <QDir>
#include <QFileInfo>

#include "common/FileOps.h"
#include "common/FolderNames.h"
#include "common/MimeTypes.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TimeStamps.h"
#include "model/FileListManager.h"
#include "model/ListFiles.h"
#include "platform/UserPrompts.h"
#include "player/ZuvoPlayer.h"

namespace {

// Media of this type are pauses, not files: they register no files and make a list count as empty.
const QString pauseType = QStringLiteral("kest/PauseObject");

QString fileNamePart(const QString& name) {
  const QString path = SlashPath(name);
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Text before the first '?': "page.htm?sync=1" gives "page.htm"; without a '?' the whole text is
// returned.
QString withoutQuery(const QString& text) {
  return text.left(text.indexOf(QLatin1Char('?')) < 0 ? text.size() : text.indexOf(QLatin1Char('?')));
}

}  // namespace

TPlayListMan::TPlayListMan(const QString& contentDir, TFileListMan* files)
    : FPlayListLegacyFile(contentDir + QStringLiteral("playlist.json")), FContentDir(contentDir), FFiles(files) {
  // The background list goes first so that it is entry 0; the index-0 checks further down rely on
  // this.
  _AddNewPlayListEx(TQVMediaType::qvmtSingleDoc, true);
  // A missing legacy list starts as a copy of the background list's file; one that cannot be read
  // falls back to the background record.
  if (!QFileInfo::exists(FPlayListLegacyFile)) {
    QString target = FPlayListLegacyFile;
    ShellCopy(ListFile(QString::fromLatin1(BackgroundList)), target);
  }
  if (auto legacy = LoadListFile<TPlayListObj>(FPlayListLegacyFile, QStringLiteral("TPlayListMan.Create")))
    FPlayListLegacy = std::move(*legacy);
  else
    FPlayListLegacy = *FPlayLists[0].list;
  SafePlayListMultiFiles();
  GetAllPlayLists();
}


// Only the path part has '#' turned into %23, so it is not read as a fragment; the query from the
// first '?' on stays as encoded.
QString TPlayListMan::AddressForm(const QString& uri) {
  QString encoded = UrlEncodeAnsi(SlashPath(uri));
  const qsizetype query = encoded.indexOf(QLatin1Char('?'));
  const QString path = encoded.left(query < 0 ? encoded.size() : query);
  return QString(path).replace(QLatin1Char('#'), QStringLiteral("%23")) + encoded.mid(path.size());
}

// Canvases look every frame's playlist up on every redraw: by the index,
// which knows every list under its name's letters without case.
int TPlayListMan::IndexOf(const QString& name) const {
  // Only the file name part counts, and case is ignored: "sub/_PlayList002.JSON" finds
  // "_playlist002.json".
  const auto hit = FIndexByName.constFind(fileNamePart(name).toCaseFolded());
  return hit == FIndexByName.constEnd() ? -1 : *hit;
}

void TPlayListMan::AppendEntry(TListEntry entry) {
  // The first of two names that differ only in case is the one found.
  if (const QString key = entry.name.toCaseFolded(); !FIndexByName.contains(key)) FIndexByName.insert(key, int(FPlayLists.size()));
  FPlayLists.append(std::move(entry));
}

void TPlayListMan::IndexEntries() {
  FIndexByName.clear();
  // Walking backwards lets earlier entries overwrite later ones, so, as in AppendEntry, the first
  // of two case-equal names wins.
  for (qsizetype i = FPlayLists.size() - 1; i >= 0; --i) FIndexByName.insert(FPlayLists[i].name.toCaseFolded(), int(i));
}

int TPlayListMan::SetCurrentListByName(const QString& AName) {
  const int index = IndexOf(AName);
  if (index >= 0) FCurrentList = index;
  return index;
}

const TPlayListObj* TPlayListMan::ListByName(const QString& AName) const {
  const int index = IndexOf(AName);
  return index < 0 ? nullptr : &Entry(index);
}

QString TPlayListMan::CurrentListName() const { return FPlayLists[FCurrentList].name; }

int TPlayListMan::FindFirstmediumEx(TPlayListMedium& AMedium, int AIdx) {
  // FMediaPtr is the cursor shared with FindNextmediumEx, so a walk must start here. The index
  // arguments are ignored, and each hit comes back with its address decoded.
  FMediaPtr = -1;
  return FindNextmediumEx(AMedium, AIdx);
}

int TPlayListMan::FindNextmediumEx(TPlayListMedium& AMedium, int) {
  ++FMediaPtr;
  const auto& media = Current().FMedia;
  if (FMediaPtr >= media.size()) return -1;
  AMedium = media[FMediaPtr];
  AMedium.FUri = UrlDecodeAnsi(AMedium.FUri);
  return 0;
}

QString TPlayListMan::ListFile(const QString& name) const { return PathInside(FContentDir, name); }

int TPlayListMan::AddNewPlayList(TQVMediaType AQVMediaType) { return _AddNewPlayListEx(AQVMediaType, false); }

int TPlayListMan::_AddNewPlayListEx(TQVMediaType AQVMediaType, bool ABackground) {
  QString name;
  TPlayListObj record;
  record.FContent = AQVMediaType;
  bool fresh = true;
  if (ABackground) {
    name = QString::fromLatin1(BackgroundList);
    if (auto stored =
            LoadListFile<TPlayListObj>(ListFile(name), QStringLiteral("TPlayListMan._AddNewPlayListEx"))) {
      record = std::move(*stored);
      fresh = false;
    } else {
      TPlayListMedium background;
      background.FName = QStringLiteral("Hintergrund");
      background.FLocal = TZuvoBase::WriteNewZuvoBase(FContentDir, MediaFolderBeside(FContentDir));
      background.FUri = background.FLocal;
      background.FMimetype = MimeTypeOf(background.FLocal);
      record.FMedia.append(background);
      if (FFiles) FFiles->SetNew(background.FLocal, false);
    }
  } else {
    // A known list's number is taken; the disk is asked only of the others.
    for (int n = 1;; ++n) {
      // At least three digits: 1 gives "_playlist001.json" and 1000 gives "_playlist1000.json". An
      // empty file path also rejects the number.
      name = QStringLiteral("_playlist%1.json").arg(n, 3, 10, QLatin1Char('0'));
      if (IndexOf(name) >= 0) continue;
      const QString file = ListFile(name);
      if (!file.isEmpty() && !QFileInfo::exists(file)) break;
    }
  }
  AppendEntry({name, std::move(record)});
  FCurrentList = int(FPlayLists.size() - 1);
  // Only a new record is written, so a stored background list is left as read. AFirst skips the
  // legacy save.
  if (fresh) SaveCurrentList(true);
  return FCurrentList;
}

// The lists are named here and read at first use (`Entry`); a link
// among them is no list of the project.
void TPlayListMan::GetAllPlayLists() {
  const auto playlist = [](const QString& name) {
    return name.startsWith(QStringLiteral("_playlist"), Qt::CaseInsensitive) &&
           name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) && name != QString::fromLatin1(BackgroundList);
  };
  // The background name is left out because the constructor already added it. Every other entry
  // starts unread, and the last one becomes current.
  for (const QString& name : PlainFileNames(FContentDir, playlist)) AppendEntry({name, std::nullopt});
  FCurrentList = int(FPlayLists.size() - 1);
}

TPlayListObj& TPlayListMan::Entry(int index) const {
  TListEntry& entry = FPlayLists[index];
  // A list is read only once. A missing or unreadable file gives an empty record, which then stays
  // cached.
  if (entry.list) return *entry.list;
  const QString file = ListFile(entry.name);
  auto record = file.isEmpty() ? std::nullopt : LoadListFile<TPlayListObj>(file, QStringLiteral("GetAllPlayLists"));
  entry.list = record ? std::move(*record) : TPlayListObj();
  return *entry.list;
}

bool TPlayListMan::CanReload(const QString& name) const {
  // The background list is never reloaded, and neither is a name with no entry or a name whose
  // file is gone.
  if (name == QString::fromLatin1(BackgroundList) || IndexOf(name) < 0) return false;
  const QString file = ListFile(name);
  return !file.isEmpty() && QFileInfo::exists(file);
}

void TPlayListMan::Reload(const QString& name) {
  const int index = IndexOf(name);
  if (index < 0) return;
  auto record = LoadListFile<TPlayListObj>(ListFile(name), QStringLiteral("Reload"));
  // The entry keeps its name and position, so the index stays valid.
  FPlayLists[index] = {FPlayLists[index].name, record ? std::move(*record) : TPlayListObj()};
}

bool TPlayListMan::SaveCurrentList(bool AFirst) {
  const bool ok = SaveListFile(ListFile(FPlayLists[FCurrentList].name), Current());
  // SaveLegacyList is evaluated first in the &&, so it runs even when saving the current list
  // failed.
  return AFirst ? ok : SaveLegacyList() && ok;
}

bool TPlayListMan::SaveLegacyList() {
  if (FPlayListLegacy.FMedia.isEmpty()) return true;
  const TDisplay screen = Screen();
  const QString sync = QStringLiteral("?sync=%1&sync0=%2").arg(screen.MultiSync).arg(screen.MultiInit);
  TPlayListMedium& first = FPlayListLegacy.FMedia[0];
  // Any old query is cut off before the sync query is added, so repeated saves do not pile up
  // queries. For example, MultiSync 1 and MultiInit 0 give "page.htm?sync=1&sync0=0".
  first.FUri = withoutQuery(first.FUri) + sync;
  first.FLocal = withoutQuery(first.FLocal) + sync;
  return SaveListFile(FPlayListLegacyFile, FPlayListLegacy);
}

void TPlayListMan::SafePlayListMultiFiles() {
  if (!FScreen) return;
  // Old cell lists are removed first, so a screen of one cell keeps none. On a wall, each cell
  // list is written again afterwards.
  RemoveWallCellLists(FContentDir, QStringLiteral("playlist"));
  const TDisplay screen = Screen();
  if (screen.MultiHor == 1 && screen.MultiVer == 1) return;
  for (int r = 1; r <= screen.MultiVer; ++r) {
    for (int c = 1; c <= screen.MultiHor; ++c) {
      TPlayListObj cell = FPlayListLegacy;
      if (!cell.FMedia.isEmpty()) {
        // Column 2, row 3 appends "&multi=23" to the legacy query and is saved as
        // "playlist_2_3.json".
        const QString multi = QStringLiteral("&multi=%1%2").arg(c).arg(r);
        cell.FMedia[0].FUri += multi;
        cell.FMedia[0].FLocal += multi;
      }
      SaveListFile(ListFile(QStringLiteral("playlist_%1_%2.json").arg(c).arg(r)), cell);
    }
  }
}

void TPlayListMan::AddNewMediumEx(const TPlayListMedium& AMedium) {
  TPlayListMedium stored = AMedium;
  // The list stores the address form, while files are registered under the medium's own local
  // paths.
  stored.FUri = AddressForm(AMedium.FUri);
  Entry(FCurrentList).FMedia.append(stored);
  SaveCurrentList(false);
  RegisterMediumFiles(AMedium);
}

void TPlayListMan::RegisterMediumFiles(const TPlayListMedium& AMedium) {
  // FLocal may hold several paths separated by ';', and each one is registered; an FMupd of 1 is
  // passed as the second flag.
  if (FFiles && AMedium.FMimetype != pauseType)
    for (const QString& file : AMedium.FLocal.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      FFiles->SetNew(file, AMedium.FMupd == 1);
}

int TPlayListMan::SaveMediumEx(const TPlayListMedium& AMedium, int) {
  TPlayListMedium stored = AMedium;
  stored.FUri = AddressForm(AMedium.FUri);
  auto& media = Entry(FCurrentList).FMedia;
  // The medium replaces the first one, or is appended to an empty list. Unlike AddNewMediumEx, no
  // files are registered, and the result is always 0.
  if (media.isEmpty())
    media.append(stored);
  else
    media[0] = stored;
  SaveCurrentList(false);
  return 0;
}

void TPlayListMan::ClearPlayListEx() {
  Entry(FCurrentList).FMedia.clear();
  SaveCurrentList(false);
}

QStringList TPlayListMan::GetMediaNames() const {
  QStringList names;
  for (const TPlayListMedium& m : Current().FMedia) names.append(m.FName);
  return names;
}

QString TPlayListMan::GenerateMediaName(const QString& APrefix) const {
  const QStringList used = GetMediaNames();
  for (int n = 1;; ++n) {
    // "Bild" gives "Bild~001", or "Bild~002" when that name is taken.
    const QString name = APrefix + QStringLiteral("~%1").arg(n, 3, 10, QLatin1Char('0'));
    if (!used.contains(name)) return name;
  }
}

bool TPlayListMan::PlayListIsEmpty(const QString& AName) const {
  const int index = IndexOf(AName);
  // Both an unknown name and the background list report not empty.
  if (index <= 0) return false;
  const auto& media = Entry(index).FMedia;
  return media.isEmpty() || media[0].FMimetype == pauseType;
}

bool TPlayListMan::FolderInUse(const QString& folder, int exceptList, const QString& exceptPage) const {
  if (folder.isEmpty()) return false;
  QSet<QString> inner, pages;
  for (int i = 0; i < FPlayLists.size(); ++i) {
    if (i == exceptList) continue;
    const TPlayListObj& list = Entry(int(i));
    for (const TPlayListMedium& medium : list.FMedia) {
      if (FirstPathPart(medium.FLocal) == folder) return true;
      // The background list's media count only by their own first path part, never as a container.
      // The inner folders of every other container's pages, except exceptPage, are gathered across
      // all lists and checked at the end.
      TContainerField* container = i == 0 ? nullptr : ContainerField(list.FContent);
      if (container && medium.FLocal != exceptPage) container->CollectInnerFolders(MediaFolderBeside(FContentDir), medium, inner, pages);
    }
  }
  return inner.contains(folder);
}

TProjectFolders TPlayListMan::Folders() const { return {MediaFolderBeside(FContentDir), FFiles, this}; }

void TPlayListMan::RemovePlayList(const QString& AListName) {
  const int index = IndexOf(AListName);
  if (index <= 0) return;
  const TPlayListObj& list = Entry(index);
  if (TContainerField* container = ContainerField(list.FContent); container && !list.FMedia.isEmpty())
    container->DeleteAllFrames(Folders(), list.FMedia[0]);
  const QString folder = list.FMedia.isEmpty() ? QString() : FirstPathPart(list.FMedia[0].FLocal);
  if (FFiles)
    for (const TPlayListMedium& m : list.FMedia)
      for (const QString& file : m.Files()) FFiles->SetDeleted(file, true);
  // The media folder is deleted only when no other list still uses it.
  if (IsPlainName(folder) && !FolderInUse(folder, index)) DeleteFolder(PathInside(MediaFolderBeside(FContentDir), folder));
  // The file path is taken before removeAt drops the entry, and the index is rebuilt because later
  // positions move down by one.
  const QString file = ListFile(FPlayLists[index].name);
  FPlayLists.removeAt(index);
  IndexEntries();
  RemoveListFile(file);
  if (FCurrentList >= FPlayLists.size()) FCurrentList = int(FPlayLists.size() - 1);
}

int TPlayListMan::GetMailFiles(QStringList& AMupdList, bool AGetAll) {
  for (qsizetype i = 0; i < FPlayLists.size(); ++i) {
    const TPlayListObj& list = Entry(int(i));
    // The background list is passed with an unknown type rather than its stored content type.
    const TQVMediaType type = i == 0 ? TQVMediaType::qvmtUnknown : list.FContent;
    for (const TPlayListMedium& m : list.FMedia) {
      if (TContainerField* container = ContainerField(type)) {
        AMupdList += container->MailFiles(MediaFolderBeside(FContentDir), m, AGetAll);
      } else if (m.FMupd == 1 && AGetAll) {
        AMupdList += m.FAppended.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!m.FContext.isEmpty()) AMupdList += m.FContext.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        AMupdList.append(m.FLocal);
      } else if (m.FMupd == 1) {
        // Without AGetAll, a type whose mail files live in its context lists those context files
        // instead of the local file.
        if (!MailFilesInContext(type))
          AMupdList.append(m.FLocal);
        else if (!m.FContext.isEmpty())
          AMupdList += m.FContext.split(QLatin1Char(';'), Qt::SkipEmptyParts);
      }
    }
  }
  return AMupdList.isEmpty() ? -1 : 0;
}

void TPlayListMan::SaveAllToFile() {
  // A list not read since it was named is as its file has it.
  for (const TListEntry& entry : std::as_const(FPlayLists))
    if (entry.list) SaveListFile(ListFile(entry.name), *entry.list);
  SaveLegacyList();
  // The cell lists are copies of the legacy list, so they are written after SaveLegacyList has put
  // in the current sync query.
  SafePlayListMultiFiles();
}

void TPlayListMan::UpdateHeader(const THeaderObj& AHeader) {
  // Every list is read from disk for this, and nothing is saved here.
  for (int i = 0; i < FPlayLists.size(); ++i) Entry(i).AssignHeader(AHeader);
  FPlayListLegacy.AssignHeader(AHeader);
}
