/*
 * Draws a file's thumbnail into an existing image: a PDF's first page, a video still from the
 * maker set by SetVideoStillMaker, or a picture read through QImageReader, with a sky-blue
 * placeholder showing a labelled icon for any other file or any failure. DrawThumbnail gets the
 * bitmap from fileBitmap, centres it with FittedRect and, when asked, frames it. PaintBackground
 * prepares the image with a colour or a checkerboard, and PictureSize reads a picture's size after
 * orientation is applied.
 */
#include "common/Thumbnail.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "common/MimeTypes.h"
#include "common/PdfDocument.h"
#include "common/Rounding.h"
namespace {

const QColor skyBlue(0xA6, 0xCA, 0xF0);

void drawDottedOutline(QPainter& p, const QRect& r) {
  p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  // With a one-pixel pen, drawRect covers one more pixel at the right and bottom, so shrinking by
  // one keeps the outline inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// A 48 x 48 document icon labelled with the file's extension.
void drawFileIcon(QPainter& p, const QPoint& topLeft, const QString& file) {
  const QRect page(topLeft.x() + 8, topLeft.y() + 2, 32, 44);
  p.setPen(QPen(QColor(0x55, 0x5B, 0x66), 1));
  p.setBrush(Qt::white);
  QPolygon outline;
  // The fifth point closes the shape, and the two points between cut the top-right corner by 9
  // pixels to look like a folded page.
  outline << page.topLeft() << QPoint(page.right() - 9, page.top()) << QPoint(page.right(), page.top() + 9)
          << page.bottomRight() << page.bottomLeft();
  p.drawPolygon(outline);
  QFont font = p.font();
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0x10, 0x2A, 0x5C));
  // At most four letters of the extension are shown, so "report.docx" shows "DOCX".
  p.drawText(page.adjusted(1, 14, -1, 0), Qt::AlignHCenter | Qt::AlignTop, QFileInfo(file).suffix().left(4).toUpper());
}

QImage fallbackBitmap(const QString& file, const QSize& size) {
  QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(skyBlue);
  QPainter p(&bitmap);
  drawDottedOutline(p, bitmap.rect());
  // For a 100 x 60 size the icon starts at (26, 6); a size smaller than 48 gives a negative
  // offset, and the icon is clipped.
  drawFileIcon(p, QPoint((size.width() - 48) / 2, (size.height() - 48) / 2), file);
  return bitmap;
}

TVideoStillMaker& videoStillMaker() {
  static TVideoStillMaker maker;
  return maker;
}

// What the desktop would show as the file's thumbnail, or a null image.
QImage fileBitmap(const QString& file, const QSize& size) {
  const QString mime = MimeTypeOf(file);
  if (mime == QStringLiteral("application/pdf")) return PdfDocument(file).RenderFirstPage(size);
  // Without a maker the image is null, and DrawThumbnail falls back to the placeholder.
  if (mime.startsWith(QStringLiteral("video/"))) return videoStillMaker() ? videoStillMaker()(file) : QImage();
  if (!mime.startsWith(QStringLiteral("image/"))) return {};
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QSize natural = reader.size();
  // A picture counts as large only above twice the target in either direction; anything smaller is
  // read at its own size.
  const bool large = natural.isValid() && (natural.width() > 2 * size.width() || natural.height() > 2 * size.height());
  // A JPEG decodes straight at a smaller size; other kinds are read whole
  // and scaled then, palette pictures turned into true colour first, which
  // Qt would otherwise scale into noise.
  const bool jpeg = reader.format() == "jpeg";
  // A 4000 x 3000 JPEG and a 200 x 200 size decode straight to 400 x 300.
  if (large && jpeg) reader.setScaledSize(natural.scaled(size * 2, Qt::KeepAspectRatio));
  QImage picture = reader.read();
  // Small, already scaled or unreadable pictures are returned as read.
  if (!large || jpeg || picture.isNull()) return picture;
  if (picture.depth() < 24) picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return picture.scaled(size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void SetVideoStillMaker(TVideoStillMaker maker) { videoStillMaker() = std::move(maker); }

QRect FittedRect(const QSize& bitmapSize, const QSize& size, const QSize& imageSize) {
  if (bitmapSize.isEmpty() || size.isEmpty()) return {};
  const double bitmapRatio = double(bitmapSize.width()) / bitmapSize.height();
  const double sizeRatio = double(size.width()) / size.height();
  int w = size.width(), h = size.height();
  // A 400 x 300 bitmap (ratio 1.33) in a 200 x 200 size keeps w = 200 and gets h = round(150.0) =
  // 150, placed at (0, 25) in a 200 x 200 image.
  if (sizeRatio >= bitmapRatio)
    w = RoundHalfEven(bitmapRatio * h);
  else
    h = RoundHalfEven(w / bitmapRatio);
  return QRect((imageSize.width() - w) / 2, (imageSize.height() - h) / 2, w, h);
}

bool DrawThumbnail(const QString& file, QImage& image, QSize size, int flags) {
  if (!QFileInfo::exists(file) || image.isNull()) return false;
  // An empty size means the thumbnail may fill the whole image.
  if (size.isEmpty()) size = image.size();
  QImage bitmap = fileBitmap(file, size);
  if (bitmap.isNull()) bitmap = fallbackBitmap(file, size);
  const QRect target = FittedRect(bitmap.size(), size, image.size());
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, bitmap);
  // Only a flags value of exactly 2 adds the dotted frame around the picture.
  if (flags == 2) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target.adjusted(0, 0, -1, -1));
  }
  return true;
}

void PaintBackground(QImage& image, bool transparent, TColor color) {
  QPainter p(&image);
  if (!transparent) {
    p.fillRect(image.rect(), ToQColor(color));
    return;
  }
  // A 16 x 16 tile with two grey 8 x 8 squares on the diagonal repeats as a checkerboard that
  // marks transparency.
  QImage tile(16, 16, QImage::Format_RGB32);
  tile.fill(Qt::white);
  QPainter t(&tile);
  t.fillRect(0, 0, 8, 8, QColor(0xD8, 0xD8, 0xD8));
  t.fillRect(8, 8, 8, 8, QColor(0xD8, 0xD8, 0xD8));
  // The tile's painter is ended before the tile becomes a brush.
  t.end();
  p.fillRect(image.rect(), QBrush(tile));
  drawDottedOutline(p, image.rect());
}

bool PictureSize(const QString& file, int& width, int& height) {
  QImageReader reader(file);
  reader.setAutoTransform(true);
  // The whole picture is read so that auto-transform applies its orientation; on failure width and
  // height keep their values.
  const QImage image = reader.read();
  if (image.isNull()) return false;
  width = image.width();
  height = image.height();
  return true;
}
