#pragma once

#include <QWidget>
#include <atomic>
#include <functional>

#include "publish/UsbExport.h"

class QComboBox;
class TOpenProject;
class TProjectDoc;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;
class QToolButton;
class TFtpProfileEditor;

// The page "Veröffentlichen": prepares the export (oversized pictures are
// made smaller) and publishes the project to a web server or a USB stick.
// An upload runs on a worker thread, so the window stays alive and Cancel
// is heard at once.
class TPublishPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPublishPage(TOpenProject& project, QWidget* parent = nullptr);
  ~TPublishPage() override;

  void Attach(TFtpProfileEditor* profiles);
  // Preselects the profile last used for the open project.
  void Refresh();
  // Refills the profile box from the profile editor.
  void ProfilesChanged();
  bool Running() const { return FWorker != nullptr; }
  // Stops a running upload and waits until it has ended.
  void StopRun();

  QGroupBox* gbExpPrep;
  QPushButton* btnOptimize;
  QToolButton* btnPicOpt;
  QGroupBox* gbExpWeb;
  QLabel* lbExpWeb;
  QComboBox* cbFtpProfile;
  QPushButton* btnExpWeb;
  QProgressBar* pbProgress;
  QPushButton* btnExpCancel;
  QLabel* lbFtpStatus;
  QListWidget* DebugListBox;
  QPushButton* btnClip;
  QGroupBox* gbExpUSB;
  QLabel* lbExpUSB;
  QPushButton* btnExpUSB;
  QLabel* lbUsbStatus;

 signals:
  // True while a publish run is going on.
  void Busy(bool busy);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<TProjectDoc*()> OpenDocument() const;

  TOpenProject& FProject;
  void BuildWebGroup();
  void LayoutPage();
  void BeginRun(QLabel* status);
  void EndRun();
  void PublishUsb();
  void PublishWeb();
  void RunOnWorker(const std::function<TXportResult()>& run);
  void PublishToSeveral(const QList<int>& profiles);
  // The current profile, then every other one ticked in the box.
  QList<int> PublishProfiles() const;
  void ShowTicks();
  bool eventFilter(QObject* watched, QEvent* event) override;
  TXportProgress progress();
  void AddLogLine(const QString& line);

  TFtpProfileEditor* FProfiles = nullptr;
  QThread* FWorker = nullptr;
  std::atomic<bool> FAbort{false};
  TXportResult FResult = TXportResult::xrUnknown;  // written by the worker before it ends
  QString FDestination;
  QLabel* FStatus = nullptr;  // the running destination's status: web server or stick
  int FSentFiles = 0;
  qint64 FSentBytes = 0;
};
