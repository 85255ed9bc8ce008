/*
 * Compares the program's FTP upload with lftp's reverse mirror against a Python FTP server on a
 * loopback port. One FtpSetup, made by setup() on first use, holds the 1,000-field PublishProject,
 * the server's root folder and the server process, which its destructor kills when the static is
 * destroyed. The first-upload benchmarks send into a new remote folder on each iteration. The
 * republish benchmarks do one untimed upload into a fixed folder, then on each iteration change
 * one picture with timing paused and send again.
 */
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "PublishProject.h"
#include "publish/FtpUpload.h"

// A project of the real shape, 1,000 media fields each with its playlist,
// sent to the test FTP server on loopback: the first upload, and a
// republish after one picture changed; the program against lftp's mirror.
namespace {

constexpr int mediaFiles = 1000;

// Binds port 0 on loopback so the kernel picks a free port, reads it back with getsockname, closes
// the socket and returns the number for the server to use.
int freePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}


struct FtpSetup {
  PublishProject project{mediaFiles};
  QTemporaryDir serverRoot;
  QProcess server;
  // Initialized before the constructor body runs, so the server started below gets this port.
  int port = freePort();

  FtpSetup() {
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(QVN_FTP_SERVER), serverRoot.path(), QString::number(port)});
    server.waitForStarted();
    // waitForStarted only means the process began; the pause gives the server time to start
    // listening.
    QThread::msleep(1000);
  }
  ~FtpSetup() {
    server.kill();
    server.waitForFinished();
  }
  void changeOneFile() { project.ChangeOnePicture(); }
};

FtpSetup& setup() {
  static FtpSetup s;
  return s;
}

// Builds an upload to the loopback server into folder, with the same login lftpMirror uses and
// progress callbacks that do nothing.
TFtpUpload upload(int port, const QString& folder = QStringLiteral("program")) {
  TFtpUpload run;
  run.FtpHost = QStringLiteral("127.0.0.1");
  run.FtpPort = port;
  run.FtpRemoteDir = folder;
  run.HttpPath = QStringLiteral("127.0.0.1/program");
  run.User = QStringLiteral("qvn");
  run.Pwd = QStringLiteral("geheim");
  run.Project = QStringLiteral("P");
  run.ProjectDir = setup().project.dir.path();
  run.Progress = {[](const QString&) {}, [](int) {}, [](int) {}, [] {}};
  return run;
}

bool programUpload() {
  ScriptedPrompts& prompts = setup().project.prompts;
  prompts.clear();
  prompts.answerButton(mbYes);  // upload
  prompts.answerButton(mbYes);  // create the folder, later: overwrite (smart: only what is new)
  if (UploadByFtp(upload(setup().port)) == TXportResult::xrOk) return true;
  // On failure, each message the scripted prompts collected goes to stderr.
  for (const auto& m : prompts.messages()) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
  return false;
}

bool lftpMirror(const QString& folder = QStringLiteral("lftp")) {
  // Creates the folder on disk in the server's root, so the mirror target folder/P has its parent.
  QDir(setup().serverRoot.path()).mkpath(folder);
  QProcess lftp;
  lftp.setStandardOutputFile(QProcess::nullDevice());
  lftp.start(QStringLiteral("lftp"),
             {QStringLiteral("-c"), QStringLiteral("set net:max-retries 1; open -u qvn,geheim -p %1 127.0.0.1; "
                                                   "mirror -R --only-newer %2 %3/P")
                                        .arg(setup().port)
                                        .arg(setup().project.dir.filePath(QStringLiteral("P")), folder)});
  // 600,000 ms is ten minutes; a failed start, as when lftp is missing, also makes waitForFinished
  // return false.
  return lftp.waitForFinished(600000) && lftp.exitCode() == 0;
}

// Every run into a folder of its own, so each sends everything.
void ProgramFirstUpload(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) {
    ScriptedPrompts& prompts = setup().project.prompts;
    prompts.clear();
    prompts.answerButton(mbYes);
    prompts.answerButton(mbYes);
    TFtpUpload first = upload(setup().port, QStringLiteral("first%1").arg(++run));
    // SendAll is set here, unlike in programUpload's runs.
    first.SendAll = true;
    if (UploadByFtp(first) != TXportResult::xrOk) {
      state.SkipWithError("upload failed");
      break;
    }
  }
}
BENCHMARK(ProgramFirstUpload)->Unit(benchmark::kMillisecond)->Iterations(3);

void LftpFirstMirror(benchmark::State& state) {
  int run = 0;
  for (auto _ : state)
    if (!lftpMirror(QStringLiteral("lftpfirst%1").arg(++run))) {
      state.SkipWithError("lftp failed or is not installed");
      break;
    }
}
BENCHMARK(LftpFirstMirror)->Unit(benchmark::kMillisecond)->Iterations(3);

void ProgramSmartRepublish(benchmark::State& state) {
  // A function-local static, so the starting upload happens once, before the timed loop, and later
  // calls reuse its result.
  static const bool published = programUpload();
  if (!published) {
    state.SkipWithError("first upload failed");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    setup().changeOneFile();
    state.ResumeTiming();
    if (!programUpload()) {
      state.SkipWithError("upload failed");
      break;
    }
  }
}
BENCHMARK(ProgramSmartRepublish)->Unit(benchmark::kMillisecond)->Iterations(5);

void LftpMirrorOnlyNewer(benchmark::State& state) {
  static const bool mirrored = lftpMirror();
  if (!mirrored) {
    state.SkipWithError("lftp failed or is not installed");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    setup().changeOneFile();
    QThread::msleep(1100);  // lftp compares times to the second
    state.ResumeTiming();
    if (!lftpMirror()) {
      state.SkipWithError("lftp failed");
      break;
    }
  }
}
BENCHMARK(LftpMirrorOnlyNewer)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
