#pragma once

#include <functional>

#include "shell/StartCenter.h"

#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

// The splash window. It stays the application's main object for the whole
// run: it shows for about two seconds, hides itself, creates the main window
// and ends the program when the main window has closed.
class TMainForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ClientWidth = 521;
  static constexpr int ClientHeight = 232;

  explicit TMainForm(const StartCenterOptions& options = {});
  ~TMainForm() override;

  QLabel* imgMonitor;
  QLabel* Label2;
  QLabel* VersionLabel;
  QLabel* imgBanner;
  QTimer* StartTimer;
  QTimer* SplashTimer;
  bool InitFlag = false;

  TStartCenterForm* StartCenterForm() const { return FStartCenter.get(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void CheckProductVersion();
  void StartTimerTimer();
  void SplashTimerTimer();
  void FadeIn();
  void FadeOutAndHide(std::function<void()> then = {});
  void CreateStartCenter();

  StartCenterOptions FOptions;
  std::unique_ptr<TStartCenterForm> FStartCenter;
};
