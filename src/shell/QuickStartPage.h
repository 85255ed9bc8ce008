#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;

// The page "Erste Schritte": four steps from a new project to publishing,
// each with a button that jumps to its page.
class TQuickStartPage : public QWidget {
  Q_OBJECT
 public:
  explicit TQuickStartPage(QWidget* parent = nullptr);

  QGroupBox* gbQuickStart;
  QList<QPushButton*> StepButtons;

 signals:
  // A step's button asks for the page with this index.
  void JumpTo(int page);
};
