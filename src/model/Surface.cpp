/*
 * Gives the frame steps shared by all surfaces, built only from the virtual calls, so each one
 * works the same on the screen and on a container's inside. The free StepOffExactCover does the
 * geometry for any frame source. The member version hands it the surface's size and a lookup
 * through its own GetFrameInfo.
 */
#include "model/Surface.h"

#include "model/ListFiles.h"

#include <algorithm>

bool TSurface::SetFramesInfo(const QList<QPair<int, TFrameListFrame>>& frames) {
  bool ok = true;
  // SetFrameInfo comes first in the expression, so every frame is tried even after one fails. The
  // result is false if any of them failed.
  for (const auto& [index, frame] : frames) ok = SetFrameInfo(index, frame) && ok;
  return ok;
}

QString TSurface::AddFrameWithField(const QSize& size, const QPoint& at, const QString& color, TQVMediaType type,
                                    TPlayListMedium& medium, bool keepName) {
  const TListChange change;
  // The order matters: the frame supplies the name, AddNewPlayList makes the new list current, the
  // medium goes into that list, and the event then links the frame's name to it.
  const QString frame = AddNewFrame(size, at, color);
  AddNewPlayList(type);
  if (!keepName) medium.FName = GenerateMediaName(frame);
  AddNewMedium(medium);
  AddNewPlayListEvent(frame);
  return frame;
}

QString TSurface::GetFrameName(int frameIdx) const {
  TFrameListFrame frame;
  return GetFrameInfo(frameIdx, frame) ? frame.FName : QString();
}

QString TSurface::GetFirstFrameMedium(int frameIdx) const {
  const std::optional<TPlayListMedium> medium = FirstMedium(frameIdx);
  return medium ? medium->FLocal : QString();
}

int TSurface::BackgroundSoundFrame() const {
  // Index 0, the background, is skipped; the first sound frame in stacking order is the one
  // returned.
  for (int index = 1; index < FrameCount(); ++index)
    if (GetQVMediaType(index) == TQVMediaType::qvmtSound) return index;
  return -1;
}

void TSurface::StepOffExactCover(TFrameListFrame& frame, int self) const {
  ::StepOffExactCover(
      GetScreenDim(), [this](int index, TFrameListFrame& other) { return GetFrameInfo(index, other); }, frame, self);
}

void StepOffExactCover(const TDisplay& screen, const std::function<bool(int, TFrameListFrame&)>& frameAt,
                       TFrameListFrame& frame, int self) {
  // A size of at least 1 keeps the divisions below from dividing by zero.
  const int W = std::max(1, screen.Width), H = std::max(1, screen.Height);
  const auto pixels = [W, H](const TFrameListFrame& f) {
    return QRect(qRound(f.FLeft * W), qRound(f.FTop * H), qRound(f.FWidth * W), qRound(f.FHeight * H));
  };
  const auto covered = [&](const QRect& place) {
    TFrameListFrame other;
    // Walks frames from 1 until frameAt fails, skipping the frame itself. Frames are compared as
    // rounded pixel rectangles, so position and size must both match.
    for (int i = 1; frameAt(i, other); ++i)
      if (i != self && pixels(other) == place) return true;
    return false;
  };
  const QRect start = pixels(frame);
  QRect place = start;
  const int stepX = std::max(1, W / 40), stepY = std::max(1, H / 40);
  // Past the right or bottom edge the steps go on from the other side.
  const int roomX = std::max(1, W - start.width() + 1), roomY = std::max(1, H - start.height() + 1);
  // At most 400 moves are tried; only the position changes, never the size.
  for (int step = 1; step <= 400 && covered(place); ++step)
    place.moveTo((start.x() + step * stepX) % roomX, (start.y() + step * stepY) % roomY);
  // A frame nothing covers keeps its fractions untouched, so no rounding creeps in.
  if (place == start) return;
  frame.FLeft = double(place.x()) / W;
  frame.FTop = double(place.y()) / H;
}
