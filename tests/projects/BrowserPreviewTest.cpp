/*
 * Tests the browser preview: the scale text and address of the player page, and starting a browser
 * found on PATH with that address. Also tests the local preview server, both through
 * PreviewAnswer, which maps a path and query to a file, body or status without a socket, and
 * through TPreviewServer over real sockets. The socket tests send raw HTTP through exchange and
 * check ranges, memory use and the limits on heads, methods, idle or slow connections, connection
 * count and script jobs. The browser tests point PATH at a temporary folder holding an executable
 * script that writes its arguments to a file.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>

#include "projects/BrowserPreview.h"
#include "projects/PreviewServer.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

TEST(BrowserPreview, ScaleAndAddressAsTheBrowserNeedsThem) {
  const struct {
    int percent;
    const char* text;
  } scales[] = {{100, "1"}, {75, "0.75"}, {10, "0.1"}, {55, "0.55"}};
  // The scale is the percent divided by 100, written without trailing zeros: 100 gives "1", 75
  // gives "0.75".
  for (const auto& s : scales) EXPECT_EQ(PreviewScaleText(s.percent), QString::fromLatin1(s.text)) << s.percent;
  // With a time given, a now parameter to the minute is added, so 08:05:30 becomes 08:05.
  EXPECT_EQ(PreviewAddress(2157, 75), QStringLiteral("http://127.0.0.1:2157/basic_frame.html?local-preview=0.75"));
  // "Ansicht zur Zeit" opens the player at that time.
  EXPECT_EQ(PreviewAddress(2157, 100, QDateTime(QDate(2026, 12, 14), QTime(8, 5, 30))),
            QStringLiteral("http://127.0.0.1:2157/basic_frame.html?local-preview=1&now=2026-12-14T08:05"));
}

// A stand-in for Firefox on PATH records what it was started with.
class BrowserPreviewTest : public ProjectFixture {
 protected:
  // PATH is saved here and restored in TearDown, so that later tests find the usual programs
  // again.
  void SetUp() override {
    ProjectFixture::SetUp();
    oldPath = qgetenv("PATH");
    QDir().mkpath(bin.path());
  }
  void TearDown() override {
    qputenv("PATH", oldPath);
    ProjectFixture::TearDown();
  }
  QByteArray oldPath;
  QTemporaryDir bin;
};

TEST_F(BrowserPreviewTest, FirefoxOpensTheProjectsStartPage) {
  const QString record = bin.filePath(QStringLiteral("arguments"));
  const QString stand = bin.filePath(QStringLiteral("firefox-esr"));
  // The script prints each argument on its own line into record. Started with the address alone,
  // the file then holds that address plus a newline.
  WriteBytes(stand, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n").toUtf8());
  QFile::setPermissions(stand, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // bin comes first, so its script is found before any installed browser; /usr/bin and /bin stay
  // so the shell's tools still run.
  qputenv("PATH", bin.path().toUtf8() + ":/usr/bin:/bin");
  ASSERT_TRUE(StartBrowserPreview(Doc(), 50));
  // The browser runs apart from the test, so the file is polled for up to 5 s.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
  const QString project = QDir(content(QStringLiteral(".."))).absolutePath();
  // The expected address uses the port PreviewServer().Serve gives for this project, which must
  // equal the port StartBrowserPreview opened.
  const QByteArray expected = (PreviewAddress(PreviewServer().Serve(project), 50) + QLatin1Char('\n')).toUtf8();
  // The file may appear before the script has finished writing, so its content is awaited as well.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBytes(record) == expected; }, 5000));
  EXPECT_EQ(ReadBytes(record), expected);
  // Starting the preview also writes the start page into the project folder.
  EXPECT_TRUE(QFile::exists(project + QStringLiteral("/basic_frame.html")));
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// The preview server gives the player what lies in the project and nothing
// else, and answers a field's script as the web server's script would.
TEST_F(BrowserPreviewTest, ThePreviewServerAnswersOnlyFromTheProject) {
  const QString project = QDir(content(QStringLiteral(".."))).absolutePath();
  QDir().mkpath(media(QStringLiteral("text7")));
  WriteBytes(media(QStringLiteral("text7/text7.php")), "<?php ?>");
  WriteBytes(media(QStringLiteral("text7/text7.txt")), "Zeile 1\r\nZeile  2\r\n");
  // A lock file at the project root, a file outside the project and a symbolic link in media
  // pointing to it are set up, and all of them must be refused.
  WriteBytes(content(QStringLiteral("../.quorvan.lock")), "1");
  WriteBytes(dir.filePath(QStringLiteral("geheim.txt")), "geheim");
  QFile::link(dir.filePath(QStringLiteral("geheim.txt")), media(QStringLiteral("link.txt")));
  // answer calls PreviewAnswer directly with a path and query, with no socket involved.
  const auto answer = [&](const char* path, const char* query = "") {
    return PreviewAnswer(project, QString::fromUtf8(path), QUrlQuery(QString::fromUtf8(query)));
  };
  const auto list = answer("/content/_framelist.json");
  EXPECT_EQ(list.status, 200);
  EXPECT_EQ(list.type, "application/json");
  // A found file comes back as a path in file, not as a body, and is compared by canonical path.
  EXPECT_EQ(QFileInfo(list.file).canonicalFilePath(), QFileInfo(content(QStringLiteral("_framelist.json"))).canonicalFilePath());
  // The lock file, paths that leave the project through .. with either slash, the outward link, a
  // missing file and backslash separators all get 404.
  for (const char* refused : {"/.quorvan.lock", "/../geheim.txt", "/media/link.txt", "/media/../../geheim.txt", "/fehlt.htm",
                              "/content\\_framelist.json", "/media\\..\\..\\geheim.txt"})
    EXPECT_EQ(answer(refused).status, 404) << refused;
  // With mupd=1 the .php path is answered from the named text file turned into HTML. Each inner
  // line break gains <br>, the double space becomes &nbsp;&nbsp;, and the body ends in a space
  // after the last \r\n.
  const auto mail = answer("/media/text7/text7.php", "mupd=1&textfile=text7.txt");
  EXPECT_EQ(mail.status, 200);
  EXPECT_EQ(mail.body, "Zeile 1\r\n<br>Zeile&nbsp;&nbsp;2\r\n ");
  // A textfile path that leaves the field's folder gives an empty body.
  EXPECT_EQ(answer("/media/text7/text7.php", "mupd=1&textfile=../../content/_framelist.json").body, "");
  // A closed project is served no more.
  EXPECT_EQ(PreviewAnswer(QString(), QStringLiteral("/content/_framelist.json"), {}).status, 404);
}

// An HTTP exchange over a socket of its own, as a browser or a hostile
// program of the same computer makes it.
struct RawReply {
  // Taken from the status line; 0 when no complete head arrived.
  int status = 0;
  QByteArray head;
  QByteArray body;
  // Whether the server had closed the connection by the end of the exchange.
  bool closed = false;
};

// Writes the request and reads until the blank line ending the head, for at most 10 s in all. It
// then takes the status from characters 9 to 11, so "HTTP/1.1 206 Partial" gives 206. The body is
// read up to Content-Length unless readBody is false.
RawReply exchange(QTcpSocket& socket, const QByteArray& request, bool readBody = true) {
  RawReply reply;
  socket.write(request);
  QByteArray received;
  QElapsedTimer waited;
  waited.start();
  qsizetype end = -1;
  while ((end = received.indexOf("\r\n\r\n")) < 0 && waited.elapsed() < 10000 && socket.state() == QAbstractSocket::ConnectedState)
    if (socket.waitForReadyRead(200)) received += socket.readAll();
  // The loop can end on disconnect with bytes still buffered, so these are taken and the head is
  // searched again.
  received += socket.readAll();
  end = received.indexOf("\r\n\r\n");
  // Without a complete head, status stays 0 and only closed is reported.
  if (end < 0) {
    reply.closed = socket.state() != QAbstractSocket::ConnectedState;
    return reply;
  }
  reply.head = received.left(end);
  reply.status = reply.head.mid(9, 3).toInt();
  reply.body = received.mid(end + 4);
  qsizetype length = 0;
  for (const QByteArray& line : reply.head.split('\n'))
    if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
  while (readBody && reply.body.size() < length && waited.elapsed() < 10000)
    if (socket.waitForReadyRead(200) || socket.bytesAvailable()) reply.body += socket.readAll();
  // If nothing more comes within 300 ms, the state tells whether the server closed the connection.
  // If more data did come, closed stays false.
  if (!socket.waitForReadyRead(300)) reply.closed = socket.state() != QAbstractSocket::ConnectedState;
  return reply;
}

// Opens a fresh connection for each call, closed when the socket goes out of scope on return.
RawReply exchange(quint16 port, const QByteArray& request) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  EXPECT_TRUE(socket.waitForConnected(5000));
  return exchange(socket, request);
}

// extra must be whole header lines, each ending in \r\n; the final \r\n ends the head.
QByteArray get(quint16 port, const QByteArray& path, const QByteArray& extra = {}) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + extra + "\r\n";
}

// VmRSS in /proc/self/status is given in kB, so 2048 becomes 2097152 bytes; 0 when the line is
// absent.
qint64 residentBytes() {
  for (const QByteArray& line : ReadBytes(QStringLiteral("/proc/self/status")).split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
  return 0;
}

// Files go in pieces and in ranges, so a video seeks and a large one never
// lies in memory whole, however slowly the client reads.
TEST_F(BrowserPreviewTest, ThePreviewServerSendsRangesAndPiecesOfLargeFiles) {
  TPreviewServer server;
  const quint16 port = server.Serve(QDir(content(QStringLiteral(".."))).absolutePath());
  ASSERT_NE(port, 0);
  QByteArray clip(1000, '\0');
  // Bytes cycle through 0 to 250, so a range taken from the wrong place shows as wrong content.
  for (int i = 0; i < clip.size(); ++i) clip[i] = char(i % 251);
  WriteBytes(media(QStringLiteral("clip.mp4")), clip);
  const struct {
    const char* range;
    int status;
    QByteArray body;
    const char* contentRange;
  } cases[] = {
      {"bytes=100-199", 206, clip.mid(100, 100), "Content-Range: bytes 100-199/1000"},
      {"bytes=990-", 206, clip.mid(990), "Content-Range: bytes 990-999/1000"},
      {"bytes=-5", 206, clip.right(5), "Content-Range: bytes 995-999/1000"},
      {"bytes=900-5000", 206, clip.mid(900), "Content-Range: bytes 900-999/1000"},
      {"bytes=1000-", 416, QByteArray(), "Content-Range: bytes */1000"},
      {"bytes=1-2,5-6", 200, clip, nullptr},
  };
  // Every range request uses one kept connection, which must stay open after each reply, the 416
  // included.
  QTcpSocket kept;
  kept.connectToHost(QStringLiteral("127.0.0.1"), port);
  ASSERT_TRUE(kept.waitForConnected(5000));
  for (const auto& c : cases) {
    const RawReply reply = exchange(kept, get(port, "/media/clip.mp4", "Range: " + QByteArray(c.range) + "\r\n"));
    EXPECT_EQ(reply.status, c.status) << c.range;
    EXPECT_EQ(reply.body, c.body) << c.range;
    if (c.contentRange) EXPECT_TRUE(reply.head.contains(c.contentRange)) << c.range << reply.head.constData();
    EXPECT_FALSE(reply.closed) << "one connection for every request";
  }

  QFile large(media(QStringLiteral("gross.mp4")));
  // resize makes a 512 MiB file without writing its data.
  ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(512) << 20));
  large.close();
  // The server runs in this process, so its memory counts in the resident size measured here.
  const qint64 before = residentBytes();
  QTcpSocket idle;
  // The client's buffer is 64 KiB and is never read, so the server cannot send the file on.
  // Resident memory must then grow by less than 64 MiB in 1.5 s.
  idle.setReadBufferSize(64 * 1024);
  idle.connectToHost(QStringLiteral("127.0.0.1"), port);
  ASSERT_TRUE(idle.waitForConnected(5000));
  idle.write(get(port, "/media/gross.mp4"));
  idle.waitForBytesWritten(1000);
  QTest::qWait(1500);
  EXPECT_LT(residentBytes() - before, qint64(64) << 20) << "a client that does not read holds no whole file";
}

