#pragma once

#include <optional>

#include "fields/common/ContainerDialog.h"
#include "fields/dialogs/FieldForm.h"
#include "fields/slideshow/SlideshowLogic.h"

class QCheckBox;
class QLabel;
class QTimer;
class QListWidget;
class QPushButton;
class TQVBackgroundSelect;
class TQVSizeSelect;
class TQVSlidePreview;
class TQVSlideTempo;
class TQVSlideTransition;

// The dialog of an image slideshow: the slides in playing order with their
// durations and transitions (each or all alike), the field's size, fit and
// background, a preview of the selected slide and of the stacked layout.
class TSlideshowForm : public TFieldFormOf<TSlideshowLogic> {
  Q_OBJECT
 public:
  explicit TSlideshowForm(TSurface& surface, TSlideShowKind kind = TSlideShowKind::skNormal, QWidget* parent = nullptr);

  QListWidget* lbSlides;
  QPushButton* btnAdd;
  QPushButton* btnRemove;
  QPushButton* btnUp;
  QPushButton* btnDown;
  QPushButton* btnEdit;
  QCheckBox* cbSizeFit;
  QCheckBox* cbFillMode;
  TQVSizeSelect* SizeSelect;
  TQVBackgroundSelect* BackgroundSelect;
  TQVSlideTempo* SlideTempo;
  TQVSlideTransition* SlideTransition;
  TQVSlidePreview* SinglePreview;
  TQVSlidePreview* BatchPreview;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QWidget* BuildSettings();
  QWidget* BuildList();
  void ConnectControls();
  void RefreshList(int selected);
  void SlideSelected();
  void AddClick();
  void AddObjectClick();
  void EditClick();
  void ShowListMenu(const QPoint& at);
  void DuplicateClick();
  void ExportClick();
  void ImportClick();
  bool Objects() const { return FField.Kind == TSlideShowKind::skCompo; }
  // Redraws an object slide's cached picture, which the previews show.
  void RefreshObjectThumb(int index);
  // An object slideshow's combination fields take its size a second after
  // the last change of the size selector.
  void ResizeObjects();
  void RemoveClick();
  void MoveSelected(int step);
  // A slide dragged in the list onto another one takes its place; dropped
  // beside every slide it stays and the program beeps.
  bool DragInList(QEvent* event);
  // Draws the layout preview; `animated` stacks the slides one by one.
  void ShowLayout(bool animated);
  void ApplySizeFit();
  void TempoForAllClick();
  void TransitionForAllClick();
  void TransitionChosen();
  int Selected() const;

  // An object slideshow's combination fields when the dialog opened: any
  // other goes again unless the dialog ends with "Übernehmen".
  std::optional<QStringList> FFoldersAtOpening;
  QStringList FPreviewSlides;
  int FDragRow = -1;
  QPoint FDragStart;
  bool FDragging = false;
  QLabel* lblHeader;
  QTimer* FResizeObjects;
};

// The dialog of a slideshow of combination fields.
class TObjectSlideshowForm : public TSlideshowForm {
 public:
  explicit TObjectSlideshowForm(TSurface& surface) : TSlideshowForm(surface, TSlideShowKind::skCompo) {}
};
