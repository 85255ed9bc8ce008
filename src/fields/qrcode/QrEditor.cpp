/*
 * Builds the QR code dialog and keeps the shown code in step with the text and the size. Text
 * edits only invalidate the code and disable OK until the generate button makes it again. Size
 * changes remake it by themselves after a half-second pause. btnQRGenerateClick copies the text
 * and width into the field, lets the logic make the picture and shows it, and UpdatePreview places
 * that picture as a square inside its group box.
 */
#include "fields/qrcode/QrEditor.h"

#include "controls/SizeSelect.h"
#include "platform/UserPrompts.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TQRcodeForm::TQRcodeForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("QR-Code"));
  auto* header = new QLabel(HeaderText(QStringLiteral("QR-Code generieren")));

  gbCode = new QGroupBox(QStringLiteral("QR-Code"));
  gbCode->setMinimumSize(260, 260);
  // imgCode is a child of the group without a layout; UpdatePreview sets its geometry by hand.
  imgCode = new QLabel(gbCode);
  imgCode->setScaledContents(true);
  imgCode->setStyleSheet(QStringLiteral("border:4px solid white"));

  auto* gbContent = new QGroupBox(QStringLiteral("Inhalt"));
  memQRText = new QPlainTextEdit;
  memQRText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* content = new QVBoxLayout(gbContent);
  content->addWidget(new QLabel(QStringLiteral("Geben Sie hier Ihren QR-Text ein:")));
  content->addWidget(memQRText, 1);

  SizeSelect = new TQVSizeSelect;
  SizeSelect->SetMaxSize(FField.MaxSize);
  // The lock is on and cannot be used, so only the width counts, and it is used for both sides.
  SizeSelect->SetLock(true);
  SizeSelect->SetEnableLock(false);
  SizeSelect->btnLock->setEnabled(false);
  auto* right = new QVBoxLayout;
  right->addWidget(gbContent, 1);
  right->addWidget(SizeSelect);
  auto* top = new QHBoxLayout;
  top->addWidget(gbCode, 1);
  top->addLayout(right, 1);

  btnQRGenerate = new QPushButton(QStringLiteral("QR erzeugen"));
  QHBoxLayout* buttons = FootButtons({btnQRGenerate});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  resize(720, 460);

  FSizeTimer.setSingleShot(true);
  FSizeTimer.setInterval(500);
  connect(&FSizeTimer, &QTimer::timeout, this, [this] {
    ControlsToField();
    btnQRGenerateClick();
  });
  connect(memQRText, &QPlainTextEdit::textChanged, this, &TQRcodeForm::memQRTextChange);
  connect(SizeSelect, &TQVSizeSelect::OnChanged, this, [this] {
    // Changes made while ControlsFromField fills the controls start no timer.
    if (!FLoading) FSizeTimer.start();
  });
  connect(btnQRGenerate, &QPushButton::clicked, this, &TQRcodeForm::btnQRGenerateClick);
  connect(btnStd, &QPushButton::clicked, this, &TQRcodeForm::btnStdClick);
}

void TQRcodeForm::ControlsFromField() {
  FLoading = true;
  // Carriage returns are removed, so the edit holds line feeds only.
  memQRText->setPlainText(QString(FField.Text).remove(QLatin1Char('\r')));
  SizeSelect->SetBreite(FField.Size.width());
  FLoading = false;
  // This runs after FLoading is reset: the loaded code is made and shown, and OK is enabled if
  // that works.
  btnQRGenerateClick();
}

void TQRcodeForm::ControlsToField() {
  FField.Text = memQRText->toPlainText();
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Breite());
  // "Übernehmen" before the delayed remake after a size change.
  if (!FField.Picture.isNull() && FField.Picture.width() != FField.Size.width()) FField.Generate();
}

// A changed text makes the shown code stale: it must be made again before
// it can be taken.
void TQRcodeForm::memQRTextChange() {
  if (FLoading) return;
  // Beyond 2000 characters the text is cut to 2000 and the cursor is put at the end. setPlainText
  // fires this slot again, but then the text is within the limit.
  if (memQRText->toPlainText().size() > MaxTextLength) {
    QTextCursor cursor = memQRText->textCursor();
    memQRText->setPlainText(memQRText->toPlainText().left(MaxTextLength));
    cursor.setPosition(MaxTextLength);
    memQRText->setTextCursor(cursor);
  }
  imgCode->clear();
  btnOk->setEnabled(false);
  btnQRGenerate->setEnabled(true);
}

void TQRcodeForm::btnQRGenerateClick() {
  FField.Text = memQRText->toPlainText();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Breite());
  QString error;
  const bool made = FField.Generate(&error);
  // Empty text brings no message; the code is simply not shown.
  if (!made && !FField.Text.isEmpty()) prompts().message(MsgType::Error, QStringLiteral("QR-Code"), error);
  imgCode->setPixmap(made ? QPixmap::fromImage(FField.Picture) : QPixmap());
  btnOk->setEnabled(made);
  // After a success, the generate button stays off until the text changes again.
  btnQRGenerate->setEnabled(!made);
  UpdatePreview();
}

// The code's square: as wide as the code, at most the group's width, centred.
void TQRcodeForm::UpdatePreview() {
  // Skipped while hidden; resizeEvent calls it again whenever the dialog's size changes.
  if (!isVisible()) return;
  // Width 300 in a 260 by 260 group gives edge min(300, 244, 232) = 232 and left (260 - 232) / 2 =
  // 14. The 22 pixels at the top leave room for the title, and the edge is never less than 8.
  const int edge = std::max(8, std::min({SizeSelect->Breite(), gbCode->width() - 16, gbCode->height() - 28}));
  const int left = (gbCode->width() - edge) / 2;
  imgCode->setGeometry(left, 22, edge, edge);
}

void TQRcodeForm::resizeEvent(QResizeEvent* event) {
  TFieldForm::resizeEvent(event);
  UpdatePreview();
}

void TQRcodeForm::btnStdClick() {
  FField.Text = memQRText->toPlainText();
  // ControlsFromField then shows the reloaded values and makes the code again.
  FField.LoadField(true);
  ControlsFromField();
}

QString TQRcodeForm::IncompleteInput() {
  // Text of only whitespace counts as missing; an empty return means the input is complete.
  return memQRText->toPlainText().trimmed().isEmpty() ? QStringLiteral("Sie haben noch keinen Text für den QR-Code angegeben.")
                                                      : QString();
}
