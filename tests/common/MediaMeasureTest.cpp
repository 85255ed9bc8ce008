/*
 * Checks MediaMeasure's size helpers. MediaSize gets picture and video sizes from the media
 * library, which is loaded once for the whole suite. It gives PDF pages in points, with width and
 * height swapped for pages turned by 90 or 270 degrees. Anything broken or missing falls back to a
 * fixed size chosen by the file's kind. PictureSize reports success through its return value and
 * the size through its two out parameters.
 */
#include "common/Thumbnail.h"
#include "fields/common/MediaMeasure.h"

#include "platform/MediaInfoLibrary.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MediaMeasureTest : public testing::Test {
 protected:
  // Loading with an empty path must succeed before any test runs, since the picture and video
  // sizes are measured through this library.
  static void SetUpTestSuite() { ASSERT_TRUE(MediaInfoLibrary::Load(QString())); }
  QString at(const QString& name) const { return dir.filePath(name); }
  // Each test gets a fresh temporary folder for the files it writes, removed with the fixture.
  QTemporaryDir dir;
};

TEST_F(MediaMeasureTest, PicturesAndVideosThroughTheMediaLibrary) {
  EXPECT_EQ(MediaSize(TestData(QStringLiteral("media/picture.png"))), QSize(40, 30));
  EXPECT_EQ(MediaSize(TestData(QStringLiteral("media/picture.jpg"))), QSize(30, 20));
  EXPECT_EQ(MediaSize(TestData(QStringLiteral("media/clip.mp4"))), QSize(64, 48));
}

TEST_F(MediaMeasureTest, PdfPagesInPointsTurnedPagesSwapped) {
  const struct {
    int rotate;
    QSize expected;
  } cases[] = {{0, QSize(595, 842)}, {90, QSize(842, 595)}, {180, QSize(595, 842)}, {270, QSize(842, 595)}};
  // The same file name is rewritten for each rotation, so each measurement sees only that case's
  // page.
  for (const auto& c : cases) {
    WriteBytes(at(QStringLiteral("p.pdf")), MakePdf(595, 842, c.rotate));
    EXPECT_EQ(MediaSize(at(QStringLiteral("p.pdf"))), c.expected) << c.rotate;
  }
}

TEST_F(MediaMeasureTest, DefaultsByMimeTypeWhenNothingElseKnows) {
  WriteBytes(at(QStringLiteral("broken.pdf")), "%PDF-1.4 nothing here");
  WriteBytes(at(QStringLiteral("page.htm")), "<html></html>");
  WriteBytes(at(QStringLiteral("doc.docx")), "PK not really");
  WriteBytes(at(QStringLiteral("broken.jpg")), "not a picture");
  // The defaults are portrait 410 x 594 for a broken PDF, a docx, a missing picture and an
  // undecodable picture, and landscape 594 x 410 for HTML.
  EXPECT_EQ(MediaSize(at(QStringLiteral("broken.pdf"))), QSize(410, 594));
  EXPECT_EQ(MediaSize(at(QStringLiteral("page.htm"))), QSize(594, 410));
  EXPECT_EQ(MediaSize(at(QStringLiteral("doc.docx"))), QSize(410, 594));
  EXPECT_EQ(MediaSize(at(QStringLiteral("missing.png"))), QSize(410, 594));
  EXPECT_EQ(MediaSize(at(QStringLiteral("broken.jpg"))), QSize(410, 594));
}

TEST_F(MediaMeasureTest, PictureSizeLoadsThePicture) {
  int w = 0, h = 0;
  ASSERT_TRUE(PictureSize(TestData(QStringLiteral("media/picture.jpg")), w, h));
  EXPECT_EQ(QSize(w, h), QSize(30, 20));
  WriteBytes(at(QStringLiteral("bad.png")), "no");
  // Both an undecodable file and a missing one return false.
  EXPECT_FALSE(PictureSize(at(QStringLiteral("bad.png")), w, h));
  EXPECT_FALSE(PictureSize(at(QStringLiteral("none.png")), w, h));
}

}  // namespace
