#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/qrcode/QrLogic.h"

#include <QTimer>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TQVSizeSelect;

// The dialog of a QR code: the text, the code's size and the code itself,
// made again when the text or the size changes.
class TQRcodeForm : public TFieldFormOf<TQrLogic> {
  Q_OBJECT
 public:
  static constexpr int MaxTextLength = 2000;

  explicit TQRcodeForm(TSurface& surface, QWidget* parent = nullptr);

  QGroupBox* gbCode;
  QLabel* imgCode;
  QPlainTextEdit* memQRText;
  TQVSizeSelect* SizeSelect;
  QPushButton* btnQRGenerate;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void memQRTextChange();
  void btnQRGenerateClick();
  void btnStdClick();

  QTimer FSizeTimer;  // makes the code again half a second after the last size change
};
