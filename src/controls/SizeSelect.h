#pragma once

#include <QGroupBox>

class QLabel;
class QSpinBox;
class QToolButton;

enum class TSizeSelUsage { suSize, suClipping };

// Width and height of a field in pixels, optionally locked to their ratio;
// in clipping mode the left and top offset.
class TQVSizeSelect : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQVSizeSelect(QWidget* parent = nullptr);

  int Breite() const { return FWidth; }
  int Hoehe() const { return FHeight; }
  void SetBreite(int width);
  void SetHoehe(int height);
  bool Lock() const { return FLock; }
  void SetLock(bool lock);
  // Width and height set with the lock off, then locked: later changes keep
  // this aspect ratio.
  void SetLockedSize(const QSize& size);
  void SetEnableLock(bool enable) { FEnableLock = enable; }
  void SetMaxSize(int maxSize);
  void SetMode(TSizeSelUsage mode);
  // Width and height raised to at least 10 before saving.
  void EnsureMinimum();

  QLabel* lblWidth;
  QLabel* lblHeight;
  QSpinBox* edWidth;
  QSpinBox* edHeight;
  QToolButton* btnLock;

 signals:
  void OnChanged(QObject* sender);

 private:
  void WidthEdited(int value);
  void HeightEdited(int value);
  void ShowValue(QSpinBox* edit, int value);

  int FWidth = 200;
  int FHeight = 200;
  bool FLock = false;
  bool FEnableLock = true;
  double FRatio = 1.0;
  bool FShowing = false;
};
