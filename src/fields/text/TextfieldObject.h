/*
 * Holds a text field's property record: alignment as CSS keywords and the text, plus the base,
 * mail-update and font keys it inherits. `JsonFields` lists each key once for one visitor, so
 * reading and writing share the same names.
 */
#pragma once

#include "fields/common/FontKeys.h"
#include "fields/common/MailUpdateKeys.h"
#include "fields/common/MediaFieldBase.h"

// The property record of a text field.
struct TTextFieldObj : TMediaFieldBase, TMailUpdateKeys, TFontKeys {
  static constexpr const char* TypeName = "TTextFieldObj";
  // Lists the record keys whose values are file names.
  static constexpr const char* FileKeys[] = {"FBgImage", "FFontFile", "FTextFile", "FPhpFile"};
  static constexpr int DefaultWidth = 450;
  static constexpr int DefaultHeight = 300;

  // Overrides the base size with the text field's default of 450×300.
  TTextFieldObj() {
    FWidth = DefaultWidth;
    FHeight = DefaultHeight;
  }

  // These values are the names in the editor's alignment tables and go unchanged into CSS
  // `text-align` and `vertical-align`.
  QString FTxAlign = QStringLiteral("center");
  QString FVerAlign = QStringLiteral("middle");
  QString FText = QStringLiteral("Willkommen bei Quorvan von Kestrum!");

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FMailUpdate", s.FMailUpdate);
    f("FColor", s.FColor);
    f("FFontStyle", s.FFontStyle);
    f("FFontVariant", s.FFontVariant);
    f("FFontSize", s.FFontSize);
    f("FFontWeight", s.FFontWeight);
    f("FFontName", s.FFontName);
    f("FFontFile", s.FFontFile);
    f("F_FontStyle", s.F_FontStyle);
    f("F_FontWeight", s.F_FontWeight);
    f("FTxAlign", s.FTxAlign);
    f("FVerAlign", s.FVerAlign);
    f("FTextFile", s.FTextFile);
    f("FPhpFile", s.FPhpFile);
    f("FText", s.FText);
    BaseFields(s, f);
  }
  // The defaulted comparison also compares every base class's members.
  bool operator==(const TTextFieldObj&) const = default;
};
