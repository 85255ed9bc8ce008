// Undo and redo of whole user actions: every file of the project comes back
// byte for byte, folders with their media included, and a file changed by
// someone else since is never overwritten.

#include "common/FileOps.h"
#include "common/TextFile.h"
#include "fields/compo/CompofieldLogic.h"
#include "fields/html/HtmlLogic.h"
#include "fields/qrcode/QrLogic.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/slideshow/SlideshowLogic.h"
#include "fields/sound/AudioLogic.h"
#include "fields/text/TextfieldLogic.h"
#include "fields/ticker/TickerLogic.h"
#include "fields/vidcoll/VideoCollectionLogic.h"
#include "fields/video/VideoLogic.h"
#include "fields/youtube/YouTubeLink.h"
#include "fields/youtube/YouTubeLogic.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "projects/OpenProject.h"
#include "model/ProjectLock.h"
#include "model/UndoHistory.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A crash at a chosen moment: while set, the process is killed right
// before its k-th rename from then on. Every rename of the program's own
// code comes here; passed through otherwise.
std::atomic<int> renamesBeforeKill{0};

extern "C" int rename(const char* from, const char* to) {
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  if (renamesBeforeKill.load() > 0 && --renamesBeforeKill == 0) ::kill(::getpid(), SIGKILL);
  return real(from, to);
}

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

// A new field of each type, made as its dialog makes it; its frame index.
using FieldMaker = std::function<int(const QDir& outside)>;

template <class Logic>
int saved(Logic& field) {
  field.ApplyChoices();
  return field.Save(true) ? field.FrameIdx : -1;
}

QString picture(const QDir& outside, const QString& name) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  image.save(outside.filePath(name));
  return outside.filePath(name);
}

QString fakeFile(const QDir& outside, const QString& name, const QByteArray& start) {
  WriteBytes(outside.filePath(name), start + QByteArray(4096, '\0'));
  return outside.filePath(name);
}

template <class Logic>
int newField(const std::function<void(Logic&)>& fill) {
  Logic field(Screen());
  field.StartNew();
  field.LoadField(false);
  fill(field);
  return saved(field);
}

