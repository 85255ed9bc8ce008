/*
 * Edits the upload profiles of a TFtpProfileEditor in a scrollable panel laid out at fixed pixel
 * positions. The constructor builds the profile and access rows, then the FTP server rows and the
 * S3 rows over the same area. builtBy records which widgets each of the two sets added, so
 * FillS3Controls can show one set, hide the other and size the panel to fit. Each edit is written
 * straight into the editor, and most are followed by FillControls, which reads the whole profile
 * back into the widgets. Changes of profile or kind also emit ProfileChanged.
 */
#include "shell/OnlineManFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "projects/ProjectManager.h"
#include "shell/PageWidgets.h"

namespace {

// Panel width in pixels; titles and help texts span it less their side margins.
constexpr int panelWidth = 600;
constexpr int addressTop = 380;
// How far the parts right of the port boxes move left when standard ports hide the colon and port:
// the path edit at 302 moves to 262.
constexpr int portShift = 40;
// Height of every line edit and caption, so a caption and an edit at the same y line up.
constexpr int rowHeight = 23;

// A caption is as high as the edit beside it, its text in the middle: the
// dots of an "Ö" reach above the font's height and were cut off.
void fitCaption(QLabel* label) { label->resize(label->sizeHint().width(), rowHeight); }

QLabel* newText(const QString& text, QWidget* parent, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->move(x, y);
  fitCaption(label);
  return label;
}

QLineEdit* newEdit(QWidget* parent, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(x, y, width, rowHeight);
  return edit;
}

QPushButton* newButton(const QString& text, QWidget* parent, int x, int y) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(x, y, 105, 25);
  return button;
}

// The widgets `build` adds to `panel`.
QList<QWidget*> builtBy(QWidget* panel, const std::function<void()>& build) {
  // Comparing direct children before and after works because each builder creates its widgets
  // right on the panel.
  const QList<QWidget*> before = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  build();
  QList<QWidget*> added;
  for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!before.contains(w)) added << w;
  return added;
}

QString backupDir() {
  const AppContext& app = appContext();
  // Backups go to the project manager's backup folder, or to the private work folder when there is
  // no project manager.
  return app.ProjMan ? app.ProjMan->BackupDir() : PrivateWorkDir();
}

}  // namespace

TOnlineManF::TOnlineManF(TFtpProfileEditor& editor, QWidget* parent) : QScrollArea(parent), FEditor(editor) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel has no parent until setWidget hands it to the scroll area.
  FPanel = new QWidget;
  BuildProfileRows(FPanel);
  BuildAccessRows(FPanel);
  FFtpRows = builtBy(FPanel, [this] { BuildServerRows(FPanel); });
  // Read right after the server rows, because BuildServerRows sizes the panel to them, while
  // BuildS3Rows only stores its height in FS3Height.
  FFtpHeight = FPanel->height();
  FS3Rows = builtBy(FPanel, [this] { BuildS3Rows(FPanel); });
  setWidget(FPanel);
  // Both connect methods use fields set by the builders, so they run only after every widget
  // exists.
  ConnectEdits();
  ConnectS3Edits();
  // Every profile publishes into the project's own folder.
  FFtpRows.removeOne(cbProjDir);
  cbProjDir->hide();
  // Fills in the current profile, which also chooses the visible set and the panel height.
  FillControls();
}

void TOnlineManF::BuildProfileRows(QWidget* panel) {
  NewTitleLabel(QStringLiteral(" FTP-Zugangsprofile verwalten"), panel, 14)->setGeometry(10, 10, panelWidth - 20, 22);
  newText(QStringLiteral("Die Zugangsdaten für mehrere FTP-Server können Sie in Profile Speichern"), panel, 25, 40);
  cbProfiles = new QComboBox(panel);
  cbProfiles->setGeometry(25, 70, 220, 25);
  btnRename = newButton(QStringLiteral("Umbenennen"), panel, 255, 70);
  btnDelete = newButton(QStringLiteral("Löschen"), panel, 365, 70);
  btnNew = newButton(QStringLiteral("neues Profil"), panel, 475, 70);
  btnBackup = newButton(QStringLiteral("Profil sichern"), panel, 255, 102);
  btnRestore = newButton(QStringLiteral("Profil einlesen"), panel, 365, 102);
}

