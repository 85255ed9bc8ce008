#include "support/WidgetSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

void RightClick(QWidget* widget, const QPoint& at) {
  QTest::mouseClick(widget, Qt::RightButton, {}, at);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &click);
}

QAction* SelectInMenu(QMenu* menu, const QString& text) {
  for (int i = 0; i < menu->actions().size(); ++i) {
    QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() && menu->activeAction()->text() == text) return menu->activeAction();
  }
  return nullptr;
}

void PickFromMenu(QWidget* widget, const QPoint& at, const QString& entry, const std::function<void(QMenu*)>& inspect) {
  // A menu shown with exec() waits in its own loop, one shown with popup()
  // does not: the pick runs from the event loop either way.
  QTimer::singleShot(0, [entry, inspect] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    if (inspect) inspect(menu);
    for (QAction* action : menu->actions()) {
      if (action->text() != entry) continue;
      EXPECT_TRUE(action->isEnabled()) << entry.toStdString();
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return;
    }
    ADD_FAILURE() << "no entry " << entry.toStdString();
    menu->close();
  });
  RightClick(widget, at);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
}

// The window system's wheel event goes to the widget under the pointer and,
// while each one ignores it, on to its parents: an event sent from here is
// not spontaneous, and Qt would give it to the first widget only.
void TurnWheelAt(const QPoint& global, int notches, Qt::KeyboardModifiers modifiers) {
  for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
    QWheelEvent wheel(w->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    if (wheel.isAccepted() || w->isWindow()) return;
  }
}
