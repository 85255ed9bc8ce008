#include "projects/FrameAlignment.h"

#include "model/Surface.h"

#include <algorithm>

namespace {

using TPlaced = QList<QPair<int, TFrameListFrame>>;

TPlaced framesOf(const TSurface& surface, const QList<int>& indexes) {
  TPlaced found;
  for (const int index : indexes) {
    TFrameListFrame frame;
    if (index >= 1 && surface.GetFrameInfo(index, frame)) found.append({index, frame});
  }
  return found;
}

// The start and the length of a frame along one axis.
double& startOf(TFrameListFrame& frame, bool across) { return across ? frame.FLeft : frame.FTop; }
double lengthOf(const TFrameListFrame& frame, bool across) { return across ? frame.FWidth : frame.FHeight; }

}  // namespace

bool AlignFrames(TSurface& surface, const QList<int>& frames, TAlignment alignment) {
  TPlaced placed = framesOf(surface, frames);
  if (placed.size() < 2) return false;
  const bool across = alignment == TAlignment::Left || alignment == TAlignment::HorizontalCentre ||
                      alignment == TAlignment::Right;
  double first = startOf(placed[0].second, across), last = first + lengthOf(placed[0].second, across);
  for (auto& [index, frame] : placed) {
    first = std::min(first, startOf(frame, across));
    last = std::max(last, startOf(frame, across) + lengthOf(frame, across));
  }
  for (auto& [index, frame] : placed) {
    double& start = startOf(frame, across);
    if (alignment == TAlignment::Left || alignment == TAlignment::Top)
      start = first;
    else if (alignment == TAlignment::Right || alignment == TAlignment::Bottom)
      start = last - lengthOf(frame, across);
    else
      start = (first + last - lengthOf(frame, across)) / 2;
  }
  return surface.SetFramesInfo(placed);
}

bool DistributeFrames(TSurface& surface, const QList<int>& frames, bool across) {
  TPlaced placed = framesOf(surface, frames);
  if (placed.size() < 3) return false;
  std::sort(placed.begin(), placed.end(),
            [across](auto& a, auto& b) { return startOf(a.second, across) < startOf(b.second, across); });
  const double first = startOf(placed.first().second, across);
  const double last = startOf(placed.last().second, across) + lengthOf(placed.last().second, across);
  double lengths = 0;
  for (const auto& [index, frame] : placed) lengths += lengthOf(frame, across);
  // Frames that touch leave a gap of nothing, which the sums of fractions
  // may make a hair below it.
  const double gap = std::max(0.0, (last - first - lengths) / double(placed.size() - 1));
  if (last - first - lengths >= -1e-9) {
    double at = first;
    for (auto& [index, frame] : placed) {
      startOf(frame, across) = at;
      at += lengthOf(frame, across) + gap;
    }
  } else {
    // Frames longer together than the room between the outermost overlap
    // anyway: their centres are spaced evenly instead, which keeps each
    // within the room rather than pushing one past the last.
    const double firstCentre = first + lengthOf(placed.first().second, across) / 2;
    const double step = (last - lengthOf(placed.last().second, across) / 2 - firstCentre) / double(placed.size() - 1);
    for (qsizetype i = 0; i < placed.size(); ++i) {
      TFrameListFrame& frame = placed[i].second;
      startOf(frame, across) = std::clamp(firstCentre + double(i) * step - lengthOf(frame, across) / 2, 0.0,
                                          std::max(0.0, 1.0 - lengthOf(frame, across)));
    }
  }
  // The outermost stay exactly where they were, whatever the sums rounded.
  startOf(placed.first().second, across) = first;
  startOf(placed.last().second, across) = last - lengthOf(placed.last().second, across);
  return surface.SetFramesInfo(placed);
}
