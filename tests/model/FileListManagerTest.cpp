/*
 * Tests TFileListMan: filelist.json keeps one media list per destination, starting with "default",
 * and CheckFtpSrv adds further destinations. Each file has a status of New, Exported or Deleted.
 * Deleted files are kept until they are confirmed with ForgetDeleted, oversized pictures are given
 * target sizes, and the list can be dumped to the clipboard. Paths given with backslashes are
 * looked up and stored with forward slashes.
 */
#include "model/FileListManager.h"

#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

namespace {

using FileListManagerTest = ProjectFixture;

// Short access to the fixture document's file list manager.
TFileListMan& files() { return Doc().Files(); }

// Formats each entry as name:status, taking the status name from JsonEnumNames indexed by the enum
// value.
QStringList entries(const QList<TFileListFile>& list) {
  QStringList result;
  for (const TFileListFile& f : list)
    result.append(f.FName + QLatin1Char(':') + QString::fromLatin1(JsonEnumNames(f.FStatus)[std::size_t(f.FStatus)]));
  return result;
}

// A new project has only the default destination, listing basic_frame.html as New, with no mail
// update files.
TEST_F(FileListManagerTest, NewProjectListsThePlayerPage) {
  const TFileListObj stored = Stored<TFileListObj>(QStringLiteral("filelist.json"));
  ASSERT_EQ(stored.FServer.size(), 1);
  EXPECT_EQ(stored.FServer[0].FName, QStringLiteral("default"));
  EXPECT_EQ(entries(stored.FServer[0].FMedia), QStringList{QStringLiteral("basic_frame.html:qvmsNew")});
  EXPECT_TRUE(stored.FServer[0].FMailup.isEmpty());
}

// CheckFtpSrv returns false for an unknown destination and true once it is listed, and that
// destination becomes FLastsrv. After SetDeleted, the default list no longer has the picture while
// the second destination keeps it as qvmsDeleted. SetNew with true also puts text1.txt under the
// mail update files of the second destination.
TEST_F(FileListManagerTest, DestinationsKeepDeletedFilesUntilPublished) {
  files().SetNew(QStringLiteral("sgl12\\Bild.jpg"), false);
  EXPECT_FALSE(files().CheckFtpSrv(QStringLiteral("USB-Memory")));
  EXPECT_TRUE(files().CheckFtpSrv(QStringLiteral("USB-Memory")));
  files().SetNew(QStringLiteral("text1\\text1.txt"), true);
  files().SetDeleted(QStringLiteral("sgl12/Bild.jpg"), false);

  const TFileListObj stored = Stored<TFileListObj>(QStringLiteral("filelist.json"));
  EXPECT_EQ(stored.FLastsrv, QStringLiteral("USB-Memory"));
  EXPECT_EQ(entries(stored.FServer[0].FMedia),
            (QStringList{QStringLiteral("basic_frame.html:qvmsNew"), QStringLiteral("text1/text1.txt:qvmsNew")}));
  EXPECT_EQ(entries(stored.FServer[1].FMedia),
            (QStringList{QStringLiteral("basic_frame.html:qvmsNew"), QStringLiteral("sgl12/Bild.jpg:qvmsDeleted"),
                         QStringLiteral("text1/text1.txt:qvmsNew")}));
  EXPECT_EQ(entries(stored.FServer[1].FMailup), QStringList{QStringLiteral("text1/text1.txt:qvmsNew")});

  // DeletedFiles does not clear the list on its own; the entry stays until ForgetDeleted is called
  // with the same path, given here with a backslash.
  EXPECT_EQ(files().DeletedFiles(false), QStringList{QStringLiteral("sgl12/Bild.jpg")});
  EXPECT_EQ(files().DeletedFiles(false), QStringList{QStringLiteral("sgl12/Bild.jpg")}) << "kept until confirmed";
  files().ForgetDeleted(QStringLiteral("sgl12\\Bild.jpg"), false);
  EXPECT_TRUE(files().DeletedFiles(false).isEmpty());

  files().SetExported(QStringLiteral("text1/text1.txt"), false);
  EXPECT_EQ(files().GetStatus(QStringLiteral("text1\\text1.txt"), false), TQVMediaStatus::qvmsExported);
  // A path that is not listed reports qvmsNonexistent.
  EXPECT_EQ(files().GetStatus(QStringLiteral("none"), false), TQVMediaStatus::qvmsNonexistent);
}

// 3000 x 2000 gets 1620 x 1080 (the height is set to 1080 and the width scaled as 3000 * 1080 /
// 2000), and 3840 x 2160 gets 1920 x 1080. The third picture, 2880 x 1620, is expected not to be
// listed.
TEST_F(FileListManagerTest, OversizedPicturesGetTargetSizes) {
  QDir().mkpath(media(QStringLiteral("pics")));
  const struct {
    const char* name;
    QSize size;
  } pictures[] = {{"pics/a.jpg", {3000, 2000}}, {"pics/b.png", {3840, 2160}}, {"pics/c.png", {2880, 1620}}};
  for (const auto& p : pictures) {
    QImage image(p.size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    image.save(media(QString::fromLatin1(p.name)));
    files().SetNew(QString::fromLatin1(p.name), false);
  }
  QList<QPair<QString, QSize>> found;
  ASSERT_TRUE(files().GetPics(found, false));
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0], qMakePair(media(QStringLiteral("pics/a.jpg")), QSize(1620, 1080)));
  EXPECT_EQ(found[1], qMakePair(media(QStringLiteral("pics/b.png")), QSize(1920, 1080)));
}

TEST_F(FileListManagerTest, DumpForTheClipboard) {
  files().CheckFtpSrv(QStringLiteral("ftp.example.org"));
  files().ListToClpbrd();
  const QStringList lines = testPrompts().clipboard.split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Inhalt \"filelist.json\" ")));
  EXPECT_EQ(lines[1], QStringLiteral("Projekt: MyQvnProject"));
  EXPECT_EQ(lines[2], QStringLiteral("qvmsNew|qvmsExported|qvmsDeleted|qvmsNonexistent|qvmsUnknown\r"));
  EXPECT_EQ(lines.mid(3, 7), (QStringList{QStringLiteral("[FTP-Server 0:]"), QStringLiteral("default"),
                                          QStringLiteral("  [Mediendateien:]"),
                                          QStringLiteral("  basic_frame.html (qvmsNew)"),
                                          QStringLiteral("  [Mail-Update-Dateien:]"), QStringLiteral("  --keine--"),
                                          QStringLiteral(" ")}));
  EXPECT_EQ(lines[11], QStringLiteral("ftp.example.org"));
}

}  // namespace
