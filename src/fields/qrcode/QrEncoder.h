#pragma once

#include <QImage>
#include <QString>
#include <optional>

// How a text is put into a QR code: the whole text in one mode.
enum class TQrMode { Numeric, Alphanumeric, Latin1Bytes, Utf8Bytes };

TQrMode QrModeOf(const QString& text);

// The QR code of a text at error correction level L, in the smallest
// version that holds it, with a quiet zone of one module: one pixel per
// module stretched onto a white square of `size` pixels. None, with the
// reason, when the text is empty or longer than any version holds.
std::optional<QImage> QrCodePicture(const QString& text, int size, QString* error = nullptr);