void TOnlineManF::BuildAccessRows(QWidget* panel) {
  NewTitleLabel(QStringLiteral(" Zugangsdaten des ausgewählten Profils"), panel, 14)
      ->setGeometry(10, 145, panelWidth - 20, 22);
  lbUser = newText(QStringLiteral("Benutzername:"), panel, 25, 180);
  edUser = newEdit(panel, 140, 180, 200);
  lbPwd = newText(QStringLiteral("Passwort:"), panel, 25, 210);
  edPwd = newEdit(panel, 140, 210, 200);
  cbKind = new QComboBox(panel);
  cbKind->addItems({QStringLiteral("FTP-Server"), QStringLiteral("S3-Speicher")});
  cbKind->setToolTip(QStringLiteral("Wohin das Profil veröffentlicht: auf einen Webserver per FTP oder in einen "
                                    "Bucket eines S3-kompatiblen Objektspeichers (Amazon S3, MinIO, Ceph ...)."));
  cbKind->setGeometry(360, 179, 150, 25);
  cbPwdVisible = new QCheckBox(QStringLiteral("  Passwort sichtbar"), panel);
  cbPwdVisible->move(360, 212);
  cbKeyring = new QCheckBox(QStringLiteral("  im Schlüsselbund speichern"), panel);
  cbKeyring->setToolTip(QStringLiteral("Das Passwort bewahrt der Schlüsselbund des Desktops auf (GNOME-Schlüsselbund, "
                                       "KWallet) statt der Einstellungsdatei; ein eingegebenes Passwort kommt dorthin, "
                                       "wenn er erreichbar ist und der Haken nicht abgewählt wurde.\nOhne angemeldeten Desktop (etwa in "
                                       "einem Cron-Job) nimmt quorvan-cli es aus QVN_FTP_PASSWORD "
                                       "(S3: AWS_SECRET_ACCESS_KEY)."));
  cbKeyring->move(360, 234);
}

