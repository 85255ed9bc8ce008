#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The clock every time stamp of the program comes from. Tests install a
// fixed clock; an empty function restores the system clock.
QDateTime CurrentDateTime();
void SetClock(std::function<QDateTime()> clock);

// "yyyy-mm-dd hh:nn:ss".
QString FormatStamp(const QDateTime& dateTime);

// A local date and time as whole seconds since 1970-01-01 00:00:00 UTC, with
// the zone's offset in effect at that moment; never below 0.
qint64 UnixUtc(const QDateTime& localDateTime);

// Now, as stamp text and as Unix seconds.
void NowStamp(QString& stamp, qint64& seconds);

// A decimal id from the clock in milliseconds that never repeats within the
// program's run, even when the clock stands still or goes back.
QString NewTimeId();
