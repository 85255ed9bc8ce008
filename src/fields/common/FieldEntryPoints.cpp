/*
 * Runs a field type's logic for one frame outside its dialog. logicOf makes the logic from the
 * registered type, StartEdit binds it to the frame, and LoadField follows before a size or drawing
 * is asked of it. An unregistered type, a type without MakeLogic or a refused frame gives false.
 */
#include "fields/common/FieldEntryPoints.h"

namespace {

std::unique_ptr<TFieldLogic> logicOf(TQVMediaType type, TSurface& surface) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->MakeLogic ? found->MakeLogic(surface) : nullptr;
}

}  // namespace

bool SetFieldSizeEx(TQVMediaType type, int frameIdx, const QSize& size, TSurface& surface) {
  const std::unique_ptr<TFieldLogic> field = logicOf(type, surface);
  if (!field || !field->StartEdit(frameIdx)) return false;
  field->LoadField(false);
  return field->ApplySize(size);
}

bool DrawFieldThumb(TQVMediaType type, int frameIdx, QImage& thumbPic, TSurface& surface,
                    const std::function<std::optional<bool>(const QString&, qint64)>& cachedTransparent) {
  const std::unique_ptr<TFieldLogic> field = logicOf(type, surface);
  if (!field || !field->StartEdit(frameIdx)) return false;
  // A cached thumbnail needs only the background kind of the record; a
  // picture drawn without its background is never transparent.
  const std::optional<bool> transparent =
      field->PictureOnBackground() ? cachedTransparent(field->RecordFile(), field->RecordStamp()) : std::optional<bool>(false);
  // When the callback gives nothing or the cached thumbnail does not fit ShownSize, the field is
  // loaded and drawn anew. The drawing replaces thumbPic at the size thumbPic had.
  if (transparent &&
      TQVMediaThumbs::ThumbFileToFrame(field->MediaDir(), field->Folder(), field->ShownSize(), thumbPic, *transparent))
    return true;
  field->LoadField(false);
  thumbPic = field->DrawThumb(thumbPic.size());
  return true;
}
