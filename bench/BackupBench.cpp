/*
 * Times two ways of zipping one generated folder, the program's ZipFolderContents and the zip
 * command at level 6, each run twice, and reports each archive's size as a counter. Both
 * benchmarks share one folder, which project() builds on first use before either timed loop
 * starts, inside a temporary directory that is removed at exit.
 */
#include "common/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A 200 MB project folder: half pictures and videos (incompressible), half
// pages and lists (compressible), backed up by the program and by zip -6.
namespace {

struct BigProject {
  QTemporaryDir dir;
  // Declared after dir, so dir already exists when this initializer asks it for a path.
  QString folder = dir.filePath(QStringLiteral("Werbung"));

  BigProject() {
    // A fixed seed gives the same bytes on every run, so the archive sizes stay comparable between
    // runs.
    QRandomGenerator random(42);
    for (int i = 0; i < 50; ++i) {
      const QString sub = folder + QStringLiteral("/media/field%1").arg(i);
      QDir().mkpath(sub);
      QByteArray media(2 * 1024 * 1024, Qt::Uninitialized);
      // 2 MiB / 4 = 524,288 random 32-bit words, which fill the whole buffer.
      random.fillRange(reinterpret_cast<quint32*>(media.data()), media.size() / 4);
      QFile clip(sub + QStringLiteral("/clip.mp4"));
      clip.open(QIODevice::WriteOnly);
      clip.write(media);
      QFile page(sub + QStringLiteral("/page.htm"));
      page.open(QIODevice::WriteOnly);
      QByteArray text;
      // Appends whole lines until 2 MiB is reached, so a page may end slightly above that size.
      while (text.size() < 2 * 1024 * 1024)
        text += "<div id=\"content\">Willkommen bei Quorvan, Angebot Nummer " + QByteArray::number(random.bounded(100000)) +
                "</div>\r\n";
      page.write(text);
    }
  }
};

BigProject& project() {
  static BigProject p;
  return p;
}

void ProgramBackup(benchmark::State& state) {
  BigProject& p = project();
  const QString archive = p.dir.filePath(QStringLiteral("program.zip"));
  for (auto _ : state) {
    QString error;
    if (!ZipFolderContents(p.folder, archive, &error)) state.SkipWithError(error.toUtf8().constData());
  }
  state.counters["MB"] = QFileInfo(archive).size() / 1e6;
}
BENCHMARK(ProgramBackup)->Unit(benchmark::kMillisecond)->Iterations(2);

void ZipCommand(benchmark::State& state) {
  BigProject& p = project();
  const QString archive = p.dir.filePath(QStringLiteral("zip.zip"));
  for (auto _ : state) {
    // zip -r updates an archive that already exists, so removing it first makes each iteration
    // build a new one.
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(p.folder);
    // Runs inside the folder with ".", so the entries are stored relative to the folder.
    zip.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), archive, QStringLiteral(".")});
    if (!zip.waitForFinished(600000) || zip.exitCode() != 0) state.SkipWithError("zip failed or is not installed");
  }
  state.counters["MB"] = QFileInfo(archive).size() / 1e6;
}
BENCHMARK(ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