void TOnlineManF::BuildServerRows(QWidget* panel) {
  NewTitleLabel(QStringLiteral(" Server-Einstellungen"), panel, 14)->setGeometry(10, 255, panelWidth - 20, 22);
  cbIdentical = new QCheckBox(QStringLiteral(" Pfadangaben von FTP- und HTTP-Server sind identisch"), panel);
  cbIdentical->move(25, 287);
  cbStdPorts = new QCheckBox(QStringLiteral(" FTP- und HTTP-Server verwenden Standardports"), panel);
  cbStdPorts->move(25, 312);
  cbProjDir = new QCheckBox(QStringLiteral(" Projektverzeichnis ignorieren"), panel);
  cbProjDir->move(25, 337);
  cbSelfSigned =
      new QCheckBox(QStringLiteral(" Selbst signiertes Zertifikat des Servers akzeptieren (FTP über TLS)"), panel);
  cbSelfSigned->setToolTip(
      QStringLiteral("Bietet der Server eine verschlüsselte Verbindung an, wird sie genutzt und sein "
                     "Zertifikat geprüft.\nEin Zertifikat, das Ihr Anbieter selbst ausgestellt "
                     "hat, lassen Sie hier zu."));
  cbSelfSigned->move(25, 337);
  cbRequireTls = new QCheckBox(QStringLiteral(" Nur verschlüsselt übertragen (FTP über TLS verlangen)"), panel);
  cbRequireTls->setToolTip(QStringLiteral("Ein Server ohne Verschlüsselung wird abgelehnt, statt Kennwort und Dateien "
                                          "unverschlüsselt zu senden."));
  cbRequireTls->move(25, 362);

  for (int row = 0; row < 2; ++row) {
    const int y = addressTop + row * 30;
    newText(row == 0 ? QStringLiteral("ftp://") : QStringLiteral("http://"), panel, 25, y);
    QLineEdit* host = newEdit(panel, 70, y, 170);
    QLabel* colon = newText(QStringLiteral(":"), panel, 243, y);
    QLineEdit* port = newEdit(panel, 250, y, 36);
    QLabel* slash1 = newText(QStringLiteral("/"), panel, 292, y);
    QLineEdit* path = newEdit(panel, 302, y, 130);
    QLabel* slash2 = newText(QStringLiteral("/"), panel, 436, y);
    (row == 0 ? edFtpHost : edHttpHost) = host;
    (row == 0 ? edFtpPort : edHttpPort) = port;
    (row == 0 ? edFtpPath : edHttpPath) = path;
    // The colon and port are collected to be hidden together, and the parts to their right are
    // collected to be shifted left by PlaceAddressRows.
    FPortParts << colon << port;
    FRightOfPorts << slash1 << path << slash2;
  }
  auto* brace = new QLabel(QStringLiteral("}"), panel);
  QFont braceFont = brace->font();
  braceFont.setPixelSize(48);
  brace->setFont(braceFont);
  // The 48-pixel brace spans both address rows and points at the read-only project folder field,
  // which SetCurrentProject fills.
  brace->setGeometry(448, addressTop - 8, 20, 60);
  FBrace = brace;
  QLabel* caption = newText(QStringLiteral("Projektverzeichnis"), panel, 470, addressTop - 22);
  edProject = newEdit(panel, 470, addressTop + 15, 120);
  edProject->setReadOnly(true);
  FRightOfPorts << brace << caption << edProject;

  QLabel* help1 = NewTextLabel(
      QStringLiteral(
          "Die Daten Ihres Projektes müssen in Ihrer Web-Präsenz abgelegt werden. Der Upload erfolgt mittels "
          "FTP-Protokoll. Tragen Sie die Pfadangaben und Zugangsdaten in die oben aufgeführten Felder "
          "ein.\rOb Ihre Pfadangaben richtig sind, können Sie mit folgendem Link überprüfen:"),
      panel, panelWidth - 50);
  // Each help text is placed below the bottom of the widget above it, so a longer wrapped text
  // pushes everything under it down.
  PlaceTextLabel(help1, 25, addressTop + 75, panelWidth - 50);
  lbFtpLink = new QLabel(panel);
  lbFtpLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  lbFtpLink->setGeometry(25, help1->geometry().bottom() + 6, panelWidth - 50, 20);
  FHelp2 = NewTextLabel(
      QStringLiteral(
          "Das Quorvan Playout-System greift wie ein Webbrowser (HTTP-Protokoll) auf die Daten zu. Falls für "
          "FTP und HTTP unterschiedliche Pfadangaben notwendig sind, tragen Sie diese ebenfalls in die "
          "entsprechenden Felder ein.\rDer im vorliegenden Fall in das Playout-System einzutragende Pfad "
          "lautet wie folgt:"),
      panel, panelWidth - 50);
  PlaceTextLabel(FHelp2, 25, lbFtpLink->geometry().bottom() + 15, panelWidth - 50);
  lbHttpLink = new QLabel(panel);
  QFont bold = lbHttpLink->font();
  bold.setBold(true);
  lbHttpLink->setFont(bold);
  lbHttpLink->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbHttpLink->setGeometry(25, FHelp2->geometry().bottom() + 6, panelWidth - 50, 20);
  // The panel ends 20 pixels below the last label; the constructor stores this height as
  // FFtpHeight.
  panel->resize(panelWidth, lbHttpLink->geometry().bottom() + 20);
}

