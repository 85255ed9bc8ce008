/*
 * Names new frames as a per-surface prefix plus a number of at least three digits. With "CF001"
 * and "CF002" taken, the next name is "CF003"; past 999 the number simply grows, as in
 * "Frame1000".
 */
#include "common/FrameNames.h"

#include <QSet>

QString FramePrefix(TOrigin origin) {
  switch (origin) {
    case oriBasic: return QStringLiteral("Frame");
    case oriCompo: return QStringLiteral("CF");
    case oriSlide: return QStringLiteral("SL");
    default: return QString();
  }
}

QString NewFrameName(const QStringList& existing, TOrigin origin) {
  const QSet<QString> taken(existing.begin(), existing.end());
  const QString prefix = FramePrefix(origin);
  for (int n = 1;; ++n) {
    const QString name = prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    if (!taken.contains(name)) return name;
  }
}
