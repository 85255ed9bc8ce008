/*
 * Lets the user pick the screen format of the open project's document and draws it. The
 * constructor builds two radio groups whose button ids are preset and rotation indices. A click
 * runs rgPixelFormatClick, which derives a new TDisplay through ScreenFormats, stores it with
 * SetScreenDim, sets the buttons back from the document with SelectFromDisplay and emits
 * FormatChanged. Refresh does only the reading half, so the buttons and the TMonitorView drawing
 * follow the document whenever the page is shown.
 */
#include "shell/ScreenFormatPage.h"

#include "common/Rounding.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/ScreenFormats.h"
#include "platform/UserPrompts.h"
#include "projects/OpenProject.h"
#include "model/UndoHistory.h"
#include "shell/SplashPictures.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

// The monitor of the display format: the screen, its cells and its foot.
class TMonitorView : public QWidget {
 public:
  using QWidget::QWidget;
  // Copied in by SelectFromDisplay before each repaint; paintEvent reads only this copy, never the
  // document.
  TDisplay display;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The drawing fits a centred square of 95% of the widget height. The longer display side fills
    // the square, and the shorter side is scaled and centred. Example: s = 380 and 1920 x 1080
    // give a screen 380 wide and 380*1080/1920 = 213 high, 83 px below the square's top. The
    // max(1, ...) keeps a zero side from dividing by zero.
    const int s = RoundHalfEven(height() * 0.95);
    const QRect square((width() - s) / 2, (height() - s) / 2, s, s);
    QRect screen = square;
    if (display.Height < display.Width) {
      screen.setHeight(s * display.Height / std::max(1, display.Width));
      screen.moveTop(square.top() + (s - screen.height()) / 2);
    } else {
      screen.setWidth(s * display.Width / std::max(1, display.Height));
      screen.moveLeft(square.left() + (s - screen.width()) / 2);
    }
    // Inset 10 px on each side so the foot, drawn 3 to 10 px outside the screen, stays inside the
    // square.
    screen = screen.adjusted(10, 10, -10, -10);
    p.fillRect(screen, QColor(0x77, 0xBB, 0xFF));
    p.setPen(QPen(QColor(0, 0, 0x80), 1));
    p.drawRect(screen);
    p.setPen(QPen(QColor(0, 0, 0x80), 1, Qt::DotLine));
    // Dotted lines divide the screen into MultiHor x MultiVer cells; a count of 1 or less draws no
    // line.
    for (int c = 1; c < display.MultiHor; ++c) {
      const int x = screen.left() + screen.width() * c / display.MultiHor;
      p.drawLine(x, screen.top(), x, screen.bottom());
    }
    for (int r = 1; r < display.MultiVer; ++r) {
      const int y = screen.top() + screen.height() * r / display.MultiVer;
      p.drawLine(screen.left(), y, screen.right(), y);
    }
    QRect foot;
    // The foot is a 7 px dark bar on the side the rotation turns the bottom edge to: below for
    // rt00, left for rt90, above for rt180 and right for rt270.
    switch (display.Rotation) {
      case TRotation::rt00: foot = QRect(screen.left(), screen.bottom() + 3, screen.width(), 7); break;
      case TRotation::rt90: foot = QRect(screen.left() - 10, screen.top(), 7, screen.height()); break;
      case TRotation::rt180: foot = QRect(screen.left(), screen.top() - 10, screen.width(), 7); break;
      case TRotation::rt270: foot = QRect(screen.right() + 3, screen.top(), 7, screen.height()); break;
    }
    p.fillRect(foot, QColor(0x44, 0x4A, 0x55));
    // The banner keeps its 190:40 proportion and is at most 190 px wide; on a smaller screen it is
    // 20 px narrower than the screen.
    const int logoWidth = std::min(190, screen.width() - 20);
    const QPixmap logo = BannerPicture(QSize(logoWidth, logoWidth * 40 / 190));
    p.drawPixmap(screen.left() + (screen.width() - logo.width()) / 2, screen.top() + (screen.height() - logo.height()) / 2, logo);
  }
};

