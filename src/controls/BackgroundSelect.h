#pragma once

#include "fields/common/BackgroundChoice.h"

#include <QGroupBox>

class QPushButton;
class QRadioButton;
class QWidget;

// The background of a field: transparent, a colour or a picture.
class TQVBackgroundSelect : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQVBackgroundSelect(QWidget* parent = nullptr);

  const TBackgroundChoice& Choice() const { return FChoice; }
  void SetChoice(const TBackgroundChoice& choice);
  // The colours the colour dialog offers as its custom colours.
  void SetUsedColors(const QStringList& usedColors) { FCustomColors = usedColors; }
  // Without the transparent kind (fields that always cover their frame).
  void SetZuvo(bool offerTransparent);

  QRadioButton* rbKind[3];
  QPushButton* btnColor;
  QPushButton* btnPicture;

 signals:
  void OnChanged(QObject* sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void btnColorClick();
  void btnPictureClick();

  TBackgroundChoice FChoice;
  QStringList FCustomColors;
  QWidget* FSwatch;
};
