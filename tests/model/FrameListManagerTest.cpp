/*
 * Tests TFrameListMan and the screen actions built on it. Frames get default geometry and names,
 * and writes inside a TListChange are held until its end. Removal takes along the event, playlist
 * and media folder, frames can be reordered, and duplicates get a folder copy and an offset. Wall
 * layouts write per-cell files, new objects avoid covering older ones, and the used colour history
 * is kept. Pixel rounding, renaming, and the repair or bounding of unreadable or out-of-range list
 * files are covered too. mkfifo from sys/stat.h makes a file that the folder copy cannot take, so
 * that case needs a POSIX system.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/OpenProject.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

using FrameListManagerTest = ProjectFixture;

// Short access to the fixture document's frame list manager.
TFrameListMan& frames() { return Doc().Frames(); }

// Frame names in stored order, which is also z-order.
QStringList frameNames(const TFrameListObj& list) {
  QStringList names;
  for (const TFrameListFrame& f : list.FFields) names.append(f.FName);
  return names;
}

// A new project has only BasicFrame. The first field is named Frame001, has z_index 1 and an empty
// bgcolor, and sits at 0.05,0.05 with a width and height of 0.25.
TEST_F(FrameListManagerTest, NewProjectHasOnlyTheBackgroundFrameAndTheFirstFrameIsFrame001) {
  EXPECT_EQ(frameNames(Stored<TFrameListObj>(QStringLiteral("_framelist.json"))),
            QStringList{QStringLiteral("BasicFrame")});
  EXPECT_EQ(AddField(QStringLiteral("text1")), QStringLiteral("Frame001"));
  const TFrameListObj stored = Stored<TFrameListObj>(QStringLiteral("_framelist.json"));
  ASSERT_EQ(stored.FFields.size(), 2);
  const TFrameListFrame& f = stored.FFields[1];
  EXPECT_EQ(f.FZ_index, 1);
  EXPECT_EQ(f.FBgcolor, QString());
  EXPECT_DOUBLE_EQ(f.FLeft, 0.05);
  EXPECT_DOUBLE_EQ(f.FTop, 0.05);
  EXPECT_DOUBLE_EQ(f.FWidth, 0.25);
  EXPECT_DOUBLE_EQ(f.FHeight, 0.25);
}

// A change writes each list once, at its end, as the lists then stand: a
// playlist saved and then removed within it is not brought back.
TEST_F(FrameListManagerTest, AChangeWritesEachListOnceAtItsEnd) {
  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("text2"));
  const QByteArray framesBefore = ReadBytes(content(QStringLiteral("_framelist.json")));
  {
    // The change lasts until the closing brace; until then neither the frame moves nor the removal
    // reach the file, and leaving the block writes the list once, with left at 0.2 and two fields.
    const TListChange change;
    TFrameListFrame frame;
    ASSERT_TRUE(frames().GetFrameInfoEx(1, frame));
    for (const double left : {0.1, 0.2}) {
      frame.FLeft = left;
      frames().SetFrameInfoEx(1, frame);
    }
    Doc().UpdateAllHeaders(false);
    Screen().RemoveFrame(2);
    EXPECT_EQ(ReadBytes(content(QStringLiteral("_framelist.json"))), framesBefore) << "held until the end";
  }
  const TFrameListObj stored = Stored<TFrameListObj>(QStringLiteral("_framelist.json"));
  ASSERT_EQ(stored.FFields.size(), 2);
  EXPECT_DOUBLE_EQ(stored.FFields[1].FLeft, 0.2);
  EXPECT_FALSE(QFileInfo::exists(content(QStringLiteral("_playlist002.json"))));
}

// Removing frame 2 deletes _playlist002.json, the text2 folder and its event, leaving four events.
// The other names keep their gap (Frame003 stays). The next field reuses the free name Frame002
// and _playlist002.json.
TEST_F(FrameListManagerTest, RemovingAFrameTakesItsEventPlaylistAndFolderAndFreesItsName) {
  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("text2"));
  AddField(QStringLiteral("text3"));
  Screen().RemoveFrame(2);
  EXPECT_EQ(frameNames(Stored<TFrameListObj>(QStringLiteral("_framelist.json"))),
            (QStringList{QStringLiteral("BasicFrame"), QStringLiteral("Frame001"), QStringLiteral("Frame003")}));
  EXPECT_FALSE(QFile::exists(content(QStringLiteral("_playlist002.json"))));
  EXPECT_FALSE(QFile::exists(media(QStringLiteral("text2"))));
  EXPECT_TRUE(QFile::exists(media(QStringLiteral("text1/text1.htm"))));
  const TEventListObj events = Stored<TEventListObj>(QStringLiteral("_eventlist.json"));
  ASSERT_EQ(events.FEvents.size(), 4);
  EXPECT_EQ(events.FEvents[3].FParam2, QStringLiteral("Frame003"));

  EXPECT_EQ(AddField(QStringLiteral("text4")), QStringLiteral("Frame002"));
  EXPECT_EQ(Doc().Events().GetPlayListNameByFrameName(QStringLiteral("Frame002")),
            QStringLiteral("_playlist002.json"));

  // Index 0 is refused, so the count stays at the background frame plus three.
  Screen().RemoveFrame(0);  // the background frame stays
  EXPECT_EQ(frames().FrameCount(), 4);
}

// The pause frame has no folder of its own, and removing it must leave the media directory,
// basic_frame.html and the other field's files in place.
TEST_F(FrameListManagerTest, RemovingAnEmptyFrameKeepsTheMediaFolder) {
  AddField(QStringLiteral("text1"));
  TPlayListMedium empty;
  empty.FMimetype = QStringLiteral("kest/PauseObject");
  Screen().AddFrameWithField(QSize(100, 100), QPoint(TSurface::NoPosition, 0), QString(), TQVMediaType::qvmtUnknown,
                             empty);
  EXPECT_TRUE(Screen().FrameIsEmpty(2));
  EXPECT_FALSE(Screen().FrameIsEmpty(1));

  Screen().RemoveFrame(2);
  EXPECT_TRUE(QFileInfo(media()).isDir());
  EXPECT_TRUE(QFile::exists(media(QStringLiteral("basic_frame.html"))));
  EXPECT_TRUE(QFile::exists(media(QStringLiteral("text1/text1.htm"))));
}

// Moving frames out of the background's slot (0) or to index 7 is refused. After the two calls
// that succeed, the order is BasicFrame, Frame003, Frame002, Frame001, and each z_index equals its
// position.
TEST_F(FrameListManagerTest, MovingReordersAndRenumbers) {
  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("text2"));
  AddField(QStringLiteral("text3"));
  EXPECT_TRUE(frames().ChangeFrameEx(1));
  EXPECT_TRUE(frames().MoveFrame(3, 1));
  EXPECT_FALSE(frames().MoveFrame(0, 2));
  EXPECT_FALSE(frames().MoveFrame(2, 7));
  const TFrameListObj stored = Stored<TFrameListObj>(QStringLiteral("_framelist.json"));
  EXPECT_EQ(frameNames(stored), (QStringList{QStringLiteral("BasicFrame"), QStringLiteral("Frame003"),
                                             QStringLiteral("Frame002"), QStringLiteral("Frame001")}));
  for (qsizetype i = 0; i < stored.FFields.size(); ++i) EXPECT_EQ(stored.FFields[i].FZ_index, i);
}

// The copy of a frame at left 0.79 with width 0.25 would pass the right edge, and it is placed at
// 0.01,0.01 instead. It keeps the bgcolor and is given Frame002, _playlist002.json and the medium
// name Frame002~001. Its folder is a new text* folder whose page holds <p>folder</p> for the new
// folder name.
TEST_F(FrameListManagerTest, DuplicateCopiesFolderPlaylistAndEventUnderANewId) {
  AddField(QStringLiteral("text1"), TQVMediaType::qvmtTextField, QSize(480, 270), QPoint(960, 540));
  TFrameListFrame frame;
  frames().GetFrameInfoEx(1, frame);
  frame.FLeft = 0.79;
  frame.FTop = 0.1;
  frame.FBgcolor = QStringLiteral("0x112233");
  frames().SetFrameInfoEx(1, frame);

  const QString copy = Screen().DuplicateFrame(1);
  EXPECT_EQ(copy, QStringLiteral("Frame002"));
  TFrameListFrame duplicated;
  ASSERT_TRUE(frames().GetFrameInfoEx(2, duplicated));
  EXPECT_DOUBLE_EQ(duplicated.FLeft, 0.01);
  EXPECT_DOUBLE_EQ(duplicated.FTop, 0.01);
  EXPECT_EQ(duplicated.FBgcolor, QStringLiteral("0x112233"));

  const QString list = Doc().Events().GetPlayListNameByFrameName(copy);
  EXPECT_EQ(list, QStringLiteral("_playlist002.json"));
  const TPlayListObj stored = Stored<TPlayListObj>(list);
  ASSERT_EQ(stored.FMedia.size(), 1);
  EXPECT_EQ(stored.FMedia[0].FName, QStringLiteral("Frame002~001"));
  EXPECT_EQ(stored.FContent, TQVMediaType::qvmtTextField);
  const QString folder = stored.FMedia[0].FLocal.section(QLatin1Char('\\'), 0, 0);
  EXPECT_TRUE(folder.startsWith(QStringLiteral("text")));
  EXPECT_NE(folder, QStringLiteral("text1"));
  EXPECT_TRUE(QFile::exists(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"))));
  EXPECT_EQ(ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"))),
            "<p>" + folder.toLatin1() + "</p>");

  // From 0.5,0.5 the copy steps to 0.53,0.53 on both axes.
  frame.FLeft = frame.FTop = 0.5;
  frames().SetFrameInfoEx(1, frame);
  Screen().DuplicateFrame(1);
  frames().GetFrameInfoEx(3, duplicated);
  EXPECT_DOUBLE_EQ(duplicated.FLeft, 0.53);
  EXPECT_DOUBLE_EQ(duplicated.FTop, 0.53);
}

// A hand-made folder name without an id: the copy gets a folder of its own
// and removing the copy leaves the original's media alone.
TEST_F(FrameListManagerTest, DuplicateOfAFolderWithoutIdPointsAtItsOwnCopy) {
  // A folder name without an id still gets its own copy folder starting with meintext, and the
  // page inside keeps the name meintext.htm. Removing the copy deletes only that folder.
  AddField(QStringLiteral("meintext"));
  const QString copy = Screen().DuplicateFrame(1);
  ASSERT_EQ(copy, QStringLiteral("Frame002"));
  const QString local = Stored<TPlayListObj>(QStringLiteral("_playlist002.json")).FMedia[0].FLocal;
  const QString folder = local.section(QLatin1Char('\\'), 0, 0);
  EXPECT_TRUE(folder.startsWith(QStringLiteral("meintext")));
  EXPECT_NE(folder, QStringLiteral("meintext"));
  EXPECT_EQ(local, folder + QStringLiteral("\\meintext.htm"));
  EXPECT_TRUE(QFile::exists(media(folder + QStringLiteral("/meintext.htm"))));
  Screen().RemoveFrame(2);
  EXPECT_TRUE(QFile::exists(media(QStringLiteral("meintext/meintext.htm"))));
  EXPECT_FALSE(QFileInfo::exists(media(folder)));
}

TEST_F(FrameListManagerTest, AFailedCopyLeavesNoHalfDuplicate) {
  AddField(QStringLiteral("text1"));
  // The named pipe inside text1 makes the folder copy fail. The duplicate returns an empty name,
  // leaves no new folder, frame or playlist behind, and shows one message titled Duplizieren.
  ASSERT_EQ(mkfifo(QFile::encodeName(media(QStringLiteral("text1/pipe"))).constData(), 0600), 0);
  const QStringList before = QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_TRUE(Screen().DuplicateFrame(1).isEmpty());
  EXPECT_EQ(QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields.size(), 2);
  EXPECT_FALSE(QFileInfo::exists(content(QStringLiteral("_playlist002.json"))));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Duplizieren"));
}

TEST_F(FrameListManagerTest, ScreenFormatWithAWallWritesCellsAndPerCellFiles) {
  // 3840 x 2160 as a 2 x 2 wall gives cells named column then row: "21" is column 2, row 1, at x
  // 1920. The legacy list reports the 1920 x 1080 cell size. Each cell has its own playlist, whose
  // URI ends with &multi=<cell>, and its own event list pointing at that playlist.
  TDisplay wall = frames().ScreenDim();
  wall.Width = 3840;
  wall.Height = 2160;
  wall.MultiHor = 2;
  wall.MultiVer = 2;
  Doc().SetScreenDim(wall);
  const TFrameListObj stored = Stored<TFrameListObj>(QStringLiteral("_framelist.json"));
  ASSERT_EQ(stored.FMultiscreens.size(), 4);
  const QList<TMultiscreen> cells{{QStringLiteral("11"), 0, 0},
                                  {QStringLiteral("21"), 1920, 0},
                                  {QStringLiteral("12"), 0, 1080},
                                  {QStringLiteral("22"), 1920, 1080}};
  EXPECT_EQ(stored.FMultiscreens, cells);
  const TFrameListObjLegacy legacy = Stored<TFrameListObjLegacy>(QStringLiteral("framelist.json"));
  EXPECT_EQ(legacy.FWidth, 1920);
  EXPECT_EQ(legacy.FHeight, 1080);
  EXPECT_TRUE(
      Stored<TPlayListObj>(QStringLiteral("playlist_2_1.json")).FMedia[0].FUri.endsWith(QStringLiteral("&multi=21")));
  EXPECT_EQ(Stored<TEventListObj>(QStringLiteral("eventlist_2_1.json")).FEvents[1].FParam1,
            QStringLiteral("playlist_2_1.json"));

  // Shrinking to 2 x 1 leaves two cells and deletes the files of cell 2,2.
  wall.MultiHor = 2;
  wall.MultiVer = 1;
  Doc().SetScreenDim(wall);
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FMultiscreens.size(), 2);
  EXPECT_FALSE(QFile::exists(content(QStringLiteral("playlist_2_2.json"))));

  // A width of 0 is refused and 3840 stays. A 1 x 1 layout removes every per-cell file matching
  // *_?_?.json.
  wall.MultiHor = 1;
  wall.Width = 0;  // out of range: the width stays
  Doc().SetScreenDim(wall);
  EXPECT_TRUE(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FMultiscreens.isEmpty());
  EXPECT_EQ(frames().ScreenDim().Width, 3840);
  EXPECT_TRUE(QDir(content()).entryList({QStringLiteral("*_?_?.json")}).isEmpty());
}

// A new, duplicated or ticker-placed object never lands exactly on an
// older one of the same size: it steps on by a fortieth of the screen
// (48 x 27 pixels on 1920 x 1080), from the other side past an edge.
TEST_F(FrameListManagerTest, NewObjectsNeverCoverAnOlderOneExactly) {
  TFrameListMan& frames = Doc().Frames();
  const QSize size(480, 270);
  // On 1920 x 1080 the same size and place gives 96,54, then 144,81, then 192,108.
  frames.AddNewFrame(size, QPoint(96, 54));
  frames.AddNewFrame(size, QPoint(96, 54));
  EXPECT_EQ(frames.GetFrameRectPixEx(2), QRect(QPoint(144, 81), size));
  frames.AddNewFrame(size, QPoint(96, 54));
  EXPECT_EQ(frames.GetFrameRectPixEx(3), QRect(QPoint(192, 108), size));
  // At the bottom-right corner the next step starts again from the left and top.
  frames.AddNewFrame(size, QPoint(1440, 810));
  frames.AddNewFrame(size, QPoint(1440, 810));
  EXPECT_EQ(frames.GetFrameRectPixEx(5), QRect(QPoint(47, 26), size));

  // Two duplicates of the same source must not share a rectangle.
  AddField(QStringLiteral("dup1"));
  const int source = frames.FrameCount() - 1;
  ASSERT_FALSE(Screen().DuplicateFrame(source).isEmpty());
  ASSERT_FALSE(Screen().DuplicateFrame(source).isEmpty());
  const int last = frames.FrameCount() - 1;
  EXPECT_NE(frames.GetFrameRectPixEx(last), frames.GetFrameRectPixEx(last - 1));

  // Two tickers: the second runs just above the first.
  const QSize band(1920, 108);
  // The first band goes to the bottom at y 972 (1080 - 108). The second keeps its size but is not
  // placed on the same rectangle.
  frames.AddNewFrame(band, QPoint(0, 0));
  frames.AddNewFrame(band, QPoint(0, 500));
  const int second = frames.FrameCount() - 1;
  PlaceAtBottomLeft(Screen(), second - 1);
  PlaceAtBottomLeft(Screen(), second);
  EXPECT_EQ(frames.GetFrameRectPixEx(second - 1), QRect(QPoint(0, 972), band));
  EXPECT_NE(frames.GetFrameRectPixEx(second), QRect(QPoint(0, 972), band));
  EXPECT_EQ(frames.GetFrameRectPixEx(second).size(), band);
}

// Seventeen colours 0x000000 to 0x000010 are added, then 0x00000A again. The list keeps 16, newest
// first: 0x000000 is dropped and the repeated colour does not move to the front. The lines are
// named ColorA to ColorP, and each value lists the three bytes in reverse order, so 0x000010 gives
// 100000.
TEST_F(FrameListManagerTest, UsedColoursNewestFirstAtMostSixteen) {
  for (int i = 0; i < 17; ++i)
    frames().NewUsedColor(QStringLiteral("0x0000") + QString::number(i, 16).rightJustified(2, u'0').toUpper());
  frames().NewUsedColor(QStringLiteral("0x00000A"));
  const QStringList lines = frames().GetUsedColor();
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines[0], QStringLiteral("ColorA=100000"));
  EXPECT_EQ(lines[15], QStringLiteral("ColorP=010000"));
  frames().SaveToFile(false);
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FUsedColors.first(), QStringLiteral("0x000010"));
}

// On a 1366 wide screen, left 0.5 is 683 exactly, and width 0.25 is 341.5, which rounds to the
// even 342, so the right edge is 1025.
TEST_F(FrameListManagerTest, PixelRectRoundsHalvesToEven) {
  TDisplay screen = frames().ScreenDim();
  screen.Width = 1366;
  screen.Height = 768;
  Doc().SetScreenDim(screen);
  AddField(QStringLiteral("text1"));
  TFrameListFrame frame;
  frames().GetFrameInfoEx(1, frame);
  frame.FLeft = 0.5;
  frame.FWidth = 0.25;
  frames().SetFrameInfoEx(1, frame);
  const QRect rect = frames().GetFrameRectPixEx(1);
  EXPECT_EQ(rect.left(), 683);
  EXPECT_EQ(rect.left() + rect.width(), 683 + 342);
}

// Name uniqueness is case sensitive, and the event lookup follows the new name to
// _playlist001.json.
TEST_F(FrameListManagerTest, RenameAndColourAreSaved) {
  AddField(QStringLiteral("text1"));
  Screen().RenameFrame(1, QStringLiteral("Angebot"));
  frames().SetFrameColorEx(1, QStringLiteral("0xFF0000"));
  EXPECT_FALSE(frames().FrameNameIsUniqueEx(QStringLiteral("Angebot")));
  EXPECT_TRUE(frames().FrameNameIsUniqueEx(QStringLiteral("angebot")));
  const TFrameListObj stored = Stored<TFrameListObj>(QStringLiteral("_framelist.json"));
  EXPECT_EQ(stored.FFields[1].FName, QStringLiteral("Angebot"));
  EXPECT_EQ(stored.FFields[1].FBgcolor, QStringLiteral("0xFF0000"));
  EXPECT_EQ(Doc().Events().GetPlayListNameByFrameName(QStringLiteral("Angebot")),
            QStringLiteral("_playlist001.json"));
}

// Unreadable JSON is kept as _framelist.json.broken and reported as "Listendatei unlesbar", and
// the project opens with only the background frame. A second file, with width 0, multiHor 0 and no
// BasicFrame, loads with width 1920, multiHor 1 and BasicFrame restored ahead of Frame001.
TEST_F(FrameListManagerTest, BrokenOrDamagedFrameListsAreKeptAndRepaired) {
  AddField(QStringLiteral("text1"));
  TestProject().Close();
  const QByteArray broken = "{\"fields\":[{\"name\":\"Frame001\"";
  WriteBytes(content(QStringLiteral("_framelist.json")), broken);
  TestProject().Load(content(), true);
  EXPECT_EQ(ReadBytes(content(QStringLiteral("_framelist.json.broken"))), broken);
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Listendatei unlesbar"));
  EXPECT_EQ(frames().FrameCount(), 1);

  TestProject().Close();
  WriteBytes(content(QStringLiteral("_framelist.json")),
             R"({"width":0,"multiHor":0,"fields":[{"name":"Frame001","left":0.5}]})");
  TestProject().Load(content(), true);
  EXPECT_EQ(frames().ScreenDim().Width, 1920);
  EXPECT_EQ(frames().ScreenDim().MultiHor, 1);
  EXPECT_EQ(frameNames(Stored<TFrameListObj>(QStringLiteral("_framelist.json"))),
            (QStringList{QStringLiteral("BasicFrame"), QStringLiteral("Frame001")}));
}

// Cell counts and fractions from a file are bounded: a wall of 1e9 monitors
// does not write a file per cell, and a frame at 1e308 keeps a pixel place.
TEST_F(FrameListManagerTest, WallCellsAndFractionsFromAFileAreBounded) {
  TestProject().Close();
  WriteBytes(
      content(QStringLiteral("_framelist.json")),
      R"({"width":8,"height":1080,"multiHor":1000000000,"multiVer":3,)"
      R"("fields":[{"name":"BasicFrame"},{"name":"Frame001","left":1e308,"top":-1e308,"width":0.5,"height":0.5}]})");
  // With width 8 the horizontal cell count reads back as 8, and the vertical count of 3 stays.
  // Fractions of ±1e308 are limited to 16 screen widths and heights: x 16 * 8 and y -16 * 1080.
  TestProject().Load(content(), true);
  EXPECT_EQ(frames().ScreenDim().MultiHor, 8);
  EXPECT_EQ(frames().ScreenDim().MultiVer, 3);
  const QRect r = frames().GetFrameRectPixEx(1);
  EXPECT_EQ(r.topLeft(), QPoint(16 * 8, -16 * 1080));

  // With width 1920 the same count is held at 16, giving 16 * 3 cells, and the legacy cell width
  // stays at least 1.
  TDisplay wall = frames().ScreenDim();
  wall.Width = 1920;
  wall.MultiHor = 1000000000;
  Doc().SetScreenDim(wall);
  EXPECT_EQ(frames().ScreenDim().MultiHor, 16);
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FMultiscreens.size(), 16 * 3);
  EXPECT_GE(Stored<TFrameListObjLegacy>(QStringLiteral("framelist.json")).FWidth, 1);
}

}  // namespace
