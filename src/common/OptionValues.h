#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// Option values: "WxH" with both at least 1, "X,Y", "#RRGGBB" (as the
// program's colour value), a whole number. Empty when malformed.
std::optional<QSize> ParseSize(const QString& text);
std::optional<QPoint> ParsePoint(const QString& text);
std::optional<int> ParseColor(const QString& text);
std::optional<int> ParseNumber(const QString& text);
