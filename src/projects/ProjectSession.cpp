#include "projects/ProjectSession.h"

#include "common/TextFile.h"

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "model/ListFiles.h"
#include "platform/UserPrompts.h"
#include "projects/DefListHelper.h"
#include "projects/PreviewServer.h"
#include "projects/ProjectLock.h"
#include "projects/ProjectManager.h"
#include "projects/UndoHistory.h"

#include <QFileInfo>

bool OpenCurrentProject(TConfig* config, const TProjMan& projects, int lockWaitMs, bool renewHeaders) {
  AppContext& app = appContext();
  ProjectHistory().End();
  PreviewServer().Forget();
  if (TDefListHelp::AllListsCreated()) TDefListHelp::FreeAllLists();
  app.ContentDir.clear();
  app.MediaDir.clear();
  const QString project = projects.CurrentProject();
  if (project.isEmpty()) {
    OpenProjectLock().Release();
    return true;
  }
  QString refusal;
  // The lists and media are written and deleted inside these folders: a
  // link in their place would lead that anywhere.
  for (const char* part : {"content", "media"})
    if (QFileInfo(projects.ProjectPath(project) + QLatin1Char('/') + QLatin1String(part)).isSymLink())
      refusal = QStringLiteral("Im Projekt \"%1\" ist \"%2\" eine Verknüpfung und kein Ordner. Das Projekt wird nicht "
                               "geöffnet.")
                    .arg(project, QLatin1String(part));
  if (!refusal.isEmpty() || !OpenProjectLock().Take(projects.ProjectPath(project), lockWaitMs, &refusal)) {
    prompts().message(MsgType::Error, QStringLiteral("Projekt öffnen"), refusal);
    return false;
  }
  SetListWriteGuard([] { return OpenProjectLock().Confirm(); });
  // A step a crash interrupted is finished before the lists are read.
  TUndoHistory::FinishInterruptedStep(projects.ProjectPath(project));
  if (config) config->SetLastProject(project);
  const QString folder = projects.ProjectPath(project) + QLatin1Char('/');
  app.ContentDir = folder + QStringLiteral("content/");
  app.MediaDir = folder + QStringLiteral("media/");
  // What a crash left half-written is cleared before anything is read. The
  // desktop also looks through every field folder; a command line run
  // leaves that to it (publishing and archives skip such files anyway) and
  // costs what its command does, not a listing of every field.
  RemoveStaleSaveTemporaries(app.ContentDir, false);
  if (renewHeaders) RemoveStaleSaveTemporaries(app.MediaDir, true);
  if (renewHeaders)
    TDefListHelp::CreateAllLists();
  else
    TDefListHelp::ReloadAllLists();
  return true;
}

bool RequireOpenProject() {
  if (appContext().Doc && OpenProjectLock().Held()) return true;
  prompts().message(MsgType::Information, QStringLiteral("Information"),
                    QStringLiteral("Es ist kein Projekt geöffnet. Wählen Sie auf der Seite \"Projekt\" ein Projekt aus."));
  return false;
}

bool UndoProjectStep(bool redo) {
  TUndoHistory& history = ProjectHistory();
  WriteHeldLists();
  QString message;
  const TUndoHistory::Result result = redo ? history.Redo(&message) : history.Undo(&message);
  if (result == TUndoHistory::Result::Nothing) return false;
  if (result != TUndoHistory::Result::Done)
    prompts().message(MsgType::Error, redo ? QStringLiteral("Wiederholen") : QStringLiteral("Rückgängig"), message);
  // A failed step changed nothing; a refused one may have broken off
  // midway, so the lists are read as they stand.
  if (result == TUndoHistory::Result::Failed) return false;
  if (result == TUndoHistory::Result::Done)
    TDefListHelp::ReloadListsAmong(history.LastPaths());
  else
    TDefListHelp::ReloadAllLists();
  return true;
}
