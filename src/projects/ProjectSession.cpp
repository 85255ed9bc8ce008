#include "projects/ProjectSession.h"

#include "common/AppContext.h"
#include "common/DefListHelper.h"
#include "config/ConfigManager.h"
#include "platform/UserPrompts.h"
#include "projects/ProjectLock.h"
#include "projects/ProjectManager.h"

TProjectLock& OpenProjectLock() {
  static TProjectLock lock;
  return lock;
}

bool OpenCurrentProject(TConfig* config, const TProjMan& projects, int lockWaitMs) {
  AppContext& app = appContext();
  if (TDefListHelp::AllListsCreated()) TDefListHelp::FreeAllLists();
  app.ContentDir.clear();
  app.MediaDir.clear();
  const QString project = projects.CurrentProject();
  if (project.isEmpty()) {
    OpenProjectLock().Release();
    return true;
  }
  QString refusal;
  if (!OpenProjectLock().Take(projects.ProjectPath(project), lockWaitMs, &refusal)) {
    prompts().message(MsgType::Error, QStringLiteral("Projekt öffnen"), refusal);
    return false;
  }
  if (config) config->SetLastProject(project);
  const QString folder = projects.ProjectPath(project) + QLatin1Char('/');
  app.ContentDir = folder + QStringLiteral("content/");
  app.MediaDir = folder + QStringLiteral("media/");
  TDefListHelp::CreateAllLists();
  return true;
}
