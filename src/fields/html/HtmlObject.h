#pragma once

#include "fields/common/MailUpdateKeys.h"
#include "fields/common/MediaFieldBase.h"

// The property record of an HTML page field: the address shown, the part
// of the page cut out and how often it is loaded again.
struct TLMHtmlObj : TMediaFieldBase, TMailUpdateKeys {
  static constexpr const char* TypeName = "TLMHtmlObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FTextFile", "FPhpFile"};
  static constexpr int DefaultWidth = 800;
  static constexpr int DefaultHeight = 600;

  TLMHtmlObj() {
    FWidth = DefaultWidth;
    FHeight = DefaultHeight;
  }

  int FTop = 0;
  int FLeft = 0;
  QString FLink = QStringLiteral("http://");
  int FRenew = 5;  // minutes; 0: never

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FTop", s.FTop);
    f("FLeft", s.FLeft);
    f("FMailUpdate", s.FMailUpdate);
    f("FLink", s.FLink);
    f("FTextFile", s.FTextFile);
    f("FPhpFile", s.FPhpFile);
    f("FRenew", s.FRenew);
    BaseFields(s, f);
  }
  bool operator==(const TLMHtmlObj&) const = default;
};