TScreenFormatPage::TScreenFormatPage(TOpenProject& project, QWidget* parent) : QWidget(parent), FProject(project) {
  gbFormat = new QGroupBox(QStringLiteral("Bildschirm"), this);
  gbFormat->setGeometry(25, 20, 775, 420);
  auto* pixelBox = new QGroupBox(QStringLiteral("Pixelformat"), gbFormat);
  pixelBox->setGeometry(15, 25, 185, 190);
  auto* pixelLayout = new QVBoxLayout(pixelBox);
  rgPixelFormat = new QButtonGroup(this);
  // Button ids are the preset indices 0 to ScreenFormats::Custom inclusive, so the custom entry is
  // the last button and checkedId() can be compared with Custom directly.
  for (int i = 0; i <= ScreenFormats::Custom; ++i) {
    auto* button = new QRadioButton(ScreenFormats::Caption(i));
    rgPixelFormat->addButton(button, i);
    pixelLayout->addWidget(button);
  }
  auto* rotationBox = new QGroupBox(QStringLiteral("Bilddrehung"), gbFormat);
  rotationBox->setGeometry(15, 230, 185, 140);
  auto* rotationLayout = new QVBoxLayout(rotationBox);
  rgRotation = new QButtonGroup(this);
  const QStringList rotations = ScreenFormats::RotationCaptions();
  // Ids follow the caption list's order. SelectFromDisplay checks the button
  // int(display.Rotation), so that list must be in TRotation's order.
  for (int i = 0; i < rotations.size(); ++i) {
    auto* button = new QRadioButton(rotations[i]);
    rgRotation->addButton(button, i);
    rotationLayout->addWidget(button);
  }
  gbScreen = new QGroupBox(QString(), gbFormat);
  gbScreen->setGeometry(215, 25, 775 - 185 - 65, 420 - 60);
  imgScreen = new TMonitorView(gbScreen);
  imgScreen->setGeometry(gbScreen->rect().adjusted(5, 5, -5, -5));
  // The clicked id itself is dropped: tag 0 means the format group and tag 1 the rotation group,
  // and the handler reads checkedId() from the groups.
  connect(rgPixelFormat, &QButtonGroup::idClicked, this, [this] { rgPixelFormatClick(0); });
  connect(rgRotation, &QButtonGroup::idClicked, this, [this] { rgPixelFormatClick(1); });
}

// Sets both groups and the drawing from the document's stored format; without a document nothing
// changes. skip_flag is raised while the buttons are checked, and rgPixelFormatClick drops and
// lowers any call that finds it raised.
void TScreenFormatPage::SelectFromDisplay() {
  const TProjectDoc* doc = FProject.Document();
  if (!doc) return;
  const TDisplay display = doc->Frames().ScreenDim();
  skip_flag = true;
  // PresetIndexFor picks the button for the stored size, which may be the custom entry.
  rgPixelFormat->button(ScreenFormats::PresetIndexFor(display))->setChecked(true);
  rgRotation->button(int(display.Rotation))->setChecked(true);
  skip_flag = false;
  imgScreen->display = display;
  imgScreen->update();
}

void TScreenFormatPage::Refresh() { SelectFromDisplay(); }

// Asks until the answer is a whole number in 1..TFrameListMan::MaxPixels, or gives nullopt when
// the user cancels. After a bad answer the next prompt is prefilled with the error text instead of
// the input. For example, " 800 " passes after trimming, while "0" is asked again.
std::optional<int> TScreenFormatPage::AskPixels(const QString& direction) {
  QString text;
  for (;;) {
    const auto answer = prompts().inputString(QStringLiteral("Benutzerdefinierte Bildschirmauflösung"),
                                              QStringLiteral("Geben Sie die Anzahl der ") + direction +
                                                  QStringLiteral(" Pixel an:"),
                                              text);
    if (!answer) return std::nullopt;
    // A monitor has at least one pixel and at most as many as the lists allow;
    // anything else is asked for again, never cut to fit.
    bool ok = false;
    const int value = answer->trimmed().toInt(&ok);
    if (ok && value >= 1 && value <= TFrameListMan::MaxPixels) return value;
    text = QStringLiteral("ungültige Zahlenangabe!");
  }
}

void TScreenFormatPage::rgPixelFormatClick(int tag) {
  if (skip_flag) {
    skip_flag = false;
    return;
  }
  TProjectDoc* doc = FProject.Document();
  if (!doc) return;
  // Lives until the handler returns, so every change below happens while it exists; its caption
  // tells a rotation change from a format change.
  const TUndoAction action(doc,
                           tag == 1 ? QStringLiteral("Drehung ändern") : QStringLiteral("Bildschirmformat ändern"));
  TDisplay display = doc->Frames().ScreenDim();
  // A rotation change keeps the size and only takes the rotation from the rotation group.
  if (tag == 1) {
    display = ScreenFormats::WithRotation(display, rgRotation->checkedId());
  } else if (rgPixelFormat->checkedId() == ScreenFormats::Custom) {
    const auto width = AskPixels(QStringLiteral("horizontalen"));
    // The height is asked only after a width was given. Cancelling either one leaves the document
    // untouched, and SelectFromDisplay checks the stored format's button again instead of Custom.
    const auto height = width ? AskPixels(QStringLiteral("vertikalen")) : std::nullopt;
    if (!width || !height) {
      SelectFromDisplay();
      return;
    }
    display = ScreenFormats::WithCustomSize(display, *width, *height);
  } else {
    // A preset takes the rotation currently checked. checkedId() is -1 while no rotation is
    // checked, and max(0, ...) turns that into the first rotation.
    display.Rotation = static_cast<TRotation>(std::max(0, rgRotation->checkedId()));
    display = ScreenFormats::WithPreset(display, rgPixelFormat->checkedId());
  }
  // Reading back from the document makes the buttons show what was stored, and FormatChanged lets
  // listeners such as the status bar follow.
  doc->SetScreenDim(display);
  SelectFromDisplay();
  emit FormatChanged();
}
