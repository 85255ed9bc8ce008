#pragma once

#include "fields/common/FieldLogic.h"
#include "fields/common/FieldType.h"

// The entry points that every field type with a logic has without a
// dialog: the stored size, resizing from the canvas and the thumbnail.
bool GetFieldSize(TQVMediaType type, const QString& file, int& width, int& height);
bool SetFieldSizeEx(TQVMediaType type, int frameIdx, const QSize& size, TOrigin origin);
bool GetFieldThumbEx(TQVMediaType type, int frameIdx, QImage& thumbPic, TOrigin origin);

// The description of a type whose field logic is `Logic` (constructed
// from an origin), with the entry points above.
template <class Logic>
TFieldType FieldTypeWithLogic(TQVMediaType type, const QString& prefix, const QSize& defaultSize,
                              TFieldRecordForm form, const QString& mainExtension) {
  TFieldType description;
  description.Prefix = prefix;
  description.DefaultSize = defaultSize;
  description.Form = form;
  description.MainExtension = mainExtension;
  description.MakeLogic = [](TOrigin origin) -> std::unique_ptr<TFieldLogic> { return std::make_unique<Logic>(origin); };
  description.GetSize = [type](const QString& file, int& w, int& h) { return GetFieldSize(type, file, w, h); };
  description.SetSize = [type](int idx, const QSize& size, TOrigin o) { return SetFieldSizeEx(type, idx, size, o); };
  description.GetThumb = [type](int idx, QImage& pic, TOrigin o) { return GetFieldThumbEx(type, idx, pic, o); };
  return description;
}
