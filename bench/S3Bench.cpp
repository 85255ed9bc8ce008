/*
 * Compares the program's S3 upload with rclone sync against s3rver, run under Node on a loopback
 * port; each benchmark reports the request count of its last iteration as a counter. One S3Setup,
 * made by setup() on first use, holds the 1,000-field PublishProject, the server's storage folder
 * and the server process, which its destructor kills. The first-upload benchmarks use a new prefix
 * on each iteration. The republish benchmarks fill a fixed prefix once before the timed loop, then
 * on each iteration change one picture with timing paused and sync again.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>
#include <cstdio>

#include "PublishProject.h"
#include "publish/S3Upload.h"

// A project of the real shape, 1,000 media fields each with its playlist,
// sent to a bucket of the s3rver S3 server on loopback: the first upload,
// and a republish after one picture changed; the program against
// `rclone sync --checksum --fast-list` (rclone tuned for a bucket: one
// listing, contents compared by checksum) to the same server. Each reports
// its requests.
namespace {

constexpr int mediaFields = 1000;


// Listens on a port the system picks, returns its number, and frees the port again when probe is
// destroyed on return.
int freePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return probe.serverPort();
}

struct S3Setup {
  PublishProject project{mediaFields};
  QTemporaryDir store;
  QProcess server;
  // Set before the constructor body runs, which hands this port to the server.
  int port = freePort();

  S3Setup() {
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    // s3rver pages its listings with DES, which Node keeps in the legacy provider.
    server.start(QStringLiteral("node"),
                 {QStringLiteral("--openssl-legacy-provider"), QStringLiteral(QVN_S3RVER), QStringLiteral("-d"),
                  store.path(), QStringLiteral("-a"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                  QString::number(port), QStringLiteral("--silent"), QStringLiteral("--configure-bucket"),
                  QStringLiteral("screens")});
    server.waitForStarted();
    // The process has started but may not be listening yet; the pause gives it time.
    QThread::msleep(1500);
  }
  ~S3Setup() {
    server.kill();
    server.waitForFinished();
  }
  void changeOneFile() { project.ChangeOnePicture(); }
};

S3Setup& setup() {
  static S3Setup s;
  return s;
}

// The program's run; its requests, or -1 when it failed.
int programUpload(const QString& prefix, bool sendAll) {
  TS3Upload run;
  run.Target.Endpoint = QStringLiteral("http://127.0.0.1:%1").arg(setup().port);
  run.Target.Bucket = QStringLiteral("screens");
  run.Target.AccessKey = run.Target.SecretKey = QStringLiteral("S3RVER");
  run.Prefix = prefix;
  run.Project = QStringLiteral("P");
  run.ProjectDir = setup().project.dir.path();
  // With no question asked and no address reported, the run needs no scripted answers.
  run.AskFirst = run.ReportAddress = false;
  run.SendAll = sendAll;
  int requests = -1;
  // Parses each progress line for the closing count: "... (42 Anfragen)" sets requests to 42. A
  // later match overwrites an earlier one, and requests stays -1 if no line matches.
  run.Progress = {[&requests](const QString& line) {
                    static const QRegularExpression end(QStringLiteral("\\((\\d+) Anfragen\\)"));
                    if (const auto m = end.match(line); m.hasMatch()) requests = m.captured(1).toInt();
                  },
                  [](int) {}, [](int) {}, [] {}, {}};
  if (UploadToS3(run) == TXportResult::xrOk) return requests;
  for (const auto& m : setup().project.prompts.messages())
    std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
  return -1;
}

// rclone's run with its requests counted from its dump of them.
int rcloneSync(const QString& prefix) {
  QProcess rclone;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Defines the remote "bench" only through environment variables: ENDPOINT becomes
  // RCLONE_CONFIG_BENCH_ENDPOINT, and so on. Path style puts the bucket into the URL's path rather
  // than its host name.
  const QList<std::pair<const char*, QString>> remote{
      {"TYPE", QStringLiteral("s3")},
      {"PROVIDER", QStringLiteral("Other")},
      {"ENDPOINT", QStringLiteral("http://127.0.0.1:%1").arg(setup().port)},
      {"ACCESS_KEY_ID", QStringLiteral("S3RVER")},
      {"SECRET_ACCESS_KEY", QStringLiteral("S3RVER")},
      {"FORCE_PATH_STYLE", QStringLiteral("true")}};
  for (const auto& [key, value] : remote) env.insert(QStringLiteral("RCLONE_CONFIG_BENCH_") + QLatin1String(key), value);
  // A CA bundle named for AWS tools stops rclone's plain-HTTP client.
  env.remove(QStringLiteral("AWS_CA_BUNDLE"));
  rclone.setProcessEnvironment(env);
  rclone.setStandardOutputFile(QProcess::nullDevice());
  // --dump headers makes rclone log every HTTP request's headers to stderr, which the count below
  // reads.
  rclone.start(QStringLiteral("rclone"), {QStringLiteral("sync"), setup().project.dir.filePath(QStringLiteral("P")),
                                          QStringLiteral("bench:screens/%1/P").arg(prefix), QStringLiteral("--checksum"),
                                          QStringLiteral("--fast-list"), QStringLiteral("--dump"),
                                          QStringLiteral("headers")});
  // A timeout, a failed start or a non-zero exit all give -1.
  if (!rclone.waitForFinished(600000) || rclone.exitCode() != 0) return -1;
  // Each dumped request carries one "HTTP REQUEST" marker, so the number of markers is the request
  // count.
  return int(rclone.readAllStandardError().count("HTTP REQUEST"));
}

void ProgramS3FirstUpload(benchmark::State& state) {
  // requests keeps the last iteration's result; after a failure it is -1.
  int run = 0, requests = 0;
  for (auto _ : state)
    if ((requests = programUpload(QStringLiteral("first%1").arg(++run), true)) < 0) {
      state.SkipWithError("upload failed");
      break;
    }
  state.counters["requests"] = requests;
}
BENCHMARK(ProgramS3FirstUpload)->Unit(benchmark::kMillisecond)->Iterations(3);

void RcloneFirstSync(benchmark::State& state) {
  int run = 0, requests = 0;
  for (auto _ : state)
    if ((requests = rcloneSync(QStringLiteral("rclonefirst%1").arg(++run))) < 0) {
      state.SkipWithError("rclone failed or is not installed");
      break;
    }
  state.counters["requests"] = requests;
}
BENCHMARK(RcloneFirstSync)->Unit(benchmark::kMillisecond)->Iterations(3);

void ProgramS3SmartRepublish(benchmark::State& state) {
  // Static, so the first full upload into "smart" happens once and untimed; if it failed, the loop
  // skips at its first iteration.
  static const bool published = programUpload(QStringLiteral("smart"), true) >= 0;
  int requests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setup().changeOneFile();
    state.ResumeTiming();
    // sendAll is false here: this republishes the prefix filled above.
    if (!published || (requests = programUpload(QStringLiteral("smart"), false)) < 0) {
      state.SkipWithError("upload failed");
      break;
    }
  }
  state.counters["requests"] = requests;
}
BENCHMARK(ProgramS3SmartRepublish)->Unit(benchmark::kMillisecond)->Iterations(5);

void RcloneSmartSync(benchmark::State& state) {
  // The same starting fill for rclone, into a prefix of its own.
  static const bool synced = rcloneSync(QStringLiteral("rclone")) >= 0;
  int requests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setup().changeOneFile();
    state.ResumeTiming();
    if (!synced || (requests = rcloneSync(QStringLiteral("rclone"))) < 0) {
      state.SkipWithError("rclone failed or is not installed");
      break;
    }
  }
  state.counters["requests"] = requests;
}
BENCHMARK(RcloneSmartSync)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
