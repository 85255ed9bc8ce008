/*
 * Builds and draws a one-page project information sheet. CollectInfoSheet gathers its texts from
 * the document and the app context: the project info lines, the player's web address from the
 * selected FTP profile, the USB path, the mail address and the mail-update files. PaintInfoSheet
 * lays these out in millimetre boxes through TSheetPainter, scaled by the device's dots per
 * millimetre. WriteInfoSheetPdf sets up an A4 PDF writer and paints onto it.
 */
#include "projects/InfoSheet.h"

#include "common/AppContext.h"
#include "common/TextCodes.h"
#include "common/TimeStamps.h"
#include "config/ConfigManager.h"
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "player/ZuvoPlayer.h"
#include "publish/FtpProfileEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// The last part of both the web and the USB path.
const QString page = QString::fromLatin1(TZuvoBase::PageName);

enum TStyle { stPlain = 0, stBold = 1, stItalic = 2 };

// Every x, y, w and h passed in is in millimetres and is multiplied by `mm` (device dots per mm).
// At 600 dpi mm ≈ 23.62, so box(7, 5, …) starts near (165, 118) dots.
struct TSheetPainter {
  QPainter& p;
  double mm;

  QRectF box(double x, double y, double w, double h) const { return QRectF(x * mm, y * mm, w * mm, h * mm); }

  // Sizes are given in screen pixels (96 per inch), as the sheet was designed.
  // Lines wrap inside their box; a line that must stay one line (the
  // small right-aligned ones) may reach beyond it with wider fonts.
  void text(double x, double y, double w, double h, const QString& text, int pixels, int style = stPlain,
            int align = Qt::AlignLeft | Qt::AlignTop, bool wrap = true) {
    QFont font(QStringLiteral("Verdana"));
    // 96 pixels per inch against 72 points per inch: 13 px becomes 9.75 pt. Point sizes then
    // follow the device's resolution.
    font.setPointSizeF(pixels * 0.75);
    font.setBold(style & stBold);
    font.setItalic(style & stItalic);
    p.setFont(font);
    p.drawText(box(x, y, w, h), align | (wrap ? Qt::TextWordWrap : Qt::TextDontClip), text);
  }
  void label(double y, double h, const QString& text) {
    // Italic caption in the left column (7 to 41 mm), right-aligned and centred vertically in its
    // height.
    this->text(7, y, 34, h, text, 13, stItalic, Qt::AlignRight | Qt::AlignVCenter);
  }
  void line(double x, double y, double w) { p.drawLine(QPointF(x * mm, y * mm), QPointF((x + w) * mm, y * mm)); }
  void html(double x, double y, double w, const QString& text, int pixels) {
    QTextDocument document;
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(pixels * 0.75);
    document.setDefaultFont(font);
    // Lays the text out with the painter's device metrics, so line breaks match what is drawn on
    // the PDF.
    document.documentLayout()->setPaintDevice(p.device());
    document.setDocumentMargin(0);
    document.setHtml(text);
    document.setTextWidth(w * mm);
    p.save();
    // Margin 0 and the translation put the text's top-left exactly at (x, y); save and restore
    // leave the painter's transform as it was. The height is not limited.
    p.translate(x * mm, y * mm);
    document.drawContents(&p);
    p.restore();
  }
  // The program's sign: a monitor with a Q.
  void logo(const QRectF& area) {
    p.save();
    p.setPen(QPen(Qt::black, 0.6 * mm));
    p.setBrush(Qt::NoBrush);
    // The screen takes 10% to 70% of the area's height; the stand runs from its bottom to 2 mm
    // above the area's bottom, and the foot spans the middle half.
    const QRectF screen(area.left(), area.top() + area.height() * 0.1, area.width(), area.height() * 0.6);
    p.drawRoundedRect(screen, 2 * mm, 2 * mm);
    p.drawLine(QPointF(area.center().x(), screen.bottom()), QPointF(area.center().x(), area.bottom() - 2 * mm));
    p.drawLine(QPointF(area.left() + area.width() * 0.25, area.bottom() - 2 * mm),
               QPointF(area.right() - area.width() * 0.25, area.bottom() - 2 * mm));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(int(screen.height() * 0.7));
    font.setBold(true);
    p.setFont(font);
    p.drawText(screen, Qt::AlignCenter, QStringLiteral("Q"));
    p.restore();
  }
};

}  // namespace

