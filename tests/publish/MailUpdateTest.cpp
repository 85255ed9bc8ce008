/*
 * Tests the mail-update service: how names are cut and server answers split, how files are
 * registered against a PHP loopback server, how field saves register media, and how the publish
 * step uploads and deletes. The fixture copies three scripts into a temporary site, starts the
 * server over that site, and points a fresh configuration at the server's port. It also hands that
 * configuration to the application context, and TearDown takes it back before the project fixture
 * ends. The tests see what was sent by reading requests.log and cookies.log from the site.
 */
#include <QDir>
#include <QFile>
#include <QImage>

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "fields/common/MediaObjects.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FileListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/OpenProject.h"
#include "projects/ProjectManager.h"
#include "publish/MailUpdate.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

TEST(MailUpdate, NamesAndAnswersAsTheServerHasThem) {
  // Only the leading segment is cut, up to the first backslash or slash: "a/b/c.txt" keeps
  // "b/c.txt", and a name without a separator comes back unchanged.
  EXPECT_EQ(StripMailName(QStringLiteral("text1\\Neu text1.txt")), QStringLiteral("Neu text1.txt"));
  EXPECT_EQ(StripMailName(QStringLiteral("a/b/c.txt")), QStringLiteral("b/c.txt"));
  EXPECT_EQ(StripMailName(QStringLiteral("c.txt")), QStringLiteral("c.txt"));
  // Items are split on spaces and tabs, and the trailing CR LF is dropped. A quoted item keeps its
  // blanks, and a doubled quote inside it stands for one quote. Blanks before and after items are
  // ignored, and an empty answer gives no items.
  const struct {
    QString answer;
    QStringList items;
  } cases[] = {
      {QStringLiteral("OK 12 \"a b\"\thttp://x/\r\n"),
       {QStringLiteral("OK"), QStringLiteral("12"), QStringLiteral("a b"), QStringLiteral("http://x/")}},
      {QStringLiteral("  \"er sagte \"\"hallo\"\"\"  ERR"),
       {QStringLiteral("er sagte \"hallo\""), QStringLiteral("ERR")}},
      {QString(), {}},
  };
  // The answer is streamed so that a failing case shows which input it was.
  for (const auto& c : cases) EXPECT_EQ(SplitMailAnswer(c.answer), c.items) << c.answer.toStdString();
}

// The registration against the project's loopback mail-update test server.
class MailUpdateTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // The loopback server runs these scripts from the site directory, so they must be in place
    // before it starts.
    for (const char* script : {"qvn_makeid.php", "qvn_upload.php", "qvn_delete.php"})
      QFile::copy(TestData(QStringLiteral("mailupdate/") + QString::fromLatin1(script)),
                  site.filePath(QString::fromLatin1(script)));
    server = LoopbackServer::Php(site.path());
    config = std::make_unique<TConfig>(configDir.path());
    config->SetMailUpdateSrv(QStringLiteral("127.0.0.1:%1/").arg(server->port));
    // The code under test reads the configuration through the context. TearDown clears the pointer
    // before the unique_ptr member is destroyed, so the context never holds a freed configuration.
    appContext().Config = config.get();
  }
  void TearDown() override {
    appContext().Config = nullptr;
    ProjectFixture::TearDown();
  }
  // A text field in the mail-update variant, saved as its dialog saves it;
  // its id, or empty when it could not be saved.
  static QString saveMailUpdateField(const QString& text = QString()) {
    // The steps follow the dialog: start a new field, load its values, then switch the type with
    // ChangeTextfieldType before saving. The save is what registers the field.
    TTextfieldLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    if (!text.isEmpty()) field.EditText = text;
    field.TextType = txMailUpdate;
    field.ChangeTextfieldType();
    // An empty id tells the caller that the save failed.
    return field.Save(true) ? field.FileId : QString();
  }
  // Each request the scripts handle adds one line, so tests count lines to count requests.
  QString requests() const { return QString::fromLatin1(ReadBytes(site.filePath(QStringLiteral("requests.log")))); }

  QTemporaryDir site;
  QTemporaryDir configDir;
  std::unique_ptr<LoopbackServer> server;
  std::unique_ptr<TConfig> config;
};

