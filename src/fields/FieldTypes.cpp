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

// The field types of the program. A new type adds its line here, and its
// dialogs in FieldEditors.cpp.
void RegisterFieldTypes() {
  TFieldTypes::Register(TQVMediaType::qvmtDragDrop, PlainFileFrame());
  TFieldTypes::Register(TQVMediaType::qvmtUnknown, PlainFileFrame());
  TFieldTypes::Register(TQVMediaType::qvmtSingleTxt, ForeignDocumentFrame());
  TFieldTypes::Register(TQVMediaType::qvmtSinglePdf, ForeignDocumentFrame());
  TFieldTypes::Register(TQVMediaType::qvmtSingleSwf, ForeignDocumentFrame());
  TFieldTypes::Register(TQVMediaType::qvmtSlideShowIm, ImageSlideFrame());

  TFieldTypes::Register(TQVMediaType::qvmtTextField, TextfieldType());
  TFieldTypes::Register(TQVMediaType::qvmtTicker, TickerFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtQrCode, QrCodeFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtYouTube, YouTubeFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtSingleDoc, SinglefieldType());
  TFieldTypes::Register(TQVMediaType::qvmtVideo, VideoFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtSound, AudioFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtHtml, HtmlFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtVidColl, VideoCollectionType(TVCollectionKind::vcNormal));
  TFieldTypes::Register(TQVMediaType::qvmtVidCollSe, VideoCollectionType(TVCollectionKind::vcSpecial));
  TFieldTypes::Register(TQVMediaType::qvmtSlideShow, SlideshowFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtSlideShowEx, ObjectSlideshowFieldType());
  TFieldTypes::Register(TQVMediaType::qvmtCompofield, CompofieldType());
}
