/*
 * Checks shadow copies around nested editors. ShadowCopyBegin copies each media folder to a
 * sibling ending in the current ShadowDepth as three digits, and copies the content file list the
 * same way. On accept, ShadowCopyEnd discards that depth's copies; on cancel, it restores the
 * originals from them. Begin and End must run at the same depth, which the tests set through
 * appContext(). Depth zero copies nothing, a failed Begin leaves no copies, and leftovers under
 * the copies' names, links included, are removed rather than followed.
 */
#include "fields/dialogs/ShadowCopy.h"

#include "common/AppContext.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ShadowCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(media());
    QDir().mkpath(content());
    make(QStringLiteral("text5/text5.htm"), "original");
    make(QStringLiteral("qrc9/qrc9.png"), "png");
    WriteBytes(content() + QStringLiteral("/filelist.json"), "list v1");
  }
  // ShadowDepth lives in the shared application context, so it is reset after each test; otherwise
  // the next test would start nested.
  void TearDown() override { appContext().ShadowDepth = 0; }
  QString media() const { return dir.filePath(QStringLiteral("p/media")); }
  QString content() const { return dir.filePath(QStringLiteral("p/content")); }
  // The folder pair handed to Begin and End: content first, media second, each ending in a slash.
  TShadowFolders project() const { return {content() + QLatin1Char('/'), media() + QLatin1Char('/')}; }
  QString m(const QString& rel) const { return media() + QLatin1Char('/') + rel; }
  void make(const QString& rel, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(m(rel)).path());
    WriteBytes(m(rel), bytes);
  }
  // Lists only the media subfolders, sorted by name, which is how the tests see which copies
  // exist.
  QStringList folders() const { return QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

  QTemporaryDir dir;
};

TEST_F(ShadowCopyTest, DepthZeroCopiesNothing) {
  appContext().ShadowDepth = 0;
  // Begin returns false when it made no copies.
  EXPECT_FALSE(ShadowCopyBegin(project()));
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
}

TEST_F(ShadowCopyTest, EachDepthKeepsItsOwnCopies) {
  appContext().ShadowDepth = 1;
  ASSERT_TRUE(ShadowCopyBegin(project()));
  WriteBytes(m(QStringLiteral("text5/text5.htm")), "outer edit");
  appContext().ShadowDepth = 2;
  // The depth-2 copy is taken after the outer edit, so text5.002 holds that edit while text5.001
  // still holds the original.
  ASSERT_TRUE(ShadowCopyBegin(project()));
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("qrc9.001"), QStringLiteral("qrc9.002"),
                                    QStringLiteral("text5"), QStringLiteral("text5.001"), QStringLiteral("text5.002")}));
  EXPECT_EQ(ReadBytes(m(QStringLiteral("text5.002/text5.htm"))), QByteArray("outer edit"));
  EXPECT_EQ(ReadBytes(m(QStringLiteral("text5.001/text5.htm"))), QByteArray("original"));
  EXPECT_EQ(ReadBytes(content() + QStringLiteral("/filelist.json.002")), QByteArray("list v1"));

  // Cancel the inner editor: back to the state at its opening.
  WriteBytes(m(QStringLiteral("text5/text5.htm")), "inner edit");
  // Cancel at depth 2 restores text5 from text5.002 and removes only the depth-2 copies, so depth
  // 1 can still be ended.
  ShadowCopyEnd(project(), false);
  EXPECT_EQ(ReadBytes(m(QStringLiteral("text5/text5.htm"))), QByteArray("outer edit"));
  EXPECT_FALSE(QFile::exists(m(QStringLiteral("text5.002"))));
  EXPECT_TRUE(QFile::exists(m(QStringLiteral("text5.001"))));

  // Accept the outer editor: its copies go, the edit stays.
  appContext().ShadowDepth = 1;
  // Accept at depth 1 deletes the .001 folders and the file list's .001 copy, and keeps the live
  // folders as edited.
  ShadowCopyEnd(project(), true);
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
  EXPECT_EQ(ReadBytes(m(QStringLiteral("text5/text5.htm"))), QByteArray("outer edit"));
  EXPECT_FALSE(QFile::exists(content() + QStringLiteral("/filelist.json.001")));
}

