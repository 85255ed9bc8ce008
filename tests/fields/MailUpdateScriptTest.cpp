/*
 * Runs the PHP script written by WritePhpFile on a loopback PHP server, with a second loopback
 * server handing out feed files. The suite setup builds one temporary directory holding a site
 * folder and a feeds folder, and starts both servers once for all tests. The site folder has the
 * script, its text file and one other file; the feeds folder has RSS, Atom, RDF, HTML and
 * oversized samples. Each test sends a query through get and compares the UTF-8 answer, where an
 * empty answer is how a refused request shows up.
 */
#include "common/Download.h"
#include "common/TextFile.h"
#include "fields/common/FieldFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The mail-update script of the fields on a real PHP server, with the feeds
// it reads on a second loopback server.
namespace {

class MailUpdateScriptTest : public testing::Test {
 protected:
  // Runs once per suite; the servers leave their owning pointers here and are deleted by hand in
  // TearDownTestSuite, where dir goes last because both servers serve from its folders.
  static void SetUpTestSuite() {
    dir = new QTemporaryDir;
    QDir().mkpath(dir->filePath(QStringLiteral("site")));
    QDir().mkpath(dir->filePath(QStringLiteral("feeds")));
    ASSERT_TRUE(WritePhpFile(dir->filePath(QStringLiteral("site/text5.php"))));
    ASSERT_TRUE(WriteTextFile(dir->filePath(QStringLiteral("site/text5.txt")), QStringLiteral("Zeile eins\r\n  zwei  Blanks Grüße")));
    // secret.txt sits next to the script but is not the field's text file; the refusal test asks
    // for it by several paths.
    WriteBytes(dir->filePath(QStringLiteral("site/secret.txt")), "geheim");
    WriteBytes(dir->filePath(QStringLiteral("feeds/news.rss")),
               "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Kanal</title>"
               "<item><title>Eins</title><description>Erste Meldung</description></item>"
               "<item><title>Zwei</title><description>Zweite &lt;b&gt;Meldung&lt;/b&gt;</description></item>"
               "</channel></rss>");
    WriteBytes(dir->filePath(QStringLiteral("feeds/escaped.rss")),
               "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>K</title><item><title>Bild</title>"
               "<description>a &amp;#60;img src=x onerror=alert(1)&amp;#62; b</description></item></channel></rss>");
    WriteBytes(dir->filePath(QStringLiteral("feeds/news.atom")),
               "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Atom-Kanal</title>"
               "<entry><title>A</title><summary>Alpha</summary></entry>"
               "<entry><title>B</title><summary>Beta</summary></entry></feed>");
    WriteBytes(dir->filePath(QStringLiteral("feeds/news.rdf")),
               "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
               "xmlns=\"http://purl.org/rss/1.0/\"><channel><title>Ticker</title></channel>"
               "<item><title>A</title><description>Alpha</description></item></rdf:RDF>");
    WriteBytes(dir->filePath(QStringLiteral("feeds/page.html")), "<html><body>keine Nachrichten</body></html>");
    WriteBytes(dir->filePath(QStringLiteral("feeds/content.atom")),
               "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>A</title>"
               "<entry><title>T</title><content>Nur Inhalt</content></entry></feed>");
    // The title expands an 8192-byte internal entity three times; this feed and huge.rss, with its
    // 5 MiB title, back the expectation below that such feeds get an empty answer.
    WriteBytes(dir->filePath(QStringLiteral("feeds/entity.rss")),
               "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY e \"" + QByteArray(8192, 'e') +
                   "\">]><rss><channel><title>&e;&e;&e;</title></channel></rss>");
    WriteBytes(dir->filePath(QStringLiteral("feeds/huge.rss")),
               "<rss><channel><title>" + QByteArray(5 * 1024 * 1024, 'x') + "</title></channel></rss>");
    php = LoopbackServer::Php(dir->filePath(QStringLiteral("site"))).release();
    feeds = LoopbackServer::Files(dir->filePath(QStringLiteral("feeds"))).release();
  }
  static void TearDownTestSuite() {
    delete php;
    delete feeds;
    delete dir;
  }

