#pragma once

#include <QScrollArea>

#include "publish/FtpProfileEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The FTP profile editor on the settings page: the access profiles of the
// configuration, the data of the selected one, and the addresses they give.
class TOnlineManF : public QScrollArea {
  Q_OBJECT
 public:
  TOnlineManF(TFtpProfileEditor& editor, QWidget* parent = nullptr);

  // Fills every control from the current profile.
  void FillControls();
  void SetCurrentProject(const QString& project);

  QComboBox* cbProfiles;
  QPushButton* btnRename;
  QPushButton* btnDelete;
  QPushButton* btnNew;
  QPushButton* btnBackup;
  QPushButton* btnRestore;
  QComboBox* cbKind;
  QLabel* lbUser;
  QLabel* lbPwd;
  QLineEdit* edUser;
  QLineEdit* edPwd;
  QCheckBox* cbPwdVisible;
  QCheckBox* cbKeyring;
  QCheckBox* cbIdentical;
  QCheckBox* cbStdPorts;
  QCheckBox* cbProjDir;
  QCheckBox* cbSelfSigned;
  QCheckBox* cbRequireTls;
  QLineEdit* edFtpHost;
  QLineEdit* edFtpPort;
  QLineEdit* edFtpPath;
  QLineEdit* edHttpHost;
  QLineEdit* edHttpPort;
  QLineEdit* edHttpPath;
  QLineEdit* edProject;
  QLabel* lbFtpLink;
  QLabel* lbHttpLink;
  QLineEdit* edS3Endpoint;
  QLineEdit* edS3Region;
  QLineEdit* edS3Bucket;
  QLineEdit* edS3Prefix;
  QLineEdit* edS3PublicUrl;
  QCheckBox* cbS3PathStyle;
  QLabel* lbS3Link;

 signals:
  void ProfileChanged();

 private:
  void BuildProfileRows(QWidget* panel);
  void BuildAccessRows(QWidget* panel);
  void BuildServerRows(QWidget* panel);
  void BuildS3Rows(QWidget* panel);
  void ConnectS3Edits();
  void FillS3Controls();
  void ConnectEdits();
  void PlaceAddressRows();
  void ShowLinks();
  void FtpLinkClick();

  TFtpProfileEditor& FEditor;
  QWidget* FPanel;
  QList<QWidget*> FPortParts;
  QList<QWidget*> FRightOfPorts;
  QWidget* FBrace = nullptr;
  QLabel* FHelp2 = nullptr;
  // The rows of an FTP profile and of an S3 profile; one set is shown.
  QList<QWidget*> FFtpRows;
  QList<QWidget*> FS3Rows;
  int FFtpHeight = 0;
  int FS3Height = 0;
};
