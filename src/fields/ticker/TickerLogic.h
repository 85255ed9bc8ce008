#pragma once

#include "common/TextCodes.h"
#include "fields/common/TextLikeLogic.h"
#include "fields/ticker/TickerHtml.h"
#include "fields/ticker/TickerObject.h"

enum TTickerType { ttNormal = 0, ttMailUpdate = 1, ttRss = 2 };

// What is a ticker's own in the shared editor cycle: its text or feed, the
// speed, the band across the bottom of the screen and its thumbnail.
class TTickerLogic : public TTextLikeLogic<TLMTickerObj, TLMTicker> {
 public:
  static constexpr const char* Prefix = "ticker";

  explicit TTickerLogic(TSurface& surface);

  // The type changed in the dialog: the feed settings start empty again,
  // and the variant's files and the medium follow the type.
  void ChangeTickerType();

  // The speed's track bar runs from 20 to 100 pixels per second; the record
  // keeps milliseconds per pixel.
  static int SpeedOfTrackBar(int position);
  static int TrackBarOfSpeed(int speed);

  TTickerType TickerType = ttNormal;
  QString EditText;  // the text as typed
  int MaxSize = 0;   // the band length of a new ticker: its screen's width

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  std::optional<QPoint> NewFrameTopLeft() const override;
  void DrawVisual(QImage& panel) override;
  std::optional<bool> ChosenMailVariant() const override { return TickerType == ttMailUpdate; }
  void ContentChosen() override;
  QString MailText() const override { return CrLfLineBreaks(EditText); }

 private:
  int ScreenWidth() const;
};

// The feeds offered in the dialog; the first entry lets the user type
// an address.
struct TRssPreset {
  QString Name;
  QString Address;
};
const QList<TRssPreset>& RssPresets();
// The preset of a stored feed address: the first from entry 1 on with
// exactly that address, otherwise entry 0.
int RssPresetIndexOf(const QString& address);

// The registered description of the ticker.
TFieldType TickerFieldType();
