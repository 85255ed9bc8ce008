#include "editor/MediaObjects.h"

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/Thumbnail.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "platform/UserPrompts.h"

#include <QFileInfo>
#include <QHash>

namespace {

QHash<int, TQVMedia::TEditorEntryPoints>& editors() {
  static QHash<int, TQVMedia::TEditorEntryPoints> registered;
  return registered;
}

bool notYetAvailable() {
  prompts().message(MsgType::Information, QStringLiteral("Information"),
                    QStringLiteral("Funktion steht momentan noch nicht zur Verfügung."));
  return false;
}

// The frame's first file, or the event list when that file is gone.
bool genericThumb(int index, QImage& thumbPic, TOrigin origin) {
  const AppContext& app = appContext();
  const QString local = app.PlayListMan ? app.PlayListMan->GetFirstMediumByFrameIndexEx(origin, index) : QString();
  QString file = app.MediaDir + QString(local).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (local.isEmpty() || !QFileInfo(file).isFile()) file = app.ContentDir + QStringLiteral("eventlist.json");
  return DrawThumbnail(file, thumbPic);
}

}  // namespace

void TQVMedia::RegisterEditor(TQVMediaType type, TEditorEntryPoints entryPoints) {
  editors()[int(type)] = std::move(entryPoints);
}

bool TQVMedia::NewField(TQVMediaType type, TOrigin origin) {
  const auto entry = editors().value(int(type));
  return entry.New ? entry.New(origin) : notYetAvailable();
}

bool TQVMedia::EditField(TQVMediaType type, int index, TOrigin origin) {
  switch (type) {
    case TQVMediaType::qvmtDragDrop:
    case TQVMediaType::qvmtUnknown:
      return true;
    default:
      break;
  }
  const auto entry = editors().value(int(type));
  if (!entry.Edit) return notYetAvailable();
  AppContext& app = appContext();
  ++app.ShadowDepth;
  entry.Edit(index, origin);
  --app.ShadowDepth;
  return true;
}

bool TQVMedia::GetSize(TQVMediaType type, const QString& file, int& width, int& height) {
  switch (type) {
    case TQVMediaType::qvmtTextField:
      return GetTextfieldSize(file, width, height);
    default:
      return false;
  }
}

bool TQVMedia::SetSize(int frameIdx, TQVMediaType type, const QSize& size, TOrigin origin) {
  switch (type) {
    case TQVMediaType::qvmtTextField:
      return SetTextfieldSizeEx(frameIdx, size, origin);
    case TQVMediaType::qvmtSound:
    case TQVMediaType::qvmtDragDrop:
    case TQVMediaType::qvmtUnknown:
      return true;
    default:
      return false;
  }
}

bool TQVMedia::GetFieldThumb(int index, QImage& thumbPic, TOrigin origin) {
  const AppContext& app = appContext();
  if (!app.FrameListMan || !app.PlayListMan) return false;
  if (app.FrameListMan->FrameIsEmptyEx(index, origin)) {
    const QString color = app.FrameListMan->GetFrameColorEx(index, origin);
    PaintBackground(thumbPic, color.isEmpty(), HexToColor(color));
    return true;
  }
  switch (app.PlayListMan->GetQVMediaTypeEx(index, origin)) {
    case TQVMediaType::qvmtTextField:
      return GetTextfieldThumbEx(index, thumbPic, origin);
    case TQVMediaType::qvmtSound:
    case TQVMediaType::qvmtSlideShowIm:
      return false;
    default:
      return genericThumb(index, thumbPic, origin);
  }
}
