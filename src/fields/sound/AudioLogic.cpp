/*
 * Logic and field type of the background sound, a field with no area whose size is kept at 0 x 0.
 * Loading fills the record's volume and mute for a new or standard record, reads the file names
 * and copies the volume to Volume, which the dialog edits. Saving writes Volume back unmuted with
 * the field id and file name. The field type has no thumbnail, accepts any size without change and
 * reports 0 x 0. Its command-line kind fills file and volume, and refuses a second sound in a
 * project.
 */
#include "fields/sound/AudioLogic.h"

#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"

#include <QPainter>

TAudioLogic::TAudioLogic(TSurface& surface) : TMediaFileLogic(TQVMediaType::qvmtSound, surface) { Size = QSize(0, 0); }

void TAudioLogic::RecordLoaded(bool standard) {
  // Only a new or standard record gets volume 60 unmuted; a record that was read keeps its stored
  // values.
  if (!FRetrieve || standard) {
    Record.FVolume = 60;
    Record.FMute = 0;
  }
  LoadFileNames(standard);
  Volume = Record.FVolume;
}

// Muting is not offered: the sound plays at its volume.
void TAudioLogic::CopyControlsToRecord() {
  // The size is set to 0 x 0 again before saving, whatever it became meanwhile.
  Size = QSize(0, 0);
  StoreVolume(Record, Volume, false);
  Record.FFileId = FileId;
  StoreFileName();
}

namespace {

// A note.
void drawSymbol(QPainter& p, const QRectF& in) {
  p.setBrush(SymbolInk);
  p.drawEllipse(QPointF(in.center().x() - 3, in.bottom() - 3), 3, 2.5);
  p.drawLine(QPointF(in.center().x(), in.bottom() - 3), QPointF(in.center().x(), in.top() + 1));
  p.drawLine(QPointF(in.center().x(), in.top() + 1), QPointF(in.center().x() + 6, in.top() + 4));
}

}  // namespace

TFieldType AudioFieldType() {
  TFieldType type = FieldTypeWithLogic<TAudioLogic>(TQVMediaType::qvmtSound, QString::fromLatin1(TAudioLogic::Prefix),
                                                    QSize(0, 0), TFieldRecordForm::PropertyFile, QStringLiteral(".prop"));
  // No area: no thumbnail, nothing to resize, and always the size 0 x 0.
  type.GetThumb = {};
  type.SetSize = [](int, const QSize&, TSurface&) { return true; };
  type.GetSize = [](const QString&, int& width, int& height) {
    width = height = 0;
    return true;
  };
  type.Offer = {.Caption = QStringLiteral("Sound"), .PaletteCascade = false,
                .ObjectButtonCaption = QStringLiteral("Sound"), .NewMenuCaption = QStringLiteral("Hintergrundsound"),
                .Symbol = drawSymbol};
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("sound"),
      .Help = QStringLiteral("--file DATEI [--volume V] Hintergrundsound (nur einer je Projekt)"),
      .Placed = false,
      .PlacedLikeDesktop = false,
      .Check = CliMediaFileCheck,
      .Fill = CliFillOf<TAudioLogic>([](auto& sound, const TCliOptions& options, bool) -> TCliCheck {
        // A background sound frame numbered 1 or higher means the project already has one, so the
        // command is refused. Otherwise the file and volume come from the options, and nullopt
        // accepts the fill.
        if (sound.Surface.BackgroundSoundFrame() >= 1)
          return TCliRefusal{false, QStringLiteral("Ihr Projekt enthält bereits einen Hintergrundsound.")};
        sound.CurrentFile = CliFile(options);
        sound.Volume = CliVolume(options);
        return std::nullopt;
      })};
  return type;
}

// The filter groups are separated by ";;". The first two list the same extensions under different
// captions, and the last accepts any file.
QString AudioFilter() {
  return QStringLiteral(
      "unterstützte Mediendateien (*.mp3 *.mp2 *.mpa *.mpg *.mpga *.m2a *.wav *.oga *.au *.ra *.ram *.rm *.rmi *.snd "
      "*.wma *.midi *.mid);;Audiodateien (*.mp3 *.mp2 *.mpa *.mpg *.mpga *.m2a *.wav *.oga *.au *.ra *.ram *.rm *.rmi "
      "*.snd *.wma *.midi *.mid);;Alle Dateien (*)");
}
