/*
 * Tests the QR encoder and the QR field logic. decoded saves a picture as a temporary PNG and runs
 * the external zbarimg tool on it, so the encoder's output is checked by an independent reader.
 * The encoder tests check the chosen mode, the module geometry and the error texts. The fixture's
 * newCode makes a field through TQrLogic in a fixed order: StartNew, LoadField, set Text,
 * Generate, ApplyChoices, Save. The remaining tests check the files, the playlist, the sizes and
 * later edits on disk.
 */
#include "fields/qrcode/QrLogic.h"

#include "fields/common/MediaObjects.h"
#include "fields/qrcode/QrEncoder.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>

namespace {

// The bytes zbarimg reads from a picture, as they are in the code.
QByteArray decoded(const QImage& picture) {
  // The temporary folder and its PNG are deleted when the function returns.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("code.png"));
  EXPECT_TRUE(picture.save(file));
  QProcess zbar;
  // --raw drops zbarimg's symbol-type prefix, and -q keeps status lines out of the output that is
  // compared.
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), file});
  // The external process may take up to 30 s. A failed start or a timeout leaves empty output, so
  // the byte comparison fails too.
  EXPECT_TRUE(zbar.waitForFinished(30000));
  return zbar.readAllStandardOutput();
}

TEST(QrEncoder, EachTextGoesInTheModeItNeedsAndReadsBack) {
  // Digits select numeric mode, and capitals with a space select alphanumeric. Text within Latin-1
  // (umlauts, lower case, CR LF) selects Latin-1 bytes. A euro sign, which lies outside Latin-1,
  // selects UTF-8 bytes.
  const struct {
    QString text;
    TQrMode mode;
  } cases[] = {
      {QStringLiteral("123"), TQrMode::Numeric},
      {QStringLiteral("HELLO WORLD"), TQrMode::Alphanumeric},
      {QStringLiteral("Grüße aus Köln"), TQrMode::Latin1Bytes},
      {QStringLiteral("Preis: 5 €"), TQrMode::Utf8Bytes},
      {QStringLiteral("https://example.org/?a=1\r\nZeile 2"), TQrMode::Latin1Bytes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QrModeOf(c.text), c.mode) << c.text.toStdString();
    const std::optional<QImage> picture = QrCodePicture(c.text, 200);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(200, 200));
    // The expected bytes follow the mode: UTF-8 only for Utf8Bytes, Latin-1 otherwise. For the
    // ASCII-only numeric and alphanumeric texts the two encodings agree.
    EXPECT_EQ(decoded(*picture), c.mode == TQrMode::Utf8Bytes ? c.text.toUtf8() : c.text.toLatin1());
  }
}

TEST(QrEncoder, ModulesAreWholePixelsWithAQuietZone) {
  // "123" fits version 1: 21 modules and the quiet zone make 23, 4 pixels each at 92.
  const std::optional<QImage> picture = QrCodePicture(QStringLiteral("123"), 92);
  ASSERT_TRUE(picture);
  // Row 2 and column 2 lie in the first module (pixels 0 to 3), which belongs to the quiet zone,
  // so every pixel along them must be white.
  for (int i = 0; i < 92; ++i) {
    EXPECT_EQ(picture->pixel(i, 2), qRgb(255, 255, 255)) << i;
    EXPECT_EQ(picture->pixel(2, i), qRgb(255, 255, 255)) << i;
  }
  // Pixel 4 starts the second module, the first one inside the quiet zone.
  EXPECT_EQ(picture->pixel(4, 4), qRgb(0, 0, 0));  // the finder pattern's corner
}

TEST(QrEncoder, TextsWithoutCodeAreRefusedWithAReason) {
  QString error;
  // 3000 euro signs come to 9000 bytes in UTF-8, more than a QR code holds. Both failing cases
  // return no picture and set the German reason through the optional error pointer.
  EXPECT_FALSE(QrCodePicture(QString(3000, QChar(0x20AC)), 200, &error));
  EXPECT_EQ(error, QStringLiteral("Der Text ist zu lang für einen QR-Code. Bitte kürzen Sie ihn."));
  EXPECT_FALSE(QrCodePicture(QString(), 200, &error));
  EXPECT_EQ(error, QStringLiteral("Für einen QR-Code fehlt der Text."));
}

class QrCodeTest : public ProjectFixture {
 protected:
  // EXPECT is used instead of ASSERT because ASSERT cannot appear in a function that returns a
  // value. A failure is reported, and the field is still returned.
  TQrLogic newCode(const QString& text = QStringLiteral("https://example.org")) {
    TQrLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    field.Text = text;
    EXPECT_TRUE(field.Generate());
    field.ApplyChoices();
    EXPECT_TRUE(field.Save(true));
    return field;
  }
};

