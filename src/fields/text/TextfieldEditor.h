#pragma once

#include "common/FormHelper.h"
#include "fields/text/TextfieldLogic.h"

#include <QTemporaryDir>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQVBackgroundSelect;
class TQVFontSelect;
class TQVSizeSelect;

// The dialog of a text field: content, font, size, background, alignment
// and a preview. It copies its controls into the field logic, which does
// the saving.
class TTextfieldForm : public TLMForm {
  Q_OBJECT
 public:
  explicit TTextfieldForm(TOrigin origin, QWidget* parent = nullptr);
  ~TTextfieldForm() override;

  TTextfieldLogic& Field() { return FField; }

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
  QPushButton* btnStd;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void FormShow();
  void ControlsFromField();
  void ControlsToField();
  void ChangeTextfieldType();
  void UpdatePreview();
  QImage PreviewBackground(const QSize& size) const;
  void FontSelectChanged();
  void BackgroundSelectChanged();
  void btnStdClick();
  void btnSaveTxtClick();
  void btnOkClick();

  TTextfieldLogic FField;
  QTemporaryDir FPreviewDir;  // the preview copy of a picked background picture
  bool FLoading = false;
  bool FShownOnce = false;
  bool FShadowed = false;
};

// The entry points that open the dialog.
bool NewTextfieldDlgEx(TOrigin AOrigin);
bool EditTextfieldDlgEx(int AFrameIdx, TOrigin AOrigin);
