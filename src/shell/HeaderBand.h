#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The header strip of the main window: a 75-pixel band with the title of
// the active page, the banner and the help, info and exit buttons.
class HeaderBand : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BandHeight = 75;

  explicit HeaderBand(QWidget* parent = nullptr);

  QLabel* TopHeader;
  QLabel* TopLogo;
  QToolButton* btnHelp;
  QToolButton* btnInfo;
  QToolButton* btnExit;

  // Centres the buttons vertically: exit 25 pixels from the right edge,
  // info 15 pixels left of it, help 15 pixels left of that.
  void LayoutButtons();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
