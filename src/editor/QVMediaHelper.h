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

// Whether a picture fills a frame image without visible stretching: scaled
// to the frame's width it is within a pixel (or 2 %) of its height.
bool SameShape(const QSize& picture, const QSize& frame);

// Draws the cached thumbnail of a field folder; false when there is none,
// or when it has another shape than the frame.
bool ThumbFileToFrame(const QString& mediaDir, const QString& mediaFolder, QImage& frame, bool transparent);

bool WriteThumbFile(const QImage& image, const QString& mediaDir, const QString& mediaFolder);
bool DeleteThumbFile(const QString& mediaDir, const QString& mediaFolder);
// The cache file of a field folder; `modified` as MediaPath tells it.
QString ThumbFile(const QString& mediaDir, const QString& mediaFolder, qint64* modified = nullptr);

}  // namespace TQVMediaThumbs
