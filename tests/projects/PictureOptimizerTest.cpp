/*
 * Checks the picture optimizer on a project whose pics folder holds generated JPEG and PNG files.
 * Oversized pictures are scaled down, a picture turned by EXIF ends up with upright pixels, a
 * backup archive is made first, and a failed backup or an empty project stops the run. Prompt
 * answers are queued before each call, in the order the optimizer asks.
 */
#include "projects/PictureOptimizer.h"

#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "projects/ProjectManager.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QtEndian>

namespace {

// A JPEG whose EXIF orientation 6 says: turn it clockwise to show it.
QByteArray turnedJpeg(const QSize& stored) {
  // Encodes a plain white picture, then puts an APP1 segment with the EXIF block right after the
  // two-byte start-of-image marker, so a reader meets the orientation before any image data.
  QImage image(stored, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  const QByteArray exif = QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
  QByteArray app1("\xFF\xE1");
  // A JPEG segment length is big-endian and counts its own two bytes: the 32-byte EXIF block gives
  // 34, stored as 0x00 and 0x22.
  app1 += char((exif.size() + 2) >> 8);
  app1 += char((exif.size() + 2) & 0xFF);
  return jpeg.left(2) + app1 + exif + jpeg.mid(2);
}

class PictureOptimizerTest : public ProjectFixture {
 protected:
  void SetUp() override {
    // The pics folder must exist before add writes into it, and the project manager with project P
    // current gives the optimizer a place for its backup archive.
    ProjectFixture::SetUp();
    QDir().mkpath(media(QStringLiteral("pics")));
    projects = std::make_unique<TProjMan>(dir.path(), dir.filePath(QStringLiteral("Std")));
    projects->ChangeProject(QStringLiteral("P"));
  }
  // The file is written to disk and also registered in the document's file list, so the optimizer
  // finds it through the document.
  void add(const QString& name, const QByteArray& bytes) {
    WriteBytes(media(QStringLiteral("pics/") + name), bytes);
    Doc().Files().SetNew(QStringLiteral("pics/") + name, false);
  }
  static QByteArray picture(const QSize& size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
  }
  // Auto-transform applies the EXIF orientation, so this is the size as shown, not as stored.
  static QSize shownSize(const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read().size();
  }
  std::unique_ptr<TProjMan> projects;
};

TEST_F(PictureOptimizerTest, OversizedPicturesShrinkToTheScreenAndKeepTheirOrientation) {
  // Worked sizes: 4000x3000 scaled by 0.36 gives 1440x1080, 3000x1000 by 0.64 gives 1920x640, and
  // the turned 4000x3000 shows as 3000x4000, which scaled by 0.27 gives 810x1080.
  add(QStringLiteral("foto.jpg"), picture(QSize(4000, 3000), "JPG"));
  add(QStringLiteral("panorama.png"), picture(QSize(3000, 1000), "PNG"));
  add(QStringLiteral("passt.jpg"), picture(QSize(2800, 1600), "JPG"));
  add(QStringLiteral("hochkant.jpg"), turnedJpeg(QSize(4000, 3000)));
  // Read before the run so the test can show passt.jpg is left byte for byte as it was, matching
  // the count of 3.
  const QByteArray fitting = ReadBytes(media(QStringLiteral("pics/passt.jpg")));
  // Answers are consumed in queue order: first the confirmation, then the offer to open the backup
  // folder.
  testPrompts().answerButton(mbYes);  // go on
  testPrompts().answerButton(mbNo);   // do not open the backup folder
  EXPECT_EQ(OptimizePictures(*projects, Doc()), 3);
  EXPECT_EQ(shownSize(media(QStringLiteral("pics/foto.jpg"))), QSize(1440, 1080));
  EXPECT_EQ(shownSize(media(QStringLiteral("pics/panorama.png"))), QSize(1920, 640));
  EXPECT_EQ(shownSize(media(QStringLiteral("pics/hochkant.jpg"))), QSize(810, 1080));
  // Read without auto-transform, the stored pixels are already 810x1080, so the turn was applied
  // to the pixels and is not applied a second time.
  EXPECT_EQ(QImageReader(media(QStringLiteral("pics/hochkant.jpg"))).size(), QSize(810, 1080));
  EXPECT_EQ(ReadBytes(media(QStringLiteral("pics/passt.jpg"))), fitting);
  // Exactly one archive named after project P proves the backup ran before any picture changed.
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Backup"))).entryList({QStringLiteral("P_*.zip")}).size(), 1);
  const auto texts = testPrompts().messages();
  EXPECT_EQ(texts.first().text, QStringLiteral("Es sind 3 Bilder vorhanden, die optimiert werden könnten. Fortfahren?"));
  EXPECT_EQ(texts.last().text, QStringLiteral("Es wurden insgesamt 3 Bilder optimiert."));
}

TEST_F(PictureOptimizerTest, WithoutABackupNothingIsTouched) {
  add(QStringLiteral("foto.jpg"), picture(QSize(4000, 3000), "JPG"));
  const QByteArray original = ReadBytes(media(QStringLiteral("pics/foto.jpg")));
  // A file where the backup folder belongs: no backup can be made.
  WriteBytes(dir.filePath(QStringLiteral("Backup")), "kein Ordner");
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(OptimizePictures(*projects, Doc()), 0);
  EXPECT_EQ(ReadBytes(media(QStringLiteral("pics/foto.jpg"))), original);
  // The last message is the backup failure, not the optimizer's own closing report.
  EXPECT_NE(testPrompts().messages().last().title, QStringLiteral("Bilder optimieren"));
}

TEST_F(PictureOptimizerTest, NothingToDoAndUndecodablePicturesAreSaid) {
  // The project holds no pictures yet, so the first message says there is nothing to optimize.
  OptimizePictures(*projects, Doc());
  EXPECT_EQ(testPrompts().messages().value(0).text, QStringLiteral("Es müssen keine Bilder optimiert werden"));
  QString error;
  WriteBytes(media(QStringLiteral("pics/kaputt.jpg")), "kein Bild");
  // Bytes that do not decode as a picture make ScalePicture fail with a read error, and the file
  // keeps its content.
  EXPECT_FALSE(ScalePicture(media(QStringLiteral("pics/kaputt.jpg")), QSize(10, 10), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("kann nicht gelesen werden")));
  EXPECT_EQ(ReadBytes(media(QStringLiteral("pics/kaputt.jpg"))), "kein Bild");
}

}  // namespace
