#pragma once

#include <QWidget>

// The place and size of a dragged frame beside the pointer, in a small
// window of its own like a tooltip. Unlike a tooltip it has a fixed size
// and draws its one line itself, so a step of a drag moves it and draws
// the new text once; a tooltip measures and lays its text out anew at
// every step.
class TPlaceReadout : public QWidget {
  Q_OBJECT
 public:
  explicit TPlaceReadout(QWidget* owner);

  // Shows `text` a little below and right of the pointer at `globalPos`.
  void ShowAt(const QPoint& globalPos, const QString& text);
  const QString& Text() const { return FText; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString FText;
};
