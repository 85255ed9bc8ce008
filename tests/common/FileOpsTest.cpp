/*
 * Tests the file helpers inside a fresh temporary folder for each test: copying that handles name
 * conflicts, recursive folder copy, move and delete, pattern listing, reporting when a target to
 * open is missing, and private working folders. Files are created by relative path through the
 * fixture. Messages meant for the user are read back from testPrompts in the order they were
 * raised.
 */
#include "common/FileOps.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// Each test gets its own QTemporaryDir, removed with the fixture. make creates missing parent
// folders first, so nested paths like src/sub/b.txt can be written.
class FileOpsTest : public testing::Test {
 protected:
  QString at(const QString& rel) const { return dir.filePath(rel); }
  void make(const QString& rel, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(at(rel)).path());
    WriteBytes(at(rel), bytes);
  }
  QTemporaryDir dir;
};

TEST_F(FileOpsTest, ShellCopyReplacesOrRenamesOnConflict) {
  make(QStringLiteral("a.txt"), "new");
  make(QStringLiteral("b.txt"), "old");
  QString target = at(QStringLiteral("b.txt"));
  // With the flag true and b.txt present, target is rewritten to the next free name, b (2).txt,
  // and b.txt keeps "old". The next call yields b (3).txt because b (2).txt now exists.
  ASSERT_TRUE(ShellCopy(at(QStringLiteral("a.txt")), target, true));
  EXPECT_EQ(target, at(QStringLiteral("b (2).txt")));
  EXPECT_EQ(ReadBytes(at(QStringLiteral("b.txt"))), QByteArray("old"));
  target = at(QStringLiteral("b.txt"));
  ASSERT_TRUE(ShellCopy(at(QStringLiteral("a.txt")), target, true));
  EXPECT_EQ(target, at(QStringLiteral("b (3).txt")));

  // target is reset before each call because ShellCopy takes it by reference and may rewrite it.
  // Without the flag, b.txt itself is overwritten.
  target = at(QStringLiteral("b.txt"));
  ASSERT_TRUE(ShellCopy(at(QStringLiteral("a.txt")), target));
  EXPECT_EQ(ReadBytes(target), QByteArray("new"));

  target = at(QStringLiteral("c.txt"));
  EXPECT_FALSE(ShellCopy(at(QStringLiteral("missing.txt")), target));
}

TEST_F(FileOpsTest, FolderCopyMoveAndDelete) {
  make(QStringLiteral("src/a.txt"));
  make(QStringLiteral("src/sub/b.txt"));
  ASSERT_TRUE(CopyFolder(at(QStringLiteral("src")), at(QStringLiteral("copy"))));
  EXPECT_TRUE(QFile::exists(at(QStringLiteral("copy/sub/b.txt"))));
  EXPECT_FALSE(MoveFolder(at(QStringLiteral("copy")), at(QStringLiteral("src"))));  // never onto an existing one
  ASSERT_TRUE(MoveFolder(at(QStringLiteral("copy")), at(QStringLiteral("moved"))));
  EXPECT_FALSE(QFile::exists(at(QStringLiteral("copy"))));
  // Each remover returns true once and false on the second call, when the path no longer exists.
  EXPECT_TRUE(DeleteFolder(at(QStringLiteral("moved"))));
  EXPECT_FALSE(QFile::exists(at(QStringLiteral("moved"))));
  EXPECT_FALSE(DeleteFolder(at(QStringLiteral("moved"))));
  EXPECT_FALSE(CopyFolder(at(QStringLiteral("missing")), at(QStringLiteral("x"))));
  EXPECT_TRUE(ShellDelete(at(QStringLiteral("src"))));
  EXPECT_FALSE(ShellDelete(at(QStringLiteral("src"))));
  make(QStringLiteral("f.txt"));
  EXPECT_TRUE(DeleteFileQuiet(at(QStringLiteral("f.txt"))));
  EXPECT_FALSE(DeleteFileQuiet(at(QStringLiteral("f.txt"))));
}

TEST_F(FileOpsTest, DeletingNeverFollowsSymbolicLinks) {
  make(QStringLiteral("precious/keep.txt"));
  make(QStringLiteral("victim/own.txt"));
  QFile::link(at(QStringLiteral("precious")), at(QStringLiteral("victim/link")));
  QFile::link(at(QStringLiteral("precious")), at(QStringLiteral("planted")));
  // DeleteFolder refuses a link to a folder, while ShellDelete removes the link entry itself.
  // Deleting victim must drop its inner link without entering precious, which keep.txt surviving
  // proves.
  EXPECT_FALSE(DeleteFolder(at(QStringLiteral("planted"))));
  EXPECT_TRUE(ShellDelete(at(QStringLiteral("planted"))));
  EXPECT_TRUE(DeleteFolder(at(QStringLiteral("victim"))));
  EXPECT_TRUE(QFile::exists(at(QStringLiteral("precious/keep.txt"))));
}

