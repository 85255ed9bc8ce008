/*
 * Checks that DownloadToStream copies a file served over loopback into a byte array and reports
 * failures through its error string. It also checks that ResetLogFile empties a log file in the
 * configured folder, and that AppendLog then adds lines to it.
 */
#include "common/AppContext.h"
#include "common/Download.h"
#include "config/ConfigManager.h"
#include "config/LogFile.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Download, FetchesIntoMemoryAndReportsFailures) {
  QTemporaryDir dir;
  // The payload has non-ASCII characters, so the equality check below shows the bytes arrive
  // exactly as written on disk.
  WriteBytes(dir.filePath(QStringLiteral("feed.xml")), "<rss>Grüße</rss>");
  auto server = LoopbackServer::Files(dir.path());
  ASSERT_NE(server->port, 0);

  QByteArray data;
  QString error;
  ASSERT_TRUE(DownloadToStream(server->Url(QStringLiteral("feed.xml")), data, &error)) << error.toStdString();
  EXPECT_EQ(data, QByteArray("<rss>Grüße</rss>"));

  // A missing file returns false and sets an error text that begins with the prefix checked next.
  EXPECT_FALSE(DownloadToStream(server->Url(QStringLiteral("missing.xml")), data, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Download von ")));

  const QString closed = server->Url(QStringLiteral("feed.xml"));
  // Dropping the server closes its port, so the saved address now leads to no listener and the
  // download must fail.
  server.reset();
  EXPECT_FALSE(DownloadToStream(closed, data, &error, 5));
}

TEST(LogFile, ResetThenAppendBesideTheConfiguration) {
  QTemporaryDir dir;
  TConfig config(dir.path());
  // The log location is read from the global context. The pointer is cleared after the appends
  // because config is a local that dies with this test.
  appContext().Config = &config;
  const QString path = ResetLogFile();
  EXPECT_EQ(path, dir.filePath(QStringLiteral("logfile.txt")));
  EXPECT_EQ(ReadBytes(path), QByteArray());
  AppendLog(QStringLiteral("Vergleich der Laufzeiten (ms):"), true);
  AppendLog(QStringLiteral("tiger_1.mp4 - 30000 X"), false);
  appContext().Config = nullptr;
  const QString text = QString::fromLatin1(ReadBytes(path));
  // Only the first append, passed true, gets a date and time prefix. Each line ends in CRLF, and
  // the anchors require the file to hold exactly these two lines.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
      "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Vergleich der Laufzeiten \\(ms\\):\r\ntiger_1.mp4 - 30000 X\r\n$"))))
      << text.toStdString();
}

}  // namespace
