#pragma once

#include <QLabel>

class TLMScreen;

// The loudspeaker below a canvas that stands for the background sound,
// which has no place on the screen: its hint names the sound file, a
// double-click edits it and its menu edits or removes it.
class TSoundIcon : public QLabel {
  Q_OBJECT
 public:
  explicit TSoundIcon(QWidget* parent = nullptr);

  void SetCanvas(TLMScreen* canvas) { FCanvas = canvas; }
  // The sound of frame `frameIdx` with its file: the icon shows below the canvas.
  void ShowFor(int frameIdx, const QString& soundFile);
  void Forget();
  bool HasSound() const { return FFrameIdx >= 1; }

  void EditSound();
  void RemoveSound();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TLMScreen* FCanvas = nullptr;
  int FFrameIdx = -1;
};
