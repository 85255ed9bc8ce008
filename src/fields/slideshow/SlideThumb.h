#pragma once

#include <QImage>
#include <QString>

// Draws one slide file into `image`, centred: fitted keeping its
// proportions with `fillMode` 1, else at its natural size times `zoom`;
// with a focus frame when `border`. False when the file does not exist.
bool DrawSlideThumb(const QString& file, QImage& image, double zoom, int fillMode, bool border);

// A slide file's natural size in pixels, measured once while the file
// stays the same.
QSize SlideNaturalSize(const QString& file);
