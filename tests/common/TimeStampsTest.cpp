/*
 * Checks time stamps under the Berlin zone set for this test program. UnixUtc turns local time
 * into Unix seconds using the offset in force at that moment. FormatStamp and NowStamp produce one
 * text form. NewTimeId yields digit-only ids that rise with every call.
 */
#include "common/TimeStamps.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// This test program runs with TZ=Europe/Berlin: one hour east of UTC in
// winter (and all of 1970), two hours in summer.
namespace {

QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

TEST(TimeStamps, UnixUtcAppliesTheZoneOffsetOfThatMoment) {
  // 1:00 local on 1 January 1970 is midnight UTC, giving 0. 0:30 that day would be -1800 and is
  // held at 0.
  EXPECT_EQ(UnixUtc(local(1970, 1, 1, 1, 0)), 0);
  EXPECT_EQ(UnixUtc(local(2019, 7, 1, 12, 0)),
            QDateTime(QDate(2019, 7, 1), QTime(10, 0), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(UnixUtc(local(2019, 1, 1, 12, 0)),
            QDateTime(QDate(2019, 1, 1), QTime(11, 0), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(UnixUtc(local(1970, 1, 1, 0, 30)), 0);  // would be negative
}

TEST(TimeStamps, StampTextAndNow) {
  EXPECT_EQ(FormatStamp(local(2026, 3, 4, 5, 6, 7)), QStringLiteral("2026-03-04 05:06:07"));
  QString stamp;
  qint64 seconds = 0;
  NowStamp(stamp, seconds);
  // Parsing the stamp back must give the same seconds, so both outputs describe one moment.
  EXPECT_EQ(UnixUtc(QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"))), seconds);
}

TEST(TimeStamps, TimeIdsNeverRepeat) {
  qint64 previous = 0;
  // Ids drawn back to back, 2000 of them, must each be greater than the one before.
  for (int i = 0; i < 2000; ++i) {
    const QString id = NewTimeId();
    ASSERT_TRUE(id.contains(QRegularExpression(QStringLiteral("^[0-9]+$"))));
    ASSERT_GT(id.toLongLong(), previous);
    previous = id.toLongLong();
  }
}

}  // namespace
