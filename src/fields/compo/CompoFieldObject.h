#pragma once

#include "editor/MediaElement.h"
#include "fields/common/MediaFieldBase.h"

// An inner object of a combination field: its frame and its medium.
struct TCompoFieldElement : TMediaElement {
  static constexpr const char* TypeName = "TCompoFieldElement";

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    ElementFields(s, f);
  }
  bool operator==(const TCompoFieldElement&) const = default;
};

// The property record of a combination field: its inner objects in
// stacking order, then the common keys.
struct TCompoFieldObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TCompoFieldObj";
  static constexpr int DefaultWidth = 640;
  static constexpr int DefaultHeight = 360;
  static constexpr int Grey = 10526880;

  TCompoFieldObj() {
    FWidth = DefaultWidth;
    FHeight = DefaultHeight;
    FBgType = TMediaFieldBg::tbColor;
    FBgColor = Grey;
    FBgOldColor = Grey;
  }

  QList<TCompoFieldElement> FElements;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FElements", s.FElements);
    BaseFields(s, f);
  }
  bool operator==(const TCompoFieldObj&) const = default;
};
