/*
 * Implements the video field's logic and its field type. It loads and stores the record's file
 * name, volume, mute and size, and draws the video's thumbnail on the canvas. It also sets up the
 * type's offer and its command-line form. NaturalSize asks the media library for the video's
 * dimensions; the standard record and the command line both use it when no size is given.
 */
#include "fields/video/VideoLogic.h"

#include "common/Thumbnail.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"
#include "platform/MediaInfoLibrary.h"

#include <QPainter>

TVideoLogic::TVideoLogic(TSurface& surface) : TMediaFileLogic(TQVMediaType::qvmtVideo, surface) {}

// A video the media library cannot read keeps the size it has: the
// document default of MediaSize would turn it into a portrait field.
QSize TVideoLogic::NaturalSize() const {
  if (CurrentFile.isEmpty()) return Size;
  return MediaInfoLibrary::MediaDimensions(CurrentFile).value_or(Size);
}

void TVideoLogic::RecordLoaded(bool standard) {
  LoadFileNames(standard);
  Volume = Record.FVolume;
  // Any FMute value other than 1 counts as not muted.
  Mute = Record.FMute == 1;
  // Only a standard record with a chosen video takes the video's natural size; a loaded record
  // keeps its stored width and height.
  Size = standard && !CurrentFile.isEmpty() ? NaturalSize() : QSize(Record.FWidth, Record.FHeight);
}

void TVideoLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  StoreVolume(Record, Volume, Mute);
  StoreFileName();
}

void TVideoLogic::DrawVisual(QImage& panel) { DrawThumbnail(CurrentFile, panel); }

namespace {

// The palette symbol is a play mark of size 11 at the centre of the given area.
void drawSymbol(QPainter& p, const QRectF& in) { DrawPlaySymbol(p, in.center(), 11, SymbolInk); }

}  // namespace

TFieldType VideoFieldType() {
  TFieldType type = FieldTypeWithLogic<TVideoLogic>(TQVMediaType::qvmtVideo, QString::fromLatin1(TVideoLogic::Prefix), QSize(640, 360),
                                         TFieldRecordForm::PropertyFile, QStringLiteral(".prop"));
  type.Offer = {.Caption = QStringLiteral("Einzel- Video"), .ObjectButtonCaption = QStringLiteral("Video"),
                .NewMenuCaption = QStringLiteral("Video-Film"), .Symbol = drawSymbol};
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("video"),
      .Help = QStringLiteral("--file DATEI [--volume V]"),
      .Check = CliMediaFileCheck,
      .Fill = CliFillOf<TVideoLogic>([](auto& video, const TCliOptions& options, bool sized) -> TCliCheck {
        video.CurrentFile = CliFile(options);
        // A size given on the command line wins; otherwise the video's natural size is used.
        if (!sized) video.Size = video.NaturalSize();
        video.Volume = CliVolume(options);
        return std::nullopt;
      })};
  return type;
}

// The filter lists the video extensions first and an all-files choice second, separated by a
// double semicolon.
QString VideoFilter() {
  return QStringLiteral(
      "Videodateien (*.mpeg *.mpg *.mpe *.mp4 *.m1v *.m2v *.m4v *.mv *.mov *.movie *.qt *.mkv *.avi *.divx *.xvid *.ogg "
      "*.ogv *.ogx *.wmv *.asf *.asx *.webm *.flc *.fli *.flv *.swf);;Alle Dateien (*)");
}
