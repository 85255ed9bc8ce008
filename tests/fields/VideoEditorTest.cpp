/*
 * Tests the plain video field through its modal dialog, opened by TQVMedia::NewField. whenOpen
 * queues a lambda that drives the dialog once the modal loop runs. The first test picks a real
 * clip with sound that ffmpeg makes, waits for the preview to load and play, and checks that the
 * saved playlist and prop file carry the chosen volume and the clip's natural size. The second
 * picks a file that cannot be read and checks that the dialog hides the preview but still saves.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVideoWidget>

#include "controls/SizeSelect.h"
#include "controls/VolumeSelect.h"
#include "fields/common/MediaObjects.h"
#include "fields/FieldEditors.h"
#include "fields/dialogs/MediaFileChooser.h"
#include "fields/dialogs/MediaPreview.h"
#include "fields/video/VideoEditor.h"
#include "platform/MediaInfoLibrary.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

class VideoEditorTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
    // As the program does at start-up: the natural size of a video comes from it.
    ASSERT_TRUE(MediaInfoLibrary::CheckInstallation(QStringLiteral("/nonexistent/scripts")));
  }
  // The zero-delay timer fires inside the modal loop. A failed ASSERT there only leaves the
  // lambda, not the test.
  static void whenOpen(std::function<void(TVideoForm&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<TVideoForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  // A short real video with sound, made for the test.
  QString makeVideo() {
    // The clip combines a 480×270 test pattern at 25 frames a second with a 440 Hz tone. It is
    // encoded as VP8 and Vorbis in WebM and cut to 2 s, and -shortest also ends it with the
    // shorter stream.
    const QString file = outside.filePath(QStringLiteral("clip.webm"));
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                    QStringLiteral("-i"), QStringLiteral("testsrc=size=480x270:rate=25"), QStringLiteral("-f"),
                    QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440"),
                    QStringLiteral("-t"), QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("libvpx"),
                    QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-shortest"), file});
    EXPECT_TRUE(ffmpeg.waitForFinished(60000));
    return file;
  }
  QTemporaryDir outside;
};

TEST_F(VideoEditorTest, ChosenVideoIsPreviewedAndTakesItsNaturalSize) {
  const QString video = makeVideo();
  whenOpen([video](TVideoForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Video"));
    testPrompts().answerText(video);
    QTest::mouseClick(form.FileChooser->btnAdd, Qt::LeftButton);
    EXPECT_EQ(form.FileChooser->edFile->text(), video);
    // Opened a moment after the choice.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form.Preview->Player->mediaStatus() == QMediaPlayer::LoadedMedia; }, 5000));
    EXPECT_FALSE(form.Preview->lblNoPreview->isVisible());
    // Played also where the computer has no sound device (as here).
    QTest::mouseClick(form.Preview->btnPlay, Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form.Preview->Player->playbackState() == QMediaPlayer::PlayingState; }, 5000));
    // A short wait lets playback actually run before the dialog is confirmed.
    QTest::qWait(300);
    form.VolumeCtrl->edVolume->setValue(30);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtVideo, Screen()));
  const TPlayListMedium medium = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0);
  EXPECT_TRUE(medium.FLocal.endsWith(QStringLiteral("\\clip.webm")));
  EXPECT_EQ(medium.FVolume, 30);
  EXPECT_EQ(medium.FMimetype, QStringLiteral("video/webm"));
  // Exactly one field folder starting with "vid" is created. Its prop file, named after the
  // folder, stores the 480×270 natural size.
  const QStringList folders = QDir(media()).entryList({QStringLiteral("vid*")}, QDir::Dirs);
  ASSERT_EQ(folders.size(), 1);
  EXPECT_TRUE(ReadBytes(media(folders[0] + QLatin1Char('/') + folders[0] + QStringLiteral(".prop")))
                  .contains("\"height\":270,\"width\":480,"));
}

TEST_F(VideoEditorTest, AnUnreadableVideoHasNoPreviewButCanBeSaved) {
  const QString broken = outside.filePath(QStringLiteral("kaputt.mp4"));
  // 4096 filler bytes give a file with an mp4 name that no player can open.
  WriteBytes(broken, QByteArray(4096, '\x17'));
  whenOpen([broken](TVideoForm& form) {
    // OK before any file is chosen keeps the dialog open; that prompt is the only message the test
    // expects.
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    testPrompts().answerText(broken);
    QTest::mouseClick(form.FileChooser->btnAdd, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Preview->lblNoPreview->isVisible(); }, 5000));
    EXPECT_FALSE(form.Preview->Display->isVisible());
    // Nothing can be measured: the field keeps its size.
    EXPECT_EQ(form.SizeSelect->Breite(), 640);
    EXPECT_EQ(form.SizeSelect->Hoehe(), 360);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtVideo, Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Wählen Sie eine Video-Datei aus!"));
}

}  // namespace
