/*
 * Holds the state behind a field's background as the user switches kinds. FTempColor keeps the
 * colour while another kind is active, so choosing the colour kind again brings it back, with
 * BgOldColor as the fallback.
 */
#include "controls/BackgroundChoice.h"

#include <QFileInfo>

void TBackgroundChoice::SetColor(int color) {
  BgColor = color;
  FTempColor = color;
}

void TBackgroundChoice::PickColor(int color) {
  BgColor = FTempColor = BgOldColor = color;
}

void TBackgroundChoice::ChooseKind(TMediaFieldBg kind) {
  BgType = kind;
  if (FTempColor == NoColor) FTempColor = BgOldColor;
  BgColor = kind == TMediaFieldBg::tbColor ? FTempColor : NoColor;
  if (kind != TMediaFieldBg::tbPicture) {
    BgFile.clear();
    BgNewFile = false;
  }
}

void TBackgroundChoice::PickPicture(const QString& path) {
  const QFileInfo picked(path);
  BgOriPath = picked.absolutePath() + QLatin1Char('/');
  BgOriFile = picked.fileName();
  // For example, a picked "C:/img/Sun.JPG" with FileId "7" gives BgFile "bg7.jpg".
  BgFile = QStringLiteral("bg") + FileId + (picked.suffix().isEmpty() ? QString() : QLatin1Char('.') + picked.suffix().toLower());
  BgNewFile = true;
}