QString MailFilesText(const QStringList& files) {
  // 0 files gives "keine Datei", 1 gives "eine Datei", 3 gives "3 Dateien".
  const QString count = files.isEmpty()       ? QStringLiteral("keine Datei")
                        : files.size() == 1 ? QStringLiteral("eine Datei")
                                            : QStringLiteral("%1 Dateien").arg(files.size());
  QStringList names;
  // Only each file's last path part is listed; an empty list adds no parentheses.
  for (const QString& file : files) names.append(LastPathPart(file));
  return QStringLiteral("Sie haben <b>") + count + QStringLiteral("</b> für ein Update per E-Mail vorgesehen.<br>") +
         (names.isEmpty() ? QString() : QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

QString ProjectInfoText(const TProjectDoc& doc, bool verbose) {
  const TEventListMan& events = doc.Events();
  const TDisplay screen = doc.Frames().ScreenDim();
  const QString display = QStringLiteral("%1 x %2 Pixel").arg(screen.Width).arg(screen.Height);
  QStringList lines;
  if (verbose)
    lines << QStringLiteral("Name: \t\t") + events.GetProjectName() << QStringLiteral("Autor: \t\t") + events.GetProjectAuthor()
          << QStringLiteral("letzte Änderung: \t") + events.GetProjectDate() << QStringLiteral("Display: \t\t") + display;
  else
    lines << events.GetProjectName() << events.GetProjectAuthor() << events.GetProjectDate() << display;
  // URL-decoded. In verbose mode a label line precedes it only when it is over 100 characters or
  // spans lines; the lines end in CRLF and the description follows them.
  const QString description = UrlDecodeAnsi(events.GetProjectComment());
  if (verbose && (description.size() > 100 || description.contains(QLatin1Char('\n')) ||
                  description.contains(QLatin1Char('\r'))))
    lines << QStringLiteral("Beschreibung:");
  QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return text + description;
}

TInfoSheet CollectInfoSheet(TProjectDoc& doc) {
  const AppContext& app = appContext();
  TInfoSheet sheet;
  // Relies on the plain text's layout: four lines of name, author, date and display, then the
  // description. Its CRLF breaks become \n; missing lines give empty strings.
  const QStringList lines = ProjectInfoText(doc, false).split(QStringLiteral("\r\n"));
  sheet.Project = lines.value(0);
  sheet.Author = lines.value(1);
  sheet.EditDate = lines.value(2);
  sheet.Display = lines.value(3);
  sheet.Comment = lines.mid(4).join(QLatin1Char('\n'));
  // The program's texts are German whatever the system's language.
  sheet.Date = QStringLiteral("Druckdatum: ") + QLocale(QLocale::German).toString(CurrentDateTime(), QLocale::ShortFormat);
  const TConfig* config = app.Config;
  // With no config or no selected profile, HttpPath stays empty.
  const std::optional<TFtpProfile> profile = config ? config->GetFtpProfile(config->FtpProfileIdx()) : std::nullopt;
  if (profile && profile->FKind == TFtpProfile::KindS3) {
    sheet.HttpPath = ProfileLinks(*profile, sheet.Project).Http;
  } else if (profile) {
    sheet.HttpPath = QStringLiteral("http://") + ProfileHttpPath(*profile);
    if (profile->FUseProjectDir) sheet.HttpPath += QLatin1Char('/') + sheet.Project;
    sheet.HttpPath += QLatin1Char('/') + page;
  }
  // Whether the project folder appears here follows the config's setting, not the profile's.
  sheet.UsbPath = QStringLiteral("/USB-Memory-Stick") +
                  (config && config->UseProjectDir() ? QLatin1Char('/') + sheet.Project : QString()) + QLatin1Char('/') + page;
  sheet.EMail = doc.Files().Email();
  QStringList files;
  doc.PlayLists().GetMailFiles(files, false);
  sheet.Files = MailFilesText(files);
  return sheet;
}

void PaintInfoSheet(QPainter& painter, const TInfoSheet& sheet, double dotsPerMm) {
  TSheetPainter s{painter, dotsPerMm};
  // Outer frame of 170 × 128.5 mm with a second one inset by 1 mm, drawn with a 0.3 mm pen.
  painter.setPen(QPen(Qt::black, 0.3 * dotsPerMm));
  painter.drawRect(s.box(0, 0, 170, 128.5));
  painter.drawRect(s.box(1, 1, 168, 126.5));
  s.logo(s.box(7, 5, 31.7, 37));
  s.text(43, 5, 83, 18, QStringLiteral("Kestrum\nQuorvan"), 27, stBold);
  s.line(43, 26.5, 121);
  // Unwrapped, so a long date may reach past the 38 mm box to the left.
  s.text(126, 22, 38, 4, QStringLiteral("Projektbegleitinformation"), 12, stPlain, Qt::AlignRight | Qt::AlignTop, false);
  s.text(126, 27, 38, 4, sheet.Date, 12, stPlain, Qt::AlignRight | Qt::AlignTop, false);
  s.text(44, 31, 38, 5, QStringLiteral("Projektname:"), 13, stItalic);
  s.text(44, 36, 120, 6, sheet.Project, 16, stBold);
  s.label(45, 9, QStringLiteral("Playout-System\nOnline:"));
  s.text(44, 45, 120, 9, sheet.HttpPath, 13, stBold, Qt::AlignLeft | Qt::AlignVCenter);
  s.label(55, 9, QStringLiteral("Playout-System\nUSB-Stick:"));
  s.text(44, 55, 120, 9, sheet.UsbPath, 13, stBold, Qt::AlignLeft | Qt::AlignVCenter);
  s.text(7, 67, 34, 5, QStringLiteral("Autor:"), 13, stItalic, Qt::AlignRight | Qt::AlignTop);
  s.text(44, 67, 120, 5, sheet.Author, 13);
  s.text(7, 73, 34, 5, QStringLiteral("bearbeitet am:"), 13, stItalic, Qt::AlignRight | Qt::AlignTop);
  s.text(44, 73, 120, 5, sheet.EditDate, 13);
  s.text(7, 79, 34, 5, QStringLiteral("Display:"), 13, stItalic, Qt::AlignRight | Qt::AlignTop);
  s.text(44, 79, 120, 5, sheet.Display, 13);
  s.text(7, 85, 34, 5, QStringLiteral("Beschreibung:"), 13, stItalic, Qt::AlignRight | Qt::AlignTop);
  painter.save();
  // The description is clipped to a 15 mm high box, so long text is cut off; restore lifts the
  // clip before the rule below.
  painter.setClipRect(s.box(44, 85, 120, 15));
  s.text(44, 85, 120, 15, sheet.Comment, 13);
  painter.restore();
  s.line(7, 101, 157);
  s.text(7, 103, 34, 5, QStringLiteral("Update-Adresse:"), 13, stItalic, Qt::AlignRight | Qt::AlignTop);
  s.text(44, 103, 120, 6, sheet.EMail, 16, stBold);
  s.text(7, 110, 34, 5, QStringLiteral("Update-Dateien:"), 13, stItalic, Qt::AlignRight | Qt::AlignTop);
  // Drawn as HTML so the count's <b> is bold and <br> breaks the two lines.
  s.html(44, 110, 120, sheet.Files, 13);
}

bool WriteInfoSheetPdf(const TInfoSheet& sheet, const QString& file, QString* error) {
  QPdfWriter pdf(file);
  // 210 mm minus 2 × 20 mm leaves 170 mm, the sheet's exact width.
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                                QPageLayout::Millimeter));
  pdf.setResolution(600);
  pdf.setTitle(QStringLiteral("Projektbegleitinformation ") + sheet.Project);
  QPainter painter;
  if (!painter.begin(&pdf)) {
    if (error) *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(file);
    return false;
  }
  // 600 dpi / 25.4 ≈ 23.6 dots per millimetre.
  PaintInfoSheet(painter, sheet, pdf.resolution() / 25.4);
  // Success needs both a clean end of painting and a non-empty file on disk.
  return painter.end() && QFileInfo(file).size() > 0;
}
