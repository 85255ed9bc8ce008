#pragma once

#include "fields/dialogs/FieldForm.h"
#include "fields/vidcoll/VideoCollectionLogic.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class TMediaPreview;
class TQVBackgroundSelect;
class TQVSizeSelect;
class TQVVolumeCtrl;

// The dialog of a video collection: the videos (or the catalogue's games)
// in play order with their running time, a preview, size, background and
// volume.
class TVideoCollectionForm : public TFieldFormOf<TVideoCollectionLogic> {
  Q_OBJECT
 public:
  TVideoCollectionForm(TSurface& surface, TVCollectionKind kind, QWidget* parent = nullptr);

  TQVSizeSelect* SizeSelect;
  TQVBackgroundSelect* BackgroundSelect;
  QLabel* imgBackground;
  TQVVolumeCtrl* VolumeCtrl;
  QListWidget* lbVideosBox;
  QListWidget* clbGames;  // the catalogue to choose games from
  QPushButton* btnAdd;
  QPushButton* btnDel;
  QPushButton* btnUp;
  QPushButton* btnDown;
  QPushButton* btnAccept;
  QPushButton* btnReject;
  QLabel* lblDuration;
  QProgressBar* pbCopy;
  TMediaPreview* Preview;
  QToolButton* btnSeHint;
  QLabel* lbHeader;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildList();
  void ShowEntries();
  void btnAddClick();
  void ShowGameChoice(bool show);
  void btnAcceptClick();
  void btnSeHintClick();
  void ShowListMenu(const QPoint& at);
  void VerifyClips();
};

// The dialog entry points of the two kinds.
bool NewVideoCollectionDlgEx(TSurface& ASurface, TVCollectionKind AKind);
