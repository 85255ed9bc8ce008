/*
 * Tests the FTP upload of an open project "P" against loopback servers started per test. The FTP
 * server is rooted in a temporary folder and can be started with options that make it count
 * logins, refuse renaming over a file, refuse one activation, run out of space, offer TLS or list
 * endlessly; small web servers, with or without PHP, answer the check of the field script. Each
 * run builds a TFtpUpload through run(), queues the answers to the upload's questions in the order
 * they are asked, calls UploadByFtp and checks the result code, the server files against the
 * project folder, the file-list statuses, the log lines and the messages shown. Files arrive under
 * a ".~new~" name and are then renamed into place, so several tests check that a cancelled or
 * failed run leaves the previous live files in place.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "fields/common/FieldFiles.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "publish/FtpClient.h"
#include "publish/FtpUpload.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

// CleanFtpHost drops an ftp or http scheme in any case and trailing slashes, and lowercases the
// host; a host followed by a path, or nothing left after cleaning, gives nullopt.
TEST(FtpUpload, HostsAndPlayerAddresses) {
  const struct {
    QString entered;
    std::optional<QString> host;
  } hosts[] = {
      {QStringLiteral("FTP://Example.COM//"), QStringLiteral("example.com")},
      {QStringLiteral("http://example.com/"), QStringLiteral("example.com")},
      {QStringLiteral("ftp://fexample.com"), QStringLiteral("fexample.com")},
      {QStringLiteral("example.com/qvn"), std::nullopt},
      {QStringLiteral("///"), std::nullopt},
      {QString(), std::nullopt},
  };
  for (const auto& c : hosts) EXPECT_EQ(CleanFtpHost(c.entered), c.host) << c.entered.toStdString();
  // A trailing backslash is dropped and the project name is percent-encoded: "Laden #1" becomes
  // "Laden%20%231"; with the flag false, the project folder is left out.
  EXPECT_EQ(PlayerAddress(QStringLiteral("www.example.com:8080/qvn\\"), QStringLiteral("Laden #1"), true),
            QStringLiteral("http://www.example.com:8080/qvn/Laden%20%231/basic_frame.html"));
  EXPECT_EQ(PlayerAddress(QStringLiteral("www.example.com/qvn"), QStringLiteral("P"), false),
            QStringLiteral("http://www.example.com/qvn/basic_frame.html"));
}

// The open project "P" uploaded to the loopback FTP server into "qvn/sub".
class FtpUploadTest : public ProjectFixture {
 protected:
  // Adds a frame page and media files in nested folders, with bild.png and b.mp4 marked new in the
  // file list.
  void SetUp() override {
    ProjectFixture::SetUp();
    WriteBytes(dir.filePath(QStringLiteral("P/basic_frame.html")), "<html>frame</html>");
    QDir().mkpath(media(QStringLiteral("sgl1")));
    QDir().mkpath(media(QStringLiteral("vc2/clips/a")));
    WriteBytes(media(QStringLiteral("sgl1/bild.png")), "png");
    // thumb.bmp is left out by localFiles, so a remoteFiles() == localFiles() check also shows
    // that thumbnails are not uploaded.
    WriteBytes(media(QStringLiteral("sgl1/thumb.bmp")), "thumb");
    WriteBytes(media(QStringLiteral("vc2/clips/a/b.mp4")), "deep");
    Doc().Files().SetNew(QStringLiteral("sgl1/bild.png"), false);
    Doc().Files().SetNew(QStringLiteral("vc2/clips/a/b.mp4"), false);
    // appContext holds only a raw pointer, so the fixture owns the config and TearDown clears the
    // pointer before it is destroyed.
    config = std::make_unique<TConfig>(configDir.path());
    config->SetSmartFtp(true);
    config->SetDeleteExport(true);
    appContext().Config = config.get();
    // Tests replace the server by assigning a new one, which destroys the previous instance.
    server = LoopbackServer::Ftp(root.path());
  }
  void TearDown() override {
    appContext().Config = nullptr;
    ProjectFixture::TearDown();
  }
  // Every run targets the loopback server's current port below "qvn/sub". Log lines go into the
  // fixture's list, and the other progress callbacks do nothing until a test replaces them.
  TFtpUpload run() {
    TFtpUpload upload;
    upload.FtpHost = QStringLiteral("127.0.0.1");
    upload.FtpPort = server->port;
    upload.FtpRemoteDir = QStringLiteral("qvn/sub");
    upload.HttpPath = QStringLiteral("127.0.0.1/qvn/sub");
    upload.User = QStringLiteral("qvn");
    upload.Pwd = QStringLiteral("geheim");
    upload.Document = [] { return &Screen().Document(); };
    upload.Project = QStringLiteral("P");
    upload.ProjectDir = dir.path();
    upload.Progress = {[this](const QString& line) { log.append(line); }, [](int) {}, [](int) {}, [] {}};
    // The upload reads the fixture's flag, so setting abort from a callback, timer or thread
    // cancels the run.
    upload.Abort = &abort;
    return upload;
  }
  // Path in the server's root folder where the project "P" lands.
  QString remote(const QString& path = QString()) const { return root.filePath(QStringLiteral("qvn/sub/P/") + path); }
  // Every file on the server below the project, relative to it, sorted.
  QStringList remoteFiles() const {
    QStringList files;
    QDirIterator it(remote(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(remote()).relativeFilePath(it.next()));
    files.sort();
    return files;
  }
  // Like remoteFiles, but for the project folder, and without thumbnails.
  QStringList localFiles() const {
    QStringList files;
    QDirIterator it(dir.filePath(QStringLiteral("P")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = QDir(dir.filePath(QStringLiteral("P"))).relativeFilePath(it.next());
      if (!file.endsWith(QStringLiteral("thumb.bmp"))) files.append(file);
    }
    files.sort();
    return files;
  }
  TQVMediaStatus status(const QString& file) const { return Doc().Files().GetStatus(file, false); }
  // The two yes answers confirm the upload and then the folder or deletion question. Prompts and
  // log are cleared afterwards, so the test sees only its own run.
  void firstUpload() {
    testPrompts().answerButton(mbYes);
    testPrompts().answerButton(mbYes);
    ASSERT_EQ(UploadByFtp(run()), TXportResult::xrOk);
    testPrompts().clear();
    log.clear();
  }

  QTemporaryDir configDir;
  QTemporaryDir root;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<LoopbackServer> server;
  // Atomic, because in the worker-thread test it is written on the main thread and read on the
  // worker.
  std::atomic<bool> abort{false};
  QStringList log;
};

// After publishing a project with a field script, the run asks the web
// server for the script's answer: a server that hands out the script as
// text is named in the log and in the summary.
TEST_F(FtpUploadTest, AWebServerThatDoesNotRunTheFieldScriptIsToldAbout) {
  // Adds the field script that makes the run fetch it from the web server afterwards.
  QDir().mkpath(media(QStringLiteral("tick3")));
  ASSERT_TRUE(WritePhpFile(media(QStringLiteral("tick3/tick3.php"))));
  for (const bool php : {false, true}) {
    // The loop runs first against a plain file server, then against one that runs PHP; each web
    // server lives for one pass only.
    const auto web = php ? LoopbackServer::Php(root.path()) : LoopbackServer::Files(root.path());
    TFtpUpload upload = run();
    upload.HttpPath = QStringLiteral("127.0.0.1:%1/qvn/sub").arg(web->port);
    testPrompts().clear();
    log.clear();
    testPrompts().answerButton(mbYes);
    testPrompts().answerButton(mbYes);
    ASSERT_EQ(UploadByFtp(upload), TXportResult::xrOk);
    const QString script = QStringLiteral("http://127.0.0.1:%1/qvn/sub/P/media/tick3/tick3.php").arg(web->port);
    const QString warning = QStringLiteral("Laufschriften aus RSS-Feeds und E-Mail-Updates brauchen PHP auf dem "
                                           "Webserver. Unter %1 lief das Skript nicht; diese Felder bleiben auf den "
                                           "Bildschirmen leer.")
                                .arg(script);
    // Without PHP, the warning naming the script address is logged with the "*** " prefix; with
    // PHP, a confirmation line is logged instead.
    EXPECT_EQ(log.contains(QStringLiteral("*** ") + warning), !php) << php;
    EXPECT_EQ(log.contains(QStringLiteral("*** PHP läuft auf dem Webserver (") + script + QLatin1Char(')')), php);
    ASSERT_FALSE(testPrompts().messages().isEmpty());
    // The warning is also appended to the final message after "\r\r".
    EXPECT_EQ(testPrompts().messages().last().text.endsWith(QStringLiteral("\r\r") + warning), !php) << php;
  }
}

// Hosts limit logins: a run logs in once, however many of its commands the
// server refuses (the folders that exist already, a stale file to delete).
TEST_F(FtpUploadTest, ARunLogsInOnceEvenWhenCommandsAreRefused) {
  const QString logins = configDir.filePath(QStringLiteral("logins"));
  // The server writes one line with the user name for each login into the file.
  server = LoopbackServer::Ftp(root.path(), {QStringLiteral("--count-logins"), logins});
  firstUpload();
  EXPECT_EQ(ReadBytes(logins), "qvn\n");
  // The second run has a changed file and a new file to send while the folders already exist, so
  // the server refuses commands.
  WriteBytes(media(QStringLiteral("sgl1/bild.png")), "png, neu");
  Doc().Files().SetNew(QStringLiteral("sgl1/bild.png"), false);
  WriteBytes(media(QStringLiteral("sgl1/zwei.png")), "zwei");
  Doc().Files().SetNew(QStringLiteral("sgl1/zwei.png"), false);
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  ASSERT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  // Two runs, two logins.
  EXPECT_EQ(ReadBytes(logins), "qvn\nqvn\n");
  EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^550 "))).isEmpty()) << "the server did refuse commands";
  EXPECT_EQ(remoteFiles(), localFiles());
}

// First upload into an empty root: the folder question appears, every file is sent and renamed
// into place, and the file list records the result.
TEST_F(FtpUploadTest, AFirstUploadCreatesTheFoldersAndActivatesEveryFile) {
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);

  EXPECT_EQ(remoteFiles(), localFiles());
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/vc2/clips/a/b.mp4"))), "deep");
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("content/filelist.json"))),
            ReadBytes(content(QStringLiteral("filelist.json"))));
  EXPECT_EQ(status(QStringLiteral("sgl1/bild.png")), TQVMediaStatus::qvmsExported);
  // The recorded server address leaves out the port that the confirmation question shows.
  EXPECT_EQ(Doc().Files().GetLastSrv(), QStringLiteral("ftp://127.0.0.1/qvn/sub/P"));

  const auto messages = testPrompts().messages();
  ASSERT_EQ(messages.size(), 3);
  EXPECT_EQ(messages[0].title, QStringLiteral("FTP-Upload"));
  EXPECT_EQ(
      messages[0].text,
      QStringLiteral("Wollen Sie das Quorvan-Projekt \"P\" wirklich auf \"ftp://127.0.0.1:%1/qvn/sub/P\" hochladen?")
          .arg(server->port));
  EXPECT_EQ(messages[1].text, QStringLiteral("Das Serververzeichnis für Ihre Quorvan-Projekte existiert noch nicht.\r"
                                             "Soll es jetzt angelegt werden?"));
  // The player address in the summary is spread out with a space after each slash.
  EXPECT_TRUE(messages[2].text.contains(
      QStringLiteral("lautet in Ihrem Fall: \r\rhttp://127.0.0.1/ qvn/ sub/ P/ basic_frame.html\r\rHinweis:")));
  EXPECT_TRUE(testPrompts().clipboard.isEmpty()) << "cleared once the run is over";
  EXPECT_TRUE(log.first().startsWith(QStringLiteral("*** Beginn FTP Upload ")));
  EXPECT_TRUE(log.contains(QStringLiteral("220 Quorvan test server ready.")));
  // Exactly one rename line for bild.png from its ".~new~" name.
  EXPECT_EQ(log.filter(QStringLiteral(" (sgl1/bild.png.~new~ -> sgl1/bild.png)")).size(), 1);
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("*** Ende FTP Upload ")));
}

TEST_F(FtpUploadTest, ASmartUploadSendsOnlyWhatTheServerLacksAndRemovesDeletedMedia) {
  firstUpload();
  // Marks that show which remote files a second run rewrites (of the size
  // the project's files have, and newer).
  WriteBytes(remote(QStringLiteral("media/sgl1/bild.png")), "PNG");
  // A file on the server that the project does not have.
  WriteBytes(remote(QStringLiteral("media/alt.png")), "stale");
  WriteBytes(media(QStringLiteral("neu.png")), "new");
  // b.mp4 is marked deleted in the list and removed from disk, so the smart run has a deletion to
  // carry out.
  Doc().Files().SetDeleted(QStringLiteral("vc2/clips/a/b.mp4"), false);
  QFile::remove(media(QStringLiteral("vc2/clips/a/b.mp4")));

  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);  // keep what is there, send only what is new
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_EQ(
      testPrompts().messages()[1].text,
      QStringLiteral("Unter dem angegebenen Verzeichnis wurde bereits ein Projekt gespeichert. Sollen alle darin "
                     "enthaltenen Dateien vorher gelöscht werden?\r\rWenn Sie nur neue oder geänderte Mediendateien "
                     "hochladen wollen, um die Upload-Zeit zu verkürzen, dann klicken Sie hier \"Nein\"!"));
  // "PNG" is the same size as "png" and newer, so the smart run leaves it alone.
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/sgl1/bild.png"))), "PNG");
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/neu.png"))), "new");
  // With "No", stale server files stay; only files the file list marks as deleted are removed.
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/alt.png"))), "stale");
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/vc2/clips/a/b.mp4"))));
  EXPECT_TRUE(Doc().Files().DeletedFiles(false).isEmpty());

  // Yes: everything is sent again and what the project no longer has goes.
  testPrompts().answerButton(mbYes);
  // "Yes" to the second question: the server copy is cleared and everything is sent again.
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/sgl1/bild.png"))), "png");
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/alt.png"))));
  EXPECT_EQ(remoteFiles(), localFiles());
}

// Smart is more than the file list's statuses: what the server lost or
// holds at another size, and what was written here since, goes again.
TEST_F(FtpUploadTest, ASmartUploadSendsAgainWhatTheServerLostOrHoldsOtherwise) {
  // Three ways the server copy can differ that the file list does not show, each followed by a
  // smart run.
  firstUpload();
  const QString picture = remote(QStringLiteral("media/sgl1/bild.png"));
  // ASSERT inside the lambda only ends the lambda, not the test.
  const auto smartRun = [this] {
    testPrompts().answerButton(mbYes);
    testPrompts().answerButton(mbNo);
    ASSERT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  };
  QFile::remove(picture);
  smartRun();
  EXPECT_EQ(ReadBytes(picture), "png") << "lost on the server";
  // Seven bytes against the project's three.
  WriteBytes(picture, "damaged");
  smartRun();
  EXPECT_EQ(ReadBytes(picture), "png") << "another size on the server";
  WriteBytes(media(QStringLiteral("sgl1/bild.png")), "PNG");
  QFile local(media(QStringLiteral("sgl1/bild.png")));
  ASSERT_TRUE(local.open(QIODevice::ReadWrite));
  // Same size as the server copy, so only the modification time set 60 seconds ahead marks the
  // local file as newer.
  local.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime);
  local.close();
  smartRun();
  EXPECT_EQ(ReadBytes(picture), "PNG") << "written here since, at the same size";
  EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString& line) {
    return line == QStringLiteral("*** erneut gesendet, der Server hat die Datei nicht oder anders: media/sgl1/bild.png");
  }));
}

TEST_F(FtpUploadTest, AServerThatWillNotRenameOverAFileGetsTheOldOneRemovedFirst) {
  // This server refuses to rename onto an existing name, so replacing bild.png passes only if the
  // old file is deleted before the rename.
  server = LoopbackServer::Ftp(root.path(), {QStringLiteral("--windows-rename")});
  firstUpload();
  WriteBytes(media(QStringLiteral("sgl1/bild.png")), "png 2");
  Doc().Files().SetNew(QStringLiteral("sgl1/bild.png"), false);
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/sgl1/bild.png"))), "png 2");
  EXPECT_EQ(remoteFiles(), localFiles());
}

TEST_F(FtpUploadTest, AnInterruptedRunLeavesTheOldProjectLiveAndTheNextOneCompletesIt) {
  firstUpload();
  WriteBytes(media(QStringLiteral("sgl1/bild.png")), "png 2");
  WriteBytes(media(QStringLiteral("zz.png")), "last");
  Doc().Files().SetNew(QStringLiteral("sgl1/bild.png"), false);
  // The live file list before the interrupted runs; the list must not change until a run
  // completes.
  const QByteArray liveList = ReadBytes(remote(QStringLiteral("content/filelist.json")));

  // Cancel after the first file.
  TFtpUpload upload = run();
  // The callback gets the number of files done; the run is cancelled once the first file has
  // arrived.
  upload.Progress.Transfer = [this](int done) { abort = done >= 1; };
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrCancel);
  EXPECT_EQ(testPrompts().messages().last().text, QStringLiteral("Operation vom Benutzer abgebrochen"));
  EXPECT_TRUE(log.contains(QStringLiteral("*** Operation vom Benutzer abgebrochen ***")));
  // The live bild.png keeps its old content, and zz.png stays under its ".~new~" name only.
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/sgl1/bild.png"))), "png");
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/zz.png.~new~"))), "last");
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/zz.png"))));
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("content/filelist.json"))), liveList);
  EXPECT_NE(status(QStringLiteral("sgl1/bild.png")), TQVMediaStatus::qvmsExported);

  // The server goes away in the middle of the next run.
  abort = false;
  // Destroying the server during a transfer turns the run into a transfer error.
  upload.Progress.Transfer = [this](int) { server.reset(); };
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrTranErr);
  EXPECT_TRUE(testPrompts().messages().last().text.startsWith(QStringLiteral("Fehler beim Übertragen der Daten: ")))
      << testPrompts().messages().last().text.toStdString();
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/zz.png"))));
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("content/filelist.json"))), liveList);

  // A fresh server over the same root folder; this run completes what the two interrupted runs
  // left.
  server = LoopbackServer::Ftp(root.path());
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/sgl1/bild.png"))), "png 2");
  EXPECT_EQ(remoteFiles(), localFiles());
}

// Once every file has arrived, a cancel waits for the renames, and the
// lists go live in the order a player follows them backwards.
TEST_F(FtpUploadTest, ACancelAmongTheRenamesWaitsForThemAndTheEventListGoesLiveLast) {
  // Adds a text field before the first upload.
  AddField(QStringLiteral("text5"), TQVMediaType::qvmtTextField, QSize(100, 100), QPoint(0, 0));
  firstUpload();
  WriteBytes(media(QStringLiteral("zz.png")), "last");
  WriteBytes(remote(QStringLiteral("content/alt.json")), "what an older project had");
  TFtpUpload upload = run();
  // Sets abort at the first rename line, after every file has arrived; the run still completes
  // with xrOk.
  upload.Progress.Log = [this](const QString& line) {
    log.append(line);
    if (line.contains(QStringLiteral(" -> "))) abort = true;
  };
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrOk);
  EXPECT_EQ(remoteFiles(), localFiles()) << "nothing is left as .~new~";
  // Index of the log line for the rename to name, or -1 if there is none.
  const auto renamed = [this](const QString& name) {
    for (qsizetype i = 0; i < log.size(); ++i)
      if (log[i].endsWith(QStringLiteral(" -> ") + name + QLatin1Char(')'))) return i;
    return qsizetype(-1);
  };
  // Renames go media first, then playlist, frame list and event list, and the frame page last.
  EXPECT_LT(renamed(QStringLiteral("zz.png")), renamed(QStringLiteral("_playlist001.json")));
  EXPECT_LT(renamed(QStringLiteral("_playlist001.json")), renamed(QStringLiteral("_framelist.json")));
  EXPECT_LT(renamed(QStringLiteral("_framelist.json")), renamed(QStringLiteral("_eventlist.json")));
  EXPECT_LT(renamed(QStringLiteral("_eventlist.json")), renamed(QStringLiteral("basic_frame.html")));
  // The deletion of alt.json is logged as a line ending in "(alt.json)".
  const qsizetype staleGone = log.indexOf(QRegularExpression(QStringLiteral(".* \\(alt\\.json\\)$")));
  EXPECT_GT(staleGone, renamed(QStringLiteral("basic_frame.html"))) << "stale content goes once the new lists are live";
}

// Each refusal below returns xrTranErr with a message that says why.
TEST_F(FtpUploadTest, RefusalsAreToldInWords) {
  TFtpUpload upload = run();
  upload.Pwd = QStringLiteral("falsch");
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrTranErr);
  EXPECT_TRUE(testPrompts().messages().last().text.startsWith(
      QStringLiteral("Fehler beim Verbinden: Die Anmeldung wurde abgelehnt.")))
      << testPrompts().messages().last().text.toStdString();

  upload = run();
  // A host with a path is refused; no answer is queued for this run.
  upload.FtpHost = QStringLiteral("Example.com/qvn");
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrTranErr);
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Der angegebene Hostname \"Example.com/qvn\" ist nicht korrekt. Bitte überprüfen Sie ihre "
                           "Einstellungen."));
  EXPECT_EQ(log.last(), QStringLiteral("*** ungültiger Hostname (Example.com/qvn) ***"));

  upload = run();
  // A free port with no server listening.
  upload.FtpPort = FreeLoopbackPort();
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrTranErr);
  EXPECT_TRUE(testPrompts().messages().last().text.startsWith(QStringLiteral("Fehler beim Verbinden: Der Server")));

  // A full disk on the server: nothing goes live.
  server = LoopbackServer::Ftp(root.path(), {QStringLiteral("--quota"), QStringLiteral("0")});
  WriteBytes(root.filePath(QStringLiteral("belegt")), "x");
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrTranErr);
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Fehler beim Übertragen der Daten: Der Server meldet: 552 Disk full."));
  // The frame page never goes live and bild.png is not marked exported.
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("basic_frame.html"))));
  EXPECT_NE(status(QStringLiteral("sgl1/bild.png")), TQVMediaStatus::qvmsExported);
}

// A line break in a value would end its command and send the rest to the
// server as one of its own.
TEST_F(FtpUploadTest, AValueWithALineBreakIsRefusedBeforeTheServerSeesIt) {
  // A file that an injected DELE command would remove.
  WriteBytes(root.filePath(QStringLiteral("victim.txt")), "bleibt");
  const struct {
    std::function<void(TFtpUpload&)> spoil;
    QString what;
  } cases[] = {
      {[](TFtpUpload& r) { r.Pwd = QStringLiteral("geheim\r\nDELE /victim.txt"); }, QStringLiteral("Das Kennwort")},
      {[](TFtpUpload& r) { r.User = QStringLiteral("qvn\r\nDELE /victim.txt"); }, QStringLiteral("Der Benutzername")},
      {[](TFtpUpload& r) { r.FtpRemoteDir = QStringLiteral("qvn\nDELE /victim.txt"); },
       QStringLiteral("Der Ordner auf dem Server")},
  };
  // No answers are queued: each value is refused with a message naming the field, and the server
  // file is unchanged.
  for (const auto& c : cases) {
    TFtpUpload upload = run();
    c.spoil(upload);
    testPrompts().clear();
    EXPECT_EQ(UploadByFtp(upload), TXportResult::xrTranErr);
    ASSERT_FALSE(testPrompts().messages().isEmpty());
    EXPECT_EQ(testPrompts().messages().last().text,
              c.what + QStringLiteral(" enthält ein Steuerzeichen (etwa einen Zeilenumbruch) und wird nicht an den Server "
                                      "gesendet. Bitte überprüfen Sie Ihre Einstellungen."));
  }
  // The client refuses the same password when used directly, without UploadByFtp.
  TFtpClient client({QStringLiteral("127.0.0.1"), server->port, QStringLiteral("qvn"),
                     QStringLiteral("geheim\r\nDELE /victim.txt"), false, false});
  EXPECT_FALSE(client.Connect()) << "the client refuses it too";
  EXPECT_EQ(ReadBytes(root.filePath(QStringLiteral("victim.txt"))), "bleibt");
}

// A server that offers TLS gets the login encrypted; its certificate is
// checked unless the profile accepts a self-signed one.
TEST_F(FtpUploadTest, AServerOfferingTlsIsUsedEncryptedAndItsCertificateChecked) {
  const QString certificate = configDir.filePath(QStringLiteral("server.pem"));
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), certificate, QStringLiteral("-out"),
                 certificate + QStringLiteral(".crt")});
  ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
  // Key and certificate are joined into one file for the server's --tls option.
  WriteBytes(certificate, ReadBytes(certificate) + ReadBytes(certificate + QStringLiteral(".crt")));
  server = LoopbackServer::Ftp(root.path(), {QStringLiteral("--tls"), certificate});

  testPrompts().answerButton(mbYes);
  // Without AllowSelfSigned, the self-signed certificate is reported as not trusted.
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrTranErr);
  EXPECT_TRUE(testPrompts().messages().last().text.contains(QStringLiteral("nicht vertrauenswürdig")))
      << testPrompts().messages().last().text.toStdString();

  TFtpUpload upload = run();
  upload.AllowSelfSigned = true;
  testPrompts().clear();
  log.clear();
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(upload), TXportResult::xrOk) << testPrompts().messages().last().text.toStdString();
  EXPECT_EQ(remoteFiles(), localFiles());
  // The log shows that TLS was negotiated and holds no notice of an unencrypted transfer.
  EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^234 AUTH (TLS|SSL) successful"))).isEmpty())
      << "the login went encrypted";
  EXPECT_TRUE(log.filter(QStringLiteral("unverschlüsselt")).isEmpty());
}

// A server without TLS: the run says that it went unencrypted, and a
// profile that requires encryption is not sent anything at all.
TEST_F(FtpUploadTest, AnUnencryptedRunIsToldAndCanBeRefused) {
  const QString notice = QStringLiteral("Der Server bietet keine Verschlüsselung an: Kennwort und Dateien wurden "
                                        "unverschlüsselt übertragen. Im FTP-Profil können Sie eine verschlüsselte "
                                        "Verbindung verlangen.");
  firstUpload();
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  ASSERT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  // The notice is both logged and appended to the final message.
  EXPECT_TRUE(log.contains(QStringLiteral("*** ") + notice));
  EXPECT_TRUE(testPrompts().messages().last().text.endsWith(QStringLiteral("\r\r") + notice));

  // The root is emptied, so afterwards any file on it would show that the refused run sent
  // something.
  QDir(root.path()).removeRecursively();
  QDir().mkpath(root.path());
  TFtpUpload required = run();
  required.RequireTls = true;
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  // With RequireTls set, the connection fails before anything is sent to a server without TLS.
  EXPECT_EQ(UploadByFtp(required), TXportResult::xrTranErr);
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Fehler beim Verbinden: Der Server bietet keine verschlüsselte Verbindung (TLS) an, das "
                           "FTP-Profil verlangt sie."));
  EXPECT_TRUE(QDir(root.path()).isEmpty()) << "nothing was sent";
}

// On a worker thread, as the publish page runs it: the questions come to the
// main thread, the progress moves on inside a large file, and Cancel stops
// it in the middle.
TEST_F(FtpUploadTest, AWorkerRunAsksOnTheMainThreadAndStopsInsideALargeFile) {
  // A 1 GiB file created by resize, large enough that the cancel arrives while it is being sent.
  const qint64 size = qint64(1) << 30;
  QFile big(media(QStringLiteral("gross.mp4")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(size));
  big.close();
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbYes);
  TFtpUpload upload = run();
  std::atomic<qint64> within{0};
  std::atomic<int> reports{0};
  // Records progress inside the large file and counts every report from any file.
  upload.Progress.Within = [&](qint64 sent, qint64 total) {
    if (total == size) within = sent;
    ++reports;
  };
  TXportResult result = TXportResult::xrUnknown;
  QThread* worker = QThread::create([&] { result = UploadByFtp(upload); });
  // The timer fires on the main thread after 1.5 seconds.
  QTimer::singleShot(1500, [this] { abort = true; });
  worker->start();
  while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  delete worker;
  EXPECT_EQ(result, TXportResult::xrCancel);
  EXPECT_GT(within.load(), 0);
  EXPECT_LT(within.load(), size);
  // At most 300 reports: about one per percent of each file, not one per block.
  EXPECT_LE(reports.load(), 300) << "once a percent of each file, not at every block";
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/gross.mp4"))));
  // Three messages: the upload question, the folder question and the cancel message.
  EXPECT_EQ(testPrompts().messages().size(), 3);
}

// Deleting what the project no longer has takes stale folders with their
// content and the new files an interrupted run left behind.
TEST_F(FtpUploadTest, ACleanUpRemovesStaleFoldersAndLeftoverNewFiles) {
  firstUpload();
  // A stale folder tree and leftover ".~new~" files in media and content.
  QDir().mkpath(remote(QStringLiteral("media/alt/tief")));
  WriteBytes(remote(QStringLiteral("media/alt/tief/x.png")), "stale");
  WriteBytes(remote(QStringLiteral("media/weg.png.~new~")), "interrupted");
  WriteBytes(remote(QStringLiteral("content/weg.json.~new~")), "interrupted");
  testPrompts().answerButton(mbYes);
  // The second "Yes" clears the server before sending, which removes the stale tree and the
  // leftovers.
  testPrompts().answerButton(mbYes);  // delete what the project no longer has
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("media/alt"))));
  EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("media/weg.png.~new~"))));
  EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("content/weg.json.~new~"))));
  EXPECT_EQ(remoteFiles(), localFiles());
}

// Enter on "Sollen alle ... vorher gelöscht werden?" keeps what the
// server has.
TEST_F(FtpUploadTest, TheDefaultAnswerNeverWipesTheServer) {
  firstUpload();
  WriteBytes(remote(QStringLiteral("media/alt.png")), "stale");
  // With no answer queued, the second question takes its default, which keeps the server's files.
  testPrompts().answerButton(mbYes);  // upload: yes; the next question is left to its default
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("media/alt.png"))), "stale");
}

// A project received from someone else: a file-list name leaving the media
// folder and a link to a file of this computer never reach the server.
TEST_F(FtpUploadTest, NamesLeavingTheProjectAndLinksAreSkippedAndLogged) {
  firstUpload();
  WriteBytes(root.filePath(QStringLiteral("qvn/sub/victim2.txt")), "victim");
  // A name leaving the project, marked both new and deleted, so neither sending nor deleting may
  // touch it.
  Doc().Files().SetNew(QStringLiteral("../../victim2.txt"), false);
  Doc().Files().SetDeleted(QStringLiteral("../../victim2.txt"), false);
  QTemporaryDir elsewhere;
  WriteBytes(elsewhere.filePath(QStringLiteral("secret.txt")), "secret");
  // A symbolic link to a file outside the project.
  ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret.txt")), media(QStringLiteral("sgl1/link.png"))));
  WriteBytes(media(QStringLiteral("sgl1/sgl1.prop.IOrDWQ")), "half");  // what a killed save leaves
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  // A half-written save file is not uploaded.
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/sgl1/sgl1.prop.IOrDWQ"))));
  EXPECT_EQ(ReadBytes(root.filePath(QStringLiteral("qvn/sub/victim2.txt"))), "victim");
  EXPECT_FALSE(QFile::exists(remote(QStringLiteral("media/sgl1/link.png"))));
  EXPECT_TRUE(log.contains(QStringLiteral("*** übersprungen, der Pfad führt aus dem Projekt hinaus: ../../victim2.txt")));
  EXPECT_TRUE(log.contains(QStringLiteral("*** übersprungen (Verknüpfung): media/sgl1/link.png")));
}

// A server that will not let the new file take the live one's name: the
// live file stays, and the run says it failed.
TEST_F(FtpUploadTest, ARefusedActivationKeepsTheLiveFile) {
  firstUpload();
  // Replacing the live file needs a delete and a rename, and this server refuses the rename of
  // basic_frame.html.
  server = LoopbackServer::Ftp(root.path(), {QStringLiteral("--windows-rename"), QStringLiteral("--refuse-activate"),
                                             QStringLiteral("basic_frame.html")});
  WriteBytes(dir.filePath(QStringLiteral("P/basic_frame.html")), "<html>neu</html>");
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrTranErr);
  // The old frame page stays live and the run ends with a transfer error.
  EXPECT_EQ(ReadBytes(remote(QStringLiteral("basic_frame.html"))), "<html>frame</html>");
  EXPECT_TRUE(testPrompts().messages().last().text.startsWith(
      QStringLiteral("Die Datei \"basic_frame.html\" konnte auf dem Server nicht aktiviert werden: ")));
}

// A listing without end is cut off: the run completes, only the clean-up of
// old names is left out, and the log says so.
TEST_F(FtpUploadTest, AnEndlessListingSkipsOnlyTheCleanUp) {
  firstUpload();
  // The file listing never ends; the run still completes and logs that the old files were not
  // deleted.
  server = LoopbackServer::Ftp(root.path(), {QStringLiteral("--endless-nlst")});
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  EXPECT_EQ(UploadByFtp(run()), TXportResult::xrOk);
  EXPECT_TRUE(log.contains(QStringLiteral(
      "*** Alte Dateien auf dem Server wurden nicht gelöscht: Die Liste der Dateien auf dem Server ist zu lang.")));
}

}  // namespace
