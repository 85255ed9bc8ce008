#pragma once

#include <QWidget>

// The grid drawn faintly over a canvas' background and under its frames:
// a line every `step` display pixels of a display `display` wide and high.
class TGridLayer : public QWidget {
 public:
  explicit TGridLayer(QWidget* panel);
  // A step of 0 hides the grid.
  void Show(int step, const QSize& display);
  int Step() const { return FStep; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int FStep = 0;
  QSize FDisplay;
};