// What no browser sends is answered with a refusal and costs no memory:
// a huge head, an endless request line, a body, more connections than
// allowed, a connection that says nothing, scripts without end.
TEST_F(BrowserPreviewTest, ThePreviewServerRefusesWhatNoBrowserSends) {
  // Small limits let each one be reached with a few sockets: four connections, 1 s idle, two
  // script jobs at once.
  TPreviewLimits limits;
  limits.Connections = 4;
  limits.IdleSeconds = 1;
  limits.ScriptJobs = 2;
  TPreviewServer server(limits);
  const QString project = QDir(content(QStringLiteral(".."))).absolutePath();
  const quint16 port = server.Serve(project);
  ASSERT_NE(port, 0);
  const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
  // A 64 KiB header with no end gets 431. A 16 KiB request line with no version and no end gets
  // 414.
  EXPECT_EQ(exchange(port, "GET /content/_framelist.json HTTP/1.1\r\n" + host + "X: " + QByteArray(64 * 1024, 'x')).status, 431);
  EXPECT_EQ(exchange(port, "GET /" + QByteArray(16 * 1024, 'a')).status, 414);
  // A POST announcing a 1 GiB body gets 405, and the connection is closed instead of the body
  // being read.
  const RawReply posted = exchange(port, "POST /basic_frame.html HTTP/1.1\r\n" + host + "Content-Length: 1073741824\r\n\r\n");
  EXPECT_EQ(posted.status, 405);
  EXPECT_TRUE(posted.closed);

  QTcpSocket silent;
  silent.connectToHost(QStringLiteral("127.0.0.1"), port);
  ASSERT_TRUE(silent.waitForConnected(5000));
  // With IdleSeconds at 1, a connection that sends nothing is closed well within the 5 s wait.
  EXPECT_TRUE(silent.waitForDisconnected(5000)) << "an idle connection is closed";

  // A feed that drips its answer keeps two script answers busy; a third
  // waits for nothing, and a list is answered at once meanwhile.
  QTemporaryDir drips;
  // The feed comes from a helper script served on a loopback port, started with a log path and
  // "drip".
  const auto feed = LoopbackServer::Script(QStringLiteral("s3/fake_s3.py"), {drips.filePath(QStringLiteral("log")), QStringLiteral("drip")});
  QDir().mkpath(media(QStringLiteral("ticker3")));
  WriteBytes(media(QStringLiteral("ticker3/qvn_feed.php")), "<?php ?>");
  // The field's script is asked to fetch the feed through the server, which takes up a script job.
  const QByteArray feedRequest =
      get(port, "/media/ticker3/qvn_feed.php?mupd=0&url=http://127.0.0.1:" + QByteArray::number(feed->port) + "/");
  std::vector<std::unique_ptr<QTcpSocket>> waiting;
  // Two feed requests fill both script jobs; their replies are never read.
  for (int i = 0; i < 2; ++i) {
    waiting.push_back(std::make_unique<QTcpSocket>());
    waiting.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(waiting.back()->waitForConnected(5000));
    waiting.back()->write(feedRequest);
    waiting.back()->waitForBytesWritten(1000);
  }
  // The pause lets the server take both jobs before the third request arrives.
  QTest::qWait(300);
  // The third script request gets 503 at once instead of waiting, while a plain file request is
  // still answered.
  EXPECT_EQ(exchange(port, feedRequest).status, 503);
  EXPECT_EQ(exchange(port, get(port, "/content/_framelist.json")).status, 200);

  // Four connections are open, two of them only waiting: a fifth takes the
  // place of the one that waited longest and is answered.
  QTcpSocket spares[2];
  // The 100 ms pause orders the connections, so spares[0] is the older one.
  for (QTcpSocket& spare : spares) {
    spare.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(spare.waitForConnected(5000));
    QTest::qWait(100);
  }
  // The two feed sockets and the two spares fill all four places, so this request is the fifth. It
  // is answered, and spares[0], the one that waited longest, is dropped.
  EXPECT_EQ(exchange(port, get(port, "/content/_framelist.json")).status, 200);
  // spares[0] may already be unconnected; otherwise its disconnect is awaited.
  EXPECT_TRUE(spares[0].state() == QAbstractSocket::UnconnectedState || spares[0].waitForDisconnected(2000));

  // A request sent a byte at a time never completes: it counts as waiting.
  QTcpSocket dripping;
  dripping.connectToHost(QStringLiteral("127.0.0.1"), port);
  ASSERT_TRUE(dripping.waitForConnected(5000));
  QElapsedTimer dripped;
  dripped.start();
  // One byte every 300 ms keeps the line busy, but the request never completes, so the connection
  // must be closed within 5 s.
  while (dripping.state() == QAbstractSocket::ConnectedState && dripped.elapsed() < 5000) {
    dripping.write("G");
    dripping.waitForDisconnected(300);
  }
  EXPECT_NE(dripping.state(), QAbstractSocket::ConnectedState);
}

