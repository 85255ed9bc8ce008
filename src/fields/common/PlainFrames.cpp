#include "fields/common/PlainFrames.h"

#include "common/AppContext.h"
#include "common/SafePaths.h"
#include "common/Thumbnail.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"

#include <QFileInfo>

bool FunctionNotAvailable() {
  prompts().message(MsgType::Information, QStringLiteral("Information"),
                    QStringLiteral("Funktion steht momentan noch nicht zur Verfügung."));
  return false;
}

bool GenericFileThumb(int frameIdx, QImage& thumbPic, TOrigin origin) {
  const AppContext& app = appContext();
  const QString local = app.Doc ? app.Doc->GetFirstMediumByFrameIndexEx(origin, frameIdx) : QString();
  QString file = MediaPath(local);
  if (local.isEmpty() || !QFileInfo(file).isFile()) file = app.ContentDir + QStringLiteral("eventlist.json");
  return DrawThumbnail(file, thumbPic);
}

TFieldType PlainFileFrame() {
  TFieldType type;
  type.Edit = [](int, TOrigin) { return true; };
  type.SetSize = [](int, const QSize&, TOrigin) { return true; };
  type.GetThumb = GenericFileThumb;
  return type;
}

TFieldType ForeignDocumentFrame() {
  TFieldType type;
  type.GetThumb = GenericFileThumb;
  return type;
}

TFieldType ImageSlideFrame() { return TFieldType(); }
