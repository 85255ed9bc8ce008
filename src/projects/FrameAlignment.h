#pragma once

#include <QList>

class TSurface;

// Lining up several frames: on an edge or the centre of the bounds they
// share, or spaced evenly between the outermost ones. The places are the
// stored fractions themselves, so frames that meet an edge end on exactly
// the same number, without a pixel's gap; all frames go in one save.
enum class TAlignment { Left, HorizontalCentre, Right, Top, VerticalCentre, Bottom };

// False when fewer than two of `frames` are frames of the surface.
bool AlignFrames(TSurface& surface, const QList<int>& frames, TAlignment alignment);
// Equal gaps between neighbours, across (left to right) or down; the
// outermost frames stay. False when fewer than three are frames.
bool DistributeFrames(TSurface& surface, const QList<int>& frames, bool across);
