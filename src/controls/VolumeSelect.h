#pragma once

#include <QGroupBox>

class QCheckBox;
class QSpinBox;

// Volume 0..100 and mute. While muted the volume reads 0 and the volume
// from before muting is kept for unmuting.
class TQVVolumeCtrl : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQVVolumeCtrl(QWidget* parent = nullptr);

  int Volume() const { return FMute ? 0 : FVolume; }
  void SetVolume(int volume);
  bool Mute() const { return FMute; }
  void SetMute(bool mute);
  void SetEnableMute(bool enable);

  QSpinBox* edVolume;
  QCheckBox* cbMute;

 signals:
  void OnChanged(QObject* sender);

 private:
  void ShowVolume(int value);
  void VolumeEdited();

  int FVolume = 60;
  bool FMute = false;
  bool FSwallow = false;
};
