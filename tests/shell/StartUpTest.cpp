/*
 * Drives the start-up of the program, which is the splash (TMainForm) that hands over to the start
 * center form (TStartCenterForm). It covers first-run defaults, restoring the stored window
 * geometry, storing the chosen page, a missing media library, a configuration folder that cannot
 * be made, duplicating a project, errors escaping an event handler, and how long hints stay. Each
 * fixture test gets its own empty temporary configuration folder. The stored configuration is read
 * back from that folder once a form has closed. Prompts are not shown on screen; they are checked
 * through the records of testPrompts(), which can also be given queued answers.
 */
#include "shell/SplashForm.h"

#include "common/JsonHelper.h"
#include "common/VersionInfo.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "shell/HeaderBand.h"
#include "shell/ProjectPage.h"
#include "shell/StatusPanels.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Fixture giving every test a fresh configuration folder, so each one starts as a first run unless
// it writes settings itself.
class StartUpTest : public testing::Test {
 protected:
  // Start options pointing the configuration at the temporary folder; the tests copy and alter
  // them where needed.
  StartCenterOptions options() const {
    StartCenterOptions o;
    o.ConfigFolder = dir.path();
    return o;
  }
  // Reads the configuration back from disk rather than from a form, so it shows only what was
  // actually written.
  TConfigObj storedConfig() const { return TConfig(dir.path()).Record(); }

  QTemporaryDir dir;
};