void TOnlineManF::BuildS3Rows(QWidget* panel) {
  // Same title place as the server rows, since only one of the two sets is shown at a time.
  NewTitleLabel(QStringLiteral(" S3-Speicher"), panel, 14)->setGeometry(10, 255, panelWidth - 20, 22);
  // Each S3 row puts its caption at x 25 and its edit at x 170, on the same y.
  const auto row = [panel](const QString& caption, int y, int width) {
    newText(caption, panel, 25, y);
    return newEdit(panel, 170, y, width);
  };
  edS3Endpoint = row(QStringLiteral("Endpunkt:"), 287, 300);
  edS3Region = row(QStringLiteral("Region:"), 317, 140);
  edS3Bucket = row(QStringLiteral("Bucket:"), 347, 200);
  edS3Prefix = row(QStringLiteral("Ordner im Bucket:"), 377, 200);
  edS3PublicUrl = row(QStringLiteral("Öffentliche Adresse:"), 407, 300);
  edS3PublicUrl->setPlaceholderText(QStringLiteral("leer: die Adresse des Buckets am Endpunkt"));
  edS3PublicUrl->setToolTip(QStringLiteral("Unter dieser Adresse lesen die Playout-Systeme den Bucket, zum Beispiel "
                                           "über ein CDN oder als Website des Buckets."));
  cbS3PathStyle = new QCheckBox(QStringLiteral(" Bucket im Pfad der Adresse (für MinIO, Ceph und andere)"), panel);
  cbS3PathStyle->move(25, 440);
  QLabel* help = NewTextLabel(
      QStringLiteral("RSS-Laufschriften und E-Mail-Updates brauchen PHP auf einem Webserver und bleiben in einem "
                     "S3-Speicher leer.\rDer in das Playout-System einzutragende Pfad lautet wie folgt:"),
      panel, panelWidth - 50);
  PlaceTextLabel(help, 25, 475, panelWidth - 50);
  lbS3Link = new QLabel(panel);
  QFont bold = lbS3Link->font();
  bold.setBold(true);
  lbS3Link->setFont(bold);
  lbS3Link->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbS3Link->setGeometry(25, help->geometry().bottom() + 6, panelWidth - 50, 20);
  // Unlike BuildServerRows, this does not resize the panel; the height is applied only when
  // FillS3Controls switches to S3.
  FS3Height = lbS3Link->geometry().bottom() + 20;
}

void TOnlineManF::ConnectS3Edits() {
  // A pointer to member lets one lambda serve all five text fields: each edit writes its own
  // profile field through EditS3, then refreshes only the links.
  const auto edited = [this](QLineEdit* edit, QString TFtpProfile::*field) {
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      FEditor.EditS3([&](TFtpProfile& p) { p.*field = text; });
      ShowLinks();
    });
  };
  edited(edS3Endpoint, &TFtpProfile::FS3Endpoint);
  edited(edS3Region, &TFtpProfile::FS3Region);
  edited(edS3Bucket, &TFtpProfile::FS3Bucket);
  edited(edS3Prefix, &TFtpProfile::FS3Prefix);
  edited(edS3PublicUrl, &TFtpProfile::FS3PublicUrl);
  connect(cbS3PathStyle, &QCheckBox::clicked, this, [this](bool pathStyle) {
    FEditor.EditS3([pathStyle](TFtpProfile& p) { p.FS3PathStyle = pathStyle; });
    ShowLinks();
  });
  // A new kind refills everything, since captions, visible rows and panel height all depend on it.
  connect(cbKind, &QComboBox::activated, this, [this](int kind) {
    FEditor.SetKind(kind);
    FillControls();
    emit ProfileChanged();
  });
}

void TOnlineManF::FillS3Controls() {
  const TFtpProfile& p = FEditor.Profile();
  // Any kind other than S3 is shown as FTP.
  const bool s3 = p.FKind == TFtpProfile::KindS3;
  cbKind->setCurrentIndex(s3 ? TFtpProfile::KindS3 : TFtpProfile::KindFtp);
  lbUser->setText(s3 ? QStringLiteral("Zugriffsschlüssel:") : QStringLiteral("Benutzername:"));
  lbPwd->setText(s3 ? QStringLiteral("Geheimschlüssel:") : QStringLiteral("Passwort:"));
  cbPwdVisible->setText(s3 ? QStringLiteral("  Schlüssel sichtbar") : QStringLiteral("  Passwort sichtbar"));
  cbPwdVisible->adjustSize();
  // The captions are resized after their texts change, as the S3 captions are longer.
  for (QLabel* label : {lbUser, lbPwd}) fitCaption(label);
  for (QWidget* w : std::as_const(FFtpRows)) w->setVisible(!s3);
  for (QWidget* w : std::as_const(FS3Rows)) w->setVisible(s3);
  // The scroll area takes the panel's new height, so the scroll range matches the set now shown.
  FPanel->resize(panelWidth, s3 ? FS3Height : FFtpHeight);
  const auto setText = [](QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
  };
  setText(edS3Endpoint, p.FS3Endpoint);
  setText(edS3Region, p.FS3Region);
  setText(edS3Bucket, p.FS3Bucket);
  setText(edS3Prefix, p.FS3Prefix);
  setText(edS3PublicUrl, p.FS3PublicUrl);
  cbS3PathStyle->setChecked(p.FS3PathStyle);
}

