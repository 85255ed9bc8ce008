#pragma once

#include "editor/MediaElement.h"
#include "fields/common/MediaFieldBase.h"
#include "fields/slideshow/SlideshowKind.h"

// One slide: its file (relative to the media folder), how long it stands
// (milliseconds as decimal text), its transition, and its inner frame and
// medium.
struct TSlideshowElement : TMediaElement {
  static constexpr const char* TypeName = "TSlideshowElement";

  QString FSlide;
  QString FDurationS;
  QString FTransition;
  QString FTransId;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FSlide", s.FSlide);
    f("FDurationS", s.FDurationS);
    f("FTransition", s.FTransition);
    f("FTransId", s.FTransId);
    ElementFields(s, f);
  }
  bool operator==(const TSlideshowElement&) const = default;
};

// The property record of a slideshow. A record read from a page starts from
// these values; a new slideshow from NewSlideshowRecord.
struct TSlideshowObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TSlideshowObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FJsFile"};
  static constexpr int DefaultWidth = 640;
  static constexpr int DefaultHeight = 360;
  static constexpr int Grey = 10526880;

  TSlideshowObj() {
    FWidth = DefaultWidth;
    FHeight = DefaultHeight;
    FBgType = TMediaFieldBg::tbTransparent;
    FBgColor = Grey;
    FBgOldColor = Grey;
  }

  QList<TSlideshowElement> FElements;
  int FMailUpdate = 0;
  int FOldHeight = 0;
  int FOldWidth = 0;
  QString FJsFile;
  TSlideShowKind FKind = TSlideShowKind::skNormal;
  int FFillMode = 0;
  int FSizeFit = 0;
  int FTempoForAll = 0;
  int FTempoAll = 0;
  int FTransForAll = 0;
  QString FTransAll;
  QString FTransAllId;
  QString FHourGlass;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FElements", s.FElements);
    f("FMailUpdate", s.FMailUpdate);
    f("FOldHeight", s.FOldHeight);
    f("FOldWidth", s.FOldWidth);
    f("FJsFile", s.FJsFile);
    f("FKind", s.FKind);
    f("FFillMode", s.FFillMode);
    f("FSizeFit", s.FSizeFit);
    f("FTempoForAll", s.FTempoForAll);
    f("FTempoAll", s.FTempoAll);
    f("FTransForAll", s.FTransForAll);
    f("FTransAll", s.FTransAll);
    f("FTransAllId", s.FTransAllId);
    f("FHourGlass", s.FHourGlass);
    BaseFields(s, f);
  }
  bool operator==(const TSlideshowObj&) const = default;
};

// The record of a new slideshow of `kind` with the field id `fileId`.
TSlideshowObj NewSlideshowRecord(const QString& fileId, TSlideShowKind kind);
