#pragma once

#include "common/AppContext.h"
#include "common/TextFile.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "platform/ScriptedPrompts.h"
#include "projects/OpenProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The number of frames the list and canvas benchmarks make: 300, or what
// QVN_BENCH_FRAMES says (1000 and 3000 are the large cases).
inline int BenchFrames() {
  const int frames = qEnvironmentVariableIntValue("QVN_BENCH_FRAMES");
  return frames > 0 ? frames : 300;
}

// A value in kB of a /proc file ("Dirty:" of /proc/meminfo), in megabytes.
inline double ProcMegabytes(const char* file, const QByteArray& key) {
  QFile status(QString::fromLatin1(file));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// The peak resident memory of the process so far, in megabytes.
inline double PeakMegabytes() { return ProcMegabytes("/proc/self/status", "VmHWM:"); }

// The project the benchmarks work on, as the main window keeps one, and
// its document while it is open.
inline TOpenProject& TestProject() {
  static TOpenProject project;
  return project;
}
inline TProjectDoc& Doc() { return *TestProject().Document(); }

// An open, empty project in a temporary folder with its list managers, as
// the main window has it; the benchmarks fill it.
struct BenchProject {
  ScriptedPrompts prompts;
  QTemporaryDir dir;

  BenchProject() {
    installPrompts(&prompts);
    AppContext& app = appContext();
    app.ProgramDir = QStringLiteral(QVN_PROGRAM_DIR "/");
    for (const char* folder : {"P/content", "P/media"}) QDir().mkpath(dir.filePath(QString::fromLatin1(folder)));
    TestProject().Load(dir.filePath(QStringLiteral("P/content/")), true);
  }
  ~BenchProject() { TestProject().Close(); }
};

// A project of 300 frames (or QVN_BENCH_FRAMES) of text fields, each with
// its playlist and its folder and page, made through the managers.
class BigProject : public BenchProject {
 public:
  const int Frames = BenchFrames();

  BigProject() { MakeFrames(); }

 private:
  // As one batch: the benchmarks measure using the project, not making it.
  void MakeFrames() {
    TProjectDoc& doc = Doc();
    TWriteBatch batch;
    for (int i = 1; i <= Frames; ++i) {
      TPlayListMedium m;
      m.FLocal = QStringLiteral("text%1\\text%1.htm").arg(i);
      m.FUri = m.FLocal;
      m.FMimetype = QStringLiteral("text/html");
      doc.Screen().AddFrameWithField(QSize(192, 108), QPoint(i % 10 * 96, i % 20 * 54), QString(),
                                     TQVMediaType::qvmtTextField, m);
      const QString folder = doc.MediaDir() + QStringLiteral("text%1/").arg(i);
      QDir().mkpath(folder);
      WriteFileAtomic(folder + QStringLiteral("text%1.htm").arg(i), QByteArray(2000, 'x'));
    }
    batch.Commit();
  }
};