TEST_F(MailUpdateTest, RegisteredFilesGetTheServersAddressAndTheProjectItsId) {
  QString name = QStringLiteral("text5\\Neu text5.txt");
  // The name is rewritten in place. The first registration sends an empty qv_id, and the server's
  // answer gives the project its id (4711) and its e-mail address. The second request then carries
  // qv_id=4711, and the space goes as %20.
  ASSERT_TRUE(RegisterMailFile(Screen().Document(), name));
  EXPECT_EQ(name, QStringLiteral("http://127.0.0.1/mu/Neu text5.txt"));
  EXPECT_EQ(Doc().Files().ProjId(), QStringLiteral("4711"));
  EXPECT_EQ(Doc().Files().Email(), QStringLiteral("update@example.org"));
  QString second = QStringLiteral("ticker6\\ticker6.txt");
  ASSERT_TRUE(RegisterMailFile(Screen().Document(), second));
  EXPECT_EQ(requests(), QStringLiteral("qv_id= file_name=Neu%20text5.txt\nqv_id=4711 file_name=ticker6.txt\n"));

  // Outside Windows-1252 the name goes as UTF-8, as the player's browser
  // asks for it, never as '?'.
  QString polish = QStringLiteral("single8\\Łódź.jpg");
  ASSERT_TRUE(RegisterMailFile(Screen().Document(), polish));
  EXPECT_EQ(polish, QStringLiteral("http://127.0.0.1/mu/Łódź.jpg"));
  // The check runs on the raw bytes of the log's last line, so the bytes on the wire are compared
  // and not a decoded string.
  EXPECT_TRUE(ReadBytes(site.filePath(QStringLiteral("requests.log"))).endsWith("file_name=\xC5\x81%F3d\xC5\xBA.jpg\n"));

  // Without an address prefix the file keeps its bare name.
  QString bare = QStringLiteral("text9\\ohnepfad.txt");
  ASSERT_TRUE(RegisterMailFile(Screen().Document(), bare));
  // Here the returned name is just the stripped file name, with no server address in front.
  EXPECT_EQ(bare, QStringLiteral("ohnepfad.txt"));

  QString refused = QStringLiteral("text7\\fehler.txt");
  // The refusal word from the server ends up in parentheses at the end of exactly one message.
  EXPECT_FALSE(RegisterMailFile(Screen().Document(), refused));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("E-Mail-Update"));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Die E-Mail-Updatefunktion konnte für diese Datei nicht eingerichtet werden (NOTALLOWED)"));
}

// What a hostile or misconfigured server answers is no registration.
TEST_F(MailUpdateTest, OnlyAWellFormedAnswerRegistersAFile) {
  // Each name makes the test server answer badly. The expected reason is what the code appends in
  // parentheses to the common message.
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"text8\\umleitung.txt", "(Der Server leitet die Anfrage um (HTTP 302).)"},
      {"text8\\endlos.txt", "(Die Antwort des Servers ist zu lang.)"},
      {"text8\\skript.txt", "(ungültige Adresse: javascript:alert(1)//)"},
  };
  for (const auto& c : cases) {
    // The prompts are cleared so that value(0) is this case's message and not one left from an
    // earlier case.
    testPrompts().clear();
    QString name = QString::fromLatin1(c.name);
    EXPECT_FALSE(RegisterMailFile(Screen().Document(), name)) << c.name;
    EXPECT_EQ(testPrompts().messages().value(0).text,
              QStringLiteral("Die E-Mail-Updatefunktion konnte für diese Datei nicht eingerichtet werden ") +
                  QString::fromUtf8(c.reason));
  }
  // None of the rejected answers may leave a project id behind.
  EXPECT_TRUE(Doc().Files().ProjId().isEmpty());
}

