/*
 * Builds and owns the project's four list managers and the screen surface over them, and does the
 * work that spans them: shared headers, reloads after undo or redo, and writing held-back lists
 * before anything is replaced. Members are made in declaration order, so the file list exists
 * before the playlists take a pointer to it, and the surface comes last with references to events,
 * playlists and frames. Reloads assign new managers into the existing objects, so those references
 * and pointers stay valid; only ReloadFileList swaps in a new object and re-attaches it.
 */
#include "model/ProjectDocument.h"

#include <QDir>
#include <QFileInfo>
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "model/ScreenSurface.h"
#include "player/ZuvoPlayer.h"

#include <algorithm>

TProjectDoc::TProjectDoc(const QString& contentDir, int onlUpdate)
    : FWatch(contentDir),
      FContentDir(contentDir),
      FMediaDir(MediaFolderBeside(contentDir)),
      FFiles(std::make_unique<TFileListMan>(contentDir)),
      FEvents(std::make_unique<TEventListMan>(contentDir, onlUpdate)),
      FPlayLists(std::make_unique<TPlayListMan>(contentDir, FFiles.get())),
      FFrames(std::make_unique<TFrameListMan>(contentDir)),
      FScreen(std::make_unique<TScreenSurface>(*this, contentDir, *FEvents, *FPlayLists, *FFrames)) {
  // Loading writes no wall-cell copies; the screen is known only now.
  FEvents->AttachScreen(&FFrames->ScreenDim());
  // The pointer is into FFrames' object, which ReloadLists overwrites by assignment rather than
  // reallocating.
  FPlayLists->AttachScreen(&FFrames->ScreenDim());
  // The hook keeps a raw pointer to the event manager; it stays valid because ReloadLists assigns
  // into the same object, and the destructor clears the hook.
  SetListChangeHook([events = FEvents.get()] { events->StampChange(); });
  // Only now may a change hold lists back: loading writes missing lists and
  // copies them at once.
  FWatch.HoldChanges();
}

// Held lists are written while all managers still exist, and the hook is cleared before its
// captured pointer dangles.
TProjectDoc::~TProjectDoc() {
  WriteHeldLists();
  SetListChangeHook({});
}

// The playlists are detached before the reset so they never hold a pointer to the destroyed file
// list.
void TProjectDoc::ReloadFileList() {
  WriteHeldLists();
  FPlayLists->AttachFiles(nullptr);
  FFiles.reset();
  FFiles = std::make_unique<TFileListMan>(FContentDir);
  FPlayLists->AttachFiles(FFiles.get());
}

// All names are checked before anything is written or read, so an unknown name, as in
// {"framelist.json", "other.json"}, returns false with nothing reloaded.
bool TProjectDoc::ReloadLists(const QStringList& names) {
  const auto frames = [](const QString& name) {
    return name == QStringLiteral("_framelist.json") || name == QStringLiteral("framelist.json");
  };
  const auto events = [](const QString& name) {
    return name == QStringLiteral("_eventlist.json") || name == QStringLiteral("eventlist.json");
  };
  const auto files = [](const QString& name) { return name == QStringLiteral("filelist.json"); };
  const auto playlist = [this](const QString& name) { return FPlayLists->CanReload(name); };
  for (const QString& name : names)
    if (!frames(name) && !events(name) && !files(name) && !playlist(name)) return false;
  WriteHeldLists();
  // Frames come before events because the new event manager is attached to the frames' screen just
  // below.
  if (std::any_of(names.cbegin(), names.cend(), frames)) *FFrames = TFrameListMan(FContentDir);
  if (std::any_of(names.cbegin(), names.cend(), events)) {
    *FEvents = TEventListMan(FContentDir, FEvents->OnlUpdate());
    FEvents->AttachScreen(&FFrames->ScreenDim());
  }
  // In place, like the others: the app context and the playlists point at
  // these objects.
  if (std::any_of(names.cbegin(), names.cend(), files)) *FFiles = TFileListMan(FContentDir);
  for (const QString& name : names)
    if (playlist(name)) FPlayLists->Reload(name);
  return true;
}

// One header, carrying the file list's project id and email, is stamped on every list and each is
// saved.
void TProjectDoc::UpdateAllHeaders(bool opening) {
  THeaderObj header = NewHeader();
  header.FProjid = FFiles->ProjId();
  header.FEmail = FFiles->Email();
  // A project last saved by another build gets the player of this one.
  if (FFiles->Record().FBuild != header.FBuild) TZuvoBase::WriteNewZuvoBase(FContentDir, FMediaDir);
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
  // The change object's scope covers both the new dimensions and the header saves.
  const TListChange change;
  FFrames->SetScreenDim(display);
  UpdateAllHeaders(false);
}

TSurface& TProjectDoc::Screen() { return *FScreen; }

// cleanPath drops the trailing '/', so absolutePath yields the parent: "/p/proj/content/" gives
// "/p/proj".
QString TProjectDoc::ProjectFolder() const { return QFileInfo(QDir::cleanPath(FContentDir)).absolutePath(); }

TProjectFolders TProjectDoc::Folders() const { return FPlayLists->Folders(); }

