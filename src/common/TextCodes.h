#pragma once

#include <QString>

// The program's texts use CR, LF or CR LF as line breaks; widgets want LF.
QString DisplayLineBreaks(QString text);
// Records and mail-update files keep CR LF.
QString CrLfLineBreaks(const QString& text);

// True when the text holds a character below U+0020 or DEL (U+007F): a
// value with one would end or split a line of FTP or HTTP and let whoever
// chose it send commands of their own.
bool HasControlCharacter(const QString& text);

// Every '\' becomes '/'.
QString SlashPath(const QString& text);

// Percent-encoding of the Windows-1252 bytes of a text: letters, digits and
// $-_@.&+!*"'(),;/#?: stay, every other byte becomes %XX (upper-case hex).
// "Grüße 1/2" becomes "Gr%FC%DFe%201/2".
QString UrlEncodeAnsi(const QString& text);
// The reverse of UrlEncodeAnsi: %XX with upper-case hex digits becomes that
// byte, everything else is copied.
QString UrlDecodeAnsi(const QString& text);

// The password scrambler of the FTP profiles: a position-dependent
// substitution of the printable ASCII characters that is its own inverse.
QString ScramblePwd(const QString& text);

// A relative path split at its first '\' or '/': the part before it (empty
// without a separator) and the part after it (the whole path without one).
QString FirstPathPart(const QString& path);
QString RestPathPart(const QString& path);
// The file name at the end of a path with '\' or '/'.
QString LastPathPart(const QString& path);