TEST_F(MailUpdateTest, AnUnreachableServerLeavesTheFieldOutOfTheService) {
  // Nothing listens on this port. The save still succeeds, but the medium stays local and the user
  // gets one message.
  config->SetMailUpdateSrv(QStringLiteral("127.0.0.1:%1/").arg(FreeLoopbackPort()));
  const QString id = saveMailUpdateField();
  ASSERT_FALSE(id.isEmpty());
  const TPlayListMedium m = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0);
  EXPECT_EQ(m.FMupd, 0);
  // Without registration the URI stays the local htm path, for example text3/text3.htm for id 3.
  EXPECT_EQ(m.FUri, QStringLiteral("text%1/text%1.htm").arg(id));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_TRUE(testPrompts().messages()[0].text.startsWith(
      QStringLiteral("Die E-Mail-Updatefunktion konnte für diese Datei nicht eingerichtet werden (")));
}

TEST_F(MailUpdateTest, AMailUpdateFieldIsRegisteredOnce) {
  const QString id = saveMailUpdateField();
  ASSERT_FALSE(id.isEmpty());
  TPlayListMedium m = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0);
  EXPECT_EQ(m.FMupd, 1);
  EXPECT_EQ(m.FUri, QStringLiteral("http://127.0.0.1/mu/text%1.htm").arg(id));
  TTextfieldLogic edited(Screen());
  ASSERT_TRUE(edited.StartEdit(1));
  edited.LoadField(false);
  edited.ChangeTextfieldType();
  // The field is saved again without a type change. That sends no second request, so the log still
  // holds one line.
  ASSERT_TRUE(edited.Save(true));
  EXPECT_EQ(requests().count(QLatin1Char('\n')), 1);
  // Back to fixed text: the medium leaves the service.
  edited.TextType = txNormal;
  edited.ChangeTextfieldType();
  ASSERT_TRUE(edited.Save(true));
  m = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0);
  EXPECT_EQ(m.FMupd, 0);
  EXPECT_EQ(m.FUri, QStringLiteral("text%1/text%1.htm").arg(id));
}

TEST_F(MailUpdateTest, ADuplicatedProjectRegistersItsFilesAnew) {
  const QString id = saveMailUpdateField();
  ASSERT_FALSE(id.isEmpty());
  TProjMan projects(dir.path(), dir.filePath(QStringLiteral("Std")));
  // Every project change reopens the test project, so Doc() follows the current project, here the
  // copy P2.
  QObject::connect(&projects, &TProjMan::OnProjectChanged, [&] { TestProject().Open(config.get(), projects); });
  projects.ChangeProject(QStringLiteral("P"));
  // This text answers the name prompt of the duplication.
  testPrompts().answerText(QStringLiteral("P2"));
  ASSERT_TRUE(projects.DuplicateProject());
  ASSERT_EQ(projects.CurrentProject(), QStringLiteral("P2"));
  // Separation registers the copy's htm and txt files with an empty qv_id, as files of a new
  // project. The server then gives the copy id 4711 again.
  SeparateCopiedProject(Doc());
  // The copy's text file is registered as a file of a new project (no id yet).
  EXPECT_EQ(requests().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("qv_id= file_name=text%1.htm").arg(id),
                         QStringLiteral("qv_id= file_name=text%1.txt").arg(id)}));
  EXPECT_EQ(Doc().Files().ProjId(), QStringLiteral("4711"));
}

