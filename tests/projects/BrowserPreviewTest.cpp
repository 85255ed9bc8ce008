#include <QDir>
#include <QFile>
#include <QTest>

#include "common/AppContext.h"
#include "projects/BrowserPreview.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

TEST(BrowserPreview, ScaleAndAddressAsTheBrowserNeedsThem) {
  const struct {
    int percent;
    const char* text;
  } scales[] = {{100, "1"}, {75, "0.75"}, {10, "0.1"}, {55, "0.55"}};
  for (const auto& s : scales) EXPECT_EQ(PreviewScaleText(s.percent), QString::fromLatin1(s.text)) << s.percent;
  EXPECT_EQ(
      PreviewAddress(QStringLiteral("/home/u/Quorvan/Werbung #1 Grüße"), 75),
      QStringLiteral("file:///home/u/Quorvan/Werbung%20%231%20Gr%C3%BC%C3%9Fe/basic_frame.html?local-preview=0.75"));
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
  const QByteArray expected = (PreviewAddress(project, 50) + QLatin1Char('\n')).toUtf8();
  QTest::qWaitFor([&] { return ReadBytes(record) == expected; }, 5000);
  EXPECT_EQ(ReadBytes(record), expected);
  EXPECT_TRUE(QFile::exists(project + QStringLiteral("/basic_frame.html")));
  EXPECT_TRUE(testPrompts().messages().isEmpty());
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
