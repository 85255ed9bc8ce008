#pragma once

#include "common/ColorCodes.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

// What makes a video's first picture; the desktop program sets it, the
// command line has none. A null image: none could be made.
using TVideoStillMaker = std::function<QImage(const QString& file)>;
void SetVideoStillMaker(TVideoStillMaker maker);

// Draws a preview of a file into `image`: pictures themselves, a PDF's first
// page, a video's first picture, otherwise an icon for the kind of file on
// sky blue. The preview is
// fitted into `size` (the image's own size when empty) keeping its aspect
// ratio and centred in the image; with `flags` 2 a focus rectangle is drawn
// around it. False when the file does not exist.
bool DrawThumbnail(const QString& file, QImage& image, QSize size = QSize(), int flags = 0);

// The rectangle a bitmap of `bitmapSize` takes when fitted into `size` and
// centred in an image of `imageSize`.
QRect FittedRect(const QSize& bitmapSize, const QSize& size, const QSize& imageSize);

// Fills the whole image with the colour, or with `transparent` tiles it with
// the transparency pattern and draws a dotted outline.
void PaintBackground(QImage& image, bool transparent, TColor color);

// Loads the picture and reports its size as shown (turned as its EXIF data
// says); false when it cannot be loaded.
bool PictureSize(const QString& file, int& width, int& height);
