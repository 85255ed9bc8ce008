/*
 * Provides two spin boxes for width and height, or for the left and top offset in clipping mode,
 * and a lock button that ties them through a stored ratio. Program setters write through
 * ShowValue, which raises FShowing so the spin boxes' change handlers ignore the echo. User edits
 * go through WidthEdited and HeightEdited, which adjust the partner while locked and emit
 * OnChanged. The ratio is taken as width over height whenever the lock is switched on. SetMode
 * resets the title, labels, minimums and values, and leaves the lock off.
 */
#include "controls/SizeSelect.h"

#include "common/Rounding.h"
#include "controls/SymbolIcons.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

// A size edit that corrects what is typed at once: signs and commas go, a
// size that is empty or starts with 0 becomes 1 (selected, so the next
// digit replaces it), and one above the maximum becomes the maximum.
class TSizeEdit : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // Signs and commas are stripped before the check, and any other non-digit rejects the whole
  // text. With minimum 1 and maximum 10000, "0" or "" becomes a selected "1", and "12345" becomes
  // "10000"; a changed text puts the cursor at its end and beeps.
  QValidator::State validate(QString& text, int& pos) const override {
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(','));
    for (const QChar c : digits)
      if (!c.isDigit()) return QValidator::Invalid;
    bool selectAfter = false;
    // Only applies when the minimum is at least 1, as in size mode; in clipping mode the minimum
    // is 0, so a leading 0 or an empty text stays.
    if (minimum() >= 1 && (digits.isEmpty() || digits.startsWith(QLatin1Char('0')))) {
      digits = QStringLiteral("1");
      selectAfter = true;
    } else if (!digits.isEmpty() && digits.toLongLong() > maximum()) {
      digits = QString::number(maximum());
    }
    if (digits != text) {
      text = digits;
      pos = int(text.size());
      QApplication::beep();
      // The select-all is queued so it runs after the spin box has applied the corrected text;
      // done at once, the new text would replace the selection.
      if (selectAfter) QMetaObject::invokeMethod(lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // An empty text can only remain when the minimum is 0; Intermediate lets the user keep typing
    // instead of rejecting the keystroke.
    return digits.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
  }
};

}  // namespace

TQVSizeSelect::TQVSizeSelect(QWidget* parent) : QGroupBox(parent) {
  setFixedSize(193, 78);
  lblWidth = new QLabel(this);
  lblWidth->setGeometry(10, 22, 60, 20);
  lblHeight = new QLabel(this);
  lblHeight->setGeometry(10, 48, 60, 20);
  btnLock = new QToolButton(this);
  btnLock->setGeometry(72, 32, 24, 24);
  btnLock->setAutoRaise(true);
  edWidth = new TSizeEdit(this);
  edWidth->setGeometry(100, 20, 83, 22);
  edHeight = new TSizeEdit(this);
  edHeight->setGeometry(100, 46, 83, 22);
  // The labels name the fields for a screen reader, whatever they read.
  lblWidth->setBuddy(edWidth);
  lblHeight->setBuddy(edHeight);
  for (QSpinBox* edit : {edWidth, edHeight}) {
    // These ranges hold until SetMode changes the minimum or SetMaxSize the maximum; an
    // out-of-range value left on focus loss is pulled to the nearest bound.
    edit->setRange(1, 10000);
    edit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  }
  connect(edWidth, &QSpinBox::valueChanged, this, &TQVSizeSelect::WidthEdited);
  connect(edHeight, &QSpinBox::valueChanged, this, &TQVSizeSelect::HeightEdited);
  // Clicks do nothing while the lock is disabled, as it is in clipping mode.
  connect(btnLock, &QToolButton::clicked, this, [this] {
    if (FEnableLock) SetLock(!FLock);
  });
  // Sets the size labels and starts both values at 200, unlocked.
  SetMode(TSizeSelUsage::suSize);
}

// setValue emits valueChanged synchronously, so the handlers see FShowing set and return early;
// nothing is reported for values the program writes.
void TQVSizeSelect::ShowValue(QSpinBox* edit, int value) {
  FShowing = true;
  edit->setValue(value);
  FShowing = false;
}

