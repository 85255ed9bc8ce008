#pragma once

#include "common/FileOps.h"
#include "editor/QVMediaHelper.h"
#include "fields/common/FieldLogic.h"
#include "fields/common/FieldType.h"

#include <QHash>

// The entry points that every field type with a logic has without a
// dialog: the stored size, resizing from the canvas and the thumbnail.
// `R` is the type's record: what it reads starts from its defaults.

bool SetFieldSizeEx(TQVMediaType type, int frameIdx, const QSize& size, TSurface& surface);
// Draws the field from scratch, or from its cached thumbnail when
// `cachedTransparent` tells the background kind of the cached picture.
bool DrawFieldThumb(TQVMediaType type, int frameIdx, QImage& thumbPic, TSurface& surface,
                    const std::function<std::optional<bool>(const QString& recordFile, qint64 recordStamp)>& cachedTransparent);

template <class R>
bool GetFieldSize(TQVMediaType type, const QString& file, int& width, int& height) {
  const TFieldType* found = TFieldTypes::Find(type);
  R record;
  const bool read = found && TMyJSON::TryLoadObject(RecordFileOf(*found, file), record, jskPage, QString::fromLatin1(R::TypeName));
  width = read ? record.FWidth : (found ? found->DefaultSize.width() : 0);
  height = read ? record.FHeight : (found ? found->DefaultSize.height() : 0);
  return read;
}

// Whether a field has a transparent background, remembered while its record
// file keeps its stamp `modified`: canvases redraw every thumbnail often.
// What is kept is a few bytes a field, so it holds every field of the
// largest project; a cap below a project's size would read every record at
// every redraw.
template <class R>
std::optional<bool> TransparentBackground(const QString& recordFile, qint64 modified) {
  struct Entry {
    qint64 modified;
    bool transparent;
  };
  static QHash<QString, Entry> known;
  if (const auto it = known.constFind(recordFile); it != known.constEnd() && it->modified == modified)
    return it->transparent;
  R record;
  if (!TMyJSON::TryLoadObject(recordFile, record, jskPage, QString::fromLatin1(R::TypeName))) return std::nullopt;
  if (known.size() > 100000) known.clear();
  known.insert(recordFile, {modified, record.FBgType == TMediaFieldBg::tbTransparent});
  return record.FBgType == TMediaFieldBg::tbTransparent;
}

template <class R>
bool GetFieldThumbEx(TQVMediaType type, int frameIdx, QImage& thumbPic, TSurface& surface) {
  return DrawFieldThumb(type, frameIdx, thumbPic, surface, TransparentBackground<R>);
}

// The description of a type whose field logic is `Logic` (constructed
// from a surface, with its record as `Record`), with the entry points above.
template <class Logic>
TFieldType FieldTypeWithLogic(TQVMediaType type, const QString& prefix, const QSize& defaultSize,
                              TFieldRecordForm form, const QString& mainExtension) {
  using R = decltype(Logic::Record);
  TFieldType description;
  description.Prefix = prefix;
  description.DefaultSize = defaultSize;
  description.Form = form;
  description.MainExtension = mainExtension;
  for (const char* key : R::FileKeys) description.FileKeys.append(QString::fromLatin1(key));
  description.MakeLogic = [](TSurface& surface) -> std::unique_ptr<TFieldLogic> { return std::make_unique<Logic>(surface); };
  description.GetSize = [type](const QString& file, int& w, int& h) { return GetFieldSize<R>(type, file, w, h); };
  description.SetSize = [type](int idx, const QSize& size, TSurface& o) { return SetFieldSizeEx(type, idx, size, o); };
  description.GetThumb = [type](int idx, QImage& pic, TSurface& o) { return GetFieldThumbEx<R>(type, idx, pic, o); };
  return description;
}
