/*
 * Times one round trip of a generated frame list through TMyJSON: each iteration saves the whole
 * TBenchList to a temporary file and loads it back into a new one. The record types tell the
 * helper their fields through JsonFields.
 */
#include "common/JsonHelper.h"
#include "platform/ScriptedPrompts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A frame-list sized record: 1,000 nested elements with the kinds of fields
// a frame carries.
namespace {

struct TBenchFrame {
  static constexpr const char* TypeName = "TBenchFrame";
  QString FName;
  double FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  int FZ_index = 0;
  QString FColor = QStringLiteral("0xFFFFFF");
  bool FVisible = true;

  // Calls f once per field with its JSON key and member; Self may be const or not, so one list of
  // keys serves both directions.
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FLeft", s.FLeft);
    f("FTop", s.FTop);
    f("FWidth", s.FWidth);
    f("FHeight", s.FHeight);
    f("FZ_index", s.FZ_index);
    f("FColor", s.FColor);
    f("FVisible", s.FVisible);
  }
};

struct TBenchList {
  static constexpr const char* TypeName = "TBenchList";
  QString FProject = QStringLiteral("Schaufenster Süd");
  QList<TBenchFrame> FFrames;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FProject", s.FProject);
    f("FFrames", s.FFrames);
  }
};

void SaveAndLoad(benchmark::State& state) {
  ScriptedPrompts scripted;
  installPrompts(&scripted);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("_framelist.json"));
  TBenchList list;
  // For i = 7 the frame gets the name "Frame007", left 0.007 and z-index 7, and it is not visible
  // because 7 is odd.
  for (int i = 0; i < state.range(0); ++i)
    list.FFrames.append({QStringLiteral("Frame%1").arg(i, 3, 10, QLatin1Char('0')), i / 1000.0, 0.25, 1.0 / 3,
                         0.5, i, QStringLiteral("0x1A2B3C"), i % 2 == 0});
  for (auto _ : state) {
    TMyJSON::SaveObject(path, list, jskFile, true);
    auto back = TMyJSON::LoadObject<TBenchList>(path, QStringLiteral("bench"), jskFile);
    benchmark::DoNotOptimize(back);
  }
  // One item per iteration is one whole list saved and loaded, so records/s counts round trips per
  // second.
  state.SetItemsProcessed(state.iterations());
  state.counters["records/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SaveAndLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
