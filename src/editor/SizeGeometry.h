#pragma once

#include <QRect>

// The geometry of the sizing handles: which sides a handle moves, the
// outline while dragging.

enum TBtnPos { bpLeft, bpTopLeft, bpTop, bpTopRight, bpRight, bpBottomRight, bpBottom, bpBottomLeft };
enum TSCState { scsReady, scsMoving, scsSizing, scsSizingProp };

// The start rectangle with the sides of `button` moved by (dx, dy); with
// `keepAspect` corrected so that width / height stays `aspect`.
QRect SizedOutline(const QRect& start, TBtnPos button, int dx, int dy, bool keepAspect, double aspect);

// Where the pointer may go during a drag: anywhere on the surface while
// moving; while sizing, the target's start rectangle extended to the
// surface's edge on the side(s) of the handle, so a side never passes the
// opposite one.
QRect DragClip(const QRect& start, const QRect& surface, TBtnPos button, bool moving);

// The top-left corner of a handle's 5 x 5 square for a target rectangle.
QPoint HandlePosition(const QRect& target, TBtnPos button);
