#include "editor/QVMediaHelper.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace TQVMediaThumbs {

QString ThumbFile(const QString& mediaDir, const QString& mediaFolder, qint64* modified) {
  return MediaPath(mediaDir, mediaFolder + QStringLiteral("thumb.bmp"), modified);
}

namespace {

// Black is the transparent colour of the thumbnails of transparent fields
// (their panel is black where nothing is drawn); every other thumbnail is
// opaque, black pixels of a photo included.
QImage withTransparency(const QImage& panel, bool transparent) {
  if (panel.isNull() || !transparent || panel.pixelColor(0, panel.height() - 1) != QColor(Qt::black))
    return panel.convertToFormat(QImage::Format_RGB32);
  QImage keyed = panel.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
  }
  return keyed;
}

void paintKeyed(const QImage& keyed, QImage& frame, bool border) {
  QPainter p(&frame);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(frame.rect(), keyed);
  if (border) {
    p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 0, frame.width() - 2, frame.height() - 1));
  }
}

}  // namespace

bool ThumbToFrame(const QImage& panel, const QString& mediaDir, const QString& mediaFolder, QImage& frame,
                  bool transparent) {
  if (panel.isNull() || frame.isNull()) return false;
  if (!mediaFolder.isEmpty()) WriteThumbFile(panel, mediaDir, mediaFolder);
  paintKeyed(withTransparency(panel, transparent), frame, transparent);
  return true;
}

bool SameShape(const QSize& picture, const QSize& shape) {
  if (picture.isEmpty() || shape.isEmpty()) return true;
  const double scaledHeight = double(picture.height()) * shape.width() / picture.width();
  return std::abs(scaledHeight - shape.height()) <= std::max(1.5, 0.02 * shape.height());
}

// Redrawing a canvas draws every cached thumbnail again: keep each picture
// scaled to the sizes it is drawn in while its file stays the same, so a
// redraw only hands pixels over. The decoded file itself is not kept: at
// a canvas's scale the drawn pictures are a fraction of its size, which
// keeps thousands of frames in little memory.
bool ThumbFileToFrame(const QString& mediaDir, const QString& mediaFolder, const QSize& shape, QImage& frame,
                      bool transparent) {
  struct Entry {
    qint64 modified = -1;
    QSize source;
    QHash<QPair<QSize, bool>, QImage> drawn;
  };
  static QHash<QString, Entry> kept;
  qint64 modified = -1;
  const QString file = ThumbFile(mediaDir, mediaFolder, &modified);
  if (modified < 0 || frame.isNull()) return false;
  Entry& entry = kept[file];
  if (entry.modified != modified) entry = {modified, QImageReader(file).size(), {}};
  // A picture of another shape (the screen's format changed since) would
  // be stretched: the field is drawn anew.
  if (!SameShape(entry.source, shape)) return false;
  const QPair<QSize, bool> key(frame.size(), transparent);
  auto drawn = entry.drawn.find(key);
  if (drawn == entry.drawn.end()) {
    const QImage loaded(file);
    if (loaded.isNull()) {
      kept.remove(file);
      return false;
    }
    if (entry.drawn.size() > 8) entry.drawn.clear();
    QImage scaled(frame.size(), QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    paintKeyed(withTransparency(loaded, transparent), scaled, transparent);
    drawn = entry.drawn.insert(key, scaled);
  }
  // The frames handed in are blank: the kept picture is taken as it is,
  // shared, instead of being painted over them again.
  frame = *drawn;
  return true;
}

bool WriteThumbFile(const QImage& image, const QString& mediaDir, const QString& mediaFolder) {
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  return image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP") &&
         WriteFileAtomic(ThumbFile(mediaDir, mediaFolder), bmp);
}

bool DeleteThumbFile(const QString& mediaDir, const QString& mediaFolder) {
  return DeleteFileQuiet(ThumbFile(mediaDir, mediaFolder));
}

}  // namespace TQVMediaThumbs
