/*
 * Declares the main window, a QWidget that owns the configuration and the project manager through
 * unique_ptr and holds the open project by value. It keeps plain pointers to its header band, tab
 * control, six pages, status panels and timer, all null until set. StartCenterOptions lets
 * start-up read the configuration from another folder and load the media-info library under
 * another name. The public accessors hand these objects to callers, and OnClosed is a hook for
 * whoever must act after the window has gone.
 */
#pragma once

#include "config/ConfigManager.h"
#include "platform/MediaInfoLibrary.h"
#include "projects/OpenProject.h"
#include "projects/ProjectManager.h"
#include "publish/FtpProfileEditor.h"

#include <QWidget>
#include <functional>
#include <memory>

class HeaderBand;
class TContentPage;
class TPublishPage;
class TProjectPage;
class TQuickStartPage;
class TSettingsPage;
class TScreenFormatPage;
class QTabWidget;
class QTimer;
class StatusPanels;

// What the start-up may be pointed at instead of the standard places.
struct StartCenterOptions {
  // Evaluated each time an options object is built, so a default StartCenterOptions asks TConfig
  // for its standard folder at that moment.
  QString ConfigFolder = TConfig::StandardFolder();
  QString MediaInfoLibraryName = QString::fromLatin1(MediaInfoLibrary::DefaultName);
};

// The main window: header band, the six pages and the status bar.
class TStartCenterForm : public QWidget {
  Q_OBJECT
 public:
  // Six pages in this order, pgProject = 0 through pgQuickStart = 5, one for each page pointer
  // below.
  enum Page { pgProject, pgScreenFormat, pgContent, pgPublish, pgSettings, pgQuickStart };
  static constexpr int MinWidth = 860;
  static constexpr int MinHeight = 705;

  // The empty-brace default means the standard configuration folder and the default library name.
  explicit TStartCenterForm(const StartCenterOptions& options = {}, QWidget* parent = nullptr);
  ~TStartCenterForm() override;

  // Shows the window in the state stored in the configuration.
  void ShowRestored();

  TConfig* Config() const { return FConfig.get(); }
  TProjMan* ProjMan() const { return FProjMan.get(); }
  // Returned by non-const reference: callers change the form's own open project, which lives
  // exactly as long as the form.
  TOpenProject& Project() { return FProject; }
  QTabWidget* PageControl() const { return FPageControl; }
  HeaderBand* Header() const { return FHeader; }
  StatusPanels* StatusBar() const { return FStatusBar; }
  TProjectPage* ProjectPage() const { return FProjectPage; }
  TScreenFormatPage* ScreenFormatPage() const { return FScreenFormatPage; }
  TContentPage* ContentPage() const { return FContentPage; }
  TPublishPage* PublishPage() const { return FPublishPage; }
  TSettingsPage* SettingsPage() const { return FSettingsPage; }
  TQuickStartPage* QuickStartPage() const { return FQuickStartPage; }

  // Called once the window has closed and freed its objects.
  std::function<void()> OnClosed;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPages();
  void RecordVersionData();
  void RestoreWindow();
  void CentreOnWorkArea();
  void FormShow();
  void FormResize();
  void FormCloseQuery();
  void FormClose();
  void PageControlChange(bool fromPageControl);
  void RealTimeTimer();
  void ProjectDirChanged();
  void ProjectChanged();
  void RefreshStatusBar();
  void btnInfoClick();
  void btnHelpClick();
  void btnHelpStepClick(int page);
  void TopLogoClick();

  std::unique_ptr<TConfig> FConfig;
  std::unique_ptr<TProjMan> FProjMan;
  TOpenProject FProject;
  std::unique_ptr<TFtpProfileEditor> FProfileEditor;
  HeaderBand* FHeader = nullptr;
  QTabWidget* FPageControl = nullptr;
  TProjectPage* FProjectPage = nullptr;
  TScreenFormatPage* FScreenFormatPage = nullptr;
  TContentPage* FContentPage = nullptr;
  TPublishPage* FPublishPage = nullptr;
  TSettingsPage* FSettingsPage = nullptr;
  TQuickStartPage* FQuickStartPage = nullptr;
  StatusPanels* FStatusBar = nullptr;
  QTimer* FRealTime = nullptr;
  int FRestoredState = 0;
  bool FShownOnce = false;
  bool FOwnPageChange = false;
  bool FClosed = false;
};
