#include "controls/FontSelect.h"

#include "common/ColorCodes.h"
#include "common/FormHelper.h"
#include "platform/UserPrompts.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TQVFontSelect::TQVFontSelect(QWidget* parent) : QGroupBox(QStringLiteral("Schrift"), parent) {
  setFixedSize(193, 113);
  lblName = new QLabel(this);
  lblName->setGeometry(10, 20, 175, 16);
  lblStyle = new QLabel(this);
  lblStyle->setGeometry(10, 38, 175, 16);
  auto* lblSize = new QLabel(QStringLiteral("Größe (px):"), this);
  lblSize->setGeometry(10, 60, 80, 20);
  edSize = new QSpinBox(this);
  edSize->setRange(4, 2000);
  edSize->setGeometry(95, 58, 88, 22);
  btnColor = new QPushButton(QStringLiteral("Farbe"), this);
  btnColor->setGeometry(10, 84, 84, 23);
  btnFont = new QPushButton(QStringLiteral("Schriftart"), this);
  btnFont->setGeometry(99, 84, 84, 23);
  connect(btnColor, &QPushButton::clicked, this, &TQVFontSelect::btnColorClick);
  connect(btnFont, &QPushButton::clicked, this, &TQVFontSelect::btnFontClick);
  connect(edSize, &QSpinBox::valueChanged, this, [this](int value) {
    FChoice.PixelSize = value;
    emit OnChanged(this);
  });
  ShowChoice();
}

void TQVFontSelect::SetChoice(const TFontChoice& choice) {
  FChoice = choice;
  ShowChoice();
}

void TQVFontSelect::ShowChoice() {
  lblName->setText(QStringLiteral("Schriftart: ") + FChoice.Family);
  QString style = FChoice.Bold ? QStringLiteral("Stil: fett") : QStringLiteral("Stil: normal");
  if (FChoice.Italic) style += QStringLiteral(" kursiv");
  lblStyle->setText(style);
  edSize->setValue(std::abs(FChoice.PixelSize));
}

QFont TQVFontSelect::PreviewFont() const {
  QFont font(FChoice.Family);
  font.setPixelSize(std::max(1, std::abs(FChoice.PixelSize)));
  font.setBold(FChoice.Bold);
  font.setItalic(FChoice.Italic);
  return font;
}

bool TQVFontSelect::InstalledFontCheck() {
  if (FChoice.SystemFont) return true;
  return prompts().message(MsgType::Warning, QStringLiteral("Nichtinstallierte Schriftart"),
                           QStringLiteral("Die Schriftart \"%1\" ist auf Ihrem System nicht installiert. Wenn Sie "
                                          "jetzt fortfahren, geht Ihnen diese Schrift in Ihrem Layout verloren. Wählen "
                                          "Sie stattdessem \"Abbrechen\" und installieren Sie sie zunächst auf Ihrem "
                                          "System.")
                               .arg(FChoice.Family),
                           mbOk | mbCancel, mbCancel) == mbOk;
}

void TQVFontSelect::btnColorClick() {
  if (!InstalledFontCheck()) return;
  SetCustomColors(FCustomColors);
  const QColor chosen = QColorDialog::getColor(ToQColor(TColor(uint(FChoice.Color))), this);
  if (!chosen.isValid()) return;
  FChoice.Color = int(FromQColor(chosen));
  emit OnChanged(this);
}

void TQVFontSelect::btnFontClick() {
  if (!InstalledFontCheck()) return;
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, PreviewFont(), this);
  if (!ok) return;
  FChoice.Family = chosen.family();
  FChoice.Bold = chosen.bold();
  FChoice.Italic = chosen.italic();
  if (chosen.pixelSize() > 0) FChoice.PixelSize = chosen.pixelSize();
  FChoice.Analyse();
  ShowChoice();
  emit OnChanged(this);
}
