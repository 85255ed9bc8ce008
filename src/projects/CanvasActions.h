#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "model/DefListObjects.h"

class TSurface;

// What the canvas menu does to the model, apart from its widgets.

// The new place of a frame image for a layout tag of the menu (0..13), in
// panel pixels. `natural` is the display-pixel size of the frame's media
// (tag 13 only). `sizeChange` tells whether the field must be resized.
QRect LayoutFrameImage(int tag, const QRect& image, const QSize& panel, const QSize& display,
                       const std::optional<QSize>& natural, bool& sizeChange);

// A frame rectangle typed in display pixels, corrected so at least 10
// pixels stay on the display. True when something had to be corrected.
struct TEdges {
  int Left, Top, Right, Bottom;
};
bool KeepOnDisplay(TEdges& edges, const QSize& display);

// A new empty frame with a light random colour, its pause playlist and its
// event; the frame's name.
QString NewEmptyFrame(TSurface& surface, const QPoint& displayTopLeft);

// Imports a display-object archive the user chooses as a new frame at the
// given place; the frame's name, empty when the import failed. An object
// of a type that `accept` refuses leaves nothing behind.
QString ImportDisplayObject(TSurface& surface, const QPoint& displayTopLeft,
                            const std::function<bool(TQVMediaType)>& accept = {});

// Places the display object that AdoptObjectFolder took into the project
// from `work` as a new frame at the given place, or where it stood on its
// own screen; moved inside a smaller screen. The frame's name; empty when
// `accept` refuses its type, and then its folders are removed again.
QString PlaceAdoptedObject(TSurface& surface, const QString& work, const std::optional<QPoint>& displayTopLeft,
                           const std::function<bool(TQVMediaType)>& accept = {});

// Asks for a new name of frame `index` until it is unique and not empty,
// and renames the frame; the new name, empty when the user cancelled.
QString RenameFrameAsked(TSurface& surface, int index);

// The field of frame `index` takes `pixels` (display pixels) as its size.
// `frame` brings the frame's new place and size as fractions and comes back
// as the field stored it, with that place and size. False when the field
// could not take the size.
bool ResizeFrameField(TSurface& surface, int index, TFrameListFrame& frame, const QSize& pixels);

// Places frame `index` at a rectangle given in display pixels, corrected
// (with a warning) so that it stays on the display; the field takes the
// new size. False when there is no such frame.
bool PlaceFrameExactly(TSurface& surface, int index, const QRect& displayRect);

// Asks whether the background sound of frame `index` really goes, and
// removes its frame; true when it did.
bool RemoveSoundAsked(TSurface& surface, int index);

// Frame `index` goes to the left and the bottom edge of its screen, where
// a ticker runs.
void PlaceAtBottomLeft(TSurface& surface, int index);

// The menu's order entries: 0 one step back, 1 one step forward, 2 behind
// all others, 3 in front of all others; `last` is the index of the last
// user frame on the surface.
void OrderFrame(TSurface& surface, int index, int tag, int last);

// Asks whether frame `index` really goes, and removes it; true when it did.
bool DeleteFrameAsked(TSurface& surface, int index);
// The same for several frames at once, with one question that counts them.
bool DeleteFramesAsked(TSurface& surface, QList<int> indexes);
