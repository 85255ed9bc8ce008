#include "fields/slideshow/SlideThumb.h"

#include <QCache>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include "common/FileOps.h"
#include "common/Rounding.h"
#include "common/Thumbnail.h"
#include "fields/common/MediaMeasure.h"

namespace {

// Slides are drawn again and again while a slideshow is edited (every
// change redraws both previews, which show hundreds of slides): a file's
// size and its picture at a given size are made once and kept while the
// file stays the same.
QSize naturalSizeOf(const QString& file, qint64 stamp) {
  static QHash<QString, QPair<qint64, QSize>> known;
  if (const auto it = known.constFind(file); it != known.constEnd() && it->first == stamp) return it->second;
  const QSize natural = MediaSize(file, TQVMediaType::qvmtUnknown);
  if (known.size() > 5000) known.clear();
  known.insert(file, {stamp, natural});
  return natural;
}

QCache<QString, QImage>& drawnSlides() {
  static QCache<QString, QImage> cache(96 * 1024 * 1024);
  return cache;
}

// The slide's picture at `size`, or null when it is too large to keep.
const QImage* drawnSlide(const QString& file, qint64 stamp, const QSize& size, bool border) {
  const QString key =
      QStringLiteral("%1\n%2\n%3x%4\n%5").arg(file).arg(stamp).arg(size.width()).arg(size.height()).arg(border ? 1 : 0);
  if (const QImage* drawn = drawnSlides().object(key)) return drawn;
  auto* made = new QImage(size, QImage::Format_ARGB32_Premultiplied);
  made->fill(Qt::transparent);
  DrawThumbnail(file, *made, size, border ? 2 : 0);
  const qsizetype cost = made->sizeInBytes();
  drawnSlides().insert(key, made, cost);
  return drawnSlides().object(key);
}

}  // namespace

QSize SlideNaturalSize(const QString& file) { return naturalSizeOf(file, ModificationStamp(file)); }

bool DrawSlideThumb(const QString& file, QImage& image, double zoom, int fillMode, bool border) {
  if (!QFileInfo::exists(file)) return false;
  const qint64 stamp = ModificationStamp(file);
  const QSize natural = naturalSizeOf(file, stamp);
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
  if (size.isEmpty()) return true;
  const QImage* drawn = drawnSlide(file, stamp, size, border);
  if (!drawn) return DrawThumbnail(file, image, size, border ? 2 : 0);
  QPainter(&image).drawImage((image.width() - size.width()) / 2, (image.height() - size.height()) / 2, *drawn);
  return true;
}
