#pragma once

#include "fields/common/MediaFileLogic.h"
#include "fields/single/SinglefieldObject.h"

// What is a single media field's own: the chosen file, its natural size
// and the file dropped on the canvas that starts a new field.
class TSinglefieldLogic : public TMediaFileLogic<TSinglefieldObj, &TSinglefieldObj::FSingleFile> {
 public:
  static constexpr const char* Prefix = "sgl";

  explicit TSinglefieldLogic(TSurface& surface);

  // The size of the current file as it shows itself.
  QSize NaturalSize() const;

  QString DroppedFile;
  bool MailUpdate = false;

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  void DrawVisual(QImage& panel) override;
};

TFieldType SinglefieldType();

// The file types the dialog offers.
QString SinglefieldFilter();
