#pragma once

#include "fields/common/FontChoice.h"

#include <QFont>
#include <QString>

// The font keys of the records whose fields show text: colour, family,
// size, the styles the browser synthesises and the ones the user chose,
// and the font file copied into the field folder.
struct TFontKeys {
  int FColor = 16777215;
  QString FFontStyle;
  QString FFontVariant;
  QString FFontSize = QStringLiteral("36px");
  QString FFontWeight;
  QString FFontName = QStringLiteral("Arial");
  QString FFontFile;
  QString F_FontStyle;
  QString F_FontWeight;
  bool operator==(const TFontKeys&) const = default;
};

// The pixel size of a stored "36px".
int PixelSizeOf(const QString& fontSize);

// The font choice of stored keys. In a dialog (`visible`) the user is told
// when the family is not installed.
TFontChoice FontOfKeys(const TFontKeys& keys, const QString& fileId, bool visible);
void StoreFontKeys(const TFontChoice& font, TFontKeys& keys);

// The font of a thumbnail: family, pixel size and the chosen styles.
QFont ThumbFont(const TFontKeys& keys);
// The colour of thumbnail text: black is the transparent colour of
// thumbnails, so black text is drawn in the nearest other colour.
QColor ThumbTextColor(const TFontKeys& keys);
