/*
 * Checks publishing of the open project to S3 against a loopback s3rver and against scripted
 * servers that log each request or misbehave on purpose. A run goes through `UploadToS3`, which
 * lists the bucket with `TS3Client`, sends what is needed, deletes stale keys and reports through
 * prompts and a progress log. The fixture records that log, reads the bucket back with a listing,
 * and reads the metadata s3rver keeps beside each object on disk. The tests check what is sent and
 * in what order, what is deleted, content types, cache rules, multipart uploads, paged listings,
 * input checks before any request, and the Signature Version 4 header.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "common/AppContext.h"
#include "common/Download.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "publish/S3Client.h"
#include "publish/S3Upload.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

const QString bucket = QStringLiteral("screens");

// Builds a target for the loopback server with the access and secret key that s3rver accepts; the
// bucket defaults to the one the fixture creates.
TS3Target s3rverTarget(int port, const QString& name = bucket) {
  TS3Target target;
  target.Endpoint = QStringLiteral("http://127.0.0.1:%1").arg(port);
  target.Bucket = name;
  target.AccessKey = QStringLiteral("S3RVER");
  target.SecretKey = QStringLiteral("S3RVER");
  return target;
}

// The open project "P" published to the bucket "screens" of a loopback
// s3rver under the prefix "qvn".
class S3UploadTest : public ProjectFixture {
 protected:
  // Writes the frame page and three media files into two media folders, then points the global
  // context at a fresh config before starting s3rver on the temporary store. The thumbnail is
  // written only so that the first upload test can check it is left out.
  void SetUp() override {
    ProjectFixture::SetUp();
    WriteBytes(dir.filePath(QStringLiteral("P/basic_frame.html")), "<html>frame</html>");
    QDir().mkpath(media(QStringLiteral("sgl1")));
    QDir().mkpath(media(QStringLiteral("txt2")));
    WriteBytes(media(QStringLiteral("sgl1/bild.png")), "png");
    WriteBytes(media(QStringLiteral("sgl1/thumb.bmp")), "thumb");
    WriteBytes(media(QStringLiteral("txt2/txt2.htm")), "<p>Angebot</p>");
    config = std::make_unique<TConfig>(configDir.path());
    appContext().Config = config.get();
    server = LoopbackServer::S3(store.path(), bucket);
  }
  // The pointer is cleared before the members are destroyed, so no later test sees a config that
  // no longer exists.
  void TearDown() override {
    appContext().Config = nullptr;
    ProjectFixture::TearDown();
  }
  // A ready upload of project "P" under the prefix "qvn", with no question asked first. `sendAll`
  // true sends every file, and false makes a smart run. The first progress callback collects each
  // line in `log`, which `puts()` reads.
  TS3Upload run(std::optional<bool> sendAll = true) {
    TS3Upload upload;
    upload.Target = s3rverTarget(server->port);
    upload.Prefix = QStringLiteral("qvn");
    upload.Document = [] { return &Screen().Document(); };
    upload.Project = QStringLiteral("P");
    upload.ProjectDir = dir.path();
    upload.AskFirst = false;
    upload.SendAll = sendAll;
    upload.Progress = {[this](const QString& line) { log.append(line); }, [](int) {}, [](int) {}, [] {}, {}};
    return upload;
  }
  // Lists the whole bucket through a separate client. A failed listing comes back as an empty map,
  // so callers cannot tell it from an empty bucket.
  QMap<QString, TS3Object> held() {
    TS3Client client(s3rverTarget(server->port));
    return client.List(QString()).value_or(QMap<QString, TS3Object>());
  }
  // The keys a run sent.
  QStringList puts() const {
    QStringList keys;
    for (const QString& line : log)
      if (line.startsWith(QStringLiteral("PUT "))) keys << line.mid(4);
    return keys;
  }
  // What the store keeps beside an object: its content type and cache rule.
  QJsonObject metadata(const QString& key) const {
    // Reads s3rver's sidecar file straight from the store folder, at
    // `<bucket>/<key>._S3rver_metadata.json`, without any request. A missing file gives an empty
    // object, so each lookup in it is an empty string.
    return QJsonDocument::fromJson(ReadBytes(store.filePath(bucket + QLatin1Char('/') + key + QStringLiteral("._S3rver_metadata.json"))))
        .object();
  }

  QTemporaryDir store;
  QTemporaryDir configDir;
  std::unique_ptr<TConfig> config;
  std::unique_ptr<LoopbackServer> server;
  QStringList log;
};

// Derives names without a server. The prefix "/qvn/" loses its slashes and is joined to the
// project as "qvn/Laden #1". The player address drops the endpoint's trailing slash and encodes
// the space as %20 and "#" as %23. With a public URL and `UseProjDir` false, that URL replaces
// endpoint and bucket, and the project folder is left out.
TEST(S3Upload, PrefixesAndAddresses) {
  TS3Upload run;
  run.Target.Endpoint = QStringLiteral("http://127.0.0.1:4568/");
  run.Target.Bucket = bucket;
  run.Prefix = QStringLiteral("/qvn/");
  run.Project = QStringLiteral("Laden #1");
  EXPECT_EQ(S3ProjectPrefix(run), QStringLiteral("qvn/Laden #1"));
  EXPECT_EQ(S3ServerAddress(run), QStringLiteral("s3://screens/qvn/Laden #1"));
  EXPECT_EQ(S3PlayerAddress(run), QStringLiteral("http://127.0.0.1:4568/screens/qvn/Laden%20%231/basic_frame.html"));
  run.PublicUrl = QStringLiteral("https://cdn.example.com/");
  run.UseProjDir = false;
  EXPECT_EQ(S3PlayerAddress(run), QStringLiteral("https://cdn.example.com/qvn/basic_frame.html"));
}

// Three objects are placed first: a medium the project no longer has, a file at the project's top
// level outside its folders, and a medium of another project "Q". Only the first may be deleted by
// the upload.
TEST_F(S3UploadTest, EveryFileGoesUpWithItsTypeAndCacheRuleAndOnlyTheProjectsStaleObjectsGo) {
  TS3Client client(s3rverTarget(server->port));
  for (const char* key : {"qvn/P/media/alt/weg.png", "qvn/P/notiz.txt", "qvn/Q/media/x.png"})
    ASSERT_TRUE(client.Put(media(QStringLiteral("sgl1/bild.png")), QString::fromLatin1(key), "image/png", "no-cache"));

  ASSERT_EQ(UploadToS3(run()), TXportResult::xrOk);
  const QStringList keys = held().keys();
  EXPECT_EQ(keys.filter(QStringLiteral("qvn/P/media/sgl1/")), QStringList{QStringLiteral("qvn/P/media/sgl1/bild.png")})
      << "no thumbnail";
  EXPECT_FALSE(keys.contains(QStringLiteral("qvn/P/media/alt/weg.png"))) << "the medium the project lost is gone";
  EXPECT_TRUE(keys.contains(QStringLiteral("qvn/P/notiz.txt"))) << "beside the project's folders nothing is touched";
  EXPECT_TRUE(keys.contains(QStringLiteral("qvn/Q/media/x.png"))) << "another project stays";
  EXPECT_TRUE(keys.contains(QStringLiteral("qvn/P/content/_framelist.json")));
  EXPECT_EQ(puts().last(), QStringLiteral("qvn/P/basic_frame.html")) << "the frame page last";
  // The defaults keep the check true when a kind is absent: no media leaves -1, and no lists leave
  // the size. Example: media at 0 to 2 and the first list at 3 gives 2 < 3.
  qsizetype lastMedium = -1, firstList = puts().size();
  for (qsizetype i = 0; i < puts().size(); ++i) {
    if (puts()[i].startsWith(QStringLiteral("qvn/P/media/"))) lastMedium = i;
    if (puts()[i].startsWith(QStringLiteral("qvn/P/content/"))) firstList = std::min(firstList, i);
  }
  EXPECT_LT(lastMedium, firstList) << "every medium is there before a list names it";

  // Images are cached for 300 seconds, while HTML pages and JSON lists always carry no-cache.
  const struct {
    const char* key;
    const char* type;
    const char* cache;
  } rules[] = {{"qvn/P/media/sgl1/bild.png", "image/png", "max-age=300"},
               {"qvn/P/media/txt2/txt2.htm", "text/html", "no-cache"},
               {"qvn/P/content/filelist.json", "application/json", "no-cache"},
               {"qvn/P/basic_frame.html", "text/html", "no-cache"}};
  for (const auto& rule : rules) {
    const QJsonObject meta = metadata(QString::fromLatin1(rule.key));
    EXPECT_EQ(meta[QStringLiteral("content-type")].toString(), QString::fromLatin1(rule.type)) << rule.key;
    EXPECT_EQ(meta[QStringLiteral("cache-control")].toString(), QString::fromLatin1(rule.cache)) << rule.key;
  }
  // After a full run, the file list marks a sent medium as exported.
  EXPECT_EQ(Doc().Files().GetStatus(QStringLiteral("sgl1/bild.png"), false), TQVMediaStatus::qvmsExported);
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("S3-Upload"));
  // The final message names the player address built from the loopback port.
  EXPECT_TRUE(testPrompts().messages().last().text.contains(
      QStringLiteral("http://127.0.0.1:%1/screens/qvn/P/basic_frame.html").arg(server->port)));
}

// Smart: what the bucket lacks or holds differently, whatever the file
// list's statuses say.
TEST_F(S3UploadTest, ASmartRunSendsWhatChangedAndWhatTheBucketLost) {
  // The first run is full so the bucket matches the project. The second smart run must then find
  // nothing to send.
  ASSERT_EQ(UploadToS3(run()), TXportResult::xrOk);
  log.clear();
  ASSERT_EQ(UploadToS3(run(false)), TXportResult::xrOk);
  EXPECT_EQ(puts(), QStringList()) << "nothing changed";

  // Because the size is unchanged, a comparison by size alone would miss this edit; the run has to
  // notice different content.
  WriteBytes(media(QStringLiteral("txt2/txt2.htm")), "<p>Abgebot</p>");  // same size, other bytes
  // Removing the object from the bucket behind the client's back must make a smart run send it
  // again.
  TS3Client(s3rverTarget(server->port)).Delete(QStringLiteral("qvn/P/media/sgl1/bild.png"));
  log.clear();
  ASSERT_EQ(UploadToS3(run(false)), TXportResult::xrOk);
  QStringList sent = puts();
  sent.sort();  // sent over several connections at once, in any order
  EXPECT_EQ(sent, (QStringList{QStringLiteral("qvn/P/media/sgl1/bild.png"), QStringLiteral("qvn/P/media/txt2/txt2.htm")}));
}

// A file from the client's limit on goes up in parts and arrives whole.
TEST_F(S3UploadTest, ALargeFileGoesUpInParts) {
  // 11 MiB + 17 bytes is above the 6 MiB threshold set below. With 5 MiB parts it splits into 5
  // MiB, 5 MiB and 1 MiB + 17 bytes. The pattern repeats every 251 bytes, which does not divide 5
  // MiB, so parts stored in the wrong order would compare unequal.
  QByteArray large(11 * 1024 * 1024 + 17, '\0');
  for (qsizetype i = 0; i < large.size(); ++i) large[i] = char(i * 7 % 251);
  WriteBytes(media(QStringLiteral("film.mp4")), large);
  TS3Client client(s3rverTarget(server->port));
  client.MultipartBytes = 6 << 20;
  client.PartBytes = 5 << 20;
  ASSERT_TRUE(client.Put(media(QStringLiteral("film.mp4")), QStringLiteral("film.mp4"), "video/mp4", "max-age=300"))
      << client.ErrorText().toStdString();
  const TS3Object object = held().value(QStringLiteral("film.mp4"));
  EXPECT_EQ(object.Size, large.size());
  // Five requests: one to start the multipart upload, one for each of the three parts, and one to
  // complete it.
  EXPECT_EQ(client.Requests(), 5) << "begun, three parts, completed";
  QByteArray fetched;
  // Fetching the object by plain HTTP checks that the parts were joined in the right order.
  ASSERT_TRUE(DownloadToStream(QStringLiteral("http://127.0.0.1:%1/screens/film.mp4").arg(server->port), fetched));
  EXPECT_TRUE(fetched == large);
}

// A listing comes in pages of a thousand keys; every page is read.
TEST_F(S3UploadTest, AListingOfMoreThanAThousandObjectsIsReadPageByPage) {
  TS3Client client(s3rverTarget(server->port));
  // 1003 keys need two pages, 1000 and 3, so a client that read only the first page would count
  // 1000.
  for (int i = 0; i < 1003; ++i)
    ASSERT_TRUE(client.Put(media(QStringLiteral("sgl1/bild.png")), QStringLiteral("viele/%1.png").arg(i), "image/png",
                           "no-cache"));
  const auto listed = client.List(QStringLiteral("viele/"));
  ASSERT_TRUE(listed) << client.ErrorText().toStdString();
  EXPECT_EQ(listed->size(), 1003);
}

// Each case spoils one field of an otherwise good upload. It must end in a transfer error with the
// exact message, and the prompts are cleared each time so `last()` belongs to that case.
TEST_F(S3UploadTest, AWrongBucketKeyOrServerIsToldAndNothingIsSent) {
  const struct {
    std::function<void(TS3Upload&)> spoil;
    QString message;
  } cases[] = {
      {[](TS3Upload& r) { r.Target.Bucket = QStringLiteral("fehlt"); },
       QStringLiteral("Fehler beim Verbinden: Den Bucket \"fehlt\" gibt es auf dem Server nicht.")},
      {[](TS3Upload& r) { r.Target.AccessKey = QStringLiteral("FREMD"); },
       QStringLiteral("Fehler beim Verbinden: Der Server verweigert den Zugang zum Bucket \"screens\". Bitte überprüfen "
                      "Sie die Schlüssel und die Region im Profil (InvalidAccessKeyId).")},
      {[](TS3Upload& r) { r.Target.Endpoint = QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort()); },
       QStringLiteral("Fehler beim Verbinden: Der Server \"http://127.0.0.1:%1\" ist nicht erreichbar.")},
  };
  for (const auto& c : cases) {
    TS3Upload upload = run();
    c.spoil(upload);
    testPrompts().clear();
    EXPECT_EQ(UploadToS3(upload), TXportResult::xrTranErr);
    ASSERT_FALSE(testPrompts().messages().isEmpty());
    EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("S3-Upload"));
    EXPECT_EQ(testPrompts().messages().last().text, c.message.contains(QStringLiteral("%1"))
                                                        ? c.message.arg(QUrl(upload.Target.Endpoint).port())
                                                        : c.message);
  }
  // After all three failures the real bucket is still empty, which proves no file was sent.
  EXPECT_TRUE(held().isEmpty());
}

TEST_F(S3UploadTest, RssTickersAndMailUpdatesAreSaidToNeedPhp) {
  QDir().mkpath(media(QStringLiteral("tick3")));
  // A PHP file in a ticker folder triggers the warning. The run still ends as `xrOk`.
  WriteBytes(media(QStringLiteral("tick3/qvn_feed.php")), "<?php echo 1;");
  ASSERT_EQ(UploadToS3(run()), TXportResult::xrOk);
  const QString warning = QStringLiteral(
      "Laufschriften aus RSS-Feeds und E-Mail-Updates brauchen PHP auf dem Webserver. Ein S3-Speicher führt kein PHP "
      "aus: diese Felder bleiben auf den Bildschirmen leer. Alles andere wurde veröffentlicht.");
  // The warning appears twice: once in the progress log with a "*** " prefix, and once appended to
  // the final message after two carriage returns.
  EXPECT_TRUE(log.contains(QStringLiteral("*** ") + warning));
  EXPECT_TRUE(testPrompts().messages().last().text.endsWith(QStringLiteral("\r\r") + warning));
  EXPECT_TRUE(held().contains(QStringLiteral("qvn/P/basic_frame.html"))) << "the rest is published";
}

// The requests a fake server logged, as "METHOD path".
QStringList loggedRequests(const QString& logFile) {
  QStringList requests;
  // The script writes one JSON object per line. Blank or unparsable lines give an empty object and
  // are skipped.
  for (const QByteArray& line : ReadBytes(logFile).split('\n')) {
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    if (!request.isEmpty())
      requests << request[QStringLiteral("method")].toString() + QLatin1Char(' ') + request[QStringLiteral("path")].toString();
  }
  return requests;
}

// A listing is the server's word: keys with "." or ".." parts name no
// object of the project, and no address is folded into another bucket's.
TEST_F(S3UploadTest, AHostileListingDeletesNothingOutsideTheProjectsPlainNames) {
  const QString logFile = store.filePath(QStringLiteral("requests.log"));
  // The script logs every request and lists the keys given after "keys". These keys climb out of
  // the project with "..", step through "." or hold an empty part; only the last is a plain stale
  // medium.
  const auto fake = LoopbackServer::Script(
      QStringLiteral("s3/fake_s3.py"),
      {logFile, QStringLiteral("keys"), QStringLiteral("qvn/P/media/../../../victim-root.txt"),
       QStringLiteral("qvn/P/media/../../../../other-bucket/victim.txt"), QStringLiteral("qvn/P/media/./sgl1/bild.png"),
       QStringLiteral("qvn/P/content//x.json"), QStringLiteral("qvn/P/media/alt/weg.png")});
  TS3Upload upload = run();
  upload.Target.Endpoint = QStringLiteral("http://127.0.0.1:%1").arg(fake->port);
  ASSERT_EQ(UploadToS3(upload), TXportResult::xrOk);
  // Only the plain stale key is deleted. The real "sgl1/bild.png" is still sent, because the key
  // with "./" does not count as that medium.
  EXPECT_EQ(loggedRequests(logFile).filter(QRegularExpression(QStringLiteral("^DELETE "))),
            QStringList{QStringLiteral("DELETE /screens/qvn/P/media/alt/weg.png")});
  EXPECT_TRUE(loggedRequests(logFile).contains(QStringLiteral("PUT /screens/qvn/P/media/sgl1/bild.png")));
  // A listed key that is not a plain name of the project is left alone and reported in the log.
  EXPECT_TRUE(log.contains(QStringLiteral("*** Nicht gelöscht, kein Name dieses Projekts: qvn/P/media/./sgl1/bild.png")));
}

// Checked before anything is sent: a folder that would climb out of the
// bucket, a line break that would split a request, keys in the address.
TEST_F(S3UploadTest, APrefixBucketOrAddressThatLeavesItsPlaceIsRefusedBeforeAnyRequest) {
  // With no keys after "keys", the script lists an empty bucket. Every case must fail before the
  // log gets a single line.
  const QString logFile = store.filePath(QStringLiteral("requests.log"));
  const auto fake = LoopbackServer::Script(QStringLiteral("s3/fake_s3.py"), {logFile, QStringLiteral("keys")});
  const QString address = QStringLiteral("http://127.0.0.1:%1").arg(fake->port);
  const struct {
    std::function<void(TS3Upload&)> spoil;
    QString message;
  } cases[] = {
      {[](TS3Upload& r) { r.Prefix = QStringLiteral("../other"); },
       QStringLiteral("Der Ordner im Bucket \"../other/P\" ist ungültig: er darf weder \".\" noch \"..\" als Teil noch "
                      "Steuerzeichen enthalten.")},
      {[](TS3Upload& r) { r.Prefix = QStringLiteral("qvn\r\nx"); },
       QStringLiteral("Der Ordner im Bucket \"qvn\r\nx/P\" ist ungültig: er darf weder \".\" noch \"..\" als Teil noch "
                      "Steuerzeichen enthalten.")},
      {[](TS3Upload& r) { r.Target.Bucket = QStringLiteral(".."); },
       QStringLiteral("\"..\" ist kein gültiger Bucket-Name: erlaubt sind Buchstaben, Ziffern, Punkt, Binde- und "
                      "Unterstrich.")},
      {[&address](TS3Upload& r) { r.Target.Endpoint = address.left(7) + QStringLiteral("KEY:SECRET@") + address.mid(7); },
       QStringLiteral("Die Adresse \"%1\" enthält Zugangsdaten. Die Schlüssel gehören nicht in die Adresse, sondern ins "
                      "Profil (oder nach AWS_ACCESS_KEY_ID und AWS_SECRET_ACCESS_KEY).")
           .arg(address)},
  };
  // Each case starts from the fixture's upload pointed at the logging script, then spoils one
  // field.
  for (const auto& c : cases) {
    TS3Upload upload = run();
    upload.Target.Endpoint = address;
    c.spoil(upload);
    testPrompts().clear();
    EXPECT_EQ(UploadToS3(upload), TXportResult::xrTranErr);
    ASSERT_FALSE(testPrompts().messages().isEmpty());
    EXPECT_EQ(testPrompts().messages().last().text, c.message);
  }
  EXPECT_EQ(loggedRequests(logFile), QStringList());
}

TEST(S3Client, AListingWithoutEndOrDrippedSlowlyIsGivenUp) {
  QTemporaryDir dir;
  const struct {
    const char* mode;
    QString message;
  } cases[] = {
      {"endless", QStringLiteral("Die Liste der Objekte im Bucket ist zu lang (mehr als 200.000 Objekte, 20 Seiten oder "
                                 "128 MB); sie wird nicht weiter gelesen.")},
      {"repeat", QStringLiteral("Der Server liefert die Liste der Objekte ohne Ende: eine Seite kommt wieder.")},
      {"drip", QStringLiteral("Der Server hat die Liste der Objekte nicht in 2 Sekunden geliefert.")},
  };
  for (const auto& c : cases) {
    // Each mode starts its own script with a log file named after the mode. The script's reply
    // differs per mode: endless pages, a page that comes again, or a reply sent too slowly.
    const auto fake = LoopbackServer::Script(QStringLiteral("s3/fake_s3.py"),
                                             {dir.filePath(QString::fromLatin1(c.mode)), QString::fromLatin1(c.mode)});
    TS3Client client(s3rverTarget(fake->port));
    // The low limits of 20 pages and 2 seconds make each mode fail quickly. The message for the
    // endless listing names the page limit, 20.
    client.ListPages = 20;
    client.ListSeconds = 2;
    // A listing that is given up returns no value, and the reason is left in `ErrorText`.
    EXPECT_FALSE(client.List(QString())) << c.mode;
    EXPECT_EQ(client.ErrorText(), c.message) << c.mode;
  }
}

// s3rver checks the access key but not the signature: one request is
// signed here again by the rules of Signature Version 4 and compared.
TEST(S3Client, RequestsCarryAValidSignatureVersion4) {
  QTemporaryDir dir;
  const QString logFile = dir.filePath(QStringLiteral("requests.log"));
  const auto server = LoopbackServer::Script(QStringLiteral("s3/fake_s3.py"), {logFile, QStringLiteral("keys")});
  TS3Target target = s3rverTarget(server->port, QStringLiteral("screens"));
  target.Region = QStringLiteral("eu-central-1");
  target.SecretKey = QStringLiteral("wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY");
  // One listing request under a prefix with a space is enough to check encoding and signing.
  ASSERT_TRUE(TS3Client(target).List(QStringLiteral("qvn/Laden 1/")));

  const QJsonObject request = QJsonDocument::fromJson(ReadBytes(logFile).split('\n').first()).object();
  const QJsonObject headers = request[QStringLiteral("headers")].toObject();
  const QString authorization = headers[QStringLiteral("authorization")].toString();
  const QRegularExpressionMatch parts = QRegularExpression(
      QStringLiteral("^AWS4-HMAC-SHA256 Credential=S3RVER/(\\d{8})/eu-central-1/s3/aws4_request, "
                     "SignedHeaders=([a-z0-9;-]+), Signature=([0-9a-f]{64})$")).match(authorization);
  ASSERT_TRUE(parts.hasMatch()) << authorization.toStdString();
  const QString path = request[QStringLiteral("path")].toString();
  // In the query the prefix is fully encoded: "/" becomes %2F and the space becomes %20, not "+".
  EXPECT_EQ(path, QStringLiteral("/screens/?list-type=2&prefix=qvn%2FLaden%201%2F"));

  // The canonical request is method, path and query as logged. This assumes the client already
  // sends its parameters sorted and encoded, as the signature requires. Then come the signed
  // headers as name:trimmed value, a blank line, the header list and the payload hash.
  QByteArray canonical = "GET\n/screens/\n" + path.section(QLatin1Char('?'), 1).toUtf8() + '\n';
  for (const QString& name : parts.captured(2).split(QLatin1Char(';')))
    canonical += name.toUtf8() + ':' + headers[name].toString().trimmed().toUtf8() + '\n';
  canonical += '\n' + parts.captured(2).toUtf8() + '\n' + headers[QStringLiteral("x-amz-content-sha256")].toString().toUtf8();
  const QByteArray date = headers[QStringLiteral("x-amz-date")].toString().toUtf8();
  // The scope uses the eight-digit date from the credential, which must agree with the date inside
  // the x-amz-date header.
  const QByteArray scope = parts.captured(1).toUtf8() + "/eu-central-1/s3/aws4_request";
  const QByteArray toSign = "AWS4-HMAC-SHA256\n" + date + '\n' + scope + '\n' +
                            QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex();
  // The signing key is "AWS4" plus the secret, chained through HMAC-SHA256 over date, region,
  // service and "aws4_request" in that order.
  QByteArray key = "AWS4" + target.SecretKey.toUtf8();
  for (const QByteArray& part : {parts.captured(1).toUtf8(), QByteArray("eu-central-1"), QByteArray("s3"),
                                 QByteArray("aws4_request")})
    key = QMessageAuthenticationCode::hash(part, key, QCryptographicHash::Sha256);
  EXPECT_EQ(QMessageAuthenticationCode::hash(toSign, key, QCryptographicHash::Sha256).toHex(),
            parts.captured(3).toUtf8());
  // The payload hash must itself be signed, or it could be changed without breaking the signature.
  EXPECT_TRUE(parts.captured(2).contains(QStringLiteral("x-amz-content-sha256")));
}

}  // namespace
