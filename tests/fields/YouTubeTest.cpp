/*
 * Tests the YouTube field in three layers: the player page that TYoutubeField builds from a
 * record, the ParseYouTubeLink parser that turns several address forms into one embed link and
 * asks about doubtful ones, and the full create-and-edit flow of TYouTubeLogic inside a project
 * fixture. The fixture puts a 320 x 180 picture under vi/<id>/ on a loopback file server and
 * points the thumbnail prefix at it, so FetchPreview gets a picture without the public host.
 * TearDown restores the public prefix before the project is torn down, so later tests see the
 * default picture address.
 */
#include "fields/youtube/YouTubeLogic.h"

#include "fields/common/MediaObjects.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

const QString id = QStringLiteral("dQw4w9WgXcQ");
const QString embed = QStringLiteral("https://www.youtube.com/embed/dQw4w9WgXcQ");

// Builds the page and returns only Lines()[0], so the checks below expect all of their fragments
// to come out on that first line.
QString pageLine(const TYoutubeFieldObj& record) {
  TYoutubeField page(record);
  page.Build();
  return page.Lines()[0];
}

// Saves a record with only a file id, video id and link set, and compares the file byte for byte
// with the stored reference page, so any change to the page template shows up here.
TEST(YouTubePage, DefaultRecordGivesTheExpectedBytes) {
  TYoutubeFieldObj record;
  record.FFileId = QStringLiteral("123");
  record.FVideoId = id;
  record.FLink = embed;
  QTemporaryDir dir;
  TYoutubeField page(record);
  ASSERT_TRUE(page.SaveToFile(dir.filePath(QStringLiteral("y.htm"))));
  EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("y.htm"))), ReadBytes(TestData(QStringLiteral("fields/youtube-default.htm"))));
}

// With FMute set, the volume of 70 is not used: the ready handler sets volume 0. Mail update adds
// an onload call to StartPhp and a GET of the php file with mupd=1 and the text file name. The
// hostile id must land inside the JavaScript string with its quote escaped as \" and its < written
// as \x3c, so it cannot close the script block.
TEST(YouTubePage, MuteMailUpdateAndHostileIdsFillTheirPlaces) {
  TYoutubeFieldObj record;
  record.FVolume = 70;
  record.FMute = 1;
  record.FMailUpdate = 1;
  record.FTextFile = QStringLiteral("yt5.txt");
  record.FPhpFile = QStringLiteral("yt5.php");
  record.FVideoId = QStringLiteral(R"(x";alert(1);</script>)");
  const QString line = pageLine(record);
  EXPECT_TRUE(line.contains(QStringLiteral("event.target.setVolume(0);")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(<body onload="StartPhp();">)")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(req.open("GET","yt5.php?mupd=1&textfile=yt5.txt");)")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(var yt_id="x\";alert(1);\x3c/script>";)"))) << line.toStdString();
}

// The short link, the watch link, the embed link and the bare id all give the same embed link, id
// and mqdefault picture address, and no prompt is raised.
TEST(YouTubeLink, EveryFormOfAddressGivesTheSameClip) {
  for (const QString& link : {QStringLiteral("https://youtu.be/") + id, QStringLiteral("https://www.youtube.com/watch?v=") + id,
                              embed, id}) {
    const TYtLink parsed = ParseYouTubeLink(link, true);
    EXPECT_TRUE(parsed.Accepted) << link.toStdString();
    EXPECT_EQ(parsed.EmbedLink, embed);
    EXPECT_EQ(parsed.VideoId, id);
    EXPECT_EQ(parsed.PictureAddress, QStringLiteral("http://img.youtube.com/vi/dQw4w9WgXcQ/mqdefault.jpg"));
  }
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// A watch address with an extra &t=42 is doubtful. With prompting on, a Yes/No question comes up:
// No rejects the link, and Yes keeps everything after v=, including &t=42, as the id. A foreign
// host gets a different question text.
TEST(YouTubeLink, DoubtfulAddressesAreAskedAbout) {
  const QString withTime = QStringLiteral("https://www.youtube.com/watch?v=") + id + QStringLiteral("&t=42");
  // Scripts the answer that the next prompt will receive.
  testPrompts().answerButton(mbNo);
  EXPECT_FALSE(ParseYouTubeLink(withTime, true).Accepted);
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Ungültige Angaben!"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Ihre YouTube-Adresse enthält möglicherweise keine gültige "
                                                             "Video-ID.\rMöchten Sie Ihre Eingabe dennoch verwenden?"));
  testPrompts().answerButton(mbYes);
  const TYtLink kept = ParseYouTubeLink(withTime, true);
  EXPECT_TRUE(kept.Accepted);
  EXPECT_EQ(kept.VideoId, id + QStringLiteral("&t=42"));

  testPrompts().answerButton(mbNo);
  EXPECT_FALSE(ParseYouTubeLink(QStringLiteral("https://vimeo.com/123"), true).Accepted);
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Dies scheint keine gültige YouTube-Adresse zu sein.\rMöchten Sie Ihre Eingabe dennoch verwenden?"));
  // With the second argument false the foreign address is rejected; the scripted No is still set
  // at this point.
  EXPECT_FALSE(ParseYouTubeLink(QStringLiteral("https://vimeo.com/123"), false).Accepted);
}

class YouTubeTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // The directory layout vi/<id>/mqdefault.jpg matches the path the parser appends to the
    // prefix, so the loopback server answers the same relative address.
    QDir().mkpath(pictures.filePath(QStringLiteral("vi/") + id));
    QImage(320, 180, QImage::Format_RGB32).save(pictures.filePath(QStringLiteral("vi/") + id + QStringLiteral("/mqdefault.jpg")));
    server = LoopbackServer::Files(pictures.path());
    SetYtThumbPrefix(server->Url(QStringLiteral("vi/")));
  }
  void TearDown() override {
    // Puts back the public prefix that the picture address in YouTubeLink expects.
    SetYtThumbPrefix(QStringLiteral("http://img.youtube.com/vi/"));
    ProjectFixture::TearDown();
  }
  // Runs the create steps in the order the editor uses: start, load, take the parsed link with
  // prompting off, fetch the preview, set the type, then save. The save is expected to succeed.
  TYouTubeLogic newClip(const QString& link, TYtFieldType type = ytNormal) {
    TYouTubeLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    field.TakeLink(ParseYouTubeLink(link, false));
    field.FetchPreview();
    field.YtType = type;
    field.ChangeYtFieldType();
    EXPECT_TRUE(field.Save(true));
    return field;
  }
  // Reopens frame 1, the frame that newClip created in a fresh project, and reloads its stored
  // record.
  TYouTubeLogic edited() {
    TYouTubeLogic field(Screen());
    EXPECT_TRUE(field.StartEdit(1));
    EXPECT_TRUE(field.LoadField(false));
    return field;
  }
  QTemporaryDir pictures;
  std::unique_ptr<LoopbackServer> server;
};

// After saving, the picture is copied into the media folder yt<FileId>/. The page names it by file
// name only, and the playlist marks YouTube content with a backslash context path and a volume of
// 100, unmuted. The file list has the picture as New, and the frame is 800 x 450 pixels. Resizing
// through TQVMedia::SetSize and reopening keeps the link and id and reports 640 x 360.
TEST_F(YouTubeTest, NewClipKeepsItsPreviewPicture) {
  const TYouTubeLogic field = newClip(QStringLiteral("https://youtu.be/") + id);
  const QString folder = QStringLiteral("yt%1/").arg(field.FileId);
  EXPECT_EQ(QImage(media(folder + QStringLiteral("mqdefault.jpg"))).size(), QSize(320, 180));
  const QByteArray page = ReadBytes(media(folder + QStringLiteral("yt%1.htm").arg(field.FileId)));
  EXPECT_TRUE(page.contains("var yt_id=\"dQw4w9WgXcQ\";"));
  EXPECT_TRUE(page.contains("\"imageFile\":\"mqdefault.jpg\""));
  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtYouTube);
  EXPECT_EQ(list.FMedia.value(0).FContext, QStringLiteral("yt%1\\mqdefault.jpg").arg(field.FileId));
  EXPECT_EQ(list.FMedia.value(0).FVolume, 100);
  EXPECT_EQ(list.FMedia.value(0).FMute, 0);
  EXPECT_EQ(Doc().Files().GetStatus(folder + QStringLiteral("mqdefault.jpg"), false), TQVMediaStatus::qvmsNew);
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1).size(), QSize(800, 450));

  ASSERT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtYouTube, QSize(640, 360), Screen()));
  const TYouTubeLogic resized = edited();
  EXPECT_EQ(resized.Record.FLink, embed);
  EXPECT_EQ(resized.Record.FVideoId, id);
  EXPECT_EQ(resized.Size, QSize(640, 360));
}

// This id has no picture on the loopback server, so FImageFile stays empty and nothing is copied.
// The field thumbnail is expected to show the colour 191,255,191 at pixel 20,20.
TEST_F(YouTubeTest, WithoutAPictureTheThumbnailShowsTheClipSymbol) {
  const QString unknown = QStringLiteral("AAAAAAAAAAA");
  const TYouTubeLogic field = newClip(unknown);
  EXPECT_EQ(field.Record.FImageFile, QString());
  EXPECT_FALSE(QFile::exists(media(field.Folder() + QStringLiteral("mqdefault.jpg"))));
  QImage thumb(QSize(400, 225), QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
  EXPECT_EQ(thumb.pixelColor(20, 20), QColor(191, 255, 191));
}

// The mail update type writes the embed link plus CRLF, as Latin-1, into yt<FileId>.txt next to a
// php file. When editing, CurrentLink is read back from that text file; once the file is gone,
// CurrentLink holds the not-found message instead of a link.
TEST_F(YouTubeTest, MailUpdateClipKeepsItsLinkInTheTextFile) {
  const TYouTubeLogic field = newClip(id, ytMailUpdate);
  const QString txt = field.Folder() + QStringLiteral("yt%1.txt").arg(field.FileId);
  EXPECT_EQ(ReadBytes(media(txt)), (embed + QStringLiteral("\r\n")).toLatin1());
  EXPECT_TRUE(QFile::exists(media(field.Folder() + QStringLiteral("yt%1.php").arg(field.FileId))));
  EXPECT_EQ(edited().CurrentLink, embed);
  QFile::remove(media(txt));
  EXPECT_EQ(edited().CurrentLink, QStringLiteral("Datei yt%1.txt wurde nicht im Medienverzeichnis gefunden!").arg(field.FileId));
}

}  // namespace
