/*
 * Builds a small player from a QMediaPlayer, an optional audio output, an optional fixed-size
 * video widget and three tool buttons, all made in the constructor. Prepare remembers a file,
 * clears the player through Close and starts a single-shot timer. Only when that timer fires does
 * Open hand the file to the player and apply the stored volume. Player errors and invalid media
 * switch to the no-preview label and disable the buttons until the next Prepare enables them
 * again. The whole widget stays disabled while no file is prepared.
 */
#include "fields/dialogs/MediaPreview.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

TMediaPreview::TMediaPreview(bool withPicture, QWidget* parent) : QWidget(parent) {
  Player = new QMediaPlayer(this);
  // Without a sound device an audio output brings the player down: many
  // signage computers and remote sessions have none, and then the preview
  // plays silently.
  if (!QMediaDevices::audioOutputs().isEmpty()) {
    FAudio = new QAudioOutput(this);
    Player->setAudioOutput(FAudio);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  lblNoPreview = new QLabel(QStringLiteral("Keine Vorschau möglich"));
  lblNoPreview->setAlignment(Qt::AlignCenter);
  lblNoPreview->hide();
  if (withPicture) {
    Display = new QVideoWidget;
    Display->setFixedSize(160, 90);
    Player->setVideoOutput(Display);
    layout->addWidget(Display, 0, Qt::AlignHCenter);
  }
  layout->addWidget(lblNoPreview);
  auto* bar = new QHBoxLayout;
  // Makes a tool button with a standard style icon and a tooltip and appends it to the bar, so the
  // buttons line up in call order: play, pause, stop.
  const auto button = [this, bar](QStyle::StandardPixmap icon, const QString& hint) {
    auto* b = new QToolButton;
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
  };
  btnPlay = button(QStyle::SP_MediaPlay, QStringLiteral("Abspielen"));
  btnPause = button(QStyle::SP_MediaPause, QStringLiteral("Pause"));
  btnStop = button(QStyle::SP_MediaStop, QStringLiteral("Stopp"));
  bar->addStretch();
  layout->addLayout(bar);
  // Stays disabled until Prepare gets a non-empty file name.
  setEnabled(false);

  FOpenTimer.setSingleShot(true);
  FOpenTimer.setInterval(450);
  connect(&FOpenTimer, &QTimer::timeout, this, &TMediaPreview::Open);
  connect(btnPlay, &QToolButton::clicked, Player, &QMediaPlayer::play);
  connect(btnPause, &QToolButton::clicked, Player, &QMediaPlayer::pause);
  // Stop also rewinds, so the next play starts from the beginning.
  connect(btnStop, &QToolButton::clicked, this, [this] {
    Player->stop();
    Player->setPosition(0);
  });
  connect(Player, &QMediaPlayer::errorOccurred, this, &TMediaPreview::ShowFailure);
  // A file the player cannot read can show up as the InvalidMedia status; it gets the same failure
  // view as an error.
  connect(Player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia) ShowFailure();
  });
}

TMediaPreview::~TMediaPreview() { Player->stop(); }

// Each call first closes the previous file and undoes any failure view. An empty name ends here
// with the widget left disabled by Close. Otherwise the timer restarts, so a quick series of
// choices opens only the last file, 450 ms after it was chosen.
void TMediaPreview::Prepare(const QString& file) {
  Close();
  FFile = file;
  lblNoPreview->hide();
  if (Display) Display->show();
  for (QToolButton* b : {btnPlay, btnPause, btnStop}) b->setEnabled(true);
  if (file.isEmpty()) return;
  setEnabled(true);
  FOpenTimer.start();
}

void TMediaPreview::Open() {
  Player->setSource(QUrl::fromLocalFile(FFile));
  // Applies FVolume again; without an audio device SetVolume only stores it.
  SetVolume(FVolume);
}

void TMediaPreview::SetVolume(int volume) {
  FVolume = volume;
  // Maps 0..100 to the output's 0.0..1.0, so 60 becomes 0.6.
  if (FAudio) FAudio->setVolume(float(volume) / 100.0F);
}

void TMediaPreview::Close() {
  FOpenTimer.stop();
  Player->stop();
  // An empty source unloads the current media.
  Player->setSource(QUrl());
  setEnabled(false);
}

void TMediaPreview::ShowFailure() {
  if (Display) Display->hide();
  lblNoPreview->show();
  btnPlay->setEnabled(false);
  btnPause->setEnabled(false);
  btnStop->setEnabled(false);
}
