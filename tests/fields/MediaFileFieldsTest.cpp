/*
 * Covers the file-based single media, video and sound fields, each saved through its logic class
 * inside a project fixture. A test starts a new field, loads it, points CurrentFile at a file
 * outside the project, applies the choice and saves. It then checks the copy in the field folder,
 * the prop file, the first medium of _playlist001.json, the frame rect, the file-list status or
 * the thumbnail. Further cases cover replacing the copy on edit, cancelled and failed copies, the
 * volume of a muted video and the sound field's empty area.
 */
#include "fields/common/MediaObjects.h"
#include "fields/single/SinglefieldLogic.h"
#include "fields/sound/AudioLogic.h"
#include "fields/video/VideoLogic.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

class MediaFileFieldsTest : public ProjectFixture {
 protected:
  // Writes a solid dark green image of the given size into the temporary directory outside the
  // project and returns its path; the suffix of the name picks the format.
  QString picture(const QString& name, const QSize& size) {
    const QString path = outside.filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path);
    return path;
  }
  // Sets the file, lets ApplyChoices take it over, then returns the result of Save(true).
  template <class Logic>
  bool save(Logic& field, const QString& file) {
    field.CurrentFile = file;
    field.ApplyChoices();
    return field.Save(true);
  }
  // Medium 0 of the stored playlist; QList::value returns a default medium when the list is empty.
  TPlayListMedium firstMedium() const { return Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0); }
  QTemporaryDir outside;
};

TEST_F(MediaFileFieldsTest, DroppedPictureBecomesASingleMediaFieldOfItsSize) {
  TSinglefieldLogic field(Screen());
  field.DroppedFile = picture(QStringLiteral("Grüße 1.png"), QSize(320, 240));
  field.StartNew();
  field.LoadField(false);
  EXPECT_EQ(field.Size, QSize(320, 240));
  ASSERT_TRUE(field.Save(true));
  const QString id = field.FileId;
  const QString folder = QStringLiteral("sgl%1/").arg(id);
  EXPECT_EQ(ReadBytes(media(folder + QStringLiteral("Grüße 1.png"))), ReadBytes(field.DroppedFile));
  EXPECT_EQ(QString::fromLatin1(ReadBytes(media(folder + QStringLiteral("sgl%1.prop").arg(id)))),
            QStringLiteral("<!--{\"mailUpdate\":0,\"propFile\":\"sgl%1.prop\",\"singleFile\":\"Gr\\u00FC\\u00DFe 1.png\","
                           "\"fileId\":\"%1\",\"height\":240,\"width\":320,\"bgType\":\"tbColor\",\"bgColor\":255,"
                           "\"bgOldColor\":255,\"bgImage\":\"\"}-->\r\n")
                .arg(id));
  const TPlayListMedium m = firstMedium();
  EXPECT_EQ(m.FLocal, QStringLiteral("sgl%1\\Grüße 1.png").arg(id));
  EXPECT_EQ(m.FAppended, QStringLiteral("sgl%1\\sgl%1.prop").arg(id));
  EXPECT_EQ(m.FMimetype, QStringLiteral("image/png"));
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FContent, TQVMediaType::qvmtSingleDoc);
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1).size(), QSize(320, 240));
  TFileListMan& files = Doc().Files();
  EXPECT_EQ(files.GetStatus(folder + QStringLiteral("Grüße 1.png"), false), TQVMediaStatus::qvmsNew);
  EXPECT_EQ(files.GetStatus(folder + QStringLiteral("sgl%1.prop").arg(id), false), TQVMediaStatus::qvmsNew);
  int w = 0, h = 0;
  EXPECT_TRUE(TQVMedia::GetSize(TQVMediaType::qvmtSingleDoc, media(folder + QStringLiteral("sgl%1.png").arg(id)), w, h));
  EXPECT_EQ(QSize(w, h), QSize(320, 240));
  // For a missing file GetSize returns false but still sets w and h, here to 640x360.
  EXPECT_FALSE(TQVMedia::GetSize(TQVMediaType::qvmtSingleDoc, media(QStringLiteral("fehlt.png")), w, h));
  EXPECT_EQ(QSize(w, h), QSize(640, 360));
}

// A photo's black is part of the picture: the canvas shows a single media
// frame opaque, the black bottom-left corner and the black stripe of a
// picture narrower than its frame included, drawn first and from the cache.
TEST_F(MediaFileFieldsTest, ASingleMediaPictureIsOpaqueOnTheCanvas) {
  // The bottom 20 of 100 rows are black, and the 200x100 photo sits in a 400x400 frame. The
  // sampled points (0,99) and (50,98) land on dark parts, and each must have alpha 255 on both
  // passes.
  QImage photo(200, 100, QImage::Format_RGB32);
  photo.fill(Qt::darkGreen);
  for (int y = 80; y < 100; ++y)
    for (int x = 0; x < 200; ++x) photo.setPixelColor(x, y, Qt::black);
  const QString path = outside.filePath(QStringLiteral("dunkel.png"));
  ASSERT_TRUE(photo.save(path));
  TSinglefieldLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  field.Size = QSize(400, 400);
  ASSERT_TRUE(save(field, path));
  for (const char* drawing : {"drawn", "cached"}) {
    QImage thumb(100, 100, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::transparent);
    ASSERT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen())) << drawing;
    for (const QPoint at : {QPoint(0, 99), QPoint(50, 50), QPoint(99, 0), QPoint(50, 98)})
      EXPECT_EQ(thumb.pixelColor(at).alpha(), 255) << drawing << " at " << at.x() << "," << at.y();
  }
}

