/*
 * Holds the ticker's part of the editor cycle: loading a record into the edit state, writing the
 * dialog's choices back, placing a new band and drawing its thumbnail. It also supplies the feed
 * presets and registers the field type with its palette symbol and command-line checks. The text
 * lives twice: EditText as typed and Record.FTickerText escaped by TLMTicker::SetTickerText,
 * converted whenever one side is loaded or stored. TickerType follows the record's RSS and
 * mail-update flags, with RSS checked first.
 */
#include "fields/ticker/TickerLogic.h"

#include "common/TextCodes.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"
#include "common/FeedText.h"
#include "model/Surface.h"

#include <QPainter>

TTickerLogic::TTickerLogic(TSurface& surface) : TTextLikeLogic(TQVMediaType::qvmtTicker, surface) {
  MaxSize = ScreenWidth();
}

int TTickerLogic::ScreenWidth() const {
  const int width = Surface.GetScreenDim().Width;
  // A screen that reports no width counts as 1920 pixels wide.
  return width > 0 ? width : 1920;
}

// Pixels per second become milliseconds per pixel by integer division: position 50 gives 20,
// position 60 gives 16. Zero or less counts as 1.
int TTickerLogic::SpeedOfTrackBar(int position) { return 1000 / std::max(1, position); }

// The same formula back, not exact after rounding: speed 16 gives position 62, not 60.
int TTickerLogic::TrackBarOfSpeed(int speed) { return 1000 / std::max(1, speed); }

void TTickerLogic::RecordLoaded(bool standard) {
  // Standard values, or a record without FRetrieve, reset the band length to the screen width.
  if (!FRetrieve || standard) Record.FWidth = MaxSize;
  if (!standard)
    TickerType = Record.FRSSfeed == 1 ? ttRss : Record.FMailUpdate == 1 ? ttMailUpdate : ttNormal;
  // With standard values the typed text goes into the record; otherwise the record's stored text
  // is unescaped for editing.
  if (standard)
    Record.FTickerText = TLMTicker::SetTickerText(CrLfLineBreaks(EditText));
  else
    EditText = TLMTicker::UnescapeTickerText(Record.FTickerText);
  LoadFontAndBackground(standard);
  Size = QSize(Record.FWidth, Record.FHeight);
  // A mail-update ticker with a text file shows the stored mail text. When none is found, EditText
  // stays as it was and the record shows MissingMailTextNote instead.
  if (TickerType == ttMailUpdate && !Record.FTextFile.isEmpty()) {
    const std::optional<QString> text = StoredMailText();
    if (text) EditText = *text;
    Record.FTickerText = TLMTicker::SetTickerText(text.value_or(MissingMailTextNote()));
  }
}

void TTickerLogic::ChangeTickerType() {
  Record.FRSStitle = 0;
  Record.FRSSurl.clear();
  Record.FRSScount = 0;
  ApplyChoices();
}

// After the mail-update keys: a feed has the script, but no text file.
void TTickerLogic::ContentChosen() {
  // A feed gets a PHP file named from the type's prefix and FileId; the text is stored in either
  // case.
  Record.FRSSfeed = TickerType == ttRss ? 1 : 0;
  if (TickerType == ttRss) Record.FPhpFile = Type().Prefix + FileId + QStringLiteral(".php");
  Record.FTickerText = TLMTicker::SetTickerText(CrLfLineBreaks(EditText));
}

void TTickerLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  StoreFontAndBackground();
  Record.FTickerText = TLMTicker::SetTickerText(CrLfLineBreaks(EditText));
}

// A new ticker runs along the bottom edge of its screen.
std::optional<QPoint> TTickerLogic::NewFrameTopLeft() const {
  // The band's top sits its height above the screen's bottom, e.g. 1080 - 60 = 1020.
  return QPoint(0, Surface.GetScreenDim().Height - Size.height());
}

