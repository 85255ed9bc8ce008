#include "fields/compo/CompofieldLogic.h"

#include "common/ColorCodes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/InnerContainer.h"
#include "model/ObjectIds.h"
#include "fields/common/PaletteSymbols.h"

#include <QDir>
#include <QPainter>

TCompofieldLogic::TCompofieldLogic(TSurface& surface) : TFieldLogicOf(TQVMediaType::qvmtCompofield, surface) {}

void TCompofieldLogic::RecordLoaded(bool standard) {
  // A new field on a slideshow's surface is a slide: it starts at the
  // slideshow's size.
  if (!FRetrieve && InitialSize.isEmpty() && Surface.Origin() == oriSlide) {
    const TDisplay slideshow = Surface.GetScreenDim();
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
  if (!standard) FLaidOutSize = Size;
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

// The objects inside take the pixel sizes of their frames in the field's
// new size, so that they are laid out for the room they have.
bool TCompofieldLogic::SaveOwnFiles() {
  const QSize size(Record.FWidth, Record.FHeight);
  if (size != FLaidOutSize)
    Elements.ResizeObjects([size](const TCompoFieldElement& element) {
      return QSize(RoundHalfEven(element.FWidth * size.width()), RoundHalfEven(element.FHeight * size.height()));
    });
  FLaidOutSize = size;
  return true;
}

QString TCompofieldLogic::AppendedFiles() {
  return Record.FBgType == TMediaFieldBg::tbPicture && !Record.FBgImage.isEmpty() ? FolderRef() + Record.FBgImage
                                                                                  : QString();
}

// The background with each inner object's cached picture, or its colour,
// at its place.
void TCompofieldLogic::DrawVisual(QImage& panel) {
  QPainter painter(&panel);
  for (int i = 0; i < Record.FElements.size(); ++i) {
    const TCompoFieldElement& element = Record.FElements[i];
    const QRect place(RoundHalfEven(element.FLeft * panel.width()), RoundHalfEven(element.FTop * panel.height()),
                      RoundHalfEven(element.FWidth * panel.width()), RoundHalfEven(element.FHeight * panel.height()));
    const QString folder = InnerFolderOf(MediaDir(), element.FLocal);
    const QImage thumb(folder.isEmpty() ? QString() : MediaPath(MediaDir(), folder + QStringLiteral("/thumb.bmp")));
    if (!thumb.isNull()) painter.drawImage(place, thumb);
    // An object without a cached picture (one just saved, or resized with
    // the field) is drawn by its own type, which caches it again.
    else if (const QImage drawn = Elements.DrawObject(i, place.size()); !drawn.isNull())
      painter.drawImage(place.topLeft(), drawn);
    else if (!element.FBgcolor.isEmpty())
      painter.fillRect(place, ToQColor(HexToColor(element.FBgcolor)));
    else
      painter.drawRect(place.adjusted(0, 0, -1, -1));
  }
}

namespace {

// A field divided into parts.
void drawSymbol(QPainter& p, const QRectF& in) {
  p.setBrush(Qt::NoBrush);
  p.drawRect(in);
  p.drawLine(QPointF(in.center().x(), in.top()), QPointF(in.center().x(), in.bottom()));
  p.drawLine(QPointF(in.center().x(), in.center().y()), QPointF(in.right(), in.center().y()));
}

}  // namespace

TFieldType CompofieldType() {
  TFieldType type =
      FieldTypeWithLogic<TCompofieldLogic>(TQVMediaType::qvmtCompofield, QString::fromLatin1(TCompofieldLogic::Prefix),
                                           QSize(TCompoFieldObj::DefaultWidth, TCompoFieldObj::DefaultHeight),
                                           TFieldRecordForm::Page, QStringLiteral(".htm"));
  type.Container = std::make_shared<TInnerContainer<TCompoFieldObj>>();
  type.Offer = {.Caption = QStringLiteral("Kombifeld"), .ObjectButtonCaption = QStringLiteral("Kombifeld"),
                .NewMenuCaption = QStringLiteral("Kombinationsfeld"), .Symbol = drawSymbol};
  return type;
}
