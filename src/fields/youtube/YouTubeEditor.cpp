/*
 * Builds the YouTube field's dialog over the TYouTubeLogic in FField: a link group with the
 * address and the field type, size and volume controls, a preview picture, and a button that
 * fetches the picture. Links are parsed with ParseYouTubeLink and taken into the field before a
 * picture is fetched or the dialog is accepted. The stored picture is shown from the field's
 * folder without a download. Choosing a field type copies the controls into the field before the
 * field switches; the e-mail link button is enabled only for ytMailUpdate.
 */
#include "fields/youtube/YouTubeEditor.h"

#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "controls/SizeSelect.h"
#include "controls/VolumeSelect.h"
#include "fields/dialogs/LinkGroup.h"
#include "fields/dialogs/MailTextFile.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The preview label's fixed size; ShowPicture fits every picture into this area.
constexpr int previewWidth = 193;
constexpr int previewHeight = 134;

}  // namespace

TYTForm::TYTForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("YouTube Video"));
  auto* header = new QLabel(HeaderText(QStringLiteral("YouTube Video"), QStringLiteral("Video-Clips in das Projekt einbinden")));

  auto* gbUrl = new TLinkGroup(QStringLiteral(
      "Geben Sie hier die URL des gewünschten YouTube-Clips ein. \nKopieren Sie dazu den Inhalt der Adresszeile des "
      "Browsers oder den Kurzlink zum Teilen des Viedeos und fügen den Text hier ein."));
  cbYtFieldType = gbUrl->cbType;
  edURL = gbUrl->edURL;
  btnSaveLink = gbUrl->btnSaveLink;
  edURL->setPlaceholderText(QString::fromLatin1(YtEmbedPrefix));

  SizeSelect = new TQVSizeSelect;
  SizeSelect->SetMaxSize(2000);
  VolumeCtrl = new TQVVolumeCtrl;
  VolumeCtrl->setTitle(QStringLiteral("Volume"));
  imgPreview = new QLabel;
  imgPreview->setFixedSize(previewWidth, previewHeight);
  imgPreview->setFrameShape(QFrame::Box);
  auto* middle = new QHBoxLayout;
  middle->addWidget(imgPreview);
  middle->addWidget(SizeSelect);
  middle->addWidget(VolumeCtrl);
  middle->addStretch();

  btnCheck = new QPushButton(QStringLiteral("Vorschaubild"));
  QHBoxLayout* buttons = FootButtons({btnCheck});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(gbUrl);
  layout->addLayout(middle);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(640, 440);

  // Each edit of the address goes straight into the field's current link.
  connect(edURL, &QLineEdit::textChanged, this, [this](const QString& text) { FField.CurrentLink = text; });
  connect(cbYtFieldType, &QComboBox::activated, this, [this](int index) {
    // The controls are stored before ChangeYtFieldType, so the switch works with the values now
    // shown. The wait cursor covers that work.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FField.YtType = static_cast<TYtFieldType>(index);
    ControlsToField();
    FField.ChangeYtFieldType();
    btnSaveLink->setEnabled(FField.YtType == ytMailUpdate);
    QApplication::restoreOverrideCursor();
  });
  connect(btnCheck, &QPushButton::clicked, this, &TYTForm::btnCheckClick);
  connect(btnStd, &QPushButton::clicked, this, &TYTForm::btnStdClick);
  connect(btnSaveLink, &QPushButton::clicked, this, &TYTForm::btnSaveLinkClick);
}

void TYTForm::ControlsFromField() {
  FLoading = true;
  cbYtFieldType->setCurrentIndex(int(FField.YtType));
  SizeSelect->SetLock(false);
  SizeSelect->SetHoehe(FField.Size.height());
  SizeSelect->SetBreite(FField.Size.width());
  VolumeCtrl->SetVolume(FField.Volume);
  VolumeCtrl->SetMute(FField.Mute);
  edURL->setText(FField.CurrentLink);
  edURL->setFocus();
  // The cursor moves to the end of the address without selecting any text.
  edURL->end(false);
  btnSaveLink->setEnabled(FField.YtType == ytMailUpdate);
  // The stored picture, without asking YouTube again.
  const QString stored = FField.Record.FImageFile;
  // An empty stored name shows an empty preview area.
  ShowPicture(stored.isEmpty() ? QImage() : QImage(FField.FieldFile(stored)));
  FLoading = false;
}

void TYTForm::ControlsToField() {
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Volume = VolumeCtrl->Volume();
  FField.Mute = VolumeCtrl->Mute();
  FField.CurrentLink = edURL->text();
}

