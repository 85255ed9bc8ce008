#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;
class QToolButton;

// The page "Veröffentlichen". So far it prepares the export (oversized
// pictures are made smaller) and saves the project on a USB stick.
class TPublishPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPublishPage(QWidget* parent = nullptr);

  QGroupBox* gbExpPrep;
  QPushButton* btnOptimize;
  QToolButton* btnPicOpt;
  QGroupBox* gbExpUSB;
  QPushButton* btnExpUSB;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
