/*
 * Field logic of the video collection in its two kinds. The normal kind lists videos by path,
 * plays the first of them and copies each one into the field's folder on save. The games kind
 * lists game names from the shared GAMES catalogue and plays a marker file; on save it copies
 * every catalogue game's four clips and the fixed background and writes the terminals'
 * gamelist.xml files. RecordLoaded fills Entries, CurrentFile and the settings from Record, the
 * editor changes them, CopyControlsToRecord writes them back and SaveOwnFiles stores the files.
 * Durations holds one measured length per entry and feeds both DurationText and the written play
 * lists.
 */
#include "fields/vidcoll/VideoCollectionLogic.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/MimeTypes.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "config/ConfigManager.h"
#include "config/LogFile.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/MediaMeasure.h"
#include "fields/common/PaletteSymbols.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "platform/MediaInfoLibrary.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTime>
#include <cmath>

namespace {

const QString background = QStringLiteral("background.png");

}  // namespace

TVideoCollectionLogic::TVideoCollectionLogic(TSurface& surface, TVCollectionKind kind)
    : TFieldLogicOf(kind == TVCollectionKind::vcNormal ? TQVMediaType::qvmtVidColl : TQVMediaType::qvmtVidCollSe, surface),
      Kind(kind) {
  // Without a config, GamesFolder stays empty.
  if (const TConfig* config = appContext().Config)
    GamesFolder = PlainNameIn(config->ProjectDir(), QStringLiteral("GAMES")) + QLatin1Char('/');
  XmlFolder = PlainNameIn(Surface.Document().ProjectFolder(), QStringLiteral("XML")) + QLatin1Char('/');
}

QString TVideoCollectionLogic::EntryFile(const QString& entry) const {
  // A game's name comes from the catalogue's file: a name that is no plain
  // file name names no clip.
  if (Special()) return PlainNameIn(GamesFolder, entry + QStringLiteral("_1.mp4"));
  if (QFileInfo(entry).isAbsolute()) return entry;
  // A relative entry is resolved against the media folder.
  return MediaPath(MediaDir(), entry);
}

void TVideoCollectionLogic::RecordLoaded(bool standard) {
  // A new field and the standard values both take defaults; only loading an existing record takes
  // the else branch.
  if (!FRetrieve || standard) {
    Record.FKind = Kind;
    Record.FPropFile = QFileInfo(RecordFile()).fileName();
    // The games kind starts silent and muted, while the normal kind starts at 100 and audible.
    Record.FVolume = Special() ? 0 : 100;
    Record.FMute = Special() ? 1 : 0;
    if (Special()) {
      Record.FWidth = 1920;
      Record.FHeight = 1080;
      Record.FBgType = TMediaFieldBg::tbPicture;
      Record.FBgImage = background;
    }
    if (standard) {
      // Standard values keep the entries and keep the played video, stored by name only.
      Record.FVideoFile = LastPathPart(CurrentFile);
    } else {
      Entries.clear();
      CurrentFile.clear();
    }
  } else {
    // Kind is taken from the record, so Special() below follows the stored kind.
    Kind = Record.FKind;
    if (!Special()) {
      // The record names videos of the field's own folder; anything else is
      // dropped before it is read, copied or played.
      Entries.clear();
      for (const QString& entry : std::as_const(Record.FVideos)) {
        // The slash form of the entry must equal Folder() plus its last path part, and that last
        // part must be a plain name.
        if (SlashPath(entry) == Folder() + LastPathPart(entry) && IsPlainName(LastPathPart(entry)))
          Entries.append(entry);
        else
          ReportRefusedPath(entry, QFileInfo(RecordFile()).fileName());
      }
    } else if (QString error; const std::optional<TGameList> games = ReadGameList(XmlFolder, &error)) {
      // Entries come from terminal 1's play list, and its two sync values set the document
      // screen's MultiInit and MultiSync.
      Entries = games->Games;
      TProjectDoc& doc = Surface.Document();
      TDisplay screen = doc.Frames().ScreenDim();
      screen.MultiInit = games->Sync0;
      screen.MultiSync = games->Sync1;
      doc.SetScreenDim(screen);
    } else if (Visible) {
      prompts().message(MsgType::Error, QStringLiteral("XML Load"), error);
    }
    // An empty stored name leaves nothing to play.
    CurrentFile = Record.FVideoFile.isEmpty() ? QString() : FieldFile(Record.FVideoFile);
  }
  Background = BackgroundOfRecord(Record, standard && !Special());
  Volume = Record.FVolume;
  // Only the stored value 1 means muted.
  Mute = Record.FMute == 1;
  Size = QSize(Record.FWidth, Record.FHeight);
  // "Standardwerte" gives the field the played video's own size.
  if (standard && !Special() && !CurrentFile.isEmpty())
    if (const QSize natural = MediaSize(CurrentFile, TQVMediaType::qvmtUnknown); !natural.isEmpty()) Size = natural;
}

