/*
 * Shows a stand time in whole seconds (1 to 3600, starting at 4) and a "same for all" check box.
 * User edits emit OnChanged and user clicks emit OnForAll. SetTempo blocks the spin box's signals,
 * and SetForAll uses setChecked, which does not raise clicked, so values set by the program go
 * unreported.
 */
#include "controls/SlideTempo.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

TQVSlideTempo::TQVSlideTempo(QWidget* parent) : QGroupBox(QStringLiteral("Dauer"), parent) {
  setFixedSize(193, 66);
  lbTempo = new QLabel(QStringLiteral("Slide Standzeit (sec)"), this);
  lbTempo->setGeometry(9, 20, 110, 18);
  // The panel's geometry is fixed; the label's font shrinks until its text
  // fits the room beside the spin box.
  QFont small = lbTempo->font();
  small.setPixelSize(11);
  // Starting from 11 pixels, the size drops one pixel at a time and stops at 7 even if the text
  // still does not fit.
  while (small.pixelSize() > 7 && QFontMetrics(small).horizontalAdvance(lbTempo->text()) > lbTempo->width())
    small.setPixelSize(small.pixelSize() - 1);
  lbTempo->setFont(small);
  seTempo = new QSpinBox(this);
  seTempo->setRange(1, 3600);
  seTempo->setValue(4);
  seTempo->setGeometry(121, 18, 59, 26);
  cbAll = new QCheckBox(QStringLiteral("Für alle gleich"), this);
  cbAll->setGeometry(9, 40, 120, 17);
  cbAll->setChecked(FForAll);
  setFocusProxy(seTempo);
  connect(seTempo, &QSpinBox::valueChanged, this, [this](int seconds) {
    if (seconds >= 1) emit OnChanged(this);
  });
  // Mouse or keyboard: the box's state is the setting.
  connect(cbAll, &QCheckBox::clicked, this, [this](bool checked) {
    FForAll = checked;
    emit OnForAll(this);
  });
}

// Seconds to milliseconds: 4 gives 4000.
int TQVSlideTempo::Tempo() const { return seTempo->value() * 1000; }

void TQVSlideTempo::SetTempo(int milliseconds) {
  const QSignalBlocker quiet(seTempo);
  // Integer division: 4500 shows as 4 seconds; 999 gives 0, which the spin box raises to its
  // minimum of 1.
  seTempo->setValue(milliseconds / 1000);
}

void TQVSlideTempo::SetForAll(bool forAll) {
  FForAll = forAll;
  cbAll->setChecked(forAll);
}
