#include "BenchProject.h"

#include "common/TimeStamps.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"

#include <benchmark/benchmark.h>

// A project of 300 frames, each with its playlist, made through the managers.
namespace {

class BigProject : public BenchProject {
 public:
  static constexpr int Frames = 300;

  BigProject() {
    AppContext& app = appContext();
    for (int i = 1; i <= Frames; ++i) {
      app.PlayListMan->AddNewPlayList(oriBasic, TQVMediaType::qvmtTextField);
      const QString frame = app.FrameListMan->AddNewFrame(oriBasic, QSize(192, 108), QPoint(i % 10 * 96, i % 20 * 54));
      TPlayListMedium m;
      m.FName = frame + QStringLiteral("~001");
      m.FLocal = QStringLiteral("text%1\\text%1.htm").arg(i);
      m.FUri = m.FLocal;
      m.FMimetype = QStringLiteral("text/html");
      app.PlayListMan->AddNewMediumEx(oriBasic, m);
      app.EventListMan->AddNewPlayListEvent(oriBasic, frame);
    }
  }
};

BigProject& project() {
  static BigProject p;
  return p;
}

void MoveOneFrame(benchmark::State& state) {
  project();
  TFrameListMan& frames = *appContext().FrameListMan;
  int step = 0;
  for (auto _ : state) {
    frames.MoveFrame(1 + step % BigProject::Frames, 1 + (step * 7) % BigProject::Frames, oriBasic);
    ++step;
  }
  state.counters["frames"] = frames.FrameCount();
}
BENCHMARK(MoveOneFrame)->Unit(benchmark::kMillisecond);

// Every opening renews the headers' date, so each one runs a second later
// than the one before and really rewrites every list.
void OpenProject(benchmark::State& state) {
  project();
  QDateTime now = QDateTime::currentDateTime();
  SetClock([&now] { return now; });
  for (auto _ : state) {
    now = now.addSecs(1);
    TDefListHelp::FreeAllLists();
    TDefListHelp::CreateAllLists();
  }
  SetClock({});
  state.counters["playlists"] = appContext().PlayListMan->GetPlayListCount();
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
