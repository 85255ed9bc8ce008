#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

// A right click at `at` on `widget` as a pointer makes it: the button, then
// the context-menu event the window system makes of it.
void RightClick(QWidget* widget, const QPoint& at);
// Right-clicks and picks the entry `entry` of the menu that opens, which
// must be enabled; `inspect` looks at the open menu first.
void PickFromMenu(QWidget* widget, const QPoint& at, const QString& entry,
                  const std::function<void(QMenu*)>& inspect = {});
