#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/text/TextfieldLogic.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQVBackgroundSelect;
class TQVFontSelect;
class TQVSizeSelect;
class TStepScrollArea;

// The dialog of a text field: content, font, size, background, alignment
// and a preview. It copies its controls into the field logic, which does
// the saving.
class TTextfieldForm : public TFieldFormOf<TTextfieldLogic> {
  Q_OBJECT
 public:
  explicit TTextfieldForm(TSurface& surface, QWidget* parent = nullptr);
  ~TTextfieldForm() override;

  QComboBox* cbTextfieldType;
  QPlainTextEdit* memoText;
  QPushButton* btnSaveTxt;
  TQVFontSelect* FontSelect;
  TQVSizeSelect* SizeSelect;
  TQVBackgroundSelect* BackgroundSelect;
  QButtonGroup* rbH;
  QButtonGroup* rbV;
  QGroupBox* gbPreview;
  QLabel* lblPreview;
  TStepScrollArea* Scroller;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;

 private:
  void BuildControls();
  void ChangeTextfieldType();
  void FontSelectChanged();
  void BackgroundSelectChanged();
  void btnStdClick();
  void btnSaveTxtClick();
};

// The entry points that open the dialog.
bool NewTextfieldDlgEx(TSurface& ASurface);
bool EditTextfieldDlgEx(int AFrameIdx, TSurface& ASurface);
