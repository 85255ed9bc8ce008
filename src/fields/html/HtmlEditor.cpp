/*
 * Builds the HTML page dialog from a link group, two size selectors and a renewal spin box, and
 * moves values between these controls and the THtmlLogic field. ControlsFromField fills the
 * controls while FLoading is set, and ControlsToField writes them back. In both, the clip
 * selector's width and height carry the cut-out's left and top offsets. The URL edit writes every
 * change straight into CurrentLink. A change of type first copies the controls into the field, and
 * only then does the logic apply its choices.
 */
#include "fields/html/HtmlEditor.h"

#include "controls/SizeSelect.h"
#include "fields/dialogs/LinkGroup.h"
#include "fields/dialogs/MailTextFile.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

THtmlForm::THtmlForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("HTML-Seite"));
  auto* header = new QLabel(HeaderText(QStringLiteral("HTML-Seite einbinden")));

  auto* gbUrl = new TLinkGroup(QStringLiteral("Geben Sie hier einen gültigen Internet-Link (URL-Adresse) ein. Beachten "
                                                "Sie, dass die Richtigkeit des eingegebenen Links hier NICHT überprüft wird."));
  cbHtmlFieldType = gbUrl->cbType;
  edURL = gbUrl->edURL;
  btnSaveLink = gbUrl->btnSaveLink;

  SizeSelect = new TQVSizeSelect;
  SizeSelect->SetMaxSize(2000);
  ClipSelect = new TQVSizeSelect;
  ClipSelect->SetMode(TSizeSelUsage::suClipping);
  ClipSelect->SetMaxSize(2000);
  auto* gbRenew = new QGroupBox(QStringLiteral("Aktualisierung"));
  seRenew = new QSpinBox;
  seRenew->setRange(0, 100000);
  auto* renew = new QVBoxLayout(gbRenew);
  renew->addWidget(new QLabel(QStringLiteral("Periode, in der die Website neu geladen werden soll (min) ")));
  renew->addWidget(seRenew, 0, Qt::AlignLeft);
  renew->addWidget(new QLabel(QStringLiteral("Nie aktualisieren: Wert = 0")));
  auto* settings = new QHBoxLayout;
  settings->addWidget(SizeSelect);
  settings->addWidget(ClipSelect);
  settings->addWidget(gbRenew, 1);

  QHBoxLayout* buttons = FootButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(gbUrl);
  layout->addLayout(settings);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(680, 420);

  connect(edURL, &QLineEdit::textChanged, this, [this](const QString& text) { FField.CurrentLink = text; });
  // The controls go into the field first, so ChangeHtmlFieldType works on the values shown. The
  // save-link button is enabled only for the e-mail update variant.
  connect(cbHtmlFieldType, &QComboBox::activated, this, [this](int index) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FField.HtmlType = static_cast<THtmlFieldType>(index);
    ControlsToField();
    FField.ChangeHtmlFieldType();
    btnSaveLink->setEnabled(FField.HtmlType == hfMailUpdate);
    QApplication::restoreOverrideCursor();
  });
  connect(btnStd, &QPushButton::clicked, this, [this] {
    // The typed address goes into CurrentLink before LoadField(true); RecordLoaded with standard
    // set copies CurrentLink into the record instead of reading it, so the address survives the
    // reset.
    FField.CurrentLink = edURL->text();
    FField.LoadField(true);
    ControlsFromField();
  });
  connect(btnSaveLink, &QPushButton::clicked, this, &THtmlForm::btnSaveLinkClick);
}

void THtmlForm::ControlsFromField() {
  // FLoading marks that the changes below come from the field and not from the user.
  FLoading = true;
  cbHtmlFieldType->setCurrentIndex(int(FField.HtmlType));
  SizeSelect->SetLock(false);
  SizeSelect->SetHoehe(FField.Size.height());
  SizeSelect->SetBreite(FField.Size.width());
  // The clip selector's width holds the left offset and its height the top offset.
  ClipSelect->SetBreite(FField.Clip.x());
  ClipSelect->SetHoehe(FField.Clip.y());
  seRenew->setValue(FField.Renew);
  edURL->setText(FField.CurrentLink);
  edURL->setFocus();
  // Puts the cursor at the end of the address, with nothing selected.
  edURL->end(false);
  btnSaveLink->setEnabled(FField.HtmlType == hfMailUpdate);
  FLoading = false;
}

void THtmlForm::ControlsToField() {
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Clip = QPoint(ClipSelect->Breite(), ClipSelect->Hoehe());
  FField.Renew = seRenew->value();
  FField.CurrentLink = edURL->text();
}

QString THtmlForm::IncompleteInput() {
  FField.CurrentLink = edURL->text();
  return FField.HasLink() ? QString() : QStringLiteral("Bitte geben Sie eine gültige Internet-Adresse an.");
}

void THtmlForm::btnSaveLinkClick() {
  // Passes the document, the record's text file name and the typed address, along with the titles,
  // captions, filter and texts of the save and mailing messages.
  SaveMailTextFileAsked(
      FField.Surface.Document(), FField.Record.FTextFile, edURL->text(),
      {QStringLiteral("E-Mail-Update"),
       QStringLiteral("Die Datei \"%1\" enthält die komplette URL-Adresse Ihrer verlinkten Website. Speichern Sie diese, "
                      "um sie bearbeiten und den Link per E-Mail austauchen zu können. \r\rBeachten Sie, dass der "
                      "Dateiname NICHT verändert werden darf."),
       QStringLiteral("Link in Datei speichern"), QStringLiteral("Textdatei mit Link (*.txt)"),
       QStringLiteral("Zur Aktualisierung Ihres Links schicken Sie die Datei \"%1\" an die folgende E-Mail-Adresse:\r\r%2")});
}
