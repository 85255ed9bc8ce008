#pragma once

#include "fields/common/MediaFileLogic.h"
#include "fields/video/VideoObject.h"

// What is a video field's own: the chosen video, its natural size, volume
// and mute, which the medium carries to the player.
class TVideoLogic : public TMediaFileLogic<TVideoFieldObj, &TVideoFieldObj::FVideoFile> {
 public:
  static constexpr const char* Prefix = "vid";

  explicit TVideoLogic(TSurface& surface);

  QSize NaturalSize() const;

  int Volume = 60;
  bool Mute = false;

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  void DrawVisual(QImage& panel) override;
};

TFieldType VideoFieldType();

QString VideoFilter();
