/*
 * Drives the main window's pages with clicks, key presses and answers queued in advance through
 * testPrompts(), then checks what was saved on disk and what the window shows. Each test gets a
 * fresh window on a configuration in its own temporary folder, built in SetUp and closed in
 * TearDown. A modal dialog is handled by a zero-delay timer queued just before the click that
 * opens it, so the callback runs inside the dialog's own event loop while the click is still
 * blocked. Saved results are read back from the content folder's _framelist.json through
 * frameList().
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "canvas/CanvasMenu.h"
#include "canvas/ScheduleDialog.h"
#include "canvas/ScreenObject.h"
#include "canvas/SoundIcon.h"
#include "common/AppContext.h"
#include "common/JsonHelper.h"
#include "controls/SizeSelect.h"
#include "fields/common/FieldType.h"
#include "fields/dialogs/MediaFileChooser.h"
#include "fields/single/SinglefieldEditor.h"
#include "fields/sound/AudioEditor.h"
#include "fields/text/TextfieldEditor.h"
#include "fields/vidcoll/VideoCollectionEditor.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/ProjectLock.h"
#include "shell/ContentPage.h"
#include "shell/ProjectPage.h"
#include "shell/PublishPage.h"
#include "shell/ScreenFormatPage.h"
#include "shell/StartCenter.h"
#include "shell/StatusPanels.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

namespace {

// Gives each test its own main window on a configuration and project folder inside a fresh
// temporary directory.
class PagesTest : public testing::Test {
 protected:
  // The braces end the TConfig object before the form is built, so the project folder it sets is
  // already in the configuration folder when the form reads it.
  void SetUp() override {
    StartCenterOptions o;
    o.ConfigFolder = dir.path();
    {
      TConfig config(dir.path());
      config.SetProjectDir(dir.filePath(QStringLiteral("Projekte/Quorvan")));
    }
    // Created after the configuration block on the same folder, so the window starts on the
    // temporary project directory and not on the user's.
    form = std::make_unique<TStartCenterForm>(o);
    form->ShowRestored();
  }
  // The window is closed first, through the same path the user's close takes, and only then
  // destroyed; form is declared after dir, so the window is gone before the temporary folder is
  // deleted.
  void TearDown() override {
    form->close();
    form.reset();
  }
  // Loads the list fresh from disk on every call, so a check sees what was actually saved and not
  // the window's memory; the loaded result is dereferenced at once, so the file must exist when
  // this is called.
  TFrameListObj frameList() const {
    return *TMyJSON::LoadObject<TFrameListObj>(form->Project().Document()->ContentDir() + QStringLiteral("_framelist.json"), {},
                                               jskFile);
  }

  // Declared before form so that it outlives the window, whose project files lie inside it.
  QTemporaryDir dir;
  std::unique_ptr<TStartCenterForm> form;
};

TEST_F(PagesTest, ProjectPageCreatesRenamesDuplicatesAndDeletes) {
  TProjectPage* page = form->ProjectPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgProject);
  // A fresh configuration opens the default project of that name.
  EXPECT_EQ(page->cbProjekte->currentText(), QStringLiteral("MyQvnProject"));
  EXPECT_TRUE(page->memComment->toPlainText().startsWith(QStringLiteral("Name: \t\tMyQvnProject")));

  // Queued answers are used in the order the prompts come: the list prompt takes its first entry,
  // then the text prompt gets the name.
  testPrompts().answerIndex(0);  // "Leeres Projekt" rather than a template
  testPrompts().answerText(QStringLiteral("Laden"));
  page->btnProNew->click();
  EXPECT_EQ(page->cbProjekte->currentText(), QStringLiteral("Laden"));
  // A new project is created under the folder set in SetUp, with a content folder holding its
  // frame list.
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Projekte/Quorvan/Laden/content/_framelist.json"))));
  // Status panel 0 names the project that is now open.
  EXPECT_EQ(form->StatusBar()->PanelText(0), QStringLiteral(" Aktuelles Projekt: Laden"));

  testPrompts().answerText(QStringLiteral("Filiale"));
  page->btnProRename->click();
  // A rename reaches both the configuration's last project and the project name stored in the
  // frame list.
  EXPECT_EQ(form->Config()->LastProject(), QStringLiteral("Filiale"));
  EXPECT_EQ(frameList().FProject, QStringLiteral("Filiale"));

  testPrompts().answerText(QStringLiteral("Filiale - Kopie"));
  page->btnProDup->click();
  // Three projects now: the default one, the renamed one and its copy, which is selected.
  EXPECT_EQ(page->cbProjekte->count(), 3);
  EXPECT_EQ(page->cbProjekte->currentText(), QStringLiteral("Filiale - Kopie"));

  // Deleting asks for confirmation first; the queued Yes lets it go ahead and remove the folder.
  testPrompts().answerButton(mbYes);
  page->btnProDelete->click();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Projekte/Quorvan/Filiale - Kopie"))));
  EXPECT_EQ(page->cbProjekte->count(), 2);

  // Choosing in the combo box opens that project and records it as the last one.
  page->cbProjekte->setCurrentText(QStringLiteral("MyQvnProject"));
  EXPECT_EQ(form->Config()->LastProject(), QStringLiteral("MyQvnProject"));

  // A project quorvan-cli made meanwhile is in the list when the page shows.
  for (const char* part : {"content", "media"})
    QDir().mkpath(dir.filePath(QStringLiteral("Projekte/Quorvan/Neu/")) + QLatin1String(part));
  // Leaving the page and coming back makes it read the project folder again, which picks up the
  // folder made directly on disk.
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgProject);
  EXPECT_NE(page->cbProjekte->findText(QStringLiteral("Neu")), -1);
  // The new scan keeps the current project selected rather than jumping to the new entry.
  EXPECT_EQ(page->cbProjekte->currentText(), QStringLiteral("MyQvnProject"));
}

// A project that another program is changing is not opened: the user is
// told who has it, and nothing can be added to it nor previewed.
TEST_F(PagesTest, AProjectAnotherProgramHoldsIsNotOpened) {
  // Both projects exist afterwards, and switching to the default one leaves the newly made one
  // free for the second lock below.
  TProjectPage* page = form->ProjectPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgProject);
  testPrompts().answerIndex(0);
  testPrompts().answerText(QStringLiteral("Laden"));
  page->btnProNew->click();
  page->cbProjekte->setCurrentText(QStringLiteral("MyQvnProject"));
  // A lock object of its own stands for the other program holding the project.
  TProjectLock other;
  ASSERT_TRUE(other.Take(dir.filePath(QStringLiteral("Projekte/Quorvan/Laden")), 0, nullptr));
  // Cleared so the checks below see only the messages from the attempt to open the held project.
  testPrompts().clear();
  page->cbProjekte->setCurrentText(QStringLiteral("Laden"));
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().first().title, QStringLiteral("Projekt öffnen"));
  EXPECT_TRUE(testPrompts().messages().first().text.startsWith(QStringLiteral("Das Projekt \"Laden\" wird gerade von ")));
  // An empty name after the label means no project is open now.
  EXPECT_EQ(form->StatusBar()->PanelText(0), QStringLiteral(" Aktuelles Projekt: "));

  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  // No screen is shown, not even an empty box, and the preview's scale is the one set.
  EXPECT_FALSE(form->ContentPage()->EditScreen->isVisible());
  // Without a project the preview scale still shows the value from the configuration.
  EXPECT_EQ(form->ContentPage()->sePreviewScale->value(), form->Config()->PreviewScale());
  testPrompts().clear();
  // The palette refuses to add an object and tells the user why.
  QTest::mouseClick(form->ContentPage()->PaletteButton(TQVMediaType::qvmtTextField), Qt::LeftButton);
  EXPECT_EQ(testPrompts().messages().value(0).text,
            QStringLiteral("Es ist kein Projekt geöffnet. Wählen Sie auf der Seite \"Projekt\" ein Projekt aus."));
  // Nothing was written into the held project's content folder.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Projekte/Quorvan/Laden/content/_playlist001.json"))));
  testPrompts().clear();
  QTest::mouseClick(form->ContentPage()->btnPreview, Qt::LeftButton);
  EXPECT_EQ(testPrompts().messages().value(0).text,
            QStringLiteral("Es ist kein Projekt geöffnet. Wählen Sie auf der Seite \"Projekt\" ein Projekt aus."))
      << "the preview says why it shows nothing";
}

// Each choice on the screen format page is written straight into the frame list, so every check
// reads the file again.
TEST_F(PagesTest, ScreenFormatPageStoresPresetsRotationAndCustomSizes) {
  TScreenFormatPage* page = form->ScreenFormatPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgScreenFormat);
  // A fresh project starts on the fourth pixel format button (index 3).
  EXPECT_TRUE(page->rgPixelFormat->button(3)->isChecked());

  // Rotation button 1 turns the screen to portrait, so width and height swap.
  page->rgRotation->button(1)->click();
  EXPECT_EQ(frameList().FWidth, 1080);
  EXPECT_EQ(frameList().FHeight, 1920);
  page->rgPixelFormat->button(2)->click();  // 1366 x 768 on the turned monitor
  EXPECT_EQ(frameList().FWidth, 768);
  EXPECT_EQ(frameList().FHeight, 1366);
  EXPECT_EQ(frameList().FRotation, TRotation::rt90);
  page->rgRotation->button(3)->click();  // 90 to 270: the size stays
  EXPECT_EQ(frameList().FWidth, 768);
  // Rotation button 2 returns to landscape, so the width is the long side again.
  page->rgRotation->button(2)->click();  // back to landscape
  EXPECT_EQ(frameList().FWidth, 1366);

  // The first answer is not a number, so the width is asked again and 800 used; 600 then answers
  // the height. That is why records[1] is the repeated width question and records[2] the height
  // question.
  testPrompts().answerText(QStringLiteral("80o"));
  testPrompts().answerText(QStringLiteral("800"));
  testPrompts().answerText(QStringLiteral("600"));
  page->rgPixelFormat->button(5)->click();
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Benutzerdefinierte Bildschirmauflösung"));
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Geben Sie die Anzahl der horizontalen Pixel an:"));
  EXPECT_EQ(testPrompts().records[2].text, QStringLiteral("Geben Sie die Anzahl der vertikalen Pixel an:"));
  EXPECT_EQ(frameList().FWidth, 800);
  // A custom size starts unrotated.
  EXPECT_EQ(frameList().FRotation, TRotation::rt00);
  EXPECT_TRUE(page->rgPixelFormat->button(5)->isChecked());
  // Status panel 1 shows the screen size now set.
  EXPECT_EQ(form->StatusBar()->PanelText(1), QStringLiteral("Display: 800 x 600 Pixel"));

  // No text stands for Cancel on the first prompt.
  testPrompts().answerText(std::nullopt);
  page->rgPixelFormat->button(5)->click();  // cancelled: unchanged
  EXPECT_EQ(frameList().FWidth, 800);

  // Out of range is asked again ("ungültige Zahlenangabe!"), never cut to fit.
  testPrompts().clear();
  // Width: 0 and 20000 are refused and 1024 taken; height: -5 is refused and 500 taken, so five
  // prompts in all.
  for (const char* answer : {"0", "20000", "1024", "-5", "500"}) testPrompts().answerText(QString::fromLatin1(answer));
  page->rgPixelFormat->button(5)->click();
  EXPECT_EQ(testPrompts().records.size(), 5);
  EXPECT_EQ(frameList().FWidth, 1024);
  EXPECT_EQ(frameList().FHeight, 500);
}

// The scale box's tooltip promises 100 % on a double click.
TEST_F(PagesTest, ADoubleClickOnTheScaleBoxSetsAHundredPercent) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  // Set away from 100 first, so that reaching 100 shows the double click had an effect.
  page->sePreviewScale->setValue(50);
  // The spin box's inner line edit is what receives the mouse.
  QLineEdit* number = page->sePreviewScale->findChild<QLineEdit*>();
  ASSERT_NE(number, nullptr);
  // The double click is only sent once the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
  QTest::mouseDClick(number, Qt::LeftButton, {}, number->rect().center());
  EXPECT_EQ(page->sePreviewScale->value(), 100);
}

TEST_F(PagesTest, ContentPageAddsTextFieldsInACascade) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  // With a project open the palette's slide show button is enabled.
  EXPECT_TRUE(page->PaletteButton(TQVMediaType::qvmtSlideShowEx)->isEnabled());
  const QSize base = page->EditScreen->BaseFrame->size();
  // The first object goes at a sixth of the base frame in each direction, by integer division: a
  // 600 pixel wide frame gives x 100.
  EXPECT_EQ(page->EditScreen->MediaOrigin(), QPoint(base.width() / 6, base.height() / 6));
  for (int i = 0; i < 2; ++i) {
    // Queued before each click, because the click does not return until the dialog it opens has
    // closed.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->btnOk->click();
    });
    page->PaletteButton(TQVMediaType::qvmtTextField)->click();
  }
  // Two fields on the canvas, one for each accepted dialog.
  ASSERT_EQ(page->EditScreen->ScreenFrames().size(), 2);
  const TFrameListObj list = frameList();
  // Stored with 15 significant digits.
  EXPECT_NEAR(list.FFields[1].FLeft, double(base.width() / 6) / base.width(), 1e-12);
  EXPECT_NEAR(list.FFields[2].FLeft, double(base.width() / 6 + base.width() / 40) / base.width(), 1e-12);
  // The counter is back at 0 once both dialogs are closed.
  EXPECT_EQ(appContext().ShadowDepth, 0);
}

// Each user action writes each list at most once, however many steps it
// takes: a new object of each kind a dialog makes without a file, its edit
// through the dialog, a drag on the canvas, a schedule for two frames and
// the screen's colour from the canvas menu.
TEST_F(PagesTest, AnActionReplacesEachListOnce) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // Non-blocking, so a read with no events pending returns at once and ends the reading loop in
  // replacedLists.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Watches the content folder for files closed after writing and files moved in, so a list
  // written in place and one replaced by renaming are both counted.
  ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(form->Project().Document()->ContentDir()).constData(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  // The lists written since the last look, each as often as it was.
  const auto replacedLists = [watch] {
    QMap<QString, int> replaced;
    // Aligned so that the start of the buffer can be read as an inotify_event.
    alignas(inotify_event) char buffer[64 * 1024];
    // Reads until nothing is left, so each call empties the queue and the next action starts from
    // zero.
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // An event with no name concerns the watched folder itself and is not counted.
        const QString name = event->len > 0 ? QString::fromUtf8(event->name) : QString();
        if (name.endsWith(QStringLiteral(".json"))) ++replaced[name];
        // Each record is the fixed header followed by len bytes of name, so adding both reaches
        // the next record.
        at += sizeof(inotify_event) + event->len;
      }
    return replaced;
  };
  // Fails when the action saved no list at all, or when any list was written more than once;
  // reading the events also clears them for the next action.
  const auto expectEachOnce = [&](const QString& action) {
    const QMap<QString, int> replaced = replacedLists();
    EXPECT_FALSE(replaced.isEmpty()) << action.toStdString() << " saved its lists";
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
      EXPECT_EQ(it.value(), 1) << action.toStdString() << ": " << it.key().toStdString();
  };
  // Confirms the dialog that opens next; `narrower` first takes one pixel
  // off the field's width with the arrow key, so the edit changes it.
  const auto acceptDialog = [](bool narrower) {
    // A zero timer fires once the dialog's modal loop is running.
    QTimer::singleShot(0, [narrower] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      if (narrower) {
        // The first spin box inside the size selector is taken as the width.
        auto* size = dialog->findChild<TQVSizeSelect*>();
        ASSERT_NE(size, nullptr) << dialog->metaObject()->className();
        auto* width = size->findChild<QSpinBox*>();
        // The click gives the spin box focus, so the arrow key goes to it.
        QTest::mouseClick(width, Qt::LeftButton);
        QTest::keyClick(width, Qt::Key_Down);
      }
      // Accepts through the button with that caption; other buttons are left alone.
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Übernehmen")) QTest::mouseClick(button, Qt::LeftButton);
    });
  };
  // Three kinds whose dialogs create an object without needing a file.
  const TQVMediaType kinds[] = {TQVMediaType::qvmtTextField, TQVMediaType::qvmtTicker, TQVMediaType::qvmtCompofield};
  for (const TQVMediaType kind : kinds) {
    const QString name = TFieldTypes::Find(kind)->Prefix;
    acceptDialog(false);
    // The click returns only after the dialog has been accepted and closed.
    QTest::mouseClick(page->PaletteButton(kind), Qt::LeftButton);
    // The window system gives the main window back its activation once the
    // dialog closed; the offscreen platform does not.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The newest field is the last in the list; its double click below opens its edit dialog.
    const QList<QLabel*> frames = page->EditScreen->ScreenFrames();
    ASSERT_FALSE(frames.isEmpty()) << name.toStdString();
    expectEachOnce(QStringLiteral("new ") + name);

    acceptDialog(true);
    QTest::mouseDClick(frames.last(), Qt::LeftButton, {}, frames.last()->rect().center());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    expectEachOnce(QStringLiteral("edit ") + name);
  }

  QLabel* frame = page->EditScreen->ScreenFrames().first();
  // The first click selects the field so the press below starts a drag of it.
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
  const QPoint global = frame->mapToGlobal(QPoint(5, 5));
  // Once the press starts the drag, the move and release go to whichever widget grabbed the mouse,
  // at 40 and 20 pixels right and down of the press point in screen coordinates.
  QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* grabber = QWidget::mouseGrabber();
  ASSERT_NE(grabber, nullptr);
  QTest::mouseMove(grabber, grabber->mapFromGlobal(global + QPoint(40, 20)));
  QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(global + QPoint(40, 20)));
  expectEachOnce(QStringLiteral("drag"));

  // A schedule for two selected frames at once.
  QLabel* second = page->EditScreen->ScreenFrames()[1];
  // Shift adds the second field to the selection, so the schedule below covers two fields.
  QTest::mouseClick(second, Qt::LeftButton, Qt::ShiftModifier, second->rect().center());
  QTimer::singleShot(50, [] {
    auto* dialog = qobject_cast<TScheduleDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Clicked at x 4, on the radio button's indicator, to pick the timed schedule before
    // confirming.
    QTest::mouseClick(dialog->rbTimes, Qt::LeftButton, {}, QPoint(4, dialog->rbTimes->height() / 2));
    QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
  });
  PickFromMenu(second, second->rect().center(), QStringLiteral("Zeitplan ..."));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Both selected fields now carry a schedule.
  ASSERT_TRUE(page->EditScreen->Surface()->FrameSchedule(1).has_value());
  ASSERT_TRUE(page->EditScreen->Surface()->FrameSchedule(2).has_value());
  expectEachOnce(QStringLiteral("Zeitplan ändern"));

  // The screen's own colour, from the menu of the free canvas.
  QWidget* canvas = page->EditScreen->BaseFrame;
  // A right click near the bottom-right corner of the base frame, away from the fields, opens the
  // canvas's own menu.
  RightClick(canvas, QPoint(canvas->width() - 20, canvas->height() - 20));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(SelectInMenu(menu, QStringLiteral("Farbe")), nullptr);
  // The right arrow opens the submenu of the selected item, which then becomes the active popup.
  QTest::keyClick(menu, Qt::Key_Right);
  auto* colours = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(colours, menu);
  ASSERT_NE(SelectInMenu(colours, QStringLiteral("Farbe ändern")), nullptr);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });
  // Return triggers the chosen item, which opens the colour dialog; the timer queued above picks a
  // colour and accepts it.
  QTest::keyClick(colours, Qt::Key_Return);
  expectEachOnce(QStringLiteral("Farbe ändern"));
  ::close(watch);
}

// The palette offers the video collection of any videos; its dialog opens
// from the button and leaves nothing when cancelled.
TEST_F(PagesTest, ThePaletteOffersTheVideoCollection) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QToolButton* button = page->PaletteButton(TQVMediaType::qvmtVidColl);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  // The caption is split over two lines at the hyphen.
  EXPECT_EQ(button->text(), QStringLiteral("Video-\nCollection"));
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TVideoCollectionForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  // Cancelling the dialog leaves no field on the canvas.
  EXPECT_TRUE(page->EditScreen->ScreenFrames().isEmpty());
}

// A field type brings its palette button with its description; nothing
// else in the program names it.
TEST_F(PagesTest, AFieldTypeBringsItsOwnPaletteButton) {
  // Keeps a copy of the registered description and registers it again when the test ends, even
  // after a failed assertion, so later tests find the original.
  struct KeptDescription {
    const TFieldType kept = *TFieldTypes::Find(TQVMediaType::qvmtSingleSwf);
    ~KeptDescription() { TFieldTypes::Register(TQVMediaType::qvmtSingleSwf, kept); }
  } original;
  TFieldType described = original.kept;
  int made = 0;
  // The space after the hyphen becomes a line break on the button, as the check below shows.
  described.Offer.Caption = QStringLiteral("Neuer- Typ");
  described.Offer.PalettePlace = QPoint(1, 4);
  // Counts each call; the comma operator increments and then returns false.
  described.New = [&made](TSurface&, const QString&) { return ++made, false; };
  TFieldTypes::Register(TQVMediaType::qvmtSingleSwf, described);

  // A page of its own, made after the changed description was registered, so its palette is built
  // from it.
  TContentPage page(form->Project());
  page.resize(900, 760);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QToolButton* button = page.PaletteButton(TQVMediaType::qvmtSingleSwf);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), QStringLiteral("Neuer-\nTyp"));
  QTest::mouseClick(button, Qt::LeftButton);
  // One click calls the description's creation function once.
  EXPECT_EQ(made, 1);
}

// Text fields made from the canvas menu follow the same cascade as the
// palette's, and the menu offers only the objects the palette offers.
TEST_F(PagesTest, CanvasMenuNewGoesThroughTheAddObjectAction) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QWidget* canvas = page->EditScreen->BaseFrame;
  const QSize base = canvas->size();
  ASSERT_TRUE(canvas->isVisible());
  for (int i = 0; i < 2; ++i) {
    // The same free corner of the canvas each round, so the field is made from the canvas menu and
    // not from a field's menu.
    RightClick(canvas, QPoint(base.width() - 20, base.height() - 20));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(SelectInMenu(menu, QStringLiteral("Neu")), nullptr);
    // The right arrow opens the submenu of the selected item.
    QTest::keyClick(menu, Qt::Key_Right);
    auto* popNew = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popNew, nullptr);
    ASSERT_NE(popNew, menu);
    // Every action in the submenu is enabled exactly when its text is in the list below; any other
    // action is shown disabled.
    for (QAction* action : popNew->actions()) {
      // Built once on the first pass and reused.
      static const QStringList made{QStringLiteral("Einzelmedium"),
                                    QStringLiteral("Video-Film"),
                                    QStringLiteral("Textfeld"),
                                    QStringLiteral("Ticker"),
                                    QStringLiteral("Quick Response Code (QR)"),
                                    QStringLiteral("YouTube Video"),
                                    QStringLiteral("Web-Seite"),
                                    QStringLiteral("Hintergrundsound"),
                                    QStringLiteral("Slideshow"),
                                    QStringLiteral("Kombinationsfeld"),
                                    QStringLiteral("Neues Anzeigefenster")};
      const bool offered = made.contains(action->text());
      EXPECT_EQ(action->isEnabled(), offered) << action->text().toStdString();
    }
    // Selected here, then triggered with Return after the timer that accepts the text dialog is
    // queued.
    ASSERT_NE(SelectInMenu(popNew, QStringLiteral("Textfeld")), nullptr);
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // The counter is 1 while the dialog opened from the menu is up.
      EXPECT_EQ(appContext().ShadowDepth, 1);
      QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    QTest::keyClick(popNew, Qt::Key_Return);
  }
  ASSERT_EQ(page->EditScreen->ScreenFrames().size(), 2);
  const TFrameListObj list = frameList();
  // The second field is a fortieth of the base width to the right of the first, as with the
  // palette.
  EXPECT_NEAR(list.FFields[2].FLeft - list.FFields[1].FLeft, double(base.width() / 40) / base.width(), 1e-12);
  EXPECT_EQ(appContext().ShadowDepth, 0);
}

// Of the files dropped on the canvas the first becomes a single media field
// at the drop point, the size of its picture.
TEST_F(PagesTest, ADroppedPictureBecomesASingleMediaFieldWhereItFell) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // 192 pixels wide; the width check below compares this to the screen width.
  QImage picture(192, 108, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  picture.save(dir.filePath(QStringLiteral("a.png")));
  // A second dropped file, which the drop ignores.
  WriteBytes(dir.filePath(QStringLiteral("b.txt")), "zweite Datei");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.png"))),
                QUrl::fromLocalFile(dir.filePath(QStringLiteral("b.txt")))});
  // The drop point is 40, 30 in the base frame, turned into coordinates of the widget that gets
  // the event.
  const QPoint at = page->EditScreen->BaseFrame->mapTo(page->EditScreen, QPoint(40, 30));
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TSinglefieldForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->FileChooser->File().endsWith(QStringLiteral("/a.png")));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
  });
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Cast to QObject so that the public event() can be called; the widget's own override still
  // receives it.
  static_cast<QObject*>(page->EditScreen)->event(&drop);
  ASSERT_EQ(page->EditScreen->ScreenFrames().size(), 1);
  const TFrameListObj list = frameList();
  const QSize base = page->EditScreen->BaseFrame->size();
  // Position stored relative to the base frame: 40 and 30 pixels divided by its width and height.
  EXPECT_NEAR(list.FFields[1].FLeft, 40.0 / base.width(), 1e-12);
  EXPECT_NEAR(list.FFields[1].FTop, 30.0 / base.height(), 1e-12);
  // The picture's own width relative to the screen: 192 / 1920 gives 0.1, whatever size the canvas
  // has on screen.
  EXPECT_NEAR(list.FFields[1].FWidth, 0.1, 1e-12);
  // A drop that only a single media field takes prompts for nothing else.
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// The project has one background sound: its loudspeaker below the canvas
// stands for it, and a second one is refused.
TEST_F(PagesTest, OneBackgroundSoundShownBelowTheCanvas) {
  TContentPage* page = form->ContentPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // A file whose bytes begin with an ID3 tag, enough to be chosen as a sound.
  WriteBytes(dir.filePath(QStringLiteral("musik.mp3")), "ID3");
  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<TAudioForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Queued inside the dialog, just before the add button asks for the file.
    testPrompts().answerText(dir.filePath(QStringLiteral("musik.mp3")));
    QTest::mouseClick(dialog->FileChooser->btnAdd, Qt::LeftButton);
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
  });
  QTest::mouseClick(page->PaletteButton(TQVMediaType::qvmtSound), Qt::LeftButton);
  ASSERT_TRUE(page->imgSound->isVisible());
  EXPECT_TRUE(page->imgSound->toolTip().startsWith(QStringLiteral("Hintergundsound eingestellt:\nmusik.mp3\n")));
  // The sound's frame lies outside the base frame, below the canvas.
  EXPECT_FALSE(page->EditScreen->BaseFrame->rect().intersects(page->EditScreen->ScreenFrames()[0]->geometry()));

  // A second sound is refused with a message and nothing is added.
  QTest::mouseClick(page->PaletteButton(TQVMediaType::qvmtSound), Qt::LeftButton);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Hintergundsound"));
  // Two entries: the list's first one and the sound.
  EXPECT_EQ(frameList().FFields.size(), 2);

  // Removing the sound asks first; the queued Yes goes ahead and hides the loudspeaker.
  testPrompts().answerButton(mbYes);
  page->imgSound->RemoveSound();
  EXPECT_EQ(testPrompts().messages()[1].title, QStringLiteral("Hintergrundsound entfernen"));
  EXPECT_FALSE(page->imgSound->isVisible());
  EXPECT_EQ(frameList().FFields.size(), 1);
}

// The publish page prepares the export: a project without large pictures
// has nothing to make smaller.
TEST_F(PagesTest, PublishPageOptimisesPictures) {
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgPublish);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // With no large pictures the optimise button only reports that nothing needs doing.
  QTest::mouseClick(form->PublishPage()->btnOptimize, Qt::LeftButton);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Bilder optimieren"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Es müssen keine Bilder optimiert werden"));
  // This button explains what optimising pictures means.
  QTest::mouseClick(form->PublishPage()->btnPicOpt, Qt::LeftButton);
  EXPECT_TRUE(testPrompts().messages()[1].text.startsWith(QStringLiteral("Wenn Sie \"Bilder optimieren\" auswählen")));
}

}  // namespace
