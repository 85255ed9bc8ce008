#include "fields/compo/CompofieldLogic.h"

#include <QDir>
#include <QPainter>

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "editor/MediaObjects.h"
#include "fields/common/ContainerDialog.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/InnerContainer.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "projects/ObjectIds.h"

TCompofieldLogic::TCompofieldLogic(TOrigin origin) : TFieldLogicOf(TQVMediaType::qvmtCompofield, origin) {}

void TCompofieldLogic::RecordLoaded(bool standard) {
  // A new field on a slideshow's surface is a slide: it starts at the
  // slideshow's size.
  if (!FRetrieve && InitialSize.isEmpty() && Origin == oriSlide && appContext().FrameListMan) {
    const TDisplay slideshow = appContext().FrameListMan->GetScreenDimEx(oriSlide);
    InitialSize = QSize(slideshow.Width, slideshow.Height);
  }
  if (!FRetrieve || standard) {
    const QList<TCompoFieldElement> kept = Record.FElements;
    Record = TCompoFieldObj();
    Record.FFileId = FileId;
    if (!InitialSize.isEmpty()) {
      Record.FWidth = InitialSize.width();
      Record.FHeight = InitialSize.height();
    }
    // "Standardwerte" keeps the objects the user has placed.
    if (standard) Record.FElements = kept;
  }
  Background = BackgroundOfRecord(Record, standard);
  Size = QSize(Record.FWidth, Record.FHeight);
  // The size the objects inside were last laid out for.
  if (!standard) FLoadedSize = Size;
  Elements.FileId = FileId;
}

void TCompofieldLogic::ResetRecord() {
  const QList<TCompoFieldElement> objects = Record.FElements;
  TFieldLogicOf::ResetRecord();
  Record.FElements = objects;
}

void TCompofieldLogic::CopyControlsToRecord() {
  Record.FFileId = FileId;
  Record.FWidth = std::max(10, Size.width());
  Record.FHeight = std::max(10, Size.height());
  StoreBackground(Background, Record);
}

bool TCompofieldLogic::SaveOwnFiles() {
  if (QSize(Record.FWidth, Record.FHeight) != FLoadedSize) ResizeObjects();
  FLoadedSize = QSize(Record.FWidth, Record.FHeight);
  return true;
}

void TCompofieldLogic::ResizeObjects() {
  const TNestedWalk walk;
  if (walk.TooDeep()) return;
  TContainerAttachment surface(oriCompo, &Elements);
  surface.Attach();
  for (int i = 0; i < Record.FElements.size(); ++i) {
    const TCompoFieldElement& element = Record.FElements[i];
    const QSize pixels(RoundHalfEven(element.FWidth * Record.FWidth), RoundHalfEven(element.FHeight * Record.FHeight));
    if (pixels.width() >= 10 && pixels.height() >= 10) TQVMedia::SetSize(i + 1, element.FMediumType, pixels, oriCompo);
  }
}

QString TCompofieldLogic::AppendedFiles() {
  return Record.FBgType == TMediaFieldBg::tbPicture && !Record.FBgImage.isEmpty() ? FolderRef() + Record.FBgImage
                                                                                  : QString();
}

// The background with each inner object's cached picture, or its colour,
// at its place.
void TCompofieldLogic::DrawVisual(QImage& panel) {
  PaintBackground(panel, Record.FBgType == TMediaFieldBg::tbTransparent, TColor(uint(Record.FBgColor)));
  QPainter painter(&panel);
  for (int i = 0; i < Record.FElements.size(); ++i) {
    const TCompoFieldElement& element = Record.FElements[i];
    const QRect place(RoundHalfEven(element.FLeft * panel.width()), RoundHalfEven(element.FTop * panel.height()),
                      RoundHalfEven(element.FWidth * panel.width()), RoundHalfEven(element.FHeight * panel.height()));
    const QString folder = InnerFolderOf(element.FLocal);
    const QImage thumb(folder.isEmpty() ? QString() : appContext().MediaDir + folder + QStringLiteral("/thumb.bmp"));
    if (!thumb.isNull())
      painter.drawImage(place, thumb);
    else if (const QImage drawn = DrawObject(i, place.size()); !drawn.isNull())
      painter.drawImage(place.topLeft(), drawn);
    else if (!element.FBgcolor.isEmpty())
      painter.fillRect(place, ToQColor(HexToColor(element.FBgcolor)));
    else
      painter.drawRect(place.adjusted(0, 0, -1, -1));
  }
}

// An object without a cached picture (one just saved, or resized with the
// field) is drawn by its own type, which caches it again.
QImage TCompofieldLogic::DrawObject(int index, const QSize& size) {
  const TNestedWalk walk;
  if (walk.TooDeep() || size.isEmpty()) return {};
  QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  TContainerAttachment surface(oriCompo, &Elements);
  surface.Attach();
  return TQVMedia::GetFieldThumb(index + 1, drawn, oriCompo) ? drawn : QImage();
}

TFieldType CompofieldType() {
  TFieldType type =
      FieldTypeWithLogic<TCompofieldLogic>(TQVMediaType::qvmtCompofield, QString::fromLatin1(TCompofieldLogic::Prefix),
                                           QSize(TCompoFieldObj::DefaultWidth, TCompoFieldObj::DefaultHeight),
                                           TFieldRecordForm::Page, QStringLiteral(".htm"));
  type.Container = std::make_shared<TInnerContainer<TCompoFieldObj>>();
  return type;
}