TEST_F(MailUpdateTest, PublishingUploadsTheMailUpdateFilesAndDeletesTheRemovedOnes) {
  const QString id = saveMailUpdateField(QStringLiteral("Heute offen"));
  ASSERT_FALSE(id.isEmpty());
  const QString textFile = QStringLiteral("text%1\\text%1.txt").arg(id);
  // A publish run's destination: what is removed stays there as deleted.
  Doc().Files().CheckFtpSrv(QStringLiteral("USB-Memory"));
  QStringList log;
  QList<int> transfers;
  // The first callback collects log lines and the third records transfer counts. The others are
  // ignored.
  const TXportProgress progress{[&log](const QString& line) { log.append(line); }, [](int) {},
                                [&transfers](int done) { transfers.append(done); }, [] {}};
  bool uploaded = false;
  QString error;
  // false means every mail-update file is sent, not only new ones.
  ASSERT_TRUE(MailUpdateStep(Screen().Document(), false, progress, uploaded, &error)) << error.toStdString();
  EXPECT_TRUE(uploaded);
  EXPECT_EQ(transfers, QList<int>{1});
  // The server stores the text with a CR LF line end added.
  EXPECT_EQ(ReadBytes(site.filePath(QStringLiteral("received-text%1.txt").arg(id))), "Heute offen\r\n");
  EXPECT_TRUE(requests().contains(QStringLiteral("upload qv_id=4711 filename=text%1.txt parts=1").arg(id)));
  EXPECT_EQ(Doc().Files().GetStatus(textFile, true), TQVMediaStatus::qvmsExported);
  EXPECT_EQ(log.first(), QStringLiteral("*** Beginn Upload Mailupdate-Dateien ************"));

  // Sent already: with only-new nothing goes again, and no step is counted.
  transfers.clear();
  // true means only-new. The file is already exported, so nothing is sent and no transfer is
  // counted, yet uploaded stays true.
  ASSERT_TRUE(MailUpdateStep(Screen().Document(), true, progress, uploaded, &error));
  EXPECT_TRUE(uploaded);
  EXPECT_TRUE(transfers.isEmpty());
  EXPECT_EQ(requests().count(QStringLiteral("upload ")), 1);

  // A removed file is deleted on the server by the next run.
  Doc().Files().SetDeleted(textFile, true);
  ASSERT_TRUE(MailUpdateStep(Screen().Document(), true, progress, uploaded, &error));
  EXPECT_TRUE(requests().contains(QStringLiteral("delete qv_id=4711 datei=text%1.txt").arg(id)));
  EXPECT_TRUE(log.contains(QStringLiteral("->MU: gelöscht text%1/text%1.txt").arg(id)));
}

// A server that keeps a session by cookie gets it back from every request
// of a run; the next run starts a visit of its own.
TEST_F(MailUpdateTest, TheRequestsOfOneRunShareTheServersCookies) {
  ASSERT_FALSE(saveMailUpdateField(QStringLiteral("Eins")).isEmpty());
  ASSERT_FALSE(saveMailUpdateField(QStringLiteral("Zwei")).isEmpty());
  Doc().Files().CheckFtpSrv(QStringLiteral("USB-Memory"));
  const TXportProgress progress{[](const QString&) {}, [](int) {}, [](int) {}, [] {}};
  bool uploaded = false;
  QString error;
  ASSERT_TRUE(MailUpdateStep(Screen().Document(), false, progress, uploaded, &error)) << error.toStdString();
  // "-" marks a request that arrived without a cookie. The first request has none, and the second
  // returns "eins".
  EXPECT_EQ(ReadBytes(site.filePath(QStringLiteral("cookies.log"))), "-\neins\n");
  ASSERT_TRUE(MailUpdateStep(Screen().Document(), false, progress, uploaded, &error));
  // The second run again starts with "-", so cookies are not carried from one run to the next.
  EXPECT_EQ(ReadBytes(site.filePath(QStringLiteral("cookies.log"))), "-\neins\n-\neins\n");
}

TEST_F(MailUpdateTest, AFailedUploadStopsThePublishRun) {
  const QString id = saveMailUpdateField();
  ASSERT_FALSE(id.isEmpty());
  // The server moves only after the field was registered, so only the upload meets a closed port.
  config->SetMailUpdateSrv(QStringLiteral("127.0.0.1:%1/").arg(FreeLoopbackPort()));
  // It starts as true so the test shows the failing step sets it to false.
  bool uploaded = true;
  QString error;
  EXPECT_FALSE(MailUpdateStep(Screen().Document(), false, {[](const QString&) {}, [](int) {}, [](int) {}, [] {}}, uploaded, &error));
  EXPECT_FALSE(uploaded);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Beim Upload ist folgender Fehler aufgetreten: \r\r")))
      << error.toStdString();
}

