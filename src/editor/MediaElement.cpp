/*
 * Copies a frame's and a medium's fields into the element's flat record. The medium's name goes to
 * FMName so it cannot overwrite the frame's FName; FMediumType and FUpdate are left untouched by
 * both setters.
 */
#include "editor/MediaElement.h"

void TMediaElement::SetFrame(const TFrameListFrame& f) {
  FName = f.FName;
  FBgcolor = f.FBgcolor;
  FLeft = f.FLeft;
  FTop = f.FTop;
  FWidth = f.FWidth;
  FHeight = f.FHeight;
  FZ_index = f.FZ_index;
}

void TMediaElement::SetMedium(const TPlayListMedium& m) {
  FMName = m.FName;
  FUri = m.FUri;
  FLocal = m.FLocal;
  FAppended = m.FAppended;
  FContext = m.FContext;
  FMupd = m.FMupd;
  FNocache = m.FNocache;
  FMimetype = m.FMimetype;
  FDuration = m.FDuration;
  FTransparent = m.FTransparent;
  FFade = m.FFade;
  FClip = m.FClip;
  FSubpixelrendering = m.FSubpixelrendering;
  FVolume = m.FVolume;
  FMute = m.FMute;
}
