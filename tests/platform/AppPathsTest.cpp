/*
 * Checks how ProgramDirOf turns an executable's folder into the program folder and how
 * ProgramDirNameOf takes its last name. Also checks that the system temp folder ends with a slash.
 */
#include "common/AppPaths.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(AppPaths, BuildSubPathIsRemovedOnce) {
  const struct {
    const char* executableDir;
    const char* programDir;
    const char* name;
  } cases[] = {
      {"/home/a/Proj/build/Release", "/home/a/Proj/", "Proj"},
      {"/home/a/Proj/build/Debug/", "/home/a/Proj/", "Proj"},
      {"/opt/Quorvan", "/opt/Quorvan/", "Quorvan"},
      {"/opt/Quorvan/build", "/opt/Quorvan/build/", "build"},
      {"/x/build/Debug/y/build/Release", "/x/y/build/Release/", "Release"},
  };
  // A trailing build/Release or build/Debug is dropped, with or without a final slash, and a
  // folder ending in plain build keeps it. In the last case the first build/Debug is removed,
  // which leaves /x/y/build/Release/.
  for (const auto& c : cases) {
    const QString dir = ProgramDirOf(QString::fromLatin1(c.executableDir));
    EXPECT_EQ(dir, QString::fromLatin1(c.programDir)) << c.executableDir;
    EXPECT_EQ(ProgramDirNameOf(dir), QString::fromLatin1(c.name)) << c.executableDir;
  }
}

TEST(AppPaths, TempDirEndsWithSlash) { EXPECT_TRUE(SystemTempDir().endsWith(QLatin1Char('/'))); }

}  // namespace
