/*
 * Snapshots a surface's frames and compares two snapshots, taken before and after an undo or redo
 * step, together with the files that step restored. The result lists only the frames to show anew,
 * or sets Everything whenever frames cannot be matched by position and name, or a restored file
 * cannot be traced to a frame's field folder.
 */
#include "model/ScreenChange.h"

#include "common/TextCodes.h"
#include "model/Surface.h"

#include <QHash>
#include <QSet>
#include <algorithm>

TScreenState ScreenStateOf(const TSurface& surface) {
  TScreenState state;
  state.screen = surface.GetScreenDim();
  TScreenState::TFrame frame;
  // Reads frames until GetFrameInfo fails; index 0 is the background, whose medium stays empty.
  for (int index = 0; surface.GetFrameInfo(index, frame.place); ++index) {
    frame.medium = index > 0 ? surface.FirstMedium(index) : std::nullopt;
    frame.schedule = surface.FrameSchedule(index);
    state.frames.append(frame);
  }
  return state;
}

namespace {

// The background must match exactly; other frames only by name, so their other differences are
// reported per frame.
bool sameFrames(const TScreenState& before, const TScreenState& after) {
  if (!(before.screen == after.screen) || before.frames.size() != after.frames.size() || before.frames.isEmpty())
    return false;
  if (!(before.frames[0] == after.frames[0])) return false;
  for (qsizetype i = 1; i < before.frames.size(); ++i)
    if (before.frames[i].place.FName != after.frames[i].place.FName) return false;
  return true;
}

// The field folder a frame's medium lies in ("text5" of "text5\text5.htm").
QString folderOf(const TScreenState::TFrame& frame) {
  return frame.medium ? FirstPathPart(frame.medium->FLocal) : QString();
}

}  // namespace

TScreenChange ScreenChangeBetween(const TScreenState& before, const TScreenState& after,
                                  const QStringList& changedPaths) {
  TScreenChange change;
  if (!sameFrames(before, after)) {
    change.Everything = true;
    return change;
  }
  QHash<QString, QList<int>> framesOfFolder;
  QSet<int> changed;
  // Starts at 1 because the background already matched; several frames may share one folder.
  for (int i = 1; i < after.frames.size(); ++i) {
    if (!(before.frames[i] == after.frames[i])) changed.insert(i);
    if (const QString folder = folderOf(after.frames[i]); !folder.isEmpty()) framesOfFolder[folder].append(i);
  }
  for (const QString& path : changedPaths) {
    if (!path.startsWith(QStringLiteral("media/"))) continue;
    // "media/text5/text5.htm" gives "text5".
    const QString folder = path.section(QLatin1Char('/'), 1, 1);
    const auto frames = framesOfFolder.constFind(folder);
    // An object inside a container, a file of no frame: not traced.
    if (frames == framesOfFolder.cend()) {
      change.Everything = true;
      return change;
    }
    for (const int frame : *frames) changed.insert(frame);
  }
  // Frames come out ascending, each once, even when found by both state and path.
  change.Frames = changed.values();
  std::sort(change.Frames.begin(), change.Frames.end());
  return change;
}
