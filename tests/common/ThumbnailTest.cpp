/*
 * Checks thumbnails. FittedRect places a picture of a given size into a target size, keeping its
 * aspect ratio, and centres it in the image. DrawThumbnail draws a picture, a PDF's first page or
 * an icon on a sky-blue ground into an image it is handed. For a missing file it returns false and
 * leaves the image alone. PaintBackground fills an image with a colour or a pattern for
 * transparency.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/Thumbnail.h"
#include "support/TestSupport.h"

namespace {

// A white canvas, so any pixel the drawing leaves untouched stays white.
QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

TEST(Thumbnail, FitKeepsAspectRatioAndCentres) {
  const struct {
    QSize bitmap, size, image;
    QRect expected;
  } cases[] = {
      {{40, 30}, {100, 100}, {100, 100}, {0, 12, 100, 75}},
      {{30, 40}, {100, 100}, {100, 100}, {12, 0, 75, 100}},
      {{100, 50}, {200, 50}, {200, 60}, {50, 5, 100, 50}},
      {{3, 2}, {5, 5}, {5, 5}, {0, 1, 5, 3}},  // 3.33 rounds to 3
  };
  // Example: 40 x 30 into 100 x 100 scales to 100 x 75, centred at y = (100 - 75) / 2 = 12. In the
  // third case the fit uses 200 x 50 and centres within 200 x 60, giving 100 x 50 at x 50, y 5.
  for (const auto& c : cases) EXPECT_EQ(FittedRect(c.bitmap, c.size, c.image), c.expected);
}

TEST(Thumbnail, PictureIsDrawnFittedIntoTheImage) {
  QImage image = blank(100, 100);
  ASSERT_TRUE(DrawThumbnail(TestData(QStringLiteral("media/picture.png")), image));
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::white));  // above the 100 x 75 picture
}

// Palette pictures (as many tools write single-colour or few-colour PNGs)
// far larger than the thumbnail keep their colours when scaled down.
TEST(Thumbnail, LargePalettePicturesKeepTheirColours) {
  QTemporaryDir dir;
  // Both the one-bit and the eight-bit palette picture are filled with index 0, green, so a lost
  // palette would show at the centre after scaling.
  for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8}) {
    QImage picture(800, 450, format);
    picture.setColorTable({QColor(Qt::green).rgb(), QColor(Qt::black).rgb()});
    picture.fill(0);
    const QString file = dir.filePath(QStringLiteral("palette%1.png").arg(int(format)));
    ASSERT_TRUE(picture.save(file));
    QImage image = blank(100, 100);
    ASSERT_TRUE(DrawThumbnail(file, image));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::green)) << int(format);
  }
}

TEST(Thumbnail, PdfShowsItsFirstPageAndOtherFilesAnIconOnSkyBlue) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath(QStringLiteral("a.pdf")), MakePdf(200, 100, 0));
  QImage pdf = blank(200, 200);
  ASSERT_TRUE(DrawThumbnail(dir.filePath(QStringLiteral("a.pdf")), pdf));
  // The page's blue square, 10..60 x 10..40 points from the bottom left.
  EXPECT_EQ(pdf.pixelColor(30, 50 + 100 - 20), QColor(Qt::blue));

  WriteBytes(dir.filePath(QStringLiteral("x.docx")), "no picture");
  QImage other = blank(120, 90);
  ASSERT_TRUE(DrawThumbnail(dir.filePath(QStringLiteral("x.docx")), other, QSize(), 2));
  // The corner of the icon thumbnail shows the ground colour.
  EXPECT_EQ(other.pixelColor(5, 5), QColor(0xA6, 0xCA, 0xF0));

  QImage none = blank(10, 10);
  EXPECT_FALSE(DrawThumbnail(dir.filePath(QStringLiteral("missing.png")), none));
  // A missing file leaves the image untouched.
  EXPECT_EQ(none.pixelColor(5, 5), QColor(Qt::white));
}

TEST(Thumbnail, BackgroundColourOrTransparencyPattern) {
  QImage image = blank(40, 40);
  PaintBackground(image, false, RgbColor(0, 128, 0));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 128, 0));
  PaintBackground(image, true, RgbColor(0, 128, 0));
  // With transparency the pattern puts different colours at two points 8 pixels apart on one row.
  EXPECT_NE(image.pixelColor(4, 4), image.pixelColor(12, 4));
}

}  // namespace
