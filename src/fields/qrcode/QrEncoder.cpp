/*
 * Turns a text into a QR code picture with libqrencode. QrModeOf picks the most compact mode the
 * whole text fits, and dataOf converts the text to matching bytes. QrCodePicture encodes those
 * bytes at the lowest error correction level. It then draws one pixel per module inside a
 * one-module white border and scales the result into a white square of the wanted size.
 */
#include "fields/qrcode/QrEncoder.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace {

bool isAlphanumeric(QChar c) {
  // The 45 characters of the QR alphanumeric mode; lowercase letters are not among them.
  static const QString set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:");
  return set.contains(c);
}

QByteArray dataOf(const QString& text, TQrMode mode) {
  return mode == TQrMode::Utf8Bytes ? text.toUtf8() : text.toLatin1();
}

QRencodeMode encoderMode(TQrMode mode) {
  switch (mode) {
    case TQrMode::Numeric: return QR_MODE_NUM;
    case TQrMode::Alphanumeric: return QR_MODE_AN;
    default: return QR_MODE_8;
  }
}

// The modules with the quiet zone, one pixel each: dark black, light white.
QImage moduleImage(const QRcode& code) {
  const int modules = code.width + 2;
  QImage image(modules, modules, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < code.width; ++y)
    for (int x = 0; x < code.width; ++x)
      if (code.data[y * code.width + x] & 1) image.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
  return image;
}

}  // namespace

TQrMode QrModeOf(const QString& text) {
  // "12345" is Numeric, "ABC-1" Alphanumeric, "abc" Latin1Bytes, and a text with "€" Utf8Bytes. An
  // empty text passes the Latin-1 test and gives Latin1Bytes.
  if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return TQrMode::Numeric;
  if (!text.isEmpty() && std::all_of(text.begin(), text.end(), isAlphanumeric)) return TQrMode::Alphanumeric;
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; })) return TQrMode::Latin1Bytes;
  return TQrMode::Utf8Bytes;
}

std::optional<QImage> QrCodePicture(const QString& text, int size, QString* error) {
  const auto fail = [error](const QString& why) -> std::optional<QImage> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.isEmpty()) return fail(QStringLiteral("Für einen QR-Code fehlt der Text."));
  const TQrMode mode = QrModeOf(text);
  const QByteArray data = dataOf(text, mode);
  // Version 0 lets the library choose the smallest version that holds the data. The unique_ptr
  // frees the input on every return.
  const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_L), QRinput_free);
  if (!input || QRinput_append(input.get(), encoderMode(mode), int(data.size()),
                               reinterpret_cast<const unsigned char*>(data.constData())) != 0)
    return fail(QStringLiteral("Der Text kann nicht als QR-Code dargestellt werden."));
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), QRcode_free);
  if (!code) return fail(QStringLiteral("Der Text ist zu lang für einen QR-Code. Bitte kürzen Sie ihn."));
  const QImage modules = moduleImage(*code);
  const int count = modules.width();
  // count * (size / count) in double arithmetic gives at most size. Any strip left at the right or
  // bottom stays white from the fill.
  const int edge = int(count * (double(size) / count));
  QImage square(size, size, QImage::Format_RGB32);
  square.fill(Qt::white);
  QPainter(&square).drawImage(QRect(0, 0, edge, edge), modules);
  return square;
}
