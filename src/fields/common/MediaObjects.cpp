/*
 * Dispatches each field operation to the registered field type for a media type. A missing type,
 * or a type without that function, ends differently per operation. New and edit show the "not
 * available" notice and give false, size queries give false, and a thumbnail of an unknown type
 * falls back to the generic file picture.
 */
#include "fields/common/MediaObjects.h"

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldType.h"
#include "fields/common/PlainFrames.h"
#include "model/Surface.h"

bool TQVMedia::NewField(TQVMediaType type, TSurface& surface, const QString& droppedFile) {
  const TFieldType* found = TFieldTypes::Find(type);
  // The notice also supplies the false result.
  return found && found->New ? found->New(surface, droppedFile) : FunctionNotAvailable();
}

bool TQVMedia::EditField(TQVMediaType type, int index, TSurface& surface, const std::function<void()>& restoreDefaultPlace) {
  const TFieldType* found = TFieldTypes::Find(type);
  if (!found || !found->Edit) return FunctionNotAvailable();
  AppContext& app = appContext();
  // The depth is raised only around the editor call and lowered afterwards.
  ++app.ShadowDepth;
  const bool answer = found->Edit(index, surface);
  // The default place is restored only when the editor answered true and its type asks for this.
  if (answer && found->EditAnswersDefaultPlace && restoreDefaultPlace) restoreDefaultPlace();
  --app.ShadowDepth;
  // Once an editor has run, the result is true whatever the editor answered.
  return true;
}

bool TQVMedia::GetSize(TQVMediaType type, const QString& file, int& width, int& height) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->GetSize && found->GetSize(file, width, height);
}

bool TQVMedia::SetSize(int frameIdx, TQVMediaType type, const QSize& size, TSurface& surface) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->SetSize && found->SetSize(frameIdx, size, surface);
}

bool TQVMedia::GetFieldThumb(int index, QImage& thumbPic, TSurface& surface) {
  // An empty frame shows only its colour; an empty colour string paints it as transparent.
  if (surface.FrameIsEmpty(index)) {
    const QString color = surface.GetFrameColor(index);
    PaintBackground(thumbPic, color.isEmpty(), HexToColor(color));
    return true;
  }
  const TFieldType* found = TFieldTypes::Find(surface.GetQVMediaType(index));
  if (!found) return GenericFileThumb(index, thumbPic, surface);
  // A known type without a thumbnail function gives false, not the generic picture.
  return found->GetThumb && found->GetThumb(index, thumbPic, surface);
}
