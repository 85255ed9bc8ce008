#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/video/VideoLogic.h"

class QPushButton;
class TMediaFileChooser;
class TMediaPreview;
class TQVSizeSelect;
class TQVVolumeCtrl;

// The dialog of a video field: the chosen video with a small preview, its
// size, volume and mute.
class TVideoForm : public TFieldFormOf<TVideoLogic> {
  Q_OBJECT
 public:
  explicit TVideoForm(TSurface& surface, QWidget* parent = nullptr);

  TQVSizeSelect* SizeSelect;
  TMediaFileChooser* FileChooser;
  TQVVolumeCtrl* VolumeCtrl;
  TMediaPreview* Preview;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void done(int result) override;
};
