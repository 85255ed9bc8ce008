#pragma once

#include <QString>

// The MIME type of a file name or extension (".jpg", "a.JPG"); the table's
// first match, "text/plain" when none matches.
QString MimeTypeOf(const QString& fileNameOrExtension);
