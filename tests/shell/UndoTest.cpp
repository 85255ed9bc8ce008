// Undo and redo as a user reaches them in the main window: Ctrl+Z after a
// drag, the canvas menu's first entries, the two buttons.

#include <gtest/gtest.h>

#include <csignal>

#include <QApplication>
#include <QDirIterator>
#include <QButtonGroup>
#include <QClipboard>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QDropEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>

#include "canvas/CanvasMenu.h"
#include "canvas/ScheduleDialog.h"
#include "canvas/ScreenObject.h"
#include "canvas/SizeControl.h"
#include "common/TimeStamps.h"
#include "fields/text/TextfieldEditor.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "model/UndoHistory.h"
#include "shell/ContentPage.h"
#include "shell/LayoutToolBar.h"
#include "shell/ObjectList.h"
#include "shell/ScreenFormatPage.h"
#include "shell/StartCenter.h"
#include "shell/StatusPanels.h"
#include "shell/TemplateDialog.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

namespace {

class UndoTest : public testing::Test {
 protected:
  void SetUp() override {
    {
      TConfig config(dir.path());
      config.SetProjectDir(dir.filePath(QStringLiteral("Projekte")));
    }
    StartCenterOptions options;
    options.ConfigFolder = dir.path();
    form = std::make_unique<TStartCenterForm>(options);
    form->ShowRestored();
    form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    page = form->ContentPage();
  }
  void TearDown() override {
    form->close();
    form.reset();
  }
  QString project() const { return QDir(form->Project().Document()->ContentDir()).absoluteFilePath(QStringLiteral("..")); }
  // Every file of the project with its bytes.
  std::map<QString, QByteArray> files() const {
    std::map<QString, QByteArray> all;
    for (QDirIterator it(project(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
      const QString file = it.next();
      if (!file.endsWith(QStringLiteral(".quorvan.lock"))) all[file] = ReadBytes(file);
    }
    return all;
  }
  void addTextField() {
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(page->PaletteButton(TQVMediaType::qvmtTextField), Qt::LeftButton);
    // The window system gives the main window back its activation once the
    // dialog closed; the offscreen platform does not.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // Selects the frame image with a click, then drags it by `delta`.
  void dragFrame(QLabel* frame, const QPoint& delta) {
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint global = frame->mapToGlobal(QPoint(5, 5));
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* grabber = QWidget::mouseGrabber();
    ASSERT_NE(grabber, nullptr);
    QTest::mouseMove(grabber, grabber->mapFromGlobal(global + delta));
    QTest::mouseRelease(grabber, Qt::LeftButton, {}, grabber->mapFromGlobal(global + delta));
  }
  // The files that are not as `expected` has them, for readable failures.
  QStringList differingFrom(const std::map<QString, QByteArray>& expected) const {
    const auto now = files();
    QStringList differing;
    for (const auto& [file, bytes] : now)
      if (!expected.count(file) || expected.at(file) != bytes) differing << file;
    for (const auto& [file, bytes] : expected)
      if (!now.count(file)) differing << file;
    return differing;
  }
  QMenu* openCanvasMenu() {
    QWidget* canvas = page->EditScreen->BaseFrame;
    const QPoint at(canvas->width() - 20, canvas->height() - 20);
    RightClick(canvas, at);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  QTemporaryDir dir;
  std::unique_ptr<TStartCenterForm> form;
  TContentPage* page = nullptr;
};

TEST_F(UndoTest, DragOneDeleteAnotherThenCtrlZTwiceAndCtrlYOnce) {
  const auto empty = files();
  EXPECT_FALSE(page->btnUndo->isEnabled());
  addTextField();
  addTextField();
  ASSERT_EQ(page->EditScreen->ScreenFrames().size(), 2);
  const auto added = files();
  const QRect placed = page->EditScreen->ScreenFrames()[0]->geometry();
  dragFrame(page->EditScreen->ScreenFrames()[0], QPoint(60, 30));
  const auto dragged = files();
  const QRect moved = page->EditScreen->ScreenFrames()[0]->geometry();
  ASSERT_NE(differingFrom(added), QStringList()) << "the drag moved the frame";
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Rahmen verschieben"));

  QTest::mouseClick(page->EditScreen->ScreenFrames()[1], Qt::LeftButton, {}, QPoint(5, 5));
  testPrompts().answerButton(mbYes);
  QTest::keyClick(page->EditScreen, Qt::Key_Delete);
  ASSERT_EQ(page->EditScreen->ScreenFrames().size(), 1);
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Objekt entfernen"));

  QTest::keyClick(page->EditScreen, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(page->EditScreen, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(added), QStringList()) << "the deleted field's folder came back";
  ASSERT_EQ(page->EditScreen->ScreenFrames().size(), 2);
  EXPECT_EQ(page->EditScreen->ScreenFrames()[0]->geometry(), placed) << "the canvas shows the frame where it was";
  EXPECT_EQ(page->btnRedo->toolTip(), QStringLiteral("Wiederholen: Rahmen verschieben"));

  QTest::keyClick(page->EditScreen, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(dragged), QStringList());
  EXPECT_EQ(page->EditScreen->ScreenFrames()[0]->geometry(), moved);
  EXPECT_EQ(page->btnRedo->toolTip(), QStringLiteral("Wiederholen: Objekt entfernen"));

  // Ctrl+Shift+Z redoes too; the button undoes back to the empty project.
  QTest::keyClick(page->EditScreen, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page->EditScreen->ScreenFrames().size(), 1);
  while (page->btnUndo->isEnabled()) QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  EXPECT_EQ(differingFrom(empty), QStringList());
  EXPECT_TRUE(page->EditScreen->ScreenFrames().isEmpty());
}

// The frames selected before an undo stay selected after it, so the arrow
// keys go on moving them without a click.
// Runs `act` on the dialog of type Dialog once it is open.
template <class Dialog>
void whenDialog(const std::function<void(Dialog*)>& act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start(10);
}

void typeInto(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

// The sum of a picture's alpha: how much of it shows.
qint64 opacity(const QLabel* image) {
  const QImage picture = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  qint64 sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) sum += qAlpha(picture.pixel(x, y));
  return sum;
}

// A café's breakfast and lunch, scheduled through the dialog with real
// input: both selected get one schedule, then lunch its own; bad input is
// refused with the field named; the canvas shows the clock and fades what
// does not show at the viewed time; each change is one undo step.
TEST_F(UndoTest, FramesAreScheduledInTheDialogSeenOnTheCanvasAndUndone) {
  SetClock([] { return QDateTime(QDate(2026, 12, 14), QTime(8, 0)); });  // a Monday
  addTextField();
  addTextField();
  TLMScreen* canvas = page->EditScreen;
  QLabel* breakfast = canvas->ScreenFrames()[0];
  QLabel* lunch = canvas->ScreenFrames()[1];
  const QImage unscheduled = breakfast->pixmap().toImage();
  const auto before = files();

  QTest::mouseClick(breakfast, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(lunch, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  whenDialog<TScheduleDialog>([](TScheduleDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zeitplan - Frame002, Frame001"));
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Dieser Zeitplan gilt für alle 2 gewählten Objekte."))) << texts.join('|').toStdString();
    EXPECT_TRUE(dialog->rbAlways->isChecked());
    EXPECT_FALSE(dialog->pnTimes->isEnabled());
    QTest::mouseClick(dialog->rbTimes, Qt::LeftButton, {}, QPoint(4, dialog->rbTimes->height() / 2));
    for (const int weekend : {5, 6}) QTest::mouseClick(dialog->cbDays[weekend], Qt::LeftButton, {}, QPoint(4, 8));
    typeInto(dialog->Windows[0].From, QStringLiteral("7:00"));
    typeInto(dialog->Windows[0].To, QStringLiteral("25:00"));
    const QString problem = QStringLiteral("Zeitfenster 1: Das Ende \"25:00\" ist keine Uhrzeit (hh:mm).");
    EXPECT_EQ(dialog->lbSummary->text(), problem);
    QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
    ASSERT_EQ(testPrompts().messages().size(), 1);
    EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Zeitplan"));
    EXPECT_EQ(testPrompts().messages()[0].text, problem);
    EXPECT_TRUE(dialog->isVisible());
    typeInto(dialog->Windows[0].To, QStringLiteral("11:00"));
    EXPECT_EQ(dialog->lbSummary->text(), QStringLiteral("Wird angezeigt: Mo-Fr 07:00-11:00"));
    QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
  });
  PickFromMenu(lunch, QPoint(10, 10), QStringLiteral("Zeitplan ..."));
  form->activateWindow();  // as the window system does once the dialog closed
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const auto both = files();
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Zeitplan ändern"));
  EXPECT_EQ(breakfast->toolTip(), QStringLiteral("Frame001\nZeitplan: Mo-Fr 07:00-11:00"));
  EXPECT_EQ(lunch->toolTip(), QStringLiteral("Frame002\nZeitplan: Mo-Fr 07:00-11:00"));

  const QPoint empty(canvas->BaseFrame->width() - 5, canvas->BaseFrame->height() - 5);
  QTest::mouseClick(canvas->BaseFrame, Qt::LeftButton, {}, empty);
  QTest::mouseClick(lunch, Qt::LeftButton, {}, QPoint(5, 5));
  whenDialog<TScheduleDialog>([](TScheduleDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zeitplan - Frame002"));
    EXPECT_EQ(dialog->Windows[0].From->text(), QStringLiteral("07:00"));
    typeInto(dialog->Windows[0].From, QStringLiteral("11:30"));
    typeInto(dialog->Windows[0].To, QStringLiteral("14:00"));
    QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
  });
  PickFromMenu(lunch, QPoint(10, 10), QStringLiteral("Zeitplan ..."));
  form->activateWindow();  // as the window system does once the dialog closed
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const auto apart = files();
  EXPECT_EQ(lunch->toolTip(), QStringLiteral("Frame002\nZeitplan: Mo-Fr 11:30-14:00"));

  // Now, Monday 08:00: breakfast shows with a clock in its corner and is
  // otherwise drawn as before; lunch is faint.
  const QImage shown = breakfast->pixmap().toImage();
  ASSERT_EQ(shown.size(), unscheduled.size());
  const QRect corner(shown.width() - 19, 0, 19, 19);
  bool clock = false;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const bool differs = shown.pixel(x, y) != unscheduled.pixel(x, y);
      if (corner.contains(x, y)) clock |= differs;
      else ASSERT_FALSE(differs) << x << "," << y;
    }
  EXPECT_TRUE(clock);
  EXPECT_LT(opacity(lunch) * 2, opacity(breakfast));

  // The canvas at 12:00: the keyboard moves the hours on from now.
  QTest::mouseClick(page->cbViewNow, Qt::LeftButton, {}, QPoint(4, page->cbViewNow->height() / 2));
  QTest::mouseClick(page->dtViewTime, Qt::LeftButton, {}, QPoint(4, page->dtViewTime->height() / 2));
  QTest::keyClick(page->dtViewTime, Qt::Key_End);
  QTest::keyClick(page->dtViewTime, Qt::Key_Backtab);
  for (int i = 0; i < 4; ++i) QTest::keyClick(page->dtViewTime, Qt::Key_Up);
  EXPECT_EQ(page->dtViewTime->dateTime(), QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
  EXPECT_EQ(page->dtViewTime->text(), QStringLiteral("Mo. 14.12.2026 12:00"));
  EXPECT_LT(opacity(breakfast) * 2, opacity(lunch));

  // Back on the canvas, the keys undo and redo.
  QTest::mouseClick(canvas->BaseFrame, Qt::LeftButton, {}, empty);
  QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(both), QStringList());
  EXPECT_EQ(lunch->toolTip(), QStringLiteral("Frame002\nZeitplan: Mo-Fr 07:00-11:00"));
  QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(before), QStringList());
  QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(apart), QStringList());
  SetClock({});
}

// Ctrl+C, Ctrl+V and Ctrl+X on the canvas and "Einfügen" in its menu: each
// paste and each cut is one undo step; what is no object of the program
// on the clipboard is not pasted.
TEST_F(UndoTest, CopyCutAndPasteAreEachOneStep) {
  addTextField();
  TLMScreen* canvas = page->EditScreen;
  const auto one = files();
  QTest::mouseClick(canvas->ScreenFrames()[0], Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(one), QStringList()) << "a copy changes nothing";
  QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(canvas->ScreenFrames().size(), 2);
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Einfügen"));
  EXPECT_EQ(canvas->SelectedFrameNames(), QStringList{QStringLiteral("Frame002")});
  const auto pasted = files();

  QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(canvas->ScreenFrames().size(), 1);
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Ausschneiden"));
  QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(pasted), QStringList());
  QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(differingFrom(one), QStringList());

  QWidget* panel = canvas->BaseFrame;
  PickFromMenu(panel, QPoint(panel->width() - 20, panel->height() - 20), QStringLiteral("Einfügen"), [](QMenu* menu) {
    for (QAction* action : menu->actions())
      if (action->text() == QStringLiteral("Kopieren")) EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::Copy));
  });
  EXPECT_EQ(canvas->ScreenFrames().size(), 2);

  QGuiApplication::clipboard()->setText(QStringLiteral("Frame001"));
  QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(canvas->ScreenFrames().size(), 2);
  RightClick(panel, QPoint(panel->width() - 20, panel->height() - 20));
  auto* menu = qobject_cast<TCanvasMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->PopPaste->isEnabled());
  menu->close();
}

QListWidgetItem* itemNamed(QListWidget* list, const QString& name) {
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found[0];
}

// The catalogue of ready-made objects: an object kept as a template of the
// user's own shows beside the program's with its picture; a double click
// places one, a picture dropped on the canvas places one there, each as one
// undo step; own templates are renamed and deleted.
TEST_F(UndoTest, TemplatesAreKeptListedPlacedRenamedAndDeleted) {
  addTextField();
  TLMScreen* canvas = page->EditScreen;
  testPrompts().answerText(QStringLiteral("Mein Angebot"));
  PickFromMenu(canvas->ScreenFrames()[0], QPoint(5, 5), QStringLiteral("Als Vorlage speichern ..."));
  const std::optional<TTemplate> own = FindObjectTemplate(QStringLiteral("Mein Angebot"));
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->Builtin);
  EXPECT_FALSE(QImage(own->Picture).isNull());
  const auto one = files();

