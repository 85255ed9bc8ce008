#pragma once

#include <QTimer>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QToolButton;
class QVideoWidget;

// The small player of the video and sound dialogs: play, pause and stop,
// and for videos a picture. A file is opened a moment after it was chosen,
// so choosing quickly does not stall the dialog.
class TMediaPreview : public QWidget {
  Q_OBJECT
 public:
  TMediaPreview(bool withPicture, QWidget* parent = nullptr);
  ~TMediaPreview() override;

  // Opens `file` after 450 ms; an empty name closes the player.
  void Prepare(const QString& file);
  // The dialog's volume, 0..100.
  void SetVolume(int volume);
  void Close();

  QVideoWidget* Display = nullptr;
  QLabel* lblNoPreview;
  QToolButton* btnPlay;
  QToolButton* btnPause;
  QToolButton* btnStop;
  QMediaPlayer* Player;

 private:
  void Open();
  void ShowFailure();

  QAudioOutput* FAudio = nullptr;
  QTimer FOpenTimer;
  QString FFile;
  int FVolume = 60;
};
