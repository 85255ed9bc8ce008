/*
 * Builds the video field's dialog over the TVideoLogic held in FField: a file chooser, a size
 * select, a volume control and a preview player. Choosing a file stores it in the field, sets the
 * size to the video's natural size and prepares the preview again. ControlsFromField and
 * ControlsToField copy values between the controls and the field. done closes the player before
 * the base class ends the dialog.
 */
#include "fields/video/VideoEditor.h"

#include "controls/SizeSelect.h"
#include "controls/VolumeSelect.h"
#include "fields/dialogs/MediaFileChooser.h"
#include "fields/dialogs/MediaPreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVideoForm::TVideoForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("Video"));
  auto* header = new QLabel(HeaderText(QStringLiteral("Video"), QStringLiteral("Film einbetten")));
  SizeSelect = new TQVSizeSelect;
  SizeSelect->SetMaxSize(2000);
  SizeSelect->SetLock(true);
  FileChooser = new TMediaFileChooser(QStringLiteral("Video auswählen"), QStringLiteral("Video-Datei auswählen"), VideoFilter());
  VolumeCtrl = new TQVVolumeCtrl;
  VolumeCtrl->setTitle(QStringLiteral("Volume"));
  auto* gbPreview = new QGroupBox(QStringLiteral("Vorschau"));
  Preview = new TMediaPreview(true);
  (new QVBoxLayout(gbPreview))->addWidget(Preview);
  auto* settings = new QVBoxLayout;
  settings->addWidget(SizeSelect);
  settings->addWidget(VolumeCtrl);
  settings->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addLayout(settings);
  middle->addWidget(gbPreview, 1);
  QHBoxLayout* buttons = FootButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(FileChooser);
  layout->addLayout(middle);
  layout->addLayout(buttons);
  resize(620, 420);

  // Copy progress of the field is shown in a dialog that belongs to this form.
  FField.CopyProgress = CopyProgressDialog(this);
  connect(FileChooser, &TMediaFileChooser::Chosen, this, [this](const QString& file) {
    FField.CurrentFile = file;
    // A new file sets the size to the video's natural size. If the media library cannot read the
    // file, the current size stays.
    SizeSelect->SetLockedSize(FField.NaturalSize());
    UpdatePreview();
  });
  // Volume changes reach only the preview here; the field takes them in ControlsToField.
  connect(VolumeCtrl, &TQVVolumeCtrl::OnChanged, this, [this] { Preview->SetVolume(VolumeCtrl->Volume()); });
  connect(btnStd, &QPushButton::clicked, this, [this] {
    // The standard button reloads the field's standard record, then refreshes the controls and the
    // preview from it.
    FField.LoadField(true);
    ControlsFromField();
    UpdatePreview();
  });
}

void TVideoForm::ControlsFromField() {
  // FLoading is set while the controls are filled from the field and cleared afterwards.
  FLoading = true;
  FileChooser->SetFile(FField.CurrentFile);
  VolumeCtrl->SetVolume(FField.Volume);
  VolumeCtrl->SetMute(FField.Mute);
  SizeSelect->SetLockedSize(FField.Size);
  FLoading = false;
}

void TVideoForm::ControlsToField() {
  // The size is raised to its minimum before it is read, so the field never takes a smaller size.
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Volume = VolumeCtrl->Volume();
  FField.Mute = VolumeCtrl->Mute();
}

void TVideoForm::UpdatePreview() {
  // A hidden dialog prepares no preview.
  if (!isVisible()) return;
  Preview->SetVolume(VolumeCtrl->Volume());
  Preview->Prepare(FField.CurrentFile);
}

// The player lets go of the file before it is copied or the dialog goes.
void TVideoForm::done(int result) {
  Preview->Close();
  TFieldForm::done(result);
}

QString TVideoForm::IncompleteInput() {
  // An empty file choice blocks the dialog with this message; an empty result means the input is
  // complete.
  return FileChooser->File().isEmpty() ? QStringLiteral("Wählen Sie eine Video-Datei aus!") : QString();
}
