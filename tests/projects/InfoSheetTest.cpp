#include "projects/InfoSheet.h"

#include "common/AppContext.h"
#include "common/PdfDocument.h"
#include "config/ConfigManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <poppler-document.h>
#include <poppler-page.h>

namespace {

constexpr double pointsPerMm = 72 / 25.4;

// Where the words of the sheet's PDF stand, in millimetres from the
// printable area's top left corner (20 mm left, 15 mm top margin).
QMap<QString, QPointF> wordPlaces(const QString& file) {
  QMap<QString, QPointF> places;
  const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(file.toStdString()));
  if (!pdf) return places;
  const std::unique_ptr<poppler::page> page(pdf->create_page(0));
  for (const poppler::text_box& box : page->text_list()) {
    const std::vector<char> utf8 = box.text().to_utf8();
    const QString word = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (!places.contains(word))
      places.insert(word, QPointF(box.bbox().left() / pointsPerMm - 20, box.bbox().top() / pointsPerMm - 15));
  }
  return places;
}

TEST(InfoSheet, EveryElementStandsAtItsPlace) {
  TInfoSheet sheet;
  sheet.Date = QStringLiteral("Druckdatum: 12.12.26 17:00");
  sheet.Project = QStringLiteral("Werbung");
  sheet.HttpPath = QStringLiteral("http://www.example.org/qvn/Werbung/basic_frame.html");
  sheet.UsbPath = QStringLiteral("/USB-Memory-Stick/Werbung/basic_frame.html");
  sheet.Author = QStringLiteral("Kestrum");
  sheet.EditDate = QStringLiteral("2026-12-12");
  sheet.Display = QStringLiteral("1920 x 1080 Pixel");
  sheet.Comment = QStringLiteral("Schaufenster");
  sheet.EMail = QStringLiteral("update@example.org");
  sheet.Files = MailFilesText({QStringLiteral("text1\\text1.txt"), QStringLiteral("ticker2\\ticker2.txt")});
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
  ASSERT_TRUE(WriteInfoSheetPdf(sheet, file));
  EXPECT_EQ(PdfDocument(file).FirstPageSize(), QSize(595, 842));  // A4 in points
  const QMap<QString, QPointF> at = wordPlaces(file);
  // Left-aligned texts start at the table's x; every text lies in its box's height.
  const struct {
    const char* word;
    double x, y, height;
  } table[] = {
      {"Kestrum", 43, 5, 18},      {"Projektname:", 44, 31, 5},   {"Werbung", 44, 36, 6},
      {"Kestrum", 43, 5, 18},      {"http://www.example.org/qvn/Werbung/basic_frame.html", 44, 45, 9},
      {"/USB-Memory-Stick/Werbung/basic_frame.html", 44, 55, 9},  {"2026-12-12", 44, 73, 5},
      {"1920", 44, 79, 5},         {"Schaufenster", 44, 85, 15},  {"update@example.org", 44, 103, 6},
      {"Sie", 44, 110, 15},        {"(text1.txt,", 44, 110, 15},
  };
  for (const auto& t : table) {
    const QString word = QString::fromUtf8(t.word);
    ASSERT_TRUE(at.contains(word)) << t.word;
    EXPECT_NEAR(at[word].x(), t.x, 1.0) << t.word;
    EXPECT_GE(at[word].y(), t.y - 0.5) << t.word;
    EXPECT_LE(at[word].y(), t.y + t.height) << t.word;
  }
  // Right-aligned labels end at the label column's right edge (7 + 34 mm).
  for (const char* label : {"Autor:", "Display:", "Update-Adresse:"}) {
    ASSERT_TRUE(at.contains(QString::fromUtf8(label))) << label;
    EXPECT_LT(at[QString::fromUtf8(label)].x(), 41) << label;
    EXPECT_GT(at[QString::fromUtf8(label)].x(), 7) << label;
  }
  EXPECT_NEAR(at[QStringLiteral("Projektbegleitinformation")].y(), 22, 1.0);
  EXPECT_GT(at[QStringLiteral("Projektbegleitinformation")].x(), 126 - 10);
  // The mail-update files' second line stands a readable line below the first.
  EXPECT_GT(at[QStringLiteral("(text1.txt,")].y() - at[QStringLiteral("Sie")].y(), 3.0);
  EXPECT_FALSE(PdfDocument(file).RenderFirstPage(QSize(600, 850)).isNull());
}

// The open project's sheet with the web server of the profile in use at
// www.example.org/signage; `port` other than 0 is a non-standard one.
class InfoSheetTest : public ProjectFixture {
 protected:
  TInfoSheet SheetFor(int port = 0, bool s3 = false) {
    QTemporaryDir configDir;
    TConfig config(configDir.path());
    appContext().Config = &config;
    TFtpProfile profile;
    if (s3) {
      profile.FKind = TFtpProfile::KindS3;
      profile.FS3Endpoint = QStringLiteral("https://s3.eu-central-1.amazonaws.com");
      profile.FS3Bucket = QStringLiteral("screens");
      profile.FS3Prefix = QStringLiteral("qvn");
    }
    profile.FHttpHost = QStringLiteral("www.example.org");
    profile.FHttpRemoteDir = QStringLiteral("signage");
    profile.FUseProjectDir = false;
    if (port != 0) {
      profile.FFtpPortStd = false;
      profile.FHttpPort = port;
    }
    config.SetFtpProfile(0, profile);
    config.SetUseProjectDir(true);
    const TInfoSheet sheet = CollectInfoSheet(Doc());
    appContext().Config = nullptr;
    return sheet;
  }
};

TEST_F(InfoSheetTest, AddressesAndMailFilesOfTheOpenProject) {
  const TInfoSheet sheet = SheetFor();
  EXPECT_EQ(sheet.HttpPath, QStringLiteral("http://www.example.org/signage/basic_frame.html"));
  EXPECT_EQ(sheet.UsbPath, QStringLiteral("/USB-Memory-Stick/") + sheet.Project + QStringLiteral("/basic_frame.html"));
  EXPECT_EQ(sheet.Files, QStringLiteral("Sie haben <b>keine Datei</b> für ein Update per E-Mail vorgesehen.<br>"));
  EXPECT_TRUE(sheet.Date.startsWith(QStringLiteral("Druckdatum: ")));
  EXPECT_EQ(sheet.Display, QStringLiteral("1920 x 1080 Pixel"));
}

// A bucket's address is the one players load the project from.
TEST_F(InfoSheetTest, AnS3ProfilePrintsTheBucketsAddress) {
  const TInfoSheet sheet = SheetFor(0, true);
  EXPECT_EQ(sheet.HttpPath, QStringLiteral("https://s3.eu-central-1.amazonaws.com/screens/qvn/basic_frame.html"));
}

// A web server on another port is printed with its port, and the date is
// German on an English system.
TEST_F(InfoSheetTest, ThePortAndAGermanDate) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const TInfoSheet sheet = SheetFor(8080);
  QLocale::setDefault(before);
  EXPECT_EQ(sheet.HttpPath, QStringLiteral("http://www.example.org:8080/signage/basic_frame.html"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Druckdatum: \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$")).match(sheet.Date).hasMatch())
      << sheet.Date.toStdString();
}

}  // namespace
