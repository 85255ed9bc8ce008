/*
 * Keeps a field's background choice in step with the dialog and the record. BackgroundOfRecord
 * loads it, the Set, Pick and Choose methods apply input, StoreBackground writes it back, and
 * ThumbGround paints it as a thumbnail's base. FTempColor holds the last colour while another kind
 * is chosen, so switching back to a colour restores it.
 */
#include "fields/common/BackgroundChoice.h"

#include "common/ColorCodes.h"
#include "common/SafePaths.h"

#include <QFileInfo>
#include <QPainter>

void TBackgroundChoice::SetColor(int color) {
  BgColor = color;
  FTempColor = color;
}

void TBackgroundChoice::PickColor(int color) {
  // A picked colour also becomes the old colour, which ChooseKind falls back on.
  BgColor = FTempColor = BgOldColor = color;
}

void TBackgroundChoice::ChooseKind(TMediaFieldBg kind) {
  BgType = kind;
  // A record stored with a non-colour kind loads NoColor here through SetColor; switching to a
  // colour then takes the old colour.
  if (FTempColor == NoColor) FTempColor = BgOldColor;
  BgColor = kind == TMediaFieldBg::tbColor ? FTempColor : NoColor;
  // Any kind but a picture drops the picture name and the pending copy.
  if (kind != TMediaFieldBg::tbPicture) {
    BgFile.clear();
    BgNewFile = false;
  }
}

void TBackgroundChoice::PickPicture(const QString& path) {
  const QFileInfo picked(path);
  BgOriPath = picked.absolutePath() + QLatin1Char('/');
  BgOriFile = picked.fileName();
  // Picking /a/Sky.JPG with FileId "7" gives BgFile "bg7.jpg"; a file without a suffix gives
  // "bg7".
  BgFile = QStringLiteral("bg") + FileId + (picked.suffix().isEmpty() ? QString() : QLatin1Char('.') + picked.suffix().toLower());
  BgNewFile = true;
}

TBackgroundChoice BackgroundOfRecord(const TMediaFieldBase& record, bool standard) {
  TBackgroundChoice background;
  background.FileId = record.FFileId;
  background.BgType = record.FBgType;
  background.SetColor(record.FBgColor);
  background.BgOldColor = record.FBgOldColor;
  background.BgFile = standard ? QString() : record.FBgImage;
  return background;
}

void StoreBackground(const TBackgroundChoice& background, TMediaFieldBase& record) {
  record.FBgType = background.BgType;
  record.FBgColor = background.BgColor;
  record.FBgOldColor = background.BgOldColor;
  // Only the picture kind stores a file name; any other kind clears the record's picture.
  record.FBgImage = background.BgType == TMediaFieldBg::tbPicture ? background.BgFile : QString();
}

QImage ThumbGround(const QSize& size, const TBackgroundChoice* background, const QString& mediaDir,
                   const QString& mediaFolder) {
  // expandedTo makes the image at least 1 x 1 for an empty size. Black stays for a null or
  // transparent background.
  QImage panel(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  panel.fill(Qt::black);
  if (!background) return panel;
  switch (background->BgType) {
    case TMediaFieldBg::tbTransparent:
      break;
    case TMediaFieldBg::tbColor:
      panel.fill(ToQColor(TColor(uint(background->BgColor))));
      break;
    case TMediaFieldBg::tbPicture: {
      const QImage picture(FieldFilePath(mediaDir, mediaFolder, background->BgFile));
      // White shows when the picture file cannot be read; otherwise the stretched picture covers
      // it.
      panel.fill(Qt::white);
      if (!picture.isNull()) {
        QPainter p(&panel);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(panel.rect(), picture);
      }
      break;
    }
  }
  return panel;
}
