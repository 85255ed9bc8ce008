#pragma once

#include "common/AppContext.h"
#include "platform/ScriptedPrompts.h"
#include "projects/DefListHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The number of frames the list and canvas benchmarks make: 300, or what
// QVN_BENCH_FRAMES says (1000 and 3000 are the large cases).
inline int BenchFrames() {
  const int frames = qEnvironmentVariableIntValue("QVN_BENCH_FRAMES");
  return frames > 0 ? frames : 300;
}

// The peak resident memory of the process so far, in megabytes.
inline double PeakMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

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
