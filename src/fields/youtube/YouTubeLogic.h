#pragma once

#include "fields/common/FieldLogic.h"
#include "fields/youtube/YouTubeHtml.h"
#include "fields/youtube/YouTubeLink.h"

enum TYtFieldType { ytNormal = 0, ytMailUpdate = 1 };

// What is a YouTube clip's own in the shared editor cycle: the link and its
// video id, the preview picture, volume and mute.
class TYouTubeLogic : public TFieldLogicOf<TYoutubeFieldObj, TYoutubeField> {
 public:
  static constexpr const char* Prefix = "yt";

  explicit TYouTubeLogic(TSurface& surface);

  // The fixed or the mail-update variant; the link starts from the edit.
  void ChangeYtFieldType() { ApplyChoices(); }
  // An accepted link becomes the field's: its embed address, id and picture.
  void TakeLink(const TYtLink& link);
  // Downloads the preview picture of the current link; kept for saving.
  bool FetchPreview(QString* error = nullptr);

  TYtFieldType YtType = ytNormal;
  QString CurrentLink;      // as typed, or the embed address once accepted
  QString PictureAddress;   // of the accepted link's preview picture
  QByteArray PreviewJpeg;   // fetched for this link, not saved yet
  int Volume = 100;
  bool Mute = false;

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override;
  QString ContextFiles() override;
  void DrawVisual(QImage& panel) override;
  TMailUpdateKeys* MailKeys() override { return &Record; }
  std::optional<bool> ChosenMailVariant() const override { return YtType == ytMailUpdate; }
  void ContentChosen() override { Record.FLink = CurrentLink; }
  QString MailText() const override { return CurrentLink; }
  bool SaveOwnFiles() override;
  QList<QString*> OwnFileNames() override { return {&Record.FImageFile}; }
};

TFieldType YouTubeFieldType();
