#include "model/ProjectDocument.h"

#include <QFileInfo>

#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/common/FieldFolderCopy.h"
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "player/ZuvoPlayer.h"
#include "projects/ObjectIds.h"

TProjectDoc::TProjectDoc(const QString& contentDir, int onlUpdate)
    : FContentDir(contentDir),
      FFiles(std::make_unique<TFileListMan>(contentDir)),
      FEvents(std::make_unique<TEventListMan>(contentDir, onlUpdate)),
      FPlayLists(std::make_unique<TPlayListMan>(contentDir, FFiles.get())),
      FFrames(std::make_unique<TFrameListMan>(contentDir)) {
  // Loading writes no wall-cell copies; the screen is known only now.
  FEvents->AttachScreen(&FFrames->ScreenDim());
  FPlayLists->AttachScreen(&FFrames->ScreenDim());
  SetListChangeHook([events = FEvents.get()] { events->StampChange(); });
  // Only now may a change hold lists back: loading writes missing lists and
  // copies them at once.
  SetChangedListFolder(contentDir);
}

TProjectDoc::~TProjectDoc() {
  WriteHeldLists();
  SetChangedListFolder(QString());
  SetListChangeHook({});
}

void TProjectDoc::ReloadFileList() {
  WriteHeldLists();
  FPlayLists->AttachFiles(nullptr);
  FFiles.reset();
  FFiles = std::make_unique<TFileListMan>(FContentDir);
  FPlayLists->AttachFiles(FFiles.get());
}

void TProjectDoc::UpdateAllHeaders(bool opening) {
  THeaderObj header = NewHeader();
  header.FProjid = FFiles->ProjId();
  header.FEmail = FFiles->Email();
  // A project last saved by another build gets the player of this one.
  if (FFiles->Record().FBuild != header.FBuild) TZuvoBase::WriteNewZuvoBase();
  FFiles->UpdateHeader(header);
  FFiles->SaveToFile();
  FFrames->UpdateHeader(header);
  FFrames->SaveToFile(false);
  FEvents->UpdateHeader(header, opening);
  FEvents->SaveToFile(false);
  FPlayLists->UpdateHeader(header);
  FPlayLists->SaveAllToFile();
}

void TProjectDoc::SetScreenDim(const TDisplay& display) {
  const TListChange change;
  FFrames->SetScreenDim(display);
  UpdateAllHeaders(false);
}

QString TProjectDoc::PlayListNameOf(int frameIdx) const {
  return FEvents->GetPlayListNameByFrameName(FFrames->GetFrameNameEx(frameIdx, oriBasic));
}

TQVMediaType TProjectDoc::MediaTypeOf(int frameIdx, TOrigin origin) const {
  if (TContainerEditor* editor = ContainerEditor(origin)) return editor->GetQVMediaType(frameIdx);
  if (origin != oriBasic) return TQVMediaType::qvmtSingleDoc;
  if (frameIdx == 0) return TQVMediaType::qvmtUnknown;
  const TPlayListObj* list = FPlayLists->ListByName(PlayListNameOf(frameIdx));
  return list ? list->FContent : TQVMediaType::qvmtUnknown;
}

QString TProjectDoc::GetFirstMediumByFrameIndexEx(TOrigin origin, int frameIdx) const {
  if (TContainerEditor* editor = ContainerEditor(origin)) return editor->GetFirstFrameMedium(frameIdx);
  if (origin != oriBasic) return QString();
  const TPlayListObj* list = FPlayLists->ListByName(PlayListNameOf(frameIdx));
  return list && !list->FMedia.isEmpty() ? list->FMedia[0].FLocal : QString();
}

bool TProjectDoc::FrameIsEmptyEx(int frameIdx, TOrigin origin) const {
  if (TContainerEditor* editor = ContainerEditor(origin)) return editor->FrameIsEmpty(frameIdx);
  if (origin != oriBasic) return true;
  return FPlayLists->PlayListIsEmpty(PlayListNameOf(frameIdx));
}

bool TProjectDoc::SetCurrentListByFrameIndex(int frameIdx, TOrigin origin) {
  if (TContainerEditor* editor = ContainerEditor(origin)) {
    editor->SetFramePlaylist(frameIdx);
    return true;
  }
  if (origin != oriBasic) return false;
  return FPlayLists->SetCurrentListByName(PlayListNameOf(frameIdx)) >= 0;
}

void TProjectDoc::AddNewPlayListEvent(TOrigin origin, const QString& frameName) {
  FEvents->AddNewPlayListEvent(origin, frameName, FPlayLists->CurrentListName());
}

void TProjectDoc::RemoveFrame(int frameIdx, TOrigin origin) {
  const TListChange change;
  const QString name = FFrames->RemoveFrame(frameIdx, origin);
  if (name.isEmpty()) return;
  const QString playList = FEvents->RemoveEventAndGetPlayListName(name);
  if (!playList.isEmpty()) FPlayLists->RemovePlayList(playList);
}

QString TProjectDoc::DuplicateFrame(int frameIdx, TOrigin origin) {
  if (TContainerEditor* editor = ContainerEditor(origin)) return editor->DuplicateFrame(frameIdx - 1);
  if (origin != oriBasic || frameIdx < 1 || frameIdx >= FFrames->FrameCount()) return QString();
  const TListChange change;
  const TFrameListFrame copy = FFrames->CopyOfFrame(frameIdx);
  // The field is copied first: a copy that fails leaves no frame behind.
  // A frame without a playlist of its own has no field to copy.
  if (FPlayLists->SetCurrentListByName(PlayListNameOf(frameIdx)) < 0) return QString();
  if (CopyPlayList(frameIdx, copy.FName).isEmpty()) return QString();
  FFrames->AppendFrame(copy);
  AddNewPlayListEvent(oriBasic, copy.FName);
  return copy.FName;
}

// A new playlist, made current, with a copy of the current list's medium
// and of its field folder.
QString TProjectDoc::CopyPlayList(int frameIdx, const QString& newFrameName) {
  const TQVMediaType type = FPlayLists->Current().FContent;
  TPlayListMedium medium;
  const bool hasMedium = FPlayLists->FindFirstmediumEx(oriBasic, medium, 0) == 0;
  const QString folder = FirstPathPart(GetFirstMediumByFrameIndexEx(oriBasic, frameIdx));
  TIdChange change;
  const QString mediaDir = MediaFolderBeside(FContentDir);
  if (IsPlainName(folder) && QFileInfo(PathInside(mediaDir, folder)).isDir() &&
      CopyObjectFolder(mediaDir, folder, hasMedium ? type : TQVMediaType::qvmtUnknown, medium, change).isEmpty())
    return QString();

  FPlayLists->AddNewPlayList(oriBasic, type);
  if (hasMedium) {
    medium.FName = FPlayLists->GenerateMediaName(oriBasic, newFrameName);
    for (QString* text : {&medium.FUri, &medium.FLocal, &medium.FAppended, &medium.FContext})
      *text = change.Apply(*text);
    FPlayLists->AddNewMediumEx(oriBasic, medium);
  }
  return FPlayLists->CurrentListName();
}

void TProjectDoc::RenameFrameEx(int frameIdx, const QString& name, TOrigin origin) {
  const TListChange change;
  const QString old = origin == oriBasic ? FFrames->GetFrameNameEx(frameIdx, oriBasic) : QString();
  FFrames->RenameFrameEx(frameIdx, name, origin);
  if (!old.isEmpty()) FEvents->RenameFrameInEvent(old, name);
}
