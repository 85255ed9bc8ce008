#pragma once

#include <QString>

// The bytes of the program's JSON text. Every JSON file it writes is pure
// ASCII: '/' is escaped, and every character outside 32..127 is written as
// \uXXXX with upper-case hex digits of its UTF-16 code unit.

void AppendJsonString(QString& out, QStringView value);

// Shortest general decimal form with at most 15 significant digits and '.'
// as decimal separator: 0 -> "0", 0.25 -> "0.25", 1e-6 -> "1E-6".
void AppendJsonReal(QString& out, double value);
