/*
 * Holds the saved properties of one YouTube clip field and lists them for JSON in one place.
 * JsonFields hands each key and member to the visitor `f`: the clip's own keys first, then those
 * of the media base through BaseFields. The defaults give an 800 by 450 frame and a link that
 * starts as the embed prefix.
 */
#pragma once

#include "fields/common/MailUpdateKeys.h"
#include "fields/common/MediaFieldBase.h"
#include "fields/youtube/YouTubeAddresses.h"

// The property record of a YouTube clip; the background keys are unused.
struct TYoutubeFieldObj : TMediaFieldBase, TMailUpdateKeys {
  static constexpr const char* TypeName = "TYoutubeFieldObj";
  static constexpr const char* FileKeys[] = {"FBgImage", "FTextFile", "FPhpFile", "FImageFile"};
  static constexpr int DefaultWidth = 800;
  static constexpr int DefaultHeight = 450;

  // The width and height set here override the base record's own defaults.
  TYoutubeFieldObj() {
    FWidth = DefaultWidth;
    FHeight = DefaultHeight;
  }

  int FVolume = 100;
  int FMute = 0;
  QString FLink = QString::fromLatin1(YtEmbedPrefix);
  QString FVideoId;
  QString FImageFile;  // "mqdefault.jpg" once a preview picture was fetched

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FVolume", s.FVolume);
    f("FMute", s.FMute);
    f("FMailUpdate", s.FMailUpdate);
    f("FLink", s.FLink);
    f("FVideoId", s.FVideoId);
    f("FTextFile", s.FTextFile);
    f("FPhpFile", s.FPhpFile);
    f("FImageFile", s.FImageFile);
    BaseFields(s, f);
  }
  // The defaulted comparison covers every member, the base records' members included.
  bool operator==(const TYoutubeFieldObj&) const = default;
};
