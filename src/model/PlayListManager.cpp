#include "model/PlayListManager.h"

#include <QDir>
#include <QFileInfo>

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TimeStamps.h"
#include "fields/common/FieldType.h"
#include "fields/common/MimeTypes.h"
#include "model/DisplayObjectExport.h"
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "platform/UserPrompts.h"
#include "player/ZuvoPlayer.h"
#include "projects/ObjectArchive.h"
#include "projects/ObjectIds.h"

namespace {

const QString pauseType = QStringLiteral("kest/PauseObject");

QString fileNamePart(const QString& name) {
  const QString path = SlashPath(name);
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString withoutQuery(const QString& text) {
  return text.left(text.indexOf(QLatin1Char('?')) < 0 ? text.size() : text.indexOf(QLatin1Char('?')));
}

TDisplay currentScreen() {
  const TFrameListMan* frames = appContext().FrameListMan;
  return frames ? frames->ScreenDim() : TDisplay();
}

}  // namespace

TPlayListMan::TPlayListMan(const QString& contentDir)
    : FPlayListLegacyFile(contentDir + QStringLiteral("playlist.json")), FContentDir(contentDir) {
  _AddNewPlayListEx(TQVMediaType::qvmtSingleDoc, true);
  if (!QFileInfo::exists(FPlayListLegacyFile)) {
    QString target = FPlayListLegacyFile;
    ShellCopy(FContentDir + QString::fromLatin1(BackgroundList), target);
  }
  if (auto legacy = LoadListFile<TPlayListObj>(FPlayListLegacyFile, QStringLiteral("TPlayListMan.Create")))
    FPlayListLegacy = std::move(*legacy);
  else
    FPlayListLegacy = FPlayLists[0].second;
  SafePlayListMultiFiles();
  GetAllPlayLists();
}

QString TPlayListMan::MediaDir() const { return QDir::cleanPath(FContentDir + QStringLiteral("../media")) + '/'; }

QString TPlayListMan::AddressForm(const QString& uri) {
  QString encoded = UrlEncodeAnsi(SlashPath(uri));
  const qsizetype query = encoded.indexOf(QLatin1Char('?'));
  const QString path = encoded.left(query < 0 ? encoded.size() : query);
  return QString(path).replace(QLatin1Char('#'), QStringLiteral("%23")) + encoded.mid(path.size());
}

// Canvases look every frame's playlist up on every redraw. The index keeps
// where each name was last found; a hit is checked against the list, and
// anything else is searched for and remembered.
int TPlayListMan::IndexOf(const QString& name) const {
  const QString wanted = fileNamePart(name);
  const QString key = wanted.toLower();
  if (const auto hit = FIndexByName.constFind(key); hit != FIndexByName.constEnd()) {
    const int i = *hit;
    if (i < FPlayLists.size() && FPlayLists[i].first.compare(wanted, Qt::CaseInsensitive) == 0) return i;
  }
  for (qsizetype i = 0; i < FPlayLists.size(); ++i) {
    if (FPlayLists[i].first.compare(wanted, Qt::CaseInsensitive) == 0) {
      FIndexByName.insert(key, int(i));
      return int(i);
    }
  }
  return -1;
}

void TPlayListMan::SetCurrentList(int value) {
  if (value >= 0 && value < FPlayLists.size()) FCurrentList = value;
}

int TPlayListMan::SetCurrentListByName(const QString& AName) {
  const int index = IndexOf(AName);
  if (index >= 0) FCurrentList = index;
  return index;
}

bool TPlayListMan::SetCurrentListByFrameIndex(int AFrameIdx, TOrigin AOrigin) {
  if (TContainerEditor* editor = ContainerEditor(AOrigin)) {
    editor->SetFramePlaylist(AFrameIdx);
    return true;
  }
  const TFrameListMan* frames = appContext().FrameListMan;
  const TEventListMan* events = appContext().EventListMan;
  if (AOrigin != oriBasic || !frames || !events) return false;
  return SetCurrentListByName(events->GetPlayListNameByFrameName(frames->GetFrameNameEx(AFrameIdx, oriBasic))) >= 0;
}

QString TPlayListMan::CurrentListName() const { return FPlayLists[FCurrentList].first; }

QString TPlayListMan::GetPlayListName(int AListIdx) const {
  if (AListIdx < 0 || AListIdx >= FPlayLists.size()) return QString();
  return FContentDir + FPlayLists[AListIdx].first;
}

TQVMediaType TPlayListMan::GetQVMediaTypeEx(int AFrameIndex, TOrigin AOrigin) {
  if (TContainerEditor* editor = ContainerEditor(AOrigin)) return editor->GetQVMediaType(AFrameIndex);
  if (AOrigin != oriBasic) return TQVMediaType::qvmtSingleDoc;
  if (AFrameIndex == 0) return TQVMediaType::qvmtUnknown;
  return Current().FContent;
}

int TPlayListMan::FindFirstmediumEx(TOrigin AOrigin, TPlayListMedium& AMedium, int AIdx) {
  FMediaPtr = -1;
  return FindNextmediumEx(AOrigin, AMedium, AIdx);
}

int TPlayListMan::FindNextmediumEx(TOrigin AOrigin, TPlayListMedium& AMedium, int AIdx) {
  if (TContainerEditor* editor = ContainerEditor(AOrigin)) return editor->FindNextmedium(AMedium, AIdx);
  if (AOrigin != oriBasic) return -1;
  ++FMediaPtr;
  const auto& media = Current().FMedia;
  if (FMediaPtr >= media.size()) return -1;
  AMedium = media[FMediaPtr];
  AMedium.FUri = UrlDecodeAnsi(AMedium.FUri);
  return 0;
}

QString TPlayListMan::GetFirstMediumByFrameIndexEx(TOrigin AOrigin, int AFrameIdx) {
  if (TContainerEditor* editor = ContainerEditor(AOrigin)) return editor->GetFirstFrameMedium(AFrameIdx);
  const TFrameListMan* frames = appContext().FrameListMan;
  const TEventListMan* events = appContext().EventListMan;
  if (AOrigin != oriBasic || !frames || !events) return QString();
  const int index = IndexOf(events->GetPlayListNameByFrameName(frames->GetFrameNameEx(AFrameIdx, oriBasic)));
  if (index < 0 || FPlayLists[index].second.FMedia.isEmpty()) return QString();
  return FPlayLists[index].second.FMedia[0].FLocal;
}

int TPlayListMan::AddNewPlayList(TOrigin AOrigin, TQVMediaType AQVMediaType) {
  if (AOrigin == oriCompo) {
    if (TContainerEditor* editor = ContainerEditor(AOrigin)) editor->SetMediumType(AQVMediaType);
    return -1;
  }
  if (AOrigin != oriBasic) return -1;
  return _AddNewPlayListEx(AQVMediaType, false);
}

int TPlayListMan::_AddNewPlayListEx(TQVMediaType AQVMediaType, bool ABackground) {
  QString name;
  TPlayListObj record;
  record.FContent = AQVMediaType;
  bool fresh = true;
  if (ABackground) {
    name = QString::fromLatin1(BackgroundList);
    if (auto stored =
            LoadListFile<TPlayListObj>(FContentDir + name, QStringLiteral("TPlayListMan._AddNewPlayListEx"))) {
      record = std::move(*stored);
      fresh = false;
    } else {
      TPlayListMedium background;
      background.FName = QStringLiteral("Hintergrund");
      background.FLocal = TZuvoBase::WriteNewZuvoBase();
      background.FUri = background.FLocal;
      background.FMimetype = MimeTypeOf(background.FLocal);
      record.FMedia.append(background);
      if (TFileListMan* files = appContext().FileListMan) files->SetNew(background.FLocal, false);
    }
  } else {
    for (int n = 1;; ++n) {
      name = QStringLiteral("_playlist%1.json").arg(n, 3, 10, QLatin1Char('0'));
      if (!QFileInfo::exists(FContentDir + name) && IndexOf(name) < 0) break;
    }
  }
  FPlayLists.append({name, std::move(record)});
  FCurrentList = int(FPlayLists.size() - 1);
  if (fresh) SaveCurrentList(true);
  return FCurrentList;
}

void TPlayListMan::GetAllPlayLists() {
  const QDir content(FContentDir);
  for (const QString& name : content.entryList({QStringLiteral("_playlist*.json")}, QDir::Files, QDir::Name)) {
    if (name == QString::fromLatin1(BackgroundList)) continue;
    auto record = LoadListFile<TPlayListObj>(FContentDir + name, QStringLiteral("GetAllPlayLists"));
    FPlayLists.append({name, record ? std::move(*record) : TPlayListObj()});
  }
  FCurrentList = int(FPlayLists.size() - 1);
}

bool TPlayListMan::SaveCurrentList(bool AFirst) {
  const bool ok = SaveListFile(FContentDir + FPlayLists[FCurrentList].first, Current());
  return AFirst ? ok : SaveLegacyList() && ok;
}

bool TPlayListMan::SaveLegacyList() {
  if (FPlayListLegacy.FMedia.isEmpty()) return true;
  const TDisplay screen = currentScreen();
  const QString sync = QStringLiteral("?sync=%1&sync0=%2").arg(screen.MultiSync).arg(screen.MultiInit);
  TPlayListMedium& first = FPlayListLegacy.FMedia[0];
  first.FUri = withoutQuery(first.FUri) + sync;
  first.FLocal = withoutQuery(first.FLocal) + sync;
  return SaveListFile(FPlayListLegacyFile, FPlayListLegacy);
}

void TPlayListMan::SafePlayListMultiFiles() {
  if (!appContext().FrameListMan) return;
  const QDir content(FContentDir);
  for (const QString& old : content.entryList({QStringLiteral("playlist_?_?.json")}, QDir::Files))
    DeleteFileQuiet(content.filePath(old));
  const TDisplay screen = currentScreen();
  if (screen.MultiHor == 1 && screen.MultiVer == 1) return;
  for (int r = 1; r <= screen.MultiVer; ++r) {
    for (int c = 1; c <= screen.MultiHor; ++c) {
      TPlayListObj cell = FPlayListLegacy;
      if (!cell.FMedia.isEmpty()) {
        const QString multi = QStringLiteral("&multi=%1%2").arg(c).arg(r);
        cell.FMedia[0].FUri += multi;
        cell.FMedia[0].FLocal += multi;
      }
      SaveListFile(FContentDir + QStringLiteral("playlist_%1_%2.json").arg(c).arg(r), cell);
    }
  }
}

void TPlayListMan::AddNewMediumEx(TOrigin AOrigin, const TPlayListMedium& AMedium) {
  if (TContainerEditor* editor = ContainerEditor(AOrigin)) {
    editor->AddNewMedium(AMedium);
  } else if (AOrigin == oriBasic) {
    TPlayListMedium stored = AMedium;
    stored.FUri = AddressForm(AMedium.FUri);
    FPlayLists[FCurrentList].second.FMedia.append(stored);
    SaveCurrentList(false);
  }
  TFileListMan* files = appContext().FileListMan;
  if (files && AMedium.FMimetype != pauseType)
    for (const QString& file : AMedium.FLocal.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      files->SetNew(file, AMedium.FMupd == 1);
}

int TPlayListMan::SaveMediumEx(TOrigin AOrigin, const TPlayListMedium& AMedium, int AFrameIdx) {
  if (TContainerEditor* editor = ContainerEditor(AOrigin)) return editor->SaveMedium(AMedium, AFrameIdx);
  if (AOrigin != oriBasic) return -1;
  TPlayListMedium stored = AMedium;
  stored.FUri = AddressForm(AMedium.FUri);
  auto& media = FPlayLists[FCurrentList].second.FMedia;
  if (media.isEmpty())
    media.append(stored);
  else
    media[0] = stored;
  SaveCurrentList(false);
  return 0;
}

void TPlayListMan::ClearPlayListEx(TOrigin AOrigin) {
  if (AOrigin != oriBasic) return;
  FPlayLists[FCurrentList].second.FMedia.clear();
  SaveCurrentList(false);
}

QStringList TPlayListMan::GetMediaNames() const {
  QStringList names;
  for (const TPlayListMedium& m : Current().FMedia) names.append(m.FName);
  return names;
}

QString TPlayListMan::GenerateMediaName(TOrigin, const QString& APrefix) const {
  const QStringList used = GetMediaNames();
  for (int n = 1;; ++n) {
    const QString name = APrefix + QStringLiteral("~%1").arg(n, 3, 10, QLatin1Char('0'));
    if (!used.contains(name)) return name;
  }
}

bool TPlayListMan::PlayListIsEmpty(const QString& AName) const {
  const int index = IndexOf(AName);
  if (index <= 0) return false;
  const auto& media = FPlayLists[index].second.FMedia;
  return media.isEmpty() || media[0].FMimetype == pauseType;
}

QString TPlayListMan::CopyPlayList(TOrigin AOrigin, int AFrameIdx, const QString& NewFrameName) {
  const TQVMediaType type = Current().FContent;
  TPlayListMedium medium;
  const bool hasMedium = FindFirstmediumEx(oriBasic, medium, 0) == 0;
  const QString folder = FirstPathPart(GetFirstMediumByFrameIndexEx(AOrigin, AFrameIdx));
  TIdChange change;
  if (IsPlainName(folder) && QFileInfo(PathInside(MediaDir(), folder)).isDir() &&
      CopyObjectFolder(folder, hasMedium ? type : TQVMediaType::qvmtUnknown, medium, change).isEmpty())
    return QString();

  _AddNewPlayListEx(type, false);
  if (hasMedium) {
    medium.FName = GenerateMediaName(oriBasic, NewFrameName);
    for (QString* text : {&medium.FUri, &medium.FLocal, &medium.FAppended, &medium.FContext})
      *text = change.Apply(*text);
    AddNewMediumEx(oriBasic, medium);
  }
  return CurrentListName();
}

bool TPlayListMan::FolderInUse(const QString& folder, int exceptList, const QString& exceptPage) const {
  if (folder.isEmpty()) return false;
  QSet<QString> inner, pages;
  for (int i = 0; i < FPlayLists.size(); ++i) {
    if (i == exceptList) continue;
    const TPlayListObj& list = FPlayLists[i].second;
    for (const TPlayListMedium& medium : list.FMedia) {
      if (FirstPathPart(medium.FLocal) == folder) return true;
      TContainerField* container = i == 0 ? nullptr : ContainerField(list.FContent);
      if (container && medium.FLocal != exceptPage) container->CollectInnerFolders(medium, inner, pages);
    }
  }
  return inner.contains(folder);
}

QString TPlayListMan::CopyObjectFolder(const QString& folder, TQVMediaType type, const TPlayListMedium& medium,
                                       TIdChange& change) {
  const QString copy = CopyFieldFolder(folder, change);
  if (copy.isEmpty()) return QString();
  if (TContainerField* container = ContainerField(type)) {
    // A copy that would share an object with the original is no copy: when
    // one inner object cannot be copied, nothing of the copy stays.
    QList<TIdChange> inner;
    if (!container->DuplicateAllFrames(medium, inner)) {
      DeleteFolder(PathInside(MediaDir(), copy));
      return QString();
    }
    for (const TIdChange& element : std::as_const(inner)) {
      ReplaceIdInPages(PathInside(MediaDir(), copy), element);
      change.Include(element);
    }
  }
  RegisterFolderFilesNew(MediaDir(), copy);
  return copy;
}

// A copy of a field folder under a new id, its files and pages re-keyed;
// empty, with nothing left behind, when a step failed.
QString TPlayListMan::CopyFieldFolder(const QString& folder, TIdChange& change) {
  const QString oldId = FolderId(folder);
  const QString stem = folder.left(folder.size() - oldId.size());
  QString newId, newFolder;
  // Ids never repeat and never name a folder that is already there.
  do {
    newId = NewTimeId();
    newFolder = stem + newId;
  } while (QFileInfo::exists(MediaDir() + newFolder) || QFileInfo(MediaDir() + newFolder).isSymLink());
  // The new name is made from a stored one: both become paths the one way.
  const QString source = PathInside(MediaDir(), folder);
  const QString target = PathInside(MediaDir(), newFolder);
  change = IdChangeOf(source, newFolder, newId);
  if (!source.isEmpty() && !target.isEmpty() && CopyFolder(source, target) && RenameFilesId(target, change) &&
      ReplaceIdInPages(target, change))
    return newFolder;
  DeleteFolder(target);
  prompts().message(
      MsgType::Error, QStringLiteral("Duplizieren"),
      QStringLiteral("Der Ordner \"%1\" konnte nicht kopiert werden. Das Objekt wurde nicht dupliziert.").arg(folder));
  return QString();
}

bool TPlayListMan::ExportPlayList(TOrigin AOrigin, int AFrameIdx) {
  const TFrameListMan* frames = appContext().FrameListMan;
  if (!frames) return false;
  TPlayListMedium medium;
  const bool hasMedium = FindFirstmediumEx(oriBasic, medium, AFrameIdx) == 0;
  TFrameListFrame frame;
  frames->GetFrameInfoEx(AOrigin, AFrameIdx, frame);
  return ExportDisplayObject(frames->GetScreenDimEx(AOrigin), frame, Current().FContent, hasMedium ? &medium : nullptr);
}

void TPlayListMan::RemovePlayList(const QString& AListName) {
  const int index = IndexOf(AListName);
  if (index <= 0) return;
  const TPlayListObj& list = FPlayLists[index].second;
  if (TContainerField* container = ContainerField(list.FContent); container && !list.FMedia.isEmpty())
    container->DeleteAllFrames(list.FMedia[0]);
  const QString folder = list.FMedia.isEmpty() ? QString() : FirstPathPart(list.FMedia[0].FLocal);
  if (TFileListMan* files = appContext().FileListMan)
    for (const TPlayListMedium& m : list.FMedia)
      for (const QString& file : m.Files()) files->SetDeleted(file, true);
  if (IsPlainName(folder) && !FolderInUse(folder, index)) DeleteFolder(PathInside(MediaDir(), folder));
  const QString file = FContentDir + FPlayLists[index].first;
  FPlayLists.removeAt(index);
  DeleteFileQuiet(file);
  if (FCurrentList >= FPlayLists.size()) FCurrentList = int(FPlayLists.size() - 1);
}

int TPlayListMan::GetMailFiles(QStringList& AMupdList, bool AGetAll) {
  for (qsizetype i = 0; i < FPlayLists.size(); ++i) {
    const TPlayListObj& list = FPlayLists[i].second;
    const TQVMediaType type = i == 0 ? TQVMediaType::qvmtUnknown : list.FContent;
    for (const TPlayListMedium& m : list.FMedia) {
      if (TContainerField* container = ContainerField(type)) {
        AMupdList += container->MailFiles(m, AGetAll);
      } else if (m.FMupd == 1 && AGetAll) {
        AMupdList += m.FAppended.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!m.FContext.isEmpty()) AMupdList += m.FContext.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        AMupdList.append(m.FLocal);
      } else if (m.FMupd == 1) {
        const TFieldType* described = TFieldTypes::Find(type);
        if (!described || !described->MailFilesInContext)
          AMupdList.append(m.FLocal);
        else if (!m.FContext.isEmpty())
          AMupdList += m.FContext.split(QLatin1Char(';'), Qt::SkipEmptyParts);
      }
    }
  }
  return AMupdList.isEmpty() ? -1 : 0;
}

void TPlayListMan::SaveAllToFile() {
  for (const auto& [name, list] : FPlayLists) SaveListFile(FContentDir + name, list);
  SaveLegacyList();
  SafePlayListMultiFiles();
}

void TPlayListMan::UpdateHeader(const THeaderObj& AHeader) {
  for (auto& [name, list] : FPlayLists) list.AssignHeader(AHeader);
  FPlayListLegacy.AssignHeader(AHeader);
}
