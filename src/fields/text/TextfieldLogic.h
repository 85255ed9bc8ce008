#pragma once

#include "fields/common/TextLikeLogic.h"
#include "fields/text/TextfieldHtml.h"
#include "fields/text/TextfieldObject.h"

enum TTextfieldType { txNormal = 0, txMailUpdate = 1 };

// What is a text field's own in the shared editor cycle: its text, font,
// background and alignment, and the label of its thumbnail.
class TTextfieldLogic : public TTextLikeLogic<TTextFieldObj, TTextField> {
 public:
  static constexpr const char* Prefix = "text";

  explicit TTextfieldLogic(TSurface& surface);

  // The fixed or mail-update variant, the text and the choices of the
  // dialog go into record and medium.
  void ChangeTextfieldType() { ApplyChoices(); }

  TTextfieldType TextType = txNormal;
  QString EditText;  // the text as typed, lines separated by CR LF

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  void DrawVisual(QImage& panel) override;
  std::optional<bool> ChosenMailVariant() const override { return TextType == txMailUpdate; }
  void ContentChosen() override { Record.FText = EditText; }
  QString MailText() const override { return Record.FText; }

};

// The registered description of the text field.
TFieldType TextfieldType();

// The entry points that run without a dialog.
bool GetTextfieldThumbEx(int AFrameIdx, QImage& AThumbPic, TSurface& ASurface);
bool GetTextfieldSize(const QString& AFile, int& AWidth, int& AHeight);
bool SetTextfieldSizeEx(int AFrameIdx, const QSize& ASize, TSurface& ASurface);
