#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QSpinBox;

// "Dauer": how long a slide stands, in whole seconds (1 .. 3600), and
// whether all slides share it. Values set by the program are not reported.
class TQVSlideTempo : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQVSlideTempo(QWidget* parent = nullptr);

  // Milliseconds; written values are cut to whole seconds.
  int Tempo() const;
  void SetTempo(int milliseconds);
  bool ForAll() const { return FForAll; }
  void SetForAll(bool forAll);

  QLabel* lbTempo;
  QSpinBox* seTempo;
  QCheckBox* cbAll;

 signals:
  void OnChanged(QObject* sender);
  void OnForAll(QObject* sender);

 private:
  bool FForAll = true;
};
