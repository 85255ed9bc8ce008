/*
 * Builds the single-media dialog: a size selector locked to its aspect ratio, a file chooser with
 * a mail-update checkbox, and the footer buttons. Choosing a file resets the size to that file's
 * natural size. ControlsFromField and ControlsToField copy the file, size and mail flag between
 * the widgets and the field logic.
 */
#include "fields/single/SinglefieldEditor.h"

#include "controls/SizeSelect.h"
#include "fields/dialogs/MediaFileChooser.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSinglefieldForm::TSinglefieldForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("Mediendatei"));
  auto* header = new QLabel(HeaderText(QStringLiteral("Einzelne Mediendatei"), QStringLiteral("...")));
  SizeSelect = new TQVSizeSelect;
  // Caps the selector at 10000 for an edge.
  SizeSelect->SetMaxSize(10000);
  SizeSelect->SetLock(true);
  FileChooser = new TMediaFileChooser(QStringLiteral("Mediendatei auswählen"), QStringLiteral("Mediendatei auswählen"),
                                      SinglefieldFilter());
  cbMailUpdate = new QCheckBox(QStringLiteral("Mediendatei mit E-Mail-Aktualisierung"));
  FileChooser->layout()->addWidget(cbMailUpdate);
  QHBoxLayout* buttons = FootButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(SizeSelect, 0, Qt::AlignLeft);
  layout->addWidget(FileChooser);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(620, 300);

  FField.CopyProgress = CopyProgressDialog(this);
  // Picking a file replaces any size typed before with the file's natural size.
  connect(FileChooser, &TMediaFileChooser::Chosen, this, [this](const QString& file) {
    FField.CurrentFile = file;
    SizeSelect->SetLockedSize(FField.NaturalSize());
  });
  // The standard button reloads the field's defaults and shows them in the widgets straight away.
  connect(btnStd, &QPushButton::clicked, this, [this] {
    FField.LoadField(true);
    ControlsFromField();
  });
}

void TSinglefieldForm::ControlsFromField() {
  // FLoading stays set while the widgets are filled from the field and is cleared once all three
  // are set.
  FLoading = true;
  FileChooser->SetFile(FField.CurrentFile);
  cbMailUpdate->setChecked(FField.MailUpdate);
  SizeSelect->SetLockedSize(FField.Size);
  FLoading = false;
}

void TSinglefieldForm::ControlsToField() {
  // The selector is raised to its minimum before both edges are read.
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.MailUpdate = cbMailUpdate->isChecked();
}

QString TSinglefieldForm::IncompleteInput() {
  // An empty string means the input is complete.
  return FileChooser->File().isEmpty() ? QStringLiteral("Wählen Sie eine Medien-Datei aus!") : QString();
}
