#include "BenchProject.h"

#include "common/TextFile.h"
#include "common/TimeStamps.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "model/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

BigProject& project() {
  static BigProject p;
  return p;
}

void MoveOneFrame(benchmark::State& state) {
  project();
  TFrameListMan& frames = Doc().Frames();
  int step = 0;
  for (auto _ : state) {
    frames.MoveFrame(1 + step % project().Frames, 1 + (step * 7) % project().Frames);
    ++step;
  }
  state.counters["frames"] = frames.FrameCount();
}
BENCHMARK(MoveOneFrame)->Unit(benchmark::kMillisecond);

// Every opening renews the headers' date, so each one runs a second later
// than the one before and really rewrites every list.
void openRepeatedly(benchmark::State& state) {
  QDateTime now = QDateTime::currentDateTime();
  SetClock([&now] { return now; });
  for (auto _ : state) {
    now = now.addSecs(1);
    TestProject().Load(Doc().ContentDir(), true);
  }
  SetClock({});
}

void OpenProject(benchmark::State& state) {
  project();
  openRepeatedly(state);
  state.counters["playlists"] = Doc().PlayLists().GetPlayListCount();
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond);

// Another program's data waiting to be written: a writer of its own keeps
// about 1.5 GB unwritten in a temporary folder of its own (never synced,
// removed at the end) while the project opens. A sync of the whole file
// system would wait for all of it; the opening waits only for its own files.
class TBusyDisk {
 public:
  TBusyDisk() {
    FWriter = std::thread([this] {
      QFile file(FFolder.filePath(QStringLiteral("fremd.bin")));
      if (!file.open(QIODevice::WriteOnly)) return;
      const QByteArray block(4 << 20, 'x');
      while (!FStop) {
        if (file.size() > (qint64(1536) << 20)) file.seek(0);
        file.write(block);
      }
    });
    // The dirty data is there before the first opening.
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  ~TBusyDisk() {
    FStop = true;
    FWriter.join();
  }

 private:
  QTemporaryDir FFolder;
  std::atomic<bool> FStop{false};
  std::thread FWriter;
};

void OpenProjectWhileAnotherProgramWrites(benchmark::State& state) {
  project();
  const TBusyDisk busy;
  openRepeatedly(state);
  state.counters["dirty_MB"] = ProcMegabytes("/proc/meminfo", "Dirty:");
}
BENCHMARK(OpenProjectWhileAnotherProgramWrites)->Unit(benchmark::kMillisecond);

// The history of the big project: a step looks over every field folder.
TUndoHistory& historyOfProject() {
  static TUndoHistory history;
  if (!history.Active()) history.Begin(project().dir.filePath(QStringLiteral("P")));
  return history;
}

// A frame moved as one user action: the history compares the project
// before and after the move and keeps the replaced list.
void MoveOneFrameAsStep(benchmark::State& state) {
  project();
  TUndoHistory& history = historyOfProject();
  TFrameListMan& frames = Doc().Frames();
  int step = 0;
  for (auto _ : state) {
    history.ActionBegin();
    frames.MoveFrame(1 + step % project().Frames, 1 + (step * 7) % project().Frames);
    history.ActionEnd(QStringLiteral("Reihenfolge ändern"));
    ++step;
  }
}
BENCHMARK(MoveOneFrameAsStep)->Unit(benchmark::kMillisecond);

// Undo and redo of such a step as the desktop makes them: the lists the
// step put back are read anew after each.
void UndoAndRedoAStep(benchmark::State& state) {
  project();
  TUndoHistory& history = historyOfProject();
  history.ActionBegin();
  Doc().Frames().MoveFrame(1, 2);
  history.ActionEnd(QStringLiteral("Reihenfolge ändern"));
  for (auto _ : state) {
    history.Undo();
    TestProject().ReloadListsAmong(history.LastPaths());
    history.Redo();
    TestProject().ReloadListsAmong(history.LastPaths());
  }
}
BENCHMARK(UndoAndRedoAStep)->Unit(benchmark::kMillisecond);

// What each of them cost before: every list read anew.
void ReloadAllLists(benchmark::State& state) {
  project();
  for (auto _ : state) TestProject().Reload();
}
BENCHMARK(ReloadAllLists)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
