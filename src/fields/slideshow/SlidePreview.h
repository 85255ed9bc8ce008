#pragma once

#include <QGroupBox>
#include <QImage>

#include "common/ColorCodes.h"
#include "fields/common/MediaFieldBase.h"
#include "fields/slideshow/SlideshowKind.h"

class QTimer;
class TPreviewImage;

enum class TSlidePreviewMode { spSingle, spBatch };

// A small preview of a slideshow's slides: one slide ("Vorschau") or all of
// them stacked at their place in the field ("Layout"), the stack drawn from
// the last slide to the first, each step a little faster than the one before.
// The slide list belongs to the owner; the preview only reads it.
class TQVSlidePreview : public QGroupBox {
  Q_OBJECT
 public:
  static constexpr int Area = 169;

  TQVSlidePreview(TSlidePreviewMode mode, QWidget* parent = nullptr);

  TSlidePreviewMode Mode() const { return FMode; }
  void SetKind(TSlideShowKind kind) { FKind = kind; }
  QSize Size() const { return FSize; }
  // The slideshow field's size; fits the panel to its shape.
  void SetSize(const QSize& size);
  // The slides, relative to the project's `mediaDir` or full paths.
  void SetImages(const QStringList* images, const QString& mediaDir) {
    FImages = images;
    FMediaDir = mediaDir;
  }
  // Draws slide `index` (-1: none).
  void SetImageIdx(int index);
  void SetBgType(TMediaFieldBg type) { FBgType = type; }
  void SetBgColor(const QColor& color) { FBgColor = color; }
  void SetBgFile(const QString& file) { FBgFile = file; }
  void SetFillMode(int mode) { FFillMode = mode; }
  void SetAnimation(bool animation) { FAnimation = animation; }
  double ThumbZoom() const { return FThumbZoom; }
  double TimerInterval() const { return FTimerInterval; }
  const QImage& Picture() const { return FImage; }

  // Redraws the stack of all slides.
  void Execute();

  QWidget* pnGround;
  QWidget* pnImage;
  QTimer* Timer;

 private:
  bool OwnerVisible() const;
  QString SlidePath(int index) const;
  void DrawSlide(int index);
  void AnimationStep();
  void ShowPicture();

  TSlidePreviewMode FMode;
  TSlideShowKind FKind = TSlideShowKind::skNormal;
  QSize FSize{Area, Area};
  const QStringList* FImages = nullptr;
  QString FMediaDir;
  TMediaFieldBg FBgType = TMediaFieldBg::tbTransparent;
  QColor FBgColor;
  QColor FPanelColor;
  QString FBgFile;
  int FFillMode = 0;
  bool FAnimation = true;
  double FThumbZoom = 1.0;
  double FTimerInterval = 0;
  int FCounter = 0;
  QImage FImage;
  TPreviewImage* FView;
};
