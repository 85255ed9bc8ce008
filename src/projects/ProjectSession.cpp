#include "projects/ProjectSession.h"

#include "common/AppContext.h"
#include "common/DefListHelper.h"
#include "config/ConfigManager.h"
#include "projects/ProjectManager.h"

void OpenCurrentProject(TConfig* config, const TProjMan& projects) {
  AppContext& app = appContext();
  const QString project = projects.CurrentProject();
  if (project.isEmpty()) {
    app.ContentDir.clear();
    app.MediaDir.clear();
  } else {
    if (config) config->SetLastProject(project);
    const QString folder = projects.ProjectPath(project) + QLatin1Char('/');
    app.ContentDir = folder + QStringLiteral("content/");
    app.MediaDir = folder + QStringLiteral("media/");
  }
  if (TDefListHelp::AllListsCreated()) TDefListHelp::FreeAllLists();
  if (!project.isEmpty()) TDefListHelp::CreateAllLists();
}
