/*
 * A dialog for the background sound with a volume control that cannot mute, a preview player and a
 * file chooser, all working on the logic in FField. Choosing a file stores it in the logic at once
 * and prepares the preview again. Moving the volume only changes the player until ControlsToField
 * copies it to the logic. The standard button reloads standard values into the logic, then the
 * controls, then the preview.
 */
#include "fields/sound/AudioEditor.h"

#include "controls/VolumeSelect.h"
#include "fields/dialogs/MediaFileChooser.h"
#include "fields/dialogs/MediaPreview.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAudioForm::TAudioForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("Audio"));
  auto* header = new QLabel(HeaderText(QStringLiteral("Hintergrundsound"), QStringLiteral("Audiodatei einbetten")));
  VolumeCtrl = new TQVVolumeCtrl;
  VolumeCtrl->setTitle(QStringLiteral("Volume"));
  VolumeCtrl->SetEnableMute(false);
  Player = new TMediaPreview(false);
  auto* listen = new QHBoxLayout;
  listen->addWidget(new QLabel(QStringLiteral("Abspielen:")));
  listen->addWidget(Player, 1);
  FileChooser = new TMediaFileChooser(QStringLiteral("Audio auswählen"), QStringLiteral("Sounddatei auswählen"), AudioFilter());
  QHBoxLayout* buttons = FootButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(VolumeCtrl);
  layout->addLayout(listen);
  layout->addWidget(FileChooser);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(560, 320);

  FField.CopyProgress = CopyProgressDialog(this);
  connect(FileChooser, &TMediaFileChooser::Chosen, this, [this](const QString& file) {
    FField.CurrentFile = file;
    UpdatePreview();
  });
  // The volume goes only to the player here; the logic's Volume is set in ControlsToField.
  connect(VolumeCtrl, &TQVVolumeCtrl::OnChanged, this, [this] { Player->SetVolume(VolumeCtrl->Volume()); });
  connect(btnStd, &QPushButton::clicked, this, [this] {
    FField.LoadField(true);
    ControlsFromField();
    UpdatePreview();
  });
}

void TAudioForm::ControlsFromField() {
  FLoading = true;
  FileChooser->SetFile(FField.CurrentFile);
  VolumeCtrl->SetVolume(FField.Volume);
  FLoading = false;
}

void TAudioForm::ControlsToField() { FField.Volume = VolumeCtrl->Volume(); }

void TAudioForm::UpdatePreview() {
  // A hidden dialog prepares nothing. The volume is set before the file is prepared.
  if (!isVisible()) return;
  Player->SetVolume(VolumeCtrl->Volume());
  Player->Prepare(FField.CurrentFile);
}

void TAudioForm::done(int result) {
  // The player is closed before the base class ends the dialog.
  Player->Close();
  TFieldForm::done(result);
}

QString TAudioForm::IncompleteInput() {
  // An empty text means the input is complete; otherwise the text asks for an audio file.
  return FileChooser->File().isEmpty() ? QStringLiteral("Wählen Sie eine Audio-Datei aus!") : QString();
}
