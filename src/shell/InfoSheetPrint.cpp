/*
 * Prints the project's information sheet. Its data are collected once. Either a print preview
 * repaints the sheet on each of its requests, or the print dialog, if accepted, paints it once.
 * The page is A4 portrait with 20 mm side margins and 15 mm top and bottom margins.
 */
#include "shell/InfoSheetPrint.h"

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "projects/InfoSheet.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void paintOn(QPrinter* printer, const TInfoSheet& sheet) {
  QPainter painter(printer);
  // The last argument is device pixels per millimetre: the resolution in dots per inch over 25.4,
  // so 600 dpi gives about 23.6.
  PaintInfoSheet(painter, sheet, printer->resolution() / 25.4);
}

}  // namespace

void PrintInfoSheet(TProjectDoc& doc, QWidget* parent) {
  const TInfoSheet sheet = CollectInfoSheet(doc);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                                    QPageLayout::Millimeter));
  printer.setDocName(QStringLiteral("Projektbegleitinformation ") + sheet.Project);
  const TConfig* config = appContext().Config;
  // Without a configuration, the print dialog is used.
  if (config && config->Preview()) {
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&sheet](QPrinter* p) { paintOn(p, sheet); });
    preview.exec();
    return;
  }
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() == QDialog::Accepted) paintOn(&printer, sheet);
}