const std::pair<const char*, FieldMaker> fieldMakers[] = {
    {"Textfeld", [](const QDir&) { return newField<TTextfieldLogic>([](auto& f) { f.EditText = QStringLiteral("Hallo"); }); }},
    {"Ticker", [](const QDir&) { return newField<TTickerLogic>([](auto& f) { f.EditText = QStringLiteral("Heute offen"); }); }},
    {"QR-Code", [](const QDir&) { return newField<TQrLogic>([](auto& f) { f.Text = QStringLiteral("https://example.org"); f.Generate(); }); }},
    {"Einzelmedium", [](const QDir& o) { return newField<TSinglefieldLogic>([&](auto& f) { f.CurrentFile = picture(o, QStringLiteral("bild.png")); }); }},
    {"Video", [](const QDir& o) { return newField<TVideoLogic>([&](auto& f) { f.CurrentFile = fakeFile(o, QStringLiteral("clip.mp4"), "ftyp"); }); }},
    {"Sound", [](const QDir& o) { return newField<TAudioLogic>([&](auto& f) { f.CurrentFile = fakeFile(o, QStringLiteral("musik.mp3"), "ID3"); }); }},
    {"Web-Seite", [](const QDir&) { return newField<THtmlLogic>([](auto& f) { f.CurrentLink = QStringLiteral("http://127.0.0.1/a.html"); }); }},
    {"YouTube", [](const QDir&) { return newField<TYouTubeLogic>([](auto& f) { f.TakeLink(ParseYouTubeLink(QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk"), false)); }); }},
    {"Slideshow", [](const QDir& o) { return newField<TSlideshowLogic>([&](auto& f) { f.AddSlides({picture(o, QStringLiteral("a.png")), picture(o, QStringLiteral("b.png"))}); }); }},
    {"Kombinationsfeld", [](const QDir&) { return newField<TCompofieldLogic>([](auto&) {}); }},
    {"Objekt-Show", [](const QDir&) { return newField<TObjectSlideshowLogic>([](auto&) {}); }},
    {"Videosammlung", [](const QDir& o) {
       TVideoCollectionLogic field(Screen(), TVCollectionKind::vcNormal);
       field.StartNew();
       field.LoadField(false);
       field.AddVideos({fakeFile(o, QStringLiteral("eins.mp4"), "ftyp"), fakeFile(o, QStringLiteral("zwei.mp4"), "ftyp")});
       return saved(field);
     }},
};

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
  TFrameListMan& frames() { return Doc().Frames(); }

  TUndoHistory history;
  QString firstFrame;
};

TEST_F(UndoHistoryTest, UndoAndRedoRestoreEveryFileAndFolderExactly) {
  const auto start = Snapshot(project());
  Act(QStringLiteral("Rahmen verschieben"), [&] {
    TFrameListFrame frame;
    ASSERT_TRUE(frames().GetFrameInfoEx(1, frame));
    frame.FLeft = 0.5;
    frames().SetFramesInfoEx({{1, frame}});
  });
  const auto moved = Snapshot(project());
  testPrompts().answerButton(mbYes);
  Act(QStringLiteral("Objekt entfernen"), [&] { ASSERT_TRUE(DeleteFrameAsked(Screen(), 1)); });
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
    TestProject().Reload();
    EXPECT_EQ(Snapshot(project()), *expected);
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(), TUndoHistory::Result::Nothing);
  EXPECT_EQ(frames().GetFrameNameEx(1), firstFrame) << "the lists are read anew";

  EXPECT_EQ(history.RedoName(), QStringLiteral("Rahmen verschieben"));
  for (const auto* expected : {&moved, &deleted, &added}) {
    ASSERT_EQ(history.Redo(), TUndoHistory::Result::Done);
    EXPECT_EQ(Snapshot(project()), *expected);
  }
  EXPECT_FALSE(history.CanRedo());
}

// For every field type: its creation and its deletion are undone and redone
// to the byte, with the lists read anew after each.
TEST_F(UndoHistoryTest, EachFieldTypesCreationAndDeletionIsUndoneAndRedoneExactly) {
  const QDir outside(dir.filePath(QStringLiteral("outside")));
  QDir().mkpath(outside.path());
  const auto undoThenRedo = [&](const auto& before, const auto& after, const char* kind) {
    ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done) << kind;
    TestProject().Reload();
    EXPECT_EQ(Snapshot(project()), before) << kind;
    ASSERT_EQ(history.Redo(), TUndoHistory::Result::Done) << kind;
    TestProject().Reload();
    EXPECT_EQ(Snapshot(project()), after) << kind;
  };
  for (const auto& [kind, make] : fieldMakers) {
    const auto before = Snapshot(project());
    int frame = -1;
    Act(QStringLiteral("Neues Objekt"), [&] { frame = make(outside); });
    ASSERT_GE(frame, 1) << kind;
    const auto made = Snapshot(project());
    ASSERT_NE(made, before) << kind;
    undoThenRedo(before, made, kind);

    testPrompts().answerButton(mbYes);
    Act(QStringLiteral("Objekt entfernen"), [&] { ASSERT_TRUE(DeleteFrameAsked(Screen(), frame)) << kind; });
    const auto deleted = Snapshot(project());
    ASSERT_NE(deleted, made) << kind;
    undoThenRedo(made, deleted, kind);
    // The next type is made beside this one.
    ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done) << kind;
    TestProject().Reload();
  }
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
    ASSERT_TRUE(frames().GetFrameInfoEx(1, frame));
    frame.FTop = 0.5;
    frames().SetFramesInfoEx({{1, frame}});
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

// The history keeps what stands at a path when the program is about to
// change it: a new path deep below folders that do not exist yet goes
// again with all of them, and a file another program replaced before the
// action comes back as that program left it.
TEST_F(UndoHistoryTest, AStepHoldsWhatStoodAtEachPathWhenTheProgramTouchedIt) {
  const auto start = Snapshot(project());
  Act(QStringLiteral("Tief"), [&] {
    ASSERT_TRUE(MakeFolder(media(QStringLiteral("neu/unten/ganz"))));
    WriteFileAtomic(media(QStringLiteral("neu/unten/ganz/a.txt")), "a");
  });
  ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_EQ(Snapshot(project()), start);
  // A folder noted after what the action made inside it: that stays new.
  Act(QStringLiteral("Ordner"), [&] {
    ASSERT_TRUE(MakeFolder(media(QStringLiteral("neu/unten"))));
    WriteFileAtomic(media(QStringLiteral("neu/unten/a.txt")), "a");
    NoteChanging(media(QString()));
  });
  ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_EQ(Snapshot(project()), start);

  const QString note = content(QStringLiteral("b.txt"));
  Act(QStringLiteral("Eins"), [&] { WriteFileAtomic(note, "eins"); });
  QFile::remove(note);
  WriteBytes(note, "fremd");
  Act(QStringLiteral("Zwei"), [&] { WriteFileAtomic(note, "zwei"); });
  ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_EQ(ReadBytes(note), "fremd");
}

// The program rewrites unchanged lists all the time: a file replaced by one
// with the same bytes is still the version a step left behind.
TEST_F(UndoHistoryTest, AFileRewrittenWithTheSameBytesStillUndoes) {
  Act(QStringLiteral("Eins"), [&] { WriteFileAtomic(content(QStringLiteral("a.txt")), "1"); });
  Act(QStringLiteral("Zwei"), [&] {
    WriteFileAtomic(content(QStringLiteral("a.txt")), "1");
    WriteFileAtomic(content(QStringLiteral("b.txt")), "2");
  });
  WriteFileAtomic(content(QStringLiteral("a.txt")), "1");
  EXPECT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_FALSE(QFileInfo::exists(content(QStringLiteral("a.txt"))));
  EXPECT_FALSE(QFileInfo::exists(content(QStringLiteral("b.txt"))));
}

// What another program put into a folder that undo would remove stops the
// undo before anything changes; a file written into instead of replaced
// refuses the undo and ends the history, since its old bytes are gone.
TEST_F(UndoHistoryTest, ForeignFilesStopTheUndoAndInPlaceWritesEndTheHistory) {
  Act(QStringLiteral("Neues Objekt"), [&] { AddField(QStringLiteral("text2")); });
  QFile::link(dir.filePath(QStringLiteral("P/content")), media(QStringLiteral("text2/fremd")));
  const auto before = Snapshot(project());
  QString message;
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Failed);
  EXPECT_EQ(message, QStringLiteral("Im Ordner \"media/text2\" liegt \"fremd\", das nicht zu diesem Schritt gehört. "
                                    "Am Projekt wurde nichts geändert; der Schritt bleibt erhalten."));
  EXPECT_EQ(Snapshot(project()), before);
  EXPECT_TRUE(history.CanUndo());

  QFile::remove(media(QStringLiteral("text2/fremd")));
  WriteBytes(media(QStringLiteral("text2/text2.htm")), "<p>anders</p>");
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Refused);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(ReadBytes(media(QStringLiteral("text2/text2.htm"))), "<p>anders</p>");
}

TEST_F(UndoHistoryTest, AFileRemovedByHandRefusesTheUndoAndNothingElseChanges) {
  Act(QStringLiteral("Neues Objekt"), [&] { AddField(QStringLiteral("text2")); });
  QFile::remove(media(QStringLiteral("text2/text2.htm")));
  const auto removed = Snapshot(project());
  QString message;
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Refused);
  EXPECT_TRUE(message.startsWith(QStringLiteral("\"media/text2/text2.htm\" wurde seit diesem Schritt")));
  EXPECT_EQ(Snapshot(project()), removed);
  EXPECT_FALSE(history.CanUndo());
}

