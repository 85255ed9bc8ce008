#pragma once

#include "fields/common/FieldForm.h"
#include "fields/slideshow/SlideshowLogic.h"

class QCheckBox;
class QLabel;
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
class TSlideshowForm : public TFieldForm {
  Q_OBJECT
 public:
  explicit TSlideshowForm(TOrigin origin, QWidget* parent = nullptr);

  TSlideshowLogic& Field() { return FField; }

  QListWidget* lbSlides;
  QPushButton* btnAdd;
  QPushButton* btnRemove;
  QPushButton* btnUp;
  QPushButton* btnDown;
  QCheckBox* cbSizeFit;
  QCheckBox* cbFillMode;
  TQVSizeSelect* SizeSelect;
  TQVBackgroundSelect* BackgroundSelect;
  TQVSlideTempo* SlideTempo;
  TQVSlideTransition* SlideTransition;
  TQVSlidePreview* SinglePreview;
  TQVSlidePreview* BatchPreview;
  QPushButton* btnStd;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 protected:
  TFieldLogic& Logic() override { return FField; }
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildSettings();
  QWidget* BuildList();
  void ConnectControls();
  void RefreshList(int selected);
  void SlideSelected();
  void AddClick();
  void RemoveClick();
  void MoveSelected(int step);
  void ApplySizeFit();
  void TempoForAllClick();
  void TransitionForAllClick();
  void TransitionChosen();
  int Selected() const;

  TSlideshowLogic FField;
  QStringList FPreviewSlides;
};
