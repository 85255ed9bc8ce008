/*
 * Collects snap lines per axis and finds the line that a dragged frame's edge meets. AddSpan and
 * AddEvery fill an axis, and Sort must run before Nearest, whose binary search needs lines ordered
 * by pixel. SnapSpan tries several edges of a span against one axis, and PlaceEdgeExactly writes
 * the matched fraction back into the frame's start and length.
 */
#include "editor/SnapGuides.h"

#include <algorithm>
#include <cmath>

void TSnapAxis::AddSpan(double start, double length, double pixelsPerUnit, double crossFrom, double crossTo) {
  // Each span adds three lines: start 0.25, length 0.5 and 800 pixels per unit give pixels 200,
  // 400 and 600.
  for (const double fraction : {start, start + length / 2, start + length})
    FLines.push_back({fraction * pixelsPerUnit, fraction, crossFrom, crossTo});
}

void TSnapAxis::AddEvery(int step, int count, double pixelsPerUnit) {
  if (step < 1 || count < 1) return;
  // Step 10 with count 40 gives fractions 0, 0.25, 0.5, 0.75 and 1; the last line at 1 appears
  // only when step divides count.
  for (int at = 0; at <= count; at += step) {
    const double fraction = double(at) / count;
    FLines.push_back({fraction * pixelsPerUnit, fraction, 0, 0});
  }
}

void TSnapAxis::Sort() {
  std::sort(FLines.begin(), FLines.end(), [](const TSnapLine& a, const TSnapLine& b) { return a.pixel < b.pixel; });
}

std::optional<TSnapLine> TSnapAxis::Nearest(double pixel, double reach) const {
  const auto after = std::lower_bound(FLines.begin(), FLines.end(), pixel,
                                      [](const TSnapLine& line, double at) { return line.pixel < at; });
  std::optional<TSnapLine> best;
  // Only the first line at or after `pixel` and the one before it can be nearest. `after` may be
  // end, and at begin there is no line before it. On a tie, the line at or after wins.
  for (auto it : {after, after == FLines.begin() ? FLines.end() : std::prev(after)}) {
    if (it == FLines.end()) continue;
    const double distance = std::fabs(it->pixel - pixel);
    if (distance <= reach && (!best || distance < std::fabs(best->pixel - pixel))) best = *it;
  }
  return best;
}

std::optional<TSnapHit> SnapSpan(const TSnapAxis& axis, int start, int length, const QList<TSnapEdge>& edges, double reach) {
  std::optional<TSnapHit> best;
  double bestDistance = reach;
  for (const TSnapEdge edge : edges) {
    const double at = start + (edge == TSnapEdge::Start ? 0.0 : edge == TSnapEdge::Centre ? length / 2.0 : double(length));
    // Passing the best distance so far as the reach means a later edge replaces the earlier one
    // when it is as near or nearer.
    const std::optional<TSnapLine> line = axis.Nearest(at, bestDistance);
    if (!line) continue;
    bestDistance = std::fabs(line->pixel - at);
    // For start 100, length 51 and the centre (125.5) meeting a line at 130, shift = lround(4.5) =
    // 5.
    best = TSnapHit{edge, *line, int(std::lround(line->pixel - at))};
  }
  return best;
}

void PlaceEdgeExactly(double& start, double& length, TSnapEdge edge, double fraction, bool sizing) {
  const double end = start + length;
  switch (edge) {
    case TSnapEdge::Start:
      start = fraction;
      // Sizing from the start keeps the end: start 0.2, length 0.3 and fraction 0.25 give length
      // 0.25.
      if (sizing) length = end - fraction;
      break;
    case TSnapEdge::Centre:
      // The centre always moves the whole span, whatever `sizing` is.
      start = fraction - length / 2;
      break;
    case TSnapEdge::End:
      if (sizing)
        length = fraction - start;
      else
        start = fraction - length;
      break;
  }
}
