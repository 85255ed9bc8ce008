#pragma once

#include "fields/common/MediaFieldBase.h"

// The property record of the background sound. A new sound starts at
// volume 60, not muted; a record read without these keys has the record's
// own volume 0, muted.
struct TAudioFieldObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TAudioFieldObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FPropFile", "FAudioFile"};
  int FMailUpdate = 0;
  QString FPropFile;
  QString FAudioFile;
  int FVolume = 0;
  int FMute = 1;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FMailUpdate", s.FMailUpdate);
    f("FPropFile", s.FPropFile);
    f("FAudioFile", s.FAudioFile);
    f("FVolume", s.FVolume);
    f("FMute", s.FMute);
    BaseFields(s, f);
  }
  bool operator==(const TAudioFieldObj&) const = default;
};
