/*
 * Tests the live ticker at three levels. TLMTicker builds a page from a TLMTickerObj record and
 * escapes text for its script. FeedTickerText and FetchFeed turn RSS, RDF and Atom feeds into
 * running text. TTickerLogic inside a ProjectFixture project saves tickers into frames, playlists
 * and the file list; project tests create one with newTicker, reopen it with edited and check the
 * files named by file().
 */
#include "fields/ticker/TickerLogic.h"

#include "fields/common/MediaObjects.h"
#include "common/FeedText.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

// Returns the first line of the built page, the HTML with its script.
QString pageLine(const TLMTickerObj& record) {
  TLMTicker page(record);
  page.Build();
  return page.Lines()[0];
}

// Compares bytes with the reference page for a default record 1920 pixels wide, so any change in
// the page text shows up here.
TEST(TickerPage, DefaultRecordGivesTheExpectedBytes) {
  TLMTickerObj record;
  record.FFileId = QStringLiteral("123");
  record.FWidth = 1920;
  QTemporaryDir dir;
  TLMTicker page(record);
  ASSERT_TRUE(page.SaveToFile(dir.filePath(QStringLiteral("t.htm"))));
  EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("t.htm"))), ReadBytes(TestData(QStringLiteral("fields/ticker-default.htm"))));
}

// Quotes become \" and backslashes become \x5c, so a typed \x5c turns into \x5cx5c and unescaping
// restores the typed text. CR LF becomes one space, which cannot be undone, so the line-break case
// skips the round trip.
TEST(TickerPage, TextIsEscapedForTheScriptAndBackAgain) {
  const struct {
    QString typed, stored;
  } cases[] = {
      {QStringLiteral(R"(Er sagte "Hallo")"), QStringLiteral(R"(Er sagte \"Hallo\")")},
      {QStringLiteral(R"(C:\Daten\neu)"), QStringLiteral(R"(C:\x5cDaten\x5cneu)")},
      {QStringLiteral(R"(schon \x5c und \" drin)"), QStringLiteral(R"(schon \x5cx5c und \x5c\" drin)")},
      {QStringLiteral("zwei\r\nZeilen"), QStringLiteral("zwei Zeilen")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TLMTicker::SetTickerText(c.typed), c.stored) << c.typed.toStdString();
    if (!c.typed.contains(QLatin1Char('\n'))) EXPECT_EQ(TLMTicker::UnescapeTickerText(c.stored), c.typed);
  }
}

