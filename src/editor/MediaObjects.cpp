/*
 * Dispatches field operations by media type through the registry entry that TFieldTypes::Find
 * returns. Each entry's optional callbacks do the work. A missing entry or callback yields false,
 * or the result of FunctionNotAvailable for new and edit.
 */
#include "editor/MediaObjects.h"

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldType.h"
#include "fields/common/PlainFrames.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"

bool TQVMedia::NewField(TQVMediaType type, TOrigin origin, const QString& droppedFile) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->New ? found->New(origin, droppedFile) : FunctionNotAvailable();
}

bool TQVMedia::EditField(TQVMediaType type, int index, TOrigin origin, const std::function<void()>& restoreDefaultPlace) {
  const TFieldType* found = TFieldTypes::Find(type);
  if (!found || !found->Edit) return FunctionNotAvailable();
  AppContext& app = appContext();
  // ShadowDepth is raised for the duration of the edit and lowered again once Edit returns.
  ++app.ShadowDepth;
  const bool answer = found->Edit(index, origin);
  // The default place is restored only when Edit answered true and the type declares that such an
  // answer asks for it.
  if (answer && found->EditAnswersDefaultPlace && restoreDefaultPlace) restoreDefaultPlace();
  --app.ShadowDepth;
  // Returns true whatever Edit answered; only a missing type or callback gives another result.
  return true;
}

bool TQVMedia::GetSize(TQVMediaType type, const QString& file, int& width, int& height) {
  const TFieldType* found = TFieldTypes::Find(type);
  // False for an unknown type, a type without GetSize, or a failed GetSize; in the first two cases
  // width and height are not written.
  return found && found->GetSize && found->GetSize(file, width, height);
}

bool TQVMedia::SetSize(int frameIdx, TQVMediaType type, const QSize& size, TOrigin origin) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->SetSize && found->SetSize(frameIdx, size, origin);
}

bool TQVMedia::GetFieldThumb(int index, QImage& thumbPic, TOrigin origin) {
  const AppContext& app = appContext();
  if (!app.Doc) return false;
  // An empty frame is painted as plain background in its colour; an empty colour string is passed
  // as a flag alongside the parsed colour.
  if (app.Doc->FrameIsEmptyEx(index, origin)) {
    const QString color = app.FrameListMan->GetFrameColorEx(index, origin);
    PaintBackground(thumbPic, color.isEmpty(), HexToColor(color));
    return true;
  }
  const TFieldType* found = TFieldTypes::Find(app.Doc->MediaTypeOf(index, origin));
  // A type missing from the registry falls back to the generic file thumbnail; a registered type
  // without GetThumb gives false.
  if (!found) return GenericFileThumb(index, thumbPic, origin);
  return found->GetThumb && found->GetThumb(index, thumbPic, origin);
}
