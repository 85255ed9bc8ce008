#pragma once

#include <QScrollArea>

// A dialog body that scrolls when the screen is too low for it: each step
// of the mouse wheel moves it by a fixed number of pixels, down for a
// wheel turned towards the user, and only while its scroll bar shows. A
// number box or list passing under the pointer is not turned by a wheel
// meant for the page: only one the user clicked or tabbed into takes it.
class TStepScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  TStepScrollArea(int step, QWidget* body, QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int FStep;
  int FTurned = 0;  // of a wheel step not yet taken, in eighths of a degree
};
