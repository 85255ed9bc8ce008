#include "fields/text/TextfieldLogic.h"

#include "fields/common/FieldEntryPoints.h"
#include "platform/UserPrompts.h"

#include <QPainter>

namespace {

// Texts from the dialog come with LF; the record keeps CR LF lines.
QString crlfLines(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

Qt::Alignment alignmentOf(const TTextFieldObj& r) {
  Qt::Alignment a = r.FVerAlign == QStringLiteral("top")      ? Qt::AlignTop
                    : r.FVerAlign == QStringLiteral("bottom") ? Qt::AlignBottom
                                                              : Qt::AlignVCenter;
  a |= r.FTxAlign == QStringLiteral("left")    ? Qt::AlignLeft
       : r.FTxAlign == QStringLiteral("right") ? Qt::AlignRight
                                               : Qt::AlignHCenter;
  return a;
}

int pixelSizeOf(const QString& fontSize) { return fontSize.chopped(std::min<qsizetype>(2, fontSize.size())).toInt(); }

}  // namespace

TTextfieldLogic::TTextfieldLogic(TOrigin origin) : TFieldLogicOf(TQVMediaType::qvmtTextField, origin) {}

void TTextfieldLogic::RecordLoaded(bool standard) {
  if (!standard) TextType = Record.FMailUpdate == 1 ? txMailUpdate : txNormal;
  if (standard)
    Record.FText = EditText;
  else
    EditText = Record.FText;
  LoadFont();
  Background = TBackgroundChoice();
  Background.FileId = Record.FFileId;
  Background.BgType = Record.FBgType;
  Background.SetColor(Record.FBgColor);
  Background.BgOldColor = Record.FBgOldColor;
  Background.BgFile = standard ? QString() : Record.FBgImage;
  Size = QSize(Record.FWidth, Record.FHeight);
  if (TextType == txMailUpdate && !Record.FTextFile.isEmpty()) LoadMailText();
}

void TTextfieldLogic::LoadFont() {
  Font.FontFile = Record.FFontFile;
  Font.FileId = Record.FFileId;
  Font.Color = Record.FColor;
  Font.Italic = Record.F_FontStyle == QStringLiteral("italic");
  Font.Bold = Record.F_FontWeight == QStringLiteral("bold");
  Font.Family = Record.FFontName;
  if (!Font.Analyse() && Visible)
    prompts().message(MsgType::Warning, QStringLiteral("Nichtinstallierte Schriftart"),
                      QStringLiteral("In Ihrem Layout ist die Schriftart \"%1\" enthalten, die NICHT auf Ihrem System "
                                     "installiert ist. Installieren Sie die fehlende Schrift zunächst auf Ihrem "
                                     "Computer, bevor Sie die Bearbeitung des Signages fortsetzen!")
                          .arg(Font.Family));
  Font.PixelSize = pixelSizeOf(Record.FFontSize);
}

void TTextfieldLogic::LoadMailText() {
  QString text;
  if (ReadMailText(text)) {
    EditText = crlfLines(text.endsWith(QLatin1String("\r\n")) ? text.chopped(2) : text);
    Record.FText = EditText;
  } else {
    Record.FText = QStringLiteral("Datei ") + Record.FTextFile + QStringLiteral(" nicht im Medienverzeichnis gefunden!");
  }
}

QList<int> TTextfieldLogic::UsedColors() const {
  QList<int> colors{Font.Color};
  if (Background.BgType == TMediaFieldBg::tbColor) colors.append(Background.BgColor);
  return colors;
}

void TTextfieldLogic::CopyControlsToRecord() {
  Size = Size.expandedTo(QSize(10, 10));
  Record.FColor = Font.Color;
  Record.FFontSize = QString::number(std::abs(Font.PixelSize)) + QStringLiteral("px");
  Record.FFontName = Font.Family;
  Record.FFontStyle = Font.FontStyle;
  Record.F_FontStyle = Font._FontStyle();
  Record.FFontWeight = Font.FontWeight;
  Record.F_FontWeight = Font._FontWeight();
  Record.FFontVariant.clear();
  Record.FFontFile = Font.SystemFont ? Font.FontFile : QString();
  Record.FBgType = Background.BgType;
  Record.FBgColor = Background.BgColor;
  Record.FBgOldColor = Background.BgOldColor;
  Record.FBgImage = Background.BgType == TMediaFieldBg::tbPicture ? Background.BgFile : QString();
  Record.FWidth = Size.width();
  Record.FHeight = Size.height();
  Record.FText = crlfLines(EditText);
  Record.FFileId = FileId;
}

void TTextfieldLogic::DrawVisual(QImage& panel) {
  QPainter p(&panel);
  QFont font(Record.FFontName);
  font.setPixelSize(std::max(1, pixelSizeOf(Record.FFontSize)));
  font.setBold(Record.F_FontWeight == QStringLiteral("bold"));
  font.setItalic(Record.F_FontStyle == QStringLiteral("italic"));
  p.setFont(font);
  // Black is the transparent colour of thumbnails: keep black text visible.
  const TColor color = Record.FColor == 0 ? TColor(1) : TColor(uint(Record.FColor));
  p.setPen(ToQColor(color));
  p.drawText(panel.rect(), int(alignmentOf(Record)) | Qt::TextWordWrap, QString(Record.FText).remove(QLatin1Char('\r')));
}

TFieldType TextfieldType() {
  return FieldTypeWithLogic<TTextfieldLogic>(
      TQVMediaType::qvmtTextField, QString::fromLatin1(TTextfieldLogic::Prefix),
      QSize(TTextFieldObj::DefaultWidth, TTextFieldObj::DefaultHeight), TFieldRecordForm::Page, QStringLiteral(".htm"));
}

bool GetTextfieldThumbEx(int AFrameIdx, QImage& AThumbPic, TOrigin AOrigin) {
  return GetFieldThumbEx<TTextFieldObj>(TQVMediaType::qvmtTextField, AFrameIdx, AThumbPic, AOrigin);
}

bool GetTextfieldSize(const QString& AFile, int& AWidth, int& AHeight) {
  return GetFieldSize<TTextFieldObj>(TQVMediaType::qvmtTextField, AFile, AWidth, AHeight);
}

bool SetTextfieldSizeEx(int AFrameIdx, const QSize& ASize, TOrigin AOrigin) {
  return SetFieldSizeEx(TQVMediaType::qvmtTextField, AFrameIdx, ASize, AOrigin);
}