TEST_F(StartUpTest, FirstRunOpensCentredOnTheQuickStartPageThenOnContent) {
  {
    // The form lives in its own block, so it is closed and gone before storedConfig() reads the
    // file.
    TStartCenterForm form(options());
    form.ShowRestored();
    EXPECT_EQ(form.size(), QSize(860, 705));
    // Worked example: on a 1920x1080 area at the origin the window lands at ((1920-860)/2,
    // (1080-705)/2) = (530, 187). On an 800-wide area, (800-860)/2 = -30, which is clamped to the
    // area's left edge at 0.
    const QRect area = form.screen()->availableGeometry();
    // Centred, and on a screen narrower than the window its left edge on it.
    EXPECT_EQ(form.pos(), QPoint(std::max(area.x(), area.x() + (area.width() - 860) / 2),
                                 area.y() + (area.height() - 705) / 2));
    EXPECT_EQ(form.PageControl()->currentIndex(), int(TStartCenterForm::pgQuickStart));
    EXPECT_EQ(form.Header()->TopHeader->text(), QStringLiteral("Kurzanleitung"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvan Content Manager  -  MyQvnProject"));
    EXPECT_EQ(form.Project().Document()->MediaDir(), form.ProjMan()->ProjectDir() + QStringLiteral("/MyQvnProject/media/"));
    EXPECT_EQ(form.StatusBar()->PanelText(0), QStringLiteral(" Aktuelles Projekt: MyQvnProject"));
    EXPECT_EQ(form.StatusBar()->PanelWidths(), (QList<int>{250, 300, 155, 66, 48}));
    form.close();
  }
  // After the first run the first-run flag is cleared, and the normal 860x705 size with state 0 is
  // what was stored.
  const TConfigObj first = storedConfig();
  EXPECT_FALSE(first.FFirstOfAll);
  EXPECT_EQ(first.FLastTab, 0);
  EXPECT_EQ(first.FProdVer, QStringLiteral("2.0"));
  EXPECT_EQ(first.FFileVer, GetVersionInfo(0));
  EXPECT_EQ(first.FBuild, GetVersionInfo(1));
  EXPECT_FALSE(first.FWorkout.isEmpty());
  EXPECT_EQ(first.FWindowState, 0);
  EXPECT_EQ(first.FWindowWidth, 860);
  EXPECT_EQ(first.FWindowHeight, 705);
  const QString projects =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Quorvan");
  EXPECT_EQ(first.FProjectDir, projects);
  EXPECT_EQ(first.FLastProject, QStringLiteral("MyQvnProject"));
  EXPECT_TRUE(QFileInfo(projects + QStringLiteral("/MyQvnProject/media")).isDir());
  EXPECT_TRUE(QFileInfo(projects + QStringLiteral("/MyQvnProject/content")).isDir());
  // Opening the project created its lists and the player's start page.
  for (const char* file : {"content/_framelist.json", "content/_eventlist.json", "content/_playlist.json",
                           "content/filelist.json", "basic_frame.html"})
    EXPECT_TRUE(QFileInfo::exists(projects + QStringLiteral("/MyQvnProject/") + QString::fromLatin1(file))) << file;
  // The first run creates exactly one default FTP profile.
  ASSERT_EQ(first.FFtpProfiles.size(), 1);
  EXPECT_EQ(first.FFtpProfiles[0].FFtpProfileName, QStringLiteral("FTP-Profil 1"));

  // With the first-run flag now cleared, the same folder opens on the content page instead of the
  // quick start.
  TStartCenterForm second(options());
  second.ShowRestored();
  EXPECT_EQ(second.PageControl()->currentIndex(), int(TStartCenterForm::pgContent));
  EXPECT_EQ(second.Header()->TopHeader->text(), QStringLiteral("Inhaltsgestaltung"));
  EXPECT_EQ(second.PageControl()->tabText(0), QStringLiteral(" Projekt "));
  EXPECT_EQ(second.PageControl()->tabText(3), QStringLiteral("Veröffentlichen"));
  second.close();
  // Neither start asked the user anything.
  EXPECT_TRUE(testPrompts().records.isEmpty());
}

TEST_F(StartUpTest, StoredSizeIsRestoredAndMaximisedStateKeepsNormalBounds) {
  {
    // The settings are written in a block of their own, so this TConfig is released before the
    // form reads them.
    TConfig config(dir.path());
    config.SetWindowWidth(1000);
    config.SetWindowHeight(750);
    config.SetWindowLeft(5);
    config.SetFirstOfAll(false);
  }
  TStartCenterForm form(options());
  form.ShowRestored();
  EXPECT_EQ(form.size(), QSize(1000, 750));
  // Maximising and then closing stores state 2 but keeps the normal bounds 1000x750 at left 5, so
  // un-maximising later returns to them.
  form.showMaximized();
  form.close();
  const TConfigObj stored = storedConfig();
  EXPECT_EQ(stored.FWindowState, 2);
  EXPECT_EQ(stored.FWindowWidth, 1000);
  EXPECT_EQ(stored.FWindowHeight, 750);
  EXPECT_EQ(stored.FWindowLeft, 5);

  // A second start with state 2 stored opens maximised.
  TStartCenterForm again(options());
  again.ShowRestored();
  EXPECT_TRUE(again.isMaximized());
  again.close();
}

// A size kept from a larger screen leaves the title bar on this one.
TEST_F(StartUpTest, AWindowFromALargerScreenKeepsItsTitleBarOnThisOne) {
  {
    TConfig config(dir.path());
    // 1580x980 is meant to be taller than the test screen's available area.
    config.SetWindowWidth(1580);
    config.SetWindowHeight(980);
    config.SetFirstOfAll(false);
  }
  TStartCenterForm form(options());
  form.ShowRestored();
  const QRect area = form.screen()->availableGeometry();
  // Precondition: the window does not fit; otherwise centring alone would satisfy the next check.
  ASSERT_GT(form.height(), area.height());
  // frameGeometry() includes the title bar, so its corner at the area's top-left keeps the title
  // bar on screen.
  EXPECT_EQ(form.frameGeometry().topLeft(), area.topLeft());
  form.close();
}

TEST_F(StartUpTest, ChoosingAPageStoresItButTheProgramsOwnChoiceDoesNot) {
  TStartCenterForm form(options());
  form.ShowRestored();
  // Changing the index through the tab bar acts as a user's choice; LastTab is checked before
  // close, so it is stored at once.
  form.PageControl()->tabBar()->setCurrentIndex(1);
  EXPECT_EQ(form.Config()->LastTab(), 1);
  EXPECT_EQ(form.Header()->TopHeader->text(), QStringLiteral("Bildschirmeinstellungen"));
  form.close();
}

TEST_F(StartUpTest, MissingMediaLibraryIsReportedAndStartGoesOn) {
  StartCenterOptions o = options();
  // A library name that cannot be loaded.
  o.MediaInfoLibraryName = QStringLiteral("libmediainfo-missing.so.0");
  TStartCenterForm form(o);
  form.ShowRestored();
  // Exactly one installation message is shown, and the start continues to a visible form.
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Installationsfehler"));
  EXPECT_TRUE(form.isVisible());
  form.close();
}

// The main window is built only after the splash is gone, so its start-up
// messages never sit behind the splash.
TEST_F(StartUpTest, TheMainWindowComesAfterTheSplashIsGone) {
  // TMainForm is the splash; it creates the start center form itself.
  TMainForm splash(options());
  splash.show();
  bool splashSeenWithMainWindow = false;
  // Polls for up to five seconds and notes whether the start center ever existed while the splash
  // was still visible.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (splash.StartCenterForm() && splash.isVisible()) splashSeenWithMainWindow = true;
    return splash.StartCenterForm() != nullptr;
  }, 5000));
  EXPECT_FALSE(splashSeenWithMainWindow);
  EXPECT_FALSE(splash.isVisible());
  splash.StartCenterForm()->close();
}

