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
class THtmlForm : public TFieldForm {
  Q_OBJECT
 public:
  explicit THtmlForm(TOrigin origin, QWidget* parent = nullptr);

  THtmlLogic& Field() { return FField; }

  QComboBox* cbHtmlFieldType;
  QLineEdit* edURL;
  QPushButton* btnSaveLink;
  TQVSizeSelect* SizeSelect;
  TQVSizeSelect* ClipSelect;
  QSpinBox* seRenew;
  QPushButton* btnStd;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 protected:
  TFieldLogic& Logic() override { return FField; }
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override {}
  QString IncompleteInput() override;

 private:
  void btnSaveLinkClick();

  THtmlLogic FField;
};
