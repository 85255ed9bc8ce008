#pragma once

#include <QByteArray>
#include <QString>

// A YouTube address as the user pasted it, taken apart.
struct TYtLink {
  bool Accepted = false;
  QString EmbedLink;
  QString PictureAddress;
  QString VideoId;
};

// Accepts a bare video id or a short, watch or embed address. With `ask`
// the user decides about an address or id that does not look right (the
// input is then used as it is); without, such input is refused.
TYtLink ParseYouTubeLink(const QString& link, bool ask);

// Where the preview pictures come from: YouTube's image host, or in tests a
// server on the loopback address.
void SetYtThumbPrefix(const QString& prefix);

// Downloads a preview picture; false, with the reason, when nothing arrived
// or it is no JPEG picture.
bool FetchYtImage(const QString& address, QByteArray& jpeg, QString* error = nullptr);
