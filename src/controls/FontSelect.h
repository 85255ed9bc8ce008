#pragma once

#include "fields/common/FontChoice.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QSpinBox;

// The font of a field: family and style through the font dialog, the pixel
// size, and the colour; finds the installed font file behind the choice.
class TQVFontSelect : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQVFontSelect(QWidget* parent = nullptr);

  const TFontChoice& Choice() const { return FChoice; }
  // Takes a loaded font without raising OnChanged, except that a changed
  // pixel size does, as the size edit reports it.
  void SetChoice(const TFontChoice& choice);
  // The colours the colour dialog offers as its custom colours.
  void SetUsedColors(const QStringList& usedColors) { FCustomColors = usedColors; }
  QFont PreviewFont() const;

  QLabel* lblName;
  QLabel* lblStyle;
  QSpinBox* edSize;
  QPushButton* btnColor;
  QPushButton* btnFont;

 signals:
  void OnChanged(QObject* sender);

 private:
  bool InstalledFontCheck();
  void ShowChoice();
  void btnColorClick();
  void btnFontClick();

  TFontChoice FChoice;
  QStringList FCustomColors;
  bool FLoading = false;
};
