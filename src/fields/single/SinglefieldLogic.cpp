/*
 * Supplies the single-media field's part of the shared field cycle, and its type registration.
 * RecordLoaded fills the file, size and mail flag from the record, CopyControlsToRecord writes
 * them back, and NaturalSize measures the current file. A file dropped on the canvas gives a new
 * field its file and size. SinglefieldType registers the type with a 640x360 default and a
 * command-line form that takes --file.
 */
#include "fields/single/SinglefieldLogic.h"

#include "common/Thumbnail.h"
#include "fields/common/MediaMeasure.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"

#include <QPainter>

TSinglefieldLogic::TSinglefieldLogic(TSurface& surface) : TMediaFileLogic(TQVMediaType::qvmtSingleDoc, surface) {}

QSize TSinglefieldLogic::NaturalSize() const {
  // With no file yet, the current Size serves as the natural size, so callers always get a size.
  return CurrentFile.isEmpty() ? Size : MediaSize(CurrentFile, TQVMediaType::qvmtSingleDoc);
}

void TSinglefieldLogic::RecordLoaded(bool standard) {
  LoadFileNames(standard);
  // Only a new field takes the dropped file, not a retrieved one and not a reset. Its natural size
  // goes into the record so that the size line below picks it up, for example 1024x768 for a
  // dropped 1024x768 picture.
  if (!FRetrieve && !standard && !DroppedFile.isEmpty()) {
    CurrentFile = DroppedFile;
    const QSize natural = NaturalSize();
    Record.FWidth = natural.width();
    Record.FHeight = natural.height();
  }
  // Only the value 1 turns mail update on.
  MailUpdate = Record.FMailUpdate == 1;
  // Resetting a retrieved field to standard measures the file again. Every other case takes the
  // record's width and height.
  Size = standard && FRetrieve ? NaturalSize() : QSize(Record.FWidth, Record.FHeight);
}

void TSinglefieldLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  Record.FMailUpdate = MailUpdate ? 1 : 0;
  StoreFileName();
}

void TSinglefieldLogic::DrawVisual(QImage& panel) { DrawThumbnail(CurrentFile, panel); }

namespace {

void drawSymbol(QPainter& p, const QRectF& in) { DrawPictureSymbol(p, in); }

}  // namespace

TFieldType SinglefieldType() {
  TFieldType type = FieldTypeWithLogic<TSinglefieldLogic>(TQVMediaType::qvmtSingleDoc, QString::fromLatin1(TSinglefieldLogic::Prefix),
                                               QSize(640, 360), TFieldRecordForm::PropertyFile, QStringLiteral(".prop"));
  type.Offer = {.Caption = QStringLiteral("Einzel- Medium"), .ObjectButtonCaption = QStringLiteral("Medien-Datei"),
                .NewMenuCaption = QStringLiteral("Einzelmedium"), .Symbol = drawSymbol};
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("media"),
      .Help = QStringLiteral("--file DATEI            eine Mediendatei (Bild, Dokument, Ton, Film)"),
      .Check = CliMediaFileCheck,
      .Fill = CliFillOf<TSinglefieldLogic>([](auto& single, const TCliOptions& options, bool sized) -> TCliCheck {
        single.CurrentFile = CliFile(options);
        // When `sized` is false, the field takes the file's natural size. Otherwise the size set
        // from the options stays.
        if (!sized) single.Size = single.NaturalSize();
        return std::nullopt;
      })};
  return type;
}

QString SinglefieldFilter() {
  // Groups are separated by ";;", each a label followed by its patterns in brackets. The first
  // group is offered first and gathers all supported types, and the last group matches any file.
  return QStringLiteral(
      "unterstützte Mediendateien (*.css *.htm *.html *.htx *.rt *.rtf *.shtm *.text *.txt *.xml *.bm *.bmp *.gif "
      "*.jfif *.jpe *.jpeg *.jpg *.png *.au *.m2a *.mid *.midi *.mp2 *.mp3 *.mpa *.mpg *.mpga *.oga *.ra *.ram *.rm "
      "*.rmi *.snd *.wav *.wma *.asf *.asx *.avi *.divx *.flc *.fli *.flv *.m1v *.m2v *.m4v *.mkv *.mov *.movi *.mp4 "
      "*.mpe *.mpeg *.mv *.ogv *.qt *.webm *.wmv *.xvid *.doc *.docx *.ogg *.ogx *.pdf *.pps *.ppsx *.ppt *.pptx *.swf "
      "*.xls *.xlsx);;"
      "Textdokumente (*.txt *.text *.doc *.docx *.pdf *.htm *.html *.htmls *.shtml *.htx *.rtf *.rt *.xls *.xlsx);;"
      "Bilddateien (*.jpg *.jpeg *.jpe *.jfif *.png *.gif *.bmp *.bm);;"
      "Audiodateien (*.mp3 *.mp2 *.mpa *.mpg *.mpga *.m2a *.wav *.oga *.au *.ra *.ram *.rm *.rmi *.snd *.wma *.midi *.mid);;"
      "Videodateien (*.mpeg *.mpg *.mpe *.mp4 *.m1v *.m2v *.m4v *.mv *.mov *.movie *.qt *.mkv *.avi *.divx *.xvid *.ogg "
      "*.ogv *.ogx *.wmv *.asf *.asx *.webm *.flc *.fli *.flv *.swf);;"
      "Alle Dateien (*)");
}
