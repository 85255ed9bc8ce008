/*
 * Drives the QR-code dialog that TQVMedia::NewField opens. whenOpen arms a zero-delay timer before
 * NewField is called, so the callback runs inside the modal dialog's loop and can operate the
 * dialog. onlyPicture then looks for the single qrc folder in the media folder and loads its PNG.
 * It returns a null image when there are no such folders or several.
 */
#include "fields/qrcode/QrEditor.h"

#include "controls/SizeSelect.h"
#include "fields/common/MediaObjects.h"
#include "fields/FieldEditors.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

class QrEditorTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
  }
  static void whenOpen(std::function<void(TQRcodeForm&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<TQRcodeForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  QImage onlyPicture() const {
    const QStringList folders = QDir(media()).entryList({QStringLiteral("qrc*")}, QDir::Dirs);
    return folders.size() == 1 ? QImage(media(folders[0] + QLatin1Char('/') + folders[0] + QStringLiteral(".png"))) : QImage();
  }
};

TEST_F(QrEditorTest, ChangedTextMustBeMadeAgainBeforeItIsTaken) {
  whenOpen([](TQRcodeForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("QR-Code"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    // Generate stays disabled until the text changes. While a changed text has no new code, OK is
    // disabled.
    EXPECT_FALSE(form.btnQRGenerate->isEnabled());
    form.memQRText->selectAll();
    QTest::keyClicks(form.memQRText, QStringLiteral("Tel. 0261 12345"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.btnQRGenerate->isEnabled());
    QTest::mouseClick(form.btnQRGenerate, Qt::LeftButton);
    EXPECT_TRUE(form.btnOk->isEnabled());
    // A new size makes the code again half a second later.
    form.SizeSelect->edWidth->setValue(300);
    EXPECT_EQ(form.Field().Picture.width(), 200);
    // Directly after setValue the picture is still 200 wide. Waiting 700 ms, longer than the
    // delay, shows it 300 wide.
    QTest::qWait(700);
    EXPECT_EQ(form.Field().Picture.width(), 300);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtQrCode, Screen()));
  // OK saved the 300-pixel code.
  EXPECT_EQ(onlyPicture().size(), QSize(300, 300));
}

TEST_F(QrEditorTest, EmptyAndOverlongTextsAreRefused) {
  whenOpen([](TQRcodeForm& form) {
    form.memQRText->clear();
    // Generating without text leaves OK disabled.
    QTest::mouseClick(form.btnQRGenerate, Qt::LeftButton);
    EXPECT_FALSE(form.btnOk->isEnabled());
    QTest::keyClicks(form.memQRText, QString(2100, QLatin1Char('x')));
    // Typing 2100 characters stops at MaxTextLength.
    EXPECT_EQ(form.memQRText->toPlainText().size(), TQRcodeForm::MaxTextLength);
    // 1900 euro signs come to 5700 bytes in UTF-8, too many for a QR code, so OK stays disabled
    // after Generate.
    form.memQRText->setPlainText(QString(1900, QChar(0x20AC)));
    QTest::mouseClick(form.btnQRGenerate, Qt::LeftButton);
    EXPECT_FALSE(form.btnOk->isEnabled());
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  });
  // Cancel makes NewField fail. Exactly one message appears, the length one, because the empty
  // text raised none, and no qrc folder remains.
  EXPECT_FALSE(TQVMedia::NewField(TQVMediaType::qvmtQrCode, Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("QR-Code"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Der Text ist zu lang für einen QR-Code. Bitte kürzen Sie ihn."));
  EXPECT_TRUE(onlyPicture().isNull());
}

}  // namespace
