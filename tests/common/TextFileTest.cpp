#include "common/TextFile.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// What a crash leaves of an atomic write goes when the project opens;
// anything else (the copy of an unreadable list too), and what is being
// written right now, stays.
TEST(TextFile, StaleSaveTemporariesAreRemoved) {
  QTemporaryDir dir;
  const auto make = [&dir](const QString& name, int ageSeconds) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    WriteBytes(path, "x");
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
  };
  make(QStringLiteral("_framelist.json.aB3dE9"), 3600);
  make(QStringLiteral("text1/text1.htm.Zx81Qq"), 3600);
  make(QStringLiteral("filelist.json.k2L9mN"), 0);
  make(QStringLiteral("report.pdf.backup"), 3600);
  make(QStringLiteral("notes.json"), 3600);
  make(QStringLiteral("_playlist002.json.broken"), 3600);  // what an unreadable list held
  RemoveStaleSaveTemporaries(dir.path(), true);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("_playlist002.json.broken"), QStringLiteral("filelist.json.k2L9mN"),
                         QStringLiteral("notes.json"), QStringLiteral("report.pdf.backup")}));
  EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("text1"))).isEmpty());
}

// A list file that is a link to somewhere else is replaced by the file; the
// place it pointed to keeps its bytes.
TEST(TextFile, AWriteNeverGoesThroughALink) {
  QTemporaryDir dir;
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.htm"));
  WriteBytes(elsewhere, "keep");
  const QString list = dir.filePath(QStringLiteral("filelist.json"));
  ASSERT_TRUE(QFile::link(elsewhere, list));
  ASSERT_TRUE(WriteFileAtomic(list, "{}"));
  EXPECT_FALSE(QFileInfo(list).isSymLink());
  EXPECT_EQ(ReadBytes(list), QByteArray("{}"));
  EXPECT_EQ(ReadBytes(elsewhere), QByteArray("keep"));
}

// Many files replaced together: none takes its place before the commit, all
// do with it, and a batch that is dropped leaves the old files and no
// temporaries.
TEST(WriteBatch, FilesTakeTheirPlaceTogetherAtTheCommit) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.json")), b = dir.filePath(QStringLiteral("b.json"));
  WriteBytes(a, "alt");
  {
    TWriteBatch batch;
    ASSERT_TRUE(WriteFileAtomic(a, "neu a"));
    ASSERT_TRUE(WriteFileAtomic(b, "neu b"));
    EXPECT_EQ(ReadBytes(a), "alt");
    EXPECT_FALSE(QFile::exists(b));
    ASSERT_TRUE(batch.Commit());
  }
  EXPECT_EQ(ReadBytes(a), "neu a");
  EXPECT_EQ(ReadBytes(b), "neu b");
  {
    TWriteBatch dropped;
    ASSERT_TRUE(WriteFileAtomic(a, "verworfen"));
  }
  EXPECT_EQ(ReadBytes(a), "neu a");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("a.json"), QStringLiteral("b.json")}));
}

}  // namespace