void TTickerLogic::DrawVisual(QImage& panel) {
  QPainter p(&panel);
  p.setFont(ThumbFont(Record));
  p.setPen(ThumbTextColor(Record));
  // A feed's thumbnail shows its address, any other ticker its unescaped text, on a single line.
  const QString text = Record.FRSSfeed == 1 ? QStringLiteral("RSS-Feed: ") + Record.FRSSurl
                                            : TLMTicker::UnescapeTickerText(Record.FTickerText);
  p.drawText(panel.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

const QList<TRssPreset>& RssPresets() {
  static const QList<TRssPreset> presets{
      {QStringLiteral("URL manuell eingeben"), QString()},
      {QStringLiteral("tagesschau.de"), QStringLiteral("http://www.tagesschau.de/newsticker.rdf")},
      {QStringLiteral("Wikipedia \"Was geschah am ...?\""),
       QStringLiteral("https://de.wikipedia.org/w/api.php?action=featuredfeed&feed=onthisday&feedformat=atom")},
      {QStringLiteral("Rhein-Zeitung"), QStringLiteral("http://www.rhein-zeitung.de/feed/5-newsticker.xml")},
      {QStringLiteral("Süddeutsche Zeitung"), QStringLiteral("https://rss.sueddeutsche.de/rss/Topthemen")},
      {QStringLiteral("ZDF Nachrichten"), QStringLiteral("https://www.zdf.de/rss/zdf/nachrichten")},
  };
  return presets;
}

int RssPresetIndexOf(const QString& address) {
  const QList<TRssPreset>& presets = RssPresets();
  // Starts at 1 so the manual entry with its empty address is never matched; unknown addresses
  // fall back to 0.
  for (int i = 1; i < presets.size(); ++i)
    if (presets[i].Address == address) return i;
  return 0;
}

namespace {

// A line running out to the right above the bottom edge.
void drawSymbol(QPainter& p, const QRectF& in) {
  // The bottom line runs 3 pixels above the edge; the middle line stops 6 pixels short to leave
  // room for the play mark.
  p.drawLine(QPointF(in.left(), in.bottom() - 3), QPointF(in.right(), in.bottom() - 3));
  p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right() - 6, in.center().y()));
  DrawPlaySymbol(p, QPointF(in.right() - 3, in.center().y()), 7, SymbolInk);
}

}  // namespace

TFieldType TickerFieldType() {
  TFieldType type = FieldTypeWithLogic<TTickerLogic>(
      TQVMediaType::qvmtTicker, QString::fromLatin1(TTickerLogic::Prefix),
      QSize(TLMTickerObj::DefaultWidth, TLMTickerObj::DefaultHeight), TFieldRecordForm::Page, QStringLiteral(".htm"));
  type.EditAnswersDefaultPlace = true;
  type.MailFilesInContext = true;
  type.Offer = {.Caption = QStringLiteral("Ticker"), .PaletteCascade = false,
                .ObjectButtonCaption = QStringLiteral("Ticker"), .NewMenuCaption = QStringLiteral("Ticker"),
                .Symbol = drawSymbol};
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("ticker"),
      .Help = QStringLiteral("--text T | --feed URL   Laufschrift: eigener Text oder ein RSS-Feed"),
      .PlacedLikeDesktop = false,
      .Check = [](const TCliOptions& options) -> TCliCheck {
        // Exactly one of --text and --feed is accepted; both or neither give the same refusal.
        const bool feed = options.contains(QStringLiteral("--feed"));
        if (feed == options.contains(QStringLiteral("--text")))
          return TCliRefusal{true, QStringLiteral("Ein Ticker braucht --text oder --feed.")};
        if (feed && !IsWebAddress(options.value(QStringLiteral("--feed"))))
          return TCliRefusal{true, QStringLiteral("--feed erwartet eine Adresse mit http:// oder https://.")};
        return std::nullopt;
      },
      .Fill = CliFillOf<TTickerLogic>([](auto& ticker, const TCliOptions& options, bool) -> TCliCheck {
        // ChangeTickerType clears the feed fields, so the address must be set after it, not
        // before.
        ticker.TickerType = options.contains(QStringLiteral("--feed")) ? ttRss : ttNormal;
        ticker.ChangeTickerType();
        ticker.EditText = options.value(QStringLiteral("--text"));
        ticker.Record.FRSSurl = options.value(QStringLiteral("--feed"));
        return std::nullopt;
      })};
  return type;
}
