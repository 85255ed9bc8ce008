#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/sound/AudioLogic.h"

class QPushButton;
class TMediaFileChooser;
class TMediaPreview;
class TQVVolumeCtrl;

// The dialog of the background sound: the chosen audio file, its volume
// and a player to listen to it.
class TAudioForm : public TFieldForm {
  Q_OBJECT
 public:
  explicit TAudioForm(TOrigin origin, QWidget* parent = nullptr);

  TAudioLogic& Field() { return FField; }

  TQVVolumeCtrl* VolumeCtrl;
  TMediaPreview* Player;
  TMediaFileChooser* FileChooser;
  QPushButton* btnStd;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 protected:
  TFieldLogic& Logic() override { return FField; }
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void done(int result) override;

 private:
  TAudioLogic FField;
};
