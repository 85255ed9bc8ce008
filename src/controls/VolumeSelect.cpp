/*
 * Holds a volume from 0 to 100 in a spin box, plus a mute check box. FVolume keeps the unmuted
 * volume while the edit shows 0 when muted. FSwallow marks the next valueChanged as written by the
 * program so VolumeEdited drops it. ShowVolume clears the flag when setValue will not emit because
 * the value is unchanged, so a stale flag cannot swallow a later user edit.
 */
#include "controls/VolumeSelect.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

TQVVolumeCtrl::TQVVolumeCtrl(QWidget* parent) : QGroupBox(QStringLiteral("Volume"), parent) {
  setFixedSize(213, 66);
  auto* label = new QLabel(QStringLiteral("Lautstärke (0 .. 100)"), this);
  label->setGeometry(10, 18, 136, 18);
  edVolume = new QSpinBox(this);
  edVolume->setRange(0, 100);
  edVolume->setValue(60);
  edVolume->setGeometry(150, 16, 55, 22);
  cbMute = new QCheckBox(QStringLiteral(" stumm"), this);
  cbMute->setGeometry(10, 40, 100, 20);
  connect(edVolume, &QSpinBox::valueChanged, this, &TQVVolumeCtrl::VolumeEdited);
  connect(cbMute, &QCheckBox::clicked, this, [this](bool checked) {
    // The echo of showing 0 or restoring FVolume is swallowed; the click itself is then reported
    // once.
    FSwallow = true;
    FMute = checked;
    ShowVolume(FMute ? 0 : FVolume);
    FSwallow = false;
    emit OnChanged(this);
  });
}

// Writing the edit runs its change handler only when the shown value changes.
void TQVVolumeCtrl::ShowVolume(int value) {
  if (edVolume->value() == value) FSwallow = false;
  edVolume->setValue(value);
}

void TQVVolumeCtrl::SetVolume(int volume) {
  FSwallow = true;
  // Values above 100 are cut to 100, and setting a volume always unmutes.
  FVolume = std::min(volume, 100);
  ShowVolume(FVolume);
  cbMute->setChecked(false);
  FMute = false;
}

void TQVVolumeCtrl::SetMute(bool mute) {
  FMute = mute;
  cbMute->setChecked(mute);
  FSwallow = true;
  ShowVolume(mute ? 0 : FVolume);
}

void TQVVolumeCtrl::SetEnableMute(bool enable) { cbMute->setEnabled(enable); }

void TQVVolumeCtrl::VolumeEdited() {
  if (FSwallow) {
    FSwallow = false;
    return;
  }
  // A number typed while muted unmutes and brings back the volume from before.
  if (cbMute->isChecked()) {
    // Example: muted from 60, typing 45 unchecks mute and shows 60 again, swallowing that echo;
    // FVolume stays 60, which is then reported.
    FSwallow = true;
    cbMute->setChecked(false);
    FMute = false;
    ShowVolume(FVolume);
  }
  FVolume = edVolume->value();
  emit OnChanged(this);
}
