/*
 * Tests TZuvoBase::WriteNewZuvoBase, which copies player files from an installation scripts folder
 * into a project's content and media folders and writes the project's start page. Also tests
 * TPageGenerator, which fills tag placeholders in template lines and saves the page. The fixture
 * writes five script files whose bytes are "new " plus their own name, so every copy can be traced
 * to its source.
 */
#include "player/ZuvoPlayer.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test gets a fresh temporary folder holding scripts and the project P with its content and
// media folders.
class ZuvoPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(scripts());
    for (const char* f : {"jquery.min.js", "basic_frame.min.js", "basic_frame.min.css", "jquery.schedule.min.js",
                          "basic_frame.html"})
      WriteBytes(scripts() + QLatin1Char('/') + QString::fromLatin1(f), QByteArray("new ") + f);
    QDir().mkpath(content());
    QDir().mkpath(media());
  }
  QString scripts() const { return dir.filePath(QStringLiteral("scripts")); }
  QString content() const { return dir.filePath(QStringLiteral("P/content/")); }
  QString media() const { return dir.filePath(QStringLiteral("P/media/")); }
  QString startPage() const { return dir.filePath(QStringLiteral("P/basic_frame.html")); }

  QTemporaryDir dir;
};

TEST_F(ZuvoPlayerTest, StartPageIsOneLineAndThePlayerFilesAreCopied) {
  // An older file already in content must be overwritten by the copy.
  WriteBytes(content() + QStringLiteral("jquery.min.js"), "old");
  // The return value is the start page's file name. The page itself goes in the project folder,
  // one level above content, as a single line ending in \r\n.
  EXPECT_EQ(TZuvoBase::WriteNewZuvoBase(scripts(), content(), media(), false), QStringLiteral("basic_frame.html"));
  EXPECT_EQ(ReadBytes(startPage()),
            QByteArray("<!DOCTYPE html><html lang=\"de\"><head><title>Quorvan</title><meta charset=\"iso-8859-1\">"
                       "<link rel=\"stylesheet\" type=\"text/css\" href=\"content/basic_frame.min.css\">"
                       "<script>var show_info=false;</script><script src=\"content/jquery.min.js\"></script>"
                       "<script src=\"content/jquery.schedule.min.js\"></script>"
                       "<script src=\"content/basic_frame.min.js\"></script>"
                       "</head><body><div id=\"container\"></div></body></html>\r\n"));
  EXPECT_EQ(ReadBytes(content() + QStringLiteral("jquery.min.js")), QByteArray("new jquery.min.js"));
  EXPECT_EQ(ReadBytes(content() + QStringLiteral("basic_frame.min.css")), QByteArray("new basic_frame.min.css"));
  // basic_frame.html from scripts is copied into media, apart from the start page of the same name
  // that is generated.
  EXPECT_EQ(ReadBytes(media() + QStringLiteral("basic_frame.html")), QByteArray("new basic_frame.html"));
  EXPECT_TRUE(testPrompts().records.isEmpty());

  // The last argument only switches the show_info value in the page's inline script.
  TZuvoBase::WriteNewZuvoBase(scripts(), content(), media(), true);
  EXPECT_TRUE(ReadBytes(startPage()).contains("<script>var show_info=true;</script>"));
}

TEST_F(ZuvoPlayerTest, MissingInstallationFilesWriteNothing) {
  QFile::remove(scripts() + QStringLiteral("/jquery.min.js"));
  QFile::remove(scripts() + QStringLiteral("/basic_frame.min.css"));
  WriteBytes(startPage(), "old page");
  // With files missing, one error names them all, comma-separated in the order of the scripts
  // list, and nothing is written. The old start page stays, and no script is copied.
  TZuvoBase::WriteNewZuvoBase(scripts(), content(), media(), true);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Installationsfehler"));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r(jquery.min.js, "
                           "basic_frame.min.css)\rInstallieren Sie das Autorentool neu."));
  EXPECT_EQ(ReadBytes(startPage()), QByteArray("old page"));
  EXPECT_FALSE(QFile::exists(content() + QStringLiteral("basic_frame.min.js")));
}

TEST(PageGenerator, ReplacementStartsFromTheTemplateAndPagesKeepEveryCharacter) {
  // Each ReplaceTag starts again from the template line, not from the last result. So the second
  // TEXT replacement takes the place of "erst" instead of finding no tag.
  TPageGenerator page({QStringLiteral("<p><!--TEXT--></p>\r\n"), QStringLiteral("<i><!--NAME--></i>")});
  page.ReplaceTag(QStringLiteral("<!--TEXT-->"), QStringLiteral("erst"));
  page.ReplaceTag(QStringLiteral("<!--TEXT-->"), QStringLiteral("Grüße\r\n€ 5 → ok"));
  page.ReplaceTag(QStringLiteral("<!--NAME-->"), QString());
  page.FinishPage(QStringLiteral("{\"fileId\":\"1\"}"));
  ASSERT_EQ(page.Lines().size(), 2);
  EXPECT_EQ(page.Lines()[0], QStringLiteral("<p>Grüße€ 5 → ok</p><i></i>"));
  QTemporaryDir dir;
  ASSERT_TRUE(page.SaveToFile(dir.filePath(QStringLiteral("p.htm"))));
  // Saved in single bytes: ü and ß take one byte each, and the euro sign becomes 0x80, its
  // Windows-1252 code. The arrow has no such byte and becomes the numeric reference &#8594;. The
  // finish data follows as an HTML comment line, and every line ends in \r\n.
  EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("p.htm"))),
            QByteArray("<p>Gr\xFC\xDF" "e\x80 5 &#8594; ok</p><i></i>\r\n<!--{\"fileId\":\"1\"}-->\r\n"));
}

}  // namespace
