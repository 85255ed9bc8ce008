/*
 * Tests TPlayListMan on a project set up by ProjectFixture. It covers the lists a new project
 * starts with and the percent-encoded addresses stored on disk, which the FindFirst/FindNext walk
 * returns decoded. It also covers the numbering of new lists and media names, which lists count as
 * empty, and the files a text field contributes to mail. Stored reads a list file by name, so the
 * checks see what was saved, not only what the manager holds in memory.
 */
#include "model/PlayListManager.h"

#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

using PlayListManagerTest = ProjectFixture;

// This is shorthand for the playlist manager of the fixture's document.
TPlayListMan& playLists() { return Doc().PlayLists(); }

TEST_F(PlayListManagerTest, NewProjectHasTheBackgroundListAndTheOlderCopyWithItsQuery) {
  const TPlayListObj background = Stored<TPlayListObj>(QStringLiteral("_playlist.json"));
  ASSERT_EQ(background.FMedia.size(), 1);
  EXPECT_EQ(background.FMedia[0].FName, QStringLiteral("Hintergrund"));
  EXPECT_EQ(background.FMedia[0].FUri, QStringLiteral("basic_frame.html"));
  EXPECT_EQ(background.FMedia[0].FMimetype, QStringLiteral("text/html"));
  EXPECT_EQ(background.FContent, TQVMediaType::qvmtSingleDoc);
  // The copy in playlist.json carries the query "?sync=0&sync0=0" on the background page.
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("playlist.json")).FMedia[0].FUri,
            QStringLiteral("basic_frame.html?sync=0&sync0=0"));
  // Saving again does not add the query twice.
  playLists().SaveAllToFile();
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("playlist.json")).FMedia[0].FLocal,
            QStringLiteral("basic_frame.html?sync=0&sync0=0"));
  // A new project also writes the page into the P folder, its script into the content folder and a
  // copy into the media folder.
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("P/basic_frame.html"))));
  EXPECT_TRUE(QFile::exists(content(QStringLiteral("basic_frame.min.js"))));
  EXPECT_TRUE(QFile::exists(media(QStringLiteral("basic_frame.html"))));
}

TEST_F(PlayListManagerTest, AddressesAreStoredEncodedAndWalkedDecoded) {
  playLists().AddNewPlayList(TQVMediaType::qvmtSingleDoc);
  TPlayListMedium picture;
  picture.FName = QStringLiteral("Frame001~001");
  picture.FLocal = QStringLiteral("Fotos_17\\Bild 1.jpg");
  picture.FUri = picture.FLocal;
  picture.FMimetype = QStringLiteral("image/jpeg");
  // Stored addresses use "/" instead of "\". Characters such as space, ü, ß and "#" are
  // percent-encoded one byte each (%20, %FC, %DF, %23), not as UTF-8.
  playLists().AddNewMediumEx(picture);
  TPlayListMedium hash = picture;
  hash.FUri = QStringLiteral("Fotos_17\\Grüße #1.jpg");
  playLists().AddNewMediumEx(hash);

  const TPlayListObj stored = Stored<TPlayListObj>(playLists().CurrentListName());
  EXPECT_EQ(stored.FMedia[0].FUri, QStringLiteral("Fotos_17/Bild%201.jpg"));
  EXPECT_EQ(stored.FMedia[1].FUri, QStringLiteral("Fotos_17/Gr%FC%DFe%20%231.jpg"));
  TPlayListMedium walked;
  // A return of 0 means a medium was found and copied into walked with its address decoded. After
  // the last medium the walk returns -1.
  ASSERT_EQ(playLists().FindFirstmediumEx(walked, 0), 0);
  EXPECT_EQ(walked.FUri, QStringLiteral("Fotos_17/Bild 1.jpg"));
  ASSERT_EQ(playLists().FindNextmediumEx(walked, 0), 0);
  EXPECT_EQ(walked.FUri, QStringLiteral("Fotos_17/Grüße #1.jpg"));
  EXPECT_EQ(playLists().FindNextmediumEx(walked, 0), -1);
  // The file list knows the medium under its decoded path, with the status new.
  EXPECT_EQ(Doc().Files().GetStatus(QStringLiteral("Fotos_17/Bild 1.jpg"), false), TQVMediaStatus::qvmsNew);
}

TEST_F(PlayListManagerTest, UserListsTakeTheFirstFreeNumber) {
  WriteBytes(content(QStringLiteral("_playlist001.json")), "{}");
  WriteBytes(content(QStringLiteral("_playlist003.json")), "{}");
  playLists().AddNewPlayList(TQVMediaType::qvmtVideo);
  // Numbers 001 and 003 are taken, so the new list gets the gap 002.
  EXPECT_EQ(playLists().CurrentListName(), QStringLiteral("_playlist002.json"));
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("_playlist002.json")).FContent, TQVMediaType::qvmtVideo);
  // Lookup ignores the folder and letter case and returns the list's index. An unknown name
  // returns -1.
  EXPECT_EQ(playLists().SetCurrentListByName(QStringLiteral("C:\\x\\_PLAYLIST002.JSON")), playLists().CurrentList());
  EXPECT_EQ(playLists().SetCurrentListByName(QStringLiteral("_playlist099.json")), -1);
}

TEST_F(PlayListManagerTest, MediaNamesFillGapsAndPauseListsCountAsEmpty) {
  playLists().AddNewPlayList(TQVMediaType::qvmtUnknown);
  for (const char* name : {"Frame001~001", "Frame001~003"}) {
    TPlayListMedium m;
    m.FName = QString::fromLatin1(name);
    playLists().AddNewMediumEx(m);
  }
  // Names count up per frame, and the free number 002 is used before 004.
  EXPECT_EQ(playLists().GenerateMediaName(QStringLiteral("Frame001")), QStringLiteral("Frame001~002"));
  // A list created with qvmtUnknown counts as empty even though it holds media. A name with no
  // list behind it is reported as not empty.
  EXPECT_TRUE(playLists().PlayListIsEmpty(playLists().CurrentListName()));
  EXPECT_FALSE(playLists().PlayListIsEmpty(QStringLiteral("_playlist.json")));
  EXPECT_FALSE(playLists().PlayListIsEmpty(QStringLiteral("nothing.json")));
  playLists().ClearPlayListEx();
  EXPECT_TRUE(Stored<TPlayListObj>(playLists().CurrentListName()).FMedia.isEmpty());
}

TEST_F(PlayListManagerTest, MailFilesFollowTheFieldType) {
  AddField(QStringLiteral("text1"));
  TPlayListMedium m;
  m.FName = QStringLiteral("x");
  m.FLocal = QStringLiteral("text1\\text1.htm");
  m.FAppended = QStringLiteral("text1\\text1.php");
  m.FContext = QStringLiteral("text1\\text1.txt");
  m.FMupd = 1;
  playLists().SaveMediumEx(m, 1);
  QStringList files;
  // Without the extended flag only the FContext file is listed. With it, FAppended, FContext and
  // FLocal are listed in that order. A result of 0 comes back here.
  EXPECT_EQ(playLists().GetMailFiles(files, false), 0);
  EXPECT_EQ(files, QStringList{QStringLiteral("text1\\text1.txt")});
  files.clear();
  playLists().GetMailFiles(files, true);
  EXPECT_EQ(files, (QStringList{QStringLiteral("text1\\text1.php"), QStringLiteral("text1\\text1.txt"),
                                QStringLiteral("text1\\text1.htm")}));
}

}  // namespace