void TOnlineManF::ConnectEdits() {
  // These go through the editor's setters and refill every control afterwards, not only the field
  // edited.
  const auto edited = [this](QLineEdit* edit, void (TFtpProfileEditor::*set)(const QString&)) {
    connect(edit, &QLineEdit::textEdited, this, [this, set](const QString& text) {
      (FEditor.*set)(text);
      FillControls();
    });
  };
  edited(edUser, &TFtpProfileEditor::SetUser);
  edited(edPwd, &TFtpProfileEditor::SetPassword);
  connect(edPwd, &QLineEdit::editingFinished, this, [this] {
    FEditor.PasswordEditingFinished();
    FillControls();  // the password may have moved into the keyring
  });
  connect(cbKeyring, &QCheckBox::clicked, this, [this](bool use) {
    FEditor.SetUseKeyring(use);
    FillControls();
  });
  edited(edFtpHost, &TFtpProfileEditor::SetFtpHost);
  edited(edFtpPort, &TFtpProfileEditor::SetFtpPortText);
  edited(edFtpPath, &TFtpProfileEditor::SetFtpRemoteDir);
  edited(edHttpHost, &TFtpProfileEditor::SetHttpHost);
  edited(edHttpPort, &TFtpProfileEditor::SetHttpPortText);
  edited(edHttpPath, &TFtpProfileEditor::SetHttpRemoteDir);
  connect(cbPwdVisible, &QCheckBox::clicked, this, [this](bool visible) {
    FEditor.SetPasswordHidden(!visible);
    FillControls();
  });
  connect(cbStdPorts, &QCheckBox::clicked, this, [this](bool standard) {
    FEditor.SetStandardPorts(standard);
    FillControls();
  });
  // The two TLS options only store the choice; no other control depends on them, so there is no
  // refill.
  connect(cbSelfSigned, &QCheckBox::clicked, this, [this](bool allow) { FEditor.SetAllowSelfSigned(allow); });
  connect(cbRequireTls, &QCheckBox::clicked, this, [this](bool require) { FEditor.SetRequireTls(require); });
  connect(cbIdentical, &QCheckBox::clicked, this, [this](bool identical) {
    FEditor.SetIdenticalPaths(identical);
    FillControls();
  });
  // activated fires only on a user's choice, not on the setCurrentIndex in FillControls, so
  // refilling here does not loop.
  connect(cbProfiles, &QComboBox::activated, this, [this](int index) {
    FEditor.SetFtpProfileIdx(index);
    FillControls();
    emit ProfileChanged();
  });
  // Each profile button runs its editor operation and then refills the panel, as the list of names
  // or the current profile may have changed.
  const auto operation = [this](QPushButton* button, const std::function<void()>& run) {
    connect(button, &QPushButton::clicked, this, [this, run] {
      run();
      FillControls();
    });
  };
  operation(btnRename, [this] { FEditor.Rename(); });
  operation(btnNew, [this] { FEditor.NewProfile(); });
  operation(btnDelete, [this] { FEditor.Delete(); });
  operation(btnBackup, [this] { FEditor.Backup(backupDir()); });
  operation(btnRestore, [this] { FEditor.Restore(backupDir()); });
  // Changes reported by the editor go out through the same ProfileChanged signal.
  FEditor.OnProfileChanged = [this] { emit ProfileChanged(); };
  connect(lbFtpLink, &QLabel::linkActivated, this, &TOnlineManF::FtpLinkClick);
}