// A registered picture keeps its server address when it is edited or
// resized; another picture is registered anew.
TEST_F(MailUpdateTest, ARegisteredMediumKeepsItsServerAddress) {
  QTemporaryDir pictures;
  for (const char* name : {"a.png", "b.png"}) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(pictures.filePath(QString::fromLatin1(name))));
  }
  TSinglefieldLogic made(Screen());
  made.StartNew();
  made.LoadField(false);
  made.CurrentFile = pictures.filePath(QStringLiteral("a.png"));
  made.MailUpdate = true;
  ASSERT_TRUE(made.Save(true));
  // The playlist is read anew on each call, so every check sees what was last saved.
  const auto medium = [this] { return Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0); };
  const QString address = QStringLiteral("http://127.0.0.1/mu/a.png");
  ASSERT_EQ(medium().FUri, address);

  TSinglefieldLogic edited(Screen());
  ASSERT_TRUE(edited.StartEdit(1));
  ASSERT_TRUE(edited.LoadField(false));
  EXPECT_TRUE(edited.MailUpdate);
  ASSERT_TRUE(edited.Save(true));
  EXPECT_EQ(medium().FUri, address);
  EXPECT_EQ(medium().FMupd, 1);
  // Resizing to 200 by 100 rewrites the medium without touching its server address.
  EXPECT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtSingleDoc, QSize(200, 100), Screen()));
  EXPECT_EQ(medium().FUri, address);
  EXPECT_EQ(requests().count(QLatin1Char('\n')), 1);
  // "Standardwerte" switches the mail update off with the rest.
  TSinglefieldLogic standard(Screen());
  ASSERT_TRUE(standard.StartEdit(1));
  standard.LoadField(false);
  // Loading the standard values turns the mail update off; nothing is saved here.
  standard.LoadField(true);
  EXPECT_FALSE(standard.MailUpdate);

  TSinglefieldLogic changed(Screen());
  ASSERT_TRUE(changed.StartEdit(1));
  ASSERT_TRUE(changed.LoadField(false));
  changed.CurrentFile = pictures.filePath(QStringLiteral("b.png"));
  // A different picture is a new file, so it is registered again and the log grows to two
  // requests.
  ASSERT_TRUE(changed.Save(true));
  EXPECT_EQ(medium().FUri, QStringLiteral("http://127.0.0.1/mu/b.png"));
  EXPECT_EQ(requests().count(QLatin1Char('\n')), 2);
}

// A playlist received from someone else names a file outside the project,
// or one with a line break, for the mail-update service: it is never sent.
TEST_F(MailUpdateTest, AFileOutsideTheProjectIsNeverUploaded) {
  WriteBytes(dir.filePath(QStringLiteral("secret.txt")), "secret");
  Doc().PlayLists().AddNewPlayList(TQVMediaType::qvmtSingleDoc);
  TPlayListMedium medium;
  medium.FName = QStringLiteral("Frame001~001");
  // This relative path climbs out of the project directory to secret.txt, which the test wrote
  // beside it.
  medium.FLocal = QStringLiteral("..\\..\\secret.txt");
  medium.FMupd = 1;
  Doc().PlayLists().AddNewMediumEx(medium);
  // A line break in a name would split a line of the server's own files.
  WriteBytes(media(QStringLiteral("bild\r\nx.png")), "png");
  medium.FName = QStringLiteral("Frame001~002");
  medium.FLocal = QStringLiteral("bild\r\nx.png");
  Doc().PlayLists().AddNewMediumEx(medium);
  QStringList log;
  bool uploaded = false;
  QString error;
  // The step still succeeds: files it refuses are logged and skipped without failing the run.
  EXPECT_TRUE(MailUpdateStep(Screen().Document(), false, {[&log](const QString& line) { log.append(line); }, [](int) {}, [](int) {}, [] {}},
                             uploaded, &error))
      << error.toStdString();
  EXPECT_FALSE(requests().contains(QStringLiteral("upload ")));
  EXPECT_TRUE(log.contains(QStringLiteral("->MU: übersprungen, der Pfad führt aus dem Projekt hinaus: ..\\..\\secret.txt")));
  EXPECT_TRUE(log.contains(QStringLiteral("->MU: übersprungen, der Name enthält ein Steuerzeichen: bild\r\nx.png")));
}

}  // namespace
