#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/sound/AudioLogic.h"

class QPushButton;
class TMediaFileChooser;
class TMediaPreview;
class TQVVolumeCtrl;

// The dialog of the background sound: the chosen audio file, its volume
// and a player to listen to it.
class TAudioForm : public TFieldFormOf<TAudioLogic> {
  Q_OBJECT
 public:
  explicit TAudioForm(TSurface& surface, QWidget* parent = nullptr);

  TQVVolumeCtrl* VolumeCtrl;
  TMediaPreview* Player;
  TMediaFileChooser* FileChooser;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void done(int result) override;
};
