#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <optional>
#include <type_traits>

#include "common/JsonHelper.h"
#include "fields/common/FieldType.h"
#include "fields/common/InnerLists.h"
#include "fields/common/MailUpdateKeys.h"
#include "fields/common/MediaFieldBase.h"
#include "model/DefListObjects.h"
#include "model/Surface.h"

struct TBackgroundChoice;
struct TFontChoice;

// The editor cycle that every field type shares: a new field or the field
// of a frame, loading its record, saving its file with the font, background
// and mail-update files, the medium, the frame, the playlist, the event and
// the file list, resizing and drawing the thumbnail. A dialog copies its
// controls into a logic and calls Save; thumbnails and resizing from the
// canvas run the same logic without a dialog. A type supplies its record,
// its file and what is its own through the hooks below.
class TFieldLogic {
 public:
  // `surface`: where the field's frame is, or goes.
  TFieldLogic(TQVMediaType type, TSurface& surface);
  virtual ~TFieldLogic() = default;

  // A new field: a fresh id and the path of its main file.
  void StartNew();
  // The field of a frame: edit mode, its medium and its main file.
  bool StartEdit(int frameIdx);

  // Fills the record from its file (edit mode) or with the type's defaults;
  // with `standard` the content stays and the rest returns to its defaults.
  // False when a stored record could not be read.
  bool LoadField(bool standard);
  // What the dialog tells when the stored record could not be read and it
  // goes on with a fresh one; empty: nothing.
  virtual QString UnreadableRecordText() const { return QString(); }

  // The dialog's choices changed: the mail-update variant, the medium's
  // files and the used colours follow them.
  void ApplyChoices();

  // The save sequence of the OK button, after the dialog's checks. Mail-
  // update files are written or removed only when `byButton`.
  bool Save(bool byButton);

  QImage DrawThumb(const QSize& frameSize);
  // A size given on the canvas, saved without the dialog.
  virtual bool ApplySize(const QSize& size);

  const TFieldType& Type() const { return *FType; }
  QString Folder() const { return FFolder; }  // relative, with '/' (empty: media folder)
  QString FolderRef() const;                  // the same with '\' as the lists store it
  // The project's media folder, and a file of the field's folder there
  // (empty unless `name` is a plain name).
  QString MediaDir() const;
  QString FieldFile(const QString& name) const;
  // The frame's size in display pixels, the shape its picture must have;
  // empty for a field without its frame yet.
  QSize ShownSize() const;
  // Whether the canvas picture shows the background behind what the field
  // draws; one that does not is opaque, on black.
  virtual bool PictureOnBackground() const { return true; }
  // Where the record is kept: the page, or the property file.
  QString RecordFile() const;
  // When the record was last written (-1: not there), from the look at
  // the main file in edit mode where the record is that file.
  qint64 RecordStamp() const;

  QString FileId;
  TSurface& Surface;
  QString Path;
  qint64 PathStamp = -1;
  int FrameIdx = -1;
  bool FRetrieve = false;
  bool Visible = false;
  TPlayListMedium Medium;
  QSize Size;

 protected:
  // The record.
  virtual TMediaFieldBase& BaseRecord() = 0;
  virtual void ResetRecord() = 0;
  virtual bool ReadRecord(const QString& file) = 0;
  virtual bool WriteRecordFile(const QString& file, QString* error) = 0;
  // The record was loaded or reset: set the dialog's state from it.
  virtual void RecordLoaded(bool standard) = 0;
  virtual void CopyControlsToRecord() = 0;

  // What the medium names: the played file in the folder, and the
  // further files of the field as the medium's "appended" value.
  virtual QString PlayedFile() const;
  virtual QString PlayedMimeType() const;
  virtual QString AppendedFiles() = 0;
  // The medium's "context" value: the mail-update text file, if any.
  virtual QString ContextFiles();
  // Where a new frame of the type goes; none: the insertion point.
  virtual std::optional<QPoint> NewFrameTopLeft() const { return std::nullopt; }
  // The type's own picture on the thumbnail's background, a panel of the
  // field's size.
  virtual void DrawVisual(QImage& panel) = 0;
  virtual QSize PanelSize() { return QSize(BaseRecord().FWidth, BaseRecord().FHeight); }

