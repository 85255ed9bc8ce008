#include "BenchProject.h"

#include "fields/text/TextfieldLogic.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <optional>
#include <string>

// The command line on a project of 300 frames (or QVN_BENCH_FRAMES), each
// command a process of its own as a script runs it, beside what it cannot
// go below: starting the program, and replacing the lists it changes.
namespace {

class CliProject : public BenchProject {
 public:
  const int Frames = BenchFrames();
  QString FirstFrame;

  CliProject() {
    MakeTextFields();
    FirstFrame = Doc().Frames().Record().FFields.value(1).FName;
    for (const char* list : {"_framelist.json", "_eventlist.json", "filelist.json"}) {
      QFile file(Doc().ContentDir() + QLatin1String(list));
      if (file.open(QIODevice::ReadOnly)) FLists.insert(file.fileName(), file.readAll());
    }
    TestProject().Close();
  }

  // Made as `text new` makes them, in one change: the command line reads
  // their pages.
  void MakeTextFields() {
    TWriteBatch batch;
    TListChange change;
    for (int i = 1; i <= Frames; ++i) {
      TTextfieldLogic field(Doc().Screen());
      field.StartNew();
      field.LoadField(false);
      field.EditText = QStringLiteral("Feld %1").arg(i);
      field.ChangeTextfieldType();
      field.Save(true);
    }
    change.End();
    batch.Commit();
  }

  // Runs the program with the project's folder as its projects folder and
  // a home of its own: nothing when it succeeds, else what it said.
  std::optional<std::string> Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), FHome.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      return std::nullopt;
    return (program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
            QString::fromUtf8(process.readAllStandardError()).left(300))
        .toStdString();
  }
  std::optional<std::string> Cli(QStringList arguments) const {
    arguments.prepend(dir.path());
    arguments.prepend(QStringLiteral("--projects-dir"));
    return Run(QStringLiteral(QVN_PROGRAM_DIR "/quorvan-cli"), arguments);
  }

  // The frame, event and file lists as one command replaces them: each
  // written beside and renamed over, with one sync for all.
  void ReplaceLists() const {
    TWriteBatch batch;
    for (auto list = FLists.cbegin(); list != FLists.cend(); ++list) WriteFileAtomic(list.key(), list.value());
    batch.Commit();
  }

  // The same with each list read into its record and written out again:
  // what a command changing one frame cannot go below while one list holds
  // every frame.
  void ReadAndReplaceLists() const {
    const QString content = dir.filePath(QStringLiteral("P/content/"));
    TWriteBatch batch;
    rewrite<TFrameListObj>(content + QStringLiteral("_framelist.json"));
    rewrite<TEventListObj>(content + QStringLiteral("_eventlist.json"));
    rewrite<TFileListObj>(content + QStringLiteral("filelist.json"));
    batch.Commit();
  }

 private:
  template <class T>
  static void rewrite(const QString& file) {
    if (const auto record = TMyJSON::LoadObject<T>(file, QStringLiteral("bench"), jskFile))
      WriteFileAtomic(file, TMyJSON::ToJson(*record).toUtf8());
  }

  QHash<QString, QByteArray> FLists;
  // Beside the projects folder, so that the command finds no other project.
  QTemporaryDir FHome;
};

CliProject& project() {
  static CliProject p;
  return p;
}

void runCommand(benchmark::State& state, const QStringList& arguments) {
  project();
  for (auto _ : state)
    if (const auto failure = project().Cli(arguments)) state.SkipWithError(failure->c_str());
  state.counters["frames"] = project().Frames;
}

void CliVersion(benchmark::State& state) { runCommand(state, {QStringLiteral("--version")}); }
BENCHMARK(CliVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReplaceFrameEventAndFileList(benchmark::State& state) {
  project();
  for (auto _ : state) project().ReplaceLists();
}
BENCHMARK(ReplaceFrameEventAndFileList)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadAndReplaceFrameEventAndFileList(benchmark::State& state) {
  project();
  for (auto _ : state) project().ReadAndReplaceLists();
}
BENCHMARK(ReadAndReplaceFrameEventAndFileList)->Unit(benchmark::kMillisecond)->UseRealTime();

void CliFramePlace(benchmark::State& state) {
  project();
  int step = 0;
  for (auto _ : state) {
    const QString at = QStringLiteral("%1,10").arg(10 + step++ % 2);
    if (const auto failure = project().Cli({QStringLiteral("frame"), QStringLiteral("place"), QStringLiteral("P"),
                                            project().FirstFrame, QStringLiteral("--at"), at}))
      state.SkipWithError(failure->c_str());
  }
}
BENCHMARK(CliFramePlace)->Unit(benchmark::kMillisecond)->UseRealTime();

void CliFrames(benchmark::State& state) { runCommand(state, {QStringLiteral("frames"), QStringLiteral("P")}); }
BENCHMARK(CliFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer of `frames`: the frame list's names and places by jq.
void JqFrameList(benchmark::State& state) {
  const QString frameList = project().dir.filePath(QStringLiteral("P/content/_framelist.json"));
  const QStringList arguments = {
      QStringLiteral("-r"), QStringLiteral(".fields[] | [.name, .left, .top, .width, .height] | @tsv"), frameList};
  for (auto _ : state)
    if (const auto failure = project().Run(QStringLiteral("jq"), arguments)) state.SkipWithError(failure->c_str());
}
BENCHMARK(JqFrameList)->Unit(benchmark::kMillisecond)->UseRealTime();

void CliCheck(benchmark::State& state) { runCommand(state, {QStringLiteral("check"), QStringLiteral("P")}); }
BENCHMARK(CliCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each run adds a frame, a few dozen in all: the last benchmark, so the
// others see the project as it was made.
void CliTextNew(benchmark::State& state) {
  runCommand(state, {QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("P"), QStringLiteral("--text"),
                     QStringLiteral("Neu")});
}
BENCHMARK(CliTextNew)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