// Putting a file back needs only a new name for its kept version; where
// even that fails (a full disk; here a folder standing where the name goes)
// nothing changes and the step stays to be undone later.
TEST_F(UndoHistoryTest, AFileThatCannotBePutBackKeepsTheStepAndTheProject) {
  const QString list = content(QStringLiteral("_framelist.json"));
  Act(QStringLiteral("Rahmen verschieben"), [&] {
    TFrameListFrame frame;
    ASSERT_TRUE(frames().GetFrameInfoEx(1, frame));
    frame.FLeft = 0.25;
    frames().SetFramesInfoEx({{1, frame}});
  });
  const QByteArray moved = ReadBytes(list);
  const QString obstacle = TUndoHistory::StoreFolder(project()) + QStringLiteral("/pool/put0");
  QDir().mkpath(obstacle + QStringLiteral("/belegt"));
  QString message;
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Failed);
  // The first file the step puts back is named: the frame list, or the
  // older event list when the step rewrote that too.
  EXPECT_TRUE(message.startsWith(QStringLiteral("\"content/_framelist.json\" kann nicht zurückgeschrieben werden (")) ||
              message.startsWith(QStringLiteral("\"content/eventlist.json\" kann nicht zurückgeschrieben werden (")))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral("Am Projekt wurde nichts geändert; der Schritt bleibt erhalten.")));
  EXPECT_EQ(ReadBytes(list), moved);
  EXPECT_EQ(history.UndoName(), QStringLiteral("Rahmen verschieben"));

  QDir(obstacle).removeRecursively();
  EXPECT_EQ(history.Undo(), TUndoHistory::Result::Done);
  EXPECT_NE(ReadBytes(list), moved);
}

