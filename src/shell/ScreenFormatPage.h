#pragma once

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class TMonitorView;
class TOpenProject;

// The page "Bildformat": pixel format presets, a custom size, rotation, and
// a drawing of the monitor.
class TScreenFormatPage : public QWidget {
  Q_OBJECT
 public:
  explicit TScreenFormatPage(TOpenProject& project, QWidget* parent = nullptr);

  void Refresh();

  QButtonGroup* rgPixelFormat;
  QButtonGroup* rgRotation;
  TMonitorView* imgScreen;

 signals:
  void FormatChanged();

 private:
  TOpenProject& FProject;
  void rgPixelFormatClick(int tag);
  void SelectFromDisplay();
  std::optional<int> AskPixels(const QString& direction);

  QGroupBox* gbFormat;
  QGroupBox* gbScreen;
  bool skip_flag = false;
};
