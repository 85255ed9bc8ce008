#pragma once

#include "fields/common/BackgroundChoice.h"
#include "fields/common/FieldLogic.h"
#include "fields/common/PropertyFile.h"
#include "fields/vidcoll/GameLists.h"
#include "fields/vidcoll/VideoCollectionObject.h"

#include <functional>

// What is a video collection's own: its videos in play order (any videos,
// or games of the shared catalogue), their durations, the played video,
// background, volume and, for games, the terminals' play lists.
class TVideoCollectionLogic : public TFieldLogicOf<TVideoCollectionObj, TPropertyFile<TVideoCollectionObj>> {
 public:
  static constexpr const char* Prefix = "vic";
  static constexpr const char* GameMarker = "$$$";

  TVideoCollectionLogic(TSurface& surface, TVCollectionKind kind);

  bool Special() const { return Kind == TVCollectionKind::vcSpecial; }
  // A list entry as a file: the user's choice, or an entry of the field
  // ("vic<id>\name") in the media folder; a game's first clip.
  QString EntryFile(const QString& entry) const;
  // The durations of the entries; failures count 0 and are told through `failed`.
  void MeasureDurations(const std::function<void(const QString&)>& failed = {});
  // "Gesamtlaufzeit: ..." for the dialog.
  QString DurationText() const;
  // Adds chosen videos; the first of an empty list becomes the played one.
  void AddVideos(const QStringList& files);
  void MoveEntry(int index, int step);
  // Moves an entry to another place, as dragging it in the list does.
  void MoveEntryTo(int from, int to);
  // Writes the durations of every game's four clips to the log file, with
  // "X" where they differ; `progress` gets the share done in per cent.
  void VerifyGameClips(const std::function<void(int)>& progress = {});
  void RemoveEntry(int index);

  TVCollectionKind Kind;
  QStringList Entries;
  QList<qint64> Durations;
  QString CurrentFile;  // the played video as a file; the marker for games
  int Volume = 100;
  bool Mute = false;
  TBackgroundChoice Background;
  QString GamesFolder;
  QString XmlFolder;
  QStringList Catalogue;
  // Asked before the catalogue's clips are copied (they are large).
  std::function<bool()> CopyClipsAsked;
  // Told (bytes done, bytes in all) while a video is copied in; false
  // cancels the copy and with it the save.
  std::function<bool(qint64 done, qint64 total)> CopyProgress;

  // The canvas shows the collection's still alone and opaque.
  bool PictureOnBackground() const override { return false; }

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  QString PlayedFile() const override { return Record.FVideoFile; }
  QString PlayedMimeType() const override;
  QString AppendedFiles() override { return FolderRef() + Record.FPropFile; }
  QString ContextFiles() override { return Record.FVideos.join(QLatin1Char(';')); }
  TBackgroundChoice* FieldBackground() override { return Special() ? nullptr : &Background; }
  void DrawVisual(QImage& panel) override;
  bool SaveOwnFiles() override;
  bool MailUpdate() override { return Record.FMailUpdate == 1; }
  QList<QString*> OwnFileNames() override { return {&Record.FPropFile, &Record.FVideoFile}; }

 private:
  bool CopyEntries();
  bool SaveGames();
};

TFieldType VideoCollectionType(TVCollectionKind kind);
