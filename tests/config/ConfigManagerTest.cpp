/*
 * Tests TConfig against a fresh temporary folder per test. Constructing a TConfig on a folder
 * reads qvnconfig.json there or creates it, and each setter is expected to write the whole file
 * again at once. A second TConfig on the same folder serves as the reread that proves what reached
 * the disk. Broken files are checked to be kept aside as a ".broken" copy with the defaults
 * written in their place. The messages a user would see are read back from testPrompts().
 */
#include "config/ConfigManager.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each test gets its own empty temporary folder, removed with the fixture; file() is the path
// TConfig is expected to use inside it.
class ConfigTest : public testing::Test {
 protected:
  QString file() const { return QDir(dir.path()).filePath(QStringLiteral("qvnconfig.json")); }
  QTemporaryDir dir;
};

TEST_F(ConfigTest, FirstStartWritesExactlyTheDefaults) {
  TConfig config(dir.path());
  EXPECT_EQ(config.ConfigFile(), file());
  // The first start must produce the checked-in default file byte for byte, so changing a default
  // or the key order means changing that test file too.
  EXPECT_EQ(ReadBytes(file()), ReadBytes(TestData(QStringLiteral("config/default-qvnconfig.json"))));
  EXPECT_EQ(config.FtpProfileNames(), QStringList{QStringLiteral("FTP-Profil 1")});
  namespace fs = std::filesystem;
  // Only the owner's read and write bits may be set, with no group or other access.
  EXPECT_EQ(fs::status(file().toStdString()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(testPrompts().records.isEmpty());
}

TEST_F(ConfigTest, CreatesAMissingFolder) {
  TConfig config(dir.path() + QStringLiteral("/a/Quorvan"));
  EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/a/Quorvan/qvnconfig.json")));
}

TEST_F(ConfigTest, FolderThatCannotBeCreatedRaises) {
  // A plain file named "plain" sits where a folder is needed, so "plain/Quorvan" cannot be made
  // below it.
  WriteBytes(dir.path() + QStringLiteral("/plain"), "x");
  const QString folder = dir.path() + QStringLiteral("/plain/Quorvan");
  try {
    TConfig config(folder);
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    // The message must be exactly "Cannot create " followed by the folder path.
    EXPECT_EQ(QString::fromLocal8Bit(e.what()), QStringLiteral("Cannot create ") + folder);
  }
}

TEST_F(ConfigTest, MissingKeysKeepTheirDefaults) {
  // Only two keys are present; everything else, including the one default FTP profile, must come
  // from the defaults rather than be empty.
  WriteBytes(file(), R"({"author":"Anna","onlUpdate":60})");
  TConfig config(dir.path());
  EXPECT_EQ(config.Author(), QStringLiteral("Anna"));
  EXPECT_EQ(config.OnlUpdate(), 60);
  EXPECT_EQ(config.LastProject(), QStringLiteral("MyQvnProject"));
  EXPECT_EQ(config.PreviewScale(), 100);
  EXPECT_EQ(config.FtpProfiles().size(), 1);
}

TEST_F(ConfigTest, EveryPropertyWriteRewritesTheWholeFile) {
  TConfig config(dir.path());
  config.SetAuthor(QStringLiteral("Jörg Weiß"));
  EXPECT_TRUE(ReadBytes(file()).contains(R"("author":"J\u00F6rg Wei\u00DF")"));
  config.SetWindowState(2);
  config.SetFirstOfAll(false);

  TConfig reread(dir.path());
  EXPECT_EQ(reread.Author(), QStringLiteral("Jörg Weiß"));
  EXPECT_EQ(reread.WindowState(), 2);
  EXPECT_FALSE(reread.FirstOfAll());
  // Comparing the serialized records of the writer and the reread config checks that the round
  // trip loses or alters nothing.
  EXPECT_EQ(TMyJSON::ToJson(reread.Record()), TMyJSON::ToJson(config.Record()));
}

TEST_F(ConfigTest, ProfilesAreReplacedInsertedAndDeletedByIndex) {
  TConfig config(dir.path());
  TFtpProfile second;
  second.FFtpProfileName = QStringLiteral("Laden");
  // With the single default profile, index 1 is the end of the list and appends "Laden"; index 0
  // then replaces "FTP-Profil 1"; index 7, past the end, appends "Filiale" as the third.
  config.SetFtpProfile(1, second);
  TFtpProfile first;
  first.FFtpProfileName = QStringLiteral("Büro");
  config.SetFtpProfile(0, first);
  TFtpProfile far;
  far.FFtpProfileName = QStringLiteral("Filiale");
  config.SetFtpProfile(7, far);
  EXPECT_EQ(config.FtpProfileNames(),
            (QStringList{QStringLiteral("Büro"), QStringLiteral("Laden"), QStringLiteral("Filiale")}));
  // Index 3 with three profiles is out of range, so the getter is empty and the delete reports
  // false.
  EXPECT_FALSE(config.GetFtpProfile(3));
  EXPECT_FALSE(config.DeleteProfile(3));
  EXPECT_TRUE(config.DeleteProfile(0));
  // A fresh TConfig shows that the delete was written to disk.
  EXPECT_EQ(TConfig(dir.path()).FtpProfileNames(),
            (QStringList{QStringLiteral("Laden"), QStringLiteral("Filiale")}));
}

TEST_F(ConfigTest, EmptyProfileListStaysEmpty) {
  // An explicit empty array stays empty instead of getting the default profile that a missing key
  // gets.
  WriteBytes(file(), R"({"ftpProfiles":[]})");
  TConfig config(dir.path());
  EXPECT_FALSE(config.GetFtpProfile(0));
  EXPECT_FALSE(config.DeleteProfile(0));
  EXPECT_TRUE(config.FtpProfileNames().isEmpty());
}

TEST_F(ConfigTest, BrokenFileIsKeptAndDefaultsAreUsed) {
  const QByteArray utf16Bom("\xFF\xFE{\0", 4);
  // The cases are an empty file, truncated JSON holding a password, text that is not JSON,
  // ftpProfiles as an object instead of an array, and the utf16Bom bytes.
  const QByteArray cases[] = {
      "",
      R"({"author":"Anna","ftpProfiles":[{"ftpPwd":"geheim")",
      "kein JSON",
      R"({"ftpProfiles":{"ftpPwd":"geheim"}})",
      utf16Bom,
  };
  for (const QByteArray& broken : cases) {
    // Cleared on each round so that the two expected messages belong to this case alone.
    testPrompts().clear();
    WriteBytes(file(), broken);
    TConfig config(dir.path());
    EXPECT_EQ(config.Author(), QStringLiteral("Kestrum"));
    // The broken content must survive unchanged in the ".broken" copy, while the original file
    // gets the defaults.
    EXPECT_EQ(ReadBytes(file() + QStringLiteral(".broken")), broken);
    EXPECT_EQ(ReadBytes(file()), ReadBytes(TestData(QStringLiteral("config/default-qvnconfig.json"))));

    const auto messages = testPrompts().messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].title, QStringLiteral("JSON Parsing Error NOEX"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral(
        "Datei \"qvnconfig.json\" enthält JSON-Syntax-Fehler und konnte nicht in ein Objekt vom Typ "
        "\"TConfigObj\" eingelesen werden.")));
    EXPECT_EQ(messages[1].type, MsgType::Warning);
    EXPECT_TRUE(messages[1].text.contains(file() + QStringLiteral(".broken")));
    // Nothing put on the clipboard for the error may carry the password from the broken file.
    EXPECT_FALSE(testPrompts().clipboard.contains(QStringLiteral("geheim")));
  }
}

// A configuration that cannot be written is told once, and again only
// after a write has worked in between.
TEST_F(ConfigTest, AFailingWriteIsToldOnceUntilOneWorks) {
  TConfig config(dir.path());
  const auto failures = [] {
    int count = 0;
    for (const auto& m : testPrompts().messages()) count += m.title == QStringLiteral("Fehler beim Speichern");
    return count;
  };
  {
    // While the FileSizeLimit object lives, writes of the file are expected to fail; three failing
    // setters must give a single message.
    const FileSizeLimit full(10);
    for (const char* author : {"a", "b", "c"}) config.SetAuthor(QString::fromLatin1(author));
  }
  EXPECT_EQ(failures(), 1);
  // This write succeeds, so the next failure is told again and the count reaches 2.
  config.SetAuthor(QStringLiteral("d"));
  {
    const FileSizeLimit full(10);
    config.SetAuthor(QStringLiteral("e"));
  }
  EXPECT_EQ(failures(), 2);
}

}  // namespace