void TVideoCollectionLogic::MeasureDurations(const std::function<void(const QString&)>& failed) {
  Durations.clear();
  for (const QString& entry : Entries) {
    QString error;
    const std::optional<qint64> ms = MediaInfoLibrary::VideoDurationMs(EntryFile(entry), &error);
    // A failing entry still gets a length of 0, so Durations stays index-aligned with Entries.
    if (!ms && failed) failed(error);
    Durations.append(ms.value_or(0));
  }
}

QString TVideoCollectionLogic::DurationText() const {
  qint64 total = 0;
  for (const qint64 d : Durations) total += d;
  const QLocale locale;
  // Lengths of 30000 and 29900 ms give a total of 59900: "00:00:59" (milliseconds dropped), 59.9 s
  // in locale form and 61 s normalised.
  return QStringLiteral("Gesamtlaufzeit: %1 (%2s)  -  Normiert: %3s")
      .arg(QTime(0, 0).addMSecs(int(total)).toString(QStringLiteral("HH:mm:ss")))
      .arg(locale.toString(total / 1000.0, 'f', 1))
      .arg(NormalisedSeconds(Durations));
}

void TVideoCollectionLogic::AddVideos(const QStringList& files) {
  Entries += files;
  // After adding, the played video is the first entry.
  if (!Entries.isEmpty()) CurrentFile = EntryFile(Entries.first());
}

void TVideoCollectionLogic::MoveEntry(int index, int step) {
  const int to = index + step;
  // Out-of-range moves, such as up from the first row or down from the last, are ignored.
  if (index < 0 || to < 0 || to >= Entries.size() || index >= Entries.size()) return;
  Entries.move(index, to);
  // In the normal kind the played video follows the first entry; the games kind keeps its marker.
  if (!Special()) CurrentFile = EntryFile(Entries.first());
}

void TVideoCollectionLogic::MoveEntryTo(int from, int to) {
  if (from < 0 || to < 0 || from >= Entries.size() || to >= Entries.size()) return;
  // Unlike MoveEntry, this leaves CurrentFile unchanged.
  Entries.move(from, to);
}

void TVideoCollectionLogic::VerifyGameClips(const std::function<void(int)>& progress) {
  AppendLog(QStringLiteral("Vergleich der Laufzeiten (ms):"), true);
  // Every catalogue game is checked, not only the chosen entries.
  const QStringList clips = GameClips(GamesFolder, Catalogue);
  // Steps through the clips in groups of four; an incomplete last group is skipped.
  for (qsizetype group = 0; group + 3 < clips.size(); group += 4) {
    QList<qint64> durations;
    for (qsizetype i = group; i < group + 4; ++i) {
      // Progress is reported before each clip is measured: with 12 clips, clip index 6 reports 50.
      if (progress) progress(int(std::lround(i * 100.0 / clips.size())));
      // An unreadable clip counts as 0 ms and so differs from its siblings.
      durations.append(MediaInfoLibrary::VideoDurationMs(clips[i]).value_or(0));
    }
    AppendLog(ClipCheckLine(clips[group], durations), false);
  }
}

// The played video goes with its entry: a collection never plays a video
// it no longer lists.
void TVideoCollectionLogic::RemoveEntry(int index) {
  if (index < 0 || index >= Entries.size()) return;
  const QString removed = EntryFile(Entries.takeAt(index));
  // The paths are compared in resolved form, the form CurrentFile holds.
  if (!Special() && removed == CurrentFile) CurrentFile = Entries.isEmpty() ? QString() : EntryFile(Entries.first());
}

QString TVideoCollectionLogic::PlayedMimeType() const {
  return Special() ? QStringLiteral("video/mp4") : MimeTypeOf(Record.FVideoFile);
}

void TVideoCollectionLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  StoreVolume(Record, Volume, Mute);
  // The games kind's background is fixed by RecordLoaded and is not stored from the control.
  if (!Special()) StoreBackground(Background, Record);
  Record.FVideoFile = Special() ? QString::fromLatin1(GameMarker) : LastPathPart(CurrentFile);
  Record.FVideos.clear();
  if (Special())
    Record.FVideos.append(FolderRef() + QString::fromLatin1(GameMarker));
  else
    for (const QString& entry : Entries) Record.FVideos.append(FolderRef() + LastPathPart(entry));
  Medium.FLocal = FolderRef() + Record.FVideoFile;
  Medium.FUri = Medium.FLocal;
  // Without a background picture the clip names the field folder alone, as
  // players of the stored lists know it.
  Medium.FClip = FolderRef() + Record.FBgImage;
}

