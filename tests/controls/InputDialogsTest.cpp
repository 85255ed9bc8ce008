/*
 * Tests the input dialogs and the form helpers by driving real widgets with QTest: typing into
 * edits, clicking, and answering modal dialogs from a zero-delay timer that fires once the
 * dialog's own loop runs. The geometry checks pin the layout to exact pixels, so a layout change
 * means changing those numbers. Messages such as the warning about a second form instance are read
 * back from testPrompts().
 */
#include "controls/FormHelper.h"
#include "controls/InputDialogs.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The 200x100 frame is 2:1. Typing width 300 gives height 300*100/200 = 150, and typing height 25
// then gives width 25*2 = 50. With proportions off, width 80 leaves the height at 25.
TEST(InputDialogs, FramePixKeepsProportionsWhileTyping) {
  TInputFramePixDlg dlg(QStringLiteral("Position"), QStringLiteral("Position und Größe"), QRect(10, 20, 200, 100));
  dlg.show();
  EXPECT_EQ(dlg.Edit3->text(), QStringLiteral("200"));
  dlg.Edit3->selectAll();
  QTest::keyClicks(dlg.Edit3, QStringLiteral("300"));
  EXPECT_EQ(dlg.Edit4->text(), QStringLiteral("150"));
  dlg.Edit4->selectAll();
  QTest::keyClicks(dlg.Edit4, QStringLiteral("25"));
  EXPECT_EQ(dlg.Edit3->text(), QStringLiteral("50"));

  QTest::mouseClick(dlg.CheckBox, Qt::LeftButton);  // proportions off
  dlg.Edit3->selectAll();
  QTest::keyClicks(dlg.Edit3, QStringLiteral("80"));
  EXPECT_EQ(dlg.Edit4->text(), QStringLiteral("25"));
  EXPECT_EQ(dlg.Frame(), QRect(10, 20, 80, 25));

  // Fields that do not parse as numbers fall back to the values passed in: "x" as left gives 10,
  // and an empty height gives 100, while the parsed width 80 is kept.
  dlg.Edit1->setText(QStringLiteral("x"));
  dlg.Edit4->setText(QStringLiteral(""));
  EXPECT_EQ(dlg.Frame(), QRect(10, 20, 80, 100));  // not numbers: the original values
}

TEST(InputDialogs, LayoutFollowsTheDesign) {
  TInputFramePixDlg pix(QStringLiteral("c"), QStringLiteral("p"), QRect(0, 0, 10, 10));
  EXPECT_EQ(pix.Label4->text(), QStringLiteral("Höhe:"));
  EXPECT_EQ(pix.Edit4->geometry(), QRect(119, 125, 129, 24));
  // The buttons sit at offsets from the 300x271 dialog's size: OK at (74, 208), Cancel at (182,
  // 208). The panel is 271-77 = 194 high.
  EXPECT_EQ(pix.BtnOk->geometry(), QRect(300 - 226, 271 - 63, 98, 23));
  EXPECT_EQ(pix.BtnCancel->geometry(), QRect(300 - 118, 271 - 63, 98, 23));
  EXPECT_EQ(pix.Panel->height(), 271 - 77);
  EXPECT_TRUE(pix.CheckBox->isChecked());

  TInputStringDlg str(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("Text"), false);
  EXPECT_EQ(str.Edit->geometry(), QRect(15, 40, 262, 24));
  EXPECT_EQ(str.BtnCancel->text(), QStringLiteral("Abbrechen"));

  TInputComboDlg combo(QStringLiteral("c"), QStringLiteral("p"), {QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(combo.ComboBox->currentIndex(), 0);
  EXPECT_EQ(combo.ComboBox->geometry(), QRect(15, 15 + 26 + 10, 262, 24));

  TInputMemoDlg memo(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("x"), true);
  EXPECT_EQ(memo.Memo->geometry(), QRect(20, 20 + 13 + 10, 341, 94));
}

// A prompt that needs two lines gets them; the input moves down below it.
TEST(InputDialogs, LongPromptsAreShownWhole) {
  const QString prompt = QStringLiteral("Geben Sie für \"Frame002\" einen neuen Namen ein:");
  TInputStringDlg str(QStringLiteral("Umbenennen"), prompt, QStringLiteral("Frame002"), false);
  // The label must be at least as tall as its text needs at its width, so a wrapped prompt is not
  // cut off.
  EXPECT_GE(str.Prompt->height(), str.Prompt->heightForWidth(str.Prompt->width()));
  EXPECT_GT(str.Prompt->height(), 13);
  EXPECT_GE(str.Edit->y(), str.Prompt->geometry().bottom() + 1);
  EXPECT_GE(str.BtnOk->y(), str.Panel->geometry().bottom() + 1);
  EXPECT_TRUE(str.Panel->geometry().contains(str.Edit->geometry()));
}

// Runs `keys` against the dialog that opens next, then returns its result.
template <class Show>
auto answerWithKey(Qt::Key key, Show show) {
  // A zero-delay timer runs only after show() has entered the dialog's modal loop, so
  // activeModalWidget() is that dialog; the key goes to its focused child, or to the dialog if
  // none has focus.
  QTimer::singleShot(0, [key] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (dlg) QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg, key);
  });
  return show();
}