// Only the texts that differ are set, so the cursor of the field being
// typed in stays where it is.
void TOnlineManF::FillControls() {
  const TFtpProfile& p = FEditor.Profile();
  const QStringList names = FEditor.ProfileNames();
  QStringList shown;
  for (int i = 0; i < cbProfiles->count(); ++i) shown.append(cbProfiles->itemText(i));
  // The combo box is cleared and refilled only when the names differ, not on every keystroke.
  if (shown != names) {
    cbProfiles->clear();
    cbProfiles->addItems(names);
  }
  cbProfiles->setCurrentIndex(FEditor.CurrentIndex());
  const auto setText = [](QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
  };
  setText(edUser, FEditor.User());
  setText(edPwd, FEditor.Password());
  cbPwdVisible->setChecked(!FEditor.PasswordHidden());
  cbKeyring->setChecked(FEditor.UsesKeyring());
  // The echo mode follows the editor's hidden flag, so the visibility checkbox and the field
  // always agree.
  edPwd->setEchoMode(FEditor.PasswordHidden() ? QLineEdit::Password : QLineEdit::Normal);
  cbStdPorts->setChecked(p.FFtpPortStd);
  cbIdentical->setChecked(p.FFtpDiff);
  cbProjDir->setChecked(!p.FUseProjectDir);
  cbSelfSigned->setChecked(p.FFtpSelfSigned);
  cbRequireTls->setChecked(p.FFtpRequireTls);
  setText(edFtpHost, p.FFtpHost);
  setText(edFtpPort, QString::number(p.FFtpPort));
  setText(edFtpPath, p.FFtpRemoteDir);
  setText(edHttpHost, p.FHttpHost);
  setText(edHttpPort, QString::number(p.FHttpPort));
  setText(edHttpPath, p.FHttpRemoteDir);
  edHttpHost->setEnabled(!p.FFtpDiff);
  edHttpPath->setEnabled(!p.FFtpDiff);
  FillS3Controls();
  // The address rows are placed only for FTP profiles; for S3 they are hidden anyway.
  if (p.FKind != TFtpProfile::KindS3) PlaceAddressRows();
  ShowLinks();
}

void TOnlineManF::SetCurrentProject(const QString& project) {
  FEditor.SetCurrentProject(project);
  edProject->setText(project);
  ShowLinks();
}

void TOnlineManF::PlaceAddressRows() {
  const bool standard = FEditor.Profile().FFtpPortStd;
  // With standard ports, the colon and port boxes are hidden and both port edits are disabled.
  for (QWidget* part : std::as_const(FPortParts)) part->setVisible(!standard);
  edFtpPort->setEnabled(!standard);
  edHttpPort->setEnabled(!standard);
  const int shift = standard ? -portShift : 0;
  for (QWidget* part : std::as_const(FRightOfPorts)) {
    // Each part's first x is kept in the "baseX" property, so repeated calls shift from it instead
    // of adding up: the path edit goes to 262 and back to 302, however often this runs.
    const int base = part->property("baseX").isValid() ? part->property("baseX").toInt() : part->x();
    part->setProperty("baseX", base);
    part->move(base + shift, part->y());
  }
  const bool projectFolder = FEditor.Profile().FUseProjectDir;
  FBrace->setVisible(projectFolder);
  edProject->setVisible(projectFolder);
}

void TOnlineManF::ShowLinks() {
  const TProfileLinks links = FEditor.Links();
  // The FTP address is escaped before it goes into the link's HTML, where it serves as both target
  // and text.
  lbFtpLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(links.Ftp.toHtmlEscaped()));
  lbHttpLink->setText(links.Http);
  // The S3 panel shows the same HTTP address as the FTP panel's playout path.
  lbS3Link->setText(links.Http);
}

void TOnlineManF::FtpLinkClick() {
  const QString link = FEditor.Links().Ftp;
  // ShellOpen gets a caption and the message shown when no program can open the FTP address.
  ShellOpen(QStringLiteral("FTP-Server öffnen"),
            QStringLiteral("Zum Öffnen von %1 konnte kein Programm gefunden werden.").arg(link), QStringLiteral("open"),
            QString(), link);
}