// Each video is copied under the one name that its entry and the file list
// use; a video already in the field folder is not copied again.
bool TVideoCollectionLogic::CopyEntries() {
  QStringList sources = Entries;
  // The played video is copied even when it is not among the entries.
  if (!CurrentFile.isEmpty()) sources.append(CurrentFile);
  for (const QString& entry : sources) {
    const QString source = EntryFile(entry);
    const QString relative = Folder() + LastPathPart(entry);
    const QString target = FieldFile(LastPathPart(entry));
    // A source that is already its own target is skipped.
    if (!target.isEmpty() && QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) continue;
    // This preset text is what gets reported when the source or the target resolves to empty.
    QString error = QStringLiteral("Der Pfad \"%1\" führt aus seinem Ordner hinaus.").arg(relative);
    // The first failure shows a message and ends the save with false.
    if (source.isEmpty() || target.isEmpty() || !CopyFileWithProgress(source, target, CopyProgress, &error)) {
      prompts().message(MsgType::Error, QStringLiteral("Fehler beim Kopieren"),
                        QStringLiteral("Die Datei \"%1\" wurde nicht in das Projekt übernommen.\r%2").arg(source, error));
      return false;
    }
    // Each copied file is registered under its path relative to the field folder.
    RegisterRewritten(relative, false);
  }
  return true;
}

bool TVideoCollectionLogic::SaveGames() {
  // Without the question hook the clips are always copied; answering No skips copying, but the
  // lists are still written.
  if (!CopyClipsAsked || CopyClipsAsked()) {
    // Copies the clips of the whole catalogue, not only those of the chosen games.
    for (const QString& clip : GameClips(GamesFolder, Catalogue)) {
      QString error;
      const QString target = FieldFile(LastPathPart(clip));
      if (target.isEmpty() || !CopyFileWithProgress(clip, target, CopyProgress, &error)) {
        prompts().message(MsgType::Error, QStringLiteral("Fehler beim Kopieren"), error);
        return false;
      }
      RegisterRewritten(Folder() + LastPathPart(clip), false);
    }
  }
  // The background is copied whenever it has a target, whatever the answer to the question.
  if (QString backgroundCopy = FieldFile(background); !backgroundCopy.isEmpty())
    ShellCopy(GamesFolder + background, backgroundCopy);
  MeasureDurations();
  // Sync1 is the normalised total in seconds and Sync0 the screen's MultiInit: the values
  // RecordLoaded reads back.
  TGameList list{Entries, Durations, 0, NormalisedSeconds(Durations)};
  list.Sync0 = Surface.Document().Frames().ScreenDim().MultiInit;
  QString error;
  if (!WriteGameLists(XmlFolder, list, &error)) {
    prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"), error);
    return false;
  }
  return true;
}

bool TVideoCollectionLogic::SaveOwnFiles() {
  // A field without a path has no files to store.
  if (Path.isEmpty()) return true;
  return Special() ? SaveGames() : CopyEntries();
}

void TVideoCollectionLogic::DrawVisual(QImage& panel) {
  // The games kind shows its fixed background; the normal kind shows the played video's thumbnail.
  DrawThumbnail(FieldFile(Special() ? background : Record.FVideoFile), panel);
}

namespace {

// Clips one after another: a strip of frames with the play mark.
void drawSymbol(QPainter& p, const QRectF& in) {
  p.setBrush(Qt::NoBrush);
  // The frame is inset 3 at top and bottom, and two lines at one third and two thirds split it
  // into three cells.
  p.drawRect(in.adjusted(0, 3, 0, -3));
  for (int i = 1; i < 3; ++i)
    p.drawLine(QPointF(in.left() + i * in.width() / 3, in.top() + 3), QPointF(in.left() + i * in.width() / 3, in.bottom() - 3));
  DrawPlaySymbol(p, in.center(), 6, SymbolInk);
}

}  // namespace

TFieldType VideoCollectionType(TVCollectionKind kind) {
  const bool normal = kind == TVCollectionKind::vcNormal;
  const TQVMediaType type = normal ? TQVMediaType::qvmtVidColl : TQVMediaType::qvmtVidCollSe;
  TFieldType description;
  description.Prefix = QString::fromLatin1(TVideoCollectionLogic::Prefix);
  description.DefaultSize = QSize(640, 360);
  description.Form = TFieldRecordForm::PropertyFile;
  description.MainExtension = QStringLiteral(".prop");
  description.MakeLogic = [kind](TSurface& surface) -> std::unique_ptr<TFieldLogic> {
    return std::make_unique<TVideoCollectionLogic>(surface, kind);
  };
  // Both kinds get a thumbnail; size handling and the palette entry are added for the normal kind
  // only.
  description.GetThumb = [type](int idx, QImage& pic, TSurface& o) { return GetFieldThumbEx<TVideoCollectionObj>(type, idx, pic, o); };
  // The size of the catalogue's collections is fixed: they are neither measured nor resized.
  if (normal) {
    description.GetSize = [type](const QString& file, int& w, int& h) { return GetFieldSize<TVideoCollectionObj>(type, file, w, h); };
    description.SetSize = [type](int idx, const QSize& size, TSurface& o) { return SetFieldSizeEx(type, idx, size, o); };
    // The games kind is made by its own installer, never from the palette.
    description.Offer = {.Caption = QStringLiteral("Video- Collection"), .Symbol = drawSymbol};
  }
  return description;
}
