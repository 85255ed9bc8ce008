/*
 * Provides the field types for frames without a field of their own, with the generic file
 * thumbnail and the "not available" notice they fall back on.
 */
#include "fields/common/PlainFrames.h"

#include "common/SafePaths.h"
#include "common/Thumbnail.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "platform/UserPrompts.h"

#include <QFileInfo>

bool FunctionNotAvailable() {
  prompts().message(MsgType::Information, QStringLiteral("Information"),
                    QStringLiteral("Funktion steht momentan noch nicht zur Verfügung."));
  // It always gives false, so callers can return its result directly.
  return false;
}

bool GenericFileThumb(int frameIdx, QImage& thumbPic, TSurface& surface) {
  const TProjectDoc& doc = surface.Document();
  const QString local = surface.GetFirstFrameMedium(frameIdx);
  QString file = PathInside(doc.MediaDir(), local);
  // A missing medium, or one that is not a file, falls back to the content folder's event list.
  if (local.isEmpty() || !QFileInfo(file).isFile()) file = PlainNameIn(doc.ContentDir(), QStringLiteral("eventlist.json"));
  return DrawThumbnail(file, thumbPic);
}

TFieldType PlainFileFrame() {
  TFieldType type;
  // Edit and resize accept without changing anything.
  type.Edit = [](int, TSurface&) { return true; };
  type.SetSize = [](int, const QSize&, TSurface&) { return true; };
  type.GetThumb = GenericFileThumb;
  return type;
}

TFieldType ForeignDocumentFrame() {
  TFieldType type;
  type.GetThumb = GenericFileThumb;
  return type;
}

// With every function unset, new and edit show the notice, size queries give false and the
// thumbnail gives false.
TFieldType ImageSlideFrame() { return TFieldType(); }
