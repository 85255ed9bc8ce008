/*
 * Builds a new slideshow's record: old size -1, fill mode and fit on, and a shared 5000 ms
 * duration and transition "001", its code looked up from that id.
 */
#include "fields/slideshow/SlideshowObject.h"

#include "fields/slideshow/SlideTransitions.h"

TSlideshowObj NewSlideshowRecord(const QString& fileId, TSlideShowKind kind) {
  TSlideshowObj record;
  record.FFileId = fileId;
  record.FOldHeight = -1;
  record.FOldWidth = -1;
  record.FJsFile = QStringLiteral("slide") + fileId + QStringLiteral(".js");
  record.FKind = kind;
  record.FFillMode = 1;
  record.FSizeFit = 1;
  record.FTempoForAll = 1;
  record.FTempoAll = 5000;
  record.FTransForAll = 1;
  record.FTransAllId = QStringLiteral("001");
  record.FTransAll = SlideTransitionCode(record.FTransAllId);
  return record;
}
