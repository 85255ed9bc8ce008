#include "common/TextFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TextFile, DecodesByByteOrderMarkOrAsWindows1252) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.txt"));
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"Gr\xFC\xDF" "e \x80", QStringLiteral("Grüße €")},
      {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e", QStringLiteral("Grüße")},
      {QByteArray("\xFE\xFF\0A\0\xE4", 6), QStringLiteral("Aä")},
      {"", QString()},
  };
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    QString text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(text, c.text);
  }
}

TEST(TextFile, MissingFileHasAGermanReason) {
  QString text, error;
  EXPECT_FALSE(ReadTextFile(QStringLiteral("/nonexistent/x.json"), text, &error));
  EXPECT_EQ(error, QStringLiteral("Die Datei existiert nicht."));
}

TEST(TextFile, AnsiRoundTrip) {
  EXPECT_EQ(ToAnsi(QStringLiteral("Grüße €")), QByteArray("Gr\xFC\xDF" "e \x80"));
  EXPECT_EQ(FromAnsi(ToAnsi(QStringLiteral("Grüße €"))), QStringLiteral("Grüße €"));
}

// Small files too: a write that the disk refuses never leaves a short file
// under the name, and is reported.
TEST(TextFile, AFullDiskKeepsThePreviousFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("filelist.json"));
  WriteBytes(path, "old");
  for (const int size : {100, 20000}) {
    QString error;
    bool written = true;
    {
      const FileSizeLimit full(50);
      written = WriteFileAtomic(path, QByteArray(size, 'x'), &error);
    }
    EXPECT_FALSE(written) << size;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("filelist.json")});
  }
}

}  // namespace
