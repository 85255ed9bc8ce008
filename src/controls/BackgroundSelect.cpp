/*
 * Offers three background kinds through radio buttons, with a colour swatch and two buttons that
 * open a colour dialog or a file prompt. Every change first goes into the held TBackgroundChoice,
 * then Refresh redraws the controls from it, then OnChanged is emitted. A radio button's index is
 * cast to TMediaFieldBg and back, so the captions must stay in the enum's order.
 */
#include "controls/BackgroundSelect.h"

#include "controls/FormHelper.h"
#include "platform/UserPrompts.h"

#include <QColorDialog>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

// A round-cornered colour sample: solid for a colour background, hatched
// otherwise.
class Swatch : public QWidget {
 public:
  using QWidget::QWidget;
  QColor color;
  // Set by Refresh; false draws the colour hatched, as for a kind other than colour.
  bool solid = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::gray);
    p.setBrush(QBrush(color, solid ? Qt::SolidPattern : Qt::BDiagPattern));
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
  }
};

}  // namespace

TQVBackgroundSelect::TQVBackgroundSelect(QWidget* parent) : QGroupBox(QStringLiteral("Hintergrund"), parent) {
  setFixedSize(213, 102);
  const QString captions[] = {QStringLiteral("transparent"), QStringLiteral("Farbe"), QStringLiteral("Hintergrundbild")};
  for (int i = 0; i < 3; ++i) {
    rbKind[i] = new QRadioButton(captions[i], this);
    rbKind[i]->setGeometry(8, 20 + i * 26, 124, 20);
    // Clicks are caught in eventFilter rather than through a toggled signal, so the setChecked
    // calls in Refresh never feed back into a change.
    rbKind[i]->installEventFilter(this);
  }
  FSwatch = new Swatch(this);
  FSwatch->setGeometry(70, 47, 22, 16);
  btnColor = new QPushButton(QStringLiteral("auswählen"), this);
  btnColor->setGeometry(136, 44, 72, 23);
  btnPicture = new QPushButton(QStringLiteral("auswählen"), this);
  btnPicture->setGeometry(136, 70, 72, 23);
  // The group is narrow: the buttons keep their text with little padding.
  for (QPushButton* button : {btnColor, btnPicture}) button->setStyleSheet(QStringLiteral("padding: 0 1px;"));
  connect(btnColor, &QPushButton::clicked, this, &TQVBackgroundSelect::btnColorClick);
  connect(btnPicture, &QPushButton::clicked, this, &TQVBackgroundSelect::btnPictureClick);
  // Shows the default-constructed choice until SetChoice is called.
  Refresh();
}

void TQVBackgroundSelect::SetChoice(const TBackgroundChoice& choice) {
  FChoice = choice;
  Refresh();
}

void TQVBackgroundSelect::SetZuvo(bool offerTransparent) {
  rbKind[0]->setEnabled(offerTransparent);
  // A transparent choice becomes a colour choice once transparent is withdrawn; this emits no
  // OnChanged.
  if (!offerTransparent && FChoice.BgType == TMediaFieldBg::tbTransparent) FChoice.ChooseKind(TMediaFieldBg::tbColor);
  Refresh();
}

bool TQVBackgroundSelect::eventFilter(QObject* watched, QEvent* event) {
  // The kind changes when the mouse button is released on a radio button.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < 3; ++i) {
      // A disabled button changes nothing. A release on the kind already chosen still emits
      // OnChanged.
      if (watched != rbKind[i] || !rbKind[i]->isEnabled()) continue;
      FChoice.ChooseKind(static_cast<TMediaFieldBg>(i));
      Refresh();
      emit OnChanged(this);
    }
  }
  // The event is passed on, so the radio button still handles the release itself.
  return QGroupBox::eventFilter(watched, event);
}

void TQVBackgroundSelect::Refresh() {
  const int kind = int(FChoice.BgType);
  for (int i = 0; i < 3; ++i) rbKind[i]->setChecked(i == kind);
  btnColor->setEnabled(FChoice.BgType == TMediaFieldBg::tbColor);
  btnPicture->setEnabled(FChoice.BgType == TMediaFieldBg::tbPicture);
  auto* swatch = static_cast<Swatch*>(FSwatch);
  // With no colour set, the last picked colour is shown, hatched unless the kind is colour.
  const int shown = FChoice.BgColor == TBackgroundChoice::NoColor ? FChoice.BgOldColor : FChoice.BgColor;
  swatch->color = ToQColor(TColor(uint(shown)));
  swatch->solid = FChoice.BgType == TMediaFieldBg::tbColor;
  swatch->update();
}

void TQVBackgroundSelect::btnColorClick() {
  SetCustomColors(FCustomColors);
  // The dialog starts from BgOldColor, the last picked colour. Cancelling returns an invalid
  // colour and leaves the choice unchanged.
  const QColor chosen = QColorDialog::getColor(ToQColor(TColor(uint(FChoice.BgOldColor))), this);
  if (!chosen.isValid()) return;
  FChoice.PickColor(int(FromQColor(chosen)));
  Refresh();
  emit OnChanged(this);
}

void TQVBackgroundSelect::btnPictureClick() {
  QString start = FChoice.BgOriPath;
  // Without an earlier picture's folder, the prompt opens in the user's pictures folder.
  if (start.isEmpty()) start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString file = prompts().openFile(
      QStringLiteral("Bilddatei auswählen"), start,
      QStringLiteral("Bilddateien (*.jpg *.jpeg *.jpe *.jfif *.png *.gif *.bmp *.bm)"));
  // An empty result means the prompt was cancelled, and the choice stays.
  if (file.isEmpty()) return;
  FChoice.PickPicture(file);
  Refresh();
  emit OnChanged(this);
}
