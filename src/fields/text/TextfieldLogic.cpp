/*
 * Supplies the text field's part of the shared editor cycle. `RecordLoaded` moves the text between
 * the record and `EditText`, depending on whether defaults or a stored record were loaded.
 * `CopyControlsToRecord` stores size, font, background and text. `DrawVisual` paints the
 * thumbnail, and `TextfieldType` registers the field. The free entry points hand the text field's
 * media type to generic helpers.
 */
#include "fields/text/TextfieldLogic.h"

#include "common/TextCodes.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"

#include <QPainter>

namespace {

// Maps the stored CSS names to Qt flags. "justify" and any unknown horizontal name give horizontal
// centre, and an unknown vertical name gives vertical centre.
Qt::Alignment alignmentOf(const TTextFieldObj& r) {
  Qt::Alignment a = r.FVerAlign == QStringLiteral("top")      ? Qt::AlignTop
                    : r.FVerAlign == QStringLiteral("bottom") ? Qt::AlignBottom
                                                              : Qt::AlignVCenter;
  a |= r.FTxAlign == QStringLiteral("left")    ? Qt::AlignLeft
       : r.FTxAlign == QStringLiteral("right") ? Qt::AlignRight
                                               : Qt::AlignHCenter;
  return a;
}

}  // namespace

TTextfieldLogic::TTextfieldLogic(TSurface& surface) : TTextLikeLogic(TQVMediaType::qvmtTextField, surface) {}

// On a standard load the current type and typed text are kept, and the text is written into the
// record. On a stored load the type comes from `FMailUpdate` and the text from the record.
void TTextfieldLogic::RecordLoaded(bool standard) {
  if (!standard) TextType = Record.FMailUpdate == 1 ? txMailUpdate : txNormal;
  if (standard)
    Record.FText = EditText;
  else
    EditText = Record.FText;
  LoadFontAndBackground(standard);
  Size = QSize(Record.FWidth, Record.FHeight);
  // A mail-update field with a text file shows the stored mail text. If there is none, `EditText`
  // keeps the record's text and the record gets the missing-text note.
  if (TextType == txMailUpdate && !Record.FTextFile.isEmpty()) {
    const std::optional<QString> text = StoredMailText();
    if (text) EditText = *text;
    Record.FText = text.value_or(MissingMailTextNote());
  }
}

void TTextfieldLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  StoreFontAndBackground();
  // The record's text goes through `CrLfLineBreaks`; the page later turns each CR into `<br>` and
  // drops LF.
  Record.FText = CrLfLineBreaks(EditText);
}

void TTextfieldLogic::DrawVisual(QImage& panel) {
  QPainter p(&panel);
  p.setFont(ThumbFont(Record));
  p.setPen(ThumbTextColor(Record));
  // CRs are dropped so that LF alone breaks lines when drawing.
  p.drawText(panel.rect(), int(alignmentOf(Record)) | Qt::TextWordWrap, QString(Record.FText).remove(QLatin1Char('\r')));
}

namespace {

// Lines of text.
void drawSymbol(QPainter& p, const QRectF& in) {
  for (int i = 0; i < 4; ++i)
    p.drawLine(QPointF(in.left(), in.top() + 3 + i * 5), QPointF(in.right() - (i % 2) * 6, in.top() + 3 + i * 5));
}

}  // namespace

TFieldType TextfieldType() {
  // Registered as a page-form field with the ".htm" extension and a default size of 450×300.
  TFieldType type = FieldTypeWithLogic<TTextfieldLogic>(
      TQVMediaType::qvmtTextField, QString::fromLatin1(TTextfieldLogic::Prefix),
      QSize(TTextFieldObj::DefaultWidth, TTextFieldObj::DefaultHeight), TFieldRecordForm::Page, QStringLiteral(".htm"));
  type.MailFilesInContext = true;
  type.Offer = {.Caption = QStringLiteral("Textfeld"), .ObjectButtonCaption = QStringLiteral("Textfeld"),
                .NewMenuCaption = QStringLiteral("Textfeld"), .Symbol = drawSymbol};
  return type;
}

// The thumbnail, size reading and size setting all delegate with the text field's media type.
bool GetTextfieldThumbEx(int AFrameIdx, QImage& AThumbPic, TSurface& ASurface) {
  return GetFieldThumbEx<TTextFieldObj>(TQVMediaType::qvmtTextField, AFrameIdx, AThumbPic, ASurface);
}

bool GetTextfieldSize(const QString& AFile, int& AWidth, int& AHeight) {
  return GetFieldSize<TTextFieldObj>(TQVMediaType::qvmtTextField, AFile, AWidth, AHeight);
}

bool SetTextfieldSizeEx(int AFrameIdx, const QSize& ASize, TSurface& ASurface) {
  return SetFieldSizeEx(TQVMediaType::qvmtTextField, AFrameIdx, ASize, ASurface);
}
