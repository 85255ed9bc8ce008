#include "fields/common/FieldEntryPoints.h"

#include "editor/QVMediaHelper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace {

// What every record has, read from any field's page or property file.
struct TFieldBaseRecord : TMediaFieldBase {
  static constexpr const char* TypeName = "TMediaFieldBase";
  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    BaseFields(s, f);
  }
};

std::unique_ptr<TFieldLogic> logicOf(TQVMediaType type, TOrigin origin) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->MakeLogic ? found->MakeLogic(origin) : nullptr;
}

// Whether a field has a transparent background, remembered while its record
// file stays the same: canvases redraw every thumbnail often.
std::optional<bool> transparentBackground(const QString& recordFile) {
  struct Entry {
    QDateTime modified;
    bool transparent;
  };
  static QHash<QString, Entry> known;
  const QFileInfo info(recordFile);
  if (const auto it = known.constFind(recordFile); it != known.constEnd() && it->modified == info.lastModified())
    return it->transparent;
  TFieldBaseRecord record;
  if (!TMyJSON::TryLoadObject(recordFile, record, jskPage, QString())) return std::nullopt;
  if (known.size() > 2000) known.clear();
  known.insert(recordFile, {info.lastModified(), record.FBgType == TMediaFieldBg::tbTransparent});
  return record.FBgType == TMediaFieldBg::tbTransparent;
}

}  // namespace

bool GetFieldSize(TQVMediaType type, const QString& file, int& width, int& height) {
  const TFieldType* found = TFieldTypes::Find(type);
  const QSize fallback = found ? found->DefaultSize : QSize();
  QString recordFile = file;
  if (found && found->Form == TFieldRecordForm::PropertyFile) {
    const QFileInfo played(file);
    recordFile = played.path() + QLatin1Char('/') + played.completeBaseName() + QStringLiteral(".prop");
  }
  TFieldBaseRecord record;
  const bool read = found && TMyJSON::TryLoadObject(recordFile, record, jskPage, QString());
  width = read ? record.FWidth : fallback.width();
  height = read ? record.FHeight : fallback.height();
  return read;
}

bool SetFieldSizeEx(TQVMediaType type, int frameIdx, const QSize& size, TOrigin origin) {
  const std::unique_ptr<TFieldLogic> field = logicOf(type, origin);
  if (!field || !field->StartEdit(frameIdx)) return false;
  field->LoadField(false);
  return field->ApplySize(size);
}

bool GetFieldThumbEx(TQVMediaType type, int frameIdx, QImage& thumbPic, TOrigin origin) {
  const std::unique_ptr<TFieldLogic> field = logicOf(type, origin);
  if (!field || !field->StartEdit(frameIdx)) return false;
  // A cached thumbnail needs only the background kind of the record.
  if (QFileInfo::exists(TQVMediaThumbs::ThumbFile(field->Folder()))) {
    const auto transparent = transparentBackground(field->RecordFile());
    if (transparent && TQVMediaThumbs::ThumbFileToFrame(field->Folder(), thumbPic, *transparent)) return true;
  }
  field->LoadField(false);
  thumbPic = field->DrawThumb(thumbPic.size());
  return true;
}
