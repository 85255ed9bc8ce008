/*
 * Checks the HTML field in two ways: the TLMHtml page built from a TLMHtmlObj record, and the
 * editing flow through THtmlForm and THtmlLogic in a project fixture. The page tests compare a
 * saved page with stored expected bytes, then search the built markup for the cut-out offsets, the
 * escaped link and the mail-update script call. The fixture tests drive the modal form through a
 * zero-delay timer. They then read back the created html folder, the stored playlist, the frame
 * size and a thumbnail pixel, and check the text file that a mail-update field keeps its address
 * in.
 */
#include "fields/html/HtmlEditor.h"

#include "controls/SizeSelect.h"
#include "fields/FieldEditors.h"
#include "fields/common/MediaObjects.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Builds the page from the record and returns only Lines()[0]; the checks below search that single
// line for every fragment they expect.
QString pageLine(const TLMHtmlObj& record) {
  TLMHtml page(record);
  page.Build();
  return page.Lines()[0];
}

TEST(HtmlPage, DefaultRecordGivesTheExpectedBytes) {
  TLMHtmlObj record;
  record.FFileId = QStringLiteral("123");
  record.FLink = QStringLiteral("https://example.org/?a=1&b=2");
  QTemporaryDir dir;
  TLMHtml page(record);
  ASSERT_TRUE(page.SaveToFile(dir.filePath(QStringLiteral("h.htm"))));
  EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("h.htm"))), ReadBytes(TestData(QStringLiteral("fields/html-default.htm"))));
}

TEST(HtmlPage, CutOutRenewalAndAddressesFillTheirPlaces) {
  TLMHtmlObj record;
  record.FLeft = 100;
  record.FTop = 50;
  record.FRenew = 0;
  // The link holds a quote and a script tag, so the next checks can see it arrive entity-escaped
  // inside the src attribute instead of ending it.
  record.FLink = QStringLiteral(R"(http://x/"><script>alert(1)</script>)");
  QString line = pageLine(record);
  // With FLeft 100 and FTop 50, the inner frame is shifted by -100 and -50 pixels and enlarged by
  // the same amounts: 800 + 100 = 900 and 600 + 50 = 650.
  EXPECT_TRUE(line.contains(QStringLiteral("left:-100px;top:-50px;width:900px;height:650px;}")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(<meta charset="iso-8859-1"><style)")));
  EXPECT_FALSE(line.contains(QStringLiteral("<script>alert")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(src="http://x/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;" scrolling)")));
  // Turning mail update on adds an onload call to StartPhp and a GET of the php file with mupd=1
  // and the text file name as query.
  record.FMailUpdate = 1;
  record.FTextFile = QStringLiteral("html3.txt");
  record.FPhpFile = QStringLiteral("html3.php");
  line = pageLine(record);
  EXPECT_TRUE(line.contains(QStringLiteral(R"(<body onload="StartPhp();">)")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(req.open("GET", "html3.php?mupd=1&textfile=html3.txt");)")));
}

class HtmlFieldTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
  }
  // Queues the callback on the event loop so it runs once the modal form opened by the following
  // call is active; a failed ASSERT_NE ends only the lambda, not the test.
  static void whenOpen(std::function<void(THtmlForm&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<THtmlForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  // Returns the one media folder matching html*, or an empty string when there is none or more
  // than one.
  QString onlyFolder() const {
    const QStringList folders = QDir(media()).entryList({QStringLiteral("html*")}, QDir::Dirs);
    return folders.size() == 1 ? folders[0] : QString();
  }
};

TEST_F(HtmlFieldTest, AnAddressIsNeededAndTheCutOutIsStored) {
  whenOpen([](THtmlForm& form) {
    EXPECT_EQ(form.edURL->text(), QStringLiteral("http://"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    form.edURL->selectAll();
    QTest::keyClicks(form.edURL, QStringLiteral("http://127.0.0.1/plan.html"));
    form.ClipSelect->edWidth->setValue(100);
    form.ClipSelect->edHeight->setValue(50);
    form.seRenew->setValue(0);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtHtml, Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Bitte geben Sie eine gültige Internet-Adresse an."));
  const QString folder = onlyFolder();
  const QByteArray page = ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")));
  EXPECT_TRUE(page.contains("<title>QVN-HtmlField</title><meta charset=\"iso-8859-1\"><style"));
  // The 100 and 50 typed into the clip selector come out as the same offsets and enlarged size as
  // FLeft and FTop do in the page test.
  EXPECT_TRUE(page.contains("left:-100px;top:-50px;width:900px;height:650px;"));
  EXPECT_TRUE(page.contains("src=\"http://127.0.0.1/plan.html\""));
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FContent, TQVMediaType::qvmtHtml);
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1).size(), QSize(800, 600));
  QImage thumb(QSize(200, 150), QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
  EXPECT_EQ(thumb.pixelColor(10, 10), QColor(215, 238, 255));
}

TEST_F(HtmlFieldTest, MailUpdateAddressComesFromItsTextFile) {
  THtmlLogic field(Screen());
  field.StartNew();
  field.LoadField(false);
  field.CurrentLink = QStringLiteral("http://127.0.0.1/a.html");
  // As a mail-update field, Save writes the link with a trailing CRLF to html<FileId>.txt in the
  // field folder. Reopening reads only the first line of that file back into CurrentLink, and a
  // missing file leaves a message in Record.FLink instead.
  field.HtmlType = hfMailUpdate;
  field.ChangeHtmlFieldType();
  ASSERT_TRUE(field.Save(true));
  const QString txt = field.Folder() + QStringLiteral("html%1.txt").arg(field.FileId);
  EXPECT_EQ(ReadBytes(media(txt)), "http://127.0.0.1/a.html\r\n");
  WriteBytes(media(txt), "http://127.0.0.1/b.html\r\nzweite Zeile\r\n");
  THtmlLogic edited(Screen());
  ASSERT_TRUE(edited.StartEdit(1));
  edited.LoadField(false);
  EXPECT_EQ(edited.CurrentLink, QStringLiteral("http://127.0.0.1/b.html"));
  QFile::remove(media(txt));
  THtmlLogic missing(Screen());
  ASSERT_TRUE(missing.StartEdit(1));
  missing.LoadField(false);
  EXPECT_EQ(missing.Record.FLink, QStringLiteral("Datei html%1.txt wurde nicht im Medienverzeichnis gefunden!").arg(field.FileId));
}

}  // namespace
