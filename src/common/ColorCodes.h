#pragma once

#include <QColor>
#include <QString>

// Colours as the program stores them: a 32-bit value with red in the low
// byte, then green and blue. clNone stands for "no colour", a transparent
// frame.
using TColor = quint32;
constexpr TColor clNone = 0x1FFFFFFF;

TColor RgbColor(int red, int green, int blue);
QColor ToQColor(TColor color);     // invalid for clNone
TColor FromQColor(const QColor& color);  // clNone for an invalid colour

// "0xRRGGBB"; empty for clNone.
QString ColorToHex0x(TColor color);
// "#RRGGBB"; empty for clNone.
QString ColorToHtml(TColor color);
// Reads "0xRRGGBB" or "0xAARRGGBB" (the first pair skipped); empty or
// unreadable text gives clNone.
TColor HexToColor(const QString& text);
