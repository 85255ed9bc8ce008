#include "projects/OpenProject.h"

#include "common/AppContext.h"
#include "common/TextFile.h"
#include "config/ConfigManager.h"
#include "config/LogFile.h"
#include "model/ListFiles.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "platform/UserPrompts.h"
#include "projects/PreviewServer.h"
#include "projects/ProjectManager.h"

#include <QFileInfo>

TOpenProject::TOpenProject() = default;

TOpenProject::~TOpenProject() { Close(); }

bool TOpenProject::Open(TConfig* config, const TProjMan& projects, int lockWaitMs, bool renewHeaders) {
  FHistory.End();
  PreviewServer().Forget();
  Close();
  const QString project = projects.CurrentProject();
  if (project.isEmpty()) {
    FLock.Release();
    return true;
  }
  const QString folder = projects.ProjectPath(project) + QLatin1Char('/');
  QString refusal;
  if (const QString linked = LinkedProjectPart(folder.chopped(1)); !linked.isEmpty())
    refusal = QStringLiteral("Im Projekt \"%1\" ist \"%2\" eine Verknüpfung und kein Ordner. Das Projekt wird nicht "
                             "geöffnet.")
                  .arg(project, linked);
  if (!refusal.isEmpty() || !FLock.Take(folder.chopped(1), lockWaitMs, &refusal)) {
    prompts().message(MsgType::Error, QStringLiteral("Projekt öffnen"), refusal);
    return false;
  }
  // A step a crash interrupted is finished before the lists are read.
  TUndoHistory::FinishInterruptedStep(folder.chopped(1));
  if (config) config->SetLastProject(project);
  // What a crash left half-written is cleared before anything is read. The
  // desktop also looks through every field folder; a command line run
  // leaves that to it (publishing and archives skip such files anyway) and
  // costs what its command does, not a listing of every field.
  RemoveStaleSaveTemporaries(folder + QStringLiteral("content/"), false);
  if (renewHeaders) RemoveStaleSaveTemporaries(folder + QStringLiteral("media/"), true);
  Load(folder + QStringLiteral("content/"), renewHeaders);
  return true;
}

void TOpenProject::Load(const QString& contentDir, bool renewHeaders) {
  // The old document's folder may be what is given: it is read before the
  // document goes.
  const QString folder = contentDir;
  {
    const TUnstampedWrites unstamped;
    Close();
    // The lists are written only while the lock is still this program's.
    SetListWriteGuard([this] { return FLock.Confirm(); });
    const TConfig* config = appContext().Config;
    FDoc = std::make_unique<TProjectDoc>(folder, config ? config->OnlUpdate() : 300);
    FDoc->SetHistory(&FHistory);
  }
  if (!renewHeaders) return;
  // Every list is rewritten: one sync for all of them instead of one each.
  TWriteBatch batch;
  const TUnstampedWrites unstamped;
  FDoc->UpdateAllHeaders(true);
  QString error;
  if (!batch.Commit(&error)) AppendLog(QStringLiteral("Die Listen des Projekts wurden nicht erneuert: ") + error, true);
}

void TOpenProject::Reload() {
  if (FDoc) Load(FDoc->ContentDir(), false);
}

void TOpenProject::ReloadListsAmong(const QStringList& projectPaths) {
  if (!FDoc) return;
  QStringList lists;
  bool alone = true;
  for (const QString& path : projectPaths) {
    if (path.startsWith(QStringLiteral("media/"))) continue;
    const QString name = path.mid(int(qstrlen("content/")));
    if (!path.startsWith(QStringLiteral("content/")) || name.contains(QLatin1Char('/')))
      alone = false;
    else if (name.endsWith(QStringLiteral(".json")))
      lists.append(name);
  }
  if (!alone || !FDoc->ReloadLists(lists)) Reload();
}

void TOpenProject::Close() {
  if (!FDoc) return;
  SetListWriteGuard({});
  FDoc.reset();
}

bool TOpenProject::Require() const {
  if (FDoc && FLock.Held()) return true;
  prompts().message(MsgType::Information, QStringLiteral("Information"),
                    QStringLiteral("Es ist kein Projekt geöffnet. Wählen Sie auf der Seite \"Projekt\" ein Projekt aus."));
  return false;
}

std::optional<TScreenChange> TOpenProject::UndoStep(bool redo) {
  if (!FDoc) return std::nullopt;
  WriteHeldLists();
  const TScreenState before = ScreenStateOf(FDoc->Screen());
  QString message;
  const TUndoHistory::Result result = redo ? FHistory.Redo(&message) : FHistory.Undo(&message);
  if (result == TUndoHistory::Result::Nothing) return std::nullopt;
  if (result != TUndoHistory::Result::Done)
    prompts().message(MsgType::Error, redo ? QStringLiteral("Wiederholen") : QStringLiteral("Rückgängig"), message);
  // A failed step changed nothing; a refused one may have broken off
  // midway, so the lists are read as they stand.
  if (result == TUndoHistory::Result::Failed) return std::nullopt;
  if (result != TUndoHistory::Result::Done) {
    Reload();
    return TScreenChange{true, {}};
  }
  ReloadListsAmong(FHistory.LastPaths());
  return ScreenChangeBetween(before, ScreenStateOf(FDoc->Screen()), FHistory.LastPaths());
}
