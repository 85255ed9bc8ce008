#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/html/HtmlLogic.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TQVSizeSelect;

// The dialog of an HTML page field: the address, fixed or exchanged by
// e-mail, the size and offset of the part shown, and the renewal period.
class THtmlForm : public TFieldFormOf<THtmlLogic> {
  Q_OBJECT
 public:
  explicit THtmlForm(TSurface& surface, QWidget* parent = nullptr);

  QComboBox* cbHtmlFieldType;
  QLineEdit* edURL;
  QPushButton* btnSaveLink;
  TQVSizeSelect* SizeSelect;
  TQVSizeSelect* ClipSelect;
  QSpinBox* seRenew;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override {}
  QString IncompleteInput() override;

 private:
  void btnSaveLinkClick();
};
