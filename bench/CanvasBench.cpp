#include "BenchProject.h"
#include "canvas/CanvasAids.h"
#include "canvas/ScreenObject.h"
#include "canvas/SizeControl.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "editor/QVMediaHelper.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/UndoHistory.h"
#include "model/Surface.h"
#include "shell/ObjectList.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The main canvas with 300 text fields (or QVN_BENCH_FRAMES) whose
// thumbnails are cached, with the list of objects beside it that follows
// every redraw, as on the content page.
namespace {

struct BigCanvas : BenchProject {
  QWidget host;
  TLMScreen* screen;
  TObjectList* objects;

  BigCanvas() {
    {
      TWriteBatch batch;
      for (int i = 0; i < BenchFrames(); ++i) {
        TTextfieldLogic field(Doc().Screen());
        field.StartNew();
        field.LoadField(false);
        field.EditText = QStringLiteral("Feld %1").arg(i);
        field.Size = QSize(192, 108);
        field.ChangeTextfieldType();
        field.Save(true);
      }
      batch.Commit();
    }
    host.resize(850, 520);
    screen = new TLMScreen(&host, QStringLiteral("BASICSCREEN"), oriBasic, [] { return &Doc().Screen(); });
    screen->SetMaxSize(QSize(800, 450));
    screen->SetAspectRatio(1920.0 / 1080.0);
    objects = new TObjectList(screen, &host);
    objects->setGeometry(810, 0, 40, 450);
    host.show();
    screen->DrawAllFrames();  // writes the thumbnail caches
    // The user sees the canvas before touching it: its first painting is
    // no part of any step.
    QApplication::processEvents();
  }
};

// Made on first use and gone before the application is: widgets must not
// outlive it.
std::unique_ptr<BigCanvas>& canvasHolder() {
  static std::unique_ptr<BigCanvas> c;
  return c;
}

BigCanvas& canvas() {
  if (!canvasHolder()) canvasHolder() = std::make_unique<BigCanvas>();
  return *canvasHolder();
}

void RedrawCanvas(benchmark::State& state) {
  BigCanvas& c = canvas();
  for (auto _ : state) {
    c.screen->DrawAllFrames();
    QApplication::processEvents();
  }
  state.counters["frames"] = double(c.screen->ScreenFrames().size());
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(RedrawCanvas)->Unit(benchmark::kMillisecond);

// The floor under a redraw: only the looks at each field's files that a
// redraw makes (the record with its stamp, the thumbnail), without reading
// the lists or drawing. Its growth with the frames is the kernel's.
void LookAtEveryFieldsFiles(benchmark::State& state) {
  BigCanvas& c = canvas();
  QStringList folders;
  for (const QString& entry : QDir(Doc().MediaDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    folders << entry + QLatin1Char('/');
  for (auto _ : state) {
    for (const QString& folder : folders) {
      qint64 stamp = -1;
      benchmark::DoNotOptimize(PathInside(Doc().MediaDir(), folder + folder.chopped(1) + QStringLiteral(".htm"), &stamp));
      benchmark::DoNotOptimize(TQVMediaThumbs::ThumbFile(Doc().MediaDir(), folder, &stamp));
    }
  }
  state.counters["frames"] = double(c.screen->ScreenFrames().size());
}
BENCHMARK(LookAtEveryFieldsFiles)->Unit(benchmark::kMillisecond);

void send(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A step of a drag, with the frames meeting each other's edges (1) and
// without (0).
void DragStep(benchmark::State& state) {
  SaveCanvasAids({state.range(0) != 0, false, 40});
  BigCanvas& c = canvas();
  QLabel* frame = c.screen->ScreenFrames().last();
  send(frame, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);  // select
  send(frame, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
  send(frame, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);  // start moving
  int step = 0;
  for (auto _ : state) {
    send(frame, QEvent::MouseMove, QPoint(2 + step % 50, 2 + step % 30), Qt::LeftButton);
    // The step paints what it left to be painted: the outlines that moved
    // and the place beside the pointer.
    QApplication::processEvents();
    ++step;
  }
  send(frame, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
}
BENCHMARK(DragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ctrl+Z and Ctrl+Y of a moved frame as the content page makes them: the
// lists the step put back are read anew, then the whole canvas is drawn
// again (0) or only the frames the step changed (1).
void UndoAndRedoOnTheCanvas(benchmark::State& state) {
  BigCanvas& c = canvas();
  TOpenProject& project = TestProject();
  if (!project.History().Begin(Doc().ProjectFolder())) {
    state.SkipWithError("the file system keeps no links");
    return;
  }
  {
    const TUndoAction action(&Doc(), QStringLiteral("Rahmen verschieben"));
    TFrameListFrame frame;
    Doc().Screen().GetFrameInfo(1, frame);
    frame.FLeft += 0.01;
    Doc().Screen().SetFrameInfo(1, frame);
  }
  for (auto _ : state) {
    for (const bool redo : {false, true}) {
      const std::optional<TScreenChange> change = project.UndoStep(redo);
      if (change && change->Everything) state.counters["everything"] += 1;
      if (!change || change->Everything || state.range(0) == 0)
        c.screen->DrawAllFrames();
      else
        c.screen->RedrawFrames(change->Frames);
      QApplication::processEvents();
    }
  }
  project.History().End();
  state.counters["frames"] = double(c.screen->ScreenFrames().size());
}
BENCHMARK(UndoAndRedoOnTheCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The layout aids the drag reads are the benchmark's own, not the user's.
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  canvasHolder().reset();
  return 0;
}