// Editing with a new file deletes the old copy from the field folder. The playlist then points to
// the new name, and the file list reports the old path as nonexistent.
TEST_F(MediaFileFieldsTest, AnotherFileReplacesTheOldCopy) {
  TSinglefieldLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  ASSERT_TRUE(save(field, picture(QStringLiteral("a.png"), QSize(20, 20))));
  TSinglefieldLogic edited(Screen());
  ASSERT_TRUE(edited.StartEdit(1));
  ASSERT_TRUE(edited.LoadField(false));
  EXPECT_EQ(edited.CurrentFile, media(field.Folder() + QStringLiteral("a.png")));
  ASSERT_TRUE(save(edited, picture(QStringLiteral("b.jpg"), QSize(30, 20))));
  EXPECT_FALSE(QFile::exists(media(field.Folder() + QStringLiteral("a.png"))));
  EXPECT_TRUE(QFile::exists(media(field.Folder() + QStringLiteral("b.jpg"))));
  EXPECT_EQ(firstMedium().FLocal, QStringLiteral("sgl%1\\b.jpg").arg(field.FileId));
  EXPECT_EQ(Doc().Files().GetStatus(field.Folder() + QStringLiteral("a.png"), false), TQVMediaStatus::qvmsNonexistent);
  // Saved again without a new choice, the copy stays where it is.
  TSinglefieldLogic again(Screen());
  ASSERT_TRUE(again.StartEdit(1));
  again.LoadField(false);
  ASSERT_TRUE(again.Save(true));
  EXPECT_TRUE(QFile::exists(media(field.Folder() + QStringLiteral("b.jpg"))));
}

// The 12 MiB file is reported in 4 MiB steps. The callback returns true after its first report and
// false after its second, so copying stops at 8 MiB and the save fails.
TEST_F(MediaFileFieldsTest, FailedOrCancelledCopiesLeaveNothingBehind) {
  const QString big = outside.filePath(QStringLiteral("gross.mp4"));
  WriteBytes(big, QByteArray(12 * 1024 * 1024, 'v'));
  TVideoLogic cancelled(Screen());
  cancelled.StartNew();
  cancelled.LoadField(false);
  QList<qint64> reports;
  cancelled.CopyProgress = [&reports](qint64 done, qint64 total) {
    reports.append(done);
    EXPECT_EQ(total, 12 * 1024 * 1024);
    return reports.size() < 2;
  };
  EXPECT_FALSE(save(cancelled, big));
  EXPECT_EQ(reports, (QList<qint64>{4 * 1024 * 1024, 8 * 1024 * 1024}));
  {
    // FileSizeLimit caps writes at 1 MiB while in scope, so this copy fails when writing; the
    // block ends the limit before the later checks.
    FileSizeLimit limit(1024 * 1024);
    TVideoLogic full(Screen());
    full.StartNew();
    full.LoadField(false);
    EXPECT_FALSE(save(full, big));
  }
  // Each failure adds exactly one message, and neither leaves a vid folder or a frame beyond the
  // single frame counted.
  ASSERT_EQ(testPrompts().messages().size(), 2);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Fehler beim Kopieren"));
  EXPECT_TRUE(testPrompts().messages()[0].text.endsWith(QStringLiteral("Das Kopieren wurde abgebrochen.")));
  EXPECT_TRUE(testPrompts().messages()[1].text.contains(QStringLiteral("konnte nicht geschrieben werden")));
  EXPECT_TRUE(QDir(media()).entryList({QStringLiteral("vid*")}, QDir::Dirs).isEmpty());
  EXPECT_EQ(Doc().Frames().FrameCount(), 1);
}

TEST_F(MediaFileFieldsTest, MutedVideoKeepsVolumeZeroInRecordAndMedium) {
  TVideoLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  // The default volume is 60. With Mute set, both the prop file and the medium store volume 0, not
  // the 80 just set, together with mute 1.
  EXPECT_EQ(field.Volume, 60);
  field.Volume = 80;
  field.Mute = true;
  const QString clip = outside.filePath(QStringLiteral("clip.mp4"));
  WriteBytes(clip, "ftyp");
  ASSERT_TRUE(save(field, clip));
  EXPECT_TRUE(ReadBytes(media(field.Folder() + QStringLiteral("vid%1.prop").arg(field.FileId))).contains("\"volume\":0,\"mute\":1,"));
  EXPECT_EQ(firstMedium().FVolume, 0);
  EXPECT_EQ(firstMedium().FMute, 1);
  EXPECT_EQ(firstMedium().FMimetype, QStringLiteral("video/mp4"));
}

TEST_F(MediaFileFieldsTest, BackgroundSoundHasNoAreaAtTheTopLeftCorner) {
  TAudioLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  const QString sound = outside.filePath(QStringLiteral("musik.mp3"));
  WriteBytes(sound, "ID3");
  ASSERT_TRUE(save(field, sound));
  // A sound field gets a zero rect at the origin and its size is reported as 0x0. GetFieldThumb
  // returns false for it, yet SetSize still succeeds.
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1), QRect(0, 0, 0, 0));
  EXPECT_EQ(firstMedium().FVolume, 60);
  EXPECT_EQ(firstMedium().FMute, 0);
  EXPECT_EQ(firstMedium().FMimetype, QStringLiteral("audio/mpeg"));
  int w = -1, h = -1;
  EXPECT_TRUE(TQVMedia::GetSize(TQVMediaType::qvmtSound, sound, w, h));
  EXPECT_EQ(QSize(w, h), QSize(0, 0));
  QImage thumb(10, 10, QImage::Format_ARGB32_Premultiplied);
  EXPECT_FALSE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
  EXPECT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtSound, QSize(50, 50), Screen()));
}

}  // namespace
