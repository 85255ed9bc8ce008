/*
 * Checks PathInside, which joins a relative path to a folder. It returns an empty string for
 * anything that could lead outside the folder: parent steps, absolute or drive paths, empty or
 * doubled separators, a leading ./ and any symbolic link below the folder. Backslashes are taken
 * as separators and come back as slashes. Given a pointer, the same call also reports the file's
 * modification stamp, or -1 when nothing is there.
 */
#include "common/SafePaths.h"

#include "common/FileOps.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A link is refused wherever it stands below the folder, even one that
// leads back inside: whatever it points to can change after the check.
TEST(SafePaths, OnlyPathsThatStayInsideTheirFolderAreUsed) {
  QTemporaryDir dir;
  const QString media = dir.filePath(QStringLiteral("media"));
  QDir().mkpath(media + QStringLiteral("/text1"));
  QDir().mkpath(dir.filePath(QStringLiteral("outside")));
  // The links away and Bücher/Łódź lead outside, while alias leads back to text1. All three must
  // be refused, the nested one inside a folder with a non-ASCII name.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), media + QStringLiteral("/away")));
  ASSERT_TRUE(QFile::link(media + QStringLiteral("/text1"), media + QStringLiteral("/alias")));
  QDir().mkpath(media + QStringLiteral("/Bücher"));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), media + QStringLiteral("/Bücher/Łódź")));
  const struct {
    const char* relative;
    bool inside;
  } cases[] = {
      {"text1\\text1.htm", true}, {"text1/neu/noch.txt", true}, {"text1\\", true},
      {"..\\x.htm", false},       {"text1/../../x", false},     {"text1/../text1/x", false},
      {"/etc/passwd", false},       {"C:\\x.htm", false},         {"away\\x.htm", false},
      {"alias\\text1.htm", false}, {"text1//x", false},         {"./text1/x", false},
      {"", false},                  {"\\text1\\x", false},         {"away", false},
      {"Bücher/Łódź/x.jpg", false}, {"Bücher/Łódź", false},       {"Bücher/Ort.jpg", true},
  };
  for (const auto& c : cases) {
    // The case strings are UTF-8, so they are decoded with fromUtf8 to keep the accented names
    // intact.
    const QString path = PathInside(media, QString::fromUtf8(c.relative));
    EXPECT_EQ(!path.isEmpty(), c.inside) << c.relative;
  }
  EXPECT_EQ(PathInside(media, QStringLiteral("text1\\text1.htm")), media + QStringLiteral("/text1/text1.htm"));

  // The same look tells the file's stamp, or that nothing is there.
  WriteBytes(media + QStringLiteral("/text1/thumb.bmp"), "BM");
  qint64 modified = 0;
  EXPECT_FALSE(PathInside(media, QStringLiteral("text1/thumb.bmp"), &modified).isEmpty());
  EXPECT_EQ(modified, ModificationStamp(media + QStringLiteral("/text1/thumb.bmp")));
  // A missing file still yields its path, because only the location is checked; the stamp of -1
  // alone tells that it is absent.
  EXPECT_FALSE(PathInside(media, QStringLiteral("text1/none.bmp"), &modified).isEmpty());
  EXPECT_EQ(modified, -1);
}

}  // namespace
