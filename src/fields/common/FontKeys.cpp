/*
 * Converts between the font keys stored in a field record and a TFontChoice, and derives the font
 * and colour used for drawing thumbnails. FontOfKeys loads the keys into a choice and runs
 * Analyse, warning in a dialog when the family is missing; StoreFontKeys writes a choice back; the
 * thumbnail helpers read the keys directly.
 */
#include "fields/common/FontKeys.h"

#include "common/ColorCodes.h"
#include "platform/UserPrompts.h"

// Drops the last two characters (the unit) and parses the rest: "36px" gives 36; a string shorter
// than two characters, or one that is not a number, gives 0.
int PixelSizeOf(const QString& fontSize) { return fontSize.chopped(std::min<qsizetype>(2, fontSize.size())).toInt(); }

TFontChoice FontOfKeys(const TFontKeys& keys, const QString& fileId, bool visible) {
  TFontChoice font;
  // Set before Analyse, which leaves it untouched when the family is not installed, so the stored
  // file survives.
  font.FontFile = keys.FFontFile;
  font.FileId = fileId;
  font.Color = keys.FColor;
  font.Italic = keys.F_FontStyle == QStringLiteral("italic");
  font.Bold = keys.F_FontWeight == QStringLiteral("bold");
  font.Family = keys.FFontName;
  if (!font.Analyse() && visible)
    prompts().message(MsgType::Warning, QStringLiteral("Nichtinstallierte Schriftart"),
                      QStringLiteral("In Ihrem Layout ist die Schriftart \"%1\" enthalten, die NICHT auf Ihrem System "
                                     "installiert ist. Installieren Sie die fehlende Schrift zunächst auf Ihrem "
                                     "Computer, bevor Sie die Bearbeitung des Signages fortsetzen!")
                          .arg(font.Family));
  font.PixelSize = PixelSizeOf(keys.FFontSize);
  return font;
}

void StoreFontKeys(const TFontChoice& font, TFontKeys& keys) {
  keys.FColor = font.Color;
  // The absolute value is written, so a PixelSize of -36 is stored as "36px".
  keys.FFontSize = QString::number(std::abs(font.PixelSize)) + QStringLiteral("px");
  keys.FFontName = font.Family;
  // The F keys take what the browser must synthesise; the F_ keys take what the user chose.
  keys.FFontStyle = font.FontStyle;
  keys.F_FontStyle = font._FontStyle();
  keys.FFontWeight = font.FontWeight;
  keys.F_FontWeight = font._FontWeight();
  keys.FFontVariant.clear();
  // A family not installed here keeps the file the field brought along:
  // the player still shows the text in it.
  keys.FFontFile = font.FontFile;
}

QFont ThumbFont(const TFontKeys& keys) {
  QFont font(keys.FFontName);
  // At least 1 pixel, so "0px" or an unreadable size still gives a usable font.
  font.setPixelSize(std::max(1, PixelSizeOf(keys.FFontSize)));
  font.setBold(keys.F_FontWeight == QStringLiteral("bold"));
  font.setItalic(keys.F_FontStyle == QStringLiteral("italic"));
  return font;
}

QColor ThumbTextColor(const TFontKeys& keys) {
  // A stored 0 is drawn as TColor(1); every other value is used as it is.
  return ToQColor(keys.FColor == 0 ? TColor(1) : TColor(uint(keys.FColor)));
}
