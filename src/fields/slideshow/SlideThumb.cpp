#include "fields/slideshow/SlideThumb.h"

#include <QFileInfo>

#include "common/MediaMeasure.h"
#include "common/Rounding.h"
#include "common/Thumbnail.h"

bool DrawSlideThumb(const QString& file, QImage& image, double zoom, int fillMode, bool border) {
  if (!QFileInfo::exists(file)) return false;
  const QSize natural = MediaSize(file, TQVMediaType::qvmtUnknown);
  if (natural.isEmpty()) return DrawThumbnail(file, image, image.size(), border ? 2 : 0);
  QSize size;
  if (fillMode == 1) {
    const double ratio = double(natural.width()) / natural.height();
    if (double(image.width()) / image.height() >= ratio)
      size = QSize(RoundHalfEven(image.height() * ratio), image.height());
    else
      size = QSize(image.width(), RoundHalfEven(image.width() / ratio));
  } else {
    size = QSize(RoundHalfEven(zoom * natural.width()), RoundHalfEven(zoom * natural.height()));
  }
  return DrawThumbnail(file, image, size, border ? 2 : 0);
}
