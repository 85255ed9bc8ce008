#pragma once

#include <array>

#include "common/ColorCodes.h"
#include "common/JsonMarshal.h"

// The kind of a field's background.
enum class TMediaFieldBg { tbTransparent, tbColor, tbPicture };

inline std::span<const char* const> JsonEnumNames(TMediaFieldBg) {
  static constexpr std::array<const char*, 3> names{"tbTransparent", "tbColor", "tbPicture"};
  return names;
}

// What every field's property record has. Colours are stored as integers
// in the program's colour layout (red in the low byte); 536870911 is none.
struct TMediaFieldBase {
  // The record's keys that name files of the field's own folder: what the
  // project check looks at. A record with files of its own names them all.
  static constexpr const char* FileKeys[] = {"FBgImage"};
  QString FFileId;
  int FHeight = 100;
  int FWidth = 100;
  TMediaFieldBg FBgType = TMediaFieldBg::tbColor;
  int FBgColor = 255;
  int FBgOldColor = 255;
  QString FBgImage;

  // Written after the record's own fields.
  template <class Self, class Field>
  static void BaseFields(Self& s, Field&& f) {
    f("FFileId", s.FFileId);
    f("FHeight", s.FHeight);
    f("FWidth", s.FWidth);
    f("FBgType", s.FBgType);
    f("FBgColor", s.FBgColor);
    f("FBgOldColor", s.FBgOldColor);
    f("FBgImage", s.FBgImage);
  }
  bool operator==(const TMediaFieldBase&) const = default;
};

// The page colour of a stored colour: "#RRGGBB", empty for none.
inline QString PageColor(int color) { return ColorToHtml(TColor(uint(color))); }

// A page's style rules for a record's background: its colour, or its
// picture; empty for the other kinds.
inline QString PageBackgroundColor(const TMediaFieldBase& record) {
  return record.FBgType == TMediaFieldBg::tbColor
             ? QStringLiteral("background-color:") + PageColor(record.FBgColor) + QLatin1Char(';')
             : QString();
}
inline QString PageBackgroundImage(const TMediaFieldBase& record) {
  return record.FBgType == TMediaFieldBg::tbPicture
             ? QStringLiteral("background-image:url(") + record.FBgImage + QStringLiteral(");")
             : QString();
}
