/*
 * Holds a YouTube field's state between the dialog, the record and the saved files: current link,
 * picture address, downloaded JPEG, size, volume, mute, and whether the link is exchanged by
 * e-mail. TakeLink and FetchPreview fill in the link and the picture. CopyControlsToRecord writes
 * them into the record, and SaveOwnFiles writes the picture into the field's folder. Without a
 * stored picture, the canvas shows a green panel with a clip symbol. The field type adds a palette
 * symbol and a command-line form that needs a valid link.
 */
#include "fields/youtube/YouTubeLogic.h"

#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/PaletteSymbols.h"

#include <QPainter>

namespace {

// The clip symbol: a red rounded box with a white play triangle.
void drawClipSymbol(QPainter& p, const QRectF& area) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE0, 0x20, 0x20));
  // The box spans the full width and the middle 70% of the height. For example, a 56-pixel square
  // gives a box 56 wide and 39.2 high, starting 8.4 down.
  const QRectF box(area.left(), area.top() + area.height() * 0.15, area.width(), area.height() * 0.7);
  p.drawRoundedRect(box, area.width() * 0.18, area.width() * 0.18);
  p.setBrush(Qt::white);
  const QPointF c = box.center();
  // The triangle reaches 0.8 r left and 1.1 r right of the box centre; for a 56-pixel area, r is
  // 9.52.
  const double r = area.width() * 0.17;
  p.drawPolygon(QPolygonF({QPointF(c.x() - r * 0.8, c.y() - r), QPointF(c.x() - r * 0.8, c.y() + r),
                           QPointF(c.x() + r * 1.1, c.y())}));
}

}  // namespace

TYouTubeLogic::TYouTubeLogic(TSurface& surface) : TFieldLogicOf(TQVMediaType::qvmtYouTube, surface) {}

void TYouTubeLogic::TakeLink(const TYtLink& link) {
  // A new picture address drops the picture fetched for the old one. The same address keeps it, so
  // no second download is needed.
  if (link.PictureAddress != PictureAddress) PreviewJpeg.clear();
  CurrentLink = link.EmbedLink;
  PictureAddress = link.PictureAddress;
  Record.FVideoId = link.VideoId;
}

bool TYouTubeLogic::FetchPreview(QString* error) {
  // The old picture is cleared first. With no picture address nothing is fetched and the result is
  // false.
  PreviewJpeg.clear();
  return !PictureAddress.isEmpty() && FetchYtImage(PictureAddress, PreviewJpeg, error);
}

void TYouTubeLogic::RecordLoaded(bool standard) {
  // A standard reload keeps the type chosen in the dialog; only a loaded record sets it from
  // FMailUpdate.
  if (!standard) YtType = Record.FMailUpdate == 1 ? ytMailUpdate : ytNormal;
  Size = QSize(Record.FWidth, Record.FHeight);
  Volume = Record.FVolume;
  Mute = Record.FMute == 1;
  // A standard record takes the link typed in the dialog, so resetting to standard keeps the
  // address.
  if (standard)
    Record.FLink = CurrentLink;
  else
    CurrentLink = Record.FLink;
  // A mail-updated clip with a text file takes its link from StoredMailLink, in both the field and
  // the record.
  if (YtType == ytMailUpdate && !Record.FTextFile.isEmpty()) CurrentLink = Record.FLink = StoredMailLink();
  if (!standard) {
    // Parsing without ask gives a doubtful stored link no picture address.
    const TYtLink parsed = ParseYouTubeLink(CurrentLink, false);
    PictureAddress = parsed.PictureAddress;
  }
}

void TYouTubeLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  StoreVolume(Record, Volume, Mute);
  Record.FLink = CurrentLink;
  // The picture name is set only while a picture is held; otherwise the record keeps the name it
  // has.
  if (!PreviewJpeg.isEmpty()) Record.FImageFile = QString::fromLatin1(YtPreviewName);
}

// With no PHP file there are no appended files.
QString TYouTubeLogic::AppendedFiles() { return Record.FPhpFile.isEmpty() ? QString() : FolderRef() + Record.FPhpFile; }