  QTest::mouseClick(page->btnTemplates, Qt::LeftButton);
  auto* dialog = page->findChild<TTemplateDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QListWidget* list = dialog->lbTemplates;
  EXPECT_GE(list->count(), 9);
  QListWidgetItem* mine = itemNamed(list, QStringLiteral("Mein Angebot"));
  ASSERT_NE(mine, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(mine).center());
  EXPECT_TRUE(dialog->btnDelete->isEnabled());
  QListWidgetItem* welcome = itemNamed(list, QStringLiteral("Willkommen"));
  ASSERT_NE(welcome, nullptr);
  EXPECT_FALSE(welcome->icon().isNull());
  const QPoint at = list->visualItemRect(welcome).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(dialog->btnDelete->isEnabled()) << "the program's own templates stay";
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(canvas->ScreenFrames().size(), 2);
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Vorlage einfügen"));

  // Dragged from the list, dropped on the canvas: placed where it fell.
  QMimeData* dragged = list->model()->mimeData({list->indexFromItem(welcome)});
  ASSERT_TRUE(dragged->hasFormat(QString::fromLatin1(TemplateMimeType)));
  const QPoint drop = canvas->BaseFrame->mapTo(canvas, QPoint(40, 30));
  QDropEvent dropped(QPointF(drop), Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(canvas)->event(&dropped);
  delete dragged;
  ASSERT_EQ(canvas->ScreenFrames().size(), 3);
  EXPECT_EQ(canvas->ScreenFrames()[2]->pos(), QPoint(40, 30));

  // The catalogue stays open beside the canvas; the undo button takes both back.
  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  EXPECT_EQ(differingFrom(one), QStringList());

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(itemNamed(list, QStringLiteral("Mein Angebot"))).center());
  testPrompts().answerText(QStringLiteral("Unser Angebot"));
  QTest::mouseClick(dialog->btnRename, Qt::LeftButton);
  ASSERT_NE(itemNamed(list, QStringLiteral("Unser Angebot")), nullptr);
  EXPECT_EQ(itemNamed(list, QStringLiteral("Mein Angebot")), nullptr);
  testPrompts().answerButton(mbYes);
  QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
  EXPECT_EQ(itemNamed(list, QStringLiteral("Unser Angebot")), nullptr);
  EXPECT_FALSE(FindObjectTemplate(QStringLiteral("Unser Angebot")));
  QTest::mouseClick(dialog->btnClose, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->findChild<TTemplateDialog*>() == nullptr; }, 2000));
}

