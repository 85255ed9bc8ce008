#pragma once

#include "common/PageGenerator.h"
#include "fields/youtube/YouTubeObject.h"

// Builds the page of a YouTube clip: YouTube's player API plays the video
// looping, without controls, at the record's volume.
class TYoutubeField : public TPageGenerator {
 public:
  explicit TYoutubeField(const TYoutubeFieldObj& record);

  void Build();
  bool SaveToFile(const QString& path, QString* error = nullptr);

 private:
  TYoutubeFieldObj FYT;
};
