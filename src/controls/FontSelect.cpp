/*
 * Edits a TFontChoice in a group box. Two labels show the family and style, a spin box holds the
 * pixel size, and two buttons open the colour and font dialogs. Every edit goes into FChoice and
 * is announced by OnChanged, while ShowChoice copies FChoice back into the controls. Both buttons
 * first warn when the choice is not marked as a system font.
 */
#include "controls/FontSelect.h"

#include "common/ColorCodes.h"
#include "controls/FormHelper.h"
#include "common/Rounding.h"
#include "platform/UserPrompts.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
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
  // Sizes are kept in pixels; ShowChoice clamps a stored size outside 4 to 2000 into that range.
  edSize->setRange(4, 2000);
  edSize->setGeometry(95, 58, 88, 22);
  lblSize->setBuddy(edSize);
  btnColor = new QPushButton(QStringLiteral("Farbe"), this);
  btnColor->setGeometry(10, 84, 84, 23);
  btnFont = new QPushButton(QStringLiteral("Schriftart"), this);
  btnFont->setGeometry(99, 84, 84, 23);
  connect(btnColor, &QPushButton::clicked, this, &TQVFontSelect::btnColorClick);
  connect(btnFont, &QPushButton::clicked, this, &TQVFontSelect::btnFontClick);
  // A negative PixelSize is shown as its magnitude. It is replaced by that positive value only
  // when the value differs from what the spin box showed, since only then does this signal fire.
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
  // The sign is dropped and a zero size becomes 1, because QFont ignores a pixel size below 1.
  font.setPixelSize(std::max(1, std::abs(FChoice.PixelSize)));
  font.setBold(FChoice.Bold);
  font.setItalic(FChoice.Italic);
  return font;
}

bool TQVFontSelect::InstalledFontCheck() {
  // Any other font asks for OK or Cancel, with Cancel as the default; only OK goes on.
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

// The font dialog opens on the face the field really uses and works in
// points; what it returns is taken as a face the program can copy into the
// field, its size in pixels.
void TQVFontSelect::btnFontClick() {
  if (!InstalledFontCheck()) return;
  // Pixels become points as px * 72 / dpi, so at 96 dpi a 16 px size opens the dialog at 12 pt.
  const double dpi = logicalDpiY();
  QFont current(FChoice.InstalledFamily.isEmpty() ? FChoice.Family : FChoice.InstalledFamily);
  current.setPointSizeF(std::max(1, std::abs(FChoice.PixelSize)) * 72.0 / dpi);
  current.setBold(FChoice.Bold);
  current.setItalic(FChoice.Italic);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, current, this);
  if (!ok) return;
  TFontChoice picked = FChoice;
  picked.Bold = chosen.bold();
  picked.Italic = chosen.italic();
  // A pixel-sized font is taken as it is. Otherwise points go back to pixels, so 12 pt at 96 dpi
  // gives 16 px.
  picked.PixelSize = chosen.pixelSize() > 0 ? chosen.pixelSize() : RoundHalfEven(chosen.pointSizeF() * dpi / 72.0);
  // The same installed family keeps the name the field has ("Arial").
  if (chosen.family() != FChoice.InstalledFamily) {
    picked.Family = chosen.family();
    // When Analyse fails for the family name the dialog reports, the family QFontInfo resolves for
    // that font is tried instead.
    if (!picked.Analyse()) picked.Family = QFontInfo(chosen).family();
  }
  // A choice Analyse still rejects is dropped whole: FChoice and the controls stay as they were,
  // and nothing is emitted.
  if (!picked.Analyse()) return;
  FChoice = picked;
  ShowChoice();
  emit OnChanged(this);
}
