#include <QDir>
#include <QFile>
#include <QTest>

#include "common/AppContext.h"
#include "projects/BrowserPreview.h"
#include "projects/PreviewServer.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

TEST(BrowserPreview, ScaleAndAddressAsTheBrowserNeedsThem) {
  const struct {
    int percent;
    const char* text;
  } scales[] = {{100, "1"}, {75, "0.75"}, {10, "0.1"}, {55, "0.55"}};
  for (const auto& s : scales) EXPECT_EQ(PreviewScaleText(s.percent), QString::fromLatin1(s.text)) << s.percent;
  EXPECT_EQ(PreviewAddress(2157, 75), QStringLiteral("http://127.0.0.1:2157/basic_frame.html?local-preview=0.75"));
}

// A stand-in for Firefox on PATH records what it was started with.
class BrowserPreviewTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    oldPath = qgetenv("PATH");
    QDir().mkpath(bin.path());
  }
  void TearDown() override {
    qputenv("PATH", oldPath);
    ProjectFixture::TearDown();
  }
  QByteArray oldPath;
  QTemporaryDir bin;
};

TEST_F(BrowserPreviewTest, FirefoxOpensTheProjectsStartPage) {
  const QString record = bin.filePath(QStringLiteral("arguments"));
  const QString stand = bin.filePath(QStringLiteral("firefox-esr"));
  WriteBytes(stand, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n").toUtf8());
  QFile::setPermissions(stand, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", bin.path().toUtf8() + ":/usr/bin:/bin");
  ASSERT_TRUE(StartBrowserPreview(50));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
  const QString project = QDir(content(QStringLiteral(".."))).absolutePath();
  const QByteArray expected = (PreviewAddress(PreviewServer().Serve(project), 50) + QLatin1Char('\n')).toUtf8();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBytes(record) == expected; }, 5000));
  EXPECT_EQ(ReadBytes(record), expected);
  EXPECT_TRUE(QFile::exists(project + QStringLiteral("/basic_frame.html")));
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// The preview server gives the player what lies in the project and nothing
// else, and answers a field's script as the web server's script would.
TEST_F(BrowserPreviewTest, ThePreviewServerAnswersOnlyFromTheProject) {
  const QString project = QDir(content(QStringLiteral(".."))).absolutePath();
  QDir().mkpath(media(QStringLiteral("text7")));
  WriteBytes(media(QStringLiteral("text7/text7.php")), "<?php ?>");
  WriteBytes(media(QStringLiteral("text7/text7.txt")), "Zeile 1\r\nZeile  2\r\n");
  WriteBytes(content(QStringLiteral("../.quorvan.lock")), "1");
  WriteBytes(dir.filePath(QStringLiteral("geheim.txt")), "geheim");
  QFile::link(dir.filePath(QStringLiteral("geheim.txt")), media(QStringLiteral("link.txt")));
  const auto answer = [&](const char* path, const char* query = "") {
    return TPreviewServer::Answer(project, QString::fromUtf8(path), QUrlQuery(QString::fromUtf8(query)));
  };
  const auto list = answer("/content/_framelist.json");
  EXPECT_EQ(list.status, 200);
  EXPECT_EQ(list.type, "application/json");
  EXPECT_EQ(list.body, ReadBytes(content(QStringLiteral("_framelist.json"))));
  for (const char* refused : {"/.quorvan.lock", "/../geheim.txt", "/media/link.txt", "/media/../../geheim.txt", "/fehlt.htm",
                              "/content\\_framelist.json", "/media\\..\\..\\geheim.txt"})
    EXPECT_EQ(answer(refused).status, 404) << refused;
  const auto mail = answer("/media/text7/text7.php", "mupd=1&textfile=text7.txt");
  EXPECT_EQ(mail.status, 200);
  EXPECT_EQ(mail.body, "Zeile 1\r\n<br>Zeile&nbsp;&nbsp;2\r\n ");
  EXPECT_EQ(answer("/media/text7/text7.php", "mupd=1&textfile=../../content/_framelist.json").body, "");
  // A closed project is served no more.
  EXPECT_EQ(TPreviewServer::Answer(QString(), QStringLiteral("/content/_framelist.json"), {}).status, 404);
}

TEST_F(BrowserPreviewTest, WithoutFirefoxTheUserIsTold) {
  qputenv("PATH", bin.path().toUtf8());
  EXPECT_FALSE(StartBrowserPreview(100));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Browservorschau"));
  EXPECT_TRUE(testPrompts().messages()[0].text.startsWith(
      QStringLiteral("Die Browservorschau benötigt den Browser Mozilla Firefox.")));
}

}  // namespace
