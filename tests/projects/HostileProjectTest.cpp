// A project received from someone else: its lists and records name files
// outside their folders, links stand where the program writes, and
// containers name themselves. Nothing outside the project may be read,
// written, copied in or deleted.

#include "fields/common/MediaObjects.h"
#include "model/ObjectIds.h"
#include "fields/compo/CompoFieldHtml.h"
#include "fields/slideshow/SlideshowLogic.h"
#include "fields/text/TextfieldLogic.h"
#include "fields/vidcoll/VideoCollectionLogic.h"
#include "model/ContainerLinks.h"
#include "model/FileListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/OpenProject.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

namespace {

class HostileProjectTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    QDir().mkpath(outside());
    WriteBytes(outside(QStringLiteral("victim.txt")), "victim");
    WriteBytes(outside(QStringLiteral("secret.txt")), "secret");
  }
  // Beside the project: "../../../outside" from a field folder.
  QString outside(const QString& file = QString()) const {
    return dir.filePath(QStringLiteral("outside/")) + file;
  }
  // Replaces `from` by `to` in a stored file, as a hand-edited project has it.
  static void Tamper(const QString& file, const QByteArray& from, const QByteArray& to) {
    const QByteArray bytes = ReadBytes(file);
    ASSERT_TRUE(bytes.contains(from)) << bytes.toStdString();
    WriteBytes(file, QByteArray(bytes).replace(from, to));
  }
  // True when any file of the media folder holds `bytes`.
  bool MediaHolds(const QByteArray& bytes) const {
    for (QDirIterator it(media(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      if (ReadBytes(it.next()) == bytes) return true;
    return false;
  }
  QString MadeSlideshow() {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(outside(QStringLiteral("a.png")));
    TSlideshowLogic logic(Screen());
    logic.StartNew();
    logic.LoadField(false);
    logic.AddSlides({outside(QStringLiteral("a.png"))});
    EXPECT_TRUE(logic.Save(true));
    return QStringLiteral("slide") + logic.FileId;
  }
  // Opens the field of frame 1 with its dialog's logic and presses OK.
  template <class Logic>
  static bool EditAndSave(Logic& logic) {
    return logic.StartEdit(1) && logic.LoadField(false) && logic.Save(true);
  }
};

TEST_F(HostileProjectTest, ASlideshowNeverWritesItsScriptOutsideOrThroughALink) {
  const QString folder = MadeSlideshow();
  const QString page = media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"));
  Tamper(page, "\"jsFile\":\"" + folder.toLatin1() + ".js\"", "\"jsFile\":\"..\\/..\\/..\\/outside\\/victim.txt\"");
  TSlideshowLogic edited(Screen());
  EXPECT_TRUE(EditAndSave(edited));
  EXPECT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtSlideShow, QSize(320, 180), Screen()));
  EXPECT_EQ(ReadBytes(outside(QStringLiteral("victim.txt"))), "victim");
  EXPECT_EQ(testPrompts().messages().value(0).title, QStringLiteral("Ungültiger Pfad"));
  EXPECT_EQ(edited.Record.FJsFile, folder + QStringLiteral(".js"));

  // The script's own name is a link to a file elsewhere: it is refused, not
  // written through.
  const QString script = media(folder + QLatin1Char('/') + folder + QStringLiteral(".js"));
  ASSERT_TRUE(QFile::remove(script));
  ASSERT_TRUE(QFile::link(outside(QStringLiteral("victim.txt")), script));
  TSlideshowLogic linked(Screen());
  EditAndSave(linked);
  TQVMedia::SetSize(1, TQVMediaType::qvmtSlideShow, QSize(300, 180), Screen());
  EXPECT_EQ(ReadBytes(outside(QStringLiteral("victim.txt"))), "victim");
}

TEST_F(HostileProjectTest, AVideoCollectionCopiesNoFileFromOutsideItsFolder) {
  WriteBytes(outside(QStringLiteral("a.mp4")), "video");
  TVideoCollectionLogic made(Screen(), TVCollectionKind::vcNormal);
  made.StartNew();
  made.LoadField(false);
  made.AddVideos({outside(QStringLiteral("a.mp4"))});
  ASSERT_TRUE(made.Save(true));
  const QString prop = media(made.Folder() + made.Folder().chopped(1) + QStringLiteral(".prop"));
  Tamper(prop, "\"videoFile\":\"a.mp4\"", "\"videoFile\":\"..\\/..\\/..\\/outside\\/secret.txt\"");
  TVideoCollectionLogic edited(Screen(), TVCollectionKind::vcNormal);
  EditAndSave(edited);
  TQVMedia::SetSize(1, TQVMediaType::qvmtVidColl, QSize(320, 180), Screen());
  EXPECT_FALSE(MediaHolds("secret"));
  EXPECT_EQ(testPrompts().messages().value(0).title, QStringLiteral("Ungültiger Pfad"));
}