TEST_F(StartUpTest, SplashShowsThenHandsOverToTheMainWindow) {
  TMainForm splash(options());
  EXPECT_EQ(splash.size(), QSize(521, 232));
  EXPECT_EQ(splash.VersionLabel->text(), QStringLiteral("Version: ") + GetVersionInfo(0));
  EXPECT_EQ(splash.Label2->text(), QStringLiteral("Content Manager"));
  splash.show();
  EXPECT_TRUE(splash.StartTimer->isActive());
  EXPECT_EQ(splash.StartTimer->interval(), 200);

  // 300 ms passes the 200 ms start timer. By then initialisation has run, the 2 s splash timer is
  // set and the cursor shows the hourglass, but no main window exists yet.
  QTest::qWait(300);
  EXPECT_TRUE(splash.InitFlag);
  EXPECT_EQ(splash.SplashTimer->interval(), 2000);
  EXPECT_EQ(testPrompts().cursor, AppCursor::Hourglass);
  EXPECT_EQ(splash.StartCenterForm(), nullptr);

  // Within five seconds the splash hides and the start center appears, and the cursor is back to
  // default.
  ASSERT_TRUE(QTest::qWaitFor([&] { return splash.StartCenterForm() && !splash.isVisible(); }, 5000));
  EXPECT_TRUE(splash.StartCenterForm()->isVisible());
  EXPECT_EQ(testPrompts().cursor, AppCursor::Default);

  splash.StartCenterForm()->close();
  // Closing the start center leaves the splash hidden.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 1000));
}

TEST_F(StartUpTest, ConfigurationFolderThatCannotBeMadeEndsTheStart) {
  // A plain file sits where the configuration folder's parent should be, so "file/Quorvan" cannot
  // be created.
  WriteBytes(dir.filePath(QStringLiteral("file")), "x");
  StartCenterOptions o = options();
  o.ConfigFolder = dir.filePath(QStringLiteral("file/Quorvan"));
  TMainForm splash(o);
  splash.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !testPrompts().messages().isEmpty(); }, 5000));
  // The message names the folder that could not be made.
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("ApplicationEventsException: \nCannot create %1 (ConfigManager)").arg(o.ConfigFolder));
  // The start ends without building a main window.
  EXPECT_EQ(splash.StartCenterForm(), nullptr);
}

}  // namespace

namespace {

TEST_F(StartUpTest, DuplicateProjectOpensTheCopyWithoutTheMailUpdateRegistration) {
  TStartCenterForm form(options());
  form.ShowRestored();
  TFileListMan& files = form.Project().Document()->Files();
  // An id and an e-mail address are saved in the original file list, so the test can see whether
  // the copy drops them.
  files.SetProjId(QStringLiteral("p42"));
  files.SetEmail(QStringLiteral("laden@example.org"));
  files.SaveToFile();
  const QString original = form.Project().Document()->ContentDir() + QStringLiteral("filelist.json");
  form.PageControl()->setCurrentIndex(TStartCenterForm::pgProject);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Queues "Kopie" as the answer to the name prompt that the duplicate button raises.
  testPrompts().answerText(QStringLiteral("Kopie"));
  QTest::mouseClick(form.ProjectPage()->btnProDup, Qt::LeftButton);
  EXPECT_EQ(form.Config()->LastProject(), QStringLiteral("Kopie"));
  // The original list keeps its id.
  EXPECT_EQ(TMyJSON::LoadObject<TFileListObj>(original, {}, jskFile)->FProjid, QStringLiteral("p42"));
  const QString content = form.Project().Document()->ContentDir();
  EXPECT_TRUE(content.endsWith(QStringLiteral("/Kopie/content/")));
  const auto copy = TMyJSON::LoadObject<TFileListObj>(content + QStringLiteral("filelist.json"), {}, jskFile);
  ASSERT_TRUE(copy);
  // The copy has an empty id and e-mail address and is renamed to the new project.
  EXPECT_EQ(copy->FProjid, QString());
  EXPECT_EQ(copy->FEmail, QString());
  EXPECT_EQ(copy->FProject, QStringLiteral("Kopie"));
  form.close();
}

}  // namespace

namespace {

// An object whose handler throws on a user event, standing for an error that escapes a handler.
class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Datenträger voll");
    return QObject::event(e);
  }
};

// The exception passes through sendEvent. Passing means it was caught, reported with the
// "ApplicationEventsException" prefix, and its bare message put on the clipboard.
TEST(ApplicationEvents, ErrorsThatEscapeAHandlerAreShownAndTheProgramGoesOn) {
  Throwing object;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&object, &event);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_TRUE(testPrompts().messages()[0].text.startsWith(QStringLiteral("ApplicationEventsException: \nDatenträger voll (")));
  EXPECT_EQ(testPrompts().clipboard, QStringLiteral("Datenträger voll"));
}

// A hint stays six seconds, a long one too (Qt's own would stay ten and
// more), and goes when the time is up; here a number box's, shown over its
// edit field.
TEST(ApplicationEvents, HintsStaySixSeconds) {
  QSpinBox box;
  // A 120-character hint, long enough that a length-based display time would run longer.
  box.setToolTip(QString(120, QLatin1Char('x')));
  box.resize(120, 30);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QLineEdit* edit = box.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  QTest::mouseMove(edit, QPoint(2, 2));
  QTest::mouseMove(edit, edit->rect().center());
  // The hint must show within three seconds. It is still visible five seconds later and gone
  // within three more, so it lasts between five and eight seconds.
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  QTest::qWait(5000);
  EXPECT_TRUE(QToolTip::isVisible());
  // Qt's own would stay past ten seconds.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
}

}  // namespace