TEST_F(QrCodeTest, NewCodeWritesPictureAndPropertyFile) {
  const TQrLogic field = newCode();
  const QString id = field.FileId;
  const QString folder = QStringLiteral("qrc%1/").arg(id);
  // The picture lies in qrc<id>/qrc<id>.png and decodes back to the text.
  EXPECT_EQ(decoded(QImage(media(folder + QStringLiteral("qrc%1.png").arg(id)))), "https://example.org");
  // The property file is the record as JSON inside an HTML comment, ending in CR LF. Slashes in
  // the text are escaped as \/.
  EXPECT_EQ(QString::fromLatin1(ReadBytes(media(folder + QStringLiteral("qrc%1.prop").arg(id)))),
            QStringLiteral("<!--{\"size\":200,\"mailUpdate\":0,\"propFile\":\"qrc%1.prop\",\"qrFile\":\"qrc%1.png\","
                           "\"qRText\":\"https:\\/\\/example.org\",\"fileId\":\"%1\",\"height\":100,\"width\":100,"
                           "\"bgType\":\"tbColor\",\"bgColor\":255,\"bgOldColor\":255,\"bgImage\":\"\"}-->\r\n")
                .arg(id));
  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtQrCode);
  ASSERT_EQ(list.FMedia.size(), 1);
  // Playlist paths use backslashes, while paths passed to media() use slashes.
  EXPECT_EQ(list.FMedia[0].FLocal, QStringLiteral("qrc%1\\qrc%1.png").arg(id));
  EXPECT_EQ(list.FMedia[0].FAppended, QStringLiteral("qrc%1\\qrc%1.prop").arg(id));
  EXPECT_EQ(list.FMedia[0].FMimetype, QStringLiteral("image/png"));
  // The frame takes the picture's 200 x 200 pixels.
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1).size(), QSize(200, 200));
  TFileListMan& files = Doc().Files();
  EXPECT_EQ(files.GetStatus(folder + QStringLiteral("qrc%1.png").arg(id), false), TQVMediaStatus::qvmsNew);
  EXPECT_EQ(files.GetStatus(folder + QStringLiteral("qrc%1.prop").arg(id), false), TQVMediaStatus::qvmsNew);
}

TEST_F(QrCodeTest, ResizingFromTheCanvasKeepsThePictureUntilTheNextEdit) {
  const TQrLogic field = newCode();
  const QString png = media(field.Folder() + QStringLiteral("qrc%1.png").arg(field.FileId));
  // A 7 x 7 size set from the canvas comes out as 10 x 10 in the stored size and in the frame,
  // while the PNG stays 200 x 200.
  ASSERT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtQrCode, QSize(7, 7), Screen()));
  int w = 0, h = 0;
  EXPECT_TRUE(TQVMedia::GetSize(TQVMediaType::qvmtQrCode, png, w, h));
  EXPECT_EQ(QSize(w, h), QSize(10, 10));
  EXPECT_EQ(QImage(png).size(), QSize(200, 200));
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1).size(), QSize(10, 10));
  // A thumbnail can still be drawn at the new size.
  QImage thumb(QSize(60, 60), QImage::Format_ARGB32_Premultiplied);
  EXPECT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
  // For a missing picture, GetSize fails but writes 200 x 200 into w and h, replacing the 10 x 10
  // from the previous call.
  EXPECT_FALSE(TQVMedia::GetSize(TQVMediaType::qvmtQrCode, media(QStringLiteral("fehlt.png")), w, h));
  EXPECT_EQ(QSize(w, h), QSize(200, 200));
}

TEST_F(QrCodeTest, EditingReadsTheTextAndAForeignPictureNameIsNotUsed) {
  // A text with CR LF survives the save, and LoadField reads it back.
  const TQrLogic field = newCode(QStringLiteral("Zeile 1\r\nZeile 2"));
  const QString prop = media(field.Folder() + QStringLiteral("qrc%1.prop").arg(field.FileId));
  TQrLogic edited(Screen());
  ASSERT_TRUE(edited.StartEdit(1));
  ASSERT_TRUE(edited.LoadField(false));
  EXPECT_EQ(edited.Text, QStringLiteral("Zeile 1\r\nZeile 2"));
  // The picture name in the property file is replaced by a relative path leading out of the
  // folder. A fresh edit still loads, and its record keeps the field's own qrc<id>.png name.
  WriteBytes(prop, ReadBytes(prop).replace(QStringLiteral("qrc%1.png").arg(field.FileId).toLatin1(), "../../x.png"));
  TQrLogic hostile(Screen());
  ASSERT_TRUE(hostile.StartEdit(1));
  ASSERT_TRUE(hostile.LoadField(false));
  EXPECT_EQ(hostile.Record.FQrFile, QStringLiteral("qrc%1.png").arg(field.FileId));
}

}  // namespace
