/*
 * Checks the German button texts of the message boxes shown by QtUserPrompts, and that a box shown
 * while the program is in the background is parented to the main window and brings it back.
 * Because message() blocks in the box's modal loop, each test first queues a zero-delay
 * single-shot timer; it runs inside that loop, inspects the active modal widget and closes it so
 * that message() returns.
 */
#include "shell/QtUserPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every button of the program's message boxes reads German.
TEST(QtUserPrompts, MessageBoxButtonsReadGerman) {
  QtUserPrompts qtPrompts;
  const struct {
    MsgButtons buttons;
    QStringList texts;
  } cases[] = {
      {mbYes | mbNo, {QStringLiteral("Ja"), QStringLiteral("Nein")}},
      {mbOk | mbCancel, {QStringLiteral("OK"), QStringLiteral("Abbrechen")}},
      {mbYes | mbNo | mbCancel, {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}},
  };
  for (const auto& c : cases) {
    QStringList shown;
    // The timer fires only once message() has entered the box's event loop, so the active modal
    // widget is the box; reject() ends that loop.
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // The '&' mnemonic markers are stripped so that "&Ja" compares as "Ja".
      for (QAbstractButton* button : box->buttons()) shown.append(button->text().remove(QLatin1Char('&')));
      box->reject();
    });
    qtPrompts.message(MsgType::Confirmation, QStringLiteral("Frage"), QStringLiteral("Weiter?"), c.buttons, mbCancel);
    // Both lists are sorted because the button order depends on the platform style, not on the
    // flags.
    shown.sort();
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(shown, expected);
  }
}

// A box shown while the program is in the background brings the main
// window back to the front and stands over it.
TEST(QtUserPrompts, ABoxBringsTheMainWindowToTheFront) {
  QWidget main;
  main.resize(300, 200);
  // The window is minimised but keeps its maximised flag, so bringing it back must restore it to
  // maximised rather than to 300x200.
  main.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
  main.show();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  QApplication::processEvents();
  elsewhere.hide();
  QApplication::processEvents();
  // Precondition: no window of the program is active, as when it runs in the background.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  QWidget* parent = nullptr;
  Qt::WindowStates state;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Without a box the captured values stay unset, so the expectations below fail.
    if (!box) return;
    parent = box->parentWidget();
    state = main.windowState();
    box->accept();
  });
  QtUserPrompts().message(MsgType::Error, QStringLiteral("Fehler"), QStringLiteral("Übertragung abgebrochen"), mbOk, mbOk);
  EXPECT_EQ(parent, &main);
  EXPECT_EQ(state, Qt::WindowMaximized) << "back as it was left";
}

}  // namespace
