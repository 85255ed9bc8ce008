/*
 * Shared helpers for the test programs: environment setup and the test runner, byte file helpers,
 * a scoped file size limit, a generated PDF, and local servers run as child processes. Each
 * LoopbackServer factory first asks python3 for a free port, then starts its program on it and
 * waits until a connection succeeds. The server object kills its process when destroyed.
 * PrepareTestEnvironment must run before the application object is built, because that object
 * reads the platform variable it sets.
 */
#include "support/TestSupport.h"

#include "common/AppPaths.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

ScriptedPrompts& testPrompts() {
  static ScriptedPrompts scripted;
  return scripted;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives an empty array, the same as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failure to open is silent; a test sees it only when it reads the file back.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

FileSizeLimit::FileSizeLimit(long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is changed; the hard limit stays as it was, and the destructor puts the
  // old soft limit back.
  FOldLimit = limit.rlim_cur;
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
  // process.
  FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = rlim_t(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = rlim_t(FOldLimit);
  setrlimit(RLIMIT_FSIZE, &limit);
  // The handler saved in the constructor is restored after the limit.
  std::signal(SIGXFSZ, FOldHandler);
}

QString TestData(const QString& name) { return QStringLiteral(QVN_TEST_DATA "/") + name; }

int FreeLoopbackPort() {
  QProcess python;
  // Binding to port 0 lets the system choose a free port. The socket closes when python3 exits, so
  // the port is free but not held for the caller.
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QStringLiteral("import socket;s=socket.socket();s.bind(('127.0.0.1',0));"
                                                     "print(s.getsockname()[1])")});
  python.waitForFinished(10000);
  // If python3 is missing or prints nothing, toInt gives 0.
  return python.readAllStandardOutput().trimmed().toInt();
}

LoopbackServer::LoopbackServer(const QString& program, const QStringList& arguments, int p) : port(p) {
  process = new QProcess;
  // Nobody reads a server's output, and a full pipe would stall the server.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(program, arguments);
  process->waitForStarted(10000);
  // Ready once it accepts connections.
  for (int i = 0; i < 100; ++i) {
    QProcess probe;
    probe.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                            QStringLiteral("import socket;socket.create_connection(('127.0.0.1',%1),1)").arg(port)});
    probe.waitForFinished(5000);
    // The probe exits with 0 only when the connection opened.
    if (probe.exitCode() == 0) return;
    QThread::msleep(50);
  }
}

LoopbackServer::~LoopbackServer() {
  // Kill first, then wait, so the process has ended before its QProcess is deleted.
  process->kill();
  process->waitForFinished(5000);
  delete process;
}

// The path is inserted after the port's slash as given, so a path with a leading slash gives a
// double slash.
QString LoopbackServer::Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path); }

std::unique_ptr<LoopbackServer> LoopbackServer::Files(const QString& folder) {
  const int port = FreeLoopbackPort();
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(
      QStringLiteral("python3"),
      {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port), QStringLiteral("--bind"),
       QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder},
      port));
}

std::unique_ptr<LoopbackServer> LoopbackServer::Php(const QString& folder) {
  const int port = FreeLoopbackPort();
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(
      QStringLiteral("php"), {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-t"), folder},
      port));
}

std::unique_ptr<LoopbackServer> LoopbackServer::Ftp(const QString& root, const QStringList& options) {
  const int port = FreeLoopbackPort();
  // Debian's python3, which has pyftpdlib, whatever else is first on PATH.
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(
      QStringLiteral("/usr/bin/python3"),
      QStringList{TestData(QStringLiteral("ftp/ftp_server.py")), root, QString::number(port)} + options, port));
}

std::unique_ptr<LoopbackServer> LoopbackServer::S3(const QString& root, const QString& bucket) {
  const int port = FreeLoopbackPort();
  // s3rver pages its listings with DES, which Node keeps in the legacy provider.
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(
      QStringLiteral("node"),
      {QStringLiteral("--openssl-legacy-provider"), QStringLiteral(QVN_NODE_MODULES "/s3rver/bin/s3rver.js"),
       QStringLiteral("-d"), root, QStringLiteral("-a"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
       QString::number(port), QStringLiteral("--silent"), QStringLiteral("--configure-bucket"), bucket},
      port));
}

std::unique_ptr<LoopbackServer> LoopbackServer::Script(const QString& script, const QStringList& arguments) {
  const int port = FreeLoopbackPort();
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(
      QStringLiteral("/usr/bin/python3"), QStringList{TestData(script)} + arguments + QStringList{QString::number(port)},
      port));
}

// Builds four objects: catalog, page tree, page and content stream. Each object's byte offset is
// recorded as it is appended, so the cross-reference table can point to it.
QByteArray MakePdf(int width, int height, int rotate) {
  const QByteArray content = "0 0 1 rg 10 10 50 30 re f\n";
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Rotate %3 /Contents 4 0 R >>")
          .arg(width).arg(height).arg(rotate).toLatin1(),
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // The table's start offset is written after startxref at the end.
  const qsizetype xref = pdf.size();
  // The table starts with object 0, the free entry, so it has one entry more than there are
  // objects: 5 for these four.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  // Each offset is padded to ten digits, e.g. 9 becomes 0000000009, as the fixed-width entries
  // require.
  for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

namespace {
class ClearPrompts : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testPrompts().clear(); }
};
}  // namespace

void PrepareTestEnvironment(QTemporaryDir& home) {
  // Keep every test away from the real home folder and display.
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A password typed in a test never reaches the keyring of the user who
  // runs it: only with-keyring.sh gives the tests a keyring, its own.
  if (qEnvironmentVariableIsEmpty("QVN_TEST_KEYRING")) qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
}

int RunAllTests(int& argc, char** argv) {
  installPrompts(&testPrompts());
  // The program folder of the build, whose "scripts" holds the player.
  InitProgramPaths(QStringLiteral(QVN_PROGRAM_DIR));
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ClearPrompts);
  return RUN_ALL_TESTS();
}
