#pragma once

#include <optional>

#include "fields/common/ContainerDialog.h"
#include "fields/dialogs/FieldForm.h"
#include "fields/compo/CompofieldLogic.h"

class QGroupBox;
class QToolButton;
class TLMScreen;
class TQVBackgroundSelect;
class TQVSizeSelect;

// The dialog of a combination field: its size and background, and a canvas
// of its own on which further objects are placed, each made and edited by
// its own dialog. While it is open, the list managers work on its objects.
class TCompofieldForm : public TFieldFormOf<TCompofieldLogic> {
  Q_OBJECT
 public:
  explicit TCompofieldForm(TSurface& surface, QWidget* parent = nullptr);
  ~TCompofieldForm() override;

  TQVSizeSelect* SizeSelect;
  TQVBackgroundSelect* BackgroundSelect;
  QGroupBox* gbPreview;
  TLMScreen* Canvas;
  QList<QToolButton*> ObjectButtons;

  // Adds an object of `type` on the field's canvas through its dialog.
  bool AddObject(TQVMediaType type);

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  QWidget* BuildObjectButtons();

  // Folders of the objects the field held when the dialog opened: any other
  // object (made, copied or imported inside) goes again unless the dialog
  // ends with "Übernehmen".
  std::optional<QStringList> FFoldersAtOpening;
};