TEST_F(UndoTest, TheSelectionOutlivesAnUndo) {
  addTextField();
  QLabel* frame = page->EditScreen->ScreenFrames()[0];
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
  const QRect placed = frame->geometry();
  QTest::keyClick(page->EditScreen, Qt::Key_Right);
  const auto nudged = files();
  QTest::keyClick(page->EditScreen, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(page->EditScreen->ScreenFrames()[0]->geometry(), placed);
  EXPECT_EQ(page->EditScreen->SelectedFrameNames(), QStringList{page->EditScreen->ScreenFrames()[0]->objectName()});
  QTest::keyClick(page->EditScreen, Qt::Key_Right);
  EXPECT_EQ(differingFrom(nudged), QStringList()) << "the arrow key moved the frame again";
}

// A question box takes the keyboard focus along: when it closes, nothing
// on the page may have it. Ctrl+Z still undoes, wherever the focus is left.
TEST_F(UndoTest, CtrlZUndoesAlsoWhenNothingHasTheFocus) {
  addTextField();
  QTest::mouseClick(page->EditScreen->ScreenFrames()[0], Qt::LeftButton, {}, QPoint(5, 5));
  testPrompts().answerButton(mbYes);
  QTest::keyClick(page->EditScreen, Qt::Key_Delete);
  ASSERT_TRUE(page->EditScreen->ScreenFrames().isEmpty());
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  QTest::keyClick(page->window(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(page->EditScreen->ScreenFrames().size(), 1);
}

// An edit of one field, and its undo, draw that frame's picture again (from
// the page put back) and nothing else: the frames stay as they are and the
// list of objects is not built anew.
TEST_F(UndoTest, AnUndoneEditShowsTheFieldAsItWas) {
  addTextField();
  addTextField();
  QLabel* edited = page->EditScreen->ScreenFrames()[0];
  QLabel* other = page->EditScreen->ScreenFrames()[1];
  const QImage before = edited->pixmap().toImage();
  const QSignalSpy redrawn(page->EditScreen, &TLMScreen::OnFramesChanged);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->memoText->viewport(), Qt::LeftButton);
    QTest::keyClick(dialog->memoText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->memoText, QStringLiteral("XXXXXXXX"));
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
  });
  QTest::mouseDClick(edited, Qt::LeftButton, {}, QPoint(5, 5));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_NE(page->EditScreen->ScreenFrames()[0]->pixmap().toImage(), before) << "the edit shows";
  EXPECT_EQ(redrawn.count(), 0);

  QTest::keyClick(page->EditScreen, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(page->EditScreen->ScreenFrames()[0]->pixmap().toImage(), before);
  EXPECT_EQ(page->EditScreen->ScreenFrames()[1], other);
  EXPECT_EQ(redrawn.count(), 0);
}

TEST_F(UndoTest, TheCanvasMenuOffersUndoAndRedoFirst) {
  QMenu* menu = openCanvasMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Rückgängig"));
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
  menu->close();

  addTextField();
  menu = openCanvasMenu();
  ASSERT_NE(menu, nullptr);
  QAction* undo = menu->actions()[0];
  EXPECT_EQ(undo->text(), QStringLiteral("Rückgängig: Neues Objekt"));
  EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Wiederholen"));
  EXPECT_FALSE(menu->actions()[1]->isEnabled());
  QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_EQ(menu->activeAction(), undo);
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_TRUE(page->EditScreen->ScreenFrames().isEmpty());
  EXPECT_TRUE(form->Project().History().CanRedo());
}

// An action whose lists cannot be saved (a full disk; here the project's
// lock was removed meanwhile) leaves nothing behind: no copied field folder
// that no list names, no list half renewed, no step to undo.
TEST_F(UndoTest, ADuplicateThatCannotBeSavedIsTakenBack) {
  addTextField();
  ASSERT_TRUE(QFile::remove(project() + QStringLiteral("/.quorvan.lock")));
  const auto before = files();
  QLabel* frame = page->EditScreen->ScreenFrames()[0];
  RightClick(frame, QPoint(5, 5));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* duplicate = nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == QStringLiteral("Duplizieren")) duplicate = action;
  ASSERT_NE(duplicate, nullptr);
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(duplicate).center());
  QTest::qWait(50);
  EXPECT_EQ(differingFrom(before), QStringList());
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Fehler beim Speichern"));
  EXPECT_EQ(page->EditScreen->ScreenFrames().size(), 1) << "the canvas shows the lists as they stand";
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Neues Objekt"));
}

