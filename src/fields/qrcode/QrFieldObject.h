#pragma once

#include "fields/common/MediaFieldBase.h"

// The property record of a QR code. Its frame is `size` pixels square; the
// width and height of the base stay unused.
struct TQrFieldObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TQrFieldObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FPropFile", "FQrFile"};
  static constexpr int DefaultSize = 200;

  int FSize = DefaultSize;
  int FMailUpdate = 0;
  QString FPropFile;
  QString FQrFile;
  QString FQRText = QStringLiteral("Willkommen bei Quorvan von Kestrum!");  // lines joined by CR LF

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FSize", s.FSize);
    f("FMailUpdate", s.FMailUpdate);
    f("FPropFile", s.FPropFile);
    f("FQrFile", s.FQrFile);
    f("FQRText", s.FQRText);
    BaseFields(s, f);
  }
  bool operator==(const TQrFieldObj&) const = default;
};
