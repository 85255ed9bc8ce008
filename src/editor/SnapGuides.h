#pragma once

#include <QList>
#include <optional>
#include <vector>

// Where the edges of a dragged frame may meet others: the edges and centres
// of the other frames and of the screen, or the lines of a grid. A line is
// kept as the canvas pixel it is drawn at and as the fraction of the screen
// it stands for, so that an edge that meets it is stored as that very
// number and not as whatever the canvas' pixels round to.
enum class TSnapEdge { Start, Centre, End };

struct TSnapLine {
  double pixel = 0;
  double fraction = 0;
  // How far the edge the line stands for reaches across, in canvas pixels:
  // a guide is drawn from there to the dragged frame.
  double crossFrom = 0, crossTo = 0;
};

// The lines along one axis, sorted once, so that the nearest is found by a
// binary search however many frames the canvas holds.
class TSnapAxis {
 public:
  // The edges and the centre of a span of the screen, as fractions, that
  // reaches across from `crossFrom` to `crossTo` pixels.
  void AddSpan(double start, double length, double pixelsPerUnit, double crossFrom, double crossTo);
  // Every `step` of `count` units, for a grid.
  void AddEvery(int step, int count, double pixelsPerUnit);
  void Sort();
  bool IsEmpty() const { return FLines.empty(); }
  // The line nearest to `pixel` no farther than `reach`.
  std::optional<TSnapLine> Nearest(double pixel, double reach) const;

 private:
  std::vector<TSnapLine> FLines;
};

// What met a line: which edge of the span, the line, and how many whole
// pixels the span moved to meet it.
struct TSnapHit {
  TSnapEdge edge = TSnapEdge::Start;
  TSnapLine line;
  int shift = 0;
};

// Of the `edges` of the span [start, start + length), the one nearest to a
// line of `axis` within `reach` pixels.
std::optional<TSnapHit> SnapSpan(const TSnapAxis& axis, int start, int length, const QList<TSnapEdge>& edges, double reach);

// Places a span so that its `edge` lies on `fraction`: a move keeps the
// length, sizing keeps the opposite side where it was.
void PlaceEdgeExactly(double& start, double& length, TSnapEdge edge, double fraction, bool sizing);
