#include "shell/OnlineManFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "projects/ProjectManager.h"
#include "shell/PageWidgets.h"

namespace {

constexpr int panelWidth = 600;
constexpr int addressTop = 380;
constexpr int portShift = 40;

QLabel* newText(const QString& text, QWidget* parent, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y + 3);
  label->adjustSize();
  return label;
}

QLineEdit* newEdit(QWidget* parent, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(x, y, width, 23);
  return edit;
}

QPushButton* newButton(const QString& text, QWidget* parent, int x, int y) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(x, y, 105, 25);
  return button;
}

QString backupDir() {
  const AppContext& app = appContext();
  return app.ProjMan ? app.ProjMan->BackupDir() : PrivateWorkDir();
}

}  // namespace

TOnlineManF::TOnlineManF(TFtpProfileEditor& editor, QWidget* parent) : QScrollArea(parent), FEditor(editor) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FPanel = new QWidget;
  BuildProfileRows(FPanel);
  BuildAccessRows(FPanel);
  BuildServerRows(FPanel);
  setWidget(FPanel);
  ConnectEdits();
  cbProjDir->hide();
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
  newText(QStringLiteral("Benutzername:"), panel, 25, 180);
  edUser = newEdit(panel, 140, 180, 200);
  newText(QStringLiteral("Passwort:"), panel, 25, 210);
  edPwd = newEdit(panel, 140, 210, 200);
  cbPwdVisible = new QCheckBox(QStringLiteral("  Passwort sichtbar"), panel);
  cbPwdVisible->move(360, 212);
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
    FPortParts << colon << port;
    FRightOfPorts << slash1 << path << slash2;
  }
  auto* brace = new QLabel(QStringLiteral("}"), panel);
  QFont braceFont = brace->font();
  braceFont.setPixelSize(48);
  brace->setFont(braceFont);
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
  panel->resize(panelWidth, lbHttpLink->geometry().bottom() + 20);
}

void TOnlineManF::ConnectEdits() {
  const auto edited = [this](QLineEdit* edit, void (TFtpProfileEditor::*set)(const QString&)) {
    connect(edit, &QLineEdit::textEdited, this, [this, set](const QString& text) {
      (FEditor.*set)(text);
      FillControls();
    });
  };
  edited(edUser, &TFtpProfileEditor::SetUser);
  edited(edPwd, &TFtpProfileEditor::SetPassword);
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
  connect(cbSelfSigned, &QCheckBox::clicked, this, [this](bool allow) { FEditor.SetAllowSelfSigned(allow); });
  connect(cbRequireTls, &QCheckBox::clicked, this, [this](bool require) { FEditor.SetRequireTls(require); });
  connect(cbIdentical, &QCheckBox::clicked, this, [this](bool identical) {
    FEditor.SetIdenticalPaths(identical);
    FillControls();
  });
  connect(cbProfiles, &QComboBox::activated, this, [this](int index) {
    FEditor.SetFtpProfileIdx(index);
    FillControls();
    emit ProfileChanged();
  });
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
  if (shown != names) {
    cbProfiles->clear();
    cbProfiles->addItems(names);
  }
  cbProfiles->setCurrentIndex(FEditor.CurrentIndex());
  const auto setText = [](QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
  };
  setText(edUser, p.FFtpUser);
  setText(edPwd, FEditor.Password());
  cbPwdVisible->setChecked(!FEditor.PasswordHidden());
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
  PlaceAddressRows();
  ShowLinks();
}

void TOnlineManF::SetCurrentProject(const QString& project) {
  FEditor.SetCurrentProject(project);
  edProject->setText(project);
  ShowLinks();
}

void TOnlineManF::PlaceAddressRows() {
  const bool standard = FEditor.Profile().FFtpPortStd;
  for (QWidget* part : std::as_const(FPortParts)) part->setVisible(!standard);
  edFtpPort->setEnabled(!standard);
  edHttpPort->setEnabled(!standard);
  const int shift = standard ? -portShift : 0;
  for (QWidget* part : std::as_const(FRightOfPorts)) {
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
  lbFtpLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(links.Ftp.toHtmlEscaped()));
  lbHttpLink->setText(links.Http);
}

void TOnlineManF::FtpLinkClick() {
  const QString link = FEditor.Links().Ftp;
  ShellOpen(QStringLiteral("FTP-Server öffnen"),
            QStringLiteral("Zum Öffnen von %1 konnte kein Programm gefunden werden.").arg(link), QStringLiteral("open"),
            QString(), link);
}