  // Fetches text5.php with the given query; a failed download is reported with its error text, and
  // whatever data was read is still returned for the comparison.
  static QString get(const QString& query) {
    QByteArray data;
    QString error;
    EXPECT_TRUE(DownloadToStream(php->Url(QStringLiteral("text5.php?") + query), data, &error)) << error.toStdString();
    return QString::fromUtf8(data);
  }

  // Static inline so the suite setup, the teardown and every test share them without an
  // out-of-class definition.
  static inline QTemporaryDir* dir = nullptr;
  static inline LoopbackServer* php = nullptr;
  static inline LoopbackServer* feeds = nullptr;
};

TEST_F(MailUpdateScriptTest, TextFileOfTheFieldIsAnswered) {
  // Lines joined by <br>, double blanks as no-break spaces, sent as UTF-8.
  EXPECT_EQ(get(QStringLiteral("mupd=1&textfile=text5.txt")),
            QStringLiteral("Zeile eins\r\n<br>\u00A0\u00A0zwei\u00A0\u00A0Blanks Gr\u00FC\u00DFe\r\n "));
}

TEST_F(MailUpdateScriptTest, OtherFilesAndAddressesAreRefused) {
  // Each query changes one thing: a path outside the site, another file, a local url, a missing
  // mupd, a newline after the name, or a parameter in array form. Every one must give an empty
  // body.
  for (const char* query : {"mupd=1&textfile=../site/secret.txt", "mupd=1&textfile=secret.txt",
                            "mupd=1&textfile=/etc/passwd", "mupd=0&url=/etc/passwd", "mupd=0&url=file:///etc/passwd",
                            "textfile=text5.txt", "mupd=1&textfile=text5.txt%0A", "mupd=1&textfile[]=text5.txt",
                            "mupd[]=1&textfile=text5.txt"})
    EXPECT_EQ(get(QString::fromLatin1(query)), QString()) << query;
}

// Feed answers start with '  ***  channel title  ***  ', then each item as 'title: description',
// joined by '  + + +  '. Tags in a description are dropped, so 'Zweite &lt;b&gt;Meldung&lt;/b&gt;'
// becomes 'Zweite Meldung'.
TEST_F(MailUpdateScriptTest, RssAndAtomFeedsBecomeTickerText) {
  const QString rss = feeds->Url(QStringLiteral("news.rss"));
  EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + rss),
            QStringLiteral("  ***  Kanal  ***  Eins: Erste Meldung  + + +  Zwei: Zweite Meldung"));
  // title=1 leaves out the descriptions and count=1 keeps only the first item, giving just '  ***
  // Kanal  ***  Eins'.
  EXPECT_EQ(get(QStringLiteral("mupd=0&title=1&count=1&url=") + rss), QStringLiteral("  ***  Kanal  ***  Eins"));
  EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + feeds->Url(QStringLiteral("news.atom"))),
            QStringLiteral("  ***  Atom-Kanal  ***  A: Alpha  + + +  B: Beta"));
  EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + feeds->Url(QStringLiteral("news.rdf"))),
            QStringLiteral("  ***  Ticker  ***  A: Alpha"));
  // A plain HTML page has neither channel nor items and gets an empty answer, unlike a feed with
  // no matching item.
  EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + feeds->Url(QStringLiteral("page.html"))), QString());
  // An Atom entry without a summary falls back to its content element for the text after the
  // colon.
  EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + feeds->Url(QStringLiteral("content.atom"))),
            QStringLiteral("  ***  A  ***  T: Nur Inhalt"));
  // Feeds that could hold the server's memory get no answer.
  for (const char* feed : {"entity.rss", "huge.rss"})
    EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + feeds->Url(QString::fromLatin1(feed))), QString()) << feed;
  // Markup escaped twice in a feed is text, never a live tag.
  EXPECT_EQ(get(QStringLiteral("mupd=0&url=") + feeds->Url(QStringLiteral("escaped.rss"))),
            QStringLiteral("  ***  K  ***  Bild: a  b"));
}

}  // namespace
