/*
 * Runs the start-up sequence on the splash window. FormCreate builds the fixed-size window and
 * centres it. The first show fades it in and starts StartTimer (200 ms), which shows the
 * hourglass, sets InitFlag and starts SplashTimer (2 s). SplashTimer fades the splash out and then
 * creates the main window. That window's OnClosed queues the splash's close, and closeEvent ends
 * the event loop.
 */
#include "shell/SplashForm.h"

#include "common/VersionInfo.h"
#include "platform/UserPrompts.h"
#include "shell/QvnApplication.h"
#include "shell/SplashPictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

TMainForm::TMainForm(const StartCenterOptions& options) : FOptions(options) { FormCreate(); }

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setWindowTitle(QStringLiteral("Quorvan"));
  setFixedSize(ClientWidth, ClientHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xBF, 0xDF, 0xFF));
  setPalette(pal);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(13);
  setFont(tahoma);

  imgMonitor = new QLabel(this);
  imgMonitor->setGeometry(18, 22, 200, 188);
  imgMonitor->setPixmap(MonitorPicture(imgMonitor->size()));

  imgBanner = new QLabel(this);
  imgBanner->setGeometry(243, 40, 260, 60);
  imgBanner->setPixmap(BannerPicture(imgBanner->size()));
  imgBanner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Label2 = new QLabel(QStringLiteral("Content Manager"), this);
  QFont big = tahoma;
  big.setPixelSize(24);
  Label2->setFont(big);
  Label2->setStyleSheet(QStringLiteral("color: #102A5C;"));
  Label2->setGeometry(243, 110, 260, 34);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  VersionLabel = new QLabel(QStringLiteral("Version: ") + GetVersionInfo(0), this);
  VersionLabel->setGeometry(243, 190, 260, 20);
  VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Only warns; the splash is built either way.
  CheckProductVersion();

  StartTimer = new QTimer(this);
  SplashTimer = new QTimer(this);
  connect(StartTimer, &QTimer::timeout, this, &TMainForm::StartTimerTimer);
  connect(SplashTimer, &QTimer::timeout, this, &TMainForm::SplashTimerTimer);
  InitFlag = false;

  // Centred on the primary screen's work area; without a primary screen the window stays where it
  // is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void TMainForm::CheckProductVersion() {
  if (GetVersionInfo(4) == QStringLiteral("2.0")) return;
  prompts().message(MsgType::Warning, QStringLiteral("Compilierungsfehler"),
                    QStringLiteral("Die Produktversion des Programms ist nicht \"2.0\".\r"
                                   "Setzen Sie die Produktversion in den Projektoptionen auf \"2.0\" "
                                   "und erstellen Sie das Programm neu."));
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FadeIn();
  // InitFlag is set once StartTimer has fired, so a later show fades in again but does not restart
  // the sequence.
  if (!InitFlag) StartTimer->start(200);
}

void TMainForm::StartTimerTimer() {
  StartTimer->stop();
  prompts().setCursor(AppCursor::Hourglass);
  SplashTimer->start(2000);
  InitFlag = true;
}

void TMainForm::SplashTimerTimer() {
  SplashTimer->stop();
  // Until StartTimer has run, the splash waits and checks again every 30 ms.
  if (!InitFlag) {
    SplashTimer->start(30);
    return;
  }
  prompts().setCursor(AppCursor::Default);
  // The main window comes once the splash is gone, so nothing that its
  // start-up shows is hidden behind the splash.
  FadeOutAndHide([this] { CreateStartCenter(); });
}

void TMainForm::CreateStartCenter() {
  try {
    // The main window's constructor creates the configuration, so a failure there ends the start.
    FStartCenter = std::make_unique<TStartCenterForm>(FOptions);
  } catch (const std::exception& e) {
    // Without its configuration the main window cannot work; say why and end.
    prompts().message(MsgType::Error, QString(),
                      ApplicationEventsExceptionText(QString::fromLocal8Bit(e.what()), QStringLiteral("ConfigManager")));
    // Closing the splash runs closeEvent, which quits the application.
    close();
    return;
  }
  // Queued, so the splash closes only after the main window has returned from its own close
  // handling, which calls OnClosed at its end.
  FStartCenter->OnClosed = [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); };
  FStartCenter->ShowRestored();
}

void TMainForm::FadeIn() {
  // Opacity is 0 before the animation starts, so the window never shows fully opaque first; the
  // 750 ms animation deletes itself when done.
  setWindowOpacity(0.0);
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(750);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TMainForm::FadeOutAndHide(std::function<void()> then) {
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(100);
  // Starts from the present opacity, so a fade-in still running when this begins fades out without
  // a jump.
  fade->setStartValue(windowOpacity());
  fade->setEndValue(0.0);
  // then is copied into the slot, so it stays callable until the 100 ms fade has finished.
  connect(fade, &QPropertyAnimation::finished, this, [this, then] {
    hide();
    if (then) then();
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  event->accept();
  // The splash stays hidden but open for the whole run, so closing it, whether by the main window
  // or after a failed start, is what ends the event loop.
  QCoreApplication::quit();
}