// Killed at any rename of an undo, the next start finishes the step: the
// project is wholly as before the undo or wholly as after it, never a
// field folder without its page or a list naming a file not there.
TEST_F(UndoHistoryTest, AnUndoKilledAtAnyRenameIsFinishedAtTheNextStart) {
  const auto start = Snapshot(project());
  bool killedMidway = false;
  for (int k = 1;; ++k) {
    testPrompts().answerButton(mbYes);
    Act(QStringLiteral("Objekt entfernen"), [&] { ASSERT_TRUE(DeleteFrameAsked(Screen(), 1)); });
    const auto deleted = Snapshot(project());
    const pid_t child = ::fork();
    if (child == 0) {
      renamesBeforeKill = k;
      QString why;
      const bool done = history.Undo(&why) == TUndoHistory::Result::Done;
      if (!done) std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
      _exit(done ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status);
    ASSERT_TRUE(killed || WEXITSTATUS(status) == 0) << k;
    TUndoHistory::FinishInterruptedStep(project());
    const auto after = Snapshot(project());
    EXPECT_TRUE(after == start || (k == 1 && after == deleted)) << "killed before rename " << k;
    killedMidway = killedMidway || (killed && k > 2);
    if (!killed) break;
    // The next round starts from the project before the deletion.
    if (after == deleted) {
      ASSERT_EQ(history.Undo(), TUndoHistory::Result::Done);
    } else {
      history.End();
      ASSERT_TRUE(history.Begin(project()));
    }
    TestProject().Reload();
  }
  EXPECT_TRUE(killedMidway) << "the undo renames more than the journal";
}

// What an undo puts back goes through the same checks as every other
// write: not through a link planted in the project, not from a kept
// version that was changed, and not into a history folder that is a link.
TEST_F(UndoHistoryTest, AnUndoNeverWritesThroughALinkNorPutsBackAChangedVersion) {
  testPrompts().answerButton(mbYes);
  Act(QStringLiteral("Objekt entfernen"), [&] { ASSERT_TRUE(DeleteFrameAsked(Screen(), 1)); });
  const QDir outside(dir.filePath(QStringLiteral("outside")));
  QDir().mkpath(outside.path());
  ASSERT_TRUE(QFile::link(outside.path(), media(QStringLiteral("text1"))));
  const auto planted = Snapshot(project());
  QString message;
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Failed);
  EXPECT_EQ(message, QStringLiteral("\"media/text1/text1.htm\" führt über eine Verknüpfung aus dem Projekt hinaus. Am "
                                    "Projekt wurde nichts geändert; der Schritt bleibt erhalten."));
  EXPECT_TRUE(outside.isEmpty());
  EXPECT_EQ(Snapshot(project()), planted);
  ASSERT_TRUE(QFile::remove(media(QStringLiteral("text1"))));

  const QString note = content(QStringLiteral("a.txt"));
  Act(QStringLiteral("Eins"), [&] { WriteFileAtomic(note, "eins"); });
  Act(QStringLiteral("Zwei"), [&] { WriteFileAtomic(note, "zwei"); });
  const QDir pool(TUndoHistory::StoreFolder(project()) + QStringLiteral("/pool"));
  for (const QString& name : pool.entryList(QDir::Files))
    if (ReadBytes(pool.filePath(name)) == "eins") WriteBytes(pool.filePath(name), "fremd");
  EXPECT_EQ(history.Undo(&message), TUndoHistory::Result::Refused);
  EXPECT_EQ(message, QStringLiteral("Die aufbewahrte Fassung von \"content/a.txt\" wurde außerhalb des Programms "
                                    "verändert. Der Schritt wird nicht rückgängig gemacht, und die Liste der Schritte "
                                    "wird geleert; am Projekt wurde nichts geändert."));
  EXPECT_EQ(ReadBytes(note), "zwei");

  history.End();
  const QString store = TUndoHistory::StoreFolder(project());
  ASSERT_TRUE(QFile::link(outside.path(), store));
  ASSERT_TRUE(history.Begin(project()));
  EXPECT_FALSE(QFileInfo(store).isSymLink());
  EXPECT_TRUE(outside.isEmpty());
}

