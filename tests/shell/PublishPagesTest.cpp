/*
 * Drives the settings, profile editor, quick start and publish pages of the main window,
 * publishing against local FTP and S3 servers from LoopbackServer. SetUp writes a configuration
 * with the FTP log on before building and showing the window; showPage, click and type act as a
 * user would. Publishing runs on a worker, so a test starts it with a click and then pumps events
 * until Running() turns false, before checking the server's folder, the page's labels and the
 * messages recorded by testPrompts().
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QDirIterator>
#include <QTest>

#include "common/TextCodes.h"
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/ProjectLock.h"
#include "publish/S3Client.h"
#include "shell/OnlineManFrame.h"
#include "shell/ProjectPage.h"
#include "shell/PublishPage.h"
#include "shell/QuickStartPage.h"
#include "shell/SettingsPage.h"
#include "shell/StartCenter.h"
#include "support/TestSupport.h"

namespace {

// The main window on a fresh configuration, shown offscreen.
class PublishPagesTest : public testing::Test {
 protected:
  // The configuration is written and its object ended inside the braces before the form is built
  // on the same folder.
  void SetUp() override {
    {
      TConfig config(dir.path());
      config.SetProjectDir(dir.filePath(QStringLiteral("Projekte")));
      // With the log on, the publish page shows its log list; the last test turns it off to check
      // the smaller group.
      config.SetFtpDebug(true);
      config.SetFirstOfAll(false);
    }
    StartCenterOptions options;
    options.ConfigFolder = dir.path();
    form = std::make_unique<TStartCenterForm>(options);
    form->ShowRestored();
    // An assertion in SetUp stops the test before its body runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form->close();
    form.reset();
  }
  void showPage(int page) {
    form->PageControl()->setCurrentIndex(page);
    // Lets the page's reactions to being shown run before the test looks at it.
    QCoreApplication::processEvents();
  }
  // Clicks 8 pixels in from the left at mid-height, which for a check box is its indicator.
  static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2)); }
  // Clicks for focus, selects everything so the new text replaces the old, then types key by key
  // so the edit's text signals fire as for a user.
  static void type(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  QTemporaryDir dir;
  std::unique_ptr<TStartCenterForm> form;
};

TEST_F(PublishPagesTest, SettingsShowAndStoreTheOptions) {
  showPage(TStartCenterForm::pgSettings);
  TSettingsPage* page = form->SettingsPage();
  EXPECT_TRUE(page->gbConfigAllgemein->isVisible());
  EXPECT_EQ(page->edProjectDir->text(), dir.filePath(QStringLiteral("Projekte")));
  // By default the author box is unchecked and its edit disabled.
  EXPECT_FALSE(page->cbAuthorName->isChecked()) << "the author is the standard one";
  EXPECT_FALSE(page->edAuthorName->isEnabled());

  click(page->cbAuthorName);
  type(page->edAuthorName, QStringLiteral("Meier"));
  // Return commits the name: it goes into the configuration and into the open project's frame
  // record.
  QTest::keyClick(page->edAuthorName, Qt::Key_Return);
  EXPECT_EQ(form->Config()->Author(), QStringLiteral("Meier"));
  EXPECT_EQ(form->Project().Document()->Frames().Record().FAuthor, QStringLiteral("Meier"));
  // Unchecking goes back to the default author and shows it in the edit.
  click(page->cbAuthorName);
  EXPECT_EQ(form->Config()->Author(), QStringLiteral("Kestrum"));
  EXPECT_EQ(page->edAuthorName->text(), QStringLiteral("Kestrum"));

  // The advanced page through the side menu.
  const QRect advanced = page->OptionMenu->visualItemRect(page->OptionMenu->item(2));
  QTest::mouseClick(page->OptionMenu->viewport(), Qt::LeftButton, {}, advanced.center());
  EXPECT_TRUE(page->gbConfig->isVisible());
  EXPECT_FALSE(page->gbConfigAllgemein->isVisible());
  EXPECT_FALSE(page->cbOnlUpdate->isChecked());
  EXPECT_FALSE(page->edOnlUpdate->isEnabled());
  click(page->cbOnlUpdate);
  // A number typed with the box checked goes into the configuration and into the project's event
  // list.
  type(page->edOnlUpdate, QStringLiteral("600"));
  EXPECT_EQ(form->Config()->OnlUpdate(), 600);
  EXPECT_EQ(form->Project().Document()->Events().OnlUpdate(), 600);
  type(page->edOnlUpdate, QStringLiteral("x"));
  EXPECT_EQ(form->Config()->OnlUpdate(), 600) << "text that is no number is ignored";
  // Unchecking restores the value 300 and shows it.
  click(page->cbOnlUpdate);
  EXPECT_EQ(form->Config()->OnlUpdate(), 300);
  EXPECT_EQ(page->edOnlUpdate->text(), QStringLiteral("300"));

  // Compared with the value before the click, so the check holds whichever default the box starts
  // on.
  const bool smart = form->Config()->SmartFtp();
  click(page->cbSmartFtp);
  EXPECT_EQ(form->Config()->SmartFtp(), !smart);
  click(page->cbUsbProjDir);
  // It was on before; the click turns it off.
  EXPECT_FALSE(form->Config()->UseProjectDir());
  // The publish log with the server's replies is switched here, not in the file.
  const bool protocol = form->Config()->FtpDebug();
  click(page->cbFtpDebug);
  EXPECT_EQ(form->Config()->FtpDebug(), !protocol);
}

TEST_F(PublishPagesTest, TheProfileEditorFollowsTheCheckBoxes) {
  showPage(TStartCenterForm::pgSettings);
  TSettingsPage* page = form->SettingsPage();
  // The second entry of the side menu shows the profile editor.
  const QRect ftp = page->OptionMenu->visualItemRect(page->OptionMenu->item(1));
  QTest::mouseClick(page->OptionMenu->viewport(), Qt::LeftButton, {}, ftp.center());
  TOnlineManF* editor = page->OnlineMan;
  ASSERT_TRUE(editor->isVisible());

  // The editor scrolls, so the box is brought into view before it is clicked.
  editor->ensureWidgetVisible(editor->cbStdPorts);
  // Unchecking the standard ports shows the port edit, and the typed port goes into the first
  // profile.
  click(editor->cbStdPorts);
  ASSERT_TRUE(editor->edFtpPort->isVisible());
  type(editor->edFtpPort, QStringLiteral("2121"));
  EXPECT_EQ(form->Config()->GetFtpProfile(0)->FFtpPort, 2121);
  const int pathLeft = editor->edFtpPath->x();
  // Checking again hides the edit, puts back the standard port 21 and moves the path edit 40
  // pixels left into the port's place.
  click(editor->cbStdPorts);
  EXPECT_FALSE(editor->edFtpPort->isVisible());
  EXPECT_EQ(editor->edFtpPort->text(), QStringLiteral("21"));
  EXPECT_EQ(editor->edFtpPath->x(), pathLeft - 40);

  // With the box checked the web host cannot be edited and follows the FTP host, and the public
  // link is built from it.
  EXPECT_TRUE(editor->cbIdentical->isChecked());
  EXPECT_FALSE(editor->edHttpHost->isEnabled());
  type(editor->edFtpHost, QStringLiteral("ftp.laden.de"));
  EXPECT_EQ(editor->edHttpHost->text(), QStringLiteral("ftp.laden.de"));
  EXPECT_TRUE(editor->lbHttpLink->text().startsWith(QStringLiteral("http://ftp.laden.de/qvn/")));

  // A new profile appears in the publish page's box too.
  testPrompts().answerText(QStringLiteral("Filiale"));
  editor->ensureWidgetVisible(editor->btnNew);
  // The new profile asks for a name, answered above; the publish page's box then holds both
  // profiles and selects the new one.
  click(editor->btnNew);
  EXPECT_EQ(form->PublishPage()->cbFtpProfile->count(), 2);
  EXPECT_EQ(form->PublishPage()->cbFtpProfile->currentText(), QStringLiteral("Filiale"));
}

// An S3 profile: its own rows in the editor, the keys in the user and
// password fields, and the publish page sends the project to its bucket.
TEST_F(PublishPagesTest, AnS3ProfileIsFilledInAndPublishedTo) {
  QTemporaryDir store;
  // A local S3 server keeping its objects in store, with a bucket named as below.
  auto server = LoopbackServer::S3(store.path(), QStringLiteral("screens"));
  showPage(TStartCenterForm::pgSettings);
  TSettingsPage* settings = form->SettingsPage();
  QTest::mouseClick(settings->OptionMenu->viewport(), Qt::LeftButton, {},
                    settings->OptionMenu->visualItemRect(settings->OptionMenu->item(1)).center());
  TOnlineManF* editor = settings->OnlineMan;
  editor->cbKind->setFocus();
  // One step down in the kind box switches the first profile to S3, changing the captions and
  // which rows show.
  QTest::keyClick(editor->cbKind, Qt::Key_Down);
  EXPECT_EQ(form->Config()->GetFtpProfile(0)->FKind, TFtpProfile::KindS3);
  EXPECT_EQ(editor->lbUser->text(), QStringLiteral("Zugriffsschlüssel:"));
  EXPECT_FALSE(editor->edFtpHost->isVisible());
  ASSERT_TRUE(editor->edS3Bucket->isVisible());
  // The dots of the "Ö" are drawn whole: nothing of the text touches the
  // caption's top edge.
  int captions = 0;
  // Renders each matching caption and compares every pixel of its top row with the background
  // colour taken at the middle of its right edge.
  for (QLabel* caption : editor->findChildren<QLabel*>()) {
    if (caption->text() != QStringLiteral("Öffentliche Adresse:")) continue;
    ++captions;
    const QImage drawn = caption->grab().toImage();
    const QColor ground = drawn.pixelColor(drawn.width() - 1, drawn.height() / 2);
    for (int x = 0; x < drawn.width(); ++x) EXPECT_EQ(drawn.pixelColor(x, 0), ground) << "cut off at x " << x;
  }
  EXPECT_EQ(captions, 1);
  // The captions that change with the kind stay in line with their edits.
  for (QLabel* caption : {editor->lbUser, editor->lbPwd}) EXPECT_EQ(caption->height(), 23);

  // The access key and secret go into the user and password fields.
  type(editor->edUser, QStringLiteral("S3RVER"));
  type(editor->edPwd, QStringLiteral("S3RVER"));
  type(editor->edS3Endpoint, QStringLiteral("http://127.0.0.1:%1").arg(server->port));
  type(editor->edS3Bucket, QStringLiteral("screens"));
  editor->ensureWidgetVisible(editor->cbS3PathStyle);
  click(editor->cbS3PathStyle);
  const TFtpProfile stored = *form->Config()->GetFtpProfile(0);
  EXPECT_EQ(stored.FS3AccessKey, QStringLiteral("S3RVER"));
  EXPECT_NE(stored.FS3SecretKey, QStringLiteral("S3RVER")) << "kept like the FTP password";
  EXPECT_TRUE(stored.FFtpUser.isEmpty()) << "the FTP fields stay as they were";
  EXPECT_TRUE(stored.FS3PathStyle);
  // Path-style address: endpoint, bucket, then the qvn folder, project name and player page.
  const QString address = QStringLiteral("http://127.0.0.1:%1/screens/qvn/MyQvnProject/basic_frame.html").arg(server->port);
  EXPECT_EQ(editor->lbS3Link->text(), address);

  showPage(TStartCenterForm::pgPublish);
  TPublishPage* page = form->PublishPage();
  // Yes to the confirmation before uploading.
  testPrompts().answerButton(mbYes);
  // Pumps events in steps of at most 50 ms until the worker is done.
  click(page->btnExpWeb);
  while (page->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // One more round delivers what the worker posted as it finished.
  QCoreApplication::processEvents();
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("S3-Upload"));
  EXPECT_TRUE(page->lbFtpStatus->text().startsWith(QStringLiteral("Veröffentlicht am ")));
  EXPECT_EQ(page->lbFtpStatus->toolTip(), address);
  // Lists the bucket directly with the same keys, without going through the page.
  TS3Target target;
  target.Endpoint = QStringLiteral("http://127.0.0.1:%1").arg(server->port);
  target.Bucket = QStringLiteral("screens");
  target.AccessKey = target.SecretKey = QStringLiteral("S3RVER");
  const auto held = TS3Client(target).List(QStringLiteral("qvn/MyQvnProject/"));
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->contains(QStringLiteral("qvn/MyQvnProject/basic_frame.html")));
}

// Screen groups: a tick in the profile box adds a destination; one run
// sends to the chosen profile and the ticked one and names each result.
TEST_F(PublishPagesTest, ATickedProfileIsPublishedToInTheSameRun) {
  QTemporaryDir ftpRoot, store;
  auto ftp = LoopbackServer::Ftp(ftpRoot.path());
  auto s3 = LoopbackServer::S3(store.path(), QStringLiteral("screens"));
  TConfig& config = *form->Config();
  TFtpProfile server = *config.GetFtpProfile(0);
  server.FFtpProfileName = QStringLiteral("Filiale");
  server.FFtpHost = QStringLiteral("127.0.0.1");
  server.FFtpPortStd = false;
  server.FFtpPort = ftp->port;
  server.FFtpUser = QStringLiteral("qvn");
  // Stored scrambled, the form the configuration keeps passwords in.
  server.FFtpPwd = ScramblePwd(QStringLiteral("geheim"));
  TFtpProfile bucket;
  bucket.FFtpProfileName = QStringLiteral("CDN");
  bucket.FKind = TFtpProfile::KindS3;
  bucket.FS3Endpoint = QStringLiteral("http://127.0.0.1:%1").arg(s3->port);
  bucket.FS3Bucket = QStringLiteral("screens");
  bucket.FS3PathStyle = true;
  bucket.FS3AccessKey = QStringLiteral("S3RVER");
  bucket.FS3SecretKey = ScramblePwd(QStringLiteral("S3RVER"));
  config.SetFtpProfile(0, server);
  config.SetFtpProfile(1, bucket);
  // Refreshes the publish page's profile box from the configuration changed directly above.
  form->PublishPage()->ProfilesChanged();
  showPage(TStartCenterForm::pgPublish);
  TPublishPage* page = form->PublishPage();

  // Opens the list and clicks 8 pixels into the second row, on its tick rather than its text.
  page->cbFtpProfile->showPopup();
  QAbstractItemView* list = page->cbFtpProfile->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  const QRect cdn = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cdn.left() + 8, cdn.center().y()));
  // The tick marks the second profile as a second destination, leaves the list open and keeps the
  // chosen profile.
  EXPECT_TRUE(config.GetFtpProfile(1)->FPublishAlso);
  EXPECT_TRUE(list->isVisible()) << "a tick leaves the box open";
  EXPECT_EQ(page->cbFtpProfile->currentText(), QStringLiteral("Filiale")) << "and chooses nothing";
  page->cbFtpProfile->hidePopup();

  // Yes to uploading to both destinations, No to deleting earlier files on the servers.
  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbNo);
  click(page->btnExpWeb);
  while (page->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();
  const auto messages = testPrompts().messages();
  ASSERT_EQ(messages.size(), 3) << "one confirmation, one question about the old files, one summary";
  EXPECT_EQ(messages[0].title, QStringLiteral("Veröffentlichen"));
  EXPECT_TRUE(messages[0].text.startsWith(
      QStringLiteral("Wollen Sie das Quorvan-Projekt \"MyQvnProject\" wirklich auf diese Ziele hochladen?\r\r- Filiale (")));
  EXPECT_EQ(messages[1].text, QStringLiteral("Sollen auf den Servern alle Dateien einer früheren Veröffentlichung dieses "
                                             "Projekts vorher gelöscht werden?"));
  // Each destination as a single run reports it: address, what went, and
  // what else there is to know.
  const QStringList report = messages[2].text.split(QLatin1Char('\r'));
  ASSERT_EQ(report.size(), 3) << messages[2].text.toStdString();
  // The reported address is the profile's web address, not the loopback host used for the upload.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Filiale: veröffentlicht, http://ftp\\.ihre-domain\\.de:80/qvn/MyQvnProject/"
                                                "basic_frame\\.html \\(\\d+ Dateien, .+\\)$"))
                  .match(report[0])
                  .hasMatch())
      << report[0].toStdString();
  EXPECT_EQ(report[1], QStringLiteral("Der Server bietet keine Verschlüsselung an: Kennwort und Dateien wurden "
                                      "unverschlüsselt übertragen. Im FTP-Profil können Sie eine verschlüsselte "
                                      "Verbindung verlangen."));
  EXPECT_TRUE(report[2].startsWith(
      QStringLiteral("CDN: veröffentlicht, http://127.0.0.1:%1/screens/qvn/MyQvnProject/basic_frame.html (").arg(s3->port)));
  EXPECT_TRUE(QFile::exists(ftpRoot.filePath(QStringLiteral("qvn/MyQvnProject/basic_frame.html"))));
  // The S3 test server stores each object under its key with a suffix added.
  EXPECT_TRUE(QFile::exists(store.filePath(QStringLiteral("screens/qvn/MyQvnProject/basic_frame.html._S3rver_object"))));
  EXPECT_TRUE(page->lbFtpStatus->text().startsWith(QStringLiteral("Veröffentlicht am ")));
}

TEST_F(PublishPagesTest, QuickStartJumpsWithoutChangingTheRememberedPage) {
  showPage(TStartCenterForm::pgQuickStart);
  const int remembered = form->Config()->LastTab();
  // The third step button jumps to the content page without storing it as the last tab.
  click(form->QuickStartPage()->StepButtons[2]);
  EXPECT_EQ(form->PageControl()->currentIndex(), TStartCenterForm::pgContent);
  EXPECT_EQ(form->Config()->LastTab(), remembered);
}

TEST_F(PublishPagesTest, ThePublishPageUploadsOnAWorkerAndShowsTheLog) {
  QTemporaryDir root;
  auto server = LoopbackServer::Ftp(root.path());
  TConfig& config = *form->Config();
  TFtpProfile profile = *config.GetFtpProfile(0);
  profile.FFtpHost = QStringLiteral("127.0.0.1");
  profile.FFtpPortStd = false;
  profile.FFtpPort = server->port;
  profile.FFtpUser = QStringLiteral("qvn");
  profile.FFtpPwd = ScramblePwd(QStringLiteral("geheim"));
  TFtpProfile other = profile;
  other.FFtpProfileName = QStringLiteral("Zweites");
  // A second profile to the same server with a different remote folder.
  other.FFtpRemoteDir = QStringLiteral("anderswo");
  config.SetFtpProfile(0, profile);
  config.SetFtpProfile(1, other);
  // Records that the project was last sent to the second profile's folder, which makes the page
  // choose that profile.
  form->Project().Document()->Files().CheckFtpSrv(QStringLiteral("ftp://127.0.0.1/anderswo/MyQvnProject"));
  form->PublishPage()->ProfilesChanged();

  showPage(TStartCenterForm::pgPublish);
  TPublishPage* page = form->PublishPage();
  EXPECT_EQ(page->cbFtpProfile->currentText(), QStringLiteral("Zweites")) << "the profile used last time";
  EXPECT_TRUE(page->DebugListBox->isVisible());
  page->cbFtpProfile->setFocus();
  // Home goes to the first profile and the page stores its index in the configuration.
  QTest::keyClick(page->cbFtpProfile, Qt::Key_Home);
  EXPECT_EQ(form->Config()->FtpProfileIdx(), 0);

  testPrompts().answerButton(mbYes);
  testPrompts().answerButton(mbYes);
  click(page->btnExpWeb);
  // While the worker runs, the start button and the tabs are disabled and cancelling is possible.
  EXPECT_FALSE(page->btnExpWeb->isEnabled());
  EXPECT_TRUE(page->btnExpCancel->isEnabled());
  EXPECT_FALSE(form->PageControl()->tabBar()->isEnabled()) << "the project stays as it is while it is sent";
  while (page->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QCoreApplication::processEvents();

  EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("qvn/MyQvnProject/basic_frame.html"))));
  EXPECT_TRUE(page->btnExpWeb->isEnabled());
  EXPECT_FALSE(page->btnExpCancel->isEnabled());
  EXPECT_TRUE(form->PageControl()->tabBar()->isEnabled());
  // The log has more than five lines and ends with the end marker.
  ASSERT_GT(page->DebugListBox->count(), 5);
  EXPECT_TRUE(page->DebugListBox->item(page->DebugListBox->count() - 1)
                  ->text()
                  .startsWith(QStringLiteral("*** Ende FTP Upload ")));

  // The copy button puts the whole log, starting with the begin marker, on the clipboard that
  // testPrompts records.
  click(page->btnClip);
  EXPECT_TRUE(testPrompts().clipboard.startsWith(QStringLiteral("*** Beginn FTP Upload ")));

  // The page says when the project went where, and how much went: every
  // file the server now has (the file list twice, its statuses updated).
  const QRegularExpressionMatch told =
      QRegularExpression(QStringLiteral("^Veröffentlicht am \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d: (\\d+) Dateien "
                                        "übertragen \\((.+)\\)$"))
          .match(page->lbFtpStatus->text());
  ASSERT_TRUE(told.hasMatch()) << page->lbFtpStatus->text().toStdString();
  const QLabel* status = page->lbFtpStatus;
  // Whether or not the label wraps, its text must fit its size.
  EXPECT_TRUE(status->wordWrap() ? status->heightForWidth(status->width()) <= status->height()
                                 : status->fontMetrics().horizontalAdvance(status->text()) <= status->width())
      << "the whole status shows, not cut off";
  int onServer = 0;
  for (QDirIterator it(root.filePath(QStringLiteral("qvn/MyQvnProject")), QDir::Files, QDirIterator::Subdirectories);
       it.hasNext(); it.next())
    ++onServer;
  // One more than the files found: 12 files on the server give 13 reported.
  EXPECT_EQ(told.captured(1).toInt(), onServer + 1);
  EXPECT_EQ(page->lbFtpStatus->toolTip(), QStringLiteral("http://ftp.ihre-domain.de:80/qvn/MyQvnProject/basic_frame.html"))
      << "the player address";
  // The progress bar ends full.
  EXPECT_EQ(page->pbProgress->value(), page->pbProgress->maximum());
}

// The stick export runs on the worker too; its message still comes up.
TEST_F(PublishPagesTest, AUsbExportWithoutAStickIsToldFromTheWorker) {
  showPage(TStartCenterForm::pgPublish);
  TPublishPage* page = form->PublishPage();
  click(page->btnExpUSB);
  // Cancelling is only for the web upload, so it stays disabled during the stick export.
  EXPECT_FALSE(page->btnExpCancel->isEnabled()) << "the web server's button stops no stick";
  while (page->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().text, QStringLiteral("Kein USB-Speicher angeschlossen!"));
  EXPECT_TRUE(page->btnExpUSB->isEnabled());
  // The stick's status says it was not published, and the web server's status stays empty.
  EXPECT_EQ(page->lbUsbStatus->text(), QStringLiteral("Nicht veröffentlicht"));
  EXPECT_EQ(page->lbFtpStatus->text(), QString()) << "the web server's status is not the stick's";
}

// A project another program held at start-up was never opened: there is
// nothing to publish, optimise or print, and each button says so instead.
TEST_F(PublishPagesTest, WithoutAnOpenProjectNothingIsPublished) {
  // Closes the project and releases its lock, so the window has no project open.
  form->Project().Close();
  form->Project().Lock().Release();
  TPublishPage* page = form->PublishPage();
  // Each button paired with the page it sits on, which is shown before it is clicked.
  const std::pair<int, QPushButton*> buttons[] = {{TStartCenterForm::pgPublish, page->btnExpWeb},
                                                  {TStartCenterForm::pgPublish, page->btnExpUSB},
                                                  {TStartCenterForm::pgPublish, page->btnOptimize},
                                                  {TStartCenterForm::pgProject, form->ProjectPage()->btnMemo}};
  for (const auto& [shown, button] : buttons) {
    showPage(shown);
    // Cleared so that exactly one message is counted for each button.
    testPrompts().clear();
    click(button);
    // No worker was started.
    EXPECT_FALSE(page->Running());
    ASSERT_EQ(testPrompts().messages().size(), 1) << button->text().toStdString();
    EXPECT_EQ(testPrompts().messages()[0].text,
              QStringLiteral("Es ist kein Projekt geöffnet. Wählen Sie auf der Seite \"Projekt\" ein Projekt aus."));
  }
}

TEST_F(PublishPagesTest, WithoutTheLogTheWebGroupIsCompact) {
  // Turned off before the page is shown, so the log and its copy button stay hidden and the web
  // group takes its smaller height.
  form->Config()->SetFtpDebug(false);
  showPage(TStartCenterForm::pgPublish);
  TPublishPage* page = form->PublishPage();
  EXPECT_FALSE(page->DebugListBox->isVisible());
  EXPECT_FALSE(page->btnClip->isVisible());
  EXPECT_EQ(page->gbExpWeb->height(), 122);
}

}  // namespace
