#pragma once

#include <QString>
#include <QStringList>

// The font of a field and the installed font file behind it. The file is
// copied into the field folder so the player shows the same font; what the
// file does not provide (bold, italic) the browser has to synthesise.
struct TFontChoice {
  // What the user chose.
  QString Family = QStringLiteral("Tahoma");
  bool Bold = false;
  bool Italic = false;
  int PixelSize = 36;
  int Color = 0;
  QString FileId;

  // The analysis of the installed faces.
  bool SystemFont = false;
  QString InstalledFamily;  // the family whose faces were found (a metric-compatible one for "Arial")
  QString FontFile;     // name in the field folder: installed name, lower-cased, id before the first '.'
  QString FontOriFile;  // the installed file's name
  QString FontOriPath;  // its folder, with a trailing '/'
  QString FontWeight;   // "bold" when the browser must embolden
  QString FontStyle;    // "italic" when the browser must slant

  QString _FontWeight() const { return Bold ? QStringLiteral("bold") : QString(); }
  QString _FontStyle() const { return Italic ? QStringLiteral("italic") : QString(); }

  // Finds the installed face for family and style. False when the family
  // is not installed; FontFile then keeps its value.
  bool Analyse();
};

// The installed families, sorted, for the font dialog.
QStringList InstalledFontFamilies();
