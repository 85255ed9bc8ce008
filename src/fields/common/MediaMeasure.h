#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "model/DefListTypes.h"

// The natural size of a media file, trying in turn the stored size of the
// field type (when one is given), the media-information library, the first
// page of a PDF document and, last, a default by MIME type: 594 x 410 for
// web pages, 410 x 594 for everything else. Always gives a size.
QSize MediaSize(const QString& file, std::optional<TQVMediaType> mediaType = std::nullopt);

// The page size of a PDF document's first page in whole points, width and
// height swapped when the page is shown turned by 90 or 270 degrees.
std::optional<QSize> PdfPageSize(const QString& file);