void TQVSizeSelect::SetBreite(int width) {
  FWidth = width;
  ShowValue(edWidth, width);
  // Height follows width / ratio: with ratio 1.5, width 300 gives height 200. The ratio test keeps
  // a zero ratio, taken from a width of 0, out of the division.
  if (FLock && FRatio > 0) {
    ShowValue(edHeight, RoundHalfEven(width / FRatio));
    // The stored height is read back from the edit, so it is the value after the spin box clamped
    // it to its range.
    FHeight = edHeight->value();
  }
}

void TQVSizeSelect::SetHoehe(int height) {
  FHeight = height;
  ShowValue(edHeight, height);
  if (FLock) {
    ShowValue(edWidth, RoundHalfEven(height * FRatio));
    FWidth = edWidth->value();
  }
}

void TQVSizeSelect::WidthEdited(int value) {
  if (FShowing) return;
  FWidth = value;
  if (FLock && FRatio > 0) {
    ShowValue(edHeight, RoundHalfEven(value / FRatio));
    FHeight = edHeight->value();
  }
  // Only a positive width is reported, so in clipping mode a left offset of 0 raises no OnChanged.
  if (FWidth > 0) emit OnChanged(this);
}

void TQVSizeSelect::HeightEdited(int value) {
  if (FShowing) return;
  FHeight = value;
  if (FLock) {
    ShowValue(edWidth, RoundHalfEven(value * FRatio));
    FWidth = edWidth->value();
  }
  if (FHeight > 0) emit OnChanged(this);
}

void TQVSizeSelect::SetLock(bool lock) {
  if (!FEnableLock) return;
  FLock = lock;
  // The ratio comes from the current pair, e.g. 400 x 300 gives 1.333; with a height of 0 the
  // previous ratio stays.
  if (lock && FHeight > 0) FRatio = double(FWidth) / FHeight;
  btnLock->setIcon(LockIcon(lock));
  btnLock->setToolTip(lock ? QStringLiteral("Seitenverhältnis gesperrt") : QStringLiteral("Seitenverhältnis frei"));
}

void TQVSizeSelect::SetLockedSize(const QSize& size) {
  // Unlocking first keeps SetBreite from rescaling the height by the old ratio; the final
  // SetLock(true) takes the ratio of the new pair.
  SetLock(false);
  SetBreite(size.width());
  SetHoehe(size.height());
  SetLock(true);
}

void TQVSizeSelect::SetMaxSize(int maxSize) {
  // A zero or negative maximum means the default of 10000.
  const int max = maxSize <= 0 ? 10000 : maxSize;
  edWidth->setMaximum(max);
  edHeight->setMaximum(max);
}

void TQVSizeSelect::SetMode(TSizeSelUsage mode) {
  const bool size = mode == TSizeSelUsage::suSize;
  setTitle(size ? QStringLiteral("Größe") : QStringLiteral("Clipping"));
  lblWidth->setText(size ? QStringLiteral("Breite") : QStringLiteral("Links"));
  lblHeight->setText(size ? QStringLiteral("Höhe") : QStringLiteral("Oben"));
  edWidth->setMinimum(size ? 1 : 0);
  edHeight->setMinimum(size ? 1 : 0);
  btnLock->setVisible(size);
  // The lock is briefly enabled so SetLock(false) passes its guard and the lock really ends up
  // off; afterwards it stays enabled only in size mode.
  FEnableLock = true;
  SetLock(false);
  FEnableLock = size;
  // In clipping mode the offsets start at 0, in size mode at 200 x 200.
  SetBreite(size ? 200 : 0);
  SetHoehe(size ? 200 : 0);
}

void TQVSizeSelect::EnsureMinimum() {
  // Values of 10 or less become 10, each through its setter, so a locked partner follows.
  if (FWidth <= 10) SetBreite(10);
  if (FHeight <= 10) SetHoehe(10);
}
