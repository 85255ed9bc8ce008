#pragma once

#include <QFutureWatcher>
#include <QTimer>

#include "fields/dialogs/FieldForm.h"
#include "fields/ticker/TickerLogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStackedWidget;
class TQVBackgroundSelect;
class TQVFontSelect;
class TQVSizeSelect;

// The dialog of a ticker: own text or RSS feed, speed, size, background,
// font and a preview at the ticker's full size.
class TTickerForm : public TFieldFormOf<TTickerLogic> {
  Q_OBJECT
 public:
  explicit TTickerForm(TSurface& surface, QWidget* parent = nullptr);
  ~TTickerForm() override;

  // Whether "Standardwerte" was pressed: the frame then returns to its
  // default place at the bottom of the screen.
  bool DefaultSet = false;

  QComboBox* cbTickerType;
  QStackedWidget* pnContent;
  QPlainTextEdit* memoText;
  QPushButton* btnSaveTxt;
  QWidget* pnRssFeed;
  QComboBox* cbRssPreset;
  QLineEdit* edRssUrl;
  QCheckBox* cbRssTitle;
  QButtonGroup* rbRssCount;
  QSpinBox* seRssCount;
  QLabel* lblFeedState;
  QLabel* imgType;
  QSlider* TrackBar;
  TQVSizeSelect* SizeSelect;
  TQVBackgroundSelect* BackgroundSelect;
  TQVFontSelect* FontSelect;
  QScrollArea* scPreview;
  QLabel* lblPreview;

 protected:
  void ControlsFromField() override;
  void ControlsToField() override;
  void UpdatePreview() override;
  QString IncompleteInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildTextPanel();
  QWidget* BuildRssPanel();
  QGroupBox* BuildSpeedGroup();
  void ShowTypeControls();
  void ShowFeedAddress();
  void cbTickerTypeChange(int index);
  void cbRssPresetChange(int index);
  void RssCountChosen(int tag);
  void btnStdClick();
  void btnSaveTxtClick();
  QString PreviewText();
  void FetchWantedFeed();

  // The feed a preview needs is fetched off the dialog's thread, half a
  // second after the address last changed, so typing it stays smooth.
  struct TFeedFetch {
    QString Address;
    QByteArray Xml;
    QString Error;
  };
  QString FFeedAddress;  // of the feed last fetched for the preview
  QByteArray FFeedXml;
  QString FFeedError;
  QString FFeedWanted;  // the address the preview waits for
  QTimer* FFeedDelay;
  QFutureWatcher<TFeedFetch>* FFeedFetch;
};

// Editing a ticker in its dialog; answers whether its standard values were
// chosen.
bool EditTickerDlgEx(int AFrameIdx, TSurface& ASurface);