  // What the type has of the shared parts; none by default.
  virtual TBackgroundChoice* FieldBackground() { return nullptr; }
  virtual const TFontChoice* FieldFont() const { return nullptr; }
  virtual QString* FontFileKey() { return nullptr; }
  // The record's mail-update flag and file names, when it has them; the
  // flag decides how the field's files are registered.
  virtual TMailUpdateKeys* MailKeys() { return nullptr; }
  // For types whose dialog switches between the fixed and the mail-update
  // variant: the variant chosen now. Only these write and remove the
  // mail-update text and script.
  virtual std::optional<bool> ChosenMailVariant() const { return std::nullopt; }
  // The content that the mail-update text file holds.
  virtual QString MailText() const { return QString(); }
  // The dialog's content went into the record (before the variant's files
  // are named).
  virtual void ContentChosen() {}
  // The type's own files beside the record (a copied media file, a
  // generated picture), written before the record; false, after telling
  // the user, keeps the field as it was. And what of them lies on disk
  // when loading.
  virtual bool SaveOwnFiles() { return true; }
  // The record's names of such files: each must be a plain name in the
  // field folder, or it is dropped when the record is read.
  virtual QList<QString*> OwnFileNames() { return {}; }
  virtual void RememberOwnOldFiles() {}
  // The colours the dialog uses now besides its background's (which every
  // type with a background colour hands over): a font's.
  virtual QList<int> UsedColors() const { return {}; }

  // What a sized type stores first: the size the dialog chose, at least 10
  // pixels each way, and the field's id.
  void StoreSizeAndId();
  // The volume the dialog chose (none while muted), into the record and
  // the medium.
  template <class R>
  void StoreVolume(R& record, int volume, bool mute) {
    record.FVolume = mute ? 0 : volume;
    record.FMute = mute ? 1 : 0;
    Medium.FVolume = record.FVolume;
    Medium.FMute = record.FMute;
  }
  // Switches the mail-update keys of the record to the variant.
  void SetMailVariant(bool mailUpdate);
  // The text of the field's mail-update file in CR LF lines without the
  // last line break; none when it cannot be read.
  std::optional<QString> StoredMailText();
  // For the types whose mail-update file holds a web address: its first
  // line, or the note that the file is missing.
  QString StoredMailLink();
  // The "appended" value of the text-like types: font file, background
  // picture and PHP script, each with its separator.
  QString TextLikeAppended();
  void UpdateMediumFiles();
  // Whether the field's files are exchanged by e-mail.
  virtual bool MailUpdate();
  // The project's reload interval in seconds.
  int ReloadInterval() const;
  // The project's file list learns that a file of the field was written,
  // or is deleted with it.
  void RegisterRewritten(const QString& relativeFile, bool mailUpdate);
  void RemoveFromMedia(const QString& relativeFile, bool mailUpdate);

 private:
  void RefuseForeignNames();
  void RememberOldFiles();
  // After a new screen format the record's size gives way to the frame's.
  void TakeFrameSize();
  void SaveFontFile();
  void SaveBackgroundPicture();
  void SaveMailFiles();
  bool StoreInLists();
  bool StoreEdited();
  void StoreNew();
  void RegisterMedium();

  TQVMediaType FMediaType;
  const TFieldType* FType;
  QString FFolder;
  QString FOldFontFile;
  QString FOldBgImage;
  QString FOldTextFile;
  QString FOldPhpFile;
};

// The logic of a type whose record is `R`, written by the generator `G`
// (constructed from the record, with SaveToFile).
template <class R, class G>
class TFieldLogicOf : public TFieldLogic {
 public:
  using TFieldLogic::TFieldLogic;
  R Record;

 protected:
  TMediaFieldBase& BaseRecord() override { return Record; }
  void ResetRecord() override { Record = R(); }
  bool ReadRecord(const QString& file) override {
    R stored;
    if (!TMyJSON::TryLoadObject(file, stored, jskPage, QString::fromLatin1(R::TypeName))) return false;
    Record = std::move(stored);
    return true;
  }
  // A container's page is made with the lists of its objects, which play
  // at the project's reload interval.
  bool WriteRecordFile(const QString& file, QString* error) override {
    if constexpr (std::is_constructible_v<G, const R&, TContainerPageContext>)
      return G(Record, TContainerPageContext{ReloadInterval(), MediaDir()}).SaveToFile(file, error);
    else
      return G(Record).SaveToFile(file, error);
  }
};
