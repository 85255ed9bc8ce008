#pragma once

#include "fields/common/MediaFieldBase.h"

#include <QStringList>

// A collection of any videos, or of the games of the shared catalogue.
enum class TVCollectionKind { vcNormal, vcSpecial };

inline std::span<const char* const> JsonEnumNames(TVCollectionKind) {
  static constexpr std::array<const char*, 2> names{"vcNormal", "vcSpecial"};
  return names;
}

// The property record of a video collection.
struct TVideoCollectionObj : TMediaFieldBase {
  static constexpr const char* TypeName = "TVideoCollectionObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FPropFile", "FVideoFile"};
  static constexpr int Grey = 10526880;

  TVideoCollectionObj() {
    FWidth = 640;
    FHeight = 360;
    FBgColor = FBgOldColor = Grey;
  }

  int FMailUpdate = 0;
  QString FPropFile;
  TVCollectionKind FKind = TVCollectionKind::vcNormal;
  QString FVideoFile;  // the played video's name; "$$$" for a game collection
  int FVolume = 0;
  int FMute = 0;
  QStringList FVideos;  // "vic<id>\<name>" in play order

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FMailUpdate", s.FMailUpdate);
    f("FPropFile", s.FPropFile);
    f("FKind", s.FKind);
    f("FVideoFile", s.FVideoFile);
    f("FVolume", s.FVolume);
    f("FMute", s.FMute);
    f("FVideos", s.FVideos);
    BaseFields(s, f);
  }
  bool operator==(const TVideoCollectionObj&) const = default;
};