TEST(TickerPage, NothingFromTheUserEndsTheScriptOrItsStrings) {
  TLMTickerObj record;
  record.FTickerText = TLMTicker::SetTickerText(QStringLiteral("</script><script>alert(1)</script> → ok"));
  QString line = pageLine(record);
  EXPECT_FALSE(line.contains(QStringLiteral("<script>alert")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(var t_text="\x3c/script>\x3cscript>alert(1)\x3c/script> \u2192 ok"+" ";)")));

  record.FRSSfeed = 1;
  record.FPhpFile = QStringLiteral("ticker5.php");
  record.FRSScount = 3;
  record.FRSStitle = 1;
  // In the feed URL, = < > become %3D %3C %3E and the quote becomes \" inside the request string.
  // The placeholder t_text repeats the URL with < written as \x3c.
  record.FRSSurl = QStringLiteral(R"(http://127.0.0.1/f.rss?a="</script>)");
  line = pageLine(record);
  EXPECT_FALSE(line.contains(QStringLiteral("</script>\"")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(req.open("GET", "ticker5.php?mupd=0&count=3&title=1&url=http://127.0.0.1/f.rss?a%3D\"%3C/script%3E");)")))
      << line.toStdString();
  EXPECT_TRUE(line.contains(QStringLiteral(R"(t_text="RSS-Feed: http://127.0.0.1/f.rss?a=\"\x3c/script>   * * *   ";)")));
  // The page waits for its font where document.fonts exists, and StartPhp runs whether that load
  // succeeds or fails.
  EXPECT_TRUE(line.contains(QStringLiteral(
      R"(<body onload="(document.fonts?document.fonts.load(t_font):Promise.resolve()).then(StartPhp,StartPhp);">)")));
}

TEST(TickerPage, VariantsAndBackgroundsFillTheirPlaces) {
  // For mail update, the text comes from PHP's $text and the stored text is used only in preview.
  // A transparent background leaves t_bg_color empty, so t_bg_trans is true.
  TLMTickerObj mail;
  mail.FMailUpdate = 1;
  mail.FTextFile = QStringLiteral("ticker7.txt");
  mail.FPhpFile = QStringLiteral("ticker7.php");
  mail.FBgType = TMediaFieldBg::tbTransparent;
  mail.FTickerText = QStringLiteral("Neu");
  QString line = pageLine(mail);
  EXPECT_TRUE(line.contains(QStringLiteral(R"(var t_text="<?php echo $text;?>"+" ";)")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(if(preview){t_text="Neu ";StartTicker();})")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(req.open("GET", "ticker7.php?mupd=1&textfile=ticker7.txt");)")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(t_bg_color="";t_bg_trans=(t_bg_color=="");)")));

  // A picture background is stretched to 100% width and 60 px height, and the bold weight appears
  // in t_font.
  TLMTickerObj picture;
  picture.FBgType = TMediaFieldBg::tbPicture;
  picture.FBgImage = QStringLiteral("bg1.jpg");
  picture.FFontWeight = QStringLiteral("bold");
  line = pageLine(picture);
  EXPECT_TRUE(line.contains(QStringLiteral("body{margin:0;overflow:hidden;background-image:url(bg1.jpg);background-size:100% 60px;")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(t_font="  bold 36px \"Arial\"";)")));
}

// Slider and interval map both ways: 20 gives 50, 100 gives 10, 16 gives 62, and 62 maps back to
// 16. An address not among the presets, or none, gives preset index 0, while the address of preset
// 3 maps back to 3.
TEST(TickerControls, SpeedAndPresetsMapBothWays) {
  EXPECT_EQ(TTickerLogic::SpeedOfTrackBar(20), 50);
  EXPECT_EQ(TTickerLogic::SpeedOfTrackBar(100), 10);
  EXPECT_EQ(TTickerLogic::TrackBarOfSpeed(16), 62);
  EXPECT_EQ(TTickerLogic::SpeedOfTrackBar(TTickerLogic::TrackBarOfSpeed(16)), 16);
  EXPECT_EQ(RssPresetIndexOf(RssPresets()[3].Address), 3);
  EXPECT_EQ(RssPresetIndexOf(QStringLiteral("http://127.0.0.1/eigen.rss")), 0);
  EXPECT_EQ(RssPresetIndexOf(QString()), 0);
}

TEST(FeedText, FeedsBecomeTheRunningText) {
  const QByteArray rss =
      "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Kanal</title>"
      "<item><title>Eins</title><description>Erste &lt;b&gt;Meldung&lt;/b&gt;</description></item>"
      "<item><title>Zwei</title><description>Zweite</description></item></channel></rss>";
  const QByteArray rdf =
      "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
      "xmlns=\"http://purl.org/rss/1.0/\"><channel><title>Ticker</title></channel>"
      "<item><title>A</title><description>Alpha</description></item></rdf:RDF>";
  const QByteArray atom =
      "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Atom</title>"
      "<entry><title>A</title><summary>Alpha</summary></entry><entry><title>B</title><summary>Beta</summary></entry></feed>";
  // Count 0 takes every item, and a count above the number of items takes them all; titleOnly
  // drops the descriptions. The channel title sits between ***, items are joined by + + +, and
  // escaped markup in a description is decoded and stripped, so Erste &lt;b&gt;Meldung&lt;/b&gt;
  // reads Erste Meldung.
  const struct {
    QByteArray xml;
    bool titleOnly;
    int count;
    QString text;
  } cases[] = {
      {rss, false, 0, QStringLiteral("  ***  Kanal  ***  Eins: Erste Meldung  + + +  Zwei: Zweite")},
      {rss, true, 0, QStringLiteral("  ***  Kanal  ***  Eins  + + +  Zwei")},
      {rss, false, 1, QStringLiteral("  ***  Kanal  ***  Eins: Erste Meldung")},
      {rss, true, 5, QStringLiteral("  ***  Kanal  ***  Eins  + + +  Zwei")},
      {rdf, false, 0, QStringLiteral("  ***  Ticker  ***  A: Alpha")},
      {atom, false, 0, QStringLiteral("  ***  Atom  ***  A: Alpha  + + +  B: Beta")},
      // As the screen shows them: references decoded, an entry's content
      // where it has no summary.
      {"<rss><channel><title>K</title><item><title>Caf&amp;eacute; &amp;amp; Kuchen</title>"
       "<description>&amp;#8364; 2,50</description></item></channel></rss>",
       false, 0, QStringLiteral("  ***  K  ***  Caf\u00E9 & Kuchen: \u20AC 2,50")},
      {"<feed><title>A</title><entry><title>T</title><content>Nur Inhalt</content></entry></feed>", false, 0,
       QStringLiteral("  ***  A  ***  T: Nur Inhalt")},
  };
  for (const auto& c : cases) EXPECT_EQ(FeedTickerText(c.xml, c.titleOnly, c.count), c.text) << c.xml.left(60).toStdString();

  QString error;
  // Broken XML and a page that is not a feed both give false, each with its own message in error.
  EXPECT_FALSE(FeedTickerText("<rss><channel><title>kaputt</channel>", false, 0, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Der RSS-Feed ist fehlerhaft"))) << error.toStdString();
  EXPECT_FALSE(FeedTickerText("<html><body>keine Nachrichten</body></html>", false, 0, &error));
  EXPECT_EQ(error, QStringLiteral("Die Adresse liefert keinen RSS- oder Atom-Feed."));
  // A title nesting 100,000 elements is refused, not walked into.
  const QByteArray deep = "<rss><channel><title>" + QByteArray("<a>").repeated(100000) + "x" +
                          QByteArray("</a>").repeated(100000) + "</title></channel></rss>";
  EXPECT_FALSE(FeedTickerText(deep, false, 0, &error));
  EXPECT_EQ(error, QStringLiteral("Der RSS-Feed ist fehlerhaft: Die Elemente sind zu tief verschachtelt."));
}

TEST(FeedText, FetchingGivesUpOnHugeAndMissingFeeds) {
  QTemporaryDir dir;
  // 17 MB of spaces is over the 16 MB that a fetch accepts; a file the server does not have gives
  // a download error.
  WriteBytes(dir.filePath(QStringLiteral("huge.rss")), QByteArray(17 * 1024 * 1024, ' '));
  const auto server = LoopbackServer::Files(dir.path());
  QByteArray xml;
  QString error;
  EXPECT_FALSE(FetchFeed(server->Url(QStringLiteral("huge.rss")), xml, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("mehr als 16 MB"))) << error.toStdString();
  EXPECT_FALSE(FetchFeed(server->Url(QStringLiteral("fehlt.rss")), xml, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Download von"))) << error.toStdString();
}

// newTicker saves a fresh ticker of the given type, and for a feed ticker it sets the URL on the
// record after ChangeTickerType and before Save. edited reopens a frame's ticker and loads it.
class TickerTest : public ProjectFixture {
 protected:
  TTickerLogic newTicker(TTickerType type = ttNormal, const QString& text = QStringLiteral("Heute offen")) {
    TTickerLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    field.EditText = text;
    field.TickerType = type;
    field.ChangeTickerType();
    if (type == ttRss) field.Record.FRSSurl = QStringLiteral("http://127.0.0.1/f.rss");
    EXPECT_TRUE(field.Save(true));
    return field;
  }
  TTickerLogic edited(int frame = 1) {
    TTickerLogic field(Screen());
    EXPECT_TRUE(field.StartEdit(frame));
    EXPECT_TRUE(field.LoadField(false));
    return field;
  }
  // Path relative to the media folder, ticker<id><ext> inside the field folder, for example
  // ticker<id>.php.
  QString file(const TTickerLogic& f, const QString& ext) const {
    return f.Folder() + QStringLiteral("ticker") + f.FileId + ext;
  }
};

TEST_F(TickerTest, NewTickerSpansTheBottomOfTheScreen) {
  const TTickerLogic field = newTicker();
  const QRect rect = Doc().Frames().GetFrameRectPixEx(1);
  // Full width and 60 pixels high, with the top at 1080 - 60 = 1020.
  EXPECT_EQ(rect, QRect(0, 1080 - 60, 1920, 60));
  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtTicker);
  ASSERT_EQ(list.FMedia.size(), 1);
  EXPECT_EQ(list.FMedia[0].FLocal, QStringLiteral("ticker%1\\ticker%1.htm").arg(field.FileId));
  EXPECT_EQ(list.FMedia[0].FMimetype, QStringLiteral("text/html"));
  EXPECT_TRUE(ReadBytes(media(file(field, QStringLiteral(".htm")))).contains("var t_text=\"Heute offen\"+\" \";"));
  EXPECT_EQ(Doc().Files().GetStatus(file(field, QStringLiteral(".htm")), false), TQVMediaStatus::qvmsNew);

  // Moved away, the ticker finds its way back to the bottom edge.
  ASSERT_TRUE(PlaceFrameExactly(Screen(), 1, QRect(100, 300, 1920, 60)));
  PlaceAtBottomLeft(Screen(), 1);
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1), QRect(0, 1020, 1920, 60));
}

TEST_F(TickerTest, TextWithQuotesAndBackslashesSurvivesEditing) {
  const QString text = QStringLiteral(R"(Preis: 5 € "netto" \ brutto)");
  newTicker(ttNormal, text);
  // Three load-and-save rounds: the editor shows the typed text each time, and the stored text
  // stays escaped only once.
  for (int round = 0; round < 3; ++round) {
    TTickerLogic field = edited();
    EXPECT_EQ(field.EditText, text);
    EXPECT_TRUE(field.Save(true));
  }
  // Stored form: quotes as \", the backslash as \x5c, and the euro sign unchanged.
  EXPECT_EQ(edited().Record.FTickerText, QStringLiteral(R"(Preis: 5 € \"netto\" \x5c brutto)"));
}

TEST_F(TickerTest, FeedTickerHasItsScriptUntilItBecomesOwnTextAgain) {
  const TTickerLogic rss = newTicker(ttRss);
  const QString php = file(rss, QStringLiteral(".php"));
  ASSERT_TRUE(QFile::exists(media(php)));
  EXPECT_EQ(Doc().Files().GetStatus(php, false), TQVMediaStatus::qvmsNew);
  // Reads FAppended of the first medium afresh on each call; value(0) gives an empty medium if the
  // list is empty.
  const auto appended = [this] { return Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0).FAppended; };
  EXPECT_TRUE(appended().endsWith(QStringLiteral(";ticker%1\\ticker%1.php").arg(rss.FileId)));
  EXPECT_TRUE(ReadBytes(media(file(rss, QStringLiteral(".htm")))).contains(".then(StartPhp,StartPhp);\">"));

  TTickerLogic field = edited();
  EXPECT_EQ(field.TickerType, ttRss);
  EXPECT_EQ(field.Record.FRSSurl, QStringLiteral("http://127.0.0.1/f.rss"));
  // Switching to own text deletes the PHP script, drops it from FAppended and sets FRSSfeed to 0.
  field.TickerType = ttNormal;
  field.ChangeTickerType();
  ASSERT_TRUE(field.Save(true));
  EXPECT_FALSE(QFile::exists(media(php)));
  EXPECT_FALSE(appended().contains(QStringLiteral(".php")));
  EXPECT_EQ(edited().Record.FRSSfeed, 0);
}

TEST_F(TickerTest, ResizingFromTheCanvasKeepsTheTicker) {
  const TTickerLogic field = newTicker(ttRss);
  // A canvas resize to 800 x 90 changes only the size; the feed URL and the PHP script stay.
  ASSERT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtTicker, QSize(800, 90), Screen()));
  const TTickerLogic resized = edited();
  EXPECT_EQ(resized.Size, QSize(800, 90));
  EXPECT_EQ(resized.Record.FRSSurl, QStringLiteral("http://127.0.0.1/f.rss"));
  EXPECT_TRUE(QFile::exists(media(file(field, QStringLiteral(".php")))));
  // Half of 800 x 90.
  QImage thumb(QSize(400, 45), QImage::Format_ARGB32_Premultiplied);
  EXPECT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
  int w = 0, h = 0;
  EXPECT_TRUE(TQVMedia::GetSize(TQVMediaType::qvmtTicker, field.Path, w, h));
  EXPECT_EQ(QSize(w, h), QSize(800, 90));
  // A missing page fails and sets w and h to 6000 x 60.
  EXPECT_FALSE(TQVMedia::GetSize(TQVMediaType::qvmtTicker, media(QStringLiteral("fehlt.htm")), w, h));
  EXPECT_EQ(QSize(w, h), QSize(6000, 60));
}

TEST_F(TickerTest, MissingMailTextIsNamedInTheTicker) {
  // Switching to mail update writes the text with a final CR LF into ticker<id>.txt; once that
  // file is gone, loading puts a message naming it in place of the text.
  TTickerLogic field = newTicker();
  field.TickerType = ttMailUpdate;
  field.ChangeTickerType();
  ASSERT_TRUE(field.Save(true));
  const QString txt = file(field, QStringLiteral(".txt"));
  EXPECT_EQ(ReadBytes(media(txt)), "Heute offen\r\n");
  QFile::remove(media(txt));
  EXPECT_EQ(edited().Record.FTickerText, QStringLiteral("Datei ticker%1.txt nicht im Medienverzeichnis gefunden!").arg(field.FileId));
}

}  // namespace