// The picture stretched into the preview area, at its own aspect ratio.
void TYTForm::ShowPicture(const QImage& picture) {
  // The area stays transparent wherever the picture does not reach, and it stays fully empty when
  // there is no picture.
  QImage area(previewWidth, previewHeight, QImage::Format_ARGB32_Premultiplied);
  area.fill(Qt::transparent);
  if (!picture.isNull()) {
    // Wide pictures fill the width, others the height. For example, 320x180 has a ratio of 1.778,
    // so h = round(193 / 1.778) = 109, drawn at (0, 12). A 480x360 picture has a ratio of 1.333,
    // so w = round(1.333 * 134) = 179, drawn at (7, 0).
    const double ratio = double(picture.width()) / picture.height();
    int w = previewWidth, h = previewHeight;
    if (ratio > 1.5)
      h = RoundHalfEven(previewWidth / ratio);
    else
      w = RoundHalfEven(ratio * previewHeight);
    QPainter(&area).drawImage(QRect((previewWidth - w) / 2, (previewHeight - h) / 2, w, h), picture);
  }
  imgPreview->setPixmap(QPixmap::fromImage(area));
}

bool TYTForm::GetYtImage(bool ErrMsg) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // FetchPreview clears the previous picture before it fetches the new one.
  const bool fetched = FField.FetchPreview();
  QApplication::restoreOverrideCursor();
  // The bytes are decoded only to be shown; the field keeps the JPEG bytes for saving.
  if (fetched) ShowPicture(QImage::fromData(FField.PreviewJpeg, "JPG"));
  else if (ErrMsg)
    prompts().message(MsgType::Error, QStringLiteral("YouTube Video"),
                      QStringLiteral("Der Abruf eines Vorschaubildes für dieses YouTube-Video ist fehlgeschlagen."));
  return fetched;
}

void TYTForm::btnCheckClick() {
  // With ask set, the user may accept a doubtful address. A refusal leaves the field and the
  // address unchanged.
  const TYtLink link = ParseYouTubeLink(edURL->text(), true);
  if (!link.Accepted) return;
  FField.TakeLink(link);
  // The typed address is replaced by the embed link built from the id.
  edURL->setText(link.EmbedLink);
  GetYtImage(true);
}

// The link is checked before anything is saved; its picture comes along
// when it was not fetched yet.
bool TYTForm::AcceptInput() {
  // A refused link makes this return false, so the input is not accepted.
  const TYtLink link = ParseYouTubeLink(edURL->text(), true);
  if (!link.Accepted) return false;
  FField.TakeLink(link);
  edURL->setText(link.EmbedLink);
  // The picture is fetched quietly only when none is held yet and the link has a picture address.
  // A failed fetch does not stop the accept.
  if (FField.PreviewJpeg.isEmpty() && !link.PictureAddress.isEmpty()) GetYtImage(false);
  return true;
}

void TYTForm::btnStdClick() {
  // The typed link goes into the field first, because a standard RecordLoaded writes CurrentLink
  // into the reloaded record.
  FField.CurrentLink = edURL->text();
  FField.LoadField(true);
  ControlsFromField();
  // The reloaded controls are read back and the field type is applied, just as choosing a type in
  // the list does.
  ControlsToField();
  FField.ChangeYtFieldType();
}

void TYTForm::btnSaveLinkClick() {
  const TYtLink link = ParseYouTubeLink(edURL->text(), true);
  if (!link.Accepted) return;
  // The embed link is passed on with the record's text file name. The texts are the caption, an
  // explanation, the save caption, the file filter and the mail hint, with %1 and %2 as
  // placeholders.
  SaveMailTextFileAsked(
      FField.Surface.Document(), FField.Record.FTextFile, link.EmbedLink,
      {QStringLiteral("E-Mail-Update"),
       QStringLiteral("Die Datei \"%1\" enthält die YouTube-Link zu Einbetten des Videos in Ihr Display. Speichern Sie "
                      "diese, um sie bearbeiten und den Link per E-Mail austauchen zu können. \r\rBeachten Sie, dass "
                      "der Dateiname NICHT verändert werden darf."),
       QStringLiteral("Link in Datei speichern"), QStringLiteral("Textdatei mit Link (*.txt)"),
       QStringLiteral("Zur Aktualisierung Ihres Links schicken Sie die Datei \"%1\" an die folgende E-Mail-Adresse:\r\r%2")});
}
