#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "model/DefListObjects.h"
#include "model/FrameSchedule.h"

class TSurface;

// What a surface's frames were at one moment: enough to tell, after an undo
// or redo read the lists anew, which frames the step changed.
struct TScreenState {
  struct TFrame {
    TFrameListFrame place;
    std::optional<TPlayListMedium> medium;
    std::optional<TFrameSchedule> schedule;
    bool operator==(const TFrame&) const = default;
  };
  TDisplay screen;
  QList<TFrame> frames;  // the background first
};

TScreenState ScreenStateOf(const TSurface& surface);

// What changed between two states, for those who show the frames.
struct TScreenChange {
  // Frames came, went or changed their order or names, the screen's format
  // or background changed, or a changed file belongs to no frame of the
  // screen: everything is shown anew.
  bool Everything = false;
  // Otherwise the frames (1..) whose place, look, schedule or field changed.
  QList<int> Frames;
};

// `changedPaths` are the project's files the step put back (relative to the
// project, '/' between folders): a field's files changed its frame.
TScreenChange ScreenChangeBetween(const TScreenState& before, const TScreenState& after,
                                  const QStringList& changedPaths);
