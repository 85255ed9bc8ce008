#pragma once

#include <QSize>

#include "fields/common/InnerLists.h"
#include "common/PageGenerator.h"
#include "fields/slideshow/SlideshowObject.h"

// The lists a slideshow's page carries for the player instead of files:
// one playlist per slide (its medium, `duration` in milliseconds), an event
// list that plays them and a frame list that places each slide in the
// field, as one script text. `reloadInterval` is the project's, and the
// slides' files are read from its `mediaDir`.
QString SlideshowInnerLists(const TSlideshowObj& record, int reloadInterval, const QString& mediaDir);

// The inner frame of a slide of `natural` pixels in a field of `field`
// pixels: fitted keeping its proportions with fill mode 1, else at its own
// size; centred.
TFrameListFrame SlideFrame(const TSlideshowElement& slide, const QSize& natural, const QSize& field, int fillMode);

// Builds the page of a slideshow from its record and its inner lists.
class TLMSlideshow : public TPageGenerator {
 public:
  TLMSlideshow(const TSlideshowObj& record, QString innerLists);
  // With the inner lists made from the record at the project's interval.
  TLMSlideshow(const TSlideshowObj& record, TContainerPageContext project);

  void Build();
  bool SaveToFile(const QString& path, QString* error = nullptr);

 private:
  QString TransitionList() const;

  TSlideshowObj FRecord;
  QString FInnerLists;
};
