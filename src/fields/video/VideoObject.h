/*
 * Declares the video field's property record and its JSON field list. A new record is 640 by 360,
 * at volume 60 and not muted. FileKeys names the members that hold file names.
 */
#pragma once

#include "fields/common/MediaFieldBase.h"

// The property record of a video field.
struct TVideoFieldObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TVideoFieldObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FPropFile", "FVideoFile"};
  TVideoFieldObj() {
    FWidth = 640;
    FHeight = 360;
  }
  int FMailUpdate = 0;
  QString FPropFile;
  QString FVideoFile;
  int FVolume = 60;
  int FMute = 0;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FMailUpdate", s.FMailUpdate);
    f("FPropFile", s.FPropFile);
    f("FVideoFile", s.FVideoFile);
    f("FVolume", s.FVolume);
    f("FMute", s.FMute);
    BaseFields(s, f);
  }
  bool operator==(const TVideoFieldObj&) const = default;
};