TEST_F(ShadowCopyTest, CancelRemovesFoldersMadeByTheEditorAndRestoresTheFileList) {
  appContext().ShadowDepth = 1;
  ASSERT_TRUE(ShadowCopyBegin(project()));
  make(QStringLiteral("qrc77/qrc77.png"), "new");
  QDir(m(QStringLiteral("qrc9"))).removeRecursively();
  WriteBytes(content() + QStringLiteral("/filelist.json"), "list v2");
  // Cancel removes qrc77, which had no copy, brings qrc9 back from its copy and restores the file
  // list, all without recording any message.
  ShadowCopyEnd(project(), false);
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
  EXPECT_EQ(ReadBytes(m(QStringLiteral("qrc9/qrc9.png"))), QByteArray("png"));
  EXPECT_EQ(ReadBytes(content() + QStringLiteral("/filelist.json")), QByteArray("list v1"));
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

TEST_F(ShadowCopyTest, StaleCopiesFromACrashAreNotMergedIn) {
  // Folders already carrying the .001 suffix, as a crash would leave them, including one whose
  // original gone12 does not exist.
  make(QStringLiteral("text5.001/stale.htm"), "stale");
  make(QStringLiteral("gone12.001/old.htm"), "stale");
  appContext().ShadowDepth = 1;
  ASSERT_TRUE(ShadowCopyBegin(project()));
  // Begin replaces the stale copy instead of copying into it, so the leftover file is gone.
  EXPECT_FALSE(QFile::exists(m(QStringLiteral("text5.001/stale.htm"))));
  ShadowCopyEnd(project(), false);
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
}

TEST_F(ShadowCopyTest, FailedBeginLeavesNoCopiesAndItsEndDoesNothing) {
  // A named pipe cannot be copied, so the copy of qrc9 fails.
  ASSERT_EQ(mkfifo(m(QStringLiteral("qrc9/pipe")).toLocal8Bit().constData(), 0600), 0);
  appContext().ShadowDepth = 1;
  // One folder failing makes Begin return false and leaves no copies, even of folders it could
  // copy.
  EXPECT_FALSE(ShadowCopyBegin(project()));
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
  make(QStringLiteral("text5/new.htm"), "kept");
  // End after a failed Begin restores nothing: the new file stays and the file list keeps its
  // bytes.
  ShadowCopyEnd(project(), false);
  EXPECT_EQ(ReadBytes(m(QStringLiteral("text5/new.htm"))), QByteArray("kept"));
  EXPECT_EQ(ReadBytes(content() + QStringLiteral("/filelist.json")), QByteArray("list v1"));
}

TEST_F(ShadowCopyTest, EndWithoutBeginDoesNothing) {
  // No Begin ran at depth 3, so no .003 copies exist and End finds nothing to restore or remove.
  appContext().ShadowDepth = 3;
  ShadowCopyEnd(project(), false);
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
  EXPECT_TRUE(QFile::exists(content() + QStringLiteral("/filelist.json")));
}

// Left-overs under the copies' names are removed, never followed: a link
// named like a copy does not receive the copy, and Cancel does not turn the
// field folder into a link or fail on a stale folder of the old name.
TEST_F(ShadowCopyTest, PlantedLinksAndStaleLeftOversAreRemovedNotFollowed) {
  const QString outside = dir.filePath(QStringLiteral("outside"));
  QDir().mkpath(outside);
  // A link planted under the name of text5's depth-1 copy, pointing outside the project.
  ASSERT_TRUE(QFile::link(outside, m(QStringLiteral("text5.001"))));
  // A leftover folder under qrc9's copy name with a .discard ending, which Cancel must not trip
  // over.
  QDir().mkpath(m(QStringLiteral("qrc9.001.discard")));
  appContext().ShadowDepth = 1;
  ASSERT_TRUE(ShadowCopyBegin(project()));
  // Nothing was copied through the link: it was removed and a real folder made in its place.
  EXPECT_TRUE(QDir(outside).isEmpty());
  EXPECT_FALSE(QFileInfo(m(QStringLiteral("text5.001"))).isSymLink());
  WriteBytes(m(QStringLiteral("text5/text5.htm")), "edited");
  ShadowCopyEnd(project(), false);
  EXPECT_TRUE(testPrompts().messages().isEmpty());
  EXPECT_FALSE(QFileInfo(m(QStringLiteral("text5"))).isSymLink());
  EXPECT_EQ(ReadBytes(m(QStringLiteral("text5/text5.htm"))), QByteArray("original"));
  EXPECT_EQ(folders(), (QStringList{QStringLiteral("qrc9"), QStringLiteral("text5")}));
}

}  // namespace
