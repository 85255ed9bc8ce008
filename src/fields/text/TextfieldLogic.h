#pragma once

#include "controls/BackgroundChoice.h"
#include "controls/FontChoice.h"
#include "fields/common/FieldLogic.h"
#include "fields/text/TextfieldHtml.h"
#include "fields/text/TextfieldObject.h"

enum TTextfieldType { txNormal = 0, txMailUpdate = 1 };

// What is a text field's own in the shared editor cycle: its text, font,
// background and alignment, and the label of its thumbnail.
class TTextfieldLogic : public TFieldLogicOf<TTextFieldObj, TTextField> {
 public:
  static constexpr const char* Prefix = "text";

  explicit TTextfieldLogic(TOrigin origin = oriBasic);

  // The fixed or mail-update variant, the text and the choices of the
  // dialog go into record and medium.
  void ChangeTextfieldType() { ApplyChoices(); }

  TTextfieldType TextType = txNormal;
  TFontChoice Font;
  TBackgroundChoice Background;
  QString EditText;  // the text as typed, lines separated by CR LF

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override { return TextLikeAppended(); }
  void DrawVisual(QImage& panel) override;
  TBackgroundChoice* FieldBackground() override { return &Background; }
  const TFontChoice* FieldFont() const override { return &Font; }
  QString* FontFileKey() override { return &Record.FFontFile; }
  TMailUpdateKeys* MailKeys() override { return &Record; }
  std::optional<bool> ChosenMailVariant() const override { return TextType == txMailUpdate; }
  void ContentChosen() override { Record.FText = EditText; }
  QString MailText() const override { return Record.FText; }
  QList<int> UsedColors() const override;

 private:
  void LoadFont();
  void LoadMailText();
};

// The registered description of the text field.
TFieldType TextfieldType();

// The entry points that run without a dialog.
bool GetTextfieldThumbEx(int AFrameIdx, QImage& AThumbPic, TOrigin AOrigin);
bool GetTextfieldSize(const QString& AFile, int& AWidth, int& AHeight);
bool SetTextfieldSizeEx(int AFrameIdx, const QSize& ASize, TOrigin AOrigin);