// The screen format is changed on its own page and undone on the content
// page; the canvas, the format page and the status bar all show it back.
TEST_F(UndoTest, AnUndoneScreenFormatShowsEverywhere) {
  TScreenFormatPage* formats = form->ScreenFormatPage();
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgScreenFormat);
  const QString before = form->StatusBar()->PanelText(1);
  const double ratio = page->EditScreen->AspectRatio();
  QAbstractButton* other = formats->rgPixelFormat->button(2);
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, other->height() / 2));
  ASSERT_NE(form->StatusBar()->PanelText(1), before);
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Bildschirmformat ändern"));
  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  EXPECT_EQ(form->StatusBar()->PanelText(1), before);
  EXPECT_DOUBLE_EQ(page->EditScreen->AspectRatio(), ratio);
  form->PageControl()->setCurrentIndex(TStartCenterForm::pgScreenFormat);
  EXPECT_FALSE(other->isChecked());
}

TEST_F(UndoTest, TheHistoryEndsWithTheProjectAndItsKeptFilesGo) {
  addTextField();
  const QString store = TUndoHistory::StoreFolder(project());
  EXPECT_TRUE(QFileInfo(store).isDir());
  form->close();
  EXPECT_FALSE(QFileInfo::exists(store));
}

// Runs the program from `programDir` with its first project until that is
// being opened (and `settle` later), then ends it with SIGTERM as a logout
// does: it must end cleanly and leave neither the lock nor the history
// behind. Freed memory is filled, so that a use after free at the end
// shows as a crash.
void endedBySignal(const QString& programDir, const QString& home, int settle = 0) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.remove(QStringLiteral("XDG_CONFIG_HOME"));
  env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
  program.setProcessEnvironment(env);
  program.start(programDir + QStringLiteral("/quorvan"), {});
  ASSERT_TRUE(program.waitForStarted());
  const QString lock = home + QStringLiteral("/Documents/Quorvan/MyQvnProject/.quorvan.lock");
  for (int i = 0; i < 300 && !QFileInfo::exists(lock); ++i) QTest::qWait(100);
  ASSERT_TRUE(QFileInfo::exists(lock)) << "the program opened its first project";
  QTest::qWait(settle);
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(QFileInfo::exists(lock));
  EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Documents/Quorvan/.MyQvnProject.undo")));
}

