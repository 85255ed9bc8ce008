#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/single/SinglefieldLogic.h"

class QCheckBox;
class QPushButton;
class TMediaFileChooser;
class TQVSizeSelect;

// The dialog of a single media field: the chosen file and its size, which
// starts as the file's natural size and keeps its aspect ratio.
class TSinglefieldForm : public TFieldFormOf<TSinglefieldLogic> {
  Q_OBJECT
 public:
  explicit TSinglefieldForm(TSurface& surface, QWidget* parent = nullptr);

  // The file dropped on the canvas that the new field starts with.
  void SetDroppedFile(const QString& file) { FField.DroppedFile = file; }

  TQVSizeSelect* SizeSelect;
  TMediaFileChooser* FileChooser;
  QCheckBox* cbMailUpdate;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override {}
  QString IncompleteInput() override;
};