TEST(InputDialogs, EnterAcceptsAndEscapeCancels) {
  auto accepted = answerWithKey(Qt::Key_Return, [] {
    return InputStringDlg(QStringLiteral("Name"), QStringLiteral("Neuer Name:"), QStringLiteral("Frame001"));
  });
  // Return accepts the preset text unchanged; Escape gives an empty optional instead of a string.
  EXPECT_EQ(accepted, std::optional<QString>(QStringLiteral("Frame001")));
  auto cancelled = answerWithKey(Qt::Key_Escape, [] {
    return InputStringDlg(QStringLiteral("Name"), QStringLiteral("Neuer Name:"), QStringLiteral("Frame001"));
  });
  EXPECT_FALSE(cancelled);
  auto chosen = answerWithKey(Qt::Key_Return, [] {
    return InputComboDlg(QStringLiteral("Wahl"), QStringLiteral("Profil:"), {QStringLiteral("a"), QStringLiteral("b")});
  });
  // Return on the combo dialog answers the index of the first item, which is preselected.
  EXPECT_EQ(chosen, std::optional<int>(0));
  auto memo = answerWithKey(Qt::Key_Escape, [] {
    return InputMemoDlg(QStringLiteral("Text"), QStringLiteral("Beschreibung:"), QStringLiteral("x"));
  });
  EXPECT_FALSE(memo);
}

// Q_OBJECT gives the class the name that appears in the warning; the moc include at the end of the
// file is needed for it.
class SampleForm : public QWidget {
  Q_OBJECT
};

TEST(FormHelper, CreateFormOnceWarnsAboutASecondInstance) {
  std::unique_ptr<SampleForm> form;
  CreateFormOnce(form, false, QStringLiteral("test"), false);
  ASSERT_TRUE(form);
  SampleForm* first = form.get();
  // The second call must keep the first instance and show exactly one warning that names the
  // class.
  CreateFormOnce(form, false, QStringLiteral("test"), false);
  EXPECT_EQ(form.get(), first);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Achtung! Es gibt bereits eine Instanz von \nSampleForm"));
  // FreeFormRef must leave the pointer empty.
  FreeFormRef(form, QStringLiteral("test"));
  EXPECT_FALSE(form);
}

// A dialog taller than its main window, centred over it, would start above
// the top of the screen (as the window system places it): it opens with its
// top on the screen, where its title bar can be taken.
TEST(FormHelper, ADialogOpensInsideTheScreen) {
  QWidget main;
  main.setGeometry(100, 50, 400, 300);
  main.show();
  TLMForm dialog(&main);
  const QRect available = main.screen()->availableGeometry();
  // Nearly as tall as the available area and placed 150 px above its top, so only a correction on
  // showing can bring the frame back inside.
  dialog.resize(300, available.height() - 20);
  dialog.move(available.left() + 150, available.top() - 150);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_GE(dialog.frameGeometry().top(), available.top());
  EXPECT_GE(dialog.frameGeometry().left(), available.left());
}

TEST(FormHelper, ZOrder) {
  QWidget parent;
  auto* a = new QWidget(&parent);
  auto* b = new QWidget(&parent);
  auto* c = new QWidget(&parent);
  auto order = [&] {
    QList<QWidget*> widgets;
    for (QObject* o : parent.children()) widgets.append(static_cast<QWidget*>(o));
    return widgets;
  };
  // Children start as a, b, c, and stacking follows this order. "true" moves a one step later (b,
  // a, c); "false" moves c one step earlier (b, c, a); a is then last, so "true" changes nothing.
  MoveZOrderStep(a, true);
  EXPECT_EQ(order(), (QList<QWidget*>{b, a, c}));
  MoveZOrderStep(c, false);
  EXPECT_EQ(order(), (QList<QWidget*>{b, c, a}));
  MoveZOrderStep(a, true);
  EXPECT_EQ(order(), (QList<QWidget*>{b, c, a}));
}

}  // namespace

#include "InputDialogsTest.moc"
