/*
 * Computes the geometry of a sizing drag. SizedOutline turns a handle and a pointer offset into
 * the new outline, HandlePosition places each handle's square on a rectangle, and DragClip bounds
 * where the pointer may go. All three share TBtnPos and read nothing but their arguments.
 */
#include "editor/SizeGeometry.h"

#include "common/Rounding.h"

QRect SizedOutline(const QRect& start, TBtnPos button, int dx, int dy, bool keepAspect, double aspect) {
  // Edges as left/top/right/bottom where right and bottom are exclusive.
  int l = start.left(), t = start.top(), r = start.left() + start.width(), b = start.top() + start.height();
  // Each handle moves only the sides it touches. For example, bpTopLeft with (dx, dy) = (5, -3) on
  // a start of (10, 10, 100, 50) gives l = 15 and t = 7, with r and b unchanged.
  switch (button) {
    case bpLeft: l += dx; break;
    case bpRight: r += dx; break;
    case bpTop: t += dy; break;
    case bpBottom: b += dy; break;
    case bpTopLeft: l += dx, t += dy; break;
    case bpTopRight: r += dx, t += dy; break;
    case bpBottomRight: r += dx, b += dy; break;
    case bpBottomLeft: l += dx, b += dy; break;
  }
  // A side stops a pixel before the opposite one: the outline never flips.
  if (button == bpLeft || button == bpTopLeft || button == bpBottomLeft) l = std::min(l, r - 1);
  // Dragging the right side 120 to the left on a 100-wide start gives r = l - 20 first, which this
  // line raises to l + 1, a width of 1.
  if (button == bpRight || button == bpTopRight || button == bpBottomRight) r = std::max(r, l + 1);
  if (button == bpTop || button == bpTopLeft || button == bpTopRight) t = std::min(t, b - 1);
  if (button == bpBottom || button == bpBottomLeft || button == bpBottomRight) b = std::max(b, t + 1);
  // An aspect of 0 or less skips the correction. A side handle grows the cross axis equally on
  // both sides, while a corner handle changes only its horizontal side.
  if (keepAspect && aspect > 0) {
    const int w = r - l, h = b - t;
    switch (button) {
      case bpLeft:
      case bpRight: {
        // With w = 200, h = 50 and aspect 2, the correction is (100 - 50) / 2 = 25, so t -= 25 and
        // b += 25 give h = 100 = 200 / 2.
        const int c = RoundHalfEven((w / aspect - h) / 2);
        b += c, t -= c;
        break;
      }
      case bpTop:
      case bpBottom: {
        const int c = RoundHalfEven((h * aspect - w) / 2);
        l -= c, r += c;
        break;
      }
      case bpTopLeft:
      case bpBottomLeft:
        // Corners keep the height the pointer gave and derive the width from it; on the left the
        // left edge moves, so the right edge stays put.
        l -= RoundHalfEven(h * aspect - w);
        break;
      case bpTopRight:
      case bpBottomRight:
        r += RoundHalfEven(h * aspect - w);
        break;
    }
  }
  return QRect(l, t, r - l, b - t);
}

QPoint HandlePosition(const QRect& target, TBtnPos button) {
  const int w = target.width(), h = target.height();
  int x = target.left() - 2, y = target.top() - 2;
  // The -2 centres the handle's square on the edge pixel. Side handles sit at the middle, and
  // right and bottom handles sit on the last pixel inside (w - 1, h - 1).
  if (button == bpTop || button == bpBottom) x += w / 2;
  if (button == bpTopRight || button == bpRight || button == bpBottomRight) x += w - 1;
  if (button == bpLeft || button == bpRight) y += h / 2;
  if (button == bpBottomRight || button == bpBottom || button == bpBottomLeft) y += h - 1;
  return QPoint(x, y);
}

QRect DragClip(const QRect& start, const QRect& surface, TBtnPos button, bool moving) {
  // While sizing, only the handle's own sides open out to the surface. A left handle therefore
  // stays between the start rectangle's top and bottom.
  if (moving) return surface;
  QRect clip = start;
  if (button == bpLeft || button == bpTopLeft || button == bpBottomLeft) clip.setLeft(surface.left());
  if (button == bpRight || button == bpTopRight || button == bpBottomRight) clip.setRight(surface.right());
  if (button == bpTop || button == bpTopLeft || button == bpTopRight) clip.setTop(surface.top());
  if (button == bpBottom || button == bpBottomLeft || button == bpBottomRight) clip.setBottom(surface.bottom());
  return clip;
}
