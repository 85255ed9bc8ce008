#pragma once

#include <Qt>
#include <QPoint>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// A right click at `at` on `widget` as a pointer makes it: the button, then
// the context-menu event the window system makes of it.
void RightClick(QWidget* widget, const QPoint& at);
// Walks a visible menu with the arrow keys to the entry `text`; null when
// it has none.
QAction* SelectInMenu(QMenu* menu, const QString& text);
// Right-clicks and picks the entry `entry` of the menu that opens, which
// must be enabled; `inspect` looks at the open menu first.
void PickFromMenu(QWidget* widget, const QPoint& at, const QString& entry,
                  const std::function<void(QMenu*)>& inspect = {});
// Turns the wheel by `notches` (positive: away from the user) with the
// pointer at the screen point `global`: the widget under it gets the event,
// marked as the window system's.
void TurnWheelAt(const QPoint& global, int notches, Qt::KeyboardModifiers modifiers = {});
