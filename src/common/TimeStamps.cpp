#include "common/TimeStamps.h"

#include <algorithm>

namespace {
std::function<QDateTime()>& installedClock() {
  static std::function<QDateTime()> current;
  return current;
}
}  // namespace

QDateTime CurrentDateTime() { return installedClock() ? installedClock()() : QDateTime::currentDateTime(); }

void SetClock(std::function<QDateTime()> fixed) { installedClock() = std::move(fixed); }

QString FormatStamp(const QDateTime& dateTime) {
  return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

qint64 UnixUtc(const QDateTime& localDateTime) {
  const QDateTime local(localDateTime.date(), localDateTime.time(), Qt::LocalTime);
  return std::max<qint64>(0, local.toSecsSinceEpoch());
}

void NowStamp(QString& stamp, qint64& seconds) {
  // Every record read from a list starts with a header of this moment,
  // thousands when a project is read, and each local time asks the time
  // zone's file: the stamp is made once a second (each time under a test
  // clock).
  thread_local qint64 madeAt = -1;
  thread_local QString madeStamp;
  thread_local qint64 madeSeconds = 0;
  const qint64 epoch = installedClock() ? -1 : QDateTime::currentSecsSinceEpoch();
  if (epoch < 0 || epoch != madeAt) {
    const QDateTime now = epoch < 0 ? CurrentDateTime() : QDateTime::fromSecsSinceEpoch(epoch);
    madeStamp = FormatStamp(now);
    madeSeconds = UnixUtc(now);
    madeAt = epoch;
  }
  stamp = madeStamp;
  seconds = madeSeconds;
}

QString NewTimeId() {
  static qint64 last = 0;
  const QDateTime now = CurrentDateTime();
  qint64 id = UnixUtc(now) * 1000 + now.time().msec();
  if (id <= last) id = last + 1;
  last = id;
  return QString::number(id);
}
