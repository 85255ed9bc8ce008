/*
 * Checks VersionInfoOf, which returns one form of a file or product version chosen by kind, and
 * GetVersionInfo, which does the same for the program's compiled-in strings.
 */
#include "common/VersionInfo.h"

#include <QCoreApplication>
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionInfo, KindsOfTheVersionStrings) {
  const QString exe = QCoreApplication::applicationFilePath();
  const struct {
    int kind;
    const char* file;
    const char* product;
    const char* expected;
  } cases[] = {
      {0, "2.3.2019.1899", "2.0", "2.3.2019.1899"}, {3, "2,3,2019,1899", "2.0", "2.3.2019.1899"},
      {1, "2.3.2019.1899", "2.0", "1899"},          {4, "2.3.2019.1899", "2.0.0.0", "2.0"},
      {4, "", "", "0"},                             {0, "", "", "[unbekannt]"},
      {1, "", "", "[unbekannt]"},
  };
  // Kind 0 gives the file version with dots, 3 turns commas into dots, 1 keeps the last number and
  // 4 cuts the product version to two parts. Empty versions give [unbekannt], or 0 for kind 4.
  for (const auto& c : cases)
    EXPECT_EQ(VersionInfoOf(c.kind, QString::fromLatin1(c.file), QString::fromLatin1(c.product), exe),
              QString::fromLatin1(c.expected))
        << c.kind << " " << c.file;
  EXPECT_FALSE(VersionInfoOf(2, {}, {}, exe).isEmpty());
  // Kind 2 depends on the executable path, so one that does not exist gives [unbekannt].
  EXPECT_EQ(VersionInfoOf(2, {}, {}, QStringLiteral("/nonexistent")), QStringLiteral("[unbekannt]"));
}

TEST(VersionInfo, CompiledInProductVersionPassesTheStartCheck) {
  EXPECT_EQ(GetVersionInfo(4), QStringLiteral("2.0"));
  EXPECT_EQ(GetVersionInfo(1), GetVersionInfo(0).section(QLatin1Char('.'), -1));
}

}  // namespace
