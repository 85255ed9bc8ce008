/*
 * Draws the slideshow previews into one offscreen image, shown by a child widget. In single mode
 * SetImageIdx clears the image to the panel colour and draws one slide fitted to the panel. In
 * batch mode Execute paints the background and then stacks every slide at the shared zoom, from
 * last to first, either at once or one per timer tick. SetSize sets the panel's shape and that
 * zoom, so it has to run before batch drawing.
 */
#include "fields/slideshow/SlidePreview.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "fields/slideshow/SlideThumb.h"

// The picture of the preview; in the layout preview a click redraws the stack.
class TPreviewImage : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void()> OnClick;
  // Points at the owner's image, which is painted as is, unscaled, at the top-left.
  const QImage* Image = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!Image) return;
    QPainter painter(this);
    painter.drawImage(0, 0, *Image);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (OnClick && event->button() == Qt::LeftButton) OnClick();
  }
};

namespace {

constexpr int areaLeft = 12;
constexpr int areaTop = 20;
constexpr double animationStart = 400;
constexpr double animationSpeedUp = 0.93;
constexpr int shortestStep = 10;

}  // namespace

TQVSlidePreview::TQVSlidePreview(TSlidePreviewMode mode, QWidget* parent) : QGroupBox(parent), FMode(mode) {
  // Leaves room for the 169-square area plus its margins: 12+169+12 = 193 wide and 20+169+12 = 201
  // high.
  setFixedSize(193, 201);
  pnGround = new QWidget(this);
  pnGround->setGeometry(areaLeft, areaTop, Area, Area);
  pnGround->setAutoFillBackground(true);
  FBgColor = pnGround->palette().color(QPalette::Window);
  const bool batch = mode == TSlidePreviewMode::spBatch;
  setTitle(batch ? QStringLiteral("Layout") : QStringLiteral("Vorschau"));
  FPanelColor = batch ? QColor(0xC0, 0xC0, 0xC0) : QColor(0xDD, 0xDD, 0xDD);
  QPalette palette = pnGround->palette();
  palette.setColor(QPalette::Window, FPanelColor);
  pnGround->setPalette(palette);
  FView = new TPreviewImage(pnGround);
  FView->setGeometry(0, 0, Area, Area);
  FView->Image = &FImage;
  pnImage = FView;
  Timer = new QTimer(this);
  Timer->setInterval(150);
  Timer->setSingleShot(true);
  connect(Timer, &QTimer::timeout, this, &TQVSlidePreview::AnimationStep);
  FImage = QImage(Area, Area, QImage::Format_ARGB32_Premultiplied);
  FImage.fill(Qt::transparent);
  // Single mode stops here. Batch mode also draws a hint and redraws the stack on click.
  if (!batch) return;
  QPainter painter(&FImage);
  painter.drawText(FImage.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Klicken oder <Ctrl>+L um die Slide-Stapelung sichtbar zu mmachen."));
  FView->OnClick = [this] { Execute(); };
}

bool TQVSlidePreview::OwnerVisible() const { return window()->isVisible(); }

void TQVSlidePreview::SetSize(const QSize& size) {
  // Ignored while the window is hidden or for an empty size, so FSize and the zoom keep their last
  // values.
  if (!OwnerVisible() || size.isEmpty()) return;
  FSize = size;
  const double aspect = double(size.width()) / size.height();
  QSize panel;
  // Portrait and square fields fill the height, landscape ones the width. For example, 800x600 has
  // an aspect of 1.333, gives a 169x127 panel (169/1.333 = 126.75) and a zoom of 169/800 = 0.211.
  if (aspect <= 1) {
    panel = QSize(RoundHalfEven(aspect * Area), Area);
    FThumbZoom = double(Area) / size.height();
  } else {
    panel = QSize(Area, RoundHalfEven(Area / aspect));
    FThumbZoom = double(Area) / size.width();
  }
  // Centres the panel in the area: a 169x127 panel sits at x 12, y 20+21 = 41.
  pnGround->setGeometry(RoundHalfEven((Area - panel.width()) / 2.0) + areaLeft,
                        RoundHalfEven((Area - panel.height()) / 2.0) + areaTop, panel.width(), panel.height());
  pnImage->setGeometry(0, 0, panel.width(), panel.height());
}

// Slides are given relative to the media folder (read from the slideshow's
// record) or as full paths the user chose in this session.
QString TQVSlidePreview::SlidePath(int index) const {
  QString path = SlashPath(FImages->value(index));
  if (QDir::isRelativePath(path)) path = PathInside(FMediaDir, path);
  // For the skCompo kind the slide shows as the thumb.bmp in the folder beside the slide file.
  if (path.isEmpty() || FKind != TSlideShowKind::skCompo) return path;
  return QFileInfo(path).path() + QStringLiteral("/thumb.bmp");
}

void TQVSlidePreview::SetImageIdx(int index) {
  // Does nothing before SetImages has been called or while the window is hidden.
  if (!FImages || !OwnerVisible()) return;
  // Only single mode starts from a cleared image. Batch mode draws onto the current stack.
  if (FMode == TSlidePreviewMode::spSingle) {
    FImage = QImage(pnGround->size(), QImage::Format_ARGB32_Premultiplied);
    FImage.fill(FPanelColor);
  }
  if (index != -1) DrawSlide(index);
  ShowPicture();
}

void TQVSlidePreview::DrawSlide(int index) {
  const QString path = SlidePath(index);
  if (path.isEmpty()) return;
  // Batch mode uses the field zoom, the chosen fill mode and a focus frame. Single mode fits the
  // slide to the panel (fill mode 1, so the zoom of 1 is not used), with no frame.
  if (FMode == TSlidePreviewMode::spBatch)
    DrawSlideThumb(path, FImage, FThumbZoom, FFillMode, true);
  else
    DrawSlideThumb(path, FImage, 1, 1, false);
}

void TQVSlidePreview::ShowPicture() {
  pnImage->resize(FImage.size());
  pnImage->update();
}

void TQVSlidePreview::Execute() {
  if (!OwnerVisible()) return;
  Timer->stop();
  // Sized to the current panel, which is why SetSize has to come first.
  FImage = QImage(pnGround->size(), QImage::Format_ARGB32_Premultiplied);
  FImage.fill(Qt::transparent);
  switch (FBgType) {
    case TMediaFieldBg::tbTransparent:
      PaintBackground(FImage, true, 0);
      break;
    case TMediaFieldBg::tbColor:
      FImage.fill(FBgColor);
      break;
    case TMediaFieldBg::tbPicture:
      // A background picture that cannot be read leaves the transparent fill.
      if (QImage picture(FBgFile); !picture.isNull())
        FImage = picture.scaled(FImage.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      break;
  }
  ShowPicture();
  if (!FImages || FImages->isEmpty()) return;
  if (FAnimation) {
    FTimerInterval = animationStart;
    // FCounter starts at the slide count. Each tick decrements it before drawing, so the last
    // slide is drawn first.
    FCounter = int(FImages->size());
    Timer->setInterval(int(animationStart));
    Timer->start();
    return;
  }
  // Drawn from last to first so that slide 0 ends up on top.
  for (int k = int(FImages->size()) - 1; k >= 0; --k) DrawSlide(k);
  ShowPicture();
}

void TQVSlidePreview::AnimationStep() {
  // Each tick shortens the next wait by 7%: 400 ms, then 372, then 346 after rounding, but never
  // below 10 ms.
  FTimerInterval *= animationSpeedUp;
  Timer->setInterval(std::max(RoundHalfEven(FTimerInterval), shortestStep));
  // Once the counter goes below zero the timer is not restarted, and the run ends after every
  // slide has been drawn.
  if (--FCounter < 0) return;
  DrawSlide(FCounter);
  ShowPicture();
  Timer->start();
}
