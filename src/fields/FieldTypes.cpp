#include "fields/common/FieldType.h"
#include "fields/common/PlainFrames.h"
#include "fields/compo/CompofieldLogic.h"
#include "fields/html/HtmlLogic.h"
#include "fields/qrcode/QrLogic.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/slideshow/SlideshowLogic.h"
#include "fields/sound/AudioLogic.h"
#include "fields/text/TextfieldLogic.h"
#include "fields/ticker/TickerLogic.h"
#include "fields/vidcoll/VideoCollectionLogic.h"
#include "fields/video/VideoLogic.h"
#include "fields/youtube/YouTubeLogic.h"

#include <QPoint>
#include <optional>

namespace {

// Where the user is offered each type, in one table so that the lists keep
// in step: its place in the palette (column, row), among a combination
// field's object buttons, in the canvas menu's "Neu" and among the kinds of
// the command line's "field new". None or -1: not offered there.
struct TOfferPlaces {
  TQVMediaType type;
  std::optional<QPoint> palette;
  int objectButton;
  int newMenu;
  int commandLine;
};

const TOfferPlaces offerPlaces[] = {
    {TQVMediaType::qvmtSingleDoc, QPoint(0, 0), 0, 0, 4},
    {TQVMediaType::qvmtVideo, QPoint(1, 0), 6, 1, 5},
    {TQVMediaType::qvmtSound, QPoint(2, 0), 4, 9, 6},
    {TQVMediaType::qvmtHtml, QPoint(0, 1), 5, 4, 3},
    {TQVMediaType::qvmtYouTube, QPoint(1, 1), 7, 7, 2},
    {TQVMediaType::qvmtTextField, QPoint(2, 1), 1, 2, -1},
    {TQVMediaType::qvmtTicker, QPoint(0, 2), 2, 3, 0},
    {TQVMediaType::qvmtQrCode, QPoint(1, 2), 3, 5, 1},
    {TQVMediaType::qvmtVidColl, QPoint(2, 2), -1, -1, -1},
    {TQVMediaType::qvmtCompofield, QPoint(0, 3), 9, 6, -1},
    {TQVMediaType::qvmtSlideShow, QPoint(1, 3), 8, 8, -1},
    {TQVMediaType::qvmtSlideShowEx, QPoint(2, 3), -1, -1, -1},
};

void registerType(TQVMediaType type, TFieldType description) {
  for (const TOfferPlaces& places : offerPlaces) {
    if (places.type != type) continue;
    description.Offer.PalettePlace = places.palette;
    description.Offer.ObjectButtonPlace = places.objectButton;
    description.Offer.NewMenuPlace = places.newMenu;
    if (description.Cli) description.Cli->Place = places.commandLine;
  }
  TFieldTypes::Register(type, std::move(description));
}

}  // namespace

// The field types of the program. A new type adds its line here (and its
// places above, when it is offered), and its dialogs in FieldEditors.cpp.
void RegisterFieldTypes() {
  registerType(TQVMediaType::qvmtDragDrop, PlainFileFrame());
  registerType(TQVMediaType::qvmtUnknown, PlainFileFrame());
  registerType(TQVMediaType::qvmtSingleTxt, ForeignDocumentFrame());
  registerType(TQVMediaType::qvmtSinglePdf, ForeignDocumentFrame());
  registerType(TQVMediaType::qvmtSingleSwf, ForeignDocumentFrame());
  registerType(TQVMediaType::qvmtSlideShowIm, ImageSlideFrame());

  registerType(TQVMediaType::qvmtTextField, TextfieldType());
  registerType(TQVMediaType::qvmtTicker, TickerFieldType());
  registerType(TQVMediaType::qvmtQrCode, QrCodeFieldType());
  registerType(TQVMediaType::qvmtYouTube, YouTubeFieldType());
  registerType(TQVMediaType::qvmtSingleDoc, SinglefieldType());
  registerType(TQVMediaType::qvmtVideo, VideoFieldType());
  registerType(TQVMediaType::qvmtSound, AudioFieldType());
  registerType(TQVMediaType::qvmtHtml, HtmlFieldType());
  registerType(TQVMediaType::qvmtVidColl, VideoCollectionType(TVCollectionKind::vcNormal));
  registerType(TQVMediaType::qvmtVidCollSe, VideoCollectionType(TVCollectionKind::vcSpecial));
  registerType(TQVMediaType::qvmtSlideShow, SlideshowFieldType());
  registerType(TQVMediaType::qvmtSlideShowEx, ObjectSlideshowFieldType());
  registerType(TQVMediaType::qvmtCompofield, CompofieldType());
}
