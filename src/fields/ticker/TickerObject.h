#pragma once

#include "fields/common/FontKeys.h"
#include "fields/common/MailUpdateKeys.h"
#include "fields/common/MediaFieldBase.h"

// The property record of a ticker. The text is kept in the form the page's
// script string needs (see TLMTicker::SetTickerText).
struct TLMTickerObj : TMediaFieldBase, TMailUpdateKeys, TFontKeys {
  static constexpr const char* TypeName = "TLMTickerObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FFontFile", "FTextFile", "FPhpFile"};
  // What the size query answers for a ticker whose page cannot be read; a
  // new ticker spans the width of its screen.
  static constexpr int DefaultWidth = 6000;
  static constexpr int DefaultHeight = 60;

  TLMTickerObj() {
    FWidth = DefaultWidth;
    FHeight = DefaultHeight;
  }

  int FStartX = 20;
  int FSpeed = 16;  // milliseconds per pixel
  int FRSSfeed = 0;
  QString FRSSurl;
  int FRSStitle = 0;
  int FRSScount = 0;  // 0: all entries
  QString FTickerText = QStringLiteral("Willkommen bei Quorvan von Kestrum!");

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FStartX", s.FStartX);
    f("FSpeed", s.FSpeed);
    f("FMailUpdate", s.FMailUpdate);
    f("FFontFile", s.FFontFile);
    f("FTextFile", s.FTextFile);
    f("FPhpFile", s.FPhpFile);
    f("FFontName", s.FFontName);
    f("FFontStyle", s.FFontStyle);
    f("F_FontStyle", s.F_FontStyle);
    f("FFontVariant", s.FFontVariant);
    f("FFontWeight", s.FFontWeight);
    f("F_FontWeight", s.F_FontWeight);
    f("FFontSize", s.FFontSize);
    f("FColor", s.FColor);
    f("FRSSfeed", s.FRSSfeed);
    f("FRSSurl", s.FRSSurl);
    f("FRSStitle", s.FRSStitle);
    f("FRSScount", s.FRSScount);
    f("FTickerText", s.FTickerText);
    BaseFields(s, f);
  }
  bool operator==(const TLMTickerObj&) const = default;
};
