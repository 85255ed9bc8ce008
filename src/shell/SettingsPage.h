#pragma once

#include <QWidget>

class QCheckBox;
class TOpenProject;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TConfig;
class TFtpProfileEditor;
class TOnlineManF;

// The page "Einstellungen": a side menu with the general options, the FTP
// profile editor and the advanced options.
class TSettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TSettingsPage(TOpenProject& project, QWidget* parent = nullptr);

  // Hands over the configuration and the profile editor once they exist.
  void Attach(TConfig* config, TFtpProfileEditor* profiles);
  // The profiles go before the page: their panel goes with them.
  void Detach();
  void Refresh();

  QGroupBox* gbOptionMenu;
  QListWidget* OptionMenu;
  QGroupBox* gbConfigAllgemein;
  QGroupBox* gbConfigOnline;
  QGroupBox* gbConfig;
  QLineEdit* edProjectDir;
  QPushButton* btnChangeDir;
  QPushButton* btnStdDir;
  QCheckBox* cbAuthorName;
  QLineEdit* edAuthorName;
  QCheckBox* cbUsbProjDir;
  QCheckBox* cbOnlUpdate;
  QLineEdit* edOnlUpdate;
  QCheckBox* cbPreview;
  QCheckBox* cbDelExport;
  QCheckBox* cbProjInfo;
  QCheckBox* cbSmartFtp;
  QCheckBox* cbFtpDebug;
  TOnlineManF* OnlineMan = nullptr;

 signals:
  void ProfileChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TOpenProject& FProject;
  void BuildGeneral();
  void BuildAdvanced();
  void ConnectGeneral();
  void ConnectAdvanced();
  void OptionMenuClick();
  void ShowProjectDir();
  void SetAuthor(const QString& author);
  void SetOnlUpdate(int seconds);
  void LayoutPage();
  void LayoutGroupText(QGroupBox* group, QLabel* title, QLabel* text);

  TConfig* FConfig = nullptr;
  QLabel* FGeneralTitle;
  QLabel* FGeneralText;
  QLabel* FAdvancedTitle;
  QLabel* FAdvancedText;
  QLabel* FProjectDirLabel;
  QWidget* FAdvancedPanel;
};
