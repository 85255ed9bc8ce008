#pragma once

#include "editor/MediaElement.h"
#include "fields/common/MediaFieldBase.h"

#include <QList>

// Any container's record (combination field, object slideshow) as far as
// code outside the field types reads it: its inner objects with frame and
// medium, for checking the names they store.
struct TAnyElement : TMediaElement {
  static constexpr const char* TypeName = "TMediaElement";
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    ElementFields(s, f);
  }
};

struct TAnyContainerRecord : TMediaFieldBase {
  static constexpr const char* TypeName = "TMediaFieldBase";
  QList<TAnyElement> FElements;
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FElements", s.FElements);
    BaseFields(s, f);
  }
};