// A logout ends the program with SIGTERM: it closes as if its window were
// closed, and leaves neither the history nor the lock behind.
TEST(UndoOnTermination, ALogoutLeavesNoHistoryBehind) {
  QTemporaryDir home;
  endedBySignal(QStringLiteral(QVN_PROGRAM_DIR), home.path());
}

// An installation without the player's jQuery says so in a message box; a
// logout while it shows closes the project before the program's end.
TEST(UndoOnTermination, ALogoutDuringTheInstallationMessageEndsCleanly) {
  QTemporaryDir installed, home;
  const QString dir = installed.path();
  ASSERT_TRUE(QFile::copy(QStringLiteral(QVN_PROGRAM_DIR "/quorvan"), dir + QStringLiteral("/quorvan")));
  QFile(dir + QStringLiteral("/quorvan")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QDirIterator scripts(QStringLiteral(QVN_PROGRAM_DIR "/scripts"), QDir::Files);
  QDir().mkpath(dir + QStringLiteral("/scripts"));
  while (scripts.hasNext()) {
    const QFileInfo file(scripts.next());
    if (file.fileName() != QStringLiteral("jquery.min.js"))
      QFile::copy(file.filePath(), dir + QStringLiteral("/scripts/") + file.fileName());
  }
  endedBySignal(dir, home.path(), 1500);  // the message shows
}

// The frames' places along one axis, in their stacking order.
QList<double> storedStarts(const TSurface& surface, bool across) {
  QList<double> starts;
  TFrameListFrame frame;
  for (int index = 1; surface.GetFrameInfo(index, frame); ++index)
    starts.append(across ? frame.FLeft : frame.FTop);
  return starts;
}

// With one frame selected the tools to line up are off; with three, "links"
// lines them up and "senkrecht" spaces them evenly, each one undo step.
// Only the frames a tool moved are drawn again, and the list of objects
// stays as it is.
TEST_F(UndoTest, TheLayoutToolsAlignAndSpaceTheSelectedFrames) {
  for (int i = 0; i < 3; ++i) addTextField();
  const QList<QLabel*> frames = page->EditScreen->ScreenFrames();
  ASSERT_EQ(frames.size(), 3);
  const auto tool = [this](QAction* action) { return page->tbLayout->widgetForAction(action); };
  // The middle frame a little lower, so that the spacing has to change it.
  QTest::mouseClick(frames[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(tool(page->tbLayout->Align[0])->isEnabled());
  for (int step = 0; step < 6; ++step) QTest::keyClick(page->EditScreen, Qt::Key_Down);
  QTest::mouseClick(frames[0], Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  QTest::mouseClick(frames[2], Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  ASSERT_EQ(page->EditScreen->SelectedFrames(), (QList<int>{1, 2, 3}));
  const auto before = files();
  const QSignalSpy rebuilt(page->EditScreen, &TLMScreen::OnFramesChanged);

  QTest::mouseClick(tool(page->tbLayout->Align[0]), Qt::LeftButton);
  const QList<double> lefts = storedStarts(*page->EditScreen->Surface(), true);
  EXPECT_EQ(lefts, QList<double>(3, lefts[0]));
  const QList<QLabel*> aligned = page->EditScreen->ScreenFrames();
  EXPECT_EQ(aligned[0], frames[0]) << "the leftmost frame stayed and was not drawn anew";
  for (const QLabel* frame : aligned) EXPECT_EQ(frame->x(), aligned[0]->x());
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Ausrichten"));
  QTest::mouseClick(tool(page->tbLayout->Distribute[1]), Qt::LeftButton);
  QList<double> tops = storedStarts(*page->EditScreen->Surface(), false);
  std::sort(tops.begin(), tops.end());
  EXPECT_NEAR(tops[1] - tops[0], tops[2] - tops[1], 1e-12);
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Verteilen"));
  EXPECT_EQ(page->EditScreen->SelectedFrames(), (QList<int>{1, 2, 3})) << "the frames stay selected";
  EXPECT_EQ(rebuilt.count(), 0);

  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  EXPECT_EQ(differingFrom(before), QStringList());
}

// "Objekte" lists the frames topmost first; it selects with the canvas both
// ways, follows the canvas menu's order and undo, and a drag in it moves a
// frame in the stack. F2 renames, Del deletes after the question.
TEST_F(UndoTest, TheObjectListShowsTheStackAndOrdersIt) {
  for (int i = 0; i < 3; ++i) addTextField();
  TObjectList* list = page->lvObjects;
  const auto listed = [list] {
    QStringList names;
    for (int row = 0; row < list->count(); ++row) names.append(list->item(row)->text());
    return names;
  };
  const auto stacked = [this] {
    QStringList names;
    for (int index = 3; index >= 1; --index) names.append(page->EditScreen->Surface()->GetFrameName(index));
    return names;
  };
  const auto clickRow = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Frame003"), QStringLiteral("Frame002"), QStringLiteral("Frame001")}));

  clickRow(2);
  EXPECT_EQ(page->EditScreen->SelectedFrameNames(), QStringList{QStringLiteral("Frame001")});
  QTest::mouseClick(page->EditScreen->ScreenFrames()[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(list->item(1)->isSelected());
  EXPECT_FALSE(list->item(2)->isSelected());

  TCanvasMenu* menu = page->EditScreen->Menu();
  menu->PrepareFor(page->EditScreen->ScreenFrames()[0], QPoint());
  menu->Order(3);  // "In den Vordergrund"
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Frame001"), QStringLiteral("Frame003"), QStringLiteral("Frame002")}));

  // Frame001, now on top, dropped below the last entry goes to the back.
  // The offscreen platform delivers no drag and drop, so the test does what
  // the drop does.
  clickRow(0);
  const auto before = files();
  EXPECT_TRUE(list->MoveEntry(0, 3));
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Frame003"), QStringLiteral("Frame002"), QStringLiteral("Frame001")}));
  EXPECT_EQ(stacked(), listed());
  EXPECT_EQ(page->EditScreen->SelectedFrameNames(), QStringList{QStringLiteral("Frame001")});
  EXPECT_EQ(page->btnUndo->toolTip(), QStringLiteral("Rückgängig: Reihenfolge ändern"));
  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  EXPECT_EQ(differingFrom(before), QStringList());
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Frame001"), QStringLiteral("Frame003"), QStringLiteral("Frame002")}));

  clickRow(1);
  testPrompts().answerText(QStringLiteral("Angebot"));
  QTest::keyClick(list, Qt::Key_F2);
  EXPECT_EQ(listed()[1], QStringLiteral("Angebot"));
  clickRow(1);
  testPrompts().answerButton(mbYes);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Frame001"), QStringLiteral("Frame002")}));
  EXPECT_EQ(testPrompts().messages().last().text, QStringLiteral("Wollen Sie dieses Bildelement wirklich löschen?"));
}

}  // namespace
