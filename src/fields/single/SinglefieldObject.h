/*
 * Holds the single media field's record: the mail-update flag and the property and media file
 * names, on top of the shared media base, with a 640x360 default size and its JSON field mapping.
 */
#pragma once

#include "fields/common/MediaFieldBase.h"

// The property record of a single media field.
struct TSinglefieldObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TSinglefieldObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FPropFile", "FSingleFile"};
  TSinglefieldObj() {
    FWidth = 640;
    FHeight = 360;
  }
  int FMailUpdate = 0;
  QString FPropFile;
  QString FSingleFile;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FMailUpdate", s.FMailUpdate);
    f("FPropFile", s.FPropFile);
    f("FSingleFile", s.FSingleFile);
    BaseFields(s, f);
  }
  bool operator==(const TSinglefieldObj&) const = default;
};
