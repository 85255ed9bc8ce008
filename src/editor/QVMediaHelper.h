#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The thumbnails of fields: an off-screen picture of the field at its own
// pixel size, cached as "thumb.bmp" in the field folder and drawn scaled
// into the frame's image on the canvas. Folders are given relative to the
// project's media folder `mediaDir`, with a trailing '/' (or empty for the
// media folder itself).
namespace TQVMediaThumbs {

// Draws the panel into the frame image scaled; with a folder the panel is
// also stored as the folder's cache file first. The picture is opaque; of
// a `transparent` field (its background chosen transparent) the black is
// see-through, and a dotted border shows where the field lies.
bool ThumbToFrame(const QImage& panel, const QString& mediaDir, const QString& mediaFolder, QImage& frame, bool transparent);

// Whether a picture has the shape of a frame of `shape` display pixels:
// scaled to its width, within a pixel (or 2 %) of its height. An empty size
// has every shape.
bool SameShape(const QSize& picture, const QSize& shape);

// Draws the cached thumbnail of a field folder into the frame's image;
// false when there is none, or when it has not the shape of the frame's
// `shape` in display pixels (empty: any).
bool ThumbFileToFrame(const QString& mediaDir, const QString& mediaFolder, const QSize& shape, QImage& frame,
                      bool transparent);

bool WriteThumbFile(const QImage& image, const QString& mediaDir, const QString& mediaFolder);
bool DeleteThumbFile(const QString& mediaDir, const QString& mediaFolder);
// The cache file of a field folder; `modified` as MediaPath tells it.
QString ThumbFile(const QString& mediaDir, const QString& mediaFolder, qint64* modified = nullptr);

}  // namespace TQVMediaThumbs
