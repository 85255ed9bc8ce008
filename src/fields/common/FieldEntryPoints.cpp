#include "fields/common/FieldEntryPoints.h"

namespace {

std::unique_ptr<TFieldLogic> logicOf(TQVMediaType type, TOrigin origin) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->MakeLogic ? found->MakeLogic(origin) : nullptr;
}

}  // namespace

bool SetFieldSizeEx(TQVMediaType type, int frameIdx, const QSize& size, TOrigin origin) {
  const std::unique_ptr<TFieldLogic> field = logicOf(type, origin);
  if (!field || !field->StartEdit(frameIdx)) return false;
  field->LoadField(false);
  return field->ApplySize(size);
}

bool DrawFieldThumb(TQVMediaType type, int frameIdx, QImage& thumbPic, TOrigin origin,
                    const std::function<std::optional<bool>(const QString&)>& cachedTransparent) {
  const std::unique_ptr<TFieldLogic> field = logicOf(type, origin);
  if (!field || !field->StartEdit(frameIdx)) return false;
  // A cached thumbnail needs only the background kind of the record.
  const std::optional<bool> transparent = cachedTransparent(field->RecordFile());
  if (transparent && TQVMediaThumbs::ThumbFileToFrame(field->Folder(), thumbPic, *transparent)) return true;
  field->LoadField(false);
  thumbPic = field->DrawThumb(thumbPic.size());
  return true;
}
