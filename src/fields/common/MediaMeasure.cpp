/*
 * Finds a media file's natural size by trying sources in turn, each only when the one before gives
 * nothing.
 */
#include "fields/common/MediaMeasure.h"

#include "common/MimeTypes.h"
#include "common/PdfDocument.h"
#include "fields/common/MediaObjects.h"
#include "platform/MediaInfoLibrary.h"

#include <QImageReader>

std::optional<QSize> PdfPageSize(const QString& file) {
  const PdfDocument pdf(file);
  return pdf.IsOpen() ? pdf.FirstPageSize() : std::nullopt;
}

QSize MediaSize(const QString& file, std::optional<TQVMediaType> mediaType) {
  int width = 0, height = 0;
  // Only a field type that reports a size stops the search here; otherwise the later sources are
  // tried.
  if (mediaType && TQVMedia::GetSize(*mediaType, file, width, height)) return QSize(width, height);
  if (const auto size = MediaInfoLibrary::MediaDimensions(file)) return *size;
  // Pictures tell their size themselves, also without the library.
  if (const QSize picture = QImageReader(file).size(); picture.isValid()) return picture;
  const QString mime = MimeTypeOf(file);
  if (mime == QStringLiteral("application/pdf"))
    if (const auto size = PdfPageSize(file)) return *size;
  // A PDF whose page size cannot be read falls through to this portrait default.
  return mime == QStringLiteral("text/html") ? QSize(594, 410) : QSize(410, 594);
}
