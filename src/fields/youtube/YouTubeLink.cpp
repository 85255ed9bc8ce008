/*
 * Parses pasted YouTube addresses into an embed link, a preview picture address and the video id,
 * and downloads preview pictures. A bare 11-character id is taken at once. Any other input must
 * contain a known prefix and yield a valid id once the prefix is removed; otherwise the user must
 * accept it, when asking is allowed. The picture host prefix lives in one static string that
 * SetYtThumbPrefix replaces.
 */
#include "fields/youtube/YouTubeLink.h"

#include "common/Download.h"
#include "fields/youtube/YouTubeAddresses.h"
#include "platform/UserPrompts.h"

#include <QImage>
#include <QRegularExpression>

namespace {

QString& thumbPrefix() {
  static QString prefix = QString::fromLatin1(YtThumbPrefix);
  return prefix;
}

bool isVideoId(const QString& text) {
  // An id is exactly 11 characters drawn from letters, digits, '-' and '_'; ten or twelve
  // characters fail.
  static const QRegularExpression id(QStringLiteral("^[-a-zA-Z0-9_]{11}$"));
  return id.match(text).hasMatch();
}

bool userAccepts(bool ask, const QString& question) {
  // Without ask this returns false at once, so doubtful input is refused without a prompt. No is
  // the default button.
  return ask && prompts().message(MsgType::Error, QStringLiteral("Ungültige Angaben!"), question, mbYes | mbNo, mbNo) == mbYes;
}

TYtLink accepted(const QString& id) {
  return {true, QString::fromLatin1(YtEmbedPrefix) + id,
          thumbPrefix() + id + QLatin1Char('/') + QString::fromLatin1(YtPreviewName), id};
}

}  // namespace

TYtLink ParseYouTubeLink(const QString& link, bool ask) {
  if (isVideoId(link)) return accepted(link);
  const QString shortPrefix = QString::fromLatin1(YtShortPrefix), watchPrefix = QString::fromLatin1(YtWatchPrefix),
                embedPrefix = QString::fromLatin1(YtEmbedPrefix);
  if (!link.contains(shortPrefix) && !link.contains(watchPrefix) && !link.contains(embedPrefix) &&
      !userAccepts(ask, QStringLiteral("Dies scheint keine gültige YouTube-Adresse zu sein.\rMöchten Sie Ihre Eingabe "
                                       "dennoch verwenden?")))
    return {};
  QString id;
  // A prefix is removed only when the link starts with it; remove then drops every copy of that
  // prefix. For example, a watch address followed by &t=10 keeps that tail, so its id fails the
  // check. A link with the prefix elsewhere leaves the id empty.
  for (const QString& prefix : {shortPrefix, watchPrefix, embedPrefix})
    if (link.startsWith(prefix)) id = QString(link).remove(prefix);
  if (!isVideoId(id) &&
      !userAccepts(ask, QStringLiteral("Ihre YouTube-Adresse enthält möglicherweise keine gültige Video-ID.\rMöchten "
                                       "Sie Ihre Eingabe dennoch verwenden?")))
    return {};
  // When the user accepts, the id goes into both links as it stands.
  return accepted(id);
}

void SetYtThumbPrefix(const QString& prefix) { thumbPrefix() = prefix; }

bool FetchYtImage(const QString& address, QByteArray& jpeg, QString* error) {
  constexpr qint64 maxPictureBytes = 8 * 1024 * 1024;
  // The download is limited to 8 MiB.
  if (!DownloadToStream(address, jpeg, error, 20, maxPictureBytes)) return false;
  // Bytes that do not decode as a JPEG are cleared, so the caller is never left holding them.
  if (QImage::fromData(jpeg, "JPG").isNull()) {
    if (error) *error = QStringLiteral("Die Antwort von %1 ist kein JPEG-Bild.").arg(address);
    jpeg.clear();
    return false;
  }
  return true;
}