TEST_F(FileOpsTest, ListFilesOwnFilesFirstThenSubFoldersDepthFirst) {
  for (const char* f : {"b.jpg", "A.JPG", "c.txt", "sub2/e.jpg", "sub1/d.jpg", "sub1/deep/f.jpg"})
    make(QString::fromLatin1(f));
  QStringList list{QStringLiteral("stale")};
  // The stale entry is gone afterwards. *.jpg also matches A.JPG, so the match ignores case, and
  // c.txt is left out. The folder's own files come first, then sub1 fully, including deep, before
  // sub2.
  ListFiles(dir.path(), QStringLiteral("*.jpg"), list, true, true);
  QStringList expected;
  for (const char* f : {"A.JPG", "b.jpg", "sub1/d.jpg", "sub1/deep/f.jpg", "sub2/e.jpg"}) expected << at(QString::fromLatin1(f));
  EXPECT_EQ(list, expected);

  list.clear();
  // With both flags false and a trailing separator, only the three top-level files are listed, and
  // no subfolder content is included.
  ListFiles(dir.path() + QLatin1Char('/'), QStringLiteral("*.*"), list, false, false);
  EXPECT_EQ(list.size(), 3);
}

TEST_F(FileOpsTest, ShellOpenReportsMissingFileAndFolder) {
  EXPECT_FALSE(ShellOpen(QStringLiteral("Vorschau"), QStringLiteral("Datei fehlt."), QStringLiteral("open"), {},
                         at(QStringLiteral("none.htm"))));
  EXPECT_FALSE(ShellOpen(QStringLiteral("Vorschau"), QStringLiteral("Datei fehlt."), QStringLiteral("open"), {},
                         at(QStringLiteral("nodir/none.htm"))));
  // A missing file shows the caller's title and text. A missing folder instead shows the helper's
  // own folder-not-found text.
  const auto m = testPrompts().messages();
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m[0].title, QStringLiteral("Vorschau"));
  EXPECT_EQ(m[0].text, QStringLiteral("Datei fehlt."));
  EXPECT_EQ(m[1].text, QStringLiteral("Verzeichnis wurde nicht gefunden."));
  // Codes it does not recognise get the generic text with the code appended.
  EXPECT_EQ(ShellOpenErrorText(99, {}), QStringLiteral("Ein Unbekannter Fehler ist aufgetreten. (Fehlercode: 99)"));

  // Without the desktop's tools no program opens an address: the not-found
  // text says so, as the FTP link of the profiles words it.
  const QByteArray path = qgetenv("PATH");
  // PATH points at the empty temporary folder so no opener program can be found. It is restored
  // right after so later tests are unaffected.
  qputenv("PATH", dir.path().toUtf8());
  EXPECT_FALSE(ShellOpen(QStringLiteral("FTP-Server öffnen"),
                         QStringLiteral("Zum Öffnen von ftp://ftp.laden.de konnte kein Programm gefunden werden."),
                         QStringLiteral("open"), {}, QStringLiteral("ftp://ftp.laden.de")));
  qputenv("PATH", path);
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Zum Öffnen von ftp://ftp.laden.de konnte kein Programm gefunden werden."));
}

// A folder someone else made first under a predictable name is never used.
TEST_F(FileOpsTest, WorkingFoldersAreNewAndPrivateEveryTime) {
  // A folder at a predictable name, qvn- plus the user id, is made with every permission bit set.
  // None of the results may be that folder or lie inside it.
  const QString planted = QDir::tempPath() + QStringLiteral("/qvn-%1").arg(getuid());
  QDir().mkpath(planted);
  QFile::setPermissions(planted, QFileDevice::Permissions(0x7777));
  const QString first = PrivateWorkDir(), second = PrivateWorkDir();
  ASSERT_FALSE(first.isEmpty());
  EXPECT_NE(first, second);
  for (const QString& work : {first, second}) {
    EXPECT_FALSE(work.startsWith(planted + QLatin1Char('/')));
    EXPECT_NE(QDir::cleanPath(work), planted);
    const QFileInfo info(work);
    EXPECT_TRUE(info.isDir() && !info.isSymLink());
    // In Qt's permission flags 0x0077 covers the group and other bits, so only the owner may have
    // access.
    EXPECT_EQ(info.permissions() & 0x0077, 0);
    EXPECT_TRUE(QDir(work).isEmpty());
    DeleteFolder(work.chopped(1));
  }
  DeleteFolder(planted);
}

}  // namespace