// A combination field whose object names the folder of another frame.
TEST_F(HostileProjectTest, RemovingAContainerRemovesOnlyFoldersItOwns) {
  AddField(QStringLiteral("text1"));
  AddField(QStringLiteral("cmp5"), TQVMediaType::qvmtCompofield);
  TCompoFieldElement foreign;
  foreign.FName = QStringLiteral("CF001");
  foreign.FMediumType = TQVMediaType::qvmtTextField;
  foreign.FLocal = QStringLiteral("text1\\text1.htm");
  TCompoFieldObj record;
  record.FFileId = QStringLiteral("5");
  record.FElements = {foreign};
  ASSERT_TRUE(TCompoField(record, QString()).SaveToFile(media(QStringLiteral("cmp5/cmp5.htm")), nullptr));
  Doc().PlayLists().RemovePlayList(Doc().PlayLists().CurrentListName());
  EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("cmp5"))));
  EXPECT_TRUE(QFileInfo::exists(media(QStringLiteral("text1/text1.htm"))));
}

// Two combination fields whose objects name one folder: removing either
// leaves the folder to the other.
TEST_F(HostileProjectTest, AFolderSharedWithAnotherContainerStays) {
  QDir().mkpath(media(QStringLiteral("text555")));
  WriteBytes(media(QStringLiteral("text555/text555.htm")), "<p>");
  TCompoFieldElement shared;
  shared.FName = QStringLiteral("CF001");
  shared.FMediumType = TQVMediaType::qvmtTextField;
  shared.FLocal = QStringLiteral("text555\\text555.htm");
  TCompoFieldObj record;
  record.FElements = {shared};
  for (const char* folder : {"cmp5", "cmp6"}) {
    AddField(QString::fromLatin1(folder), TQVMediaType::qvmtCompofield);
    record.FFileId = QString::fromLatin1(folder).mid(3);
    ASSERT_TRUE(TCompoField(record, QString()).SaveToFile(media(QStringLiteral("%1/%1.htm").arg(QString::fromLatin1(folder))), nullptr));
  }
  Doc().PlayLists().RemovePlayList(Doc().PlayLists().CurrentListName());
  EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("cmp6"))));
  EXPECT_TRUE(QFileInfo::exists(media(QStringLiteral("text555/text555.htm"))));
}

// One object named many times, and the field itself among them: every walk
// visits each record once.
TEST_F(HostileProjectTest, AContainerNamingItselfManyTimesIsWalkedOnce) {
  AddField(QStringLiteral("cmp5"), TQVMediaType::qvmtCompofield);
  TCompoFieldElement self;
  self.FMediumType = TQVMediaType::qvmtCompofield;
  self.FLocal = QStringLiteral("cmp5\\cmp5.htm");
  self.FMupd = 1;
  TCompoFieldObj record;
  record.FFileId = QStringLiteral("5");
  for (int i = 0; i < 4; ++i) record.FElements.append(self);
  ASSERT_TRUE(TCompoField(record, QString()).SaveToFile(media(QStringLiteral("cmp5/cmp5.htm")), nullptr));
  TContainerField* container = ContainerField(TQVMediaType::qvmtCompofield);
  ASSERT_NE(container, nullptr);
  QList<TIdChange> copies;
  container->DuplicateAllFrames(Doc().Folders(), self.Medium(), copies);
  EXPECT_LE(QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2 + 4);
  EXPECT_LE(container->MailFiles(Doc().MediaDir(), self.Medium(), true).size(), 4 * 3);
}

// A playlist of the content folder that is a link is neither read nor
// written through: its target outside stays as it was.
TEST_F(HostileProjectTest, APlaylistThatIsALinkIsNotReadThrough) {
  TTextfieldLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  ASSERT_TRUE(field.Save(true));
  const QByteArray list = ReadBytes(content(QStringLiteral("_playlist001.json")));
  WriteBytes(outside(QStringLiteral("list.json")), list);
  ASSERT_TRUE(QFile::link(outside(QStringLiteral("list.json")), content(QStringLiteral("_playlist002.json"))));
  TestProject().Load(content(), true);
  EXPECT_EQ(Doc().PlayLists().GetPlayListCount(), 2) << "the background's list and the field's";
  EXPECT_EQ(ReadBytes(outside(QStringLiteral("list.json"))), list);
  EXPECT_TRUE(QFileInfo(content(QStringLiteral("_playlist002.json"))).isSymLink());
}

TEST_F(HostileProjectTest, PictureOptimisationSkipsFileListNamesOutsideTheProject) {
  QImage photo(3000, 100, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  ASSERT_TRUE(photo.save(outside(QStringLiteral("photo.jpg"))));
  Doc().Files().SetNew(QStringLiteral("../../outside/photo.jpg"), false);
  QList<QPair<QString, QSize>> pictures;
  Doc().Files().GetPics(pictures, false);
  EXPECT_TRUE(pictures.isEmpty());
}

// Saving a text field again while the disk is full keeps the font the page
// names: the font is replaced in one step, never removed first.
TEST_F(HostileProjectTest, AFontSurvivesAFailedSave) {
  TTextfieldLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  field.EditText = QStringLiteral("Hallo");
  field.ChangeTextfieldType();
  ASSERT_TRUE(field.Save(true));
  const QString font = media(field.Folder() + field.Record.FFontFile);
  const QByteArray bytes = ReadBytes(font);
  ASSERT_GT(bytes.size(), 64 * 1024);
  {
    FileSizeLimit limit(64 * 1024);
    TTextfieldLogic again(Screen());
    EditAndSave(again);
  }
  EXPECT_EQ(ReadBytes(font), bytes);
}

}  // namespace