TEST_F(UndoHistoryTest, WhatIsKeptLiesBesideTheProjectAndGoesWithTheHistory) {
  const QString store = TUndoHistory::StoreFolder(project());
  EXPECT_EQ(store, dir.filePath(QStringLiteral(".P.undo")));
  EXPECT_TRUE(QFileInfo(store).isDir());
  history.End();
  EXPECT_FALSE(QFileInfo::exists(store));

  // A crash leaves the folders behind: the next start removes them, except
  // for a project another running program holds.
  QDir().mkpath(dir.filePath(QStringLiteral(".P.undo/pool")));
  QDir().mkpath(dir.filePath(QStringLiteral("Q")));
  QDir().mkpath(dir.filePath(QStringLiteral(".Q.undo/pool")));
  QDir().mkpath(dir.filePath(QStringLiteral(".gone.undo/pool")));
  TProjectLock held;
  ASSERT_TRUE(held.Take(dir.filePath(QStringLiteral("Q")), 0, nullptr));
  TUndoHistory::RemoveLeftovers(dir.path());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".P.undo"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".gone.undo"))));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".Q.undo"))));
  // A backup restore prepares a project beside it under ".<name>.restoring":
  // that is no history and stays.
  QDir().mkpath(dir.filePath(QStringLiteral(".R.restoring")));
  TUndoHistory::RemoveLeftovers(dir.path());
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".R.restoring"))));
  EXPECT_NE(TUndoHistory::StoreFolder(dir.filePath(QStringLiteral("R"))), dir.filePath(QStringLiteral(".R.restoring")));
}

}  // namespace