// The package recommends Firefox or Chromium: with only Chromium, the
// preview opens there.
TEST_F(BrowserPreviewTest, WithoutFirefoxChromiumOpensIt) {
  const QString record = bin.filePath(QStringLiteral("arguments"));
  // Only a script named chromium lies on PATH, and PATH holds nothing else.
  const QString stand = bin.filePath(QStringLiteral("chromium"));
  WriteBytes(stand, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n").toUtf8());
  QFile::setPermissions(stand, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", bin.path().toUtf8());
  // The scale is 100 here, so the address ends in local-preview=1.
  ASSERT_TRUE(StartBrowserPreview(Doc(), 100));
  const QString project = QDir(content(QStringLiteral(".."))).absolutePath();
  const QByteArray expected = (PreviewAddress(PreviewServer().Serve(project), 100) + QLatin1Char('\n')).toUtf8();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBytes(record) == expected; }, 5000));
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

TEST_F(BrowserPreviewTest, WithoutFirefoxTheUserIsTold) {
  // PATH holds only the empty bin folder, so no browser is found. StartBrowserPreview returns
  // false and shows one message titled Browservorschau.
  qputenv("PATH", bin.path().toUtf8());
  EXPECT_FALSE(StartBrowserPreview(Doc(), 100));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Browservorschau"));
  EXPECT_TRUE(testPrompts().messages()[0].text.startsWith(
      QStringLiteral("Die Browservorschau benötigt den Browser Mozilla Firefox oder Chromium.")));
}

}  // namespace
