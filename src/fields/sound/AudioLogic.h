#pragma once

#include "fields/common/MediaFileLogic.h"
#include "fields/sound/AudioObject.h"

// What is the background sound's own: the chosen audio file and its
// volume; its frame has no area and lies at the top-left corner.
class TAudioLogic : public TMediaFileLogic<TAudioFieldObj, &TAudioFieldObj::FAudioFile> {
 public:
  static constexpr const char* Prefix = "aud";

  explicit TAudioLogic(TSurface& surface);

  int Volume = 60;

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  std::optional<QPoint> NewFrameTopLeft() const override { return QPoint(0, 0); }
  void DrawVisual(QImage&) override {}
};

TFieldType AudioFieldType();

QString AudioFilter();
