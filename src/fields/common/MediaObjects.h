#pragma once

#include "model/DefListTypes.h"

#include <QImage>
#include <QSize>
#include <functional>

class TSurface;

// The switchboard between a frame's field type and the field units: new,
// edit, stored size, resize and thumbnail. It looks every type up in the
// registered field types and knows none of them itself.
class TQVMedia {
 public:
  // `droppedFile` is the file dropped on the canvas, for a dropped file.
  static bool NewField(TQVMediaType type, TSurface& surface, const QString& droppedFile = QString());
  // `restoreDefaultPlace` runs when the editor asks for its frame's default
  // place ("Standardwerte" of a ticker).
  static bool EditField(TQVMediaType type, int index, TSurface& surface,
                        const std::function<void()>& restoreDefaultPlace = {});
  static bool GetSize(TQVMediaType type, const QString& file, int& width, int& height);
  static bool SetSize(int frameIdx, TQVMediaType type, const QSize& size, TSurface& surface);
  // Draws a user frame into `thumbPic`, whose size is the frame's on the canvas.
  static bool GetFieldThumb(int index, QImage& thumbPic, TSurface& surface);
};
