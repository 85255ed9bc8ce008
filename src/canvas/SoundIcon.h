#pragma once

#include <QLabel>

#include <functional>

class TSurface;

// The loudspeaker below a canvas that stands for the background sound,
// which has no place on the screen: its hint names the sound file, a
// double-click edits it and its menu edits or removes it.
class TSoundIcon : public QLabel {
  Q_OBJECT
 public:
  explicit TSoundIcon(QWidget* parent = nullptr);

  // The surface whose frame holds the sound.
  void SetSurface(std::function<TSurface*()> surface) { FSurface = std::move(surface); }
  // The sound of frame `frameIdx` with its file: the icon shows at `at`,
  // below the canvas.
  void ShowFor(int frameIdx, const QString& soundFile, const QPoint& at);
  void Forget();
  bool HasSound() const { return FFrameIdx >= 1; }

  void EditSound();
  void RemoveSound();

 signals:
  // The sound was edited, or removed: the canvas draws its frames anew.
  void SoundChanged(bool removed);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::function<TSurface*()> FSurface;
  int FFrameIdx = -1;
};
