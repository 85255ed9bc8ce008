/*
 * Checks MediaInfoLibrary::CheckInstallation. A missing library file gives false, one error prompt
 * naming the file, and no loaded library; the default library loads without any prompt.
 */
#include "platform/MediaInfoLibrary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(MediaInfoLibrary, MissingLibraryIsReportedAndTheProgramGoesOn) {
  EXPECT_FALSE(MediaInfoLibrary::CheckInstallation(QStringLiteral("/nonexistent/scripts"),
                                                   QStringLiteral("libmediainfo-missing.so.0")));
  // The prompt's lines are joined with \r, and the missing file's name stands in brackets on the
  // middle line.
  ASSERT_EQ(testPrompts().records.size(), 1);
  const auto& m = testPrompts().records[0];
  EXPECT_EQ(m.type, MsgType::Error);
  EXPECT_EQ(m.title, QStringLiteral("Installationsfehler"));
  EXPECT_EQ(m.text, QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r"
                                   "(libmediainfo-missing.so.0)\rInstallieren Sie das Autorentool neu."));
  EXPECT_FALSE(MediaInfoLibrary::IsLoaded());
}

TEST(MediaInfoLibrary, InstalledLibraryLoadsSilently) {
  // Without a library name the default one is used, and the scripts folder not existing does not
  // keep it from loading.
  EXPECT_TRUE(MediaInfoLibrary::CheckInstallation(QStringLiteral("/nonexistent/scripts")));
  EXPECT_TRUE(testPrompts().records.isEmpty());
  EXPECT_TRUE(MediaInfoLibrary::IsLoaded());
}

}  // namespace
