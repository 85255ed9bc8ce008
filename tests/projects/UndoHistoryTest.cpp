// Undo and redo of whole user actions: every file of the project comes back
// byte for byte, folders with their media included, and a file changed by
// someone else since is never overwritten.

#include "common/AppContext.h"
#include "common/DefListHelper.h"
#include "common/TextFile.h"
#include "editor/CanvasActions.h"
#include "model/FrameListManager.h"
#include "projects/ProjectLock.h"
#include "projects/UndoHistory.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <map>

namespace {

// Every file of a folder with its bytes, and every folder, by relative path.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
  std::map<QString, QByteArray> files;
  const QDir root(folder);
  for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QFileInfo entry(it.next());
    if (entry.fileName() == QStringLiteral(".quorvan.lock")) continue;
    files[root.relativeFilePath(entry.filePath())] = entry.isDir() ? QByteArray("<folder>") : ReadBytes(entry.filePath());
  }
  return files;
}

class UndoHistoryTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    firstFrame = AddField(QStringLiteral("text1"));
    ASSERT_TRUE(history.Begin(project()));
  }
  void TearDown() override {
    history.End();
    ProjectFixture::TearDown();
  }
  QString project() const { return dir.filePath(QStringLiteral("P")); }
  // An action as the desktop program brackets it.
  template <class F>
  void Act(const QString& name, F change) {
    history.ActionBegin();
    change();
    history.ActionEnd(name);
  }
  TFrameListMan& frames() { return *appContext().FrameListMan; }

  TUndoHistory history;
  QString firstFrame;
};

TEST_F(UndoHistoryTest, UndoAndRedoRestoreEveryFileAndFolderExactly) {
  const auto start = Snapshot(project());
  Act(QStringLiteral("Rahmen verschieben"), [&] {
    TFrameListFrame frame;
    ASSERT_TRUE(frames().GetFrameInfoEx(oriBasic, 1, frame));
    frame.FLeft = 0.5;
    frames().SetFramesInfoEx(oriBasic, {{1, frame}});
  });
  const auto moved = Snapshot(project());
  testPrompts().answerButton(mbYes);
  Act(QStringLiteral("Objekt entfernen"), [&] { ASSERT_TRUE(DeleteFrameAsked(oriBasic, 1)); });
  const auto deleted = Snapshot(project());
  ASSERT_FALSE(QFileInfo::exists(media(QStringLiteral("text1")))) << "the delete removes the field's folder";
  Act(QStringLiteral("Neues Objekt"), [&] { AddField(QStringLiteral("text2")); });
  const auto added = Snapshot(project());
  ASSERT_NE(moved, start);
  ASSERT_NE(deleted, moved);
  ASSERT_NE(added, deleted);

  EXPECT_EQ(history.UndoName(), QStringLiteral("Neues Objekt"));
  for (const auto* expected : {&deleted, &moved, &start}) {
    ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
    TDefListHelp::ReloadAllLists();
    EXPECT_EQ(Snapshot(project()), *expected);
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(), TUndoHistory::Result::Nothing);
  EXPECT_EQ(frames().GetFrameNameEx(1, oriBasic), firstFrame) << "the lists are read anew";

  EXPECT_EQ(history.RedoName(), QStringLiteral("Rahmen verschieben"));
  for (const auto* expected : {&moved, &deleted, &added}) {
    ASSERT_EQ(history.Redo(), TUndoHistory::Result::Done);
    EXPECT_EQ(Snapshot(project()), *expected);
  }
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, AnActionThatChangedNothingIsNoStepAndANewStepEndsRedo) {
  Act(QStringLiteral("Nichts"), [&] { frames().SaveToFile(false); });
  EXPECT_FALSE(history.CanUndo()) << "a list rewritten with the same bytes is no change";

  Act(QStringLiteral("Eins"), [&] { WriteFileAtomic(content(QStringLiteral("a.txt")), "1"); });
  Act(QStringLiteral("Zwei"), [&] { WriteFileAtomic(content(QStringLiteral("a.txt")), "2"); });
  ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
  Act(QStringLiteral("Drei"), [&] { WriteFileAtomic(content(QStringLiteral("a.txt")), "3"); });
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoName(), QStringLiteral("Drei"));
  ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_EQ(ReadBytes(content(QStringLiteral("a.txt"))), "1");
}

TEST_F(UndoHistoryTest, NestedActionsAreOneStepAndTheOldestStepsGoBeyondTheLimit) {
  history.ActionBegin();
  Act(QStringLiteral("innen"), [&] { WriteFileAtomic(content(QStringLiteral("a.txt")), "innen"); });
  WriteFileAtomic(content(QStringLiteral("b.txt")), "außen");
  history.ActionEnd(QStringLiteral("Objekt bearbeiten"));
  EXPECT_EQ(history.UndoName(), QStringLiteral("Objekt bearbeiten"));
  ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_FALSE(QFileInfo::exists(content(QStringLiteral("a.txt"))));
  EXPECT_FALSE(QFileInfo::exists(content(QStringLiteral("b.txt"))));

  for (int i = 0; i <= TUndoHistory::MaxSteps; ++i)
    Act(QString::number(i), [&] { WriteFileAtomic(content(QStringLiteral("a.txt")), QByteArray::number(i)); });
  int undone = 0;
  while (history.Undo() == TUndoHistory::Result::Done) ++undone;
  EXPECT_EQ(undone, TUndoHistory::MaxSteps);
  EXPECT_EQ(ReadBytes(content(QStringLiteral("a.txt"))), "0") << "the first step went";
}

TEST_F(UndoHistoryTest, AFileChangedOutsideRefusesTheUndoAndLosesNothing) {
  Act(QStringLiteral("Rahmen verschieben"), [&] {
    TFrameListFrame frame;
    ASSERT_TRUE(frames().GetFrameInfoEx(oriBasic, 1, frame));
    frame.FTop = 0.5;
    frames().SetFramesInfoEx(oriBasic, {{1, frame}});
  });
  // Another program writes into the very file, in place.
  WriteBytes(content(QStringLiteral("_framelist.json")), "fremd");
  QString message;
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Refused);
  EXPECT_EQ(message, QStringLiteral("\"content/_framelist.json\" wurde seit diesem Schritt außerhalb des Programms "
                                    "geändert. Der Schritt wird nicht rückgängig gemacht, und die Liste der Schritte "
                                    "wird geleert; es geht nichts verloren."));
  EXPECT_EQ(ReadBytes(content(QStringLiteral("_framelist.json"))), "fremd");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, WhatIsKeptLiesBesideTheProjectAndGoesWithTheHistory) {
  const QString store = TUndoHistory::StoreFolder(project());
  EXPECT_EQ(store, dir.filePath(QStringLiteral(".P.restoring")));
  EXPECT_TRUE(QFileInfo(store).isDir());
  history.End();
  EXPECT_FALSE(QFileInfo::exists(store));

  // A crash leaves the folders behind: the next start removes them, except
  // for a project another running program holds.
  QDir().mkpath(dir.filePath(QStringLiteral(".P.restoring/pool")));
  QDir().mkpath(dir.filePath(QStringLiteral("Q")));
  QDir().mkpath(dir.filePath(QStringLiteral(".Q.restoring/pool")));
  QDir().mkpath(dir.filePath(QStringLiteral(".gone.restoring/pool")));
  TProjectLock held;
  ASSERT_TRUE(held.Take(dir.filePath(QStringLiteral("Q")), 0, nullptr));
  TUndoHistory::RemoveLeftovers(dir.path());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".P.restoring"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".gone.restoring"))));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".Q.restoring"))));
}

}  // namespace
