#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/youtube/YouTubeLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQVSizeSelect;
class TQVVolumeCtrl;

// The dialog of a YouTube clip: the address, fixed or exchanged by e-mail,
// size, volume and YouTube's preview picture of the clip.
class TYTForm : public TFieldFormOf<TYouTubeLogic> {
  Q_OBJECT
 public:
  explicit TYTForm(TSurface& surface, QWidget* parent = nullptr);

  // Fetches the preview picture of the accepted link and shows it; tells
  // the user when it fails and `ErrMsg` is set.
  bool GetYtImage(bool ErrMsg);

  QComboBox* cbYtFieldType;
  QLineEdit* edURL;
  QPushButton* btnSaveLink;
  TQVSizeSelect* SizeSelect;
  TQVVolumeCtrl* VolumeCtrl;
  QLabel* imgPreview;
  QPushButton* btnCheck;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override {}
  bool AcceptInput() override;

 private:
  void ShowPicture(const QImage& picture);
  void btnCheckClick();
  void btnStdClick();
  void btnSaveLinkClick();
};
