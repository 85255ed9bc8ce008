#include "common/AppContext.h"
#include "common/Download.h"
#include "common/LogFile.h"
#include "config/ConfigManager.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Python's file server on a free loopback port, serving one folder.
class LoopbackFileServer {
 public:
  explicit LoopbackFileServer(const QString& folder) {
    process.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                              QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                              QStringLiteral("--directory"), folder});
    process.waitForStarted();
    const QRegularExpression portLine(QStringLiteral("port ([0-9]+)"));
    QString out;
    while (port == 0 && process.waitForReadyRead(5000)) {
      out += QString::fromUtf8(process.readAllStandardOutput());
      if (const auto m = portLine.match(out); m.hasMatch()) port = m.captured(1).toInt();
    }
  }
  ~LoopbackFileServer() { stop(); }
  void stop() {
    process.kill();
    process.waitForFinished();
  }
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path); }

  QProcess process;
  int port = 0;
};

TEST(Download, FetchesIntoMemoryAndReportsFailures) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath(QStringLiteral("feed.xml")), "<rss>Grüße</rss>");
  LoopbackFileServer server(dir.path());
  ASSERT_NE(server.port, 0);

  QByteArray data;
  QString error;
  ASSERT_TRUE(DownloadToStream(server.url(QStringLiteral("feed.xml")), data, &error)) << error.toStdString();
  EXPECT_EQ(data, QByteArray("<rss>Grüße</rss>"));

  EXPECT_FALSE(DownloadToStream(server.url(QStringLiteral("missing.xml")), data, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Download von ")));

  const QString closed = server.url(QStringLiteral("feed.xml"));
  server.stop();
  EXPECT_FALSE(DownloadToStream(closed, data, &error, 5));
}

TEST(LogFile, ResetThenAppendBesideTheConfiguration) {
  QTemporaryDir dir;
  TConfig config(dir.path());
  appContext().Config = &config;
  const QString path = ResetLogFile();
  EXPECT_EQ(path, dir.filePath(QStringLiteral("logfile.txt")));
  EXPECT_EQ(ReadBytes(path), QByteArray());
  AppendLog(QStringLiteral("Vergleich der Laufzeiten (ms):"), true);
  AppendLog(QStringLiteral("tiger_1.mp4 - 30000 X"), false);
  appContext().Config = nullptr;
  const QString text = QString::fromLatin1(ReadBytes(path));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
      "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Vergleich der Laufzeiten \\(ms\\):\r\ntiger_1.mp4 - 30000 X\r\n$"))))
      << text.toStdString();
}

}  // namespace
