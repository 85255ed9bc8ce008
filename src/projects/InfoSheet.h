#pragma once

#include <QString>

class QPainter;
class TProjectDoc;

// Name, author, date and display size of the project, then its
// description; `verbose` labels the lines.
QString ProjectInfoText(const TProjectDoc& doc, bool verbose);

// The one-page project information sheet ("Merkzettel"): where the
// project plays, who made it, and which files update it by e-mail.
struct TInfoSheet {
  QString Date;      // "Druckdatum: ..."
  QString Project;
  QString HttpPath;  // the player's address on the web server
  QString UsbPath;   // its place on a USB stick
  QString Author;
  QString EditDate;
  QString Display;
  QString Comment;
  QString EMail;
  QString Files;     // two lines, the count in <b>...</b>
};

// The sheet of a project.
TInfoSheet CollectInfoSheet(TProjectDoc& doc);

// The mail-update files as the sheet says them.
QString MailFilesText(const QStringList& files);

// Draws the sheet with `painter` on an A4 page whose printable area (20 mm
// left and right, 15 mm top and bottom) starts at the painter's origin;
// `dotsPerMm` is the device's resolution.
void PaintInfoSheet(QPainter& painter, const TInfoSheet& sheet, double dotsPerMm);

// The sheet as a PDF file; false, with the reason, when it cannot be written.
bool WriteInfoSheetPdf(const TInfoSheet& sheet, const QString& file, QString* error = nullptr);
