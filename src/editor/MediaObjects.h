#pragma once

#include "common/Origin.h"
#include "model/DefListTypes.h"

#include <QImage>
#include <QSize>
#include <functional>

// The switchboard between a frame's field type and the field units: edit,
// stored size, resize and thumbnail. A type whose unit is not part of the
// program yet is treated as an empty frame is.
class TQVMedia {
 public:
  // The dialogs live in the GUI; it registers them at start-up.
  struct TEditorEntryPoints {
    std::function<bool(TOrigin)> New;
    std::function<bool(int, TOrigin)> Edit;
  };
  static void RegisterEditor(TQVMediaType type, TEditorEntryPoints entryPoints);

  static bool NewField(TQVMediaType type, TOrigin origin);
  static bool EditField(TQVMediaType type, int index, TOrigin origin);
  static bool GetSize(TQVMediaType type, const QString& file, int& width, int& height);
  static bool SetSize(int frameIdx, TQVMediaType type, const QSize& size, TOrigin origin);
  // Draws a user frame into `thumbPic`, whose size is the frame's on the canvas.
  static bool GetFieldThumb(int index, QImage& thumbPic, TOrigin origin);
};
