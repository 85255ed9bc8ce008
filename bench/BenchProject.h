#pragma once

#include "common/AppContext.h"
#include "common/DefListHelper.h"
#include "platform/ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>

// An open, empty project in a temporary folder with its list managers, as
// the main window has it; the benchmarks fill it.
struct BenchProject {
  ScriptedPrompts prompts;
  QTemporaryDir dir;

  BenchProject() {
    installPrompts(&prompts);
    AppContext& app = appContext();
    app.ProgramDir = QStringLiteral(QVN_PROGRAM_DIR "/");
    app.ContentDir = dir.filePath(QStringLiteral("P/content/"));
    app.MediaDir = dir.filePath(QStringLiteral("P/media/"));
    QDir().mkpath(app.ContentDir);
    QDir().mkpath(app.MediaDir);
    TDefListHelp::CreateAllLists();
  }
  ~BenchProject() { TDefListHelp::FreeAllLists(); }
};
