/*
 * Tests the YouTube field dialog against a loopback server that stands in for the preview-picture
 * host. SetUp writes a red 320×180 picture where the thumbnail prefix plus a video id leads, and
 * TearDown points the prefix back at the public address. whenOpen drives the modal dialog from a
 * zero-delay timer. onlyPage reads the one HTML page a saved field writes. One test saves a short
 * link with muted sound; the other is refused an address, fails a preview and is cancelled.
 */
#include "fields/youtube/YouTubeEditor.h"

#include "controls/VolumeSelect.h"
#include "fields/common/MediaObjects.h"
#include "fields/FieldEditors.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class YouTubeEditorTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
    QDir().mkpath(pictures.filePath(QStringLiteral("vi/dQw4w9WgXcQ")));
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(pictures.filePath(QStringLiteral("vi/dQw4w9WgXcQ/mqdefault.jpg")));
    // Thumbnails are fetched from the loopback server, so the preview never depends on the
    // network.
    server = LoopbackServer::Files(pictures.path());
    SetYtThumbPrefix(server->Url(QStringLiteral("vi/")));
  }
  void TearDown() override {
    SetYtThumbPrefix(QStringLiteral("http://img.youtube.com/vi/"));
    ProjectFixture::TearDown();
  }
  static void whenOpen(std::function<void(TYTForm&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<TYTForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  QByteArray onlyPage() const {
    const QStringList folders = QDir(media()).entryList({QStringLiteral("yt*")}, QDir::Dirs);
    // An empty result means no field folder was written, or more than one.
    return folders.size() == 1 ? ReadBytes(media(folders[0] + QLatin1Char('/') + folders[0] + QStringLiteral(".htm")))
                               : QByteArray();
  }
  QTemporaryDir pictures;
  std::unique_ptr<LoopbackServer> server;
};

TEST_F(YouTubeEditorTest, ShortLinkWithPreviewAndMutedSound) {
  whenOpen([](TYTForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("YouTube Video"));
    EXPECT_EQ(form.edURL->placeholderText(), QStringLiteral("https://www.youtube.com/embed/"));
    QTest::keyClicks(form.edURL, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    QTest::mouseClick(form.btnCheck, Qt::LeftButton);
    // Checking rewrites the short youtu.be link into the embed form the placeholder shows.
    EXPECT_EQ(form.edURL->text(), QStringLiteral("https://www.youtube.com/embed/dQw4w9WgXcQ"));
    // The pixel lies inside the picture, so a strong red proves the served picture reached the
    // preview.
    EXPECT_GT(form.imgPreview->pixmap().toImage().pixelColor(96, 67).red(), 240);
    // The click lands 8 points in, on the checkbox indicator, so the box really toggles.
    QTest::mouseClick(form.VolumeCtrl->cbMute, Qt::LeftButton, {}, QPoint(8, form.VolumeCtrl->cbMute->height() / 2));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtYouTube, Screen()));
  const QByteArray page = onlyPage();
  EXPECT_TRUE(page.contains("var yt_id=\"dQw4w9WgXcQ\";"));
  // Muting shows in the page as a volume of 0 set when the player is ready.
  EXPECT_TRUE(page.contains("event.target.setVolume(0);"));
  EXPECT_TRUE(page.contains("\"imageFile\":\"mqdefault.jpg\""));
}

TEST_F(YouTubeEditorTest, RefusedAddressKeepsTheDialogOpenAndAFailedPictureIsTold) {
  whenOpen([](TYTForm& form) {
    // An address from another site is refused on OK, and the dialog stays open.
    QTest::keyClicks(form.edURL, QStringLiteral("https://vimeo.com/123"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    form.edURL->clear();
    // An id of the right form, but without a picture on the server, makes the preview fetch fail,
    // which is reported as the second message.
    QTest::keyClicks(form.edURL, QStringLiteral("AAAAAAAAAAA"));
    QTest::mouseClick(form.btnCheck, Qt::LeftButton);
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  });
  // The queued No answers the question asked during this run, so NewField returns false and no
  // page is written.
  testPrompts().answerButton(mbNo);
  EXPECT_FALSE(TQVMedia::NewField(TQVMediaType::qvmtYouTube, Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 2);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Ungültige Angaben!"));
  EXPECT_EQ(testPrompts().messages()[1].title, QStringLiteral("YouTube Video"));
  EXPECT_EQ(testPrompts().messages()[1].text,
            QStringLiteral("Der Abruf eines Vorschaubildes für dieses YouTube-Video ist fehlgeschlagen."));
  EXPECT_TRUE(onlyPage().isEmpty());
}

}  // namespace
