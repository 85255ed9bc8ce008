/*
 * Holds one record that merges an inner frame's placement and colour with its medium's settings.
 * Frame() and Medium() build the two model records from it, while SetFrame and SetMedium fill it
 * from them. ElementFields hands each field with its name to a visitor in a fixed order, for
 * reading or writing the record.
 */
#pragma once

#include "model/DefListObjects.h"

// An inner frame of a combination field or slideshow together with its one
// medium, kept as one record inside the container's property record.
struct TMediaElement {
  // The name under which the record is identified.
  static constexpr const char* TypeName = "TMediaElement";

  QString FName;
  QString FBgcolor;
  double FLeft = 0;
  double FTop = 0;
  // The geometry defaults to a frame of 1 by 1 at the origin.
  double FWidth = 1;
  double FHeight = 1;
  int FZ_index = 0;
  TQVMediaType FMediumType = TQVMediaType::qvmtUnknown;
  int FUpdate = 300;
  QString FMName;
  QString FUri;
  QString FLocal;
  QString FAppended;
  QString FContext;
  int FMupd = 0;
  int FNocache = 1;
  QString FMimetype;
  int FDuration = 0;
  QString FTransparent;
  QString FFade;
  QString FClip;
  int FSubpixelrendering = 1;
  int FVolume = 60;
  int FMute = 1;

  // Brace initialisation fills the structs in their member order, so these lists must follow the
  // order declared in TFrameListFrame and TPlayListMedium.
  TFrameListFrame Frame() const { return {FName, FBgcolor, FLeft, FTop, FWidth, FHeight, FZ_index}; }
  TPlayListMedium Medium() const {
    return {FMName, FUri,  FLocal, FAppended, FContext, FMupd,  FNocache, FMimetype,
            FDuration, FTransparent, FFade, FClip, FSubpixelrendering, FVolume, FMute};
  }
  void SetFrame(const TFrameListFrame& f);
  void SetMedium(const TPlayListMedium& m);

  // Written after the fields of a derived element.
  template <class Self, class Field>
  static void ElementFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FBgcolor", s.FBgcolor);
    f("FLeft", s.FLeft);
    f("FTop", s.FTop);
    f("FWidth", s.FWidth);
    f("FHeight", s.FHeight);
    f("FZ_index", s.FZ_index);
    // FMediumType and FUpdate are visited here but belong to neither Frame() nor Medium().
    f("FMediumType", s.FMediumType);
    f("FUpdate", s.FUpdate);
    f("FMName", s.FMName);
    f("FUri", s.FUri);
    f("FLocal", s.FLocal);
    f("FAppended", s.FAppended);
    f("FContext", s.FContext);
    f("FMupd", s.FMupd);
    f("FNocache", s.FNocache);
    f("FMimetype", s.FMimetype);
    f("FDuration", s.FDuration);
    f("FTransparent", s.FTransparent);
    f("FFade", s.FFade);
    f("FClip", s.FClip);
    f("FSubpixelrendering", s.FSubpixelrendering);
    f("FVolume", s.FVolume);
    f("FMute", s.FMute);
  }
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    // JSON uses exactly the element fields in the same order.
    ElementFields(s, f);
  }
  // The defaulted comparison checks every member, the kept FMediumType and FUpdate included.
  bool operator==(const TMediaElement&) const = default;
};
