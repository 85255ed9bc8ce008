/*
 * Times one redraw of a slideshow's layout preview with 500 slides. The photos are made once, as
 * 1600x1200 JPEG files in a temporary folder, and each pass clears a 320x180 preview and draws
 * every photo onto it with DrawSlideThumb. The photo set is built before the timed loop starts, so
 * writing the files is never measured. main picks the offscreen Qt platform unless one is already
 * set, so the benchmark runs without a display.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "fields/slideshow/SlideThumb.h"

// A slideshow of 500 photos: the layout preview draws every slide each time
// the dialog changes (a slide added, moved or removed, the size typed).
namespace {

struct Photos {
  static constexpr int Count = 500;
  QTemporaryDir dir;
  QStringList files;

  Photos() {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    for (int i = 0; i < Count; ++i) {
      // Each photo gets its own hue, which wraps at 360: for example, i = 52 gives 364 % 360 = 4.
      photo.fill(QColor::fromHsv(i * 7 % 360, 160, 200));
      // The ellipse moves right by one pixel per photo and wraps after 400 photos, so neighbouring
      // JPEGs are never identical.
      QPainter(&photo).drawEllipse(200 + i % 400, 150, 800, 600);
      // Names are padded to three digits, so photo 7 becomes foto007.jpg.
      files.append(dir.filePath(QStringLiteral("foto%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
      photo.save(files.last(), "JPEG", 85);
    }
  }
};

Photos& photos() {
  // A function-local static writes the 500 files on the first call only and keeps them until the
  // program exits.
  static Photos p;
  return p;
}

void LayoutPreviewOf500Photos(benchmark::State& state) {
  const Photos& p = photos();
  QImage preview(320, 180, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Clearing first makes every timed pass start from the same white picture.
    preview.fill(Qt::white);
    // Slides are drawn from the last to the first.
    for (int k = p.Count - 1; k >= 0; --k) DrawSlideThumb(p.files[k], preview, 0.2, 1, true);
  }
  // The counter reports the slides drawn per pass next to the time.
  state.counters["slides"] = p.Count;
}
BENCHMARK(LayoutPreviewOf500Photos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The benchmarks paint with QPainter and load images, so the Qt application must exist before
  // they run.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
