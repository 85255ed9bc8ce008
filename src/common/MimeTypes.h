#pragma once

#include <QByteArray>
#include <QString>

// The MIME type of a file name or extension (".jpg", "a.JPG"); the table's
// first match, "text/plain" when none matches.
QString MimeTypeOf(const QString& fileNameOrExtension);

// The type a web server sends a file as: the table's where it names the
// extension; the player's scripts and lists as they are read; anything
// else (fonts, SVG) as the platform's MIME database knows it.
QByteArray WebContentType(const QString& fileName);