QString TYouTubeLogic::ContextFiles() {
  // The picture and the text file are each prefixed with the folder reference and joined with ';';
  // either one may be absent.
  QString context = Record.FImageFile.isEmpty() ? QString() : FolderRef() + Record.FImageFile;
  if (!Record.FTextFile.isEmpty()) context += QLatin1Char(';') + FolderRef() + Record.FTextFile;
  return context;
}

// A picture that cannot be written leaves the clip without one: the
// thumbnail then shows the clip symbol.
bool TYouTubeLogic::SaveOwnFiles() {
  // Having nothing to write counts as success.
  if (PreviewJpeg.isEmpty()) return true;
  const QString relative = Folder() + QString::fromLatin1(YtPreviewName);
  // The picture is written with WriteFileAtomic. On success, its path relative to the field folder
  // is registered as rewritten.
  if (WriteFileAtomic(FieldFile(QString::fromLatin1(YtPreviewName)), PreviewJpeg))
    RegisterRewritten(relative, false);
  else
    Record.FImageFile.clear();
  // The bytes are dropped after each save, so a later save writes only a newly fetched picture.
  PreviewJpeg.clear();
  // A failed write never fails the save.
  return true;
}

void TYouTubeLogic::DrawVisual(QImage& panel) {
  // A stored picture that draws ends the method here; otherwise the fallback panel is drawn.
  if (!Record.FImageFile.isEmpty() && DrawThumbnail(FieldFile(Record.FImageFile), panel)) return;
  QPainter p(&panel);
  p.fillRect(panel.rect(), QColor(191, 255, 191));
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.drawRect(panel.rect().adjusted(0, 0, -1, -1));
  p.setRenderHint(QPainter::Antialiasing);
  // The 56-pixel symbol is centred. For example, a 640 by 360 panel puts it at (292, 152).
  drawClipSymbol(p, QRectF((panel.width() - 56) / 2.0, (panel.height() - 56) / 2.0, 56, 56));
}

namespace {

// A white play mark on red.
void drawSymbol(QPainter& p, const QRectF& in) {
  p.setBrush(QColor(0xE0, 0x20, 0x20));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(in.adjusted(1, 1, -1, -1), 4, 4);
  DrawPlaySymbol(p, in.center(), 8, Qt::white);
}

}  // namespace

TFieldType YouTubeFieldType() {
  TFieldType type = FieldTypeWithLogic<TYouTubeLogic>(
      TQVMediaType::qvmtYouTube, QString::fromLatin1(TYouTubeLogic::Prefix),
      QSize(TYoutubeFieldObj::DefaultWidth, TYoutubeFieldObj::DefaultHeight), TFieldRecordForm::Page, QStringLiteral(".htm"));
  type.Offer = {.Caption = QStringLiteral("YouTube"), .ObjectButtonCaption = QStringLiteral("YouTube"),
                .NewMenuCaption = QStringLiteral("YouTube Video"), .Symbol = drawSymbol};
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("youtube"),
      .Help = QStringLiteral("--link URL [--volume V] YouTube-Video"),
      .Check = [](const TCliOptions& options) -> TCliCheck {
        // The link is required, and the volume is checked before the link is parsed.
        if (TCliCheck refused = CliNeeds(options, QStringLiteral("--link"), QStringLiteral("Ein YouTube-Video"))) return refused;
        if (TCliCheck refused = CliVolumeCheck(options)) return refused;
        const QString link = options.value(QStringLiteral("--link"));
        // Parsing without ask refuses doubtful input, so only a bare id or a known address with a
        // valid id passes.
        if (ParseYouTubeLink(link, false).Accepted) return std::nullopt;
        return TCliRefusal{false, QStringLiteral("\"%1\" ist keine YouTube-Adresse mit gültiger Video-ID.").arg(link)};
      },
      .Fill = CliFillOf<TYouTubeLogic>([](auto& clip, const TCliOptions& options, bool) -> TCliCheck {
        // The link is parsed again here, the same way the check parsed it. The size flag is not
        // used.
        clip.TakeLink(ParseYouTubeLink(options.value(QStringLiteral("--link")), false));
        clip.Volume = CliVolume(options);
        return std::nullopt;
      })};
  return type;
}
