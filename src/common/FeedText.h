#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The running text of an RSS or Atom feed, made the way the field's server
// script makes it, so the dialog previews what the screen will show: the
// feed's title between "  ***  ", then each entry's title and, unless only
// titles are wanted, its description; at most `count` entries (0: all).
std::optional<QString> FeedTickerText(const QByteArray& xml, bool titleOnly, int count, QString* error = nullptr);

// Whether a feed address is one the field's server script will fetch:
// http:// or https://.
bool IsWebAddress(const QString& address);

// Fetches a feed; one larger than a few megabytes or slower than a few
// seconds is given up with a message.
bool FetchFeed(const QString& address, QByteArray& xml, QString* error = nullptr);
